// The SQL Server dialect's statements and the ODBC connection string built
// from the configuration; no server is needed for either. The lock under
// which new codes are taken is exercised on the real backends.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <thread>

#include "platform/db/Conexao.h"
#include "platform/db/DialetoSqlServer.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"
#include "support/BancoDeTeste.h"

using namespace rh::db;

namespace {

// Each spelling, including the Qt driver name, selects the same dialect, which connects through
// QODBC.
TEST(DialetoSqlServerTest, DialetoCriadoPeloNomeDoDriver) {
    for (const char* nome : {"sqlserver", "SQLServer", "mssql", "QODBC"}) {
        const auto d = Dialeto::criar(QString::fromLatin1(nome));
        EXPECT_EQ(d->nome(), QStringLiteral("sqlserver")) << nome;
        EXPECT_EQ(d->driverQt(), QStringLiteral("QODBC")) << nome;
    }
}

// Each case pairs a generated statement with its exact expected SQL text.
TEST(DialetoSqlServerTest, ComandosQueDiferemDosOutrosBancos) {
    const DialetoSqlServer d;
    const struct {
        QString obtido, esperado;
    } casos[] = {
        {d.limitarLinhas("SELECT NOME FROM T", 200),
         "SELECT TOP (200) * FROM (SELECT NOME FROM T) LIMITADA"},
        {d.hoje(), "CAST(GETDATE() AS DATE)"},
        {d.agora(), "CAST(GETDATE() AS DATETIME2(0))"},
        {d.mes("DTNASC"), "MONTH(DTNASC)"},
        {d.ano("DTNASC"), "YEAR(DTNASC)"},
        {d.dia("DTNASC"), "DAY(DTNASC)"},
        {d.concatenar({"A", "B", "C"}), "CONCAT(A, B, C)"},
        {d.concatenar({"A"}), "CONCAT(A, '')"},
        {d.likeSensivel("NOME", ":P"), "NOME COLLATE Latin1_General_100_CS_AS LIKE :P"},
        {d.ordemAlfabetica("NOME"), "NOME COLLATE Latin1_General_100_CI_AS"},
        {"INSERT INTO T (A) VALUES (:A)" + d.retornando("COD"),
         "INSERT INTO T (A) VALUES (:A); SELECT CAST(SCOPE_IDENTITY() AS BIGINT) AS COD"},
        {d.proximoCodigoBloqueado("PESSOAS", "COD_PESSOA").join('|'),
         "SELECT COALESCE(MAX(COD_PESSOA), 0) + 1 AS NOVO_CODIGO FROM PESSOAS WITH (UPDLOCK, "
         "HOLDLOCK)"},
        {d.indiceUnicoParcial("UX_A", "T", "A", "B = 1"),
         "IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'UX_A') CREATE UNIQUE INDEX UX_A "
         "ON T (A) WHERE B = 1"},
        {d.definicaoColuna(chaveGerada("COD"), true), "COD BIGINT IDENTITY(1,1) PRIMARY KEY"},
        {d.tipoColuna(texto("NOME", 40)), "NVARCHAR(40)"},
        {d.tipoColuna(data("DT")), "DATE"},
        {d.tipoColuna(dataHora("DT")), "DATETIME2(0)"},
        {d.tipoColuna(decimal("V", 12, 2)), "DECIMAL(12,2)"},
        {DialetoSqlServer::comandosDePreparacao().join('|'),
         "SET NOCOUNT ON|SET XACT_ABORT ON|SET DATEFORMAT ymd"},
    };
    // A single-argument concatenar is padded with an empty literal. retornando() appends a SELECT
    // of SCOPE_IDENTITY cast to BIGINT under the given name. The partial unique index is guarded
    // by IF NOT EXISTS, so creating it twice does not fail.
    for (const auto& c : casos) EXPECT_EQ(c.obtido, c.esperado);
    EXPECT_FALSE(d.permiteLeiturasSimultaneas());
    // Only the start of the age expression is fixed by this check.
    EXPECT_TRUE(d.idadeEmAnos("DTNASC").startsWith("(DATEDIFF(YEAR, CAST(DTNASC AS DATE)"));
}

// The base configuration that every connection-string case varies one field of.
ConfiguracaoConexao sqlServer() {
    ConfiguracaoConexao c;
    c.driver = QStringLiteral("sqlserver");
    c.servidor = QStringLiteral("academico.escola.local");
    c.porta = 1433;
    c.banco = QStringLiteral("QACADEMICO");
    c.usuario = QStringLiteral("rh_export");
    c.senha = QStringLiteral("s3gredo");
    return c;
}

TEST(DialetoSqlServerTest, CadeiaOdbcMontadaDaConfiguracao) {
    ConfiguracaoConexao semPorta = sqlServer();
    // A port of 0 still yields PORT=1433 in the string.
    semPorta.porta = 0;
    ConfiguracaoConexao comOpcoes = sqlServer();
    // driverOdbc replaces the FreeTDS default in DRIVER, and opcoes is appended after the fixed
    // tail.
    comOpcoes.driverOdbc = QStringLiteral("ODBC Driver 18 for SQL Server");
    comOpcoes.opcoes = QStringLiteral("Encrypt=yes");
    ConfiguracaoConexao senhaComSeparadores = sqlServer();
    // A value containing ; or } is wrapped in braces with each } doubled, so it stays one key's
    // value.
    senhaComSeparadores.senha = QStringLiteral("a;b}c=d");
    ConfiguracaoConexao semUsuario = sqlServer();
    // With no user, both UID and PWD are left out.
    semUsuario.usuario.clear();
    semUsuario.senha.clear();
    // Every string ends with this TDS version and charset pair.
    const QString fim = QStringLiteral(";TDS_Version=7.4;ClientCharset=UTF-8");
    const struct {
        ConfiguracaoConexao configuracao;
        QString esperada;
    } casos[] = {
        {sqlServer(),
         "DRIVER={FreeTDS};SERVER=academico.escola.local;PORT=1433;DATABASE=QACADEMICO;"
         "UID=rh_export;PWD=s3gredo" +
             fim},
        {semPorta,
         "DRIVER={FreeTDS};SERVER=academico.escola.local;PORT=1433;DATABASE=QACADEMICO;"
         "UID=rh_export;PWD=s3gredo" +
             fim},
        {comOpcoes,
         "DRIVER={ODBC Driver 18 for SQL Server};SERVER=academico.escola.local;PORT=1433;"
         "DATABASE=QACADEMICO;UID=rh_export;PWD=s3gredo" +
             fim + ";Encrypt=yes"},
        // A password cannot end its pair and add another key.
        {senhaComSeparadores,
         "DRIVER={FreeTDS};SERVER=academico.escola.local;PORT=1433;DATABASE=QACADEMICO;"
         "UID=rh_export;PWD={a;b}}c=d}" +
             fim},
        {semUsuario,
         "DRIVER={FreeTDS};SERVER=academico.escola.local;PORT=1433;DATABASE=QACADEMICO" + fim},
    };
    for (const auto& c : casos) EXPECT_EQ(cadeiaConexaoSqlServer(c.configuracao), c.esperada);
}

TEST(DialetoSqlServerTest, SemServidorAConexaoERecusadaComMensagem) {
    ConfiguracaoConexao c = sqlServer();
    // A server made only of spaces counts as missing, and the message names the servidor= key.
    c.servidor = QStringLiteral("  ");
    try {
        cadeiaConexaoSqlServer(c);
        FAIL() << "sem servidor";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("servidor=")))
            << e.mensagem().toStdString();
    }
}

TEST(DialetoSqlServerTest, DescricaoNomeiaOBancoSemASenha) {
    const QString d = sqlServer().descricao();
    EXPECT_EQ(d,
              QStringLiteral(
                  "SQL Server \"QACADEMICO\" em academico.escola.local:1433 (usuário rh_export)"));
    // The description shows the database, host:port and user, but never the password.
    EXPECT_FALSE(d.contains(QStringLiteral("s3gredo")));
}

// Through Qt's ODBC driver and FreeTDS: a server that does not answer gives
// the program's message naming the database, never the password.
TEST(DialetoSqlServerTest, ServidorForaDoArDaMensagemSemASenha) {
    ConfiguracaoConexao c = sqlServer();
    c.servidor = QStringLiteral("127.0.0.1");
    c.porta = 9;  // discard: nothing listens there
    // A null catalogue is enough here because abrir() fails before any typing.
    Conexao conexao(c, nullptr);
    try {
        conexao.abrir();
        FAIL() << "conectou";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral(
            "Não foi possível conectar ao banco de dados SQL Server \"QACADEMICO\"")))
            << e.mensagem().toStdString();
        EXPECT_FALSE(e.mensagem().contains(QStringLiteral("s3gredo")));
    }
    // A failed abrir() leaves the connection closed.
    EXPECT_FALSE(conexao.aberta());
}

// New codes are read under a lock: the first reader takes 1 (empty table),
// the next one follows the rows written.
class ProximoCodigoTest : public rh::teste::TesteComBanco {
protected:
    // The key is a plain integer, not generated, so codes come only from the dialect's locked
    // statements.
    void prepararEsquema(Conexao& c) override {
        c.executar("CREATE TABLE PESSOAS (COD_PESSOA INTEGER PRIMARY KEY, NOME VARCHAR(40))");
    }
    // Runs each statement of the dialect's list in order and keeps the first column of the last
    // one that returns a row; the result is 0 if none does.
    static qlonglong proximo(Conexao& c) {
        qlonglong codigo = 0;
        for (const auto& sql : c.dialeto().proximoCodigoBloqueado("PESSOAS", "COD_PESSOA")) {
            auto q = c.executar(sql);
            if (q.next()) codigo = q.value(0).toLongLong();
        }
        return codigo;
    }
};

TEST_F(ProximoCodigoTest, TabelaVaziaDaUmEDepoisOMaiorMaisUm) {
    GuardaTransacao t(conexao());
    // The empty table gives COALESCE(MAX, 0) + 1 = 1. After inserting 41 the next code is 42.
    EXPECT_EQ(proximo(conexao()), 1);
    conexao().executar("INSERT INTO PESSOAS VALUES (41, 'A')");
    EXPECT_EQ(proximo(conexao()), 42);
    t.confirmar();
}

// Two writers at once: the second waits for the first to write and commit,
// then takes the next code, never the same one.
TEST_F(ProximoCodigoTest, DuasConexoesNuncaTomamOMesmoCodigo) {
    // The lock check below queries pg_locks, which exists only on PostgreSQL.
    if (!ehPostgres()) GTEST_SKIP() << "the two-connection race is exercised on PostgreSQL";
    conexao().iniciar();
    // Inside the open transaction this read takes the lock and gets 1.
    const qlonglong primeiro = proximo(conexao());
    std::atomic<qlonglong> segundo{0};
    std::atomic<bool> terminou{false};
    std::string erro;
    const auto config = banco().configuracao();
    const auto catalogo = banco().catalogo();
    // The thread uses its own connection, so its proximo() blocks until the main connection
    // commits. erro is written only here and read after join().
    std::thread outro([&] {
        try {
            Conexao c(config, catalogo);
            c.abrir();
            c.iniciar();
            segundo = proximo(c);
            c.executar("INSERT INTO PESSOAS VALUES (:C, 'B')", {{"C", segundo.load()}});
            c.confirmar();
        } catch (const ErroBanco& e) {
            erro = e.mensagem().toStdString();
        }
        terminou = true;
    });
    // The second writer is seen waiting for the lock on the server.
    const auto observador = banco().conectar();
    QElapsedTimer relogio;
    relogio.start();
    int esperando = 0;
    while (esperando == 0 && !terminou && relogio.elapsed() < 10000) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Only this test's database: other tests of the suite wait for locks too.
        esperando = observador
                        ->valor(
                            "SELECT COUNT(*) FROM pg_locks L JOIN pg_stat_activity A ON "
                            "A.pid = L.pid WHERE NOT L.granted AND "
                            "A.datname = current_database()")
                        .toInt();
    }
    EXPECT_EQ(esperando, 1) << "the second writer did not wait for the lock";
    // Inserting 1 and committing releases the lock. The waiting writer then reads MAX 1 and takes
    // 2.
    conexao().executar("INSERT INTO PESSOAS VALUES (:C, 'A')", {{"C", primeiro}});
    conexao().confirmar();
    // join() comes before the reads of erro and segundo, so the thread has finished writing them.
    outro.join();
    EXPECT_EQ(erro, "");
    EXPECT_EQ(primeiro, 1);
    EXPECT_EQ(segundo, 2);
    EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM PESSOAS").toInt(), 2);
}

}  // namespace
