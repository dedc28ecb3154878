// Database benchmarks: the demo fill rate, and reading the servant view
// through the program's dataset beside a bare QSqlQuery loop and the
// backend's own client (sqlite3, psql) running the same statement.
//
// Settings (environment):
//   RH_BENCH_BACKEND     sqlite (default) or postgres
//   RH_BENCH_SERVIDORES  servants in the database read by the view benchmarks (default 100000)
//   RH_BENCH_PREENCHER   servants written by the fill benchmark (default 20000)
//   RH_BENCH_RODADAS     rounds of the view benchmark (default 5)
//   RH_BENCH_SQLITE      SQLite file of the view benchmarks (default /tmp/rh-bench-<N>.db);
//                        created and filled when it has no servants
//   RH_BENCH_PG          libpq-style "host=... port=... user=... password=..." of a server where
//                        databases may be created; the view database is "rh_bench_<N>" (created
//                        and filled when missing)
//
// The view is read in rounds, each reading it once through the dataset, once
// through the bare loop and once through the client, so that the load of a
// shared machine falls on all three; the figures are the means of the
// rounds. The memory the dataset holds is the resident set with the dataset
// read less the resident set before it, per row; the process's own peak
// (getrusage, never reset) is printed too, as an outside measurement of the
// process would see it. The dataset's destruction is timed on its own.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include "BancoDeBench.h"
#include "ResumoBench.h"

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
#include <vector>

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

const char* kSql = "SELECT * FROM VORK_VW_SERVIDORES";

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

double media(const std::vector<double>& v) {
    double soma = 0;
    for (double x : v) soma += x;
    return v.empty() ? 0 : soma / double(v.size());
}

QString cargaDaMaquina() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

void BM_VisaoServidores(benchmark::State& state) {
    Conexao& c = bancoDeBench();
    const int rodadas = inteiroDoAmbiente("RH_BENCH_RODADAS", 5);
    const QString sql = QString::fromLatin1(kSql);
    const QStringList argumentosCliente =
        postgres() ? QStringList{"-A", "-t", "-c", sql} : QStringList{sql};
    std::vector<double> primeira, ultima, destruir, kbPorLinha, qsql, cliente, cpuCliente;
    double linhas = 0;
    const QString cargaAntes = cargaDaMaquina();
    for (auto _ : state) {
        for (int r = 0; r < rodadas; ++r) {
            {
                malloc_trim(0);
                const long antes = residenteKb();
                QElapsedTimer t;
                t.start();
                auto ds = std::make_unique<Dataset>(c);
                ds->defineSql(sql);
                ds->abrir();
                ds->primeiro();
                benchmark::DoNotOptimize(ds->valor("NOME"));
                primeira.push_back(t.nsecsElapsed() / 1e6);
                linhas = ds->contagem();
                ultima.push_back(t.nsecsElapsed() / 1e6);
                kbPorLinha.push_back(double(residenteKb() - antes) / linhas);
                t.restart();
                ds.reset();
                destruir.push_back(t.nsecsElapsed() / 1e6);
            }
            {
                QElapsedTimer t;
                t.start();
                QSqlQuery q(c.banco());
                q.setForwardOnly(true);
                if (!q.exec(sql)) state.SkipWithError("consulta falhou");
                const int colunas = q.record().count();
                while (q.next())
                    for (int i = 0; i < colunas; ++i) benchmark::DoNotOptimize(q.value(i));
                qsql.push_back(t.nsecsElapsed() / 1e6);
            }
            const rh::bench::TempoCliente tempo = rh::bench::executarCliente(argumentosCliente);
            if (!tempo.ok) {
                state.SkipWithError(qPrintable(tempo.erro));
                return;
            }
            cliente.push_back(tempo.ultimaMs);
            cpuCliente.push_back(tempo.cpuMs);
        }
        state.SetIterationTime(media(ultima) / 1000.0);
    }
    const double picoProcessoMb = double(picoKb()) / 1024.0;
    state.counters["linhas"] = linhas;
    state.counters["primeira_linha_ms"] = media(primeira);
    state.counters["dataset_ms"] = media(ultima);
    state.counters["qsqlquery_ms"] = media(qsql);
    state.counters["cliente_ms"] = media(cliente);
    state.counters["destruir_ms"] = media(destruir);
    state.counters["KB_por_linha"] = media(kbPorLinha);
    state.counters["pico_processo_MB"] = picoProcessoMb;

    const QString banco = QString::fromLatin1(rh::bench::nomeBackend());
    const QString nomeCliente = postgres() ? QStringLiteral("psql") : QStringLiteral("sqlite3");
    const double maiorDestruir = *std::max_element(destruir.begin(), destruir.end());
    const double maiorKb = *std::max_element(kbPorLinha.begin(), kbPorLinha.end());
    std::printf(
        "\nVORK_VW_SERVIDORES (%s, %.0f linhas, média de %d rodadas; carga %s -> %s):\n"
        "  Dataset até a última linha %.0f ms (primeira %.1f ms); QSqlQuery %.0f ms; %s %.0f ms "
        "(CPU %.0f ms)\n"
        "  retido %.2f KB por linha (%.0f MB); destruição %.1f ms (máx. %.1f); pico do processo "
        "%.0f MB\n",
        qPrintable(banco), linhas, rodadas, qPrintable(cargaAntes), qPrintable(cargaDaMaquina()),
        media(ultima), media(primeira), media(qsql), qPrintable(nomeCliente), media(cliente),
        media(cpuCliente), media(kbPorLinha), media(kbPorLinha) * linhas / 1024.0, media(destruir),
        maiorDestruir, picoProcessoMb);
    const QString trabalho = QStringLiteral("visão de servidores lida num Dataset");
    const double razaoQt = media(ultima) / media(qsql);
    const double razaoCliente = media(ultima) / media(cliente);
    rh::bench::registrarMeta(
        {trabalho + QStringLiteral(": tempo"), banco, rh::bench::ms(media(ultima), 0),
         QStringLiteral("QSqlQuery ") + rh::bench::ms(media(qsql), 0), rh::bench::numero(razaoQt),
         QStringLiteral("<= 1,0"), razaoQt <= 1.0});
    rh::bench::registrarMeta(
        {trabalho + QStringLiteral(": tempo"), banco, rh::bench::ms(media(ultima), 0),
         nomeCliente + QLatin1Char(' ') + rh::bench::ms(media(cliente), 0),
         rh::bench::numero(razaoCliente), QStringLiteral("<= 1,5"), razaoCliente <= 1.5});
    rh::bench::registrarMeta({trabalho + QStringLiteral(": memória por linha"), banco,
                              rh::bench::numero(maiorKb) + QStringLiteral(" KB"),
                              QStringLiteral("1 KB"), rh::bench::numero(maiorKb),
                              QStringLiteral("<= 1 KB"), maiorKb <= 1.0});
    rh::bench::registrarMeta({trabalho + QStringLiteral(": destruição"), banco,
                              rh::bench::ms(maiorDestruir), QStringLiteral("50 ms"),
                              rh::bench::ms(maiorDestruir), QStringLiteral("<= 50 ms"),
                              maiorDestruir <= 50.0});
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
BENCHMARK(BM_VisaoServidores)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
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
    benchmark::Shutdown();
    return 0;
}
