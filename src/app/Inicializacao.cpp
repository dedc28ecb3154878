#include "app/Inicializacao.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include <unistd.h>

#include "app/AplicacaoCadastro.h"
#include "app/IconePrograma.h"
#include "app/JanelasDoPrograma.h"
#include "app/ManualDoPrograma.h"
#include "app/demo/InicializacaoBanco.h"
#include "app/linha/GerarRemessaLinhaComando.h"
#include "app/linha/LinhaDeComando.h"
#include "app/linha/ListaPontoLinhaComando.h"
#include "app/linha/RelatorioLinhaComando.h"
#include "app/linha/TarefaLinhaComando.h"
#include "app/login/ServicoLogin.h"
#include "app/login/TFrmSenha.h"
#include "app/principal/TForm_Principal.h"
#include "framework/exportacao/TfExport.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/TDM.h"
#include "nucleo/configuracao/Configuracao.h"
#include "nucleo/esquema/AcessoPorUsuario.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "nucleo/esquema/HistoricoServidores.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/Ajuda.h"
#include "platform/ui/AvisoReconexaoJanela.h"
#include "platform/ui/DialogosQt.h"
#include "platform/ui/ExecutorJanelas.h"
#include "platform/ui/TraducoesQt.h"
#include "platform/versao/VersaoPrograma.h"
#include "reports/email/TFEnviaEmail.h"
#include "servants/academico/EsquemaAcademico.h"

namespace rh::app {

using namespace rh::nucleo;

namespace {

// Servants of the embedded demo database created on first use.
constexpr int kServidoresDemo = 1000;

// Errors that escape every window are shown through the run's dialogs for as
// long as they exist.
class LimiteDeErros {
public:
    LimiteDeErros(QCoreApplication& app, ui::Dialogos& dialogos)
        : m_app(qobject_cast<AplicacaoCadastro*>(&app)) {
        if (m_app) m_app->defineDialogos(&dialogos);
    }
    ~LimiteDeErros() {
        if (m_app) m_app->defineDialogos(nullptr);
    }
    LimiteDeErros(const LimiteDeErros&) = delete;
    LimiteDeErros& operator=(const LimiteDeErros&) = delete;

private:
    AplicacaoCadastro* m_app;
};

}  // namespace

QString mensagemVersaoIncorreta(const QString& versao, const QString& enderecoDownload) {
    return QStringLiteral(
               "<<<<<   VERSÃO  INCORRETA   >>>>>>\rÉ necessário atualizar o programa.\rVersão "
               "correta: ") +
           versao + QStringLiteral("\rBaixar nova versão em: ") + enderecoDownload +
           QStringLiteral(" em Download - Sistemas");
}

namespace {

// Whether the academic connection goes to a stand-in of its own: a SQLite or
// PostgreSQL database apart from the main one (never the academic system's
// SQL Server, whose schema is the academic system's).
bool academicoSubstitutoProprio(const Configuracao& c) {
    const auto& a = c.academico;
    if (a.driver == QLatin1String("sqlserver")) return false;
    return a.driver != c.banco.driver || a.banco != c.banco.banco ||
           a.servidor != c.banco.servidor || a.porta != c.banco.porta;
}

// Creates or upgrades the stand-in academic database, with the academic
// system's own people when demo data are asked for and it has none.
QString inicializarAcademicoSubstituto(const Configuracao& c, std::optional<int> demo) {
    db::Conexao academico(c.academico, nullptr);
    academico.abrir();
    const int passos = servants::prepararBancoAcademico(
        academico, demo ? std::optional(ParametrosDemo{*demo, 0}) : std::nullopt);
    const int pessoas = academico.valor(QStringLiteral("SELECT COUNT(*) FROM PESSOAS")).toInt();
    return QStringLiteral(
               "Banco do Q-Acadêmico (substituto) %1: %2 migração(ões) aplicada(s); %3 "
               "pessoa(s).")
        .arg(c.academico.descricao())
        .arg(passos)
        .arg(pessoas);
}

int inicializarPorLinhaDeComando(const Configuracao& configuracao, std::optional<int> demo) {
    QTextStream saida(stdout);
    db::Conexao conexao(configuracao.banco, esquemasDoPrograma().catalogo());
    conexao.abrir();
    const ResultadoInicializacao r = inicializarBanco(conexao, esquemasDoPrograma(), demo);
    saida << "Banco " << configuracao.banco.descricao() << ": " << r.resumo() << Qt::endl;
    if (academicoSubstitutoProprio(configuracao))
        saida << inicializarAcademicoSubstituto(configuracao, demo) << Qt::endl;
    return 0;
}

// The DBA's synchronisation of the users' roles (--sincronizar-usuarios),
// on the configured connection. The initial password is read from the
// file's first line and never written anywhere.
int sincronizarPorLinhaDeComando(const Configuracao& configuracao, const LinhaDeComando& linha) {
    std::optional<QString> senhaInicial;
    if (!linha.arquivoSenhaInicial.isEmpty()) {
        QFile arquivo(linha.arquivoSenhaInicial);
        if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "%s\n",
                         QStringLiteral("Não foi possível ler a senha inicial em \"%1\": %2")
                             .arg(linha.arquivoSenhaInicial, arquivo.errorString())
                             .toUtf8()
                             .constData());
            return 1;
        }
        const QString senha = QString::fromUtf8(arquivo.readLine()).remove(QLatin1Char('\n'));
        if (senha.isEmpty()) {
            std::fprintf(stderr, "%s\n",
                         QStringLiteral("A primeira linha de \"%1\" não tem senha.")
                             .arg(linha.arquivoSenhaInicial)
                             .toUtf8()
                             .constData());
            return 1;
        }
        senhaInicial = senha;
    }
    db::Conexao conexao(configuracao.banco, esquemasDoPrograma().catalogo());
    conexao.abrir();
    const auto relatorio =
        sincronizarUsuarios(conexao,
                            ServicoLogin::nomeExecutavel(QCoreApplication::applicationFilePath(),
                                                         linha.argumentosLogin),
                            senhaInicial);
    QTextStream saida(stdout);
    for (const auto& l : relatorio.linhas()) saida << l << Qt::endl;
    saida << QStringLiteral("Papéis: %1 criado(s), %2 atualizado(s), %3 desativado(s).")
                 .arg(relatorio.criados.size())
                 .arg(relatorio.atualizados.size())
                 .arg(relatorio.desativados.size())
          << Qt::endl;
    return 0;
}

}  // namespace

int executarPrograma(QCoreApplication& app, const LinhaDeComando& linha) {
    // Brazilian Portuguese whatever the machine's language, for every job.
    ui::TraducoesQt::definirLocalPortugues();
    // Before any window: Qt's own dialogs and menus speak Portuguese too.
    if (qobject_cast<QApplication*>(&app)) {
        const QString falta = ui::TraducoesQt::instalar(app);
        if (!falta.isEmpty()) std::fprintf(stderr, "%s\n", falta.toUtf8().constData());
        // Every window carries the program's own icon.
        QApplication::setWindowIcon(iconeDoPrograma());
    }
    if (linha.tarefa == TarefaPrograma::Ajuda) {
        QTextStream saida(stdout);
        saida << ajudaLinhaDeComando() << Qt::flush;
        return 0;
    }
    if (linha.tarefa == TarefaPrograma::Versao) {
        QTextStream saida(stdout);
        saida << "cadastro-rh " << versao::versaoPrograma() << Qt::endl;
        return 0;
    }

    Configuracao configuracao;
    try {
        configuracao = Configuracao::carregar(linha.config);
    } catch (const std::exception& e) {
        if (linha.tarefa != TarefaPrograma::Janelas) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        ui::DialogosQt().erro(QString::fromUtf8(e.what()));
        return 1;
    }

    if (linha.tarefa == TarefaPrograma::InicializarBanco) {
        try {
            return inicializarPorLinhaDeComando(configuracao, linha.servidoresDemo);
        } catch (const db::ErroBanco& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }

    if (linha.tarefa == TarefaPrograma::SincronizarUsuarios) {
        try {
            return sincronizarPorLinhaDeComando(configuracao, linha);
        } catch (const db::ErroBanco& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
    }

    // File jobs: no window; the status and the message tell the result.
    const QStringList argumentosLogin = linha.argumentosLogin;
    const auto tarefaDeLinha = [&](const std::function<void(ContextoTarefa&)>& tarefa) {
        QTextStream saida(stdout);
        QTextStream erros(stderr);
        SaidaLinhaComando s(saida, erros, isatty(fileno(stderr)) != 0);
        return executarTarefa(configuracao, esquemasDoPrograma().catalogo(),
                              {QCoreApplication::applicationFilePath(), argumentosLogin}, s,
                              tarefa);
    };
    switch (linha.tarefa) {
        case TarefaPrograma::GerarRemessa:
            return tarefaDeLinha([&](ContextoTarefa& c) {
                gerarRemessa(c, {linha.codRemessa, linha.pasta});
            });
        case TarefaPrograma::ListaPonto:
            return tarefaDeLinha([&](ContextoTarefa& c) {
                gerarListaPonto(c, {linha.codUnidadePonto, linha.saida});
            });
        case TarefaPrograma::Relatorio:
            return tarefaDeLinha([&](ContextoTarefa& c) {
                gerarRelatorio(c, {linha.relatorio, linha.filtros, linha.pdf, linha.unidade,
                                   esquemasDoPrograma().catalogo()});
            });
        default:
            break;
    }

    ui::DialogosQt dialogos;
    const LimiteDeErros limite(app, dialogos);
    // Each user with a role of their own: no connection before the login
    // (the user's password opens it), and the schema is the DBA's (--init-db).
    const bool porUsuario = configuracao.autenticacao == Configuracao::Autenticacao::PorUsuario;
    // The schema is brought up to date on every start (nothing is done when
    // no step is pending); the embedded demo database is also filled on
    // first use.
    if (!porUsuario) {
        const bool demoNovo =
            configuracao.bancoDemo && !QFileInfo::exists(configuracao.banco.banco);
        db::Conexao conexao(configuracao.banco, esquemasDoPrograma().catalogo());
        try {
            conexao.abrir();
        } catch (const db::ErroBanco& e) {
            dialogos.erro(e.mensagem());
            return 1;
        }
        try {
            inicializarBanco(conexao, esquemasDoPrograma(),
                             demoNovo ? std::optional<int>(kServidoresDemo) : std::nullopt);
        } catch (const db::ErroBanco& e) {
            dialogos.erroDeBanco(QStringLiteral("Não foi possível atualizar o banco de dados ") +
                                     configuracao.banco.descricao() + QStringLiteral("."),
                                 e);
            return 1;
        }
    }
    // The demo's stand-in of the academic database, created with the demo so
    // that Exportar works at once; a failure there leaves the rest usable.
    if (configuracao.bancoDemo && configuracao.academico.driver == QLatin1String("sqlite") &&
        academicoSubstitutoProprio(configuracao) &&
        !QFileInfo::exists(configuracao.academico.banco)) {
        try {
            inicializarAcademicoSubstituto(configuracao, kServidoresDemo);
        } catch (const db::ErroBanco& e) {
            std::fprintf(stderr, "%s\n", e.mensagem().toUtf8().constData());
        }
    }

    ui::ExecutorJanelas executor;
    OpcoesLogin opcoes;
    opcoes.caminhoExecutavel = QApplication::applicationFilePath();
    opcoes.argumentos = argumentosLogin;
    opcoes.senhaEmClaro = configuracao.gravarSenhaEmClaro ? ServicoLogin::SenhaEmClaro::Gravar
                                                          : ServicoLogin::SenhaEmClaro::Apagar;
    ResultadoLogin login;
    if (porUsuario) {
        opcoes.conectarComoUsuario = [&configuracao](const QString& papel, const QString& senha) {
            return conectarComoUsuario(configuracao.banco, esquemasDoPrograma().catalogo(), papel,
                                       senha);
        };
        try {
            login = ExecutarLogin(nullptr, dialogos, executor, opcoes);
        } catch (const db::ErroBanco& e) {
            dialogos.erro(e.mensagem());
            return 1;
        }
        if (!login.ok) return 0;
        // Every connection of the session logs in as the user's role.
        configuracao.usarPapelDoUsuario(login.papel, login.senha);
    }

    std::unique_ptr<TDM> dm;
    try {
        dm = std::make_unique<TDM>(configuracao, esquemasDoPrograma().catalogo());
    } catch (const db::ErroBanco& e) {
        dialogos.erro(e.mensagem());
        return 1;
    }
    // A lost connection is restored with a visible wait.
    dm->defineAvisoReconexao(std::make_shared<ui::AvisoReconexaoJanela>());

    Sessao sessao;
    QString campoNomeRelatorio;
    ContextoJanela contexto{*dm, sessao, dialogos, executor, configuracao, campoNomeRelatorio};
    // The export window is made once and reused by every report window.
    framework::TfExport exportacao(contexto);
    contexto.exportacao = &exportacao;
    // So is the e-mail window: windows that send mail do it through it.
    reports::TFEnviaEmail email(contexto);
    contexto.email = &email;
    // The user manual: F1 in every window, "Tópicos da Ajuda" in the menus.
    const QStringList pastasManual =
        pastasDoManual(configuracao, QCoreApplication::applicationDirPath());
    ui::Ajuda ajuda(ui::Ajuda::localizarManual(pastasManual), pastasManual, dialogos, executor);
    ajuda.instalarTeclaF1(app);
    RegistroJanelas registro;
    registrarJanelasDoPrograma(registro);
    TForm_Principal principal(contexto, registro);

    if (!porUsuario) {
        try {
            login = ExecutarLogin(dm->novaConexaoPrivada(), dialogos, executor, opcoes);
        } catch (const db::ErroBanco& e) {
            dialogos.erro(e.mensagem());
            return 1;
        }
        if (!login.ok) return 0;
    }
    sessao = login.sessao;
    if (sessao.Versao != QLatin1String("2")) {
        dialogos.informacao(
            mensagemVersaoIncorreta(sessao.Versao, configuracao.textos.enderecoDownload),
            QApplication::applicationName());
        return 0;
    }
    // The servants' history names who changed what: the database learns the
    // user and workstation of this run before any window writes.
    try {
        prepararConexaoDaSessao(dm->ADOConnecOracle(), sessao);
    } catch (const db::ErroBanco& e) {
        dialogos.erro(e.mensagem());
        return 1;
    }
    principal.maximizar();
    return app.exec();
}

}  // namespace rh::app
