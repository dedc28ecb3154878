#pragma once

// The benchmark database shared by the programs of bench/: 100,000 demo
// servants (RH_BENCH_SERVIDORES) on SQLite (RH_BENCH_SQLITE, default
// /tmp/rh-bench-<N>.db) or, with RH_BENCH_BACKEND=postgres, in the database
// rh_bench_<N> of the server named by RH_BENCH_PG; created and filled on
// first use. And the command-line clients run over the same database.

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <cstdio>
#include <memory>

#include "MedidasBench.h"
#include "app/demo/Demo.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "platform/db/Conexao.h"

namespace rh::bench {

inline int inteiroDoAmbiente(const char* nome, int padrao) {
    bool ok = false;
    const int v = qEnvironmentVariable(nome).toInt(&ok);
    return ok && v > 0 ? v : padrao;
}

inline bool postgres() {
    return qEnvironmentVariable("RH_BENCH_BACKEND") == QLatin1String("postgres");
}

inline const char* nomeBackend() {
    return postgres() ? "PostgreSQL" : "SQLite";
}

inline int servidoresDoBanco() {
    return inteiroDoAmbiente("RH_BENCH_SERVIDORES", 100000);
}

inline QString arquivoSqlite() {
    return qEnvironmentVariable("RH_BENCH_SQLITE",
                                QStringLiteral("/tmp/rh-bench-%1.db").arg(servidoresDoBanco()));
}

inline QString nomeBancoPg() {
    return QStringLiteral("rh_bench_%1").arg(servidoresDoBanco());
}

inline void criarBancoPg(const QString& nome) {
    db::Conexao manutencao(servidorPg("postgres"), nucleo::catalogoCentral());
    manutencao.abrir();
    if (manutencao.valor("SELECT COUNT(*) FROM pg_database WHERE datname = :N", {{"N", nome}})
            .toInt() > 0)
        return;
    manutencao.executar(
        "CREATE DATABASE " + nome +
        " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'");
}

// The benchmark database, filled once per machine.
inline db::Conexao& bancoDeBench() {
    static std::unique_ptr<db::Conexao> conexao = [] {
        const int n = servidoresDoBanco();
        db::ConfiguracaoConexao c;
        if (postgres()) {
            criarBancoPg(nomeBancoPg());
            c = servidorPg(nomeBancoPg());
        } else {
            c.driver = "sqlite";
            c.banco = arquivoSqlite();
        }
        auto cx = std::make_unique<db::Conexao>(c, nucleo::catalogoCentral());
        cx->abrir();
        nucleo::registrarFuncoesLocais(*cx);
        nucleo::aplicarMigracoes(*cx);
        if (cx->valor("SELECT COUNT(*) FROM VORK_SERVIDORES").toInt() == 0) {
            QElapsedTimer t;
            t.start();
            app::preencherDemo(*cx, n);
            std::fprintf(stderr, "banco: %d servidores preenchidos em %.1f s\n", n,
                         t.elapsed() / 1000.0);
        }
        return cx;
    }();
    return *conexao;
}

// Times of a command-line client: to its first line of output and to its end.
struct TempoCliente {
    double primeiraMs = 0;
    double ultimaMs = 0;
    double cpuMs = 0;  // of the client process (the server's work is not in it)
    qint64 linhas = 0;
    bool ok = false;
    QString erro;
};

// Runs the backend's own client (sqlite3 or psql) with `argumentosSql`
// after the database argument, reading its output as it comes.
inline TempoCliente executarCliente(const QStringList& argumentosSql) {
    QStringList argumentos;
    QString programa;
    if (postgres()) {
        programa = QStringLiteral("psql");
        argumentos << qEnvironmentVariable("RH_BENCH_PG") + " dbname=" + nomeBancoPg()
                   << QStringLiteral("-X") << QStringLiteral("-q");
    } else {
        programa = QStringLiteral("sqlite3");
        argumentos << arquivoSqlite();
    }
    argumentos << argumentosSql;
    TempoCliente tempo;
    QProcess processo;
    const double cpuAntes = cpuMs(RUSAGE_CHILDREN);
    QElapsedTimer t;
    t.start();
    processo.start(programa, argumentos);
    if (!processo.waitForStarted()) {
        tempo.erro = programa + ": " + processo.errorString();
        return tempo;
    }
    processo.closeWriteChannel();
    bool primeira = true;
    while (processo.state() != QProcess::NotRunning) {
        processo.waitForReadyRead(100);
        const QByteArray saida = processo.readAllStandardOutput();
        if (!saida.isEmpty() && primeira) {
            tempo.primeiraMs = t.nsecsElapsed() / 1e6;
            primeira = false;
        }
        tempo.linhas += saida.count('\n');
    }
    tempo.linhas += processo.readAllStandardOutput().count('\n');
    tempo.ultimaMs = t.nsecsElapsed() / 1e6;
    tempo.cpuMs = cpuMs(RUSAGE_CHILDREN) - cpuAntes;
    tempo.ok = processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
    if (!tempo.ok)
        tempo.erro = programa + ": " + QString::fromLocal8Bit(processo.readAllStandardError());
    return tempo;
}

}  // namespace rh::bench
