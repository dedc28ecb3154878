/*
 * Gives each database test its own throwaway database: a SQLite file inside the fixture's
 * temporary folder, or a new database on the PostgreSQL server named by RH_TEST_PG, dropped when
 * BancoTemporario is destroyed. TesteComBanco sets the order of steps: skip when PostgreSQL has no
 * server, create the database, open one connection, let the subclass build its schema, and on
 * teardown close the connection before the database goes. executarNoCliente writes the same
 * database from a separate process, the backend's own command-line client.
 */
#include "BancoDeTeste.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QProcess>

#include "platform/db/ErroBanco.h"

namespace rh::teste {

Backend backendDoTeste() {
    // Only the text postgres, in any case, selects PostgreSQL; an unset, empty or other value such
    // as pg falls back to SQLite.
    return qEnvironmentVariable("RH_TEST_BACKEND")
                       .compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0
               ? Backend::Postgres
               : Backend::Sqlite;
}

bool postgresDisponivel() {
    return !qEnvironmentVariable("RH_TEST_PG").trimmed().isEmpty();
}

namespace {

db::ConfiguracaoConexao servidorDeTeste() {
    db::ConfiguracaoConexao c =
        db::ConfiguracaoConexao::postgresDePares(qEnvironmentVariable("RH_TEST_PG"));
    // With no dbname in the settings, the maintenance connection goes to the postgres database,
    // since DROP DATABASE cannot run while connected to the database it drops.
    if (c.banco.isEmpty()) c.banco = QStringLiteral("postgres");
    return c;
}

QString nomeNovoBanco() {
    // The process id keeps parallel test processes apart, and the atomic counter keeps the
    // databases of one process apart: pid 4321 gives rh_teste_4321_0, then rh_teste_4321_1.
    static QAtomicInt contador;
    return QStringLiteral("rh_teste_%1_%2")
        .arg(QCoreApplication::applicationPid())
        .arg(contador.fetchAndAddRelaxed(1));
}

}  // namespace

BancoTemporario::BancoTemporario(std::shared_ptr<const db::Catalogo> catalogo)
    : m_catalogo(catalogo ? std::move(catalogo) : std::make_shared<db::Catalogo>()) {
    if (backendDoTeste() == Backend::Sqlite) {
        m_configuracao.driver = QStringLiteral("sqlite");
        m_configuracao.banco = m_pasta.filePath(QStringLiteral("teste.db"));
        return;
    }
    if (!postgresDisponivel()) throw db::ErroBanco(QStringLiteral("RH_TEST_PG não definido."));
    // Only this path assigns m_servidor, and the destructor tells a PostgreSQL database from a
    // SQLite file by its driver.
    m_servidor = servidorDeTeste();
    m_configuracao = m_servidor;
    m_configuracao.banco = nomeNovoBanco();
    db::Conexao manutencao(m_servidor, m_catalogo);
    manutencao.abrir();
    // PostgreSQL accepts a collation other than template1's only when copying template0; the fixed
    // C.UTF-8 settings keep sorting independent of the server's locale.
    manutencao.executar(
        "CREATE DATABASE " + m_configuracao.banco +
        " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'");
}

BancoTemporario::~BancoTemporario() {
    if (m_servidor.driver != QLatin1String("postgres")) return;
    try {
        db::Conexao manutencao(m_servidor, m_catalogo);
        manutencao.abrir();
        // WITH (FORCE) ends any session still connected. Errors become a test failure instead of
        // an exception, because an exception leaving a destructor would terminate the run.
        manutencao.executar("DROP DATABASE IF EXISTS " + m_configuracao.banco + " WITH (FORCE)");
    } catch (const std::exception& e) {
        ADD_FAILURE() << "não foi possível apagar o banco de teste: " << e.what();
    }
}

std::unique_ptr<db::Conexao> BancoTemporario::conectar() const {
    auto c = std::make_unique<db::Conexao>(m_configuracao, m_catalogo);
    c->abrir();
    return c;
}

SaidaCliente executarNoCliente(const db::ConfiguracaoConexao& banco, const QString& sql,
                               const QString& usuario) {
    QProcess cliente;
    if (banco.driver == QLatin1String("sqlite")) {
        cliente.setProgram(QStringLiteral("sqlite3"));
        cliente.setArguments({QStringLiteral("-bail"), banco.banco});
    } else {
        QStringList pares;
        if (!banco.servidor.isEmpty()) pares << "host=" + banco.servidor;
        if (banco.porta > 0) pares << "port=" + QString::number(banco.porta);
        // psql receives all settings as one libpq key=value string in place of a database name,
        // and the password goes through PGPASSWORD, so it never appears in the argument list.
        pares << "user=" + (usuario.isEmpty() ? banco.usuario : usuario);
        pares << "dbname=" + banco.banco;
        cliente.setProgram(QStringLiteral("psql"));
        // -X skips the user's psqlrc, and ON_ERROR_STOP makes psql stop at the first failing
        // statement with a non-zero exit status, as -bail does for sqlite3.
        cliente.setArguments({QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                              QStringLiteral("ON_ERROR_STOP=1"), pares.join(QLatin1Char(' '))});
        if (!banco.senha.isEmpty()) {
            QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
            ambiente.insert(QStringLiteral("PGPASSWORD"), banco.senha);
            cliente.setProcessEnvironment(ambiente);
        }
    }
    cliente.start();
    SaidaCliente r;
    if (!cliente.waitForStarted()) {
        r.erros = cliente.program() + QStringLiteral(" não pôde ser executado");
        return r;
    }
    cliente.write(sql.toUtf8());
    // Closing stdin gives the client end of input, so it exits after the last statement.
    cliente.closeWriteChannel();
    cliente.waitForFinished(120'000);
    // A crashed client reports -1, the same value as one that never started.
    r.status = cliente.exitStatus() == QProcess::NormalExit ? cliente.exitCode() : -1;
    r.saida = QString::fromUtf8(cliente.readAllStandardOutput());
    r.erros = QString::fromUtf8(cliente.readAllStandardError());
    return r;
}

void TesteComBanco::SetUp() {
    if (ehPostgres() && !postgresDisponivel())
        GTEST_SKIP() << "RH_TEST_PG não definido: PostgreSQL não testado";
    m_banco = std::make_unique<BancoTemporario>(catalogo());
    m_conexao = m_banco->conectar();
    prepararEsquema(*m_conexao);
}

void TesteComBanco::TearDown() {
    // The connection is closed before the database is dropped or its folder removed.
    m_conexao.reset();
    m_banco.reset();
}

}  // namespace rh::teste
