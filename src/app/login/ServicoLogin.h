#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "nucleo/configuracao/Configuracao.h"

namespace rh::db {
class Catalogo;
class Conexao;
struct ConfiguracaoConexao;
}  // namespace rh::db
namespace rh::nucleo {
struct Sessao;
}

namespace rh::app {

// The person found by matriculation and password digest.
struct UsuarioLogin {
    int CODUSUARIO = 0;
    QString NOME;
    qlonglong NUMMATRIC = 0;
    int CODUNIDADE = -1;  // the campus of the servant row
};

// The first authorisation of the user for this application.
struct AutorizacaoLogin {
    int CODAPLICACAO = 0;
    QString PERFIL;
    QString VERSAO;
};

// What an earlier, unfinished use of the application left behind.
struct UsoNaoFinalizado {
    QDateTime inicio;
};

// The database side of the login: password digests, the user and
// authorisation look-ups and the usage audit. Runs on the connection it is
// given (the login window's private one); shows nothing.
class ServicoLogin {
public:
    using Autenticacao = nucleo::Configuracao::Autenticacao;
    // With Autenticacao::PorUsuario the connection is the user's own role,
    // already accepted by the server with the typed password: the user is
    // found by matriculation alone (nobody reads the digests then), and a
    // password change also changes the role's.
    explicit ServicoLogin(db::Conexao& conexao,
                          Autenticacao autenticacao = Autenticacao::ContaCompartilhada)
        : m_conexao(conexao), m_autenticacao(autenticacao) {}

    // 32 lower-case hexadecimal digits of the MD5 of the password's
    // Windows-1252 bytes, exactly as typed (so digests stored by the
    // organisation's other systems match, accented passwords included).
    static QString digestSenha(const QString& senha);
    // Why a new password cannot be kept, or nothing when it can. A character
    // the code page has no byte for would enter the digest as "?", and
    // "ЖЖЖЖЖЖ", six emoji and "??????" would all open the same account.
    static std::optional<QString> recusaDaNovaSenha(const QString& senha);
    // The workstation name: the machine's host name, at most 15 characters.
    static QString ObterNomeMaquina();
    // The executable name used for authorisation: the file name of the
    // running program, or, when the first argument is exactly "//FBBOMY",
    // that name without its last 7 characters followed by "exe", in upper case.
    static QString nomeExecutavel(const QString& caminhoExecutavel, const QStringList& argumentos);

    // The user of this matriculation and password (the clear text typed). A
    // password with a character no stored password can hold finds no one.
    std::optional<UsuarioLogin> buscarUsuario(const QString& matricula, const QString& senha);
    std::optional<AutorizacaoLogin> buscarAutorizacao(int codUsuario, const QString& executavel);

    // Writes the usage-audit row. When a row of an earlier use on this
    // workstation exists, it is refreshed to now and its start is returned so
    // the caller can warn; otherwise a row dated today is inserted.
    std::optional<UsoNaoFinalizado> IniciaUsoAplicacao(int codUsuario, int codAplicacao,
                                                       const QString& maquina);
    void TerminaUsoAplicacao(int codUsuario, int codAplicacao, const QString& maquina);
    // The session's usage-audit row exists (a connection restored after the
    // server came back from a failover writes it again when it is missing);
    // no warning, and an existing row is left as it is.
    void garantirUsoAplicacao(int codUsuario, int codAplicacao, const QString& maquina);

    // Stores the digest of the new password. The clear text is kept in
    // PASSWORD only when the installation asks for it (legacy systems);
    // otherwise that column is cleared.
    // A password recusaDaNovaSenha refuses throws erros::ErroValidacao.
    enum class SenhaEmClaro { Apagar, Gravar };
    void alterarSenha(int codUsuario, const QString& novaSenha, SenhaEmClaro emClaro);

private:
    db::Conexao& m_conexao;
    Autenticacao m_autenticacao;
};

// A connection as the user's own role (the main database's address, the
// role and the typed password), open; nothing when the server refused the
// role or the password (the server answers, but not to these credentials).
// Any other failure throws db::ErroBanco.
std::unique_ptr<db::Conexao> conectarComoUsuario(const db::ConfiguracaoConexao& banco,
                                                 std::shared_ptr<const db::Catalogo> catalogo,
                                                 const QString& papel, const QString& senha);

// What a session sets up on the main connection after the login, now and
// again on every connection that replaces a lost one: who works on it (the
// settings the change history reads) and the session's usage-audit row.
void prepararConexaoDaSessao(db::Conexao& conexao, const nucleo::Sessao& sessao);

}  // namespace rh::app
