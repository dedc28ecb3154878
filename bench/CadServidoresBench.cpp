// Opening a servant in the servant registration window: the time from the
// chosen code to the window showing the servant with its lists (both record
// rows, the residence and birth cities, the open assignment, the head role),
// on the demo database.
//
// Settings (environment), as bench_banco:
//   RH_BENCH_BACKEND     sqlite (default) or postgres
//   RH_BENCH_SERVIDORES  servants in the database (default 100000)
//   RH_BENCH_SQLITE      SQLite file (default /tmp/rh-bench-<N>.db); created and filled when it has
//                        no servants
//   RH_BENCH_PG          libpq-style settings of a server where databases may be created; the
//                        database is "rh_bench_<N>" (created and filled when missing)
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BancoDeBench.h"
#include "DialogosDoBench.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/RegistroJanelas.h"
#include "nucleo/TDM.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "platform/db/Conexao.h"
#include "platform/ui/ExecutorJanelas.h"
#include "servants/cadastro/EsquemaCadastroServidores.h"
#include "servants/cadastro/TForm_CadServidores.h"

using namespace rh;

namespace {

// The shared benchmark database with the servant registry's tables; the
// demo fill is the core's, as bench_banco's. Its connection closes here: the
// window's data module opens its own.
db::ConfiguracaoConexao banco() {
    const auto registro = nucleo::RegistroEsquemas()
                              .adicionar(nucleo::moduloCentral())
                              .adicionar(servants::moduloCadastroServidores());
    return bench::abrirBancoDemo({.nomePg = bench::nomeBancoPg(),
                                  .arquivoSqlite = bench::arquivoSqlite(),
                                  .servidores = bench::servidoresDoBanco(),
                                  .esquemas = &registro,
                                  .demoDosModulos = false})
        ->configuracao();
}

void BM_AbrirServidor(benchmark::State& state) {
    nucleo::Configuracao configuracao = nucleo::Configuracao::padrao();
    configuracao.banco = banco();
    nucleo::TDM dm(configuracao, nucleo::catalogoCentral());
    nucleo::Sessao sessao;
    sessao.Perfil = QStringLiteral("A");
    sessao.CodUnidade = 1;
    bench::DialogosDoBench dialogos;
    ui::ExecutorJanelas executor;
    QString campoNome;
    nucleo::ContextoJanela contexto{dm, sessao, dialogos, executor, configuracao, campoNome};
    nucleo::RegistroJanelas registro;
    servants::TForm_CadServidores janela(contexto, registro);
    janela.show();

    // Servants spread over the whole table.
    std::vector<qlonglong> codigos;
    db::Dataset todos(dm.ADOConnecOracle());
    todos.defineSql(QStringLiteral("SELECT CODSERVIDOR FROM VORK_SERVIDORES ORDER BY CODSERVIDOR"));
    todos.abrir();
    const int total = todos.contagem();
    for (int i = 0; i < 200; ++i) {
        todos.irPara(int((qint64(i) * 7919) % total));
        codigos.push_back(todos.valor(QStringLiteral("CODSERVIDOR")).toLongLong());
    }
    todos.fechar();

    size_t i = 0;
    std::vector<double> tempos;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!janela.carregar(codigos[i++ % codigos.size()]))
            state.SkipWithError("servidor não carregado");
        QApplication::processEvents();
        const double ms = t.nsecsElapsed() / 1e6;
        tempos.push_back(ms);
        state.SetIterationTime(ms / 1000.0);
    }
    std::sort(tempos.begin(), tempos.end());
    state.counters["mediana_ms"] = tempos[tempos.size() / 2];
    state.counters["p95_ms"] = tempos[tempos.size() * 95 / 100];
    state.counters["max_ms"] = tempos.back();
    state.counters["servidores"] = total;
}

BENCHMARK(BM_AbrirServidor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!bench::rodarBenchmarks(&argc, argv)) return 1;
    benchmark::Shutdown();
    return 0;
}
