#pragma once

// The demo databases of the programs of bench/. The shared one holds
// 100,000 demo servants (RH_BENCH_SERVIDORES) on SQLite (RH_BENCH_SQLITE,
// default /tmp/rh-bench-<N>.db) or, with RH_BENCH_BACKEND=postgres, in the
// database rh_bench_<N> of the server named by RH_BENCH_PG; created and
// filled on first use. A benchmark that needs other modules keeps its own
// database (BancoDemo). And the command-line clients run over the shared one.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <cstdio>
#include <memory>

#include "MedidasBench.h"
#include "app/demo/Demo.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "nucleo/esquema/RegistroEsquemas.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"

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

// RH_BENCH_SQLITE, or `padrao` with the number of servants in place of %1.
inline QString arquivoSqlite(const QString& padrao = QStringLiteral("/tmp/rh-bench-%1.db")) {
    return qEnvironmentVariable("RH_BENCH_SQLITE", padrao.arg(servidoresDoBanco()));
}

inline QString nomeBancoPg() {
    return QStringLiteral("rh_bench_%1").arg(servidoresDoBanco());
}

// Creates the database `nome` (UTF-8, C.UTF-8) on the server of RH_BENCH_PG
// when it is missing; with `recriar`, drops an existing one first.
inline void criarBancoPg(const QString& nome, bool recriar = false) {
    db::Conexao manutencao(servidorPg("postgres"), nucleo::catalogoCentral());
    manutencao.abrir();
    const bool existe =
        manutencao.valor("SELECT COUNT(*) FROM pg_database WHERE datname = :N", {{"N", nome}})
            .toInt() > 0;
    if (existe && !recriar) return;
    if (existe) manutencao.executar("DROP DATABASE " + nome + " WITH (FORCE)");
    manutencao.executar(
        "CREATE DATABASE " + nome +
        " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C.UTF-8' LC_CTYPE 'C.UTF-8'");
}

// Opens `c` and brings it to the schema of `esquemas` (the core alone when
// null): its local functions, then the pending migrations.
inline std::unique_ptr<db::Conexao> abrirMigrado(
    const db::ConfiguracaoConexao& c, const nucleo::RegistroEsquemas* esquemas = nullptr) {
    auto cx = std::make_unique<db::Conexao>(
        c, esquemas ? esquemas->catalogo() : nucleo::catalogoCentral());
    cx->abrir();
    if (esquemas) {
        esquemas->registrarFuncoesLocais(*cx);
        esquemas->aplicarMigracoes(*cx);
    } else {
        nucleo::registrarFuncoesLocais(*cx);
        nucleo::aplicarMigracoes(*cx);
    }
    return cx;
}

// A benchmark's demo database: where it is and what it holds.
struct BancoDemo {
    bool noPostgres = postgres();  // RH_BENCH_BACKEND
    QString nomePg;                // the database on the server of RH_BENCH_PG
    QString arquivoSqlite;         // or the SQLite file
    int servidores = 0;            // demo servants, filled when it has none
    // The schema it is migrated to; the core alone when null.
    const nucleo::RegistroEsquemas* esquemas = nullptr;
    // Whether the fill also writes the demo rows of the modules of `esquemas`.
    bool demoDosModulos = true;
};

// Opens the demo database: created when missing, migrated, and filled with
// the demo when it has no servants (the time of the fill goes to stderr).
inline std::unique_ptr<db::Conexao> abrirBancoDemo(const BancoDemo& banco) {
    db::ConfiguracaoConexao c;
    if (banco.noPostgres) {
        criarBancoPg(banco.nomePg);
        c = servidorPg(banco.nomePg);
    } else {
        c.driver = QStringLiteral("sqlite");
        c.banco = banco.arquivoSqlite;
    }
    auto cx = abrirMigrado(c, banco.esquemas);
    if (cx->valor("SELECT COUNT(*) FROM VORK_SERVIDORES").toInt() == 0) {
        std::fprintf(stderr, "preenchendo o banco de demonstração (%d servidores)...\n",
                     banco.servidores);
        QElapsedTimer t;
        t.start();
        app::preencherDemo(*cx, banco.servidores, banco.demoDosModulos ? banco.esquemas : nullptr);
        std::fprintf(stderr, "%d servidores preenchidos em %.1f s\n", banco.servidores,
                     t.elapsed() / 1000.0);
    }
    return cx;
}

// The shared benchmark database, filled once per machine.
inline db::Conexao& bancoDeBench() {
    static const std::unique_ptr<db::Conexao> conexao =
        abrirBancoDemo({.nomePg = nomeBancoPg(),
                        .arquivoSqlite = arquivoSqlite(),
                        .servidores = servidoresDoBanco()});
    return *conexao;
}

// Runs the benchmarks the command line names. False when an argument is not
// understood, or when a database error stops them (its message and statement
// go to stderr): a server that is not there, a name that is wrong.
inline bool rodarBenchmarks(int* argc, char** argv) {
    benchmark::Initialize(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(*argc, argv)) return false;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const db::ErroBanco& e) {
        std::fprintf(stderr, "%s\n%s\n", e.what(), qPrintable(e.comando()));
        return false;
    }
    return true;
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
