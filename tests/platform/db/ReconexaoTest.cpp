// A connection that breaks under the program: the backend ended by the
// administrator (pg_terminate_backend), the database closed to new
// connections while the program retries, a row or a file held by another
// connection. Real servers only; the breaks that need a server run on
// PostgreSQL, the held lock on both backends.
#include <gtest/gtest.h>

#include <QScopeGuard>
#include <QSqlQuery>
#include <functional>
#include <memory>
#include <set>

#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/db/LeitorNativo.h"
#include "support/BancoDeTeste.h"

using namespace rh::db;

namespace {

// Records the waits and the outcome instead of sleeping; `aoAguardar` runs
// before each wait (to let the server back in at the third attempt, say).
class AvisoRegistrado : public AvisoReconexao {
public:
    bool aguardar(const QString&, int tentativa, int tentativas, int esperaMs) override {
        esperas.push_back({tentativa, tentativas, esperaMs});
        if (aoAguardar) aoAguardar(tentativa);
        return !desistir;
    }
    void concluir(const QString&, bool restabelecida) override {
        conclusoes.push_back(restabelecida);
    }
    struct Espera {
        int tentativa, tentativas, esperaMs;
    };
    std::vector<Espera> esperas;
    std::vector<bool> conclusoes;
    std::function<void(int)> aoAguardar;
    bool desistir = false;
};

class ReconexaoTest : public rh::teste::TesteComBanco {
protected:
    void prepararEsquema(Conexao& c) override {
        c.executar("CREATE TABLE T (ID INTEGER PRIMARY KEY, NOME VARCHAR(40))");
    }
    void SetUp() override {
        TesteComBanco::SetUp();
        if (IsSkipped()) return;
        ConfiguracaoConexao config = banco().configuracao();
        config.tentativasReconexao = 4;
        config.esperaBloqueioMs = 300;
        m_programa = std::make_unique<Conexao>(config, banco().catalogo());
        m_programa->defineAvisoReconexao(m_aviso);
        m_programa->abrir();
    }
    void TearDown() override {
        m_programa.reset();
        TesteComBanco::TearDown();
    }
    // The program's connection; conexao() is the administrator's.
    Conexao& programa() { return *m_programa; }
    AvisoRegistrado& aviso() { return *m_aviso; }

    // The embedded database has no server whose connection could break.
    bool exigirPostgres() const { return ehPostgres(); }
    // Ends the program's backend, as a DBA or a failover does, and waits
    // until it is gone.
    void encerrarBackend() { encerrarBackend(programa().valor("SELECT pg_backend_pid()")); }
    void encerrarBackend(const QVariant& pid) {
        ASSERT_TRUE(
            conexao().valor("SELECT pg_terminate_backend(:P, 10000)", {{"P", pid}}).toBool());
    }
    int linhas() { return conexao().valor("SELECT COUNT(*) FROM T").toInt(); }
    QStringList nomes() {
        QStringList r;
        QSqlQuery q = conexao().executar("SELECT NOME FROM T ORDER BY ID");
        while (q.next()) r << q.value(0).toString();
        return r;
    }
    void inserir(int id, const QString& nome) {
        programa().executar("INSERT INTO T (ID, NOME) VALUES (:ID, :NOME)",
                            {{"ID", id}, {"NOME", nome}});
    }
    // Closes the test database to new connections while the guard lives
    // (from the server's maintenance database: a database cannot close
    // itself).
    auto fecharBancoANovasConexoes() {
        ConfiguracaoConexao config = banco().configuracao();
        config.banco = "postgres";
        m_manutencao = std::make_unique<Conexao>(config, nullptr);
        m_manutencao->abrir();
        m_manutencao->executar("ALTER DATABASE " + banco().configuracao().banco +
                               " WITH ALLOW_CONNECTIONS false");
        return qScopeGuard([this] { reabrirBanco(); });
    }
    void reabrirBanco() {
        m_manutencao->executar("ALTER DATABASE " + banco().configuracao().banco +
                               " WITH ALLOW_CONNECTIONS true");
    }

    std::shared_ptr<AvisoRegistrado> m_aviso = std::make_shared<AvisoRegistrado>();
    std::unique_ptr<Conexao> m_programa;
    std::unique_ptr<Conexao> m_manutencao;
};

// A read outside a transaction runs again on the new connection, which has
// what a session sets up: the identity the history reads and the steps of
// aoRestabelecer. The first attempt waits for nothing.
TEST_F(ReconexaoTest, LeituraRepeteNaConexaoRestabelecidaComAIdentidadeEOsPassosDaSessao) {
    if (!exigirPostgres()) GTEST_SKIP() << "sem servidor no SQLite";
    int passos = 0;
    programa().aoRestabelecer([&](Conexao&) { ++passos; });
    programa().definirIdentidade("1000001", "ESTACAO-7");
    encerrarBackend();
    EXPECT_EQ(programa().valor("SELECT current_setting('rh.usuario')").toString(), "1000001");
    EXPECT_EQ(programa().valor("SELECT current_setting('rh.maquina')").toString(), "ESTACAO-7");
    EXPECT_EQ(passos, 1);
    EXPECT_EQ(programa().geracao(), 1u);
    EXPECT_TRUE(aviso().esperas.empty());
    EXPECT_EQ(aviso().conclusoes, std::vector<bool>{true});
    // The lock wait is set on the new connection too.
    EXPECT_EQ(programa().valor("SELECT current_setting('lock_timeout')").toString(), "300ms");
}

// A transaction open when the connection broke is gone on the server: the
// statement says so (in Portuguese, the driver's text only in the log), and
// whoever held it still holds one, empty, so that a level saves again and a
// guard rolls back; nothing of the lost work is ever committed.
TEST_F(ReconexaoTest, TransacaoPerdidaNaoGravaNadaEQuemADetinhaContinua) {
    if (!exigirPostgres()) GTEST_SKIP() << "sem servidor no SQLite";
    const auto perdaDesfeita = [&](const std::function<void()>& passo) {
        try {
            passo();
            ADD_FAILURE() << "a perda da conexão não foi notada";
        } catch (const ErroConexaoPerdida& e) {
            EXPECT_TRUE(e.restabelecida());
            EXPECT_TRUE(e.transacaoDesfeita());
            EXPECT_TRUE(e.mensagem().startsWith("A conexão com o banco de dados "));
            EXPECT_TRUE(e.mensagem().contains("nada dele ficou salvo")) << e.what();
            EXPECT_FALSE(e.mensagem().contains("terminating")) << e.what();
        }
    };
    // A window's edit level: the same save again after the message.
    programa().iniciarNivel();
    inserir(1, "antes da perda");
    encerrarBackend();
    perdaDesfeita([&] { inserir(2, "na perda"); });
    EXPECT_EQ(programa().ProfundidadeTransacao(), 1);
    EXPECT_TRUE(programa().emTransacao());
    inserir(2, "salvo de novo");
    programa().confirmarNivel();
    EXPECT_EQ(nomes(), QStringList{"salvo de novo"});

    // A guard that began the transaction: rolled back, nothing left.
    perdaDesfeita([&] {
        GuardaTransacao guarda(programa());
        inserir(3, "guarda");
        encerrarBackend();
        inserir(4, "guarda");
        guarda.confirmar();
    });
    EXPECT_FALSE(programa().emTransacao());
    EXPECT_EQ(nomes(), QStringList{"salvo de novo"});

    // A savepoint of the old connection is not rolled back to on the new
    // one (that would abort the level's new transaction).
    programa().iniciarNivel();
    perdaDesfeita([&] {
        GuardaTransacao guarda(programa(), ModoGuarda::PontoDeSalvamento);
        encerrarBackend();
        inserir(5, "ponto");
    });
    inserir(6, "depois do ponto");
    programa().confirmarNivel();
    EXPECT_EQ(nomes(), (QStringList{"salvo de novo", "depois do ponto"}));

    // A commit that meets the broken connection does not pretend to succeed.
    programa().iniciarNivel();
    inserir(7, "no commit");
    encerrarBackend();
    perdaDesfeita([&] { programa().confirmarNivel(); });
    EXPECT_EQ(programa().ProfundidadeTransacao(), 1);
    programa().abandonarNivel();
    EXPECT_EQ(nomes(), (QStringList{"salvo de novo", "depois do ponto"}));
    EXPECT_EQ(programa().geracao(), 4u);
}

// A dataset with rows still to come reads the rest from the new connection
// without repeating or skipping one; a record being edited keeps what was
// typed when its save meets the broken connection, and saves afterwards.
TEST_F(ReconexaoTest, DatasetLeORestoEGuardaODigitadoQuandoASalvarFalha) {
    if (!exigirPostgres()) GTEST_SKIP() << "sem servidor no SQLite";
    conexao().executar(
        "INSERT INTO T (ID, NOME) SELECT G, 'N' || G FROM generate_series(1, 700) G");
    Dataset ds(programa());
    ds.defineSql("SELECT ID, NOME FROM T ORDER BY ID");
    ds.abrir();
    ASSERT_LT(ds.linhasLidas(), 700);
    encerrarBackend();
    EXPECT_EQ(ds.contagem(), 700);
    std::set<int> ids;
    for (int i = 0; i < 700; ++i) {
        ASSERT_TRUE(ds.irPara(i));
        ids.insert(ds.campo("ID").valor().toInt());
        EXPECT_EQ(ds.campo("ID").valor().toInt(), i + 1);
    }
    EXPECT_EQ(ids.size(), 700u);

    Dataset registro(programa());
    registro.defineSql("SELECT ID, NOME FROM T WHERE ID = 1");
    registro.defineTabelaAtualizacao("T", {"ID"});
    registro.abrir();
    programa().iniciarNivel();
    registro.editar();
    registro.campo("NOME").defineValor("digitado");
    encerrarBackend();
    EXPECT_THROW(registro.gravar(), ErroConexaoPerdida);
    EXPECT_TRUE(registro.editando());
    EXPECT_EQ(registro.campo("NOME").valor().toString(), "digitado");
    registro.gravar();
    programa().confirmarNivel();
    EXPECT_EQ(conexao().valor("SELECT NOME FROM T WHERE ID = 1").toString(), "digitado");
}

// The native reader: a statement that could not start runs again; one
// whose rows stopped coming says the connection was lost (its rows are not
// asked for again), and the connection works afterwards.
TEST_F(ReconexaoTest, LeitorNativoRepeteOQueNaoComecouENaoRepeteLinhas) {
    if (!exigirPostgres()) GTEST_SKIP() << "sem servidor no SQLite";
    encerrarBackend();
    {
        LeitorNativo leitor(programa(), "SELECT G FROM generate_series(1, 3) G");
        int n = 0;
        while (leitor.proximo()) ++n;
        EXPECT_EQ(n, 3);
    }
    // Asked before the reader starts: a statement meanwhile would make it
    // read every row first.
    const QVariant pid = programa().valor("SELECT pg_backend_pid()");
    LeitorNativo leitor(programa(), "SELECT G FROM generate_series(1, 50000000) G");
    ASSERT_TRUE(leitor.proximo());
    encerrarBackend(pid);
    qlonglong ultima = 1;
    try {
        while (leitor.proximo()) {
            EXPECT_EQ(leitor.inteiro(0), ultima + 1);
            ultima = leitor.inteiro(0);
        }
        ADD_FAILURE() << "todas as linhas vieram";
    } catch (const ErroConexaoPerdida& e) {
        EXPECT_TRUE(e.restabelecida());
        EXPECT_FALSE(e.transacaoDesfeita());
    }
    EXPECT_LT(ultima, 50000000);
    EXPECT_EQ(programa().valor("SELECT 41 + 1").toInt(), 42);
}

// While the server refuses the connection the attempts wait, growing, and
// are bounded: the operation then says the connection could not be
// restored, and the next one tries again. The user may give up waiting.
TEST_F(ReconexaoTest, TentativasLimitadasComEsperaVisivelEDepoisNovaTentativa) {
    if (!exigirPostgres()) GTEST_SKIP() << "sem servidor no SQLite";
    {
        const auto fechado = fecharBancoANovasConexoes();
        encerrarBackend();
        try {
            programa().valor("SELECT 1");
            ADD_FAILURE() << "o banco fechado aceitou a conexão";
        } catch (const ErroConexaoPerdida& e) {
            EXPECT_FALSE(e.restabelecida());
            EXPECT_TRUE(e.mensagem().contains("não pôde ser restabelecida")) << e.what();
        }
        ASSERT_EQ(aviso().esperas.size(), 3u);
        EXPECT_EQ(aviso().esperas[0].tentativa, 2);
        EXPECT_EQ(aviso().esperas[2].tentativa, 4);
        EXPECT_EQ(aviso().esperas[2].tentativas, 4);
        EXPECT_LT(aviso().esperas[0].esperaMs, aviso().esperas[2].esperaMs);
        EXPECT_EQ(aviso().conclusoes, std::vector<bool>{false});
        EXPECT_FALSE(programa().aberta());

        // Given up at the first wait: one attempt only.
        aviso().desistir = true;
        EXPECT_THROW(programa().valor("SELECT 1"), ErroConexaoPerdida);
        EXPECT_EQ(aviso().esperas.size(), 4u);
        aviso().desistir = false;
    }
    // The server takes connections again: the next operation goes on.
    EXPECT_EQ(programa().valor("SELECT 2").toInt(), 2);
    EXPECT_TRUE(programa().aberta());

    // Back while the program waits: the third attempt gets in.
    aviso().esperas.clear();
    auto fechado = fecharBancoANovasConexoes();
    aviso().aoAguardar = [&](int tentativa) {
        if (tentativa == 3) reabrirBanco();
    };
    encerrarBackend();
    EXPECT_EQ(programa().valor("SELECT 3").toInt(), 3);
    EXPECT_EQ(aviso().esperas.size(), 2u);
}

// A row another connection holds: the statement gives up after the
// configured wait with the "in use" message, and nothing changed. On the
// embedded database the holder is a second program writing the same file.
TEST_F(ReconexaoTest, RegistroPresoPorOutraConexaoDaAMensagemDeEmUso) {
    conexao().executar("INSERT INTO T (ID, NOME) VALUES (1, 'original')");
    auto outro = banco().conectar();
    outro->iniciar();
    outro->executar("UPDATE T SET NOME = 'do outro' WHERE ID = 1");

    Dataset registro(programa());
    registro.defineSql("SELECT ID, NOME FROM T WHERE ID = 1");
    registro.defineTabelaAtualizacao("T", {"ID"});
    registro.abrir();
    programa().iniciarNivel();
    registro.editar();
    registro.campo("NOME").defineValor("meu");
    try {
        registro.gravar();
        ADD_FAILURE() << "gravou sobre um registro preso";
    } catch (const ErroRegistroEmUso& e) {
        EXPECT_EQ(e.mensagem(),
                  "O registro está em uso por outro usuário. Nada foi alterado: tente novamente "
                  "em alguns instantes.");
    }
    EXPECT_TRUE(registro.editando());
    EXPECT_EQ(registro.campo("NOME").valor().toString(), "meu");
    programa().abandonarNivel();
    outro->desfazer();
    EXPECT_EQ(conexao().valor("SELECT NOME FROM T WHERE ID = 1").toString(), "original");
    // Released, the same save goes through.
    programa().iniciarNivel();
    registro.gravar();
    programa().confirmarNivel();
    EXPECT_EQ(conexao().valor("SELECT NOME FROM T WHERE ID = 1").toString(), "meu");
}

}  // namespace
