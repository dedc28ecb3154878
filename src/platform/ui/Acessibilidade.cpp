/*
 * Walks a window's layouts to tie captions to fields and to set its tab order. ligarRotulos runs
 * ligarNoLayout on the window's layout and on every descendant widget's layout; per layout kind it
 * finds the item after each unbound caption, and ligar makes the first editable field found there
 * the caption's buddy. ordenarTabulacao collects tab-focusable controls in reading order through
 * the mutually recursive controleEmOrdem and controlesEmOrdem, then chains them with setTabOrder,
 * unless the window carries the kTabulacaoPropria property. campoEditavel is the shared test of
 * what counts as a field.
 */
#include "platform/ui/Acessibilidade.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <tuple>

namespace rh::ui {

namespace {

// The first editable field of a layout item: the field itself, or the first
// one of the row or panel it is.
QWidget* primeiroCampo(QLayoutItem* item);

QWidget* primeiroCampoDoLayout(QLayout* layout) {
    if (!layout) return nullptr;
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget* c = primeiroCampo(layout->itemAt(i))) return c;
    return nullptr;
}

// Hidden widgets and captions never yield a field; any other widget that is not editable itself is
// searched through its layout, so a panel yields its first field.
QWidget* primeiroCampoDe(QWidget* w) {
    if (!w || w->isHidden()) return nullptr;
    if (campoEditavel(*w)) return w;
    if (qobject_cast<QLabel*>(w)) return nullptr;
    return primeiroCampoDoLayout(w->layout());
}

QWidget* primeiroCampo(QLayoutItem* item) {
    if (!item) return nullptr;
    if (QWidget* w = item->widget()) return primeiroCampoDe(w);
    return primeiroCampoDoLayout(item->layout());
}

QLabel* rotuloSemCampo(QLayoutItem* item) {
    auto* r = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    if (!r || r->text().trimmed().isEmpty()) return nullptr;
    // A caption already tied to an editable field is left alone; one tied to a panel (a
    // non-editable buddy) is still returned, so ligar can move it to that panel's first field.
    if (r->buddy() && campoEditavel(*r->buddy())) return nullptr;
    return r;
}

void ligar(QLabel* rotulo, QLayoutItem* seguinte) {
    if (!rotulo) return;
    // A caption already tied to a panel: the panel's first field.
    QWidget* campo = rotulo->buddy() ? primeiroCampoDe(rotulo->buddy()) : primeiroCampo(seguinte);
    // When no field is found, the caption keeps whatever buddy it had.
    if (campo) rotulo->setBuddy(campo);
}

void ligarNoLayout(QLayout* layout) {
    if (!layout) return;
    if (auto* grade = qobject_cast<QGridLayout*>(layout)) {
        for (int i = 0; i < grade->count(); ++i) {
            int linha = 0, coluna = 0, linhas = 0, colunas = 0;
            grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
            // The target is the cell just past the caption's span: a caption at row 2, column 0
            // spanning 2 columns is tied to the item at (2, 2); an empty cell gives null, which
            // primeiroCampo turns into no field.
            if (QLabel* r = rotuloSemCampo(grade->itemAt(i)))
                ligar(r, grade->itemAtPosition(linha, coluna + colunas));
        }
    } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int l = 0; l < form->rowCount(); ++l)
            if (QLabel* r = rotuloSemCampo(form->itemAt(l, QFormLayout::LabelRole)))
                ligar(r, form->itemAt(l, QFormLayout::FieldRole));
    } else if (qobject_cast<QBoxLayout*>(layout)) {
        // Stops before the last item, since a caption at the end of a box has no item after it.
        for (int i = 0; i + 1 < layout->count(); ++i)
            if (QLabel* r = rotuloSemCampo(layout->itemAt(i))) ligar(r, layout->itemAt(i + 1));
    }
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* filho = layout->itemAt(i)->layout()) ligarNoLayout(filho);
}

}  // namespace

bool campoEditavel(const QWidget& w) {
    if (const auto* caixa = qobject_cast<const QLineEdit*>(&w)) {
        // The line edit inside a list or number box is not a field of its own; its owner counts
        // instead.
        if (qobject_cast<const QComboBox*>(w.parentWidget()) ||
            qobject_cast<const QAbstractSpinBox*>(w.parentWidget()))
            return false;
        return !caixa->isReadOnly();
    }
    if (qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w))
        return true;
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(&w)) return !t->isReadOnly();
    if (const auto* t = qobject_cast<const QTextEdit*>(&w)) return !t->isReadOnly();
    return false;
}

void ligarRotulos(QWidget& janela) {
    ligarNoLayout(janela.layout());
    // findChildren reaches every descendant, so the layouts of group boxes, tab pages and other
    // nested panels are processed too.
    for (QWidget* w : janela.findChildren<QWidget*>()) ligarNoLayout(w->layout());
}

namespace {

constexpr char kTabulacaoPropria[] = "rhTabulacaoPropria";

void controlesEmOrdem(QLayout* layout, QList<QWidget*>& saida);

// A control in reading order: a container's own controls, the pages of a
// page control (or a stack, a scroll area's contents) after it.
void controleEmOrdem(QWidget* w, QList<QWidget*>& saida) {
    // A separate window's controls never join this window's order.
    if (!w || w->isWindow()) return;
    if (auto* abas = qobject_cast<QTabWidget*>(w)) {
        // The page control comes before its pages' controls, so Tab reaches the tabs first.
        saida << abas;
        for (int i = 0; i < abas->count(); ++i) controleEmOrdem(abas->widget(i), saida);
        return;
    }
    if (auto* pilha = qobject_cast<QStackedWidget*>(w)) {
        for (int i = 0; i < pilha->count(); ++i) controleEmOrdem(pilha->widget(i), saida);
        return;
    }
    if (auto* rolagem = qobject_cast<QScrollArea*>(w); rolagem && rolagem->widget()) {
        controleEmOrdem(rolagem->widget(), saida);
        return;
    }
    if (w->layout()) {
        controlesEmOrdem(w->layout(), saida);
        return;
    }
    // A leaf control joins only if it takes focus by Tab, so plain captions drop out.
    if (w->focusPolicy() & Qt::TabFocus) saida << w;
}

// The controls of a layout in reading order: a grid row by row, then column
// by column; a box in its own order.
void controlesEmOrdem(QLayout* layout, QList<QWidget*>& saida) {
    if (!layout) return;
    QList<std::tuple<int, int, QLayoutItem*>> itens;
    auto* grade = qobject_cast<QGridLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        // Outside a grid the row is the item's index and the column 0, so sorting keeps a box's
        // own order.
        int linha = i, coluna = 0, linhas = 0, colunas = 0;
        if (grade) grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
        itens.append({linha, coluna, layout->itemAt(i)});
    }
    // A stable sort keeps insertion order for items that share a row and column.
    std::stable_sort(itens.begin(), itens.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    for (const auto& item : itens) {
        QLayoutItem* i = std::get<2>(item);
        if (QWidget* w = i->widget())
            controleEmOrdem(w, saida);
        else if (i->layout())
            controlesEmOrdem(i->layout(), saida);
    }
}

}  // namespace

void marcarTabulacaoPropria(QWidget& janela) {
    janela.setProperty(kTabulacaoPropria, true);
}

void ordenarTabulacao(QWidget& janela) {
    // Set by marcarTabulacaoPropria.
    if (janela.property(kTabulacaoPropria).toBool()) return;
    QList<QWidget*> ordem;
    // In a main window only the central widget's controls are ordered.
    if (auto* principal = qobject_cast<QMainWindow*>(&janela))
        controleEmOrdem(principal->centralWidget(), ordem);
    else
        controlesEmOrdem(janela.layout(), ordem);
    // Consecutive controls are chained: [a, b, c] gives setTabOrder(a, b) then setTabOrder(b, c);
    // with fewer than two controls nothing changes.
    for (int i = 1; i < ordem.size(); ++i) QWidget::setTabOrder(ordem.at(i - 1), ordem.at(i));
}

}  // namespace rh::ui
