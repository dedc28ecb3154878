// Building the org chart's tree from level codes: parents found through the
// map from code to node (the program) beside the walk over every node for
// every sector (quadratic), on synthetic charts of 1,000 to 100,000 sectors
// (eight sub-sectors under each, codes in text order as the chart's query
// delivers them). Both must give the same tree; the run stops if they do
// not. Also the filling of the tree widget. Target: 10,000 sectors well under
// a second.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "assignments/organograma/UFuncoesTreeView.h"

using namespace rh::assignments;

namespace {

QStringList niveisSinteticos(int quantidade) {
    constexpr int kFilhos = 8;
    QStringList niveis;
    niveis.reserve(quantidade);
    for (int k = 0; k < quantidade; ++k) {
        const QString pai = k < kFilhos ? QString() : niveis.at(k / kFilhos - 1);
        niveis << pai + QString::number(k % kFilhos + 1) + QLatin1Char('.');
    }
    std::sort(niveis.begin(), niveis.end());
    return niveis;
}

ArvoreNiveis montar(const QStringList& niveis, ArvoreNiveis::BuscaPai busca) {
    ArvoreNiveis arvore(QStringLiteral("ORGANIZAÇÃO"), busca);
    for (const QString& n : niveis) arvore.AdicionaNo(n, QStringLiteral("SETOR ") + n);
    return arvore;
}

void BM_ArvorePorMapa(benchmark::State& estado) {
    const QStringList niveis = niveisSinteticos(int(estado.range(0)));
    for (auto _ : estado) benchmark::DoNotOptimize(montar(niveis, ArvoreNiveis::BuscaPai::Mapa));
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_ArvorePorMapa)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ArvorePorVarredura(benchmark::State& estado) {
    const QStringList niveis = niveisSinteticos(int(estado.range(0)));
    for (auto _ : estado)
        benchmark::DoNotOptimize(montar(niveis, ArvoreNiveis::BuscaPai::Varredura));
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_ArvorePorVarredura)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_PreencheArvore(benchmark::State& estado) {
    const ArvoreNiveis arvore =
        montar(niveisSinteticos(int(estado.range(0))), ArvoreNiveis::BuscaPai::Mapa);
    QTreeWidget widget;
    for (auto _ : estado) PreencheArvore(widget, arvore);
    estado.SetItemsProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_PreencheArvore)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The same tree both ways, before anything is measured.
    const QStringList niveis = niveisSinteticos(4000);
    if (montar(niveis, ArvoreNiveis::BuscaPai::Mapa).descrever() !=
        montar(niveis, ArvoreNiveis::BuscaPai::Varredura).descrever()) {
        std::fprintf(stderr, "a árvore pelo mapa difere da árvore pela varredura\n");
        return EXIT_FAILURE;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
