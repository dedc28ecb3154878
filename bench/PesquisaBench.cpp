// Search benchmarks: the "contains" search on NOME of the two search dialogs
// (the standard search "Que contém" and the table search) over the servants
// of the benchmark database, through the program's statement builders and
// dataset (time to the first row, as a grid shows it, and to the last), side
// by side with the backend's own client (sqlite3, psql) running the same
// statement with the value written in (first and last line of its output).
//
// Settings (environment): those of BancoDeBench.h, and
//   RH_BENCH_TRECHO      the text searched for (default "SILVA")
//
// The client on SQLite has neither the program's accent-aware UPPER nor its
// case-sensitive LIKE, nor its Portuguese collation (the order is then
// SQLite's own NOCASE); it still runs the same statement over the same rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <cstdio>

#include "BancoDeBench.h"
#include "framework/pesquisa/ComandosPesquisa.h"
#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"

using namespace rh;

namespace {

using rh::bench::bancoDeBench;

QString trecho() {
    return qEnvironmentVariable("RH_BENCH_TRECHO", QStringLiteral("SILVA"));
}

db::Comando comandoDe(const QString& pesquisa) {
    std::optional<db::Comando> comando;
    if (pesquisa == QLatin1String("Localizar")) {
        framework::PedidoLocalizar p;
        p.tabela = QStringLiteral("VORK_VW_SERVIDORES");
        p.origem = QStringLiteral("NOME");
        p.valor = trecho();
        p.tipo = framework::TipoBusca::QueContem;
        comando = framework::comandoLocalizar(p, bancoDeBench().dialeto());
    } else {
        framework::PedidoPesquisaTabela p;
        p.campos = {QStringLiteral("NOME"), QStringLiteral("NUMMATRIC"),
                    QStringLiteral("CODUNIDADE")};
        p.tabela = QStringLiteral("VORK_VW_SERVIDORES");
        p.perfil = QStringLiteral("A");
        p.campo = QStringLiteral("NOME");
        p.valor = trecho();
        comando = framework::comandoPesquisaTabela(p, bancoDeBench().dialeto());
    }
    if (!comando) throw db::ErroBanco(QStringLiteral("pesquisa sem comando: ") + pesquisa);
    return *comando;
}

// The statement with its parameters written in as literals, for the clients
// (the values are the benchmark's own, without quotes).
QString comLiterais(const db::Comando& comando) {
    QString sql = comando.sql;
    for (auto it = comando.parametros.cbegin(); it != comando.parametros.cend(); ++it) {
        const QVariant& v = it.value();
        const QString literal = v.typeId() == QMetaType::QString
                                    ? QLatin1Char('\'') + v.toString() + QLatin1Char('\'')
                                    : v.toString();
        sql.replace(QLatin1Char(':') + it.key(), literal);
    }
    return sql;
}

void BM_PesquisaPeloPrograma(benchmark::State& state, const QString& pesquisa) {
    db::Conexao& c = bancoDeBench();
    const db::Comando comando = comandoDe(pesquisa);
    double primeira = 0, ultima = 0, linhas = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        db::Dataset ds(c);
        ds.defineSql(comando.sql);
        for (auto it = comando.parametros.cbegin(); it != comando.parametros.cend(); ++it)
            ds.defineParametro(it.key(), it.value());
        ds.abrir();
        benchmark::DoNotOptimize(ds.valor("NOME"));
        primeira = t.nsecsElapsed() / 1e6;
        linhas = ds.contagem();
        ultima = t.nsecsElapsed() / 1e6;
        state.SetIterationTime(ultima / 1000.0);
    }
    state.counters["linhas"] = linhas;
    state.counters["primeira_linha_ms"] = primeira;
    state.counters["ultima_linha_ms"] = ultima;
}

void BM_PesquisaPeloCliente(benchmark::State& state, const QString& pesquisa) {
    const db::Conexao& c = bancoDeBench();
    QString sql = comLiterais(comandoDe(pesquisa));
    if (!bench::postgres())
        sql.replace(" COLLATE " + c.dialeto().colacaoPortugues(),
                    QStringLiteral(" COLLATE NOCASE"));
    const QStringList argumentos =
        bench::postgres() ? QStringList{"-A", "-t", "-c", sql} : QStringList{sql};
    bench::TempoCliente tempo;
    for (auto _ : state) {
        tempo = bench::executarCliente(argumentos);
        if (!tempo.ok) {
            state.SkipWithError(qPrintable(tempo.erro));
            return;
        }
        state.SetIterationTime(tempo.ultimaMs / 1000.0);
    }
    state.counters["linhas"] = double(tempo.linhas);
    state.counters["primeira_linha_ms"] = tempo.primeiraMs;
    state.counters["ultima_linha_ms"] = tempo.ultimaMs;
    state.counters["cpu_cliente_ms"] = tempo.cpuMs;
}

}  // namespace

BENCHMARK_CAPTURE(BM_PesquisaPeloPrograma, Localizar, QStringLiteral("Localizar"))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_PesquisaPeloCliente, Localizar, QStringLiteral("Localizar"))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_PesquisaPeloPrograma, PesquisaTabela, QStringLiteral("PesquisaTabela"))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_PesquisaPeloCliente, PesquisaTabela, QStringLiteral("PesquisaTabela"))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::rodarBenchmarks(&argc, argv)) return 1;
    benchmark::Shutdown();
    return 0;
}
