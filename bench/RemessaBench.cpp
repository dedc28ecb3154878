// The medical-exam batch file of a large batch: 100,000 servants with ten
// procedures each (about 1.1 million records, 225 MB, eleven files),
// written by the program's file job from the database, with the time and the
// peak memory of the run. bench/remessa-cli.sh then times the database alone
// delivering the same rows (sqlite3 / psql to /dev/null) and dd writing the
// same number of bytes, for comparison.
//
// Settings (environment):
//   RH_BENCH_BACKEND     sqlite (default) or postgres
//   RH_BENCH_SERVIDORES  servants in the batch (default 100000); the demo database gets 10% more,
//                        as the servants' view leaves some out
//   RH_BENCH_SQLITE      SQLite file (default /tmp/rh-bench-remessa-<N>.db); created and filled
//                        when missing
//   RH_BENCH_PG          libpq-style "host=... port=... user=..." of a server where databases may
//                        be created; the database is "rh_bench_remessa_<N>"
//   RH_BENCH_PASTA       folder of the files (default: a temporary folder, removed afterwards)
//
// The statement of the batch's rows is written to /tmp/rh-bench-remessa.sql for the script.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "BancoDeBench.h"
#include "medical/arquivo/ConsultaRemessa.h"
#include "medical/arquivo/GeradorArquivoRemessa.h"
#include "medical/esquema/EsquemaExames.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "platform/db/Conexao.h"
#include "platform/db/GuardaTransacao.h"

using namespace rh;

namespace {

constexpr int kRemessaBench = 99;

int servidores() {
    return bench::servidoresDoBanco();
}

const nucleo::RegistroEsquemas& esquemas() {
    static const nucleo::RegistroEsquemas r = [] {
        nucleo::RegistroEsquemas e;
        e.adicionar(nucleo::moduloCentral());
        e.adicionar(medical::moduloExames());
        return e;
    }();
    return r;
}

// The demo database with the benchmark's batch: the first N servants of the
// view, each with the first ten procedures by code.
std::unique_ptr<db::Conexao> prepararBanco() {
    auto c = bench::abrirBancoDemo(
        {.nomePg = QStringLiteral("rh_bench_remessa_%1").arg(servidores()),
         .arquivoSqlite = bench::arquivoSqlite(QStringLiteral("/tmp/rh-bench-remessa-%1.db")),
         .servidores = servidores() * 11 / 10,
         .esquemas = &esquemas()});
    if (c->valor(QStringLiteral("SELECT COUNT(*) FROM RECH_REMESSAS WHERE CODREMESSA = :R"),
                 {{QStringLiteral("R"), kRemessaBench}})
            .toInt() == 0) {
        std::fprintf(stderr, "montando a remessa de %d servidores x 10 procedimentos...\n",
                     servidores());
        db::GuardaTransacao t(*c);
        const db::Parametros r{{QStringLiteral("R"), kRemessaBench}};
        c->executar(QStringLiteral(
                        "INSERT INTO RECH_REMESSAS (CODREMESSA, DESCRICAO, SEQ_ENVIO, VERSAO, "
                        "DATAREFERENCIA, CODREFERENCIA, NOMECONTATO, TELEFONECONTATO, "
                        "CODCONVENIADA, UF, TIPOEXAME, ANOREMESSA) VALUES (:R, 'BENCH', 0, '002', "
                        "'2026-01-05', 'BENCH', 'Contato', '3132150400', 152, 'BR', '2', '2026')"),
                    r);
        c->executar(QStringLiteral("INSERT INTO RECH_REMESSASSERVIDORES (CODREMESSA, CODUSUARIO) "
                                   "SELECT :R, CODUSUARIO FROM (SELECT CODUSUARIO FROM "
                                   "VORK_VW_SERVIDORES ORDER BY CODUSUARIO LIMIT ") +
                        QString::number(servidores()) + QStringLiteral(") S"),
                    r);
        c->executar(QStringLiteral(
                        "INSERT INTO RECH_REMESSASPROCEDIMENTOS (CODREMESSA, CODUSUARIO, "
                        "CODPROCEDIMENTO) SELECT RS.CODREMESSA, RS.CODUSUARIO, P.CODPROCEDIMENTO "
                        "FROM RECH_REMESSASSERVIDORES RS CROSS JOIN (SELECT CODPROCEDIMENTO FROM "
                        "RECH_PROCEDIMENTOS ORDER BY CODPROCEDIMENTO LIMIT 10) P WHERE "
                        "RS.CODREMESSA = :R"),
                    r);
        t.confirmar();
        if (bench::postgres()) c->executar(QStringLiteral("ANALYZE"));
    }
    QFile sql(QStringLiteral("/tmp/rh-bench-remessa.sql"));
    if (sql.open(QIODevice::WriteOnly))
        sql.write(QString(medical::sqlLinhasRemessa())
                      .replace(QStringLiteral(":CODREMESSA"), QString::number(kRemessaBench))
                      .toUtf8() +
                  ";\n");
    return c;
}

void BM_ArquivoRemessa(benchmark::State& estado) {
    static std::unique_ptr<db::Conexao> conexao = prepararBanco();
    QTemporaryDir temporaria;
    const QString pasta = qEnvironmentVariable("RH_BENCH_PASTA", temporaria.path());
    for (auto _ : estado) {
        estado.PauseTiming();
        conexao->executar(
            QStringLiteral("UPDATE RECH_REMESSAS SET SEQ_ENVIO = 0 WHERE CODREMESSA = :R"),
            {{QStringLiteral("R"), kRemessaBench}});
        for (const QString& f : QDir(pasta).entryList({QStringLiteral("GEAPEP_*")}, QDir::Files))
            QFile::remove(QDir(pasta).filePath(f));
        bench::zerarPico();
        const long antes = bench::residenteKb();
        estado.ResumeTiming();

        medical::GeradorArquivoRemessa gerador(*conexao);
        medical::PedidoArquivoRemessa pedido;
        pedido.codRemessa = kRemessaBench;
        pedido.pasta = pasta;
        pedido.mesReferencia = QDate(2026, 1, 5);
        pedido.ufInstalacao = QStringLiteral("PA");
        const medical::ResultadoArquivoRemessa r = gerador.gerar(pedido);

        estado.PauseTiming();
        qint64 bytes = 0;
        for (const QString& f : r.arquivos) bytes += QFileInfo(f).size();
        estado.counters["arquivos"] = double(r.arquivos.size());
        estado.counters["registros"] = double(r.servidores + r.procedimentos + 2);
        estado.counters["MB"] = double(bytes) / 1e6;
        estado.counters["pico_MB"] = double(bench::picoKb() - antes) / 1024.0;
        std::printf("arquivos %lld, servidores %lld, procedimentos %lld, bytes %lld\n",
                    qlonglong(r.arquivos.size()), qlonglong(r.servidores),
                    qlonglong(r.procedimentos), qlonglong(bytes));
        estado.ResumeTiming();
    }
}
BENCHMARK(BM_ArquivoRemessa)->Unit(benchmark::kSecond)->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::rodarBenchmarks(&argc, argv)) return 1;
    benchmark::Shutdown();
    return 0;
}
