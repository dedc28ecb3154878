// The production path of a PostgreSQL server, as the README tells the DBA:
// the roles and the database from criar-banco-postgres.sql, the schema made
// and upgraded by the owner role through the program itself (--init-db), the
// program's role given only the grants of permissoes-postgres.sql (psql, as
// the DBA runs them), and the program working as that role.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "EsquemaAnterior.h"
#include "app/JanelasDoPrograma.h"
#include "app/demo/InicializacaoBanco.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "support/BancoDeTeste.h"
#include "support/TextosNasFalhas.h"

namespace rh::teste {
namespace {

QString script(const char* nome) {
    QFile f(QStringLiteral(RH_PASTA_FONTES "/pacote/") + QLatin1String(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

class BancoDeProducaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (backendDoTeste() != Backend::Postgres || !postgresDisponivel())
            GTEST_SKIP() << "papéis e permissões só existem no servidor (RH_TEST_PG)";
        const QString sufixo = QString::number(QCoreApplication::applicationPid());
        m_admin = QStringLiteral("rh_admin_") + sufixo;
        m_app = QStringLiteral("rh_app_") + sufixo;
        m_servidor = db::ConfiguracaoConexao::postgresDePares(qEnvironmentVariable("RH_TEST_PG"));
        if (m_servidor.banco.isEmpty()) m_servidor.banco = QStringLiteral("postgres");
        m_banco = m_servidor;
        m_banco.banco = QStringLiteral("rh_producao_") + sufixo;
        apagar();
    }
    void TearDown() override {
        if (!m_admin.isEmpty()) apagar();
    }

    // As the DBA: the database and both roles go, whatever the test left.
    void apagar() {
        const SaidaCliente r = executarNoCliente(
            m_servidor, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE);\n"
                                       "DROP ROLE IF EXISTS %2;\nDROP ROLE IF EXISTS %3;\n")
                            .arg(m_banco.banco, m_admin, m_app));
        EXPECT_EQ(r.status, 0) << r.erros.toStdString();
    }

    db::ConfiguracaoConexao como(const QString& papel) const {
        db::ConfiguracaoConexao c = m_banco;
        c.usuario = papel;
        return c;
    }

    // psql as the owner role, with the script's variable naming the
    // program's role.
    void darPermissoes() {
        const SaidaCliente r = executarNoCliente(
            m_banco,
            QStringLiteral("\\set app ") + m_app + '\n' + script("permissoes-postgres.sql"),
            m_admin);
        ASSERT_EQ(r.status, 0) << r.erros.toStdString();
    }

    // An INI file of a workstation (or of the DBA's machine) for a role.
    QString configuracao(const QString& papel) {
        const QString caminho = m_pasta.filePath(papel + QStringLiteral(".ini"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[banco]\ndriver=postgres\nservidor=%1\nporta=%2\nbanco=%3\n"
                               "usuario=%4\n")
                    .arg(m_banco.servidor)
                    .arg(m_banco.porta)
                    .arg(m_banco.banco, papel)
                    .toUtf8());
        return caminho;
    }

    // The program itself, as the DBA or a scheduled job runs it.
    struct Execucao {
        int status = -1;
        QString saida, erros;
    };
    Execucao programa(const QStringList& argumentos) {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("RH_USUARIO"), QStringLiteral("1000001"));
        ambiente.insert(QStringLiteral("RH_SENHA"), QStringLiteral("admin123"));
        ambiente.insert(QStringLiteral("HOME"), m_pasta.path());
        p.setProcessEnvironment(ambiente);
        p.start(QStringLiteral(RH_EXECUTAVEL), argumentos);
        p.waitForFinished(600'000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    QString m_admin, m_app;
    db::ConfiguracaoConexao m_servidor, m_banco;
    QTemporaryDir m_pasta;
};

TEST_F(BancoDeProducaoTest, ODbaCriaAtualizaEOProgramaSoTemSuasPermissoes) {
    // The DBA's first step, as a superuser.
    const SaidaCliente criado = executarNoCliente(
        m_servidor, QStringLiteral("\\set admin %1\n\\set app %2\n\\set banco %3\n")
                            .arg(m_admin, m_app, m_banco.banco) +
                        script("criar-banco-postgres.sql"));
    ASSERT_EQ(criado.status, 0) << criado.erros.toStdString();

    // The database of the earlier release, made and filled by the owner
    // role, in use by the program's role.
    {
        db::Conexao dono(como(m_admin), app::esquemasDoPrograma().catalogo());
        dono.abrir();
        app::inicializarBanco(dono, esquemasDaVersaoAnterior(), 40);
    }
    darPermissoes();
    const auto antes = [&] {
        db::Conexao dono(como(m_admin), app::esquemasDoPrograma().catalogo());
        dono.abrir();
        return linhasDasTabelas(dono);
    }();

    // The program's role cannot upgrade: it is told so and nothing changes.
    {
        const Execucao recusada = programa({"--config", configuracao(m_app), "--init-db"});
        EXPECT_EQ(recusada.status, 1) << recusada.saida.toStdString();
        // The server's code of a missing right, in any language.
        EXPECT_TRUE(recusada.erros.contains(QStringLiteral("(42501)")))
            << recusada.erros.toStdString();
    }

    // The upgrade, by the owner role through the program; then the grants
    // again, for the tables it may have made.
    const Execucao atualizacao = programa({"--config", configuracao(m_admin), "--init-db"});
    ASSERT_EQ(atualizacao.status, 0) << atualizacao.erros.toStdString();
    EXPECT_TRUE(atualizacao.saida.contains(QStringLiteral("migração(ões) aplicada(s)")))
        << atualizacao.saida.toStdString();
    darPermissoes();
    {
        db::Conexao dono(como(m_admin), app::esquemasDoPrograma().catalogo());
        dono.abrir();
        EXPECT_EQ(linhasPerdidas(antes, linhasDasTabelas(dono)), QString());
    }

    // The program's role: the start-up finds nothing to do, a file job runs.
    db::Conexao doPrograma(como(m_app), app::esquemasDoPrograma().catalogo());
    doPrograma.abrir();
    EXPECT_EQ(app::inicializarBanco(doPrograma, app::esquemasDoPrograma(), {}).migracoesAplicadas,
              0);
    const QString ponto = m_pasta.filePath(QStringLiteral("ponto.txt"));
    const Execucao lista =
        programa({"--config", configuracao(m_app), "--lista-ponto", "-1", "--saida", ponto});
    EXPECT_EQ(lista.status, 0) << lista.erros.toStdString();
    EXPECT_GT(QFile(ponto).size(), 0);

    // It writes the data, and the history records who did it...
    doPrograma.definirIdentidade(QStringLiteral("1000001"), QStringLiteral("RH-ESTACAO-01"));
    const qlonglong ultimo =
        doPrograma.valor(QStringLiteral("SELECT MAX(CODHISTORICO) FROM RECH_HISTORICOSERVIDORES"))
            .toLongLong();
    doPrograma.executar(QStringLiteral(
        "UPDATE VORK_USUARIOS SET CELULAR = '(91) 90000-0001' WHERE CODUSUARIO = (SELECT "
        "MAX(CODSERVIDOR) FROM VORK_SERVIDORES)"));
    EXPECT_EQ(doPrograma
                  .valor(QStringLiteral("SELECT COLUNA || ' ' || USUARIO FROM "
                                        "RECH_HISTORICOSERVIDORES WHERE CODHISTORICO > :U"),
                         {{QStringLiteral("U"), ultimo}})
                  .toString(),
              "CELULAR 1000001");

    // ...but changes neither the history, nor the migrations, nor the schema.
    for (const char* proibido :
         {"UPDATE RECH_HISTORICOSERVIDORES SET VALORNOVO = 'x'",
          "DELETE FROM RECH_HISTORICOSERVIDORES", "TRUNCATE RECH_HISTORICOSERVIDORES",
          "INSERT INTO RECH_HISTORICOSERVIDORES (DTALTERACAO, TABELA, OPERACAO, COLUNA) VALUES "
          "(LOCALTIMESTAMP, 'VORK_USUARIOS', 'A', 'NOME')",
          "DELETE FROM RECH_MIGRACOES", "CREATE TABLE RH_ALHEIA (X INTEGER)",
          "ALTER TABLE VORK_USUARIOS ADD COLUMN X INTEGER", "DROP VIEW VORK_VW_SERVIDORES",
          "DROP TABLE VORK_DEPENDENTES", "TRUNCATE VORK_DEPENDENTES",
          "CREATE INDEX IX_ALHEIO ON VORK_USUARIOS (NOME)"}) {
        EXPECT_THROW(doPrograma.executar(QString::fromLatin1(proibido)), db::ErroBanco) << proibido;
    }

    // Each user with a role of their own: the owner may create roles, the
    // DBA synchronises the authorised users with an initial password from a
    // file, and a file job runs as the user's own role with that password.
    const SaidaCliente createRole =
        executarNoCliente(m_servidor, QStringLiteral("ALTER ROLE %1 CREATEROLE;\n").arg(m_admin));
    ASSERT_EQ(createRole.status, 0) << createRole.erros.toStdString();
    const auto apagarPapeis = qScopeGuard([&] {
        executarNoCliente(
            m_servidor,
            QStringLiteral("DROP ROLE IF EXISTS rh_1000001, rh_1000002, rh_1000003;\n"));
    });
    const QString arquivoSenha = m_pasta.filePath(QStringLiteral("senha-inicial.txt"));
    {
        QFile f(arquivoSenha);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("admin123\n");
    }
    const Execucao sincronizada =
        programa({"--config", configuracao(m_admin), "--sincronizar-usuarios", "--senha-inicial",
                  arquivoSenha});
    ASSERT_EQ(sincronizada.status, 0) << sincronizada.erros.toStdString();
    EXPECT_TRUE(sincronizada.saida.contains(QStringLiteral("criado: rh_1000001 (A)")))
        << sincronizada.saida.toStdString();
    EXPECT_FALSE(
        QString(sincronizada.saida + sincronizada.erros).contains(QStringLiteral("admin123")));
    QFile porUsuario(configuracao(m_app));
    ASSERT_TRUE(porUsuario.open(QIODevice::Append));
    porUsuario.write("autenticacao=por_usuario\n");
    porUsuario.close();
    const QString pontoDoUsuario = m_pasta.filePath(QStringLiteral("ponto-usuario.txt"));
    const Execucao doUsuario = programa(
        {"--config", porUsuario.fileName(), "--lista-ponto", "-1", "--saida", pontoDoUsuario});
    EXPECT_EQ(doUsuario.status, 0) << doUsuario.erros.toStdString();
    EXPECT_GT(QFile(pontoDoUsuario).size(), 0);
}

}  // namespace
}  // namespace rh::teste
