/*
 * Tests how Configuracao builds its settings: the demo SQLite defaults when no file exists, the
 * single file chosen among --config, CADASTRO_RH_CONFIG, the user's and the installation's, and
 * the reading of each section. Passwords come from the environment variables that senha_env names.
 * Unknown drivers, TLS modes and authentication modes, bad timeouts and badly formed academic
 * passwords are refused with std::runtime_error. Several tests change environment variables that
 * the lookup reads. The last fixture opens a real PostgreSQL connection to check that an empty
 * database name falls through to PGDATABASE.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

#include "nucleo/configuracao/Configuracao.h"
#include "support/BancoDeTeste.h"

using rh::nucleo::Configuracao;

namespace {

// Writes conteudo to rh.ini inside dir and replaces any earlier content, so a test that calls it
// several times reads only its latest text. The QFile closes when the function returns, before the
// caller reads the file.
QString escrever(QTemporaryDir& dir, const QByteArray& conteudo) {
    QString caminho = dir.filePath("rh.ini");
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return caminho;
}

TEST(Configuracao, SemArquivoUsaOBancoDeDemonstracao) {
    // Cleared first so a value set in the shell cannot steer the result.
    qunsetenv("CADASTRO_RH_CONFIG");
    const Configuracao c = Configuracao::padrao();
    EXPECT_TRUE(c.bancoDemo);
    EXPECT_EQ(c.banco.driver, "sqlite");
    EXPECT_TRUE(c.banco.banco.endsWith("cadastro-rh-demo.db"));
    EXPECT_FALSE(c.gravarSenhaEmClaro);
}

// The file read, in order: --config, $CADASTRO_RH_CONFIG, the user's, the
// installation's; only one, never two merged.
TEST(Configuracao, ProcuraUmArquivoNaOrdemEOSistemaSoSemODoUsuario) {
    QTemporaryDir dir;
    const QByteArray xdgAntes = qgetenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME is pointed into the temporary folder so the user's configuration path lands
    // there. The assertion stops the test on a platform where QStandardPaths ignores it.
    qputenv("XDG_CONFIG_HOME", dir.filePath("xdg").toUtf8());
    const QString pastaUsuario =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    ASSERT_TRUE(pastaUsuario.startsWith(dir.filePath("xdg")));
    // Creates the folders the path needs and writes a file whose titulo_departamento tells which
    // file was read.
    const auto arquivo = [&](const QString& caminho, const QByteArray& titulo) {
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[instalacao]\ntitulo_departamento=" + titulo + "\n");
        // Only the installation's file names its sigla: a file read after
        // another would show it.
        if (titulo == "Sistema") f.write("sigla_departamento=SIS\n");
        return caminho;
    };
    const QString sistema = dir.filePath("etc/cadastro-rh.ini");
    const QString usuario = QDir(pastaUsuario).filePath("cadastro-rh.ini");
    const QString variavel = dir.filePath("variavel.ini");
    const QString argumento = dir.filePath("argumento.ini");

    struct Caso {
        const char* quando;
        bool comSistema, comUsuario, comVariavel, comArgumento;
        const char* titulo;  // null: the defaults, no file
    };
    const Caso casos[] = {
        {"nenhum arquivo", false, false, false, false, nullptr},
        {"somente o da instalação", true, false, false, false, "Sistema"},
        {"o do usuário vence o da instalação", true, true, false, false, "Usuário"},
        {"a variável vence o do usuário", true, true, true, false, "Variável"},
        {"--config vence todos", true, true, true, true, "Argumento"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quando);
        // All four files are removed before each case, so no case sees a file left by the previous
        // one.
        for (const QString& f : {sistema, usuario, variavel, argumento}) QFile::remove(f);
        if (c.comSistema) arquivo(sistema, "Sistema");
        if (c.comUsuario) arquivo(usuario, "Usuário");
        if (c.comVariavel)
            qputenv("CADASTRO_RH_CONFIG", arquivo(variavel, "Variável").toUtf8());
        else
            qunsetenv("CADASTRO_RH_CONFIG");
        // The --config path goes in as an optional, and nullopt means no such argument.
        const auto config =
            c.comArgumento ? std::optional(arquivo(argumento, "Argumento")) : std::nullopt;
        // The installation's path is passed in, so the test never reads a real system file.
        const Configuracao lida = Configuracao::carregar(config, sistema);
        if (!c.titulo) {
            EXPECT_TRUE(lida.arquivo.isEmpty());
            EXPECT_TRUE(lida.bancoDemo);
            continue;
        }
        EXPECT_EQ(lida.textos.tituloDepartamento, QString::fromUtf8(c.titulo));
        // For Usuário, Variável and Argumento the expected CGP shows that no value was also taken
        // from the installation's file.
        EXPECT_EQ(lida.textos.siglaDepartamento,
                  QString::fromUtf8(c.titulo) == "Sistema" ? "SIS" : "CGP");
    }
    // Both variables are put back for the tests that follow.
    qunsetenv("CADASTRO_RH_CONFIG");
    qputenv("XDG_CONFIG_HOME", xdgAntes);
}

// The sample the package installs in /etc/cadastro-rh: every key commented,
// so a workstation opens the demo database with the defaults until the
// administrator edits it.
TEST(Configuracao, ModeloDaInstalacaoAbreADemonstracao) {
    // RH_PASTA_FONTES is the source folder, so this reads the sample file kept under pacote/.
    const Configuracao modelo =
        Configuracao::lerArquivo(QStringLiteral(RH_PASTA_FONTES "/pacote/cadastro-rh.ini"));
    const Configuracao padrao = Configuracao::padrao();
    EXPECT_TRUE(modelo.bancoDemo);
    EXPECT_EQ(modelo.banco.banco, padrao.banco.banco);
    EXPECT_EQ(modelo.academico.banco, padrao.academico.banco);
    // Even with every key commented, the academic connection counts as configured, as in the
    // defaults.
    EXPECT_TRUE(modelo.academicoConfigurado);
    EXPECT_EQ(modelo.textos.tituloDepartamento, padrao.textos.tituloDepartamento);
    EXPECT_EQ(modelo.textos.nomeOrganizacao, padrao.textos.nomeOrganizacao);
    EXPECT_EQ(modelo.textos.senhaInicialAcademico, padrao.textos.senhaInicialAcademico);
    EXPECT_EQ(modelo.email.remetenteEmail, padrao.email.remetenteEmail);
    EXPECT_FALSE(modelo.gravarSenhaEmClaro);
}

TEST(Configuracao, LeConexoesTextosESenhaDoAmbiente) {
    QTemporaryDir dir;
    // senha_env names this variable, so the password itself never sits in the file; [banco] and
    // [email] both take theirs from it.
    qputenv("RH_SENHA_TESTE", "segredo");
    const Configuracao c = Configuracao::lerArquivo(escrever(
        dir,
        "[banco]\ndriver=postgres\nservidor=db.exemplo\nporta=5433\nbanco=rh\nusuario=rh\nsenha_"
        "env=RH_SENHA_TESTE\n"
        "[instalacao]\ntitulo_departamento=Diretoria de Pessoas\nendereco_download=https://x/y\n"
        "[seguranca]\ngravar_senha_em_claro=true\n"
        "[email]\nremetente_email=cgp@x.br\nconta=cgp\nsenha_env=RH_SENHA_TESTE\ntls=exigido\n"));
    EXPECT_EQ(c.banco.driver, "postgres");
    EXPECT_EQ(c.banco.servidor, "db.exemplo");
    EXPECT_EQ(c.banco.porta, 5433);
    EXPECT_EQ(c.banco.senha, "segredo");
    EXPECT_FALSE(c.bancoDemo);
    // With no section of its own, the carteira connection uses the main database and copies its
    // server.
    EXPECT_TRUE(c.carteiraUsaBancoPrincipal);
    EXPECT_EQ(c.carteira.servidor, "db.exemplo");
    // The academic connection falls back to the main database's name but is not counted as
    // configured.
    EXPECT_EQ(c.academico.banco, "rh");
    EXPECT_FALSE(c.academicoConfigurado);
    EXPECT_EQ(c.textos.tituloDepartamento, "Diretoria de Pessoas");
    EXPECT_EQ(c.textos.enderecoDownload, "https://x/y");
    EXPECT_TRUE(c.gravarSenhaEmClaro);
    // descricao() describes the connection without including the password.
    EXPECT_FALSE(c.banco.descricao().contains("segredo"));
    EXPECT_EQ(c.email.remetenteEmail, "cgp@x.br");
    EXPECT_EQ(c.email.conta, "cgp");
    EXPECT_EQ(c.email.senha, "segredo");
    EXPECT_EQ(c.email.tls, "exigido");
}

TEST(Configuracao, ErrosDizemOQueEstaErrado) {
    QTemporaryDir dir;
    // A missing file throws. An unknown driver throws with a message naming the value, and an
    // unknown tls value throws as well.
    EXPECT_THROW(Configuracao::lerArquivo(dir.filePath("nao-existe.ini")), std::runtime_error);
    try {
        Configuracao::lerArquivo(escrever(dir, "[banco]\ndriver=oracle\n"));
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("oracle"), std::string::npos);
    }
    EXPECT_THROW(Configuracao::lerArquivo(escrever(dir, "[email]\ntls=talvez\n")),
                 std::runtime_error);
}

// How the workstations log in: the shared account unless the file asks for
// each user's own role, which only PostgreSQL has; after the login the role
// is the session's, the identity card's connection included.
TEST(Configuracao, AutenticacaoCompartilhadaOuPorUsuario) {
    QTemporaryDir dir;
    using A = Configuracao::Autenticacao;
    const struct {
        const char* ini;
        std::optional<A> esperada;  // nothing: refused
    } casos[] = {
        {"[banco]\ndriver=postgres\nusuario=rh_app\n", A::ContaCompartilhada},
        {"[banco]\ndriver=postgres\nautenticacao=compartilhada\n", A::ContaCompartilhada},
        {"[banco]\ndriver=postgres\nautenticacao=Por_Usuario\n", A::PorUsuario},
        {"[banco]\ndriver=postgres\nautenticacao=kerberos\n", std::nullopt},
        {"[banco]\ndriver=sqlite\nbanco=x.db\nautenticacao=por_usuario\n", std::nullopt},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.ini);
        const QString arquivo = escrever(dir, caso.ini);
        if (!caso.esperada) {
            EXPECT_THROW(Configuracao::lerArquivo(arquivo), std::runtime_error);
            continue;
        }
        EXPECT_EQ(Configuracao::lerArquivo(arquivo).autenticacao, *caso.esperada);
    }
    Configuracao c = Configuracao::lerArquivo(
        escrever(dir, "[banco]\ndriver=postgres\nservidor=db\nautenticacao=por_usuario\n"));
    // usarPapelDoUsuario swaps in the user's role and password on both the main and the carteira
    // connections and keeps the server.
    c.usarPapelDoUsuario("rh_1000002", "segredo");
    EXPECT_EQ(c.banco.usuario, "rh_1000002");
    EXPECT_EQ(c.banco.senha, "segredo");
    EXPECT_EQ(c.carteira.usuario, "rh_1000002");
    EXPECT_EQ(c.carteira.servidor, "db");
}

TEST(Configuracao, ArquivoSqliteRelativoAoIni) {
    QTemporaryDir dir;
    const Configuracao c =
        Configuracao::lerArquivo(escrever(dir, "[banco]\ndriver=sqlite\nbanco=dados/rh.db\n"));
    // A relative SQLite path is resolved against the ini's folder, so dados/rh.db ends up inside
    // the temporary folder.
    EXPECT_EQ(c.banco.banco, dir.filePath("dados/rh.db"));
}

TEST(Configuracao, AcademicoNoSqlServerComSenhaInicialConfigurada) {
    QTemporaryDir dir;
    // A password containing a semicolon must arrive unchanged.
    qputenv("RH_SENHA_ACADEMICO", "x;y");
    const Configuracao c = Configuracao::lerArquivo(escrever(
        dir,
        "[banco]\ndriver=postgres\nbanco=rh\n"
        "[academico]\ndriver=sqlserver\nservidor=sql.escola\nporta=1433\nbanco=QACADEMICO\n"
        "usuario=rh\nsenha_env=RH_SENHA_ACADEMICO\ndriver_odbc=FreeTDS\n"
        "[instalacao]\nsenha_inicial_academico=a1b2c3d4e5f60718293a4b5c\n"));
    EXPECT_EQ(c.academico.driver, "sqlserver");
    EXPECT_EQ(c.academico.servidor, "sql.escola");
    EXPECT_EQ(c.academico.banco, "QACADEMICO");
    EXPECT_EQ(c.academico.senha, "x;y");
    EXPECT_EQ(c.academico.driverOdbc, "FreeTDS");
    EXPECT_TRUE(c.academicoConfigurado);
    EXPECT_EQ(c.textos.senhaInicialAcademico, "a1b2c3d4e5f60718293a4b5c");
}

TEST(Configuracao, SenhaInicialDoAcademicoNuncaVemDoPrograma) {
    QTemporaryDir dir;
    // The demo has a stand-in academic database and a password for it.
    const Configuracao demo = Configuracao::padrao();
    // The demo points the academic connection at its own demo file and sets a 24-character initial
    // password.
    EXPECT_TRUE(demo.academico.banco.endsWith("cadastro-rh-academico-demo.db"));
    EXPECT_EQ(demo.textos.senhaInicialAcademico.size(), 24);
    EXPECT_TRUE(demo.academicoConfigurado);
    // A real installation that does not configure one has none.
    const Configuracao semSenha = Configuracao::lerArquivo(
        escrever(dir, "[banco]\ndriver=postgres\nbanco=rh\n[academico]\ndriver=sqlserver\n"));
    // With [academico] present but no senha_inicial_academico, the password stays empty. Below it,
    // three files are refused: sqlserver as the main driver, a password that is a plain word, and
    // one of 23 upper-case characters where the accepted form has 24 in lower case.
    EXPECT_TRUE(semSenha.textos.senhaInicialAcademico.isEmpty());
    // SQL Server is the academic system's, never the main database's, and the
    // password has the academic system's form.
    for (const QByteArray& ini :
         {QByteArray("[banco]\ndriver=sqlserver\n"),
          QByteArray("[instalacao]\nsenha_inicial_academico=matricula\n"),
          QByteArray("[instalacao]\nsenha_inicial_academico=A1B2C3D4E5F60718293A4B5\n")})
        EXPECT_THROW(Configuracao::lerArquivo(escrever(dir, ini)), std::runtime_error)
            << ini.data();
}

}  // namespace

namespace {

// The timeouts and the reconnection of each connection: defaults, values in
// seconds (a decimal comma too) and the refusals.
TEST(Configuracao, EsperaDeBloqueioETentativasDeReconexao) {
    QTemporaryDir dir;
    const Configuracao padrao = Configuracao::lerArquivo(escrever(dir, "[banco]\ndriver=sqlite\n"));
    // Without these keys a connection waits 10000 ms on a lock and tries 5 reconnections.
    EXPECT_EQ(padrao.banco.esperaBloqueioMs, 10000);
    EXPECT_EQ(padrao.banco.tentativasReconexao, 5);
    const Configuracao c = Configuracao::lerArquivo(
        escrever(dir,
                 "[banco]\ndriver=postgres\nespera_bloqueio=2,5\ntentativas_reconexao=3\n"
                 "[academico]\ndriver=sqlserver\nservidor=qa\nespera_bloqueio=30\n"));
    // Values are in seconds and accept a decimal comma, so 2,5 gives 2500 ms and 30 gives 30000.
    // The carteira connection copies the main one's 2500.
    EXPECT_EQ(c.banco.esperaBloqueioMs, 2500);
    EXPECT_EQ(c.banco.tentativasReconexao, 3);
    EXPECT_EQ(c.academico.esperaBloqueioMs, 30000);
    EXPECT_EQ(c.carteira.esperaBloqueioMs, 2500);
    // Zero, negative and non-numeric waits are refused, as are a non-numeric count and an
    // out-of-range one such as 99. Each message begins with the section's name.
    for (const char* errado : {"espera_bloqueio=0", "espera_bloqueio=dez", "espera_bloqueio=-1",
                               "tentativas_reconexao=x", "tentativas_reconexao=99"}) {
        SCOPED_TRACE(errado);
        try {
            Configuracao::lerArquivo(
                escrever(dir, QByteArray("[banco]\ndriver=postgres\n") + errado + "\n"));
            ADD_FAILURE() << "aceito";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Configuração [banco]: "))
                << e.what();
        }
    }
}

// A PostgreSQL section without banco= leaves the name to libpq (PGDATABASE,
// a service file), as the README says, instead of the demo file's path; so
// does any section of another kind than the one it defaults to.
TEST(Configuracao, PostgresSemBancoNaoHerdaOArquivoDeDemonstracao) {
    QTemporaryDir dir;
    const Configuracao c =
        Configuracao::lerArquivo(escrever(dir,
                                          "[banco]\ndriver=postgres\nservidor=db.exemplo\n"
                                          "[academico]\ndriver=sqlserver\nservidor=qa.exemplo\n"));
    // With no banco= the name stays empty for the main, carteira and academic connections instead
    // of taking the demo path. The academic server is still read.
    EXPECT_TRUE(c.banco.banco.isEmpty()) << c.banco.banco.toStdString();
    EXPECT_TRUE(c.carteira.banco.isEmpty());
    EXPECT_TRUE(c.academico.banco.isEmpty()) << c.academico.banco.toStdString();
    EXPECT_EQ(c.academico.servidor, "qa.exemplo");
}

// A value with commas is read whole (QSettings splits it into a list, which
// once made the blind-copy list empty).
TEST(Configuracao, ValorComVirgulasLidoInteiro) {
    QTemporaryDir dir;
    const Configuracao c = Configuracao::lerArquivo(
        escrever(dir, "[instalacao]\ncopia_oculta=a@x.br,b@y.br, c@z.br\n"));
    // The three addresses come back joined by commas, and the blank after the second comma is
    // dropped.
    EXPECT_EQ(c.textos.copiaOculta, "a@x.br,b@y.br,c@z.br");
}

// Runs on the test database, whichever backend it uses.
class ConfiguracaoPostgresTest : public rh::teste::TesteComBanco {};

// And the connection then goes to the database PGDATABASE names.
TEST_F(ConfiguracaoPostgresTest, SemBancoConectaAoDoPgdatabase) {
    if (!ehPostgres()) GTEST_SKIP() << "PGDATABASE é do PostgreSQL";
    QTemporaryDir dir;
    // The server, port and user of the test database go into a file that has no banco=.
    const auto& servidor = banco().configuracao();
    const Configuracao c = Configuracao::lerArquivo(escrever(
        dir, QStringLiteral("[banco]\ndriver=postgres\nservidor=%1\nporta=%2\nusuario=%3\n")
                 .arg(servidor.servidor)
                 .arg(servidor.porta)
                 .arg(servidor.usuario)
                 .toUtf8()));
    // The earlier PGDATABASE is saved, then restored or unset at the end.
    const QByteArray antes = qgetenv("PGDATABASE");
    qputenv("PGDATABASE", servidor.banco.toUtf8());
    rh::db::Conexao conexao(c.banco, nullptr);
    conexao.abrir();
    // The server reports the very database that PGDATABASE named.
    EXPECT_EQ(conexao.valor("SELECT current_database()").toString(), servidor.banco);
    if (antes.isNull())
        qunsetenv("PGDATABASE");
    else
        qputenv("PGDATABASE", antes);
}

}  // namespace
