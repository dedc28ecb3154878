/*
 * Tests two search dialogs against a database seeded with eight servants on two campuses. The
 * standard search (Localizar over TFpesqPadrao) rewrites the SQL of a caller's dataset in place.
 * The table search (PesquisaTabela over TfrmPesquisaTabelas) fills its own query and hands back a
 * chosen key and text. Each test installs an interceptor on the window runner that receives the
 * dialog instead of running it, drives its widgets through a script, and returns the dialog's
 * result as the outcome. The scripted dialogs record every message text, so tests can assert on
 * warnings, errors and silence. prepararEsquema seeds the tables, then SetUp opens the people
 * dataset whose field definitions shape what the dialog offers.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/demo/Demo.h"
#include "framework/pesquisa/Pesquisas.h"
#include "framework/pesquisa/TFpesqPadrao.h"
#include "framework/pesquisa/TfrmPesquisaTabelas.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/TDM.h"
#include "nucleo/configuracao/Configuracao.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ExecutorJanelas.h"
#include "platform/ui/GradeDataset.h"
#include "support/BancoDeTeste.h"
#include "support/DialogosRoteirizados.h"
#include "support/Digitar.h"
#include "support/nucleo/TesteComContexto.h"

using namespace rh;
using namespace rh::framework;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

// One seeded person: the user columns plus the campus (CODUNIDADE) used for the matching
// VORK_SERVIDORES row.
struct Pessoa {
    QString nome;
    qlonglong matricula;
    QDate nascimento;
    int unidade;
};

// Servants of two campuses, with accented names in every case, a quote, and
// one whose name is itself hostile text.
const QList<Pessoa> kPessoas{
    {"Ângela Maria", 1001, QDate(1980, 3, 5), 1},
    {"ÂNGELA SOUZA", 1002, QDate(1975, 1, 20), 1},
    {"ângela lima", 1003, QDate(1990, 7, 9), 2},
    {"Angela Reis", 1004, QDate(1985, 11, 30), 2},
    {"ÉRICA DIAS", 1005, QDate(1970, 2, 14), 1},
    {"Marcos D'Ávila", 1006, QDate(1966, 6, 6), 2},
    {"Teste x' OR '1'='1", 1007, QDate(2000, 1, 1), 1},
    {"Bruno Antunes", 1008, QDate(1999, 9, 9), 2},
};

// Fixture for the standard search. m_pessoas is the dataset the dialog filters and restores, and
// kSqlBase is the unfiltered list it must come back to.
class PesquisasTest : public teste::TesteComContexto {
protected:
    // Migrations must run before the reference data and the people, since both insert into tables
    // the migrations create.
    void prepararEsquema(db::Conexao& c) override {
        nucleo::aplicarMigracoes(c);
        app::preencherReferencias(c);
        for (const auto& p : kPessoas) inserirPessoa(c, p);
    }
    // Inserts the user and gets back the generated CODUSUARIO. It then reuses that code as
    // CODSERVIDOR, so the servant row joins to the user and its campus filters the views.
    static void inserirPessoa(db::Conexao& c, const Pessoa& p) {
        // The dialect supplies the clause that makes the INSERT return the new key, read here as a
        // single value.
        const qlonglong cod = c.valor(
                                   "INSERT INTO VORK_USUARIOS (CATEGORIA, NUMMATRIC, NOME, DTNASC) "
                                   "VALUES ('S', :M, :N, :D)" +
                                       c.dialeto().retornando("CODUSUARIO"),
                                   {{"M", p.matricula}, {"N", p.nome}, {"D", p.nascimento}})
                                  .toLongLong();
        // Every servant gets situation 'A'. Only the campus varies, and the profile and join tests
        // rely on that.
        c.executar(
            "INSERT INTO VORK_SERVIDORES (CODSERVIDOR, CODUNIDADE, SITUACAO) VALUES (:C, :U, 'A')",
            {{"C", cod}, {"U", p.unidade}});
    }

    // Rebuilds the session and the dataset for each test, so changes to Perfil or CodUnidade made
    // by one test never leak into the next.
    void SetUp() override {
        TesteComContexto::SetUp();
        // When the base setup skips the test, there is no connection or context to build on, so
        // nothing more is prepared.
        if (IsSkipped()) return;
        m_sessao = {3, 1, 1, "ESTACAO01", "A", "2"};
        m_pessoas = std::make_unique<db::Dataset>(m_dm->ADOConnecOracle());
        m_pessoas->defineSql(kSqlBase);
        // Tag 0 keeps CODUSUARIO out of the offered fields and hidden in the grid. Tags 2 and 3
        // give the three offered fields, whose labels become the combo texts.
        m_pessoas->definirCampo("CODUSUARIO").tag = 0;
        m_pessoas->definirCampo("NUMMATRIC") = {.rotulo = "Matrícula", .tag = 3};
        m_pessoas->definirCampo("NOME") = {.rotulo = "Nome", .tag = 2};
        m_pessoas->definirCampo("DTNASC") = {.rotulo = "Nascimento", .tag = 2};
        m_pessoas->abrir();
    }
    // The interceptor is cleared first because it captures references to locals of the finished
    // test. The dataset goes before the base teardown, while the connection it was opened on still
    // exists.
    void TearDown() override {
        executor.defineInterceptador({});
        m_pessoas.reset();
        TesteComContexto::TearDown();
    }

    // Runs the standard search over the people, driven by `roteiro`; "&Fechar"
    // gives back `base` (the full list unless told otherwise).
    bool localizar(const std::function<void(TFpesqPadrao&)>& roteiro, ParametrosPesquisa p = {},
                   const db::Comando& base = {kSqlBase, {}}) {
        // An empty table means the caller wants the default people search: VORK_USUARIOS, its
        // title, four columns and no base condition.
        if (p.tabela.isEmpty())
            p = {"VORK_USUARIOS", "CADASTRO DE PESSOAS", "CODUSUARIO, NUMMATRIC, NOME, DTNASC", ""};
        // The script runs inside Localizar's call, which is why capturing roteiro by reference
        // works. Whatever action closes the dialog sets d.result(), and that becomes Localizar's
        // true (OK) or false.
        executor.defineInterceptador([&](QWidget& w) {
            auto& d = dynamic_cast<TFpesqPadrao&>(w);
            roteiro(d);
            return d.result();
        });
        // `base` is the command the dataset is given back when the search ends without OK.
        return Localizar(*m_contexto, *m_pessoas, base, p);
    }

    // The field is chosen before the value is set, because picking a field empties the value edit.
    // The combo index comes from camposOferecidos, so both lists must share the same order.
    static void buscar(TFpesqPadrao& d, const QString& campo, const QString& valor, TipoBusca tipo,
                       bool sensivel = false) {
        d.comboCampos()->setCurrentIndex(int(d.camposOferecidos().indexOf(campo)));
        d.editValor()->setText(valor);
        d.opcaoTipo(tipo)->setChecked(true);
        d.caixaMaiusculas()->setChecked(sensivel);
        d.acaoLocalizar()->trigger();
    }

    // Collects one column of every row as text, then returns to the row that was current. This
    // lets tests check linhaAtual after reading. An inactive or empty dataset gives an empty list,
    // since irPara(0) fails at once.
    static QStringList coluna(db::Dataset& ds, const QString& campo) {
        QStringList r;
        if (!ds.ativo()) return r;
        const int atual = ds.linhaAtual();
        for (int i = 0; ds.irPara(i); ++i) r << ds.campo(campo).comoTexto();
        if (atual >= 0) ds.irPara(atual);
        return r;
    }

    // The unfiltered, name-ordered list that Fechar, Escape and a failed second search must
    // restore exactly.
    static constexpr const char* kSqlBase =
        "SELECT CODUSUARIO, NUMMATRIC, NOME, DTNASC FROM VORK_USUARIOS ORDER BY NOME";

    std::unique_ptr<db::Dataset> m_pessoas;
};

TEST_F(PesquisasTest, LocalizarPorTipoECaixaComAcentosEmQualquerCaixa) {
    struct Caso {
        QString valor;
        TipoBusca tipo;
        bool sensivel;
        QStringList nomes;  // ordered by name
    };
    // Accents are significant and only letter case folds. Insensitive "ân" finds the three names
    // starting with Â or â but not "Angela Reis". Sensitive "ân" keeps only "ângela lima".
    // Aproximada matches from the start of the name, so "an" finds only "Angela Reis", while
    // QueContem "GELA" finds all four.
    const QList<Caso> casos{
        {"ân", TipoBusca::Aproximada, false, {"ÂNGELA SOUZA", "Ângela Maria", "ângela lima"}},
        {"ân", TipoBusca::Aproximada, true, {"ângela lima"}},
        {"ér", TipoBusca::Aproximada, false, {"ÉRICA DIAS"}},
        {"an", TipoBusca::Aproximada, false, {"Angela Reis"}},
        {"ângela maria", TipoBusca::Exata, false, {"Ângela Maria"}},
        {"ângela maria", TipoBusca::Exata, true, {}},
        {"Ângela Maria", TipoBusca::Exata, true, {"Ângela Maria"}},
        {"GELA",
         TipoBusca::QueContem,
         false,
         {"Angela Reis", "ÂNGELA SOUZA", "Ângela Maria", "ângela lima"}},
        {"gela", TipoBusca::QueContem, true, {"Angela Reis", "Ângela Maria", "ângela lima"}},
        // Pattern characters keep their meaning.
        {"%lima", TipoBusca::Aproximada, false, {"ângela lima"}},
        {"_ngela",
         TipoBusca::Aproximada,
         false,
         {"Angela Reis", "ÂNGELA SOUZA", "Ângela Maria", "ângela lima"}},
        // Quotes and hostile text are plain characters.
        {"d'ávila", TipoBusca::QueContem, false, {"Marcos D'Ávila"}},
        {"x' OR '1'='1", TipoBusca::QueContem, true, {"Teste x' OR '1'='1"}},
        {"x' OR '1'='1", TipoBusca::Exata, false, {}},
        {"'; DROP TABLE VORK_USUARIOS; --", TipoBusca::QueContem, false, {}},
        {"'; DROP TABLE VORK_USUARIOS; --", TipoBusca::Exata, true, {}},
    };
    // The message log is cleared per case, so the empty-result check sees only that case's
    // messages.
    for (const auto& c : casos) {
        dialogos.limpar();
        QStringList achados;
        localizar([&](TFpesqPadrao& d) {
            buscar(d, "NOME", c.valor, c.tipo, c.sensivel);
            achados = coluna(*m_pessoas, "NOME");
        });
        // The ordering is the database's; compare as sets and check the order separately.
        QStringList esperados = c.nomes;
        // Both lists are sorted because the row order depends on the database's collation of
        // accented names.
        std::sort(achados.begin(), achados.end());
        std::sort(esperados.begin(), esperados.end());
        EXPECT_EQ(achados, esperados) << c.valor.toStdString() << " sens=" << c.sensivel;
        EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty()) << c.valor.toStdString();
        // An empty result must produce exactly one message, the not-found notice, and nothing
        // else.
        if (c.nomes.isEmpty()) {
            EXPECT_EQ(dialogos.textos(), QStringList{"A pesquisa não encontrou ocorrências!"});
        }
    }
    // The row count still matching the seed shows the injected DROP text was bound as a value and
    // never executed.
    EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM VORK_USUARIOS").toInt(), kPessoas.size());
}

// The "contains" and approximate searches over the name narrow where the
// database looks through the names' substring index (kept by the database:
// names written after it was built, changed or removed count). The rows are
// exactly the ones the search finds reading every name, for accented and
// mixed-case names, patterns with wildcards, runs shorter than the index's
// trigrams, and on the table and the views that show the name.
TEST_F(PesquisasTest, IndiceDeTrechosDaExatamenteAsLinhasDaLeituraDeTodos) {
    // Extra names: the same name in both cases, Ç and Ñ, literal % and _ inside a name, double
    // quotes, and one row that is removed below. Together they test that the index tracks inserts.
    for (const Pessoa& p : QList<Pessoa>{{"JOSÉ DA SILVA", 2001, QDate(1981, 1, 1), 1},
                                         {"josé da silva", 2002, QDate(1982, 1, 1), 2},
                                         {"Zé Mané Çardoso", 2003, QDate(1983, 1, 1), 1},
                                         {"MÁRIO ÁVILA", 2004, QDate(1984, 1, 1), 2},
                                         {"mário ávila", 2005, QDate(1985, 1, 1), 1},
                                         {"CONCEIÇÃO 100%_ÚNICA", 2006, QDate(1986, 1, 1), 2},
                                         {"Ñandu \"Aspas\" Ü", 2007, QDate(1987, 1, 1), 1},
                                         {"A removida Ângela", 2008, QDate(1988, 1, 1), 1}})
        inserirPessoa(conexao(), p);
    // Renaming Bruno Antunes means searching "Bruno Antunes" must now find nothing by either path.
    // Searching "Renomeada" must find the new name, which shows the index follows updates.
    conexao().executar(
        "UPDATE VORK_USUARIOS SET NOME = 'Angélica Renomeada' WHERE NUMMATRIC = 1008");
    // The servant row is deleted before the user, so no VORK_SERVIDORES row is left pointing at a
    // removed user. Both paths must then drop "A removida Ângela".
    conexao().executar(
        "DELETE FROM VORK_SERVIDORES WHERE CODSERVIDOR IN "
        "(SELECT CODUSUARIO FROM VORK_USUARIOS WHERE NUMMATRIC = 2008)");
    conexao().executar("DELETE FROM VORK_USUARIOS WHERE NUMMATRIC = 2008");

    // Values include runs shorter than a trigram ("ge", "a"), wildcards (%, _), case variants of
    // accented text, quotes, injected text and a value found nowhere.
    const QStringList valores{
        "ngela",     "NGELA",   "ângela",    "ÂNGELA",        "gel",          "ge",         "a",
        "josé",      "JOSÉ",    "sé da",     "ávila",         "ÁVILA",        "vil",        "ção",
        "ÇÃO",       "ção 100", "100%",      "%_ún",          "a_i",          "%gela%",     "ela l",
        "\"aspas\"", "ñandu",   "Renomeada", "Bruno Antunes", "x' OR '1'='1", "sem ninguém"};
    const db::Conexao& c = conexao();
    // Counts the searches where the catalog-aware command differs from the plain one. The check
    // after the loops proves the index path was actually taken at least once.
    int pelaTabelaDeTrechos = 0;
    // 2 sources × 2 search types × 2 case modes × 27 values gives 216 comparisons. Each must
    // return identical rows.
    for (const QString tabela : {"VORK_USUARIOS", "VORK_VW_SERVIDORES"})
        for (const TipoBusca tipo : {TipoBusca::Aproximada, TipoBusca::QueContem})
            for (const bool sensivel : {false, true})
                for (const QString& valor : valores) {
                    PedidoLocalizar p;
                    p.tabela = tabela;
                    p.colunas = "CODUSUARIO, NOME";
                    p.origem = "NOME";
                    p.valor = valor;
                    p.tipo = tipo;
                    p.diferenciarMaiusculas = sensivel;
                    // Without a catalog the command reads every name. With the catalog it may
                    // narrow through the substring index.
                    const auto semIndice = comandoLocalizar(p, c.dialeto());
                    const auto comIndice = comandoLocalizar(p, c.dialeto(), &c.catalogo());
                    ASSERT_TRUE(semIndice && comIndice);
                    if (comIndice->sql != semIndice->sql) ++pelaTabelaDeTrechos;
                    // Rows become "code=name" strings and are compared in the order returned, so
                    // both commands must also agree on order.
                    const auto linhas = [&](const db::Comando& comando) {
                        QStringList r;
                        QSqlQuery q = conexao().executar(comando.sql, comando.parametros);
                        while (q.next()) r << q.value(0).toString() + "=" + q.value(1).toString();
                        return r;
                    };
                    EXPECT_EQ(linhas(*comIndice), linhas(*semIndice))
                        << tabela.toStdString() << " '" << valor.toStdString()
                        << "' tipo=" << int(tipo) << " sens=" << sensivel;
                }
    EXPECT_GT(pelaTabelaDeTrechos, 0) << "the searches go through the index";

    // The table search folds the value itself.
    for (const QString& valor : valores) {
        // The table search has no type or case option, which is why it loops over values only.
        // Profile "A" and the servants view match the table dialog's own use.
        PedidoPesquisaTabela p;
        p.campos = {"CODUSUARIO", "NOME"};
        p.tabela = "VORK_VW_SERVIDORES";
        p.perfil = "A";
        p.campo = "NOME";
        p.valor = valor;
        const auto semIndice = comandoPesquisaTabela(p, c.dialeto());
        const auto comIndice = comandoPesquisaTabela(p, c.dialeto(), &c.catalogo());
        ASSERT_TRUE(semIndice && comIndice);
        const auto linhas = [&](const db::Comando& comando) {
            QStringList r;
            QSqlQuery q = conexao().executar(comando.sql, comando.parametros);
            while (q.next()) r << q.value(0).toString() + "=" + q.value(1).toString();
            return r;
        };
        EXPECT_EQ(linhas(*comIndice), linhas(*semIndice)) << valor.toStdString();
    }
}

// Over a text field the search runs as the value is typed, from three
// characters on, once the typing pauses; the focus stays in the value and an
// empty result says nothing until the user asks.
TEST_F(PesquisasTest, PesquisaAoDigitar) {
    localizar([&](TFpesqPadrao& d) {
        // Registers nothing and searches only after the dialog is shown.
        d.show();  // typing searches only while the dialog is on screen
        d.comboCampos()->setCurrentIndex(int(d.camposOferecidos().indexOf("NOME")));
        d.opcaoTipo(TipoBusca::QueContem)->setChecked(true);
        d.editValor()->setFocus();
        // The dataset SQL changes whenever a search runs, so an unchanged SQL means no search ran.
        const QString antes = m_pessoas->sql();
        teste::digitar(d.editValor(), "ge");
        // Each keystroke restarts the pause timer. The search fires only when it expires.
        ASSERT_TRUE(d.temporizadorDigitacao()->isActive());
        // Waiting the pause plus a 200 ms margin lets the timer expire before the SQL is checked.
        QTest::qWait(TFpesqPadrao::kPausaDigitacao + 200);
        EXPECT_EQ(m_pessoas->sql(), antes) << "two characters search nothing";
        // digitar appends, so the value becomes "gela", four characters, which matches the four
        // Ângela/Angela names.
        teste::digitar(d.editValor(), "la");
        QTest::qWait(TFpesqPadrao::kPausaDigitacao + 200);
        QStringList achados = coluna(*m_pessoas, "NOME");
        QStringList esperados{"Angela Reis", "Ângela Maria", "ÂNGELA SOUZA", "ângela lima"};
        std::sort(achados.begin(), achados.end());
        std::sort(esperados.begin(), esperados.end());
        EXPECT_EQ(achados, esperados);
        EXPECT_EQ(d.focusWidget(), d.editValor()) << "the focus stays in the value";
        EXPECT_TRUE(d.acaoProxima()->isEnabled());
        // The value becomes "gelazzz", which matches nothing. The automatic search stays silent,
        // and only the explicit Localizar below reports it.
        teste::digitar(d.editValor(), "zzz");
        QTest::qWait(TFpesqPadrao::kPausaDigitacao + 200);
        EXPECT_EQ(m_pessoas->contagem(), 0);
        EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
        d.acaoLocalizar()->trigger();
        EXPECT_EQ(dialogos.textos(), QStringList{"A pesquisa não encontrou ocorrências!"});
        d.hide();
    });
}

// Cases where the value does not fit the field. An empty value under Exata is refused. "12a" and
// impossible dates are invalid. An empty value under Aproximada matches every name, so all 8 rows
// return.
TEST_F(PesquisasTest, ValoresQueNaoCabemNoTipoDoCampo) {
    struct Caso {
        QString campo;
        QString valor;
        TipoBusca tipo;
        QString mensagem;  // empty: the search runs
        int linhas;
    };
    const QList<Caso> casos{
        {"NOME", "", TipoBusca::Exata, "Digite algum valor para pesquisa.", 0},
        {"NUMMATRIC", "", TipoBusca::Exata, "Digite algum valor para pesquisa.", 0},
        {"NUMMATRIC", "12a", TipoBusca::Aproximada, "Valor inválido!", 0},
        {"DTNASC", "31/02/1980", TipoBusca::Aproximada, "Valor inválido!", 0},
        {"DTNASC", "ontem", TipoBusca::Aproximada, "Valor inválido!", 0},
        {"DTNASC", "05/03/1980", TipoBusca::Aproximada, "", 1},
        {"NUMMATRIC", "1006", TipoBusca::Aproximada, "", 1},
        {"NOME", "", TipoBusca::Aproximada, "", int(kPessoas.size())},
    };
    for (const auto& c : casos) {
        dialogos.limpar();
        localizar([&](TFpesqPadrao& d) {
            // The SQL is recorded so a rejected value can be shown to leave the dataset untouched.
            const QString antes = m_pessoas->sql();
            buscar(d, c.campo, c.valor, c.tipo);
            if (!c.mensagem.isEmpty()) {
                EXPECT_EQ(dialogos.textos(), QStringList{c.mensagem}) << c.valor.toStdString();
                EXPECT_EQ(m_pessoas->sql(), antes) << "nothing changes";
                EXPECT_FALSE(d.acaoProxima()->isEnabled());
            } else {
                EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
                EXPECT_EQ(m_pessoas->contagem(), c.linhas) << c.valor.toStdString();
            }
        });
    }
    // Across all cases, the only error-kind text allowed is the invalid-value message.
    const auto erros = dialogos.textos(Tipo::Erro);
    EXPECT_TRUE(erros.isEmpty() || erros == QStringList{"Valor inválido!"});
}

TEST_F(PesquisasTest, CamposOferecidosTipoEValorSoComDigitos) {
    localizar([&](TFpesqPadrao& d) {
        EXPECT_EQ(d.windowTitle(), "Localizar - CADASTRO DE PESSOAS");
        // Only tagged fields appear, in dataset order. CODUSUARIO (tag 0) is absent.
        EXPECT_EQ(d.camposOferecidos(), (QStringList{"NUMMATRIC", "NOME", "DTNASC"}));
        QStringList rotulos;
        for (int i = 0; i < d.comboCampos()->count(); ++i) rotulos << d.comboCampos()->itemText(i);
        EXPECT_EQ(rotulos, (QStringList{"Matrícula", "Nome", "Nascimento"}));
        EXPECT_EQ(d.tipoEscolhido(), TipoBusca::Aproximada);
        EXPECT_FALSE(d.caixaMaiusculas()->isChecked());
        // The type options apply only to text fields. NUMMATRIC is first, so they start disabled.
        EXPECT_FALSE(d.grupoTipo()->isEnabled()) << "first field is a number";
        EXPECT_FALSE(d.acaoProxima()->isEnabled());
        EXPECT_FALSE(d.acaoDetalhes()->isEnabled());
        EXPECT_EQ(d.acaoProxima()->shortcut(), QKeySequence(Qt::Key_F3));

        // The numeric field drops non-digits as they are typed: "1a0b0" becomes "100".
        teste::digitar(d.editValor(), "1a0b0");
        EXPECT_EQ(d.editValor()->text(), "100");
        d.comboCampos()->setCurrentIndex(1);
        EXPECT_TRUE(d.editValor()->text().isEmpty()) << "choosing another field empties the value";
        EXPECT_TRUE(d.grupoTipo()->isEnabled());
        teste::digitar(d.editValor(), "Ân1");
        EXPECT_EQ(d.editValor()->text(), "Ân1");
        d.comboCampos()->setCurrentIndex(2);
        EXPECT_FALSE(d.grupoTipo()->isEnabled());
    });
    // The default type follows the title. Only an exact "CONSULTA ÁREA" gives Aproximada.
    // "C0NSULTA ÁREA" (a zero) and "CONSULTA PROCESSOS" get QueContem.
    for (const QString titulo : {"C0NSULTA ÁREA", "CONSULTA PROCESSOS", "CONSULTA ÁREA"}) {
        localizar(
            [&](TFpesqPadrao& d) {
                EXPECT_EQ(d.tipoEscolhido(),
                          titulo == "CONSULTA ÁREA" ? TipoBusca::Aproximada : TipoBusca::QueContem);
            },
            {"VORK_USUARIOS", titulo, "", ""});
    }
}

TEST_F(PesquisasTest, AreaDeDetalhesProximaEColunasEscondidas) {
    localizar([&](TFpesqPadrao& d) {
        EXPECT_EQ(d.height(), TFpesqPadrao::kAlturaSemResultado);
        // Insensitive prefix "ângela" gives three rows (ÂNGELA SOUZA, Ângela Maria, ângela lima),
        // so the rows run from 0 to 2.
        buscar(d, "NOME", "ângela", TipoBusca::Aproximada);
        EXPECT_EQ(d.height(), 350);
        EXPECT_EQ(d.acaoDetalhes()->text(), "Mais Detalhes <<<");
        EXPECT_TRUE(d.acaoProxima()->isEnabled());
        EXPECT_TRUE(d.acaoDetalhes()->isEnabled());
        EXPECT_EQ(d.grade()->dataset(), m_pessoas.get());
        // The assert first confirms that grid column 0 is CODUSUARIO, so the hidden-column check
        // tests the right field.
        const int colunaCod = int(d.grade()->modelo()->colunas().size()) > 0 ? 0 : -1;
        ASSERT_EQ(m_pessoas->campo(d.grade()->modelo()->indiceCampo(colunaCod)).nome(),
                  "CODUSUARIO");
        EXPECT_TRUE(d.grade()->isColumnHidden(colunaCod)) << "tag 0";
        for (int c = 1; c < d.grade()->modelo()->columnCount(); ++c)
            EXPECT_FALSE(d.grade()->isColumnHidden(c));

        // The details toggle collapses the grid to 178 and restores 350. With no result the dialog
        // shrinks to 158.
        d.acaoDetalhes()->trigger();
        EXPECT_EQ(d.height(), 178);
        EXPECT_EQ(d.acaoDetalhes()->text(), "Mais Detalhes >>>");
        d.acaoDetalhes()->trigger();
        EXPECT_EQ(d.height(), 350);

        // "Proxima" up to the end, then back to the start on Yes; stays on No.
        EXPECT_EQ(m_pessoas->linhaAtual(), 0);
        // Two Próxima steps from row 0 reach row 2, the last row, without asking anything.
        d.acaoProxima()->trigger();
        d.acaoProxima()->trigger();
        EXPECT_EQ(m_pessoas->linhaAtual(), 2);
        EXPECT_TRUE(dialogos.vazio());
        // At the end a confirmation is shown. "No" stays on row 2, "Yes" wraps to row 0, and each
        // answer records one confirmation text.
        dialogos.planejar(ui::Dialogos::Resposta::Nao);
        d.acaoProxima()->trigger();
        EXPECT_EQ(m_pessoas->linhaAtual(), 2);
        dialogos.planejar(ui::Dialogos::Resposta::Sim);
        d.acaoProxima()->trigger();
        EXPECT_EQ(m_pessoas->linhaAtual(), 0);
        EXPECT_EQ(dialogos.textos(Tipo::Confirmacao),
                  QStringList(2, "Não há mais registros. Deseja voltar ao início?"));

        dialogos.limpar();
        // An empty result collapses the details and disables both Próxima and the details action.
        buscar(d, "NOME", "zzz", TipoBusca::Aproximada);
        EXPECT_EQ(d.height(), 158);
        EXPECT_EQ(d.acaoDetalhes()->text(), "Mais Detalhes >>>");
        EXPECT_FALSE(d.acaoProxima()->isEnabled());
        EXPECT_FALSE(d.acaoDetalhes()->isEnabled());
    });
}

TEST_F(PesquisasTest, OkMantemAPesquisaEFecharRestauraABase) {
    // OK on an empty result warns and stays; then OK on a found record.
    QString sqlDaPesquisa;
    EXPECT_TRUE(localizar([&](TFpesqPadrao& d) {
        buscar(d, "NOME", "nada assim", TipoBusca::QueContem);
        // Cleared after the search, so only the warning from OK on an empty result is checked.
        dialogos.limpar();
        d.acaoOk()->trigger();
        EXPECT_EQ(dialogos.textos(Tipo::Aviso),
                  QStringList{"Atenção! É necessário escolher um ítem."});
        // OK with nothing to choose leaves the dialog open (still Rejected).
        EXPECT_EQ(d.result(), QDialog::Rejected);
        // Enter in the value edit searches; Enter in the grid is "OK".
        d.comboCampos()->setCurrentIndex(0);
        d.comboCampos()->setCurrentIndex(1);
        EXPECT_TRUE(d.editValor()->text().isEmpty());
        d.opcaoTipo(TipoBusca::QueContem)->setChecked(true);
        teste::digitar(d.editValor(), "gela");
        QTest::keyClick(d.editValor(), Qt::Key_Return);
        ASSERT_EQ(m_pessoas->contagem(), 4);
        // Moving to row 2 before OK checks that OK keeps both the search SQL and the current row.
        m_pessoas->irPara(2);
        sqlDaPesquisa = m_pessoas->sql();
        QTest::keyClick(d.grade(), Qt::Key_Return);
    }));
    EXPECT_EQ(m_pessoas->sql(), sqlDaPesquisa);
    EXPECT_EQ(m_pessoas->contagem(), 4);
    EXPECT_EQ(m_pessoas->linhaAtual(), 2);

    // "&Fechar" and Escape put the full list back.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_FALSE(localizar([&](TFpesqPadrao& d) {
            buscar(d, "NOME", "ér", TipoBusca::Aproximada);
            EXPECT_EQ(m_pessoas->contagem(), 1);
            if (vez == 0)
                d.acaoFechar()->trigger();
            else
                d.reject();
        }));
        EXPECT_EQ(m_pessoas->sql(), kSqlBase);
        EXPECT_EQ(m_pessoas->contagem(), kPessoas.size());
    }
}

// A registry window searches again from the result of a confirmed search:
// both searches bind their value to the same parameter. Whichever way the
// second one ends without "OK" ("&Fechar", Escape, a failed search), the
// first result comes back with the first value.
TEST_F(PesquisasTest, SegundaPesquisaDevolveAPrimeiraComOValorDela) {
    const ParametrosPesquisa normal{"VORK_USUARIOS", "CADASTRO DE PESSOAS",
                                    "CODUSUARIO, NUMMATRIC, NOME, DTNASC", ""};
    ParametrosPesquisa comFalha = normal;
    // The condition names a column that does not exist, so the second search fails in the
    // database. The trailing "and " lets it prefix the generated condition.
    comFalha.condicaoBase = "COLUNA_QUE_NAO_EXISTE = 1 and ";
    // Compared as sets: the order of accented names is the collation's business.
    const auto nomes = [this] {
        QStringList r = coluna(*m_pessoas, "NOME");
        r.sort();
        return r;
    };
    QStringList angelas{"Angela Reis", "ÂNGELA SOUZA", "Ângela Maria", "ângela lima"};
    angelas.sort();
    struct Caso {
        const char* saida;
        ParametrosPesquisa parametros;
        std::function<void(TFpesqPadrao&)> sair;
    };
    const QList<Caso> casos{
        {"Fechar", normal, [](TFpesqPadrao& d) { d.acaoFechar()->trigger(); }},
        {"Escape", normal, [](TFpesqPadrao& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"falha", comFalha, [](TFpesqPadrao& d) { d.acaoFechar()->trigger(); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.saida);
        // Each case starts from the full list, since the previous case left the dataset on its
        // first search.
        m_pessoas->defineComando({kSqlBase, {}});
        m_pessoas->abrir();
        ASSERT_TRUE(localizar([&](TFpesqPadrao& d) {
            buscar(d, "NOME", "gela", TipoBusca::QueContem);
            d.acaoOk()->trigger();
        }));
        // The confirmed first search, SQL and bound value, is passed as the base of the second,
        // which reuses the same parameter.
        const db::Comando primeira = m_pessoas->comando();
        ASSERT_EQ(nomes(), angelas);

        dialogos.limpar();
        EXPECT_FALSE(localizar(
            [&](TFpesqPadrao& d) {
                buscar(d, "NOME", "ér", TipoBusca::Aproximada);
                if (caso.parametros.condicaoBase.isEmpty()) {
                    EXPECT_EQ(nomes(), QStringList{"ÉRICA DIAS"});
                } else {
                    // A failed search reports "Valor inválido!" and leaves the first result shown.
                    EXPECT_EQ(dialogos.textos(Tipo::Erro), QStringList{"Valor inválido!"});
                    EXPECT_EQ(nomes(), angelas);
                }
                caso.sair(d);
            },
            caso.parametros, primeira));
        // The whole command, including the parameter value, must equal the first search's, not
        // just its row set.
        EXPECT_EQ(m_pessoas->comando(), primeira);
        EXPECT_EQ(nomes(), angelas);
    }
}

// Names "ZZ 250" down to "ZZ 001" (width 3, zero-padded: 7 gives "ZZ 007") are inserted in
// descending order, so insertion order differs from name order.
TEST_F(PesquisasTest, LimiteDeLinhasAntesDaOrdenacao) {
    // Which 200 rows the limit picks is the database's choice (as the
    // original's rownum); they come back ordered.
    for (int i = 250; i >= 1; --i)
        inserirPessoa(conexao(), {QString("ZZ %1").arg(i, 3, 10, QLatin1Char('0')), 5000 + i,
                                  QDate(1990, 1, 1), 1});
    localizar(
        [&](TFpesqPadrao& d) {
            // The base condition caps the rows at 200. They must come back sorted by name,
            // distinct and all "ZZ".
            buscar(d, "NOME", "zz", TipoBusca::Aproximada);
            const QStringList nomes = coluna(*m_pessoas, "NOME");
            ASSERT_EQ(nomes.size(), 200);
            QStringList ordenados = nomes;
            std::sort(ordenados.begin(), ordenados.end());
            EXPECT_EQ(nomes, ordenados);
            EXPECT_EQ(QSet<QString>(nomes.begin(), nomes.end()).size(), 200);
            for (const auto& n : nomes) EXPECT_TRUE(n.startsWith("ZZ ")) << n.toStdString();
        },
        {"VORK_USUARIOS", "CADASTRO DE PESSOAS", "CODUSUARIO, NUMMATRIC, NOME, DTNASC",
         "rownum <= 200 and "});
}

TEST_F(PesquisasTest, CondicaoBaseDeJuncaoFicaComoEsta) {
    // The origin qualifies NOME with the join alias, so the generated condition refers to U.NOME
    // in the two-table FROM.
    m_pessoas->definirCampo("NOME").origem = "U.NOME";
    localizar(
        [&](TFpesqPadrao& d) {
            // The join condition keeps campus 1, so "ângela" loses "ângela lima" (campus 2) and
            // returns two rows.
            buscar(d, "NOME", "ângela", TipoBusca::Aproximada);
            EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
            QStringList nomes = coluna(*m_pessoas, "NOME");
            std::sort(nomes.begin(), nomes.end());
            EXPECT_EQ(nomes, (QStringList{"ÂNGELA SOUZA", "Ângela Maria"})) << "campus 1 only";
        },
        {"VORK_USUARIOS U, VORK_SERVIDORES S", "PESSOAS",
         "U.CODUSUARIO, U.NUMMATRIC, U.NOME, U.DTNASC",
         "S.CODSERVIDOR = U.CODUSUARIO and S.CODUNIDADE = 1 and rownum <= 200 and "});
}

// ---------------------------------------------------------------- table search

class PesquisaTabelaTest : public PesquisasTest {
protected:
    // The model query returns no rows (WHERE 1 = 0). It provides only the columns and labels the
    // table dialog offers, here CODUSUARIO, NOME, NUMMATRIC and CODUNIDADE.
    void SetUp() override {
        PesquisasTest::SetUp();
        if (IsSkipped()) return;
        m_modelo = std::make_unique<db::Dataset>(m_dm->ADOConnecOracle());
        m_modelo->defineSql(
            "SELECT CODUSUARIO, NOME, NUMMATRIC, CODUNIDADE FROM VORK_VW_SERVIDORES WHERE 1 = 0");
        m_modelo->definirCampo("NOME").rotulo = "Nome do Servidor";
        m_modelo->abrir();
    }
    void TearDown() override {
        m_modelo.reset();
        PesquisasTest::TearDown();
    }
    // Runs PesquisaTabela with CODUSUARIO as key and NOME as display text. The interceptor returns
    // the dialog result just as in localizar.
    EscolhaPesquisa pesquisar(const std::function<void(TfrmPesquisaTabelas&)>& roteiro,
                              const QString& campoPadrao = "NOME",
                              const QString& tabela = "VORK_VW_SERVIDORES") {
        executor.defineInterceptador([&](QWidget& w) {
            auto& d = dynamic_cast<TfrmPesquisaTabelas&>(w);
            roteiro(d);
            return d.result();
        });
        return PesquisaTabela(*m_contexto, *m_modelo, tabela, "CONSULTA SERVIDORES", "CODUSUARIO",
                              "NOME", campoPadrao);
    }
    // Campus of every row as integers, used to check the profile filter.
    static QList<int> unidades(db::Dataset& ds) {
        QList<int> r;
        for (const QString& u : coluna(ds, "CODUNIDADE")) r << u.toInt();
        return r;
    }
    std::unique_ptr<db::Dataset> m_modelo;
};

TEST_F(PesquisaTabelaTest, AberturaLegendasEEscolha) {
    const EscolhaPesquisa r = pesquisar([&](TfrmPesquisaTabelas& d) {
        EXPECT_EQ(d.windowTitle(), "Pesquisa - CONSULTA SERVIDORES");
        // Its own size, grown by the window runner to what its contents ask.
        EXPECT_EQ(d.width(), 721);
        EXPECT_GE(d.height(), 302);
        EXPECT_LE(d.height(), 302 + 20);
        EXPECT_EQ(d.QryPesquisaTabelas().objectName(), "QryPesquisaTabelas");
        EXPECT_EQ(d.comboCampos()->itemText(1), "Nome do Servidor");
        EXPECT_EQ(d.comboCampos()->currentIndex(), 1) << "default field";
        // CODUSUARIO is an integer, so its condition is a hidden ">=" and the value starts at "0".
        EXPECT_EQ(d.comboCondicao()->currentText(), ">=") << "first field is an integer";
        EXPECT_FALSE(d.comboCondicao()->isVisibleTo(&d));
        EXPECT_EQ(d.editValor()->text(), "0");
        EXPECT_FALSE(d.acaoEscolher()->isEnabled());
        EXPECT_EQ(d.acaoEscolher()->text(), "  &Escolher  ");
        EXPECT_TRUE(d.acaoPesquisar()->text().isEmpty());
        // Value empty with an integer first field: nothing to search.
        d.editValor()->clear();
        EXPECT_FALSE(d.acaoPesquisar()->isEnabled());
        // The text field upper-cases input ("d'ávila" becomes "D'ÁVILA"), and the search still
        // finds the mixed-case name.
        teste::digitar(d.editValor(), "d'ávila");
        EXPECT_EQ(d.editValor()->text(), "D'ÁVILA");
        EXPECT_TRUE(d.acaoPesquisar()->isEnabled());
        d.acaoPesquisar()->trigger();
        EXPECT_TRUE(d.acaoEscolher()->isEnabled());
        EXPECT_EQ(coluna(d.QryPesquisaTabelas(), "NOME"), QStringList{"Marcos D'Ávila"});
        QTest::keyClick(d.grade(), Qt::Key_Return);
    });
    EXPECT_TRUE(r.escolhido);
    EXPECT_EQ(r.texto, "Marcos D'Ávila");
    // The returned key is the CODUSUARIO of matricula 1006, the row chosen with Enter on the grid.
    EXPECT_EQ(r.chave, conexao()
                           .valor("SELECT CODUSUARIO FROM VORK_USUARIOS WHERE NUMMATRIC = 1006")
                           .toLongLong());
    EXPECT_TRUE(dialogos.vazio());

    const EscolhaPesquisa cancelada = pesquisar([&](TfrmPesquisaTabelas& d) {
        d.editValor()->setText("ÂNGELA");
        QTest::keyClick(d.editValor(), Qt::Key_Return);
        // "ÂNGELA" matches the three Â-names in any case, but not the unaccented "Angela Reis".
        EXPECT_EQ(d.QryPesquisaTabelas().contagem(), 3)
            << "upper-case value, any case in the table";
        d.acaoCancelar()->trigger();
    });
    // Cancelling returns escolhido false and key 0.
    EXPECT_FALSE(cancelada.escolhido);
    EXPECT_EQ(cancelada.chave, 0);
    EXPECT_FALSE(pesquisar([&](TfrmPesquisaTabelas& d) { d.reject(); }).escolhido);
}

TEST_F(PesquisaTabelaTest, UnidadeDaSessaoRestringeOutrosPerfis) {
    // Profile "U" restricts rows to the session's campus. Campus 1 holds four servants, and so
    // does campus 2.
    m_sessao.Perfil = "U";
    m_sessao.CodUnidade = 1;
    pesquisar([&](TfrmPesquisaTabelas& d) {
        d.comboCampos()->setCurrentIndex(0);
        d.editValor()->setText("0");
        d.acaoPesquisar()->trigger();
        EXPECT_EQ(unidades(d.QryPesquisaTabelas()), QList<int>(4, 1));
        // The campus is read at each search.
        m_sessao.CodUnidade = 2;
        d.acaoPesquisar()->trigger();
        EXPECT_EQ(unidades(d.QryPesquisaTabelas()), QList<int>(4, 2));
        // Hostile text finds nothing more than itself.
        d.comboCampos()->setCurrentIndex(1);
        d.editValor()->setText("X' OR '1'='1");
        d.acaoPesquisar()->trigger();
        // The only name containing this text is on campus 1, so under campus 2 it finds nothing.
        EXPECT_TRUE(d.QryPesquisaTabelas().vazio()) << "its only match is on campus 1";
        m_sessao.CodUnidade = 1;
        d.acaoPesquisar()->trigger();
        EXPECT_EQ(coluna(d.QryPesquisaTabelas(), "NOME"), QStringList{"Teste x' OR '1'='1"});
        d.editValor()->setText("'; DROP TABLE VORK_USUARIOS; --");
        d.acaoPesquisar()->trigger();
        EXPECT_TRUE(d.QryPesquisaTabelas().vazio());
    });
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();

    // Profile "A" has no campus restriction, so "%" returns all eight, four per campus.
    m_sessao.Perfil = "A";
    pesquisar([&](TfrmPesquisaTabelas& d) {
        d.editValor()->setText("%");
        d.acaoPesquisar()->trigger();
        QList<int> us = unidades(d.QryPesquisaTabelas());
        std::sort(us.begin(), us.end());
        EXPECT_EQ(us, (QList<int>{1, 1, 1, 1, 2, 2, 2, 2}));
        // Integer field: ">=" on the value.
        d.comboCampos()->setCurrentIndex(2);
        d.editValor()->setText("1006");
        d.acaoPesquisar()->trigger();
        EXPECT_EQ(coluna(d.QryPesquisaTabelas(), "NUMMATRIC"),
                  (QStringList{"1006", "1007", "1008"}));
    });
    // The injected DROP text left the table intact.
    EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM VORK_USUARIOS").toInt(), kPessoas.size());
}

TEST_F(PesquisaTabelaTest, CampoPadraoInvalidoEEscolherSemResultado) {
    const EscolhaPesquisa r = pesquisar(
        [&](TfrmPesquisaTabelas& d) {
            // The invalid default field is reported on opening, before the script does anything.
            EXPECT_EQ(dialogos.textos(),
                      QStringList{"CAMPO DEFAULT INVÁLIDO NA PESQUISA. INFORME SUPORTE TECNICO"});
            d.comboCampos()->setCurrentIndex(1);
            d.editValor()->setText("ÉRICA");
            d.acaoPesquisar()->trigger();
            EXPECT_EQ(coluna(d.QryPesquisaTabelas(), "NOME"), QStringList{"ÉRICA DIAS"});
            d.editValor()->setText("NINGUÉM");
            d.acaoPesquisar()->trigger();
            EXPECT_TRUE(d.QryPesquisaTabelas().vazio());
            // Escolher on an empty result still counts as chosen, but with key 0 and empty text.
            d.acaoEscolher()->trigger();
        },
        "NAO_EXISTE");
    EXPECT_TRUE(r.escolhido);
    EXPECT_EQ(r.chave, 0);
    EXPECT_TRUE(r.texto.isEmpty());
}

TEST_F(PesquisaTabelaTest, ModeloComTextoPrimeiroComecaVazioEAproximado) {
    m_modelo->fechar();
    // A model whose first field is text (DESCRICAO) starts the dialog with an empty value and the
    // approximate condition.
    m_modelo->defineSql("SELECT DESCRICAO, CODSETOR, CODUNIDADE FROM VORK_VW_SETORES WHERE 1 = 0");
    m_modelo->abrir();
    // Profile "C" with campus 2 restricts the sectors to campus 2.
    m_sessao.Perfil = "C";
    m_sessao.CodUnidade = 2;
    // The interceptor is set directly because this run needs another table, title and key than
    // pesquisar uses.
    executor.defineInterceptador([&](QWidget& w) {
        auto& d = dynamic_cast<TfrmPesquisaTabelas&>(w);
        EXPECT_EQ(d.comboCondicao()->currentText(), "Consulta aproximada");
        EXPECT_TRUE(d.editValor()->text().isEmpty());
        EXPECT_TRUE(d.acaoPesquisar()->isEnabled());
        d.acaoPesquisar()->trigger();
        EXPECT_FALSE(d.QryPesquisaTabelas().vazio());
        EXPECT_EQ(unidades(d.QryPesquisaTabelas()),
                  QList<int>(d.QryPesquisaTabelas().contagem(), 2));
        // Row 1 is chosen, so the check below confirms the key of a non-first row also belongs to
        // campus 2.
        d.QryPesquisaTabelas().irPara(1);
        d.acaoEscolher()->trigger();
        return d.result();
    });
    // An empty default field opens without the invalid-field message, which the final empty-log
    // check confirms.
    const auto r = PesquisaTabela(*m_contexto, *m_modelo, "VORK_VW_SETORES", "CONSULTA SETORES",
                                  "CODSETOR", "DESCRICAO", "");
    EXPECT_TRUE(r.escolhido);
    EXPECT_EQ(
        conexao()
            .valor("SELECT CODUNIDADE FROM VORK_SETORES WHERE CODSETOR = :C", {{"C", r.chave}})
            .toInt(),
        2);
    EXPECT_FALSE(r.texto.isEmpty());
    EXPECT_TRUE(dialogos.vazio());
}

}  // namespace
