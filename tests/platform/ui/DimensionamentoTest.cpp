// The sizing and masking rules the windows share, measured on real widgets.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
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
    // Opening the popup and processing events lays out the list on screen before it is measured;
    // it is closed again so each call starts from a closed combo.
    lista.showPopup();
    QApplication::processEvents();
    QAbstractItemView* vista = lista.view();
    // Integer division counts only whole rows: a viewport of 200 pixels with rows of 24 gives 8,
    // and a partly shown ninth row is not counted.
    const int linhas = vista->viewport()->height() / vista->sizeHintForRow(0);
    lista.hidePopup();
    return linhas;
}

TEST(Dimensionamento, ListaSuspensaAbreComAsLinhasPedidas) {
    // The same check runs for a read-only combo and an editable one; SCOPED_TRACE names the case
    // in any failure.
    for (const bool editavel : {false, true}) {
        SCOPED_TRACE(editavel ? "editável" : "só leitura");
        QComboBox lista;
        lista.setEditable(editavel);
        // Sixty items is far more than eight, so the open list is limited by the requested count
        // and not by how many items there are.
        for (int i = 0; i < 60; ++i) lista.addItem(QStringLiteral("SERVIDOR %1").arg(i));
        ui::definirLinhasVisiveis(lista, 8);
        lista.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
        EXPECT_EQ(lista.maxVisibleItems(), 8);
        EXPECT_EQ(linhasAbertas(lista), 8);
    }
}

// The text has eight characters, two of them accented, so the expected display is one asterisk per
// character while text() keeps the real value.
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
    // mostrarLinhas is applied before the table joins the layout, and the check below shows the
    // requested rows still fit when the window is squeezed.
    ui::mostrarLinhas(*lista, 5);
    layout->addWidget(lista);
    // Ten pixels is below what the layout allows, so the layout's minimum sets the final height.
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
    // The height with the group hidden is the baseline that every later hide must return to.
    const int altura = janela.height();

    // Two rounds show that showing and hiding can be repeated and the window shrinks back each
    // time.
    for (int vez = 0; vez < 2; ++vez) {
        ui::mostrarGrupo(*grupo, true);
        // Processing events lets the layout resize the window before its height is read.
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
    // The test requires instalar to return an empty string and stops here otherwise.
    ASSERT_EQ(ui::TraducoesQt::instalar(*qApp), QString());
    QLineEdit caixa;
    // The caller owns the menu createStandardContextMenu returns, so unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(caixa.createStandardContextMenu());
    QStringList textos;
    // Each action's text loses its shortcut after the tab and its & mnemonic, so "&Copiar\tCtrl+C"
    // becomes "Copiar".
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            textos << a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    EXPECT_TRUE(textos.contains(QStringLiteral("Copiar"))) << textos.join('|').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Colar"))) << textos.join('|').toStdString();

    QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')),
              QStringLiteral("Cancelar"));
}

// The program's locale is Brazilian Portuguese even on a machine set up in
// English: the calendar of a date box names the months and days in
// Portuguese and starts its weeks on Sunday; numbers are written 1.234,5.
TEST(Dimensionamento, LocalPortuguesQualquerQueSejaODaMaquina) {
    // A default-constructed QLocale copies the current default so it can be put back at the end.
    const QLocale anterior;
    // English is forced first so the test behaves as on a machine set up in English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ui::TraducoesQt::definirLocalPortugues();
    QDateEdit data(QDate(2026, 12, 14));
    data.setCalendarPopup(true);
    QCalendarWidget* calendario = data.calendarWidget();
    ASSERT_NE(calendario, nullptr);
    EXPECT_EQ(calendario->firstDayOfWeek(), Qt::Sunday);
    EXPECT_EQ(calendario->locale().standaloneMonthName(12), QStringLiteral("dezembro"));
    // In Qt, day 1 is Monday.
    EXPECT_EQ(calendario->locale().dayName(1), QStringLiteral("segunda-feira"));
    EXPECT_EQ(data.locale().toString(QDate(2026, 12, 14), QLocale::ShortFormat),
              QStringLiteral("14/12/2026"));
    // A QLocale built with no argument is the default locale, so this checks that the whole
    // program's default changed, not just the widgets.
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1.234,5"));
    QLocale::setDefault(anterior);
}

}  // namespace
