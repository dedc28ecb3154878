// The cost of the servants' history: saving a servant (its personal and
// functional rows, as the servant window's Salvar does through
// GravacaoServidor, one transaction committed) with the history's triggers
// installed and without them, on the demo database. The two are measured in
// alternating rounds, so that the load of a shared machine falls on both;
// the counter "razao" is the median with history over the median without,
// "razao_q1"/"razao_q3" the quartiles of the same ratio taken round by round.
//
// Settings (environment):
//   RH_BENCH_BACKEND     sqlite (default) or postgres
//   RH_BENCH_SERVIDORES  servants in the database (default 100000)
//   RH_BENCH_SQLITE      SQLite file (default /tmp/rh-bench-historico-<N>.db); created and filled
//                        when it has no servants
//   RH_BENCH_RODADAS     alternating blocks (default 24)
//   RH_BENCH_PG          libpq-style settings of a server where databases may be created; the
//                        database is "rh_bench_historico_<N>" (created and filled when missing)
// The benchmark removes the triggers of the personal and functional rows
// while it measures without them and installs them again before it ends.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <algorithm>
#include <memory>
#include <vector>

#include "BancoDeBench.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "nucleo/esquema/HistoricoServidores.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dataset.h"
#include "servants/cadastro/EsquemaCadastroServidores.h"
#include "servants/cadastro/GravacaoServidor.h"

using namespace rh;

namespace {

nucleo::RegistroEsquemas esquemas() {
    nucleo::RegistroEsquemas r;
    r.adicionar(nucleo::moduloCentral()).adicionar(servants::moduloCadastroServidores());
    return r;
}

std::unique_ptr<db::Conexao> conectar() {
    const int n = bench::servidoresDoBanco();
    const auto registro = esquemas();
    auto conexao = bench::abrirBancoDemo(
        {.nomePg = QStringLiteral("rh_bench_historico_%1").arg(n),
         .arquivoSqlite = bench::arquivoSqlite(QStringLiteral("/tmp/rh-bench-historico-%1.db")),
         .servidores = n,
         .esquemas = &registro});
    conexao->definirIdentidade(QStringLiteral("1000001"), QStringLiteral("RH-BENCH"));
    return conexao;
}

// The value below which `fracao` of the times lie (0.5: the median).
double percentil(std::vector<double> v, double fracao) {
    std::sort(v.begin(), v.end());
    return v[size_t(double(v.size() - 1) * fracao)];
}

void BM_SalvarServidor(benchmark::State& state) {
    auto conexao = conectar();
    // The triggers of the two tables a save writes: removing and installing
    // every audited table's at each round would only churn the catalogue.
    std::vector<nucleo::TabelaAuditada> auditadas;
    for (const auto& t : esquemas().tabelasAuditadas())
        if (t.tabela.nome == QLatin1String("VORK_USUARIOS") ||
            t.tabela.nome == QLatin1String("VORK_SERVIDORES"))
            auditadas.push_back(t);

    std::vector<qlonglong> codigos;
    {
        QSqlQuery q = conexao->executar(
            QStringLiteral("SELECT CODSERVIDOR FROM VORK_SERVIDORES ORDER BY CODSERVIDOR"));
        std::vector<qlonglong> todos;
        while (q.next()) todos.push_back(q.value(0).toLongLong());
        for (size_t i = 0; i < 400 && !todos.empty(); ++i)
            codigos.push_back(todos[(i * 7919) % todos.size()]);
    }
    db::Dataset pessoal(*conexao), funcional(*conexao);
    pessoal.defineSql(QStringLiteral("SELECT * FROM VORK_USUARIOS WHERE CODUSUARIO = :CODUSUARIO"));
    pessoal.defineTabelaAtualizacao(QStringLiteral("VORK_USUARIOS"));
    funcional.defineSql(
        QStringLiteral("SELECT * FROM VORK_SERVIDORES WHERE CODSERVIDOR=:CODUSUARIO"));
    funcional.defineTabelaAtualizacao(QStringLiteral("VORK_SERVIDORES"));

    // One save: a new mobile number and weekly hours, as a user edits them.
    size_t proximo = 0;
    auto salvar = [&]() -> double {
        const qlonglong codigo = codigos[proximo++ % codigos.size()];
        for (db::Dataset* ds : {&pessoal, &funcional}) {
            ds->fechar();
            ds->defineParametro(QStringLiteral("CODUSUARIO"), codigo);
            ds->abrir();
            ds->editar();
        }
        const QString celular = pessoal.valor(QStringLiteral("CELULAR")).toString();
        pessoal.campo(QStringLiteral("CELULAR"))
            .defineValor(celular == QLatin1String("(91) 98888-0001")
                             ? QStringLiteral("(91) 98888-0002")
                             : QStringLiteral("(91) 98888-0001"));
        const int horas = funcional.valor(QStringLiteral("CARGAHORARIA")).toInt();
        funcional.campo(QStringLiteral("CARGAHORARIA")).defineValor(horas == 40 ? 20 : 40);
        QElapsedTimer t;
        t.start();
        servants::GravacaoServidor(pessoal, funcional)
            .gravar(pessoal.valor(QStringLiteral("ORGAOEMISSOR")));
        return t.nsecsElapsed() / 1e6;
    };

    // Alternating blocks (RH_BENCH_RODADAS of them, 240 saves on each side
    // in all): a burst of load on the shared machine falls on both sides
    // alike. Each block begins after the triggers were removed or installed,
    // so its first save plans its statements again.
    const int rodadas = qEnvironmentVariableIntValue("RH_BENCH_RODADAS") > 0
                            ? qEnvironmentVariableIntValue("RH_BENCH_RODADAS")
                            : 24;
    const int porRodada = 240 / rodadas;
    std::vector<double> com, sem, razoesPorRodada;
    for (auto _ : state) {
        for (int r = 0; r < rodadas; ++r) {
            std::vector<double> semRodada, comRodada;
            nucleo::removerHistorico(*conexao, auditadas);
            for (int i = 0; i < porRodada; ++i) semRodada.push_back(salvar());
            nucleo::instalarHistorico(*conexao, auditadas);
            for (int i = 0; i < porRodada; ++i) comRodada.push_back(salvar());
            razoesPorRodada.push_back(percentil(comRodada, 0.5) / percentil(semRodada, 0.5));
            sem.insert(sem.end(), semRodada.begin(), semRodada.end());
            com.insert(com.end(), comRodada.begin(), comRodada.end());
        }
    }
    nucleo::instalarHistorico(*conexao, auditadas);
    // The median, and the 10th percentile: a commit's wait for the disk of a
    // shared machine comes and goes, and the fast saves show the work itself.
    state.counters["sem_historico_ms"] = percentil(sem, 0.5);
    state.counters["com_historico_ms"] = percentil(com, 0.5);
    state.counters["razao"] = percentil(com, 0.5) / percentil(sem, 0.5);
    state.counters["sem_p10_ms"] = percentil(sem, 0.1);
    state.counters["com_p10_ms"] = percentil(com, 0.1);
    state.counters["razao_p10"] = percentil(com, 0.1) / percentil(sem, 0.1);
    // The spread of the ratio: the quartiles of the ratios of the rounds'
    // medians, each round measured under the same load on both sides.
    state.counters["razao_q1"] = percentil(razoesPorRodada, 0.25);
    state.counters["razao_q3"] = percentil(razoesPorRodada, 0.75);
    state.counters["servidores"] = bench::servidoresDoBanco();
}

BENCHMARK(BM_SalvarServidor)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::rodarBenchmarks(&argc, argv)) return 1;
    benchmark::Shutdown();
    return 0;
}
