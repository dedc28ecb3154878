// The complete assignment change of 500 servants at once (target: under 2 s
// on both backends): each iteration moves every servant of one sector to
// another in one transaction, alternating the direction, with the transfer
// date a month later each time.
//
// Settings (environment):
//   RH_BENCH_BACKEND     sqlite (default) or postgres
//   RH_BENCH_SERVIDORES  servants moved at once (default 500)
//   RH_BENCH_PG          libpq-style "host=... port=... user=..." of a server where databases may
//                        be created; the database "rh_bench_transferencia" is created afresh
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

#include "BancoDeBench.h"
#include "app/demo/Demo.h"
#include "assignments/esquema/EsquemaLotacoes.h"
#include "assignments/regras/TransferenciaLotacoes.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "platform/db/Conexao.h"
#include "platform/db/GuardaTransacao.h"

using namespace rh;

namespace {

int servidores() {
    return bench::inteiroDoAmbiente("RH_BENCH_SERVIDORES", 500);
}

const nucleo::RegistroEsquemas& esquemas() {
    static const nucleo::RegistroEsquemas r = [] {
        nucleo::RegistroEsquemas e;
        e.adicionar(nucleo::moduloCentral());
        e.adicionar(assignments::moduloLotacoes());
        return e;
    }();
    return r;
}

// A database of its own, made afresh each run (on PostgreSQL with the
// server's default template and locale), with the reference rows but no
// demo servants: the benchmark writes its own.
std::unique_ptr<db::Conexao> abrirBancoNovo(const QTemporaryDir& pasta) {
    db::ConfiguracaoConexao alvo;
    if (bench::postgres()) {
        alvo = bench::servidorPg(QStringLiteral("rh_bench_transferencia"));
        db::ConfiguracaoConexao manutencao = alvo;
        manutencao.banco = QStringLiteral("postgres");
        db::Conexao m(manutencao, std::make_shared<db::Catalogo>());
        m.abrir();
        m.executar(QStringLiteral("DROP DATABASE IF EXISTS rh_bench_transferencia"));
        m.executar(QStringLiteral("CREATE DATABASE rh_bench_transferencia ENCODING 'UTF8'"));
    } else {
        alvo.driver = QStringLiteral("sqlite");
        alvo.banco = pasta.filePath(QStringLiteral("transferencia.db"));
    }
    auto c = bench::abrirMigrado(alvo, &esquemas());
    app::preencherReferencias(*c);
    return c;
}

void BM_Transferencia(benchmark::State& estado) {
    QTemporaryDir pasta;
    auto c = abrirBancoNovo(pasta);
    QSqlQuery setores = c->executar(QStringLiteral(
        "SELECT CODSETOR FROM VORK_SETORES WHERE SITUACAO = 'ATIVO' ORDER BY CODSETOR"));
    setores.next();
    const qlonglong origem = setores.value(0).toLongLong();
    setores.next();
    const qlonglong destino = setores.value(0).toLongLong();
    {
        db::GuardaTransacao guarda(*c);
        for (int i = 0; i < servidores(); ++i) {
            const int codigo = 50000 + i;
            c->executar(QStringLiteral("INSERT INTO VORK_USUARIOS (CODUSUARIO, CATEGORIA, "
                                       "NUMMATRIC, NOME) VALUES (:C, 'S', :C, :N)"),
                        {{QStringLiteral("C"), codigo},
                         {QStringLiteral("N"), QStringLiteral("SERVIDOR %1").arg(i)}});
            c->executar(QStringLiteral("INSERT INTO VORK_SERVIDORES (CODSERVIDOR, SITUACAO, "
                                       "CODUNIDADE) VALUES (:C, 'A', 1)"),
                        {{QStringLiteral("C"), codigo}});
            c->executar(QStringLiteral("INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, "
                                       "DATAINICIO, SITUACAO) VALUES (:C, :S, :D, 'A')"),
                        {{QStringLiteral("C"), codigo},
                         {QStringLiteral("S"), origem},
                         {QStringLiteral("D"), QDate(2000, 1, 3)}});
        }
        guarda.confirmar();
    }
    assignments::TransferenciaLotacoes transferencia(*c);
    QDate data(2001, 1, 1);
    bool ida = true;
    for (auto _ : estado) {
        estado.PauseTiming();
        assignments::PedidoTransferencia pedido;
        pedido.codSetorDestino = ida ? destino : origem;
        pedido.codUnidadeDestino = assignments::kTodasAsUnidades;
        pedido.data = data;
        QSqlQuery q = c->executar(
            QStringLiteral("SELECT CODLOTACAO FROM RECH_LOTACOES WHERE CODSETOR = :S AND "
                           "SITUACAO = 'A' ORDER BY CODLOTACAO"),
            {{QStringLiteral("S"), ida ? origem : destino}});
        while (q.next()) pedido.lotacoes.push_back(q.value(0).toLongLong());
        estado.ResumeTiming();

        const auto r = transferencia.transferir(pedido);
        if (r.transferidos != servidores()) estado.SkipWithError("nem todos foram transferidos");
        data = data.addMonths(1);
        ida = !ida;
    }
    estado.counters["servidores"] = servidores();
}

BENCHMARK(BM_Transferencia)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::rodarBenchmarks(&argc, argv)) return 1;
    benchmark::Shutdown();
    return 0;
}
