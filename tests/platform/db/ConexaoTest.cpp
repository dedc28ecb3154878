/*
 * Tests Conexao on the test database. Transaction levels are counted by ProfundidadeTransacao, and
 * only the outermost confirmation commits. GuardaTransacao undoes its work unless confirmed,
 * either as its own transaction or as a savepoint. The file also covers bound parameters, accented
 * case conversion, case-sensitive LIKE, connection error text, placeholder parsing, the cache of
 * prepared writes, and the datasets a connection knows. Whether a commit really happened is
 * checked from a second connection, opened by banco().conectar().
 */
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <functional>

#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/db/Placeholders.h"
#include "support/BancoDeTeste.h"

using namespace rh::db;

namespace {

class ConexaoTest : public rh::teste::TesteComBanco {
protected:
    // Every test works on the single table T with a key ID and a NOME column.
    void prepararEsquema(Conexao& c) override {
        c.executar("CREATE TABLE T (ID INTEGER PRIMARY KEY, NOME VARCHAR(40))");
    }
    int linhas() { return conexao().valor("SELECT COUNT(*) FROM T").toInt(); }
    // Another connection sees only committed rows.
    int linhasConfirmadas() { return banco().conectar()->valor("SELECT COUNT(*) FROM T").toInt(); }
    void inserir(int id) { conexao().executar("INSERT INTO T (ID) VALUES (:ID)", {{"ID", id}}); }
};

// The inner confirmation only lowers the depth from 2 to 1; the row stays invisible to the other
// connection until the second confirmation commits.
TEST_F(ConexaoTest, DoisNiveisEUmaConfirmacaoDeixamATransacaoAbertaAteASegunda) {
    conexao().iniciarNivel();
    conexao().iniciarNivel();
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 2);
    inserir(1);
    conexao().confirmarNivel();
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 1);
    EXPECT_TRUE(conexao().emTransacao());
    EXPECT_EQ(linhasConfirmadas(), 0);
    conexao().confirmarNivel();
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 0);
    EXPECT_FALSE(conexao().emTransacao());
    EXPECT_EQ(linhasConfirmadas(), 1);
}

TEST_F(ConexaoTest, AbandonarNoNivelUmDesfazEAProfundidadeNuncaFicaNegativa) {
    conexao().iniciarNivel();
    inserir(1);
    // Abandoning at depth 1 rolls the transaction back and ends it.
    conexao().abandonarNivel();
    EXPECT_EQ(linhas(), 0);
    EXPECT_FALSE(conexao().emTransacao());
    // At depth 0, further abandon and confirm calls leave the depth at 0.
    conexao().abandonarNivel();
    conexao().confirmarNivel();
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 0);
}

TEST_F(ConexaoTest, AoFecharJanelaSemNivelUmaTransacaoAbertaEDesfeita) {
    conexao().iniciarNivel();
    conexao().iniciarNivel();
    inserir(1);
    conexao().encerrarNiveisAoFechar();  // 2 -> 1, transaction stays
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 1);
    EXPECT_TRUE(conexao().emTransacao());
    conexao().abandonarNivel();
    EXPECT_EQ(linhas(), 0);
    // IniciaTransacao opens a transaction without counting a level, so the depth stays 0 while it
    // is open.
    conexao().IniciaTransacao();
    inserir(2);
    conexao().encerrarNiveisAoFechar();  // depth 0 with an open transaction
    EXPECT_FALSE(conexao().emTransacao());
    EXPECT_EQ(linhas(), 0);
}

// A second IniciaTransacao inside an open transaction does not throw or nest; one confirmar then
// commits.
TEST_F(ConexaoTest, IniciaTransacaoNuncaAninha) {
    conexao().IniciaTransacao();
    EXPECT_NO_THROW(conexao().IniciaTransacao());
    inserir(1);
    conexao().confirmar();
    EXPECT_EQ(linhasConfirmadas(), 1);
}

// The duplicate insert throws an ErroBanco that carries the message and the statement. The guard
// is destroyed without confirmar, which also undoes the first insert, leaving 0 rows.
TEST_F(ConexaoTest, GuardaDesfazSemConfirmarEConfirmaQuandoPedido) {
    try {
        GuardaTransacao g(conexao());
        inserir(1);
        inserir(1);  // duplicate key
        g.confirmar();
    } catch (const ErroBanco& e) {
        EXPECT_FALSE(e.mensagem().isEmpty());
        EXPECT_TRUE(e.comando().contains("INSERT INTO T"));
    }
    EXPECT_FALSE(conexao().emTransacao());
    EXPECT_EQ(linhas(), 0);
    {
        // A confirmed guard commits, and the row becomes visible to the other connection.
        GuardaTransacao g(conexao());
        inserir(2);
        g.confirmar();
    }
    EXPECT_EQ(linhasConfirmadas(), 1);
}

// A block guarded by a savepoint inside a transaction another owner holds:
// what the block leaves unconfirmed (also after a failed statement, which
// on PostgreSQL aborts the transaction) is undone and nothing else; what it
// confirms is committed or rolled back with the outer transaction.
TEST_F(ConexaoTest, GuardaComPontoDeSalvamentoDesfazSoOBloco) {
    struct Caso {
        const char* nome;
        // bloco receives the connection and runs inside the savepoint guard.
        std::function<void(Conexao&)> bloco;  // runs inside the guard (id 2)
        bool confirmaBloco;
        bool confirmaExterna;
        QList<int> confirmadas;
    };
    const auto inserirDois = [](Conexao& c) { c.executar("INSERT INTO T (ID) VALUES (2)"); };
    const QList<Caso> casos{
        {"bloco desfeito", inserirDois, false, true, {1, 3}},
        {"falha no bloco",
         [](Conexao& c) {
             c.executar("INSERT INTO T (ID) VALUES (2)");
             c.executar("INSERT INTO T (ID) VALUES (1)");  // duplicate key
         },
         true,
         true,
         {1, 3}},
        {"bloco confirmado", inserirDois, true, true, {1, 2, 3}},
        {"externa desfeita", inserirDois, true, false, {}},
        {"blocos aninhados",
         [](Conexao& c) {
             c.executar("INSERT INTO T (ID) VALUES (2)");
             GuardaTransacao interna(c, ModoGuarda::PontoDeSalvamento);
             c.executar("INSERT INTO T (ID) VALUES (4)");
         },
         true,
         true,
         {1, 2, 3}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        conexao().executar("DELETE FROM T");
        // The test opens the outer transaction itself, so the guard finds one already open.
        conexao().iniciar();
        inserir(1);
        try {
            // Because a transaction is open, the guard marks a savepoint and does not start a
            // transaction of its own.
            GuardaTransacao guarda(conexao(), ModoGuarda::PontoDeSalvamento);
            EXPECT_TRUE(guarda.marcouPontoDeSalvamento());
            EXPECT_FALSE(guarda.iniciouTransacao());
            caso.bloco(conexao());
            if (caso.confirmaBloco) guarda.confirmar();
        } catch (const ErroBanco& e) {
            // Only the failing case throws, and its error names the duplicate INSERT.
            EXPECT_TRUE(e.comando().contains("INSERT INTO T")) << e.comando().toStdString();
        }
        ASSERT_TRUE(conexao().emTransacao());
        inserir(3);  // the outer transaction is still usable
        if (caso.confirmaExterna)
            conexao().confirmar();
        else
            conexao().desfazer();
        // Reading from another connection shows only what was committed. For "blocos aninhados",
        // the inner guard undoes only row 4, and the outer confirmation keeps row 2.
        QList<int> ids;
        const auto outra = banco().conectar();
        QSqlQuery q = outra->executar("SELECT ID FROM T ORDER BY ID");
        while (q.next()) ids << q.value(0).toInt();
        EXPECT_EQ(ids, caso.confirmadas);
    }

    // Without an open transaction the guard begins its own, as in the
    // default mode.
    conexao().executar("DELETE FROM T");
    {
        // The guard is left without confirmar, so its own transaction rolls back and nothing is
        // committed.
        GuardaTransacao guarda(conexao(), ModoGuarda::PontoDeSalvamento);
        EXPECT_TRUE(guarda.iniciouTransacao());
        EXPECT_FALSE(guarda.marcouPontoDeSalvamento());
        inserir(5);
    }
    EXPECT_FALSE(conexao().emTransacao());
    EXPECT_EQ(linhasConfirmadas(), 0);
}

TEST_F(ConexaoTest, ParametrosSaoLigadosETextoHostilEIgualAQualquerOutro) {
    for (const QString& nome : {QStringLiteral("O'Brien"), QStringLiteral("x' OR '1'='1"),
                                QStringLiteral("'; DROP TABLE T; --")}) {
        conexao().executar("DELETE FROM T");
        // The parameter name "nome" binds :NOME, so names match regardless of case. Each hostile
        // text is stored and found verbatim.
        conexao().executar("INSERT INTO T (ID, NOME) VALUES (1, :NOME)", {{"nome", nome}});
        EXPECT_EQ(conexao().valor("SELECT NOME FROM T WHERE NOME = :N", {{"N", nome}}).toString(),
                  nome);
        EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM T WHERE NOME = :N", {{"N", "x"}}).toInt(),
                  0);
    }
}

TEST_F(ConexaoTest, MaiusculasReconhecemAcentos) {
    conexao().executar("INSERT INTO T (ID, NOME) VALUES (1, :N)",
                       {{"N", QStringLiteral("ângela conceição")}});
    // UPPER and LOWER convert accented letters, so an upper-case LIKE finds the row and the round
    // trip restores the text.
    EXPECT_EQ(conexao().valor("SELECT UPPER(NOME) FROM T").toString(),
              QStringLiteral("ÂNGELA CONCEIÇÃO"));
    EXPECT_EQ(conexao()
                  .valor("SELECT COUNT(*) FROM T WHERE UPPER(NOME) LIKE UPPER(:N)",
                         {{"N", QStringLiteral("ÂNG%")}})
                  .toInt(),
              1);
    EXPECT_EQ(conexao().valor("SELECT LOWER(UPPER(NOME)) FROM T").toString(),
              QStringLiteral("ângela conceição"));
}

TEST_F(ConexaoTest, LikeDiferenciaMaiusculas) {
    conexao().executar("INSERT INTO T (ID, NOME) VALUES (1, 'Maria')");
    // LIKE compares case-sensitively, so "ma%" misses "Maria".
    EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM T WHERE NOME LIKE :P", {{"P", "ma%"}}).toInt(),
              0);
    EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM T WHERE NOME LIKE :P", {{"P", "Ma%"}}).toInt(),
              1);
}

TEST_F(ConexaoTest, FalhaDeConexaoNomeiaOBanco) {
    ConfiguracaoConexao c;
    c.driver = "postgres";
    c.servidor = "127.0.0.1";
    c.porta = 1;
    c.banco = "inexistente";
    // Opening a PostgreSQL connection to port 1 fails, and the error names the database that was
    // asked for.
    Conexao x(c, {});
    try {
        x.abrir();
        FAIL();
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.mensagem().contains("inexistente")) << e.mensagem().toStdString();
    }
}

TEST(Placeholders, IgnoraAspasComentariosEConversoes) {
    // Names inside single quotes, double quotes and comments are skipped, and so is the :: cast.
    // :a repeats :A in another case and is not listed again, so the order is first appearance.
    EXPECT_EQ(nomesDeParametros(
                  "select :A, ':B', \":C\" from x where y = :a and z::date = :pD /* :E */ -- :F\n"),
              (QStringList{"A", "pD"}));
}

// The connection knows the datasets built on it while they exist, in the
// order they were built: a check can read everything the windows hold.
TEST_F(ConexaoTest, GravacaoRepetidaFicaPreparadaSemPrenderATabela) {
    // The dialect appends its clause that returns ID, so executarGravacao reports the inserted key
    // in retorno and the affected row count in linhas.
    const QString incluir = "INSERT INTO T (ID, NOME) VALUES (:ID, :NOME)" +
                            conexao().dialeto().retornando(QStringLiteral("ID"));
    {
        GuardaTransacao guarda(conexao());
        for (int id : {1, 2, 3})
            EXPECT_EQ(conexao().executarGravacao(incluir, {{"ID", id}, {"NOME", "X"}}).retorno, id);
        guarda.confirmar();  // refused on SQLite if a statement were left open
    }
    EXPECT_EQ(linhasConfirmadas(), 3);
    // A refused write throws; the same statement works afterwards.
    EXPECT_THROW(conexao().executarGravacao(incluir, {{"ID", 1}, {"NOME", "Y"}}), ErroBanco);
    EXPECT_EQ(conexao().executarGravacao(incluir, {{"ID", 4}, {"NOME", "Y"}}).linhas, 1);
    // The table changes under the prepared statements.
    conexao().executar("ALTER TABLE T ADD COLUMN EXTRA INTEGER");
    // Statements prepared before ALTER TABLE still run afterwards.
    EXPECT_EQ(conexao().executarGravacao(incluir, {{"ID", 5}, {"NOME", "Y"}}).retorno, 5);
    const QString alterar = QStringLiteral("UPDATE T SET NOME = :NOME WHERE ID = :ID");
    EXPECT_EQ(conexao().executarGravacao(alterar, {{"ID", 2}, {"NOME", "Z"}}).linhas, 1);
    // An UPDATE that matches nothing reports 0 rows.
    EXPECT_EQ(conexao().executarGravacao(alterar, {{"ID", 99}, {"NOME", "Z"}}).linhas, 0);
    // More statements than are kept, then the connection closed and opened.
    for (int i = 1; i <= Conexao::kComandosPreparados + 1; ++i)
        conexao().executarGravacao(QStringLiteral("UPDATE T SET EXTRA = %1 WHERE ID = :ID").arg(i),
                                   {{"ID", 3}});
    // The loop used one statement more than kComandosPreparados; after closing and reopening,
    // writes still work, and the last update set EXTRA to kComandosPreparados + 1.
    conexao().fechar();
    conexao().abrir();
    EXPECT_EQ(conexao().executarGravacao(alterar, {{"ID", 3}, {"NOME", "W"}}).linhas, 1);
    EXPECT_EQ(conexao().valor("SELECT EXTRA FROM T WHERE ID = 3").toInt(),
              Conexao::kComandosPreparados + 1);
    // Nothing holds the table.
    conexao().executarGravacao(QStringLiteral("DELETE FROM T WHERE ID = :ID"), {{"ID", 4}});
    // The DROP runs after prepared writes on T, which is the point of the final check that nothing
    // holds the table.
    conexao().executar("DROP TABLE T");
}

// datasets() lists the datasets of this connection, in construction order, and drops each one as
// it is destroyed; those of another connection are not included.
TEST_F(ConexaoTest, ConheceOsDatasetsQueExistemSobreEla) {
    auto outra = banco().conectar();
    const std::vector<Dataset*> antes = conexao().datasets();
    Dataset a(conexao());
    auto b = std::make_unique<Dataset>(conexao());
    Dataset deOutra(*outra);
    Dataset c(conexao());
    auto novos = [&] {
        std::vector<Dataset*> v = conexao().datasets();
        // Datasets that existed before this test are cut off, so only the ones built here are
        // compared.
        v.erase(v.begin(), v.begin() + qsizetype(antes.size()));
        return v;
    };
    EXPECT_EQ(novos(), (std::vector<Dataset*>{&a, b.get(), &c}));
    EXPECT_EQ(outra->datasets(), std::vector<Dataset*>{&deOutra});
    b.reset();
    EXPECT_EQ(novos(), (std::vector<Dataset*>{&a, &c}));
}

}  // namespace
