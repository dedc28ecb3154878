// The registry windows, the enrolment window and the ages they search by,
// on a real database.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "framework/pesquisa/TFpesqPadrao.h"
#include "medical/FixtureExames.h"
#include "medical/arquivo/GeradorArquivoRemessa.h"
#include "medical/janelas/ListasRemessa.h"
#include "medical/janelas/TFormCadProcedimentos.h"
#include "medical/janelas/TFormCadProcedimentosGrupos.h"
#include "medical/janelas/TFormCadRemessas.h"
#include "medical/janelas/TFormCadRemessasProcedimentos.h"
#include "medical/janelas/TFormCadRemessasServidores.h"
#include "platform/ui/Comandos.h"
#include "platform/ui/ComboLookup.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/GradeDataset.h"
#include "platform/ui/GrupoOpcoes.h"

using namespace rh;
using namespace rh::medical;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

// The fixture's world plus a default session and two counting helpers used by the window tests.
class JanelasExamesTest : public teste::FixtureExames {
protected:
    void SetUp() override {
        FixtureExames::SetUp();
        // When the base SetUp skipped the test, the session is left alone.
        if (IsSkipped()) return;
        // Profile "A" on unit 1 is the default session; tests that need another profile or unit
        // change it before building a window.
        m_sessao.Perfil = QStringLiteral("A");
        m_sessao.CodUnidade = 1;
    }
    qlonglong procedimentosDe(int servidor, int remessa = kRemessa) {
        // Counts the procedure rows one servant has in one batch, batch 1 by default.
        return contar(QStringLiteral("SELECT COUNT(*) FROM RECH_REMESSASPROCEDIMENTOS WHERE "
                                     "CODREMESSA = :R AND CODUSUARIO = :U"),
                      {{QStringLiteral("R"), remessa}, {QStringLiteral("U"), servidor}});
    }
    qlonglong inscritos(int remessa = kRemessa) {
        // Counts the servants enrolled in a batch, batch 1 by default.
        return contar(
            QStringLiteral("SELECT COUNT(*) FROM RECH_REMESSASSERVIDORES WHERE CODREMESSA = :R"),
            {{QStringLiteral("R"), remessa}});
    }
};

// ---------------------------------------------------------------- ages

// Whole years as of today, one less until this year's birthday (born on 29
// February: on 1 March in common years).
int idadeHoje(const QDate& nascimento) {
    const QDate hoje = QDate::currentDate();
    // True while this year's birthday is still ahead. For 1984-02-29 checked on 2026-02-28, the
    // months are equal and 28 < 29, giving 2026 - 1984 - 1 = 41; on 2026-03-01 month 3 > 2, giving
    // 42.
    const bool antes = hoje.month() < nascimento.month() ||
                       (hoje.month() == nascimento.month() && hoje.day() < nascimento.day());
    return hoje.year() - nascimento.year() - (antes ? 1 : 0);
}

TEST_F(JanelasExamesTest, IdadeDaVisaoNosAniversariosEEm29DeFevereiro) {
    const QDate hoje = QDate::currentDate();
    // The cases cover today's, tomorrow's and yesterday's birthday, two 29 February births, the
    // days on either side of the end of February, and both ends of last year.
    const QDate casos[] = {
        hoje.addYears(-40),              // birthday today
        hoje.addYears(-40).addDays(1),   // tomorrow
        hoje.addYears(-40).addDays(-1),  // yesterday
        QDate(1984, 2, 29),
        QDate(2000, 2, 29),
        QDate(1983, 3, 1),
        QDate(1983, 2, 28),
        QDate(hoje.year() - 1, 12, 31),
        QDate(hoje.year() - 1, 1, 1),
    };
    // Codes start at 951 after the increment, clear of the fixture's 901 to 905 and the 906 to 908
    // used elsewhere.
    int codigo = 950;
    for (const QDate& nascimento : casos) {
        ++codigo;
        inserirServidor(codigo, QStringLiteral("IDADE %1").arg(codigo), QStringLiteral("M"),
                        nascimento);
        // Each servant is inserted and then checked against the view's IDADE column before the
        // next one.
        EXPECT_EQ(
            contar(QStringLiteral("SELECT IDADE FROM VORK_VW_SERVIDORES WHERE CODUSUARIO = :C"),
                   {{QStringLiteral("C"), codigo}}),
            idadeHoje(nascimento))
            << nascimento.toString(Qt::ISODate).toStdString();
    }
}

// ---------------------------------------------------------------- 6.1

TEST_F(JanelasExamesTest, NovaRemessaVemComConveniadaTipoPeriodicoEAnoDoServidor) {
    TFormCadRemessas j(contexto());
    j.show();
    EXPECT_EQ(j.windowTitle(), "Cadastro de Remessas");
    // The remessas window opens with no batch loaded.
    EXPECT_TRUE(j.Query().vazio());  // opens empty
    // The state list: the national entry first, no "--".
    ASSERT_FALSE(j.QryEstados().vazio());
    // The national pseudo-entry, with sigla BR, sorts first because its description begins with a
    // blank.
    EXPECT_EQ(j.QryEstados().valor("DESCRICAO").toString(), " <NACIONAL>");
    EXPECT_EQ(j.QryEstados().valor("SIGLAESTADO").toString(), "BR");
    j.QryEstados().proximo();
    EXPECT_TRUE(j.QryEstados().valor("DESCRICAO").toString().endsWith(" <ESTADUAL>"));
    // localizar finding nothing shows that no "--" state is offered.
    EXPECT_FALSE(j.QryEstados().localizar("SIGLAESTADO", "--"));

    // novo fills the defaults checked below: the conveniada code, exam type "2" (the second radio
    // option) and the current year.
    j.novo();
    const QString unidade =
        conexao().valor("SELECT NOMERESUMIDO FROM VORK_UNIDADES WHERE CODUNIDADE = 1").toString();
    EXPECT_EQ(j.Query().valor("CODCONVENIADA").toInt(), 152);
    // The conveniada combo shows the short name of the session's unit, unit 1 here.
    EXPECT_EQ(j.cbConveniada()->currentText(), unidade);
    EXPECT_EQ(j.Query().valor("TIPOEXAME").toString(), "2");
    EXPECT_EQ(j.rgTipoExame()->indiceMarcado(), 1);
    EXPECT_EQ(j.Query().valor("ANOREMESSA").toString(),
              QString::number(QDate::currentDate().year()));

    // Fills the remaining text fields so that only the year can stop the save; UF gets a real
    // state code.
    for (const char* campo :
         {"DESCRICAO", "VERSAO", "CODREFERENCIA", "NOMECONTATO", "TELEFONECONTATO", "UF"})
        j.Query().campo(campo).defineValor(campo == QByteArray("UF") ? "MG" : "X");
    // A three-digit year is refused with a warning and the record stays in edit mode; a four-digit
    // year then saves.
    j.Query().campo("ANOREMESSA").defineValor("209");
    j.salvar();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso), QStringList{"Ano da Remessa deve ter tamanho 4!"});
    EXPECT_TRUE(j.Query().editando());
    j.Query().campo("ANOREMESSA").defineValor("2027");
    j.salvar();
    EXPECT_TRUE(j.SalvouOK());
    // The saved batch starts with SEQ_ENVIO 0 and the defaults set by novo.
    EXPECT_EQ(
        contar("SELECT COUNT(*) FROM RECH_REMESSAS WHERE ANOREMESSA = '2027' AND SEQ_ENVIO = 0 "
               "AND CODCONVENIADA = 152 AND TIPOEXAME = '2'"),
        1);
}

TEST_F(JanelasExamesTest, OutroCampusMostraOutroNomeAindaSob152) {
    // Only the displayed name follows the session's unit; the stored code stays 152.
    m_sessao.CodUnidade = 2;
    TFormCadRemessas j(contexto());
    j.show();
    j.novo();
    EXPECT_EQ(
        j.cbConveniada()->currentText(),
        conexao().valor("SELECT NOMERESUMIDO FROM VORK_UNIDADES WHERE CODUNIDADE = 2").toString());
    EXPECT_EQ(j.Query().valor("CODCONVENIADA").toInt(), 152);
}

TEST_F(JanelasExamesTest, AnoDaRemessaSoAceitaDigitos) {
    TFormCadRemessas j(contexto());
    j.show();
    j.novo();
    j.edtAno()->clear();
    // Letters typed between the digits are dropped, so "2a0b2c6" leaves "2026".
    QTest::keyClicks(j.edtAno(), QStringLiteral("2a0b2c6"));
    EXPECT_EQ(j.edtAno()->text(), "2026");
}

TEST_F(JanelasExamesTest, GruposListadosAoAbrirEProcedimentoNovoNoPrimeiroGrupo) {
    {
        // Scoped so the groups window is destroyed before the procedures window is opened.
        TFormCadProcedimentosGrupos g(contexto());
        g.show();
        EXPECT_EQ(g.windowTitle(), "Cadastro de Grupos de Procedimentos");
        // Unlike the procedures window, the groups window lists both fixture groups as soon as it
        // opens.
        EXPECT_EQ(g.Query().contagem(), 2);
    }
    TFormCadProcedimentos p(contexto());
    p.show();
    EXPECT_TRUE(p.Query().vazio());
    p.novo();
    // "IMAGEM" comes before "LABORATORIAIS": shown and stored.
    EXPECT_EQ(p.cbGrupo()->currentText(), "IMAGEM");
    // The group key is read by description because it is generated by the database.
    const QVariant imagem =
        conexao().valor("SELECT CODGRUPO FROM RECH_PROCEDIMENTOSGRUPOS WHERE DESCRICAO = 'IMAGEM'");
    EXPECT_EQ(p.Query().valor("CODGRUPO").toLongLong(), imagem.toLongLong());
    p.Query().campo("CODPROCEDIMENTO").defineValor(40805026);
    p.Query().campo("DESCRICAO").defineValor("RX DE TÓRAX");
    p.salvar();
    EXPECT_TRUE(p.SalvouOK());
    EXPECT_EQ(contar("SELECT CODGRUPO FROM RECH_PROCEDIMENTOS WHERE CODPROCEDIMENTO = 40805026"),
              imagem.toLongLong());
}

// The values of a column of a list, in the list's order.
QStringList coluna(db::Dataset& ds, const QString& campo) {
    QStringList r;
    // Reads each row by index through valorNaLinha, in the dataset's order.
    const int i = ds.campo(campo).indice();
    for (int l = 0; l < ds.contagem(); ++l) r << ds.valorNaLinha(l, i).toString();
    return r;
}

// Accented initials among their plain letters on both databases (in byte
// order they would all come after "Z"), the pseudo-rows that begin with a
// blank still first.
TEST_F(JanelasExamesTest, ListasEmOrdemAlfabeticaComAcentos) {
    // Adds accented servants, groups, a procedure and a batch, so every list under test has
    // entries whose initials carry accents.
    inserirServidor(906, QStringLiteral("ÂNGELA"), QStringLiteral("F"), QDate(1970, 5, 1));
    inserirServidor(907, QStringLiteral("ÍTALO"), QStringLiteral("M"), QDate(1971, 5, 1));
    inserirServidor(908, QStringLiteral("ÉRICA"), QStringLiteral("F"), QDate(1972, 5, 1));
    conexao().executar(
        "INSERT INTO RECH_PROCEDIMENTOSGRUPOS (DESCRICAO) VALUES ('ÓPTICOS'), ('ÁUDIO')");
    conexao().executar(
        "INSERT INTO RECH_PROCEDIMENTOS (CODPROCEDIMENTO, DESCRICAO, CODGRUPO) SELECT 40301150, "
        "'ÁCIDO ÚRICO', CODGRUPO FROM RECH_PROCEDIMENTOSGRUPOS WHERE DESCRICAO = 'LABORATORIAIS'");
    conexao().executar(
        "INSERT INTO RECH_REMESSAS (DESCRICAO, ANOREMESSA) VALUES ('ÉPOCA', '2026'), "
        "('ADMISSIONAIS', '2026')");
    // ANA gets the accented procedure in batch 1 so her procedure list also holds it.
    conexao().executar(
        "INSERT INTO RECH_REMESSASPROCEDIMENTOS (CODREMESSA, CODUSUARIO, CODPROCEDIMENTO) VALUES "
        "(1, 902, 40301150)");

    const QStringList grupos = {"ÁUDIO", "IMAGEM", "LABORATORIAIS", "ÓPTICOS"};
    {
        TFormCadRemessasServidores j(contexto());
        j.show();
        EXPECT_EQ(coluna(j.QryGrupos(), "DESCRICAO"), QStringList{" <Todos>"} + grupos);
        // Batches are listed as description-year.
        EXPECT_EQ(coluna(j.QryRemessasConsulta(), "DESCRICAO"),
                  (QStringList{" <TODAS AS REMESSAS>", "ADMISSIONAIS-2026", "ÉPOCA-2026",
                               "PERIÓDICOS-2026"}));
        EXPECT_EQ(coluna(j.QryRemessas(), "DESCRICAO"),
                  (QStringList{"ADMISSIONAIS-2026", "ÉPOCA-2026", "PERIÓDICOS-2026"}));
        j.BtnPesquisarClick();
        // DAVI is absent from the search results, being situation "F".
        EXPECT_EQ(coluna(j.QryPesquisados(), "NOME"),
                  (QStringList{"ANA MARIA", "ÂNGELA", "BRUNO", "CARLA", "ÉRICA", "ÍTALO",
                               "ZÉLIA D'ÁVILA"}));
        EXPECT_EQ(coluna(j.QryProcedimentos(), "DESCRICAO"),
                  (QStringList{"ÁCIDO ÚRICO", "COLESTEROL TOTAL", "GLICOSE", "HEMOGRAMA COMPLETO",
                               "MAMOGRAFIA BILATERAL"}));
        // Moves to batch 1 and to ANA, so the dependent list shows her four procedures.
        ASSERT_TRUE(j.QryRemessas().localizar("CODREMESSA", kRemessa));
        ASSERT_TRUE(j.QryServidoresRemessa().localizar("CODUSUARIO", kAna));
        EXPECT_EQ(
            coluna(j.QryProcedimentosServidor(), "DESCRICAO"),
            (QStringList{"ÁCIDO ÚRICO", "COLESTEROL TOTAL", "GLICOSE", "HEMOGRAMA COMPLETO"}));
    }
    {
        TFormCadProcedimentos j(contexto());
        j.show();
        EXPECT_EQ(coluna(j.QryGrupos(), "DESCRICAO"), grupos);
    }
    {
        TFormCadRemessasProcedimentos j(contexto());
        j.show();
        // Procedures are listed as group-description and sorted on that text.
        EXPECT_EQ(coluna(j.QryProcedimentos(), "PROCEDIMENTO"),
                  (QStringList{"IMAGEM-MAMOGRAFIA BILATERAL", "LABORATORIAIS-ÁCIDO ÚRICO",
                               "LABORATORIAIS-COLESTEROL TOTAL", "LABORATORIAIS-GLICOSE",
                               "LABORATORIAIS-HEMOGRAMA COMPLETO"}));
        EXPECT_EQ(coluna(j.QryServidores(), "NOME"),
                  (QStringList{"ANA MARIA", "ÂNGELA", "BRUNO", "CARLA", "DAVI", "ÉRICA", "ÍTALO",
                               "ZÉLIA D'ÁVILA"}));
    }
}

// ---------------------------------------------------------------- 6.3

TEST_F(JanelasExamesTest, ProcedimentoAvulsoRecusaTriploRepetidoEEditaAChave) {
    TFormCadRemessasProcedimentos j(contexto());
    j.show();
    // The data panel stays disabled until a record is started.
    EXPECT_FALSE(j.painelDados()->isEnabled());
    // New right away starts an empty record; a triple already there is refused.
    j.novo();
    EXPECT_TRUE(j.painelDados()->isEnabled());
    j.Query().campo("CODREMESSA").defineValor(kRemessa);
    // With only the batch filled in, the servant check is the one that fails.
    j.salvar();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"O campo Servidor deve ser preenchido obrigatoriamente!"});
    dialogos.limpar();
    j.Query().campo("CODUSUARIO").defineValor(kAna);
    // ANA already has 40304361 in batch 1 from the fixture, so this triple is a duplicate.
    j.Query().campo("CODPROCEDIMENTO").defineValor(40304361);
    j.salvar();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"Este procedimento já está lançado para este servidor nesta remessa!"});
    EXPECT_TRUE(j.Query().editando());
    // BRUNO is not enrolled in the batch: refused with a message, nothing
    // written (the procedure used to be accepted, and the batch file then
    // listed a servant the batch did not hold).
    dialogos.limpar();
    // BRUNO is kept out because he has no row in RECH_REMESSASSERVIDORES for batch 1.
    j.Query().campo("CODUSUARIO").defineValor(kBruno);
    j.salvar();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"Este servidor não está inscrito nesta remessa. Inscreva-o primeiro em "
                          "\"Lançamento de Servidores nas Remessas\"."});
    EXPECT_TRUE(j.Query().editando());
    EXPECT_EQ(procedimentosDe(kBruno), 0);
    // ANA is: another of her procedures goes in.
    dialogos.limpar();
    j.Query().campo("CODUSUARIO").defineValor(kAna);
    // A procedure ANA lacks goes in, so her three rows become four and the panel is disabled
    // again.
    j.Query().campo("CODPROCEDIMENTO").defineValor(40808041);
    j.salvar();
    EXPECT_TRUE(j.SalvouOK()) << dialogos.textos().join('|').toStdString();
    EXPECT_FALSE(j.painelDados()->isEnabled());
    EXPECT_EQ(procedimentosDe(kAna), 4);

    // A row found through the search dialog (by name, exact) is read again
    // from the table and its key can change.
    executor.defineInterceptador([&](QWidget& w) {
        // Any modal other than the search dialog is left alone by returning 0.
        auto* pesquisa = qobject_cast<framework::TFpesqPadrao*>(&w);
        if (!pesquisa) return 0;
        pesquisa->show();
        // The search is set up for an exact match on NOME for ZÉLIA, run, confirmed, and the
        // dialog's result is returned to the caller.
        const int nome = int(pesquisa->camposOferecidos().indexOf(QStringLiteral("NOME")));
        EXPECT_GE(nome, 0) << pesquisa->camposOferecidos().join(',').toStdString();
        pesquisa->comboCampos()->setCurrentIndex(nome);
        pesquisa->opcaoTipo(framework::TipoBusca::Exata)->setChecked(true);
        pesquisa->editValor()->setText(QStringLiteral("ZÉLIA D'ÁVILA"));
        pesquisa->localizar();
        pesquisa->ok();
        return pesquisa->result();
    });
    // Localizar opens the search dialog through the interceptor, which is cleared right
    // afterwards.
    j.acao(framework::AcaoCadastro::Localizar)->trigger();
    executor.defineInterceptador({});
    // ZÉLIA has a single procedure row, so exactly one row comes back.
    ASSERT_EQ(j.Query().contagem(), 1);
    EXPECT_EQ(j.Query().valor("DESPROCEDIMENTO").toString(), "MAMOGRAFIA BILATERAL");
    j.editar();
    EXPECT_EQ(j.cbServidor()->currentText(), "ZÉLIA D'ÁVILA");
    EXPECT_EQ(j.cbProcedimento()->currentText(), "IMAGEM-MAMOGRAFIA BILATERAL");
    // Changing the procedure is an edit of the key: ZÉLIA's single row now holds 40302040 instead
    // of a second row being added.
    j.Query().campo("CODPROCEDIMENTO").defineValor(40302040);
    j.salvar();
    EXPECT_TRUE(j.SalvouOK()) << dialogos.textos().join('|').toStdString();
    EXPECT_EQ(
        contar("SELECT CODPROCEDIMENTO FROM RECH_REMESSASPROCEDIMENTOS WHERE CODUSUARIO = 901"),
        40302040);
}

// ---------------------------------------------------------------- 6.2

class LancamentoTest : public JanelasExamesTest {
protected:
    void SetUp() override {
        JanelasExamesTest::SetUp();
        if (IsSkipped()) return;
        // The window is built after the base SetUp has set the session it reads.
        janela = std::make_unique<TFormCadRemessasServidores>(contexto());
        janela->show();
    }
    void TearDown() override {
        // The window is destroyed before the base TearDown runs.
        janela.reset();
        JanelasExamesTest::TearDown();
    }
    QStringList nomes(db::Dataset& ds) {
        // Reads the NOME column by row index, in the dataset's order.
        QStringList r;
        const int i = ds.campo("NOME").indice();
        for (int l = 0; l < ds.contagem(); ++l) r << ds.valorNaLinha(l, i).toString();
        return r;
    }
    void pesquisar(const QString& sexo, const QString& minima, const QString& maxima) {
        // An empty age text leaves that side of the range open.
        janela->cbSexo()->setCurrentText(sexo);
        janela->edtIdadeMinima()->setText(minima);
        janela->edtIdadeMaxima()->setText(maxima);
        janela->BtnPesquisarClick();
    }
    void selecionar(ui::GradeDataset* grade, const QList<int>& linhas) {
        // Replaces the current selection with whole rows at the given indexes.
        grade->selectionModel()->clearSelection();
        for (int l : linhas)
            grade->selectionModel()->select(
                grade->modelo()->index(l, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    std::unique_ptr<TFormCadRemessasServidores> janela;
};

TEST_F(LancamentoTest, PesquisaPorSexoIdadeEUnidadeSoServidoresAtivos) {
    EXPECT_EQ(janela->windowTitle(), "Lançamento de Servidores nas Remessas");
    EXPECT_EQ(janela->cbRemessa()->currentText(), "PERIÓDICOS-2026");
    EXPECT_EQ(janela->cbUnidade()->currentText(), "TODAS AS UNIDADES");
    // "Ambos" with no ages lists every active servant in name order.
    pesquisar("Ambos", "", "");
    // DAVI (situation F) is left out.
    EXPECT_EQ(nomes(janela->QryPesquisados()),
              (QStringList{"ANA MARIA", "BRUNO", "CARLA", "ZÉLIA D'ÁVILA"}));
    pesquisar("Masculino", "", "");
    EXPECT_EQ(nomes(janela->QryPesquisados()), QStringList{"BRUNO"});
    // CARLA (29 February 1984) and ZÉLIA (9 February 1975): the range is inclusive.
    const int carla = idadeHoje(QDate(1984, 2, 29));
    const int zelia = idadeHoje(QDate(1975, 2, 9));
    pesquisar("Feminino", QString::number(carla), QString::number(zelia));
    EXPECT_EQ(nomes(janela->QryPesquisados()), (QStringList{"CARLA", "ZÉLIA D'ÁVILA"}));
    // With only a maximum age, ANA, who has no birth date, drops out along with ZÉLIA.
    pesquisar("Ambos", "", QString::number(carla));
    EXPECT_EQ(nomes(janela->QryPesquisados()), (QStringList{"BRUNO", "CARLA"}));
    // No active servant is older than ZÉLIA.
    pesquisar("Ambos", QString::number(zelia + 1), "");
    EXPECT_TRUE(janela->QryPesquisados().vazio());
    EXPECT_TRUE(dialogos.vazio());
    // Another campus.
    janela->cbUnidade()->selecionar("CODUNIDADE", 2);
    pesquisar("Ambos", "", "");
    EXPECT_TRUE(janela->QryPesquisados().vazio());
}

TEST_F(LancamentoTest, InscreveSoOsNovosEAcrescentaProcedimentosSemRepetir) {
    // Enrolling before any search gives a warning.
    janela->BtnSelecionarClick();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso), QStringList{"Pesquise os servidores!"});
    dialogos.limpar();
    pesquisar("Ambos", "", "");
    // ANA (already in) and BRUNO, CARLA (new): only the new ones go in.
    selecionar(janela->grdPesquisados(), {0, 1, 2});
    janela->BtnSelecionarClick();
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('|').toStdString();
    EXPECT_EQ(inscritos(), 4);
    EXPECT_EQ(janela->QryServidoresRemessa().contagem(), 4);

    janela->BtnAcrescentarClick();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso), QStringList{"Selecione procedimentos para remessa!"});
    dialogos.limpar();
    // Two procedures, one of them picked twice.
    janela->QryProcedimentos().contagem();
    const QList<int> linhas = {0, 1};
    selecionar(janela->grdProcedimentos(), linhas);
    // Picks accumulate: {0, 1} and then {0} again give three entries, one of them repeated.
    janela->BtnSelecionarProcClick();
    selecionar(janela->grdProcedimentos(), {0});
    janela->BtnSelecionarProcClick();
    EXPECT_EQ(janela->RxMDProcedimentos().size(), 3);
    // Adding clears the list of picks.
    janela->BtnAcrescentarClick();
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              QStringList{"Procedimentos acrescentados com sucesso!"});
    EXPECT_TRUE(janela->RxMDProcedimentos().isEmpty());
    // Four servants x two procedures, less what ANA and ZÉLIA had already.
    const qlonglong depois = contar("SELECT COUNT(*) FROM RECH_REMESSASPROCEDIMENTOS");
    // Adding the same two procedures again writes nothing, since no servant gets a repeated
    // procedure.
    selecionar(janela->grdProcedimentos(), linhas);
    janela->BtnSelecionarProcClick();
    janela->BtnAcrescentarClick();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_REMESSASPROCEDIMENTOS"), depois);
    // BRUNO and CARLA had no procedures, so each ends with exactly the two added.
    EXPECT_EQ(procedimentosDe(kBruno), 2);
    EXPECT_EQ(procedimentosDe(kCarla), 2);
}

TEST_F(LancamentoTest, ExcluirServidorPerguntaETiraSeusProcedimentosDaRemessa) {
    // ANA MARIA is the current row of the batch's servants (name order).
    janela->chkOrdenar()->click();
    EXPECT_TRUE(janela->chkOrdenarProcedimentos()->isChecked());
    ASSERT_EQ(janela->QryServidoresRemessa().valor("NOME").toString(), "ANA MARIA");
    // A planned "Não" answer leaves both enrolments in place.
    dialogos.planejar(ui::Dialogos::Resposta::Nao);
    janela->BtnExcluirClick();
    EXPECT_EQ(inscritos(), 2);
    dialogos.planejar(ui::Dialogos::Resposta::Sim);
    // After "Sim", ANA's enrolment and her three procedures are gone, while ZÉLIA keeps her one.
    janela->BtnExcluirClick();
    EXPECT_EQ(dialogos.textos(Tipo::Confirmacao).last(),
              "Deseja realmente EXCLUIR o servidor ANA MARIA da remessa PERIÓDICOS-2026?\rOs "
              "procedimentos do servidor nesta remessa também serão excluídos.");
    EXPECT_EQ(inscritos(), 1);
    EXPECT_EQ(procedimentosDe(kAna), 0);
    EXPECT_EQ(procedimentosDe(kZelia), 1);
    // The batch file no longer lists her.
    QTemporaryDir pasta;
    // Generating the batch file now produces a single servant record.
    const ResultadoArquivoRemessa r = GeradorArquivoRemessa(conexao()).gerar(
        {kRemessa, pasta.path(), QDate(2026, 3, 1), QStringLiteral("PA")});
    EXPECT_EQ(r.servidores, 1);
    EXPECT_FALSE(lerArquivo(r.arquivos[0]).contains("ANA MARIA"));
}

TEST_F(LancamentoTest, ExcluirTodosMantemAsInscricoes) {
    dialogos.planejar(ui::Dialogos::Resposta::Sim);
    // Deleting every procedure of the batch keeps both enrolments.
    janela->BtnExcluirTodosClick();
    EXPECT_EQ(
        dialogos.textos(Tipo::Confirmacao),
        QStringList{"Deseja realmente EXCLUIR todos os procedimentos da remessa PERIÓDICOS-2026?"});
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              QStringList{"Procedimentos excluídos com sucesso!"});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_REMESSASPROCEDIMENTOS"), 0);
    EXPECT_EQ(inscritos(), 2);
}

TEST_F(LancamentoTest, ConsultaFiltraEAvisaQuandoNaoHaLinhas) {
    // Page 2 is the query tab.
    janela->paginas()->setCurrentIndex(2);
    EXPECT_EQ(janela->cbRemessaConsulta()->currentText(), " <TODAS AS REMESSAS>");
    EXPECT_EQ(janela->cbServidorConsulta()->currentText(), "TODOS OS SERVIDORES");
    janela->BtnPesquisarConsultaClick();
    // Unfiltered, the query returns the fixture's four procedure rows.
    EXPECT_EQ(janela->QryConsulta().contagem(), 4);
    // Registration number 1000901 is ZÉLIA (1000000 + 901), who has one procedure row.
    janela->cbServidorConsulta()->selecionar("NUMMATRIC", 1000901);
    janela->BtnPesquisarConsultaClick();
    EXPECT_EQ(janela->QryConsulta().contagem(), 1);
    // No batch is from 2025, so the search ends with the no-records warning.
    janela->cbAnoConsulta()->setCurrentText("2025");
    janela->CbAnoConsultaClick();
    janela->BtnPesquisarConsultaClick();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso), QStringList{"Não há registros para esta pesquisa!"});
}

// A batch is the organisation's: the window's unit and servant lists are its
// own, whatever a report window left in the data module's shared lists
// (for a profile-"U" user, the own campus only and no "TODAS AS
// UNIDADES", which silently held the enrolment's search to that campus).
TEST_F(LancamentoTest, ListasDaJanelaNaoDependemDasListasCompartilhadas) {
    // The window is destroyed first so that the new one reads the restricted session.
    janela.reset();
    m_sessao.Perfil = QStringLiteral("U");
    m_sessao.CodUnidade = 2;
    // Opened under profile "U" on unit 2, the shared unit list holds a single unit.
    contexto().dm.abrirUnidades(m_sessao);
    contexto().dm.abrirNomesServidores(m_sessao);
    ASSERT_EQ(contexto().dm.QryUnidades.contagem(), 1);
    janela = std::make_unique<TFormCadRemessasServidores>(contexto());
    janela->show();
    const qlonglong unidades = contar(QStringLiteral("SELECT COUNT(*) FROM VORK_UNIDADES"));
    // The window's own list holds every unit plus the "TODAS AS UNIDADES" row.
    EXPECT_EQ(janela->QryUnidadesPesquisa().contagem(), unidades + 1);
    EXPECT_EQ(janela->cbUnidade()->currentText(), "TODAS AS UNIDADES");
    pesquisar("Ambos", "", "");
    EXPECT_EQ(nomes(janela->QryPesquisados()),
              (QStringList{"ANA MARIA", "BRUNO", "CARLA", "ZÉLIA D'ÁVILA"}));
    janela->paginas()->setCurrentIndex(2);
    EXPECT_EQ(janela->cbServidorConsulta()->currentText(), "TODOS OS SERVIDORES");
    EXPECT_EQ(janela->cbUnidadeConsulta()->currentText(), "TODAS AS UNIDADES");
    EXPECT_EQ(janela->QryServidoresConsulta().contagem(),
              contar(QStringLiteral("SELECT COUNT(*) FROM RECH_VW_SERVIDORES")) + 1);
    janela->BtnPesquisarConsultaClick();
    EXPECT_EQ(janela->QryConsulta().contagem(), 4);
}

TEST_F(LancamentoTest, PerfilDeConsultaSoConsulta) {
    // Under profile "C" only the query tab is enabled, and it is the one shown.
    janela.reset();
    m_sessao.Perfil = QStringLiteral("C");
    janela = std::make_unique<TFormCadRemessasServidores>(contexto());
    EXPECT_FALSE(janela->paginas()->isTabEnabled(0));
    EXPECT_FALSE(janela->paginas()->isTabEnabled(1));
    EXPECT_TRUE(janela->paginas()->isTabEnabled(2));
    EXPECT_EQ(janela->paginas()->currentIndex(), 2);
    // The commands that write are off, whichever way they are reached.
    using C = TFormCadRemessasServidores::Comando;
    for (C c :
         {C::Selecionar, C::Excluir, C::Acrescentar, C::ExcluirTodos, C::ExcluirProcedimento}) {
        // Each writing command carries the Gravacao effect and is disabled, whether it is reached
        // by button or by action.
        EXPECT_EQ(janela->acao(c)->property(ui::kPropriedadeEfeito).toInt(),
                  int(ui::Efeito::Gravacao));
        EXPECT_FALSE(janela->acao(c)->isEnabled()) << janela->acao(c)->text().toStdString();
    }
    EXPECT_TRUE(janela->acao(C::PesquisarConsulta)->isEnabled());
}

}  // namespace
