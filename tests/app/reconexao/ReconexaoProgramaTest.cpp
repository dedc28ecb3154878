// The program carries on when its PostgreSQL server goes away in the middle
// of a session: the backend ended by the administrator (pg_terminate_backend)
// or the whole throwaway server stopped and started again (a restart, a
// failover). For each: a reading window searches again, an editing window
// keeps what was typed and saves it afterwards, and the batch file job runs,
// or, broken in its middle, leaves nothing and runs again. The session's
// set-up (identity, usage-audit row) is on the new connection.
//
// Stopping the server needs the suite's pg_ctl (RH_TEST_PG_CTL, exported by
// scripts/test); ctest runs this executable alone.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "app/demo/Demo.h"
#include "app/login/ServicoLogin.h"
#include "framework/auxiliares/JanelasAuxiliares.h"
#include "framework/cadastro/TMasterCad.h"
#include "framework/pesquisa/TFpesqPadrao.h"
#include "medical/FixtureExames.h"
#include "medical/arquivo/GeradorArquivoRemessa.h"
#include "nucleo/RegistroJanelas.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/EditorCampo.h"
#include "support/Digitar.h"

using namespace rh;
using framework::AcaoCadastro;
using framework::TMasterCad;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

enum class Quebra { EncerrarBackend, ReiniciarServidor };

// The waits the program showed; each one really waits, as the server needs
// the time to come back.
class AvisoContado : public db::AvisoReconexao {
public:
    bool aguardar(const QString&, int, int, int esperaMs) override {
        ++esperas;
        QThread::msleep(static_cast<unsigned long>(esperaMs));
        return true;
    }
    void concluir(const QString&, bool restabelecida) override {
        restabelecida ? ++restabelecidas : ++perdidas;
    }
    int esperas = 0, restabelecidas = 0, perdidas = 0;
};

class ReconexaoProgramaTest : public teste::FixtureExames,
                              public ::testing::WithParamInterface<Quebra> {
protected:
    void configurar(nucleo::Configuracao& c) override {
        // Room for a loaded machine to start the server again.
        c.banco.tentativasReconexao = 8;
    }
    void SetUp() override {
        if (teste::backendDoTeste() != teste::Backend::Postgres)
            GTEST_SKIP() << "o SQLite não tem servidor que caia";
        if (GetParam() == Quebra::ReiniciarServidor && m_pgCtl.isEmpty())
            GTEST_SKIP() << "RH_TEST_PG_CTL não definido: o servidor não é reiniciado";
        FixtureExames::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_sessao.Perfil = QStringLiteral("A");
        m_sessao.CodUsuario = kBruno;
        m_sessao.CodAplicacao = app::kCodAplicacaoDemo;
        m_sessao.CodUnidade = 1;
        m_sessao.NomeMaquina = QStringLiteral("ESTACAO-9");
        m_dm->defineAvisoReconexao(m_aviso);
        app::ServicoLogin(m_dm->ADOConnecOracle())
            .IniciaUsoAplicacao(kBruno, app::kCodAplicacaoDemo, m_sessao.NomeMaquina);
        app::prepararConexaoDaSessao(m_dm->ADOConnecOracle(), m_sessao);
        framework::registrarJanelasAuxiliares(m_registro);
    }
    void TearDown() override {
        m_janela.reset();
        esperarServidor();
        FixtureExames::TearDown();
    }

    // The program's backend, asked before anything is left half read on it.
    QVariant pidDoPrograma() { return m_dm->ADOConnecOracle().valor("SELECT pg_backend_pid()"); }
    // Takes the server away under the program, as the test's parameter says;
    // a stopped server comes back a second later, while the program waits.
    void quebrar(const QVariant& pid = {}) {
        if (GetParam() == Quebra::EncerrarBackend) {
            const QVariant alvo = pid.isValid() ? pid : pidDoPrograma();
            ASSERT_TRUE(
                conexao().valor("SELECT pg_terminate_backend(:P, 10000)", {{"P", alvo}}).toBool());
            return;
        }
        ASSERT_EQ(QProcess::execute("sh", {"-c", m_pgCtl + " stop -m fast -w >/dev/null"}), 0);
        m_partida = std::make_unique<QProcess>();
        m_partida->start("sh", {"-c", "sleep 1; " + m_pgCtl + " start -w -t 300 >/dev/null"});
        ASSERT_TRUE(m_partida->waitForStarted());
    }
    void esperarServidor() {
        if (m_partida) {
            EXPECT_TRUE(m_partida->waitForFinished(300000));
            EXPECT_EQ(m_partida->exitCode(), 0);
            m_partida.reset();
        }
    }
    // A restart made the program wait, visibly; an ended backend came back
    // at the first attempt.
    void esperasConformeAQuebra() {
        EXPECT_GE(m_aviso->restabelecidas, 1);
        EXPECT_EQ(m_aviso->perdidas, 0);
        if (GetParam() == Quebra::ReiniciarServidor)
            EXPECT_GE(m_aviso->esperas, 1);
        else
            EXPECT_EQ(m_aviso->esperas, 0);
    }

    TMasterCad& cargos() {
        m_janela.reset(qobject_cast<TMasterCad*>(
            m_registro.criar(QStringLiteral("TFormCadCargos"), contexto())));
        EXPECT_TRUE(m_janela);
        m_janela->show();
        return *m_janela;
    }
    ui::EditorCampo* editor(TMasterCad& j, const QString& campo) {
        for (auto* e : j.findChildren<ui::EditorCampo*>())
            if (e->nomeCampo() == campo) return e;
        return nullptr;
    }

    const QString m_pgCtl = qEnvironmentVariable("RH_TEST_PG_CTL");
    std::shared_ptr<AvisoContado> m_aviso = std::make_shared<AvisoContado>();
    std::unique_ptr<QProcess> m_partida;
    nucleo::RegistroJanelas m_registro;
    std::unique_ptr<TMasterCad> m_janela;
};

// A reading window: its search runs on the restored connection as if
// nothing happened, and the session is set up there again.
TEST_P(ReconexaoProgramaTest, JanelaDeLeituraPesquisaDeNovo) {
    auto& j = cargos();
    const int todos = j.Query().contagem();
    ASSERT_GT(todos, 1);
    // The audit row lost with the server (a failover to an older copy).
    conexao().executar("DELETE FROM VORK_AUDITUSOS");
    quebrar();
    executor.defineInterceptador([&](QWidget& w) {
        auto* pesquisa = qobject_cast<framework::TFpesqPadrao*>(&w);
        if (!pesquisa) return 0;
        pesquisa->show();
        pesquisa->editValor()->setText("PROF");
        pesquisa->localizar();
        pesquisa->ok();
        return pesquisa->result();
    });
    j.acao(AcaoCadastro::Localizar)->trigger();
    executor.defineInterceptador({});
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('\n').toStdString();
    EXPECT_GE(j.Query().contagem(), 1);
    EXPECT_LT(j.Query().contagem(), todos);
    esperasConformeAQuebra();
    auto& c = m_dm->ADOConnecOracle();
    EXPECT_EQ(c.valor("SELECT current_setting('rh.maquina')").toString(), "ESTACAO-9");
    EXPECT_EQ(c.valor("SELECT current_setting('rh.usuario')").toString(), "1000903");
    EXPECT_EQ(contar("SELECT COUNT(*) FROM VORK_AUDITUSOS WHERE CODUSUARIO = :U AND MAQUINA = "
                     "'ESTACAO-9'",
                     {{"U", kBruno}}),
              1);
}

// An editing window: the save that meets the broken connection says so in
// Portuguese, the window stays in editing with what was typed, nothing is
// half written, and the next save stores it.
TEST_P(ReconexaoProgramaTest, JanelaEmEdicaoGuardaODigitadoESalvaDepois) {
    auto& j = cargos();
    const qlonglong antes = contar("SELECT COUNT(*) FROM RECH_CARGOS");
    j.acao(AcaoCadastro::Novo)->trigger();
    ui::EditorCampo* descricao = editor(j, "DESCRICAO");
    ASSERT_TRUE(descricao);
    teste::digitar(descricao, QStringLiteral("Técnico em reconexão"));
    quebrar();
    j.acao(AcaoCadastro::Salvar)->trigger();
    const QString mensagens = dialogos.textos().join('\n');
    EXPECT_TRUE(mensagens.contains("A conexão com o banco de dados")) << mensagens.toStdString();
    EXPECT_TRUE(mensagens.contains("salve novamente")) << mensagens.toStdString();
    EXPECT_FALSE(mensagens.contains("terminating")) << mensagens.toStdString();
    EXPECT_FALSE(j.SalvouOK());
    EXPECT_TRUE(j.Query().editando());
    EXPECT_EQ(descricao->text(), QStringLiteral("Técnico em reconexão"));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_CARGOS"), antes);
    esperasConformeAQuebra();

    dialogos.limpar();
    j.acao(AcaoCadastro::Salvar)->trigger();
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('\n').toStdString();
    EXPECT_TRUE(j.SalvouOK());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_CARGOS WHERE DESCRICAO = :D",
                     {{"D", QStringLiteral("Técnico em reconexão")}}),
              1);
    EXPECT_EQ(m_dm->ADOConnecOracle().ProfundidadeTransacao(), 0);
}

// The batch file job: after the break it runs; broken in its middle it
// leaves no file and the sequence as it was, and runs again afterwards.
TEST_P(ReconexaoProgramaTest, ArquivoDaRemessaDepoisENoMeioDaQuebra) {
    QTemporaryDir pasta;
    const auto pedido = [&] {
        return medical::PedidoArquivoRemessa{kRemessa, pasta.path(), QDate(2026, 3, 15),
                                             QStringLiteral("PA"),
                                             medical::kLimiteCaracteresArquivo};
    };
    const auto arquivos = [&] { return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden); };
    db::Conexao& c = m_dm->ADOConnecOracle();

    quebrar();
    medical::GeradorArquivoRemessa primeiro(c);
    EXPECT_EQ(primeiro.gerar(pedido()).ultimaSequencia, 1);
    esperarServidor();
    EXPECT_EQ(seqEnvio(), 1);
    EXPECT_EQ(arquivos(), QStringList{"GEAPEP_QOZ_20260301.TXT"});

    // Broken when every record is written, before the sequence is stored.
    const QVariant pid = pidDoPrograma();
    medical::GeradorArquivoRemessa interrompido(c);
    interrompido.aoProgredir([&, quebrado = false](qint64) mutable {
        if (!std::exchange(quebrado, true)) quebrar(pid);
    });
    try {
        interrompido.gerar(pedido());
        ADD_FAILURE() << "a quebra no meio não foi notada";
    } catch (const db::ErroConexaoPerdida& e) {
        EXPECT_TRUE(e.restabelecida());
        EXPECT_TRUE(e.transacaoDesfeita());
    }
    esperarServidor();
    EXPECT_EQ(seqEnvio(), 1);
    EXPECT_EQ(arquivos(), QStringList{"GEAPEP_QOZ_20260301.TXT"});
    EXPECT_FALSE(c.emTransacao());

    medical::GeradorArquivoRemessa depois(c);
    EXPECT_EQ(depois.gerar(pedido()).ultimaSequencia, 2);
    EXPECT_EQ(seqEnvio(), 2);
    EXPECT_EQ(arquivos(), (QStringList{"GEAPEP_QOZ_20260301.TXT", "GEAPEP_QOZ_20260302.TXT"}));
}

INSTANTIATE_TEST_SUITE_P(Quebras, ReconexaoProgramaTest,
                         ::testing::Values(Quebra::EncerrarBackend, Quebra::ReiniciarServidor),
                         [](const ::testing::TestParamInfo<Quebra>& parametro) {
                             return parametro.param == Quebra::EncerrarBackend
                                        ? std::string("EncerrarBackend")
                                        : std::string("ReiniciarServidor");
                         });

}  // namespace
