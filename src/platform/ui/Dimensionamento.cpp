#include "platform/ui/Dimensionamento.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

namespace rh::ui {

namespace {

// The window's height before a group was shown, kept on the group.
constexpr const char* kAlturaSemGrupo = "rhAlturaSemGrupo";

}  // namespace

void definirLinhasVisiveis(QComboBox& lista, int linhas) {
    lista.setMaxVisibleItems(linhas);
    // Without this a style that opens read-only combos as a menu ignores the
    // row count and lists everything (a thousand names down the screen).
    lista.setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
}

void mascararSenha(QLineEdit& caixa) {
    caixa.setEchoMode(QLineEdit::Password);
    caixa.setStyleSheet(
        QStringLiteral("QLineEdit { lineedit-password-character: %1; }").arg(int('*')));
}

void mostrarLinhas(QAbstractItemView& lista, int linhas) {
    int altura = 2 * lista.frameWidth();
    int linha = lista.sizeHintForRow(0);
    if (auto* tabela = qobject_cast<QTableView*>(&lista)) {
        // A table's rows are its vertical header's sections.
        if (!tabela->horizontalHeader()->isHidden())
            altura += tabela->horizontalHeader()->sizeHint().height();
        linha = tabela->verticalHeader()->defaultSectionSize();
    }
    if (linha <= 0) linha = lista.fontMetrics().height() + 6;
    // Room for the horizontal scroll bar, which may cover the last row.
    if (lista.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        altura += lista.horizontalScrollBar()->sizeHint().height();
    lista.setMinimumHeight(altura + linhas * linha);
}

void mostrarGrupo(QWidget& grupo, bool visivel) {
    QWidget* janela = grupo.window();
    if (janela == &grupo) {
        grupo.setVisible(visivel);
        return;
    }
    const bool estavaVisivel = grupo.isVisibleTo(janela);
    if (visivel && !estavaVisivel) grupo.setProperty(kAlturaSemGrupo, janela->height());
    grupo.setVisible(visivel);
    if (visivel && !estavaVisivel) {
        // A scroll area beside the group would make room for it by
        // scrolling: the window grows by the group, within the screen.
        if (QLayout* layout = janela->layout()) layout->activate();
        int desejada = grupo.property(kAlturaSemGrupo).toInt() + grupo.sizeHint().height();
        if (const QScreen* tela = janela->screen())
            desejada = std::min(desejada, tela->availableGeometry().height());
        if (janela->height() < desejada) janela->resize(janela->width(), desejada);
        return;
    }
    if (visivel || !estavaVisivel) return;
    const QVariant anterior = grupo.property(kAlturaSemGrupo);
    if (!anterior.isValid()) return;
    if (QLayout* layout = janela->layout()) layout->activate();
    janela->resize(janela->width(), std::max(anterior.toInt(), janela->minimumSizeHint().height()));
}

}  // namespace rh::ui
