#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/db/ConfiguracaoConexao.h"

namespace rh::nucleo {

// Texts of the installation that the program prints or shows: department,
// organisation, addresses and the like. Every one has a demo default.
struct TextosInstalacao {
    QString tituloDepartamento;
    QString siglaDepartamento;
    QString nomeOrganizacao;
    QString nomeOrganizacaoResumido;
    QString enderecoDownload;  // the download page named by the version gate
    QString departamentoTi;    // referred to by the "Não foi possível excluir!" message
    QString telefoneTi;
    QString enderecoWebTi;
    QString cidade;
    QString estado;
    QString diretor;                // the department director's name, as signed on letters
    QString cargoDiretor;           // the director's title
    QString cargoDiretora;          // the same title in the feminine, for the pensioners' letter
    QString nomeEstado;             // the state's name, as letters write it
    QString telefonesDepartamento;  // the department's two numbers, "(91) ... e (91) ..."
    QString enderecoOrganizacao;    // the organisation's address and telephone line
    QString faxOrganizacao;         // its fax line
    QString estadoNatal;            // home state offered first by the servant form
    QString cidadeNatal;
    QString copiaOculta;  // e-mail blind-copy list, comma separated
    // The academic system's stored form of a new account's initial password:
    // 24 hexadecimal digits (empty: not configured, no account can be made).
    QString senhaInicialAcademico;
    QString pastaExportacao;  // initial folder of export files
    // The line of the institutional e-mail notice that tells the first
    // password: "%1" stands for the servant's first name (in lower case)
    // followed by the three-digit suffix.
    QString linhaSenhaInicialEmail;
    QString sufixoSenhaInicialEmail;
};

// The department's mailbox, from which the program's messages go out.
// Host, port and authentication type come from the database (the unit 8
// row); the identity and the secret come from here.
struct ConfiguracaoEmail {
    QString remetenteNome;
    QString remetenteEmail;
    QString conta;  // the SMTP account name
    QString senha;  // from "senha" or the environment variable named by "senha_env"
    // STARTTLS: "se_oferecido" (default), "exigido" (refuse a server without
    // it) or "nunca".
    QString tls = QStringLiteral("se_oferecido");
    QString certificados;  // CA bundle trusted besides the system's (optional)
};

// The program's configuration, read from an INI file. Credentials never
// live in the program: passwords come from the file or from environment
// variables it names, and a PostgreSQL connection left partly empty uses
// libpq's own variables and service files.
struct Configuracao {
    db::ConfiguracaoConexao banco;  // the main database
    // How the workstations log in to PostgreSQL ([banco] autenticacao): all
    // with the one account of [banco] ("compartilhada", the default), or each
    // user with a role of their own and the password typed at login
    // ("por_usuario"), so that the server itself holds the user to the
    // profile and campus. The role is named from the matriculation
    // (nucleo::papelDoUsuario).
    enum class Autenticacao { ContaCompartilhada, PorUsuario };
    Autenticacao autenticacao = Autenticacao::ContaCompartilhada;
    // The academic system's database: SQL Server in production ("sqlserver"),
    // a stand-in on SQLite or PostgreSQL for the demo and the tests.
    db::ConfiguracaoConexao academico;
    // Whether the academic database was configured (its own section, or the
    // demo's stand-in): without it nothing is exported, rather than into a
    // stand-in inside the main database.
    bool academicoConfigurado = false;
    db::ConfiguracaoConexao carteira;  // the identity card's print connection
    bool carteiraUsaBancoPrincipal = true;
    bool bancoDemo = false;  // no configuration: embedded demo database
    ConfiguracaoEmail email;
    // Unsafe legacy switch: also keep a changed password in clear text in
    // VORK_USUARIOS.PASSWORD for legacy systems that still read it.
    bool gravarSenhaEmClaro = false;
    TextosInstalacao textos;
    QString arquivo;  // the INI file read, empty for defaults

    // Where the file comes from: the --config argument, else
    // $CADASTRO_RH_CONFIG, else the user's configuration folder, else the
    // installation's file (caminhoConfiguracaoSistema); one file is read,
    // never two merged. Without any file the defaults (demo database) apply.
    static Configuracao carregar(const std::optional<QString>& argumentoConfig);
    // The same with another installation's file (the tests').
    static Configuracao carregar(const std::optional<QString>& argumentoConfig,
                                 const QString& arquivoSistema);
    // /etc/cadastro-rh/cadastro-rh.ini for a build installed under /usr.
    static QString caminhoConfiguracaoSistema();
    static Configuracao lerArquivo(const QString& caminho);
    static Configuracao padrao();
    // After a login as the user's own role: the main connection, and the
    // identity card's when it is the main database, log in as that role.
    void usarPapelDoUsuario(const QString& papel, const QString& senha);
    static QString caminhoBancoDemo();
    // The stand-in of the academic system's database beside the demo database.
    static QString caminhoAcademicoDemo();
};

}  // namespace rh::nucleo
