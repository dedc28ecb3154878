// The complete assignment change of 500 servants at once: each round moves
// every servant of one sector to another in one transaction through the
// program's transfer rules (a few statements over the whole selection), then
// back through the way it was done before (four statements per servant, each
// prepared anew), with the transfer date a month later each time, so the
// load of a shared machine falls on both. Goal: at most 30 ms on SQLite and
// 150 ms on PostgreSQL.
//
// Settings (environment):
//   RH_BENCH_BACKEND     sqlite (default) or postgres
//   RH_BENCH_SERVIDORES  servants moved at once (default 500)
//   RH_BENCH_RODADAS     rounds (default 5)
//   RH_BENCH_PG          libpq-style "host=... port=... user=..." of a server where databases may
//                        be created; the database "rh_bench_transferencia" is created afresh
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <vector>

#include "BancoDeBench.h"
#include "ResumoBench.h"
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

double media(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / double(v.size());
}

// The transfer as it was done before the set-based statements, the anchor:
// per servant, close the assignment, read whose it is, open the new one and
// set the servant's unit, each statement prepared anew.
void transferirUmAUm(db::Conexao& c, const assignments::PedidoTransferencia& pedido) {
    const QVariant unidade =
        c.valor(QStringLiteral("SELECT CODUNIDADE FROM VORK_SETORES WHERE CODSETOR = :S"),
                {{QStringLiteral("S"), pedido.codSetorDestino}});
    db::GuardaTransacao guarda(c);
    for (const qlonglong codLotacao : pedido.lotacoes) {
        QSqlQuery fechar = c.executar(
            QStringLiteral("UPDATE RECH_LOTACOES SET DATAFINAL = :DATAFINAL, SITUACAO = 'I' "
                           "WHERE CODLOTACAO = :CODLOTACAO AND SITUACAO = 'A' AND DATAINICIO <= "
                           ":DATAFINAL"),
            {{QStringLiteral("DATAFINAL"), pedido.data},
             {QStringLiteral("CODLOTACAO"), codLotacao}});
        QSqlQuery linha = c.executar(
            QStringLiteral("SELECT L.CODSERVIDOR, U.NOME, L.SITUACAO FROM RECH_LOTACOES L JOIN "
                           "VORK_USUARIOS U ON U.CODUSUARIO = L.CODSERVIDOR WHERE L.CODLOTACAO = "
                           ":C"),
            {{QStringLiteral("C"), codLotacao}});
        if (!linha.next() || fechar.numRowsAffected() != 1) continue;
        const qlonglong servidor = linha.value(0).toLongLong();
        c.executar(QStringLiteral("INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, DATAINICIO, "
                                  "SITUACAO, NRPORTARIA, DTPORTARIA) VALUES (:CODSERVIDOR, "
                                  ":CODSETOR, :DATAINICIO, 'A', :NRPORTARIA, :DTPORTARIA)"),
                   {{QStringLiteral("CODSERVIDOR"), servidor},
                    {QStringLiteral("CODSETOR"), pedido.codSetorDestino},
                    {QStringLiteral("DATAINICIO"), pedido.data.addDays(1)},
                    {QStringLiteral("NRPORTARIA"), QVariant(QMetaType::fromType<QString>())},
                    {QStringLiteral("DTPORTARIA"), QVariant(QMetaType::fromType<QDate>())}});
        c.executar(
            QStringLiteral("UPDATE VORK_SERVIDORES SET CODUNIDADE = :CODUNIDADE "
                           "WHERE CODSERVIDOR = :CODSERVIDOR"),
            {{QStringLiteral("CODUNIDADE"), unidade}, {QStringLiteral("CODSERVIDOR"), servidor}});
    }
    guarda.confirmar();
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
    const auto pedidoDe = [&](qlonglong de, qlonglong para) {
        assignments::PedidoTransferencia pedido;
        pedido.codSetorDestino = para;
        pedido.codUnidadeDestino = assignments::kTodasAsUnidades;
        pedido.data = data;
        QSqlQuery q = c->executar(
            QStringLiteral("SELECT CODLOTACAO FROM RECH_LOTACOES WHERE CODSETOR = :S AND "
                           "SITUACAO = 'A' ORDER BY CODLOTACAO"),
            {{QStringLiteral("S"), de}});
        while (q.next()) pedido.lotacoes.push_back(q.value(0).toLongLong());
        return pedido;
    };
    const int rodadas = bench::inteiroDoAmbiente("RH_BENCH_RODADAS", 5);
    std::vector<double> programa, umAUm;
    for (auto _ : estado) {
        for (int r = 0; r < rodadas; ++r) {
            const auto ida = pedidoDe(origem, destino);
            QElapsedTimer t;
            t.start();
            const auto resultado = transferencia.transferir(ida);
            programa.push_back(t.nsecsElapsed() / 1e6);
            if (resultado.transferidos != servidores())
                estado.SkipWithError("nem todos foram transferidos");
            data = data.addMonths(1);

            const auto volta = pedidoDe(destino, origem);
            t.restart();
            transferirUmAUm(*c, volta);
            umAUm.push_back(t.nsecsElapsed() / 1e6);
            data = data.addMonths(1);
        }
        estado.SetIterationTime(media(programa) / 1000.0);
    }
    estado.counters["servidores"] = servidores();
    estado.counters["programa_ms"] = media(programa);
    estado.counters["um_a_um_ms"] = media(umAUm);
    const double maior = *std::max_element(programa.begin(), programa.end());
    const double limite = bench::postgres() ? 150 : 30;
    bench::registrarMeta({QStringLiteral("transferência de %1 servidores").arg(servidores()),
                          QString::fromLatin1(bench::nomeBackend()), bench::ms(maior),
                          QStringLiteral("um a um ") + bench::ms(media(umAUm)),
                          bench::numero(media(programa) / media(umAUm)),
                          QStringLiteral("<= ") + bench::ms(limite, 0), maior <= limite});
}

BENCHMARK(BM_Transferencia)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::rodarBenchmarks(&argc, argv)) return 1;
    benchmark::Shutdown();
    return 0;
}
