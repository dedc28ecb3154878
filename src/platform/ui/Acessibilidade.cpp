#include "platform/ui/Acessibilidade.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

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
    if (r->buddy() && campoEditavel(*r->buddy())) return nullptr;
    return r;
}

void ligar(QLabel* rotulo, QLayoutItem* seguinte) {
    if (!rotulo) return;
    // A caption already tied to a panel: the panel's first field.
    QWidget* campo = rotulo->buddy() ? primeiroCampoDe(rotulo->buddy()) : primeiroCampo(seguinte);
    if (campo) rotulo->setBuddy(campo);
}

void ligarNoLayout(QLayout* layout) {
    if (!layout) return;
    if (auto* grade = qobject_cast<QGridLayout*>(layout)) {
        for (int i = 0; i < grade->count(); ++i) {
            int linha = 0, coluna = 0, linhas = 0, colunas = 0;
            grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
            if (QLabel* r = rotuloSemCampo(grade->itemAt(i)))
                ligar(r, grade->itemAtPosition(linha, coluna + colunas));
        }
    } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int l = 0; l < form->rowCount(); ++l)
            if (QLabel* r = rotuloSemCampo(form->itemAt(l, QFormLayout::LabelRole)))
                ligar(r, form->itemAt(l, QFormLayout::FieldRole));
    } else if (qobject_cast<QBoxLayout*>(layout)) {
        for (int i = 0; i + 1 < layout->count(); ++i)
            if (QLabel* r = rotuloSemCampo(layout->itemAt(i))) ligar(r, layout->itemAt(i + 1));
    }
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* filho = layout->itemAt(i)->layout()) ligarNoLayout(filho);
}

}  // namespace

bool campoEditavel(const QWidget& w) {
    if (const auto* caixa = qobject_cast<const QLineEdit*>(&w)) {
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
    for (QWidget* w : janela.findChildren<QWidget*>()) ligarNoLayout(w->layout());
}

}  // namespace rh::ui
