// Database benchmarks: the demo fill rate, and reading the servant view
// through the program's dataset beside a bare QSqlQuery loop.
//
// Settings (environment):
//   RH_BENCH_BACKEND     sqlite (default) or postgres
//   RH_BENCH_SERVIDORES  servants in the database read by the view benchmarks (default 100000)
//   RH_BENCH_PREENCHER   servants written by the fill benchmark (default 20000)
//   RH_BENCH_SQLITE      SQLite file of the view benchmarks (default /tmp/rh-bench-<N>.db);
//                        created and filled when it has no servants
//   RH_BENCH_PG          libpq-style "host=... port=... user=... password=..." of a server where
//                        databases may be created; the view database is "rh_bench_<N>" (created
//                        and filled when missing)
//
// Peak memory is the process's peak resident set (getrusage ru_maxrss), reset before each
// measurement through /proc/self/clear_refs, less the resident set before it (the largest of
// the iterations).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include "BancoDeBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "app/demo/Demo.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dataset.h"

using namespace rh::db;
using namespace rh::app;
using namespace rh::nucleo;

namespace {

using rh::bench::abrirMigrado;
using rh::bench::bancoDeBench;
using rh::bench::criarBancoPg;
using rh::bench::inteiroDoAmbiente;
using rh::bench::picoKb;
using rh::bench::postgres;
using rh::bench::residenteKb;
using rh::bench::servidorPg;
using rh::bench::zerarPico;

const char* kSql = "SELECT * FROM VORK_VW_SERVIDORES";

// Time to the last row of each way of reading the view, for the ratio at the end.
double g_ultimaDataset = 0;
double g_ultimaQSqlQuery = 0;

void BM_PreencherDemo(benchmark::State& state) {
    const int n = inteiroDoAmbiente("RH_BENCH_PREENCHER", 20000);
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir pasta;
        ConfiguracaoConexao c;
        if (postgres()) {
            criarBancoPg(QStringLiteral("rh_bench_preencher"), true);
            c = servidorPg(QStringLiteral("rh_bench_preencher"));
        } else {
            c.driver = "sqlite";
            c.banco = pasta.filePath("demo.db");
        }
        auto cx = abrirMigrado(c);
        state.ResumeTiming();
        preencherDemo(*cx, n);
        state.PauseTiming();
        cx.reset();
        state.ResumeTiming();
    }
    state.counters["servidores_por_s"] =
        benchmark::Counter(double(n) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_VisaoServidoresDataset(benchmark::State& state) {
    Conexao& c = bancoDeBench();
    double primeira = 0, ultima = 0, linhas = 0, memoria = 0;
    for (auto _ : state) {
        zerarPico();
        const long antes = residenteKb();
        QElapsedTimer t;
        t.start();
        Dataset ds(c);
        ds.defineSql(QString::fromLatin1(kSql));
        ds.abrir();
        ds.primeiro();
        benchmark::DoNotOptimize(ds.valor("NOME"));
        primeira = t.nsecsElapsed() / 1e6;
        linhas = ds.contagem();
        ultima = t.nsecsElapsed() / 1e6;
        memoria = std::max(memoria, double(picoKb() - antes) / 1024.0);
        state.SetIterationTime(ultima / 1000.0);
    }
    state.counters["linhas"] = linhas;
    state.counters["primeira_linha_ms"] = primeira;
    state.counters["ultima_linha_ms"] = ultima;
    state.counters["pico_MB"] = memoria;
    g_ultimaDataset = ultima;
}

void BM_VisaoServidoresQSqlQuery(benchmark::State& state) {
    Conexao& c = bancoDeBench();
    double primeira = 0, ultima = 0, linhas = 0, memoria = 0;
    for (auto _ : state) {
        zerarPico();
        const long antes = residenteKb();
        QElapsedTimer t;
        t.start();
        QSqlQuery q(c.banco());
        q.setForwardOnly(true);
        if (!q.exec(QString::fromLatin1(kSql))) state.SkipWithError("consulta falhou");
        const int colunas = q.record().count();
        int n = 0;
        while (q.next()) {
            for (int i = 0; i < colunas; ++i) benchmark::DoNotOptimize(q.value(i));
            if (n++ == 0) primeira = t.nsecsElapsed() / 1e6;
        }
        ultima = t.nsecsElapsed() / 1e6;
        linhas = n;
        memoria = std::max(memoria, double(picoKb() - antes) / 1024.0);
        state.SetIterationTime(ultima / 1000.0);
    }
    state.counters["linhas"] = linhas;
    state.counters["primeira_linha_ms"] = primeira;
    state.counters["ultima_linha_ms"] = ultima;
    state.counters["pico_MB"] = memoria;
    g_ultimaQSqlQuery = ultima;
}

// The name list of the drop-downs and reports, ordered by the bytes of the
// names (argument 0) or alphabetically in Portuguese (argument 1): what the
// collation costs. The sort happens before the first row comes back.
void BM_OrdemDosNomes(benchmark::State& state) {
    Conexao& c = bancoDeBench();
    const QString ordem = state.range(0) ? c.dialeto().ordemAlfabetica("NOME") : "NOME";
    const QString sql = "SELECT NUMMATRIC, NOME FROM RECH_VW_SERVIDORES ORDER BY " + ordem;
    double primeira = 0, ultima = 0, linhas = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QSqlQuery q = c.executarLeitura(sql, {});
        int n = 0;
        while (q.next()) {
            benchmark::DoNotOptimize(q.value(1));
            if (n++ == 0) primeira = t.nsecsElapsed() / 1e6;
        }
        ultima = t.nsecsElapsed() / 1e6;
        linhas = n;
        state.SetIterationTime(ultima / 1000.0);
    }
    state.counters["linhas"] = linhas;
    state.counters["primeira_linha_ms"] = primeira;
    state.counters["ultima_linha_ms"] = ultima;
}

BENCHMARK(BM_PreencherDemo)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_VisaoServidoresDataset)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_VisaoServidoresQSqlQuery)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_OrdemDosNomes)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!rh::bench::rodarBenchmarks(&argc, argv)) return 1;
    if (g_ultimaDataset > 0 && g_ultimaQSqlQuery > 0)
        std::printf(
            "\nVORK_VW_SERVIDORES até a última linha (%s): Dataset %.0f ms, QSqlQuery %.0f ms, "
            "razão %.2f (meta <= 1,5)\n",
            rh::bench::nomeBackend(), g_ultimaDataset, g_ultimaQSqlQuery,
            g_ultimaDataset / g_ultimaQSqlQuery);
    benchmark::Shutdown();
    return 0;
}
