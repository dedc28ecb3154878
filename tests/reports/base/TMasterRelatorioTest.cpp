// The report filter window against a real database: the statement of each
// run, what reaches the export and the preview, and the messages.
#include <QAbstractItemView>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "FixtureRelatorios.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/ui/ComboLista.h"
#include "reports/base/MolduraRelatorio.h"
#include "reports/base/TMasterRelatorio.h"
#include "support/PdfTexto.h"

namespace rh::teste {
namespace {

using reports::TMasterRelatorio;
using Tipo = DialogosRoteirizados::Tipo;

// The message shown when a run finds no rows.
const QString kSemRegistros = QStringLiteral("NÃO EXISTEM REGISTRO NESTAS CONDIÇÕES");

// A report window as small as they come: the servants' name list.
class JanelaFiltro : public TMasterRelatorio {
public:
    explicit JanelaFiltro(nucleo::ContextoJanela& c) : TMasterRelatorio(c), m_moldura(opcoes()) {
        // The trailing "where 0 = 0" gives the filter's appended conditions a place. The frame's
        // labels receive the category, situation and sex legends.
        Query.defineSql(QStringLiteral(
            "select NUMMATRIC, NOME, SITUACAO, SEXO, CATEGSERVIDOR, CODUNIDADE, UNIDADE, "
            "DTADMISSAO from VORK_VW_SERVIDORES where 0 = 0"));
        ppReport = &m_moldura.relatorio();
        ppLabelCategoriaX = m_moldura.categoria();
        ppLabelSituacaoX = m_moldura.situacao();
        ppLabelSexoX = m_moldura.sexo();
        m_moldura.defineTitulo(QStringLiteral("LISTA DE TESTE"));
    }
    using TMasterRelatorio::sqlORIG;

private:
    static reports::OpcoesMoldura opcoes() {
        reports::OpcoesMoldura o;
        o.nome = QStringLiteral("LISTA DE TESTE");
        // The ORD column is 10 mm wide, right-aligned and has no field; the print test passes this
        // width to ordensPorPagina.
        o.colunas = {{QStringLiteral("ORD"), {}, 10, relatorio::Alinhamento::Direita, {}, true},
                     {QStringLiteral("NOME DO SERVIDOR"), QStringLiteral("NOME"), 100},
                     {QStringLiteral("MATRÍCULA"), QStringLiteral("NUMMATRIC"), 25}};
        return o;
    }
    reports::MolduraRelatorio m_moldura;
};

class MasterRelatorio : public FixtureRelatorios {
protected:
    std::unique_ptr<JanelaFiltro> abrirJanela() {
        auto j = std::make_unique<JanelaFiltro>(contexto());
        j->show();
        return j;
    }
    // Runs "&Exportar" and answers the matriculations handed to the export.
    QList<qlonglong> exportar(JanelaFiltro& j) {
        // Cleared first, so a run that exports nothing returns an empty list rather than the
        // previous run's rows.
        exportacao.linhas.clear();
        QTest::mouseClick(&j.botaoExportar(), Qt::LeftButton);
        QList<qlonglong> r;
        for (const auto& l : exportacao.linhas) r << l.value("NUMMATRIC").toLongLong();
        return r;
    }
    // The first column of a direct query, to compare with what the window exported.
    QList<qlonglong> matriculas(const QString& sql, const db::Parametros& p = {}) {
        QList<qlonglong> r;
        auto q = conexao().executar(sql, p);
        while (q.next()) r << q.value(0).toLongLong();
        return r;
    }
};

TEST_F(MasterRelatorio, PadroesDeixamDeForaSituacaoFEUsamAVisaoComPensoes) {
    auto j = abrirJanela();
    // The window's statement gets the markers at construction, ending with the name marker and the
    // ALGUMA COISA marker.
    EXPECT_TRUE(j->sqlORIG.endsWith(QStringLiteral("/* AND NOME LIKE */\n/* AND ALGUMA COISA */")));
    EXPECT_EQ(j->comboCategoria().currentText(), reports::kTodasCategorias);
    EXPECT_EQ(j->lookupSituacao().texto(), reports::kTodasSituacoes);
    EXPECT_EQ(j->lookupUnidade().texto(), reports::kTodasUnidades);
    EXPECT_EQ(j->nomeInicial().texto(), reports::kTodosServidores);
    EXPECT_EQ(j->nomeFinal().texto(), reports::kTodosServidores);
    EXPECT_EQ(j->paginasNome().currentIndex(), 0);

    const QList<qlonglong> exportadas = exportar(*j);
    EXPECT_EQ(exportacao.vezes, 1);
    // Institutors of a pension (category "I") are in, situation "F" is out.
    EXPECT_EQ(exportadas,
              matriculas(QStringLiteral("SELECT NUMMATRIC FROM VORK_VW_SERVIDORES_COM_PENS WHERE "
                                        "SITUACAO <> 'F' ORDER BY ") +
                         alfabetica("NOME")));
    // Makes the previous check meaningful: the data must hold institutors outside situation F, who
    // appear only in the view with pensions.
    EXPECT_GT(conexao()
                  .valor("SELECT COUNT(*) FROM VORK_VW_SERVIDORES_COM_PENS WHERE CATEGSERVIDOR = "
                         "'I' AND SITUACAO <> 'F'")
                  .toInt(),
              0);
    ASSERT_TRUE(j->ultimoComando());
    EXPECT_TRUE(j->ultimoComando()->parametros.isEmpty());
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('\n').toStdString();
}

TEST_F(MasterRelatorio, PerfilUVeSoASuaUnidadeMesmoComOLookupEmBranco) {
    // Profile U at unit 2: the unit lookup offers a single unit, and clearing it must not widen
    // the result.
    entrarComo(QStringLiteral("U"), 2);
    auto j = abrirJanela();
    EXPECT_EQ(j->lookupUnidade().count(), 1);
    j->lookupUnidade().setCurrentIndex(-1);
    const QList<qlonglong> exportadas = exportar(*j);
    EXPECT_FALSE(exportadas.isEmpty());
    EXPECT_EQ(exportadas,
              matriculas(QStringLiteral("SELECT NUMMATRIC FROM VORK_VW_SERVIDORES_COM_PENS WHERE "
                                        "SITUACAO <> 'F' AND CODUNIDADE = 2 ORDER BY ") +
                         alfabetica("NOME")));
    // The sigla reported is the session unit's, even with the lookup blank.
    EXPECT_EQ(j->siglaUnidadeEscolhida(),
              conexao().valor("SELECT SIGLA FROM VORK_UNIDADES WHERE CODUNIDADE = 2").toString());
}

TEST_F(MasterRelatorio, NomesComApostrofoEHostisSaoSoValores) {
    // Counted again after the runs: names used as values must leave the data unchanged.
    const int usuarios = conexao().valor("SELECT COUNT(*) FROM VORK_USUARIOS").toInt();
    auto j = abrirJanela();
    // Range from and to the name with an apostrophe.
    ASSERT_TRUE(j->nomeInicial().defineChave(kMatriculaApostrofo));
    ASSERT_TRUE(j->nomeFinal().defineChave(kMatriculaApostrofo));
    EXPECT_EQ(exportar(*j), QList<qlonglong>{kMatriculaApostrofo});

    // The individual list, filled with F8 and Enter on the name lookup.
    j->paginasNome().setCurrentIndex(1);
    ASSERT_TRUE(j->nomeIndividual().defineChave(kMatriculaHostil));
    // F8 adds the lookup's current name to the list; Enter does the same.
    QTest::keyClick(&j->nomeIndividual(), Qt::Key_F8);
    ASSERT_TRUE(j->nomeIndividual().defineChave(kMatriculaApostrofo));
    QTest::keyClick(&j->nomeIndividual(), Qt::Key_Return);
    ASSERT_EQ(j->listaNomes().rowCount(), 2);
    // Rows keep the order they were added in, so the hostile name is first.
    EXPECT_EQ(j->listaNomes().item(0, 1)->text(), kNomeHostil);
    const QList<qlonglong> exportadas = exportar(*j);
    EXPECT_EQ(QSet<qlonglong>(exportadas.begin(), exportadas.end()),
              (QSet<qlonglong>{kMatriculaApostrofo, kMatriculaHostil}));
    // The hostile text travels only as a bound value, never inside the statement.
    EXPECT_FALSE(j->ultimoComando()->sql.contains(QStringLiteral("OR 1=1")));
    EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM VORK_USUARIOS").toInt(), usuarios);
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('\n').toStdString();
}

TEST_F(MasterRelatorio, ListaIndividualComTeclasEBotoes) {
    auto j = abrirJanela();
    QTableWidget& lista = j->listaNomes();
    // F8 on the range page switches to the list page first.
    j->nomeIndividual().defineChave(kMatriculaApostrofo);
    // F8 pressed on the range lookup switches to the list page and adds the individual lookup's
    // current name.
    QTest::keyClick(&j->nomeInicial(), Qt::Key_F8);
    EXPECT_EQ(j->paginasNome().currentIndex(), 1);
    ASSERT_EQ(lista.rowCount(), 1);
    EXPECT_EQ(lista.item(0, 0)->text(), QString::number(kMatriculaApostrofo));
    j->nomeIndividual().defineChave(kMatriculaHostil);
    QTest::keyClick(&j->nomeIndividual(), Qt::Key_F8);
    QTest::keyClick(&j->nomeIndividual(), Qt::Key_F8);  // a name may be listed twice
    ASSERT_EQ(lista.rowCount(), 3);
    lista.setCurrentCell(0, 0);
    // F9 removes the current row, here the apostrophe name, and F10 clears the list.
    QTest::keyClick(&j->nomeIndividual(), Qt::Key_F9);
    ASSERT_EQ(lista.rowCount(), 2);
    EXPECT_EQ(lista.item(0, 1)->text(), kNomeHostil);
    QTest::keyClick(&j->nomeIndividual(), Qt::Key_F10);
    EXPECT_EQ(lista.rowCount(), 1);  // never fewer than one row
    EXPECT_EQ(lista.item(0, 1), nullptr);

    // Nothing listed: told, nothing runs.
    exportar(*j);
    // Only the information message appears, and no command is kept.
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              QStringList{QStringLiteral("Infome os nomes dos servidores.")});
    EXPECT_EQ(exportacao.vezes, 0);
    EXPECT_FALSE(j->ultimoComando());
}

TEST_F(MasterRelatorio, PensionistaListaATabelaDePensionistas) {
    auto j = abrirJanela();
    j->comboCategoria().setCurrentText(reports::kPensionista);
    EXPECT_TRUE(j->lookupSituacao().isHidden());
    EXPECT_FALSE(j->comboSituacaoPensionista().isHidden());
    // The name lookups list the pensioners now, back on "all".
    EXPECT_EQ(j->nomeInicial().count(), 4);
    EXPECT_EQ(j->nomeInicial().texto(), reports::kTodosServidores);
    EXPECT_EQ(j->nomeFinal().itemText(1), QStringLiteral("DORA PENSIONISTA ANTIGA"));
    // With no pensioner situation chosen, all three are exported, the inactive one included.
    EXPECT_EQ(exportar(*j), (QList<qlonglong>{5001, 5002, 5003}));

    j->comboSituacaoPensionista().setCurrentText(QStringLiteral("Ativo"));
    j->comboSexo().setCurrentText(QStringLiteral("Masculino"));
    EXPECT_EQ(exportar(*j), QList<qlonglong>{5002});

    // And back to the servants.
    j->comboCategoria().setCurrentIndex(0);
    EXPECT_FALSE(j->lookupSituacao().isHidden());
    EXPECT_GT(j->nomeInicial().count(), 50);
}

TEST_F(MasterRelatorio, SemTabelaDePensionistasAvisaENaoCai) {
    // Without the pensioners table, choosing the category reports one error and keeps the
    // servants' names. An export then reports a second error and exports nothing.
    conexao().executar(QStringLiteral("DROP TABLE RECH_PENSIONISTAS"));
    auto j = abrirJanela();
    const int servidores = j->nomeInicial().count();
    j->comboCategoria().setCurrentText(reports::kPensionista);
    ASSERT_EQ(dialogos.textos(Tipo::Erro).size(), 1);
    EXPECT_TRUE(dialogos.textos(Tipo::Erro)
                    .first()
                    .startsWith(QStringLiteral("Não foi possível abrir a lista de pensionistas.")));
    EXPECT_EQ(j->nomeInicial().count(), servidores);
    exportar(*j);
    EXPECT_EQ(dialogos.textos(Tipo::Erro).size(), 2);
    EXPECT_EQ(exportacao.vezes, 0);
}

TEST_F(MasterRelatorio, DuasExecucoesSaoIndependentes) {
    auto j = abrirJanela();
    j->comboCategoria().setCurrentText(QStringLiteral("PROFESSOR"));
    j->comboSexo().setCurrentText(QStringLiteral("Feminino"));
    j->admissaoInicial().setText(QStringLiteral("01/01/2000"));
    j->nomeFinal().defineChave(kMatriculaApostrofo);
    const QList<qlonglong> primeira = exportar(*j);
    EXPECT_EQ(
        primeira,
        matriculas(
            QStringLiteral(
                "SELECT NUMMATRIC FROM VORK_VW_SERVIDORES_COM_PENS WHERE SITUACAO <> 'F' AND "
                "CATEGSERVIDOR = 'P' AND SEXO = 'F' AND DTADMISSAO >= :D AND UPPER(NOME) BETWEEN "
                "'TODOS OS SERVIDORES' AND :N ORDER BY ") +
                alfabetica("NOME"),
            {{"D", QDate(2000, 1, 1)}, {"N", kNomeApostrofo}}));

    // After every control is reset, the statement must equal a new window's, with no parameter
    // left from the first run.
    j->comboCategoria().setCurrentIndex(0);
    j->comboSexo().setCurrentIndex(0);
    j->admissaoInicial().clear();
    j->nomeFinal().defineChave(-1);
    exportar(*j);
    auto nova = abrirJanela();
    exportar(*nova);
    EXPECT_EQ(j->ultimoComando()->sql, nova->ultimoComando()->sql);
    EXPECT_TRUE(j->ultimoComando()->parametros.isEmpty());
}

TEST_F(MasterRelatorio, PeriodoInvalidoOuSemResultado) {
    auto j = abrirJanela();
    j->admissaoInicial().setText(QStringLiteral("31/02/2020"));
    exportar(*j);
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{QStringLiteral("A data 31/02/2020 não é válida.")});
    EXPECT_FALSE(j->ultimoComando());

    dialogos.limpar();
    // A period in 1900 finds no rows: export and print each show the no-records message, and
    // nothing is exported or previewed.
    j->admissaoInicial().setText(QStringLiteral("01/01/1900"));
    j->admissaoFinal().setText(QStringLiteral("31/12/1900"));
    exportar(*j);
    QTest::mouseClick(&j->botaoImprimir(), Qt::LeftButton);
    EXPECT_EQ(dialogos.textos(Tipo::Informacao), (QStringList{kSemRegistros, kSemRegistros}));
    EXPECT_EQ(exportacao.vezes, 0);
    EXPECT_EQ(previasAbertas(), 0);
    // The statement box shows the last statement, with its dates.
    EXPECT_TRUE(j->caixaComando().isHidden());
    // Ctrl+Shift+Alt+F12 toggles the statement box, which lists the last statement and each bound
    // value, dates as dd/MM/yyyy.
    QTest::keyClick(j.get(), Qt::Key_F12,
                    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_FALSE(j->caixaComando().isHidden());
    EXPECT_TRUE(j->caixaComando().toPlainText().contains(
        QStringLiteral("DTADMISSAO BETWEEN :FILTRO_ADMISSAO_DE_")));
    EXPECT_TRUE(j->caixaComando().toPlainText().contains(QStringLiteral("= 31/12/1900")));
    QTest::keyClick(j.get(), Qt::Key_F12,
                    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_TRUE(j->caixaComando().isHidden());
}

TEST_F(MasterRelatorio, ImprimirAbreAPreviaComAsLegendasDoFiltro) {
    auto j = abrirJanela();
    j->comboSexo().setCurrentText(QStringLiteral("Feminino"));
    // Situation chosen by key "A" and printed as its legend ATIVO.
    ASSERT_TRUE(j->lookupSituacao().defineChave(QStringLiteral("A")));
    const QString pdf = arquivo(QStringLiteral("lista.pdf"));
    salvarProximaPrevia(pdf);
    QTest::mouseClick(&j->botaoImprimir(), Qt::LeftButton);
    EXPECT_EQ(previasAbertas(), 1);
    EXPECT_TRUE(dialogos.planoConsumido());
    const QString texto = relatorio::teste::textoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("LISTA DE TESTE")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TODAS AS CATEGORIAS (EXCETO PENSIONISTAS)")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ATIVO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Feminino")));
    const int mulheres = conexao()
                             .valor(
                                 "SELECT COUNT(*) FROM VORK_VW_SERVIDORES_COM_PENS WHERE SITUACAO "
                                 "= 'A' AND SEXO = 'F'")
                             .toInt();
    // ORD numbers must run from 1 to n without gaps or repeats across all pages, n being the count
    // of active women.
    QList<int> esperadas;
    for (int i = 1; i <= mulheres; ++i) esperadas << i;
    QList<int> impressas;
    for (const auto& pagina : ordensPorPagina(pdf, 10)) impressas += pagina;
    EXPECT_EQ(impressas, esperadas);

    // Pensioners printed in a servants' layout: their rows, fields they lack blank.
    j->comboCategoria().setCurrentText(reports::kPensionista);
    salvarProximaPrevia(pdf);
    QTest::mouseClick(&j->botaoImprimir(), Qt::LeftButton);
    EXPECT_TRUE(relatorio::teste::textoPdf(pdf).contains(QStringLiteral("BEATRIZ PENSIONISTA")));
    EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty())
        << dialogos.textos().join('\n').toStdString();
}

TEST_F(MasterRelatorio, ErroDoBancoAparecePeloServicoEAJanelaContinua) {
    auto j = abrirJanela();
    j->comboOrdem().setCurrentText(QStringLiteral("Matrícula"));
    // A report statement that does not accept an appended condition.
    j->sqlORIG = QStringLiteral("select NUMMATRIC from VORK_VW_SERVIDORES order by NOME");
    j->admissaoInicial().setText(QStringLiteral("01/01/2000"));
    exportar(*j);
    ASSERT_EQ(dialogos.textos(Tipo::Erro).size(), 1);
    EXPECT_TRUE(dialogos.textos(Tipo::Erro)
                    .first()
                    .startsWith(QStringLiteral("Não foi possível ler os dados do relatório.")));
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(exportacao.vezes, 0);
}

// Names come in Portuguese alphabetical order, in the drop-down lists and in
// the report's rows: "ÂNGELA" among the A's, "ÍTALO" among the I's.
TEST_F(MasterRelatorio, NomesEmOrdemAlfabeticaNasListasENoRelatorio) {
    // Three listed servants (not the edge cases) get accented names.
    const QList<qlonglong> listados =
        matriculas(QStringLiteral("SELECT NUMMATRIC FROM RECH_VW_SERVIDORES WHERE NUMMATRIC > "
                                  "1000011 ORDER BY NUMMATRIC"));
    ASSERT_GE(listados.size(), 3);
    const char* acentuados[] = {"ÂNGELA MARIA ACENTUADA", "ÍTALO ACENTUADO", "ÉRICA ACENTUADA"};
    for (int i = 0; i < 3; ++i)
        conexao().executar("UPDATE VORK_USUARIOS SET NOME = :N WHERE NUMMATRIC = :M",
                           {{"N", QString::fromUtf8(acentuados[i])}, {"M", listados.at(i)}});
    // Closing the ordered servants query lets the window read it again with the new names.
    if (m_dm->qryServidoresOrd.ativo()) m_dm->qryServidoresOrd.fechar();
    // The expected order comes from a Brazilian Portuguese collator; stable_sort leaves equal
    // names where they are.
    QCollator portugues(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const auto emOrdemAlfabetica = [&](const QStringList& nomes) {
        QStringList esperados = nomes;
        std::stable_sort(
            esperados.begin(), esperados.end(),
            [&](const QString& a, const QString& b) { return portugues.compare(a, b) < 0; });
        EXPECT_EQ(nomes, esperados);
        const QString primeiro = nomes.value(0);
        // Accented initials must sort with their base letter, so the first name starts with A or
        // Â.
        EXPECT_TRUE(primeiro.startsWith('A') || primeiro.startsWith(QStringLiteral("Â")))
            << primeiro.toStdString();
    };

    auto j = abrirJanela();
    QStringList lista;
    // Item 0 is the "all" entry, left out of the order check.
    for (int i = 1; i < j->nomeInicial().count(); ++i) lista << j->nomeInicial().itemText(i);
    EXPECT_EQ(j->nomeInicial().itemText(0), QStringLiteral("TODOS OS SERVIDORES"));
    emOrdemAlfabetica(lista);
    for (const char* nome : acentuados)
        EXPECT_TRUE(lista.contains(QString::fromUtf8(nome))) << nome;

    exportar(*j);
    QStringList linhas;
    for (const auto& l : exportacao.linhas) linhas << l.value("NOME").toString();
    emOrdemAlfabetica(linhas);
}

// The name lists open with 8 rows; the list of chosen names shows several
// rows; the statement box (Ctrl+Shift+Alt+F12) gives its height back when it
// hides again.
TEST_F(MasterRelatorio, ListasMostramLinhasECaixaDoComandoDevolveAAltura) {
    auto j = abrirJanela();
    // Popup and viewport sizes mean something only once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(j.get()));
    for (ui::ComboLista* nomes : {&j->nomeInicial(), &j->nomeIndividual()}) {
        ASSERT_GT(nomes->count(), 20);
        nomes->showPopup();
        QApplication::processEvents();
        QAbstractItemView* vista = nomes->view();
        // Visible rows are the viewport height divided by one row's height, and must come to
        // exactly 8.
        EXPECT_EQ(vista->viewport()->height() / vista->sizeHintForRow(0), 8);
        nomes->hidePopup();
    }

    j->paginasNome().setCurrentIndex(1);
    QApplication::processEvents();
    QTableWidget& lista = j->listaNomes();
    // At least five rows of the chosen names must be visible.
    EXPECT_GE(lista.viewport()->height(), 5 * lista.verticalHeader()->defaultSectionSize());

    exportar(*j);
    const int altura = j->height();
    const auto alternar = [&] {
        QTest::keyClick(j.get(), Qt::Key_F12,
                        Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        QApplication::processEvents();
    };
    alternar();
    ASSERT_TRUE(j->caixaComando().isVisible());
    // Showing the box grows the window, and hiding it must restore the exact earlier height.
    EXPECT_GT(j->height(), altura);
    alternar();
    EXPECT_FALSE(j->caixaComando().isVisible());
    EXPECT_EQ(j->height(), altura);
}

}  // namespace
}  // namespace rh::teste
