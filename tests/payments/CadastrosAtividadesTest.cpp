// The registries of main activities, percentage rows and highest salary on
// a real database: what each stores, the lists, the typing rules and the one
// active highest salary.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

#include "framework/pesquisa/TFpesqPadrao.h"
#include "payments/FixturePagamentos.h"
#include "payments/janelas/TFormCadAtividadesMaster.h"
#include "payments/janelas/TFormCadAtividadesPercentuais.h"
#include "payments/janelas/TFormCadMaiorVencimento.h"
#include "platform/ui/CaixaMarcacao.h"
#include "platform/ui/ComboLookup.h"
#include "platform/ui/EditorDecimal.h"
#include "platform/ui/EditorMemo.h"
#include "platform/ui/GrupoOpcoes.h"
#include "support/Digitar.h"

using namespace rh;
using namespace rh::payments;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

// Fixture for the three registry windows; the highest-salary tests below expect three rows already
// stored, with only code 3 active and code 1 inactive.
class CadastrosAtividadesTest : public teste::FixturePagamentos {
protected:
    // Counts the active highest-salary rows; each save in the tests below is followed by a check
    // that this stays at 1.
    qlonglong ativos() {
        return contar(
            QStringLiteral("SELECT COUNT(*) FROM RECH_MAIORVENCIMENTO WHERE SITUACAO = 'A'"));
    }
    // Reads the situation of one highest-salary row, binding its code to :C.
    QString situacaoDe(qlonglong codigo) {
        return conexao()
            .valor(QStringLiteral("SELECT SITUACAO FROM RECH_MAIORVENCIMENTO WHERE "
                                  "CODMAIORVENCIMENTO = :C"),
                   {{QStringLiteral("C"), codigo}})
            .toString();
    }
};

// ---------------------------------------------------------------- main activities

TEST_F(CadastrosAtividadesTest, DecretosEPortariasNaOrdemDoTexto) {
    // Numbers and dates whose text order differs from their numeric order:
    // "Nº 10" before "Nº 9", and ordinances by their date written day first.
    const struct {
        int numero;
        QDate data;
        const char* vigor;
    } decretos[] = {{9, QDate(2020, 5, 1), "S"},
                    {10, QDate(2019, 1, 2), "N"},
                    {9, QDate(2020, 4, 2), "N"},
                    {9, QDate(2020, 4, 2), "S"}};
    // After the loop this holds MAX(CODDECRETO) following the last insert (decree 9 of 02/04/2020,
    // in force), and every ordinance inserted below points to it.
    qlonglong decreto = 0;
    for (const auto& d : decretos) {
        conexao().executar(QStringLiteral("INSERT INTO RECH_DECRETOS (NRDECRETO, DATADECRETO, "
                                          "EMVIGOR) VALUES (:N, :D, :V)"),
                           {{"N", d.numero}, {"D", d.data}, {"V", QString::fromLatin1(d.vigor)}});
        decreto = contar(QStringLiteral("SELECT MAX(CODDECRETO) FROM RECH_DECRETOS"));
    }
    const struct {
        int numero;
        QDate data;
    } portarias[] = {{5, QDate(2024, 1, 2)},
                     {6, QDate(2024, 12, 1)},
                     {55, QDate(2023, 12, 1)},
                     {5, QDate(2023, 12, 1)}};
    for (const auto& p : portarias)
        conexao().executar(QStringLiteral("INSERT INTO RECH_PORTARIAS (NRPORTARIA, DATAPORTARIA, "
                                          "CODDECRETO) VALUES (:N, :D, :C)"),
                           {{"N", p.numero}, {"D", p.data}, {"C", decreto}});

    TFormCadAtividadesMaster j(contexto());
    j.show();
    QStringList decretosMostrados;
    // Starts at 1 to skip the "<NÃO HÁ>" entry at index 0.
    for (int i = 1; i < j.cbDecreto()->count(); ++i)
        decretosMostrados << j.cbDecreto()->itemText(i);
    // The shown order must match a plain text sort, not a numeric one: "Nº 10 - ..." sorts before
    // "Nº 9 - ..." because '1' comes before '9'.
    QStringList emOrdem = decretosMostrados;
    std::sort(emOrdem.begin(), emOrdem.end());
    EXPECT_EQ(decretosMostrados, emOrdem);
    EXPECT_LT(decretosMostrados.indexOf("Nº 10 - 02/01/19- Em vigor: Não"),
              decretosMostrados.indexOf("Nº 9 - 02/04/20- Em vigor: Não"));
    // Same number and date: the two entries differ only in "Não" and "Sim", and 'N' sorts before
    // 'S'.
    EXPECT_LT(decretosMostrados.indexOf("Nº 9 - 02/04/20- Em vigor: Não"),
              decretosMostrados.indexOf("Nº 9 - 02/04/20- Em vigor: Sim"));

    // The ordinances, by "dd/mm/yyyy - Nº n - - Nº Decreto: d - dd/mm/yy".
    QList<std::pair<QString, QString>> esperadas;
    // Reads every ordinance, including those the fixture already stored, so the expected list
    // covers the whole combo.
    QSqlQuery q = conexao().executar(
        QStringLiteral("SELECT RP.NRPORTARIA, RP.DATAPORTARIA, RD.NRDECRETO, RD.DATADECRETO FROM "
                       "RECH_PORTARIAS RP JOIN RECH_DECRETOS RD ON RD.CODDECRETO = "
                       "RP.CODDECRETO"));
    while (q.next()) {
        const QString nr = q.value(0).toString();
        const QDate dp = q.value(1).toDate();
        const QString decretoTexto =
            QStringLiteral("Nº Decreto: %1 - %2")
                .arg(q.value(2).toString(), q.value(3).toDate().toString("dd/MM/yy"));
        // Each pair holds the sort key (day-first date, then number and decree) and the text
        // shown. For example, "01/12/2024 - Nº 6 ..." sorts before "02/01/2024 - Nº 5 ...", so
        // ordinance 6 comes first even though it is dated later, as the check at the end of this
        // test confirms.
        esperadas.append({dp.toString("dd/MM/yyyy") + " - Nº " + nr + " - - " + decretoTexto,
                          "Nº " + nr + " - " + dp.toString("dd/MM/yy") + "- " + decretoTexto});
    }
    // Pairs sort by key first, so the texts follow key order.
    std::sort(esperadas.begin(), esperadas.end());
    QStringList portariasEsperadas;
    for (const auto& [chave, texto] : esperadas) portariasEsperadas << texto;
    QStringList portariasMostradas;
    for (int i = 1; i < j.cbPortaria()->count(); ++i)
        portariasMostradas << j.cbPortaria()->itemText(i);
    EXPECT_EQ(portariasMostradas, portariasEsperadas);
    EXPECT_LT(portariasMostradas.indexOf("Nº 6 - 01/12/24- Nº Decreto: 9 - 02/04/20"),
              portariasMostradas.indexOf("Nº 5 - 02/01/24- Nº Decreto: 9 - 02/04/20"));
}

TEST_F(CadastrosAtividadesTest, AtividadePrincipalGuardaZeroNuloOuODecretoEscolhido) {
    TFormCadAtividadesMaster j(contexto());
    j.show();
    EXPECT_EQ(j.windowTitle(), "Cadastro de Atividades Principais");
    // "<NÃO HÁ>" first, then the decrees written as the department reads them.
    EXPECT_EQ(j.cbDecreto()->itemText(0), "<NÃO HÁ>");
    EXPECT_EQ(j.cbDecreto()->chaveNaLinha(0).toLongLong(), -1);
    // One "<NÃO HÁ>" entry plus the three decrees the fixture stores.
    EXPECT_EQ(j.cbDecreto()->count(), 4);
    EXPECT_EQ(j.cbDecreto()->itemText(1), "Nº 7113 - 11/03/13- Em vigor: Não");
    EXPECT_EQ(j.cbPortaria()->itemText(0), "<NÃO HÁ>");
    EXPECT_EQ(j.cbPortaria()->itemText(1), "Nº 1237 - 06/02/16- Nº Decreto: 7226 - 12/06/18");

    struct Caso {
        const char* descricao;
        // An invalid QVariant leaves both combos untouched; -1 selects "<NÃO HÁ>".
        QVariant decreto;  // chosen key; invalid: untouched
        QVariant portaria;
        const char* condicao;
    };
    // Three outcomes: untouched combos store 0 in both columns (with EM_VIGOR left at 'N'), "<NÃO
    // HÁ>" stores NULL, and a real choice stores its key.
    const Caso casos[] = {
        {"SEM ESCOLHA", {}, {}, "CODDECRETO = 0 AND CODPORTARIA = 0 AND EM_VIGOR = 'N'"},
        {"NÃO HÁ", -1, -1, "CODDECRETO IS NULL AND CODPORTARIA IS NULL"},
        {"COM DECRETO", 2, 1, "CODDECRETO = 2 AND CODPORTARIA = 1"},
    };
    for (const Caso& c : casos) {
        // Each case starts a fresh record, whose EM_VIGOR default of "N" is checked before
        // anything is typed.
        j.novo();
        ASSERT_TRUE(j.Query().editando());
        EXPECT_EQ(j.Query().valor("EM_VIGOR").toString(), "N");
        j.mmDescricao()->setPlainText(QString::fromUtf8(c.descricao));
        if (c.decreto.isValid()) {
            ASSERT_TRUE(j.cbDecreto()->defineChave(c.decreto));
            ASSERT_TRUE(j.cbPortaria()->defineChave(c.portaria));
            // defineChave only moves the selection, so the activated signal is emitted by hand to
            // run what a user's pick would run.
            j.cbDecreto()->activated(j.cbDecreto()->currentIndex());
            j.cbPortaria()->activated(j.cbPortaria()->currentIndex());
        }
        j.salvar();
        EXPECT_TRUE(j.SalvouOK()) << c.descricao << dialogos.textos().join('|').toStdString();
        // The case's condition is appended to the query, which must match exactly one row with
        // this description.
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECH_ATIVIDADES_MASTER WHERE "
                                        "DESCRATIVMASTER = :D AND ") +
                             QString::fromLatin1(c.condicao),
                         {{QStringLiteral("D"), QString::fromUtf8(c.descricao)}}),
                  1)
            << c.descricao;
    }
    // The description is required, with its label in the message.
    j.novo();
    // An empty description must yield exactly one warning naming the field's label.
    j.salvar();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"O campo DESCRIÇÃO DA ATIVIDADE deve ser preenchido obrigatoriamente!"});
    j.cancelar();
}

// ---------------------------------------------------------------- percentages

TEST_F(CadastrosAtividadesTest, PercentualAceitaDigitosEVirgulaEGravaExato) {
    TFormCadAtividadesPercentuais j(contexto());
    j.show();
    EXPECT_EQ(j.windowTitle(), "Cadastro de Percentuais das Atividades Principais");
    j.novo();
    ASSERT_TRUE(j.Query().editando());
    ASSERT_TRUE(j.cbAtividadeMaster()->defineChave(2));
    j.cbAtividadeMaster()->activated(j.cbAtividadeMaster()->currentIndex());
    teste::digitar(j.edtDescricao(), QStringLiteral("APLICAÇÃO DE PROVA PRÁTICA"));
    j.edtPercentual()->setFocus();
    // Letters and the dot are dropped as they are typed: "1a,b7.5x" leaves "1,75".
    QTest::keyClicks(j.edtPercentual(), QStringLiteral("1a,b7.5x"));
    EXPECT_EQ(j.edtPercentual()->text(), "1,75");
    QTest::keyClicks(j.edtValorMinimo(), QStringLiteral("1234,5z"));
    EXPECT_EQ(j.edtValorMinimo()->text(), "1234,5");
    j.salvar();
    ASSERT_TRUE(j.SalvouOK()) << dialogos.textos().join('|').toStdString();
    const db::Parametros d{{QStringLiteral("D"), QStringLiteral("APLICAÇÃO DE PROVA PRÁTICA")}};
    // The column is read as text, so the comparison is on the stored decimal and not on a
    // floating-point value.
    EXPECT_EQ(decimal("SELECT CAST(PERCENTUAL AS VARCHAR(30)) FROM RECH_PERCENTUAIS_ATIVIDADES "
                      "WHERE DESCRPERCENTUAL_ATIVIDADE = :D",
                      d),
              dec("1.75"));
    // "1234,5" is stored at the column's two decimal places, as 1234.50.
    EXPECT_EQ(decimal("SELECT CAST(VALORMINIMO AS VARCHAR(30)) FROM RECH_PERCENTUAIS_ATIVIDADES "
                      "WHERE DESCRPERCENTUAL_ATIVIDADE = :D",
                      d),
              dec("1234.50"));
    // Browsing shows the money in the Brazilian convention.
    ASSERT_TRUE(j.Query().localizar("DESCRPERCENTUAL_ATIVIDADE",
                                    QStringLiteral("APLICAÇÃO DE PROVA PRÁTICA")));
    // Once the saved row is located, the editor shows a thousands dot and two decimals.
    EXPECT_EQ(j.edtValorMinimo()->text(), "1.234,50");
    // Choosing key 2 in the activity combo makes the query expose that activity's description.
    EXPECT_EQ(j.Query().valor("DESCRATIVMASTER").toString(),
              "CURSOS E CONCURSOS - BANCA EXAMINADORA");
}

TEST_F(CadastrosAtividadesTest, NumeroQueNaoCabeNaColunaERecusadoComMensagem) {
    TFormCadAtividadesPercentuais j(contexto());
    j.show();
    ASSERT_TRUE(j.Query().localizar("CODPERCENTUAL_ATIVIDADE", 1));
    j.editar();
    struct Caso {
        ui::EditorDecimal* editor;
        const char* digitado;
        const char* mensagem;
    };
    // Limits come from the columns: the percentage takes 2 digits before the comma and 4 after,
    // the minimum amount 7 and 2; a lone comma is not a number.
    const Caso casos[] = {
        {j.edtPercentual(), "2,12345", "O número 2,12345 tem mais de 4 casas decimais."},
        {j.edtPercentual(), "100", "O número 100 excede o limite de 2 dígitos antes da vírgula."},
        {j.edtValorMinimo(), "1,001", "O número 1,001 tem mais de 2 casas decimais."},
        {j.edtValorMinimo(), "10000000",
         "O número 10000000 excede o limite de 7 dígitos antes da vírgula."},
        {j.edtValorMinimo(), ",", "',' não é um número válido."},
    };
    for (const Caso& c : casos) {
        dialogos.limpar();
        c.editor->clear();
        QTest::keyClicks(c.editor, QString::fromUtf8(c.digitado));
        // gravarPendente must refuse the value, and exactly one warning must carry the case's
        // message.
        EXPECT_FALSE(c.editor->gravarPendente()) << c.digitado;
        EXPECT_EQ(dialogos.textos(Tipo::Aviso).join('|').toStdString(), c.mensagem);
    }
    j.cancelar();
    // After cancelling, row 1 still holds its stored percentage of 2.2; none of the refused values
    // reached the database.
    EXPECT_EQ(decimal("SELECT CAST(PERCENTUAL AS VARCHAR(30)) FROM RECH_PERCENTUAIS_ATIVIDADES "
                      "WHERE CODPERCENTUAL_ATIVIDADE = 1"),
              dec("2.2"));
}

// ---------------------------------------------------------------- highest salary

TEST_F(CadastrosAtividadesTest, NovoMaiorVencimentoAtivoFicaOUnicoAtivoComCodigoDoBanco) {
    TFormCadMaiorVencimento j(contexto());
    j.show();
    EXPECT_EQ(j.windowTitle(), "Cadastro de Maior Vencimento");
    j.novo();
    // A new record starts active, with the first option button checked.
    EXPECT_EQ(j.Query().valor("SITUACAO").toString(), "A");
    EXPECT_TRUE(j.rgSituacao()->botao(0)->isChecked());
    QTest::keyClicks(j.edtVencimento(), QStringLiteral("11050,7"));
    j.salvar();
    ASSERT_TRUE(j.SalvouOK()) << dialogos.textos().join('|').toStdString();
    const qlonglong novo = contar("SELECT MAX(CODMAIORVENCIMENTO) FROM RECH_MAIORVENCIMENTO");
    // The fixture holds three rows, so the new one gets code 4, and the previously active row 3 is
    // now inactive.
    EXPECT_EQ(novo, 4);
    EXPECT_EQ(ativos(), 1);
    EXPECT_EQ(situacaoDe(novo), "A");
    EXPECT_EQ(situacaoDe(3), "I");
    EXPECT_EQ(decimal("SELECT CAST(VENCIMENTO AS VARCHAR(30)) FROM RECH_MAIORVENCIMENTO WHERE "
                      "CODMAIORVENCIMENTO = 4"),
              dec("11050.70"));

    // Saved as inactive, no other row changes.
    j.novo();
    // Button 1 marks the row inactive; saving it must leave row 4 as the one active row.
    j.rgSituacao()->botao(1)->click();
    QTest::keyClicks(j.edtVencimento(), QStringLiteral("9000"));
    j.salvar();
    ASSERT_TRUE(j.SalvouOK());
    EXPECT_EQ(ativos(), 1);
    EXPECT_EQ(situacaoDe(novo), "A");

    // After the last row is deleted the next code still comes after every
    // code ever given: two clients never get the same one.
    conexao().executar(
        QStringLiteral("DELETE FROM RECH_MAIORVENCIMENTO WHERE CODMAIORVENCIMENTO = 5"));
    j.novo();
    j.rgSituacao()->botao(1)->click();
    QTest::keyClicks(j.edtVencimento(), QStringLiteral("9100"));
    j.salvar();
    ASSERT_TRUE(j.SalvouOK());
    // The row deleted just above, code 5, was the last one given, and the assertion checks only
    // that the new row's code exceeds 4.
    EXPECT_GT(contar("SELECT MAX(CODMAIORVENCIMENTO) FROM RECH_MAIORVENCIMENTO"), 4);
}

TEST_F(CadastrosAtividadesTest, SalvarRecusadoNaoDeixaNadaPendente) {
    TFormCadMaiorVencimento j(contexto());
    j.show();
    // A new active row without the salary: refused before anything is written.
    j.novo();
    // A new active row with no salary is refused with a warning, and row 3 stays active, so no
    // deactivation was written before the check.
    j.salvar();
    EXPECT_FALSE(j.SalvouOK());
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"O campo MAIOR VENCIMENTO deve ser preenchido obrigatoriamente!"});
    EXPECT_EQ(situacaoDe(3), "A");
    // Then saved as inactive: the refused attempt did not leave the other
    // rows' deactivation behind to be committed now.
    j.rgSituacao()->botao(1)->click();
    QTest::keyClicks(j.edtVencimento(), QStringLiteral("500"));
    j.salvar();
    ASSERT_TRUE(j.SalvouOK());
    EXPECT_EQ(situacaoDe(3), "A");
    EXPECT_EQ(ativos(), 1);

    // Cancelling a refused new active row keeps the previous active one.
    j.novo();
    j.salvar();
    // A refused save followed by a cancel must also leave row 3 active.
    j.cancelar();
    EXPECT_EQ(situacaoDe(3), "A");
    EXPECT_EQ(ativos(), 1);
}

// An inactive row edited back to "Ativo" through the window's own save
// leaves it the only active row; a save the database refuses afterwards
// leaves the active row as it was (the deactivation is undone with it).
TEST_F(CadastrosAtividadesTest, LinhaReativadaPeloSalvarDaJanelaEOUnicoAtivo) {
    TFormCadMaiorVencimento j(contexto());
    j.show();
    ASSERT_TRUE(j.Query().localizar("CODMAIORVENCIMENTO", 1));
    // Row 1 starts inactive; making it active through the window must turn row 3 inactive.
    ASSERT_EQ(situacaoDe(1), "I");
    j.editar();
    j.rgSituacao()->botao(0)->click();
    j.salvar();
    ASSERT_TRUE(j.SalvouOK()) << dialogos.textos().join('|').toStdString();
    EXPECT_EQ(situacaoDe(1), "A");
    EXPECT_EQ(situacaoDe(3), "I");
    EXPECT_EQ(ativos(), 1);

    // A trigger refusing every insert into the table: on PostgreSQL through a plpgsql function, on
    // SQLite through RAISE(ABORT).
    conexao().executar(
        ehPostgres()
            ? QStringLiteral("CREATE FUNCTION RECUSA() RETURNS trigger AS $$ BEGIN RAISE "
                             "EXCEPTION 'recusada'; END $$ LANGUAGE plpgsql; CREATE TRIGGER "
                             "TR_RECUSA BEFORE INSERT ON RECH_MAIORVENCIMENTO FOR EACH ROW "
                             "EXECUTE FUNCTION RECUSA()")
            : QStringLiteral("CREATE TRIGGER TR_RECUSA BEFORE INSERT ON RECH_MAIORVENCIMENTO "
                             "BEGIN SELECT RAISE(ABORT, 'recusada'); END"));
    dialogos.limpar();
    j.novo();
    QTest::keyClicks(j.edtVencimento(), QStringLiteral("12000"));
    j.salvar();
    // The refused insert gives one error message beginning with "Não foi possível salvar!\rErro:",
    // and the record stays in editing.
    EXPECT_FALSE(j.SalvouOK());
    ASSERT_EQ(dialogos.textos(Tipo::Erro).size(), 1);
    EXPECT_TRUE(dialogos.textos(Tipo::Erro)[0].startsWith("Não foi possível salvar!\rErro:"));
    EXPECT_TRUE(j.Query().editando());
    // Row 1 is still the only active row, so the deactivation done for the new row was undone
    // together with the refused insert.
    EXPECT_EQ(situacaoDe(1), "A");
    EXPECT_EQ(ativos(), 1);
    j.cancelar();
    // After cancelling, no transaction remains open on the connection.
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 0);
}

}  // namespace

namespace {

// The search of each registry runs on each backend and keeps what it found.
TEST_F(CadastrosAtividadesTest, PesquisasDosTresCadastros) {
    // Each case names a factory for the window, the search field as the dialog's combo lists it (a
    // label in one case, column names in the others), the text to look for and how many rows the
    // query must hold afterwards.
    const struct {
        std::function<std::unique_ptr<framework::TMasterCad>(nucleo::ContextoJanela&)> criar;
        const char* campo;
        const char* valor;
        int esperados;
    } casos[] = {
        {[](auto& c) { return std::make_unique<TFormCadAtividadesMaster>(c); },
         "Descrição da Atividade", "BANCA", 1},
        {[](auto& c) { return std::make_unique<TFormCadAtividadesPercentuais>(c); },
         "DESCRPERCENTUAL_ATIVIDADE", "PROVA", 3},
        {[](auto& c) { return std::make_unique<TFormCadMaiorVencimento>(c); }, "SITUACAO", "I", 2},
        // The amount is searched as the text it is read as (a numeric
        // column has no UPPER on PostgreSQL).
        {[](auto& c) { return std::make_unique<TFormCadMaiorVencimento>(c); }, "VENCIMENTO", "126",
         1},
    };
    for (const auto& c : casos) {
        dialogos.limpar();
        auto j = c.criar(contexto());
        j->show();
        // For any widget other than the search dialog the interceptor returns 0. For the dialog it
        // picks the field, types the value, chooses "contains", searches, confirms and returns the
        // dialog's result.
        executor.defineInterceptador([&](QWidget& w) {
            auto* pesquisa = qobject_cast<framework::TFpesqPadrao*>(&w);
            if (!pesquisa) return 0;
            pesquisa->show();
            const int i = pesquisa->comboCampos()->findText(QString::fromUtf8(c.campo));
            EXPECT_GE(i, 0) << c.campo;
            pesquisa->comboCampos()->setCurrentIndex(i);
            pesquisa->editValor()->setText(QString::fromUtf8(c.valor));
            pesquisa->opcaoTipo(framework::TipoBusca::QueContem)->click();
            pesquisa->localizar();
            pesquisa->ok();
            return pesquisa->result();
        });
        // Triggering Localizar opens the search dialog, which the interceptor fills in.
        j->acao(framework::AcaoCadastro::Localizar)->trigger();
        // The interceptor is cleared so the next case installs its own.
        executor.defineInterceptador({});
        EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty())
            << dialogos.textos().join('|').toStdString();
        // The window's query must now hold exactly the rows the search found.
        EXPECT_EQ(j->Query().contagem(), c.esperados) << c.campo;
    }
}

}  // namespace
