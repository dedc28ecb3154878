// Search benchmarks: the "contains" search on NOME of the two search dialogs
// (the standard search "Que contém" and the table search) over the servants
// of the benchmark database, through the program's statement builders and
// dataset (time to the first row, as a grid shows it, and to the last), side
// by side with the same search without the names' substring index (every
// name read, as before the index) and with the backend's own client (sqlite3,
// psql) running the program's statement with the values written in. Goal:
// first row under 20 ms, the whole result under 50 ms.
//
// Settings (environment): those of BancoDeBench.h, and
//   RH_BENCH_TRECHO      the text searched for (default "SILVA")
//   RH_BENCH_RODADAS     rounds (default 5)
//
// The client on SQLite has neither the program's accent-aware UPPER nor its
// case-sensitive LIKE, nor its Portuguese collation (the order is then
// SQLite's own NOCASE); it still runs the same statement over the same rows.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BancoDeBench.h"
#include "ResumoBench.h"
#include "framework/pesquisa/ComandosPesquisa.h"
#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"

using namespace rh;

namespace {

using rh::bench::bancoDeBench;

QString trecho() {
    return qEnvironmentVariable("RH_BENCH_TRECHO", QStringLiteral("SILVA"));
}

// The search's statement: through the names' substring index (as the
// dialogs build it, given the catalogue) or as it was before the index
// (every name read).
db::Comando comandoDe(const QString& pesquisa, bool comIndice) {
    const db::Catalogo* catalogo = comIndice ? &bancoDeBench().catalogo() : nullptr;
    std::optional<db::Comando> comando;
    if (pesquisa == QLatin1String("Localizar")) {
        framework::PedidoLocalizar p;
        p.tabela = QStringLiteral("VORK_VW_SERVIDORES");
        p.origem = QStringLiteral("NOME");
        p.valor = trecho();
        p.tipo = framework::TipoBusca::QueContem;
        comando = framework::comandoLocalizar(p, bancoDeBench().dialeto(), catalogo);
    } else {
        framework::PedidoPesquisaTabela p;
        p.campos = {QStringLiteral("NOME"), QStringLiteral("NUMMATRIC"),
                    QStringLiteral("CODUNIDADE")};
        p.tabela = QStringLiteral("VORK_VW_SERVIDORES");
        p.perfil = QStringLiteral("A");
        p.campo = QStringLiteral("NOME");
        p.valor = trecho();
        comando = framework::comandoPesquisaTabela(p, bancoDeBench().dialeto(), catalogo);
    }
    if (!comando) throw db::ErroBanco(QStringLiteral("pesquisa sem comando: ") + pesquisa);
    return *comando;
}

// The statement with its parameters written in as literals, for the clients
// (the values are the benchmark's own, without quotes). Longer names first:
// one may begin with another.
QString comLiterais(const db::Comando& comando) {
    QString sql = comando.sql;
    QStringList nomes = comando.parametros.keys();
    std::sort(nomes.begin(), nomes.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& nome : nomes) {
        const QVariant& v = comando.parametros.value(nome);
        const QString literal =
            v.typeId() == QMetaType::QString
                ? QLatin1Char('\'') + v.toString().replace('\'', "''") + QLatin1Char('\'')
                : v.toString();
        sql.replace(QLatin1Char(':') + nome, literal);
    }
    return sql;
}

struct Tempos {
    double primeira = 0, ultima = 0, linhas = 0;
};

Tempos peloPrograma(const db::Comando& comando) {
    QElapsedTimer t;
    t.start();
    db::Dataset ds(bancoDeBench());
    ds.defineSql(comando.sql);
    for (auto it = comando.parametros.cbegin(); it != comando.parametros.cend(); ++it)
        ds.defineParametro(it.key(), it.value());
    ds.abrir();
    benchmark::DoNotOptimize(ds.valor("NOME"));
    Tempos r;
    r.primeira = t.nsecsElapsed() / 1e6;
    r.linhas = ds.contagem();
    r.ultima = t.nsecsElapsed() / 1e6;
    return r;
}

double media(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / double(v.size());
}

// In rounds, so the load of a shared machine falls on all: the program's
// search through the index, the same search as before the index (every
// name read) and the client running the statement of the index.
void BM_Pesquisa(benchmark::State& state, const QString& pesquisa) {
    const db::Conexao& c = bancoDeBench();
    const db::Comando comIndice = comandoDe(pesquisa, true);
    const db::Comando semIndice = comandoDe(pesquisa, false);
    QString sql = comLiterais(comIndice);
    if (!bench::postgres())
        sql.replace(" COLLATE " + c.dialeto().colacaoPortugues(),
                    QStringLiteral(" COLLATE NOCASE"));
    const QStringList argumentos =
        bench::postgres() ? QStringList{"-A", "-t", "-c", sql} : QStringList{sql};
    const int rodadas = bench::inteiroDoAmbiente("RH_BENCH_RODADAS", 5);
    std::vector<double> primeira, ultima, primeiraAntes, ultimaAntes, cliente;
    double linhas = 0, linhasAntes = 0;
    peloPrograma(comIndice);  // the database's pages in the cache for all
    for (auto _ : state) {
        for (int r = 0; r < rodadas; ++r) {
            const Tempos novo = peloPrograma(comIndice);
            const Tempos antes = peloPrograma(semIndice);
            const bench::TempoCliente tempo = bench::executarCliente(argumentos);
            if (!tempo.ok) {
                state.SkipWithError(qPrintable(tempo.erro));
                return;
            }
            primeira.push_back(novo.primeira);
            ultima.push_back(novo.ultima);
            primeiraAntes.push_back(antes.primeira);
            ultimaAntes.push_back(antes.ultima);
            cliente.push_back(tempo.ultimaMs);
            linhas = novo.linhas;
            linhasAntes = antes.linhas;
        }
        state.SetIterationTime(media(ultima) / 1000.0);
    }
    if (linhas != linhasAntes) state.SkipWithError("o índice mudou as linhas encontradas");
    state.counters["linhas"] = linhas;
    state.counters["primeira_linha_ms"] = media(primeira);
    state.counters["ultima_linha_ms"] = media(ultima);
    state.counters["sem_indice_primeira_ms"] = media(primeiraAntes);
    state.counters["sem_indice_ultima_ms"] = media(ultimaAntes);
    state.counters["cliente_ms"] = media(cliente);
    const double maiorPrimeira = *std::max_element(primeira.begin(), primeira.end());
    const double maiorUltima = *std::max_element(ultima.begin(), ultima.end());
    const QString banco = QString::fromLatin1(bench::nomeBackend());
    const QString trabalho = QStringLiteral("pesquisa \"que contém\" no nome (%1, %2 linhas)")
                                 .arg(pesquisa)
                                 .arg(linhas, 0, 'f', 0);
    const QString nomeCliente =
        bench::postgres() ? QStringLiteral("psql") : QStringLiteral("sqlite3");
    // Where the server uses the index by itself (PostgreSQL, without case),
    // both statements are the same: the anchor then says so.
    const QString ancora = comIndice.sql == semIndice.sql
                               ? QStringLiteral("mesmo comando (índice pelo servidor) ")
                               : QStringLiteral("sem índice ");
    bench::registrarMeta({trabalho + QStringLiteral(": primeira linha"), banco,
                          bench::ms(maiorPrimeira), ancora + bench::ms(media(primeiraAntes)),
                          bench::ms(maiorPrimeira), QStringLiteral("< 20 ms"),
                          maiorPrimeira < 20.0});
    bench::registrarMeta({trabalho + QStringLiteral(": todas as linhas"), banco,
                          bench::ms(maiorUltima),
                          ancora + bench::ms(media(ultimaAntes)) + QStringLiteral("; ") +
                              nomeCliente + QLatin1Char(' ') + bench::ms(media(cliente)),
                          bench::ms(maiorUltima), QStringLiteral("< 50 ms"), maiorUltima < 50.0});
}

}  // namespace

BENCHMARK_CAPTURE(BM_Pesquisa, Localizar, QStringLiteral("Localizar"))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_Pesquisa, PesquisaTabela, QStringLiteral("PesquisaTabela"))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::rodarBenchmarks(&argc, argv)) return 1;
    benchmark::Shutdown();
    return 0;
}
