/*
 * Runs a command-line job from start to end. It reads the user's matriculation and password from
 * the environment and opens the main connection, as the user's own role when authentication is per
 * user. It then checks the user and the authorisation as the login does, and hands the job a
 * ContextoTarefa. SaidaLinhaComando keeps one flag, shared by progresso and erro, so that an error
 * is never appended to a half-written progress line. The reconnection notice writes through that
 * same output, so each wait shows up in the log in order with the job's other messages.
 */
#include "app/linha/TarefaLinhaComando.h"

#include <QThread>

#include "app/login/ServicoLogin.h"
#include "nucleo/configuracao/Configuracao.h"
#include "nucleo/esquema/AcessoPorUsuario.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/SondaServidor.h"

namespace rh::app {

void SaidaLinhaComando::erro(const QString& texto) {
    // A progress line has no newline of its own; ending it first keeps the error from landing on
    // the same line after the progress text.
    if (m_progressoMostrado) m_erros << '\n';
    m_progressoMostrado = false;
    m_erros << texto << Qt::endl;
}

void SaidaLinhaComando::progresso(const QString& texto) {
    // When progress is hidden nothing is written and the flag stays false, so erro never adds a
    // blank line to a scheduled run's log.
    if (!m_progressoVisivel) return;
    // Back to the start of the line, erased, then the new text.
    m_erros << "\r\x1b[K" << texto << Qt::flush;
    // An empty text leaves an erased line with the cursor at its start, so the next error needs no
    // newline first.
    m_progressoMostrado = !texto.isEmpty();
}

namespace {
struct Credenciais {
    QString matricula, senha;
};
Credenciais credenciaisDoAmbiente() {
    // The matriculation is trimmed but the password is not, so spaces in RH_SENHA are part of it.
    // Either value being empty ends the run with an ErroTarefa that names the variable.
    const QString matricula = qEnvironmentVariable(kVariavelUsuario).trimmed();
    const QString senha = qEnvironmentVariable(kVariavelSenha);
    if (matricula.isEmpty())
        throw ErroTarefa(QStringLiteral("A Matrícula não foi Informada! (variável de ambiente ") +
                         QString::fromLatin1(kVariavelUsuario) + QStringLiteral(")"));
    if (senha.isEmpty())
        throw ErroTarefa(QStringLiteral("A Senha não foi Informada! (variável de ambiente ") +
                         QString::fromLatin1(kVariavelSenha) + QStringLiteral(")"));
    return {matricula, senha};
}
}  // namespace

nucleo::Sessao autenticarPeloAmbiente(db::Conexao& conexao, const IdentidadePrograma& programa,
                                      nucleo::Configuracao::Autenticacao autenticacao) {
    const auto [matricula, senha] = credenciaisDoAmbiente();
    // A matriculation that is not a number gets the same message as a wrong password, and no query
    // is made.
    bool numero = false;
    matricula.toLongLong(&numero);
    ServicoLogin servico(conexao, autenticacao);
    const auto usuario = numero ? servico.buscarUsuario(matricula, senha) : std::nullopt;
    if (!usuario) throw ErroTarefa(QStringLiteral("Matrícula / Senha Inválida!"));
    // The authorisation is looked up by the name nomeExecutavel derives, so the program's first
    // argument can change which application row matches.
    const auto autorizacao = servico.buscarAutorizacao(
        usuario->CODUSUARIO,
        ServicoLogin::nomeExecutavel(programa.caminhoExecutavel, programa.argumentos));
    if (!autorizacao)
        throw ErroTarefa(QStringLiteral("O usuário ") + usuario->NOME +
                         QStringLiteral(" não está autorizado a utilizar aplicação!"));
    // This is an exact text comparison: "2.0" or " 2" are refused as well.
    if (autorizacao->VERSAO != QLatin1String("2"))
        throw ErroTarefa(QStringLiteral("VERSÃO INCORRETA: é necessário atualizar o programa. "
                                        "Versão correta: ") +
                         autorizacao->VERSAO);
    nucleo::Sessao sessao;
    sessao.CodUsuario = usuario->CODUSUARIO;
    sessao.CodAplicacao = autorizacao->CODAPLICACAO;
    // The campus is the servant's own; buscarUsuario gives -1 when the servant has none.
    sessao.CodUnidade = usuario->CODUNIDADE;
    sessao.Perfil = autorizacao->PERFIL;
    sessao.Versao = autorizacao->VERSAO;
    sessao.NomeMaquina = ServicoLogin::ObterNomeMaquina();
    return sessao;
}

namespace {
// A scheduled job's log says when the server could not be reached, each
// wait and whether the connection came back.
class AvisoReconexaoLinha final : public db::AvisoReconexao {
public:
    explicit AvisoReconexaoLinha(SaidaLinhaComando& saida) : m_saida(saida) {}
    // The wait is shown in seconds with one decimal and a comma; for example, 2500 ms gives "2,5".
    // The thread sleeps for the whole wait, and the method always returns true afterwards.
    bool aguardar(const QString& banco, int tentativa, int tentativas, int esperaMs) override {
        m_saida.erro(QStringLiteral("Sem conexão com o banco de dados %1; nova "
                                    "tentativa em %2 s (tentativa %3 de %4).")
                         .arg(banco)
                         .arg(QString::number(esperaMs / 1000.0, 'f', 1)
                                  .replace(QLatin1Char('.'), QLatin1Char(',')))
                         .arg(tentativa)
                         .arg(tentativas));
        QThread::msleep(static_cast<unsigned long>(esperaMs));
        return true;
    }
    void concluir(const QString& banco, bool restabelecida) override {
        m_saida.erro(
            restabelecida
                ? QStringLiteral("Conexão com o banco de dados %1 restabelecida.").arg(banco)
                : QStringLiteral("Não foi possível conectar ao banco de dados %1.").arg(banco));
    }

private:
    SaidaLinhaComando& m_saida;
};
}  // namespace

int executarTarefa(const nucleo::Configuracao& configuracao,
                   std::shared_ptr<const db::Catalogo> catalogo, const IdentidadePrograma& programa,
                   SaidaLinhaComando& saida, const std::function<void(ContextoTarefa&)>& tarefa) {
    try {
        // This is a copy, so the role and password set below never reach the shared configuration.
        db::ConfiguracaoConexao banco = configuracao.banco;
        const bool porUsuario =
            configuracao.autenticacao == nucleo::Configuracao::Autenticacao::PorUsuario;
        if (porUsuario) {
            // The job logs in as the user's own role, with the user's password.
            const auto [matricula, senha] = credenciaisDoAmbiente();
            bool numero = false;
            const qlonglong m = matricula.toLongLong(&numero);
            if (!numero) throw ErroTarefa(QStringLiteral("Matrícula / Senha Inválida!"));
            // The connection's role is derived from the matriculation number; a non-numeric one is
            // refused before any connection is made.
            banco.usuario = nucleo::papelDoUsuario(m);
            banco.senha = senha;
        }
        db::Conexao conexao(banco, std::move(catalogo));
        // The notice is installed before any opening, so every wait in abrirComTentativas is
        // reported.
        conexao.defineAvisoReconexao(std::make_shared<AvisoReconexaoLinha>(saida));
        // Credentials the server refuses are not worth waiting for.
        if (porUsuario) {
            bool aceitas = true;
            try {
                // Only a refusal ends the run here. A database error leaves aceitas true, so an
                // unreachable server falls through to the retries below.
                aceitas = db::abrirSalvoCredenciaisRecusadas(conexao);
            } catch (const db::ErroBanco&) {
                // The server is out of reach: waited for below.
            }
            if (!aceitas) throw ErroTarefa(QStringLiteral("Matrícula / Senha Inválida!"));
        }
        // A scheduled run that starts while the server restarts waits for it.
        conexao.abrirComTentativas();
        // The environment is read again inside this call. With per-user authentication, the user
        // query there no longer compares the password digest; the server already checked the
        // password when it accepted the role.
        const nucleo::Sessao sessao =
            autenticarPeloAmbiente(conexao, programa, configuracao.autenticacao);
        ContextoTarefa contexto{conexao, sessao, configuracao, saida};
        tarefa(contexto);
        return 0;
    } catch (const ErroTarefa& e) {
        saida.erro(e.mensagem());
    } catch (const db::ErroBanco& e) {
        saida.erro(QStringLiteral("Erro no banco de dados: ") + e.mensagem());
    } catch (const std::exception& e) {
        saida.erro(QString::fromUtf8(e.what()));
    }
    return 1;
}

}  // namespace rh::app
