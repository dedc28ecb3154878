// The sizing and masking rules the windows share, measured on real widgets.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/Dimensionamento.h"
#include "platform/ui/TraducoesQt.h"

using namespace rh;

namespace {

// Whole rows the open drop-down list shows.
int linhasAbertas(QComboBox& lista) {
    lista.showPopup();
    QApplication::processEvents();
    QAbstractItemView* vista = lista.view();
    const int linhas = vista->viewport()->height() / vista->sizeHintForRow(0);
    lista.hidePopup();
    return linhas;
}

TEST(Dimensionamento, ListaSuspensaAbreComAsLinhasPedidas) {
    for (const bool editavel : {false, true}) {
        SCOPED_TRACE(editavel ? "editável" : "só leitura");
        QComboBox lista;
        lista.setEditable(editavel);
        for (int i = 0; i < 60; ++i) lista.addItem(QStringLiteral("SERVIDOR %1").arg(i));
        ui::definirLinhasVisiveis(lista, 8);
        lista.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
        EXPECT_EQ(lista.maxVisibleItems(), 8);
        EXPECT_EQ(linhasAbertas(lista), 8);
    }
}

TEST(Dimensionamento, SenhaAparecePorAsteriscos) {
    QLineEdit caixa;
    ui::mascararSenha(caixa);
    caixa.setText(QStringLiteral("senhaçã1"));
    EXPECT_EQ(caixa.displayText(), QString(8, QLatin1Char('*')));
    EXPECT_EQ(caixa.text(), QStringLiteral("senhaçã1"));
}

TEST(Dimensionamento, ListaMostraAsLinhasPedidasMesmoApertada) {
    QDialog janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* lista = new QTableWidget(1, 2, &janela);
    ui::mostrarLinhas(*lista, 5);
    layout->addWidget(lista);
    janela.resize(300, 10);  // as small as the layout lets it
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    EXPECT_GE(lista->viewport()->height(), 5 * lista->verticalHeader()->defaultSectionSize());
}

TEST(Dimensionamento, JanelaVoltaAAlturaQuandoOGrupoSome) {
    QDialog janela;
    auto* layout = new QVBoxLayout(&janela);
    layout->addWidget(new QLabel(QStringLiteral("Matrícula"), &janela));
    layout->addWidget(new QLineEdit(&janela));
    auto* grupo = new QGroupBox(QStringLiteral("Alteração de Senha"), &janela);
    auto* campos = new QVBoxLayout(grupo);
    for (int i = 0; i < 4; ++i) campos->addWidget(new QLineEdit(grupo));
    grupo->setVisible(false);
    layout->addWidget(grupo);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    const int altura = janela.height();

    for (int vez = 0; vez < 2; ++vez) {
        ui::mostrarGrupo(*grupo, true);
        QApplication::processEvents();
        EXPECT_GT(janela.height(), altura) << vez;
        EXPECT_TRUE(grupo->isVisible());
        ui::mostrarGrupo(*grupo, false);
        QApplication::processEvents();
        EXPECT_EQ(janela.height(), altura) << vez;
        EXPECT_FALSE(grupo->isVisible());
    }
}

// Qt's own texts: the context menu of a text box and the standard buttons.
TEST(Dimensionamento, TextosDoQtEmPortugues) {
    ASSERT_EQ(ui::TraducoesQt::instalar(*qApp), QString());
    QLineEdit caixa;
    std::unique_ptr<QMenu> menu(caixa.createStandardContextMenu());
    QStringList textos;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            textos << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    EXPECT_TRUE(textos.contains(QStringLiteral("Copiar"))) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Colar"))) << textos.join('|').toStdString();

    QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
              QStringLiteral("Cancelar"));
}

}  // namespace
