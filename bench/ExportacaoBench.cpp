// Export benchmarks: every column of VORK_VW_SERVIDORES (100,000 servants)
// exported through the program's export path (the dataset of a report window
// opened, then the chosen fields written from a forward-only cursor) to CSV,
// .xlsx and .odt, side by side in one run with what the same output costs
// without the program:
//   - the CSV beside the backend's own client writing CSV of the same
//     statement (`sqlite3 -csv`, `psql \copy (...) TO ... CSV`);
//   - the .xlsx beside a bare libxlsxwriter program that runs the same
//     statement with a forward-only QSqlQuery and writes the same cells in
//     constant-memory mode.
// At the end it prints the ratios and the peak memory of each export.
//
// Settings (environment): those of BancoDeBench.h (RH_BENCH_BACKEND,
// RH_BENCH_SERVIDORES, RH_BENCH_SQLITE, RH_BENCH_PG), and
//   RH_BENCH_PASTA       folder of the exported files (default: a temporary folder)
//
// Time is wall time from opening the dataset to the file in place. Peak
// memory is the process's peak resident set (getrusage ru_maxrss), reset
// before each measurement through /proc/self/clear_refs, less the resident
// set before it.
#include <benchmark/benchmark.h>

#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "BancoDeBench.h"
#include "MedidasBench.h"
#include "ResumoBench.h"
#include "framework/exportacao/ExportacaoDataset.h"
#include "platform/db/Dataset.h"
#include "platform/exportacao/ErroExportacao.h"

using namespace rh;
using exportacao::FormatoExportacao;
using exportacao::TipoColuna;

namespace {

using rh::bench::bancoDeBench;
using rh::bench::cpuMs;
using rh::bench::picoKb;
using rh::bench::residenteKb;
using rh::bench::zerarPico;

const QString kSql = QStringLiteral("SELECT * FROM VORK_VW_SERVIDORES");

struct Medida {
    double ms = 0;
    double cpuMs = 0;
    double picoMb = 0;
    double linhas = 0;
    double colunas = 0;
};
// What each benchmark measured, for the summary at the end.
QMap<QString, Medida>& medidas() {
    static QMap<QString, Medida> m;
    return m;
}

const QString& pastaSaida() {
    static QTemporaryDir temporaria;
    static const QString pasta = qEnvironmentVariable("RH_BENCH_PASTA", temporaria.path());
    return pasta;
}

void publicar(benchmark::State& state, const QString& nome, const Medida& m,
              const QString& arquivo) {
    medidas()[nome] = m;
    state.counters["linhas"] = m.linhas;
    state.counters["colunas"] = m.colunas;
    state.counters["total_ms"] = m.ms;
    state.counters["cpu_ms"] = m.cpuMs;
    state.counters["pico_MB"] = m.picoMb;
    state.counters["arquivo_MB"] = double(QFileInfo(arquivo).size()) / (1024.0 * 1024.0);
}

void exportarPeloPrograma(benchmark::State& state, FormatoExportacao formato) {
    db::Conexao& c = bancoDeBench();
    const QString caminho = pastaSaida() + "/servidores" + exportacao::extensaoDe(formato);
    Medida m;
    for (auto _ : state) {
        zerarPico();
        const long antes = residenteKb();
        const double cpuAntes = cpuMs();
        QElapsedTimer t;
        t.start();
        db::Dataset ds(c);  // as a report window leaves it: open, first page read
        ds.defineSql(kSql);
        ds.abrir();
        QList<int> campos;
        for (int i = 0; i < ds.quantidadeCampos(); ++i) campos.append(i);
        framework::DestinoExportacao destino{formato, caminho, QStringLiteral("servidores"),
                                             QStringLiteral(";")};
        int feitos = 0;
        try {
            auto escritor = framework::criarEscritor(destino);
            const auto resultado = framework::exportarDataset(
                ds, campos, *escritor, {{}, [&](int n) { return (feitos = n) > 0; }});
            if (resultado != framework::ResultadoExportacao::Concluida) {
                state.SkipWithError("exportação cancelada");
                return;
            }
        } catch (const exportacao::ErroExportacao& e) {
            state.SkipWithError(qPrintable(e.mensagem()));
            return;
        }
        m.ms = t.nsecsElapsed() / 1e6;
        m.cpuMs = cpuMs() - cpuAntes;
        m.picoMb = std::max(m.picoMb, double(picoKb() - antes) / 1024.0);
        m.linhas = feitos;
        m.colunas = double(campos.size());
        state.SetIterationTime(m.ms / 1000.0);
    }
    publicar(state, exportacao::extensaoDe(formato), m, caminho);
}

void BM_ExportarCsv(benchmark::State& state) {
    exportarPeloPrograma(state, FormatoExportacao::Csv);
}
void BM_ExportarXlsx(benchmark::State& state) {
    exportarPeloPrograma(state, FormatoExportacao::Xlsx);
}
void BM_ExportarOdt(benchmark::State& state) {
    exportarPeloPrograma(state, FormatoExportacao::Odt);
}

// The backend's own client writing the same statement as CSV with a header.
void BM_CsvDoCliente(benchmark::State& state) {
    bancoDeBench();
    const QString caminho = pastaSaida() + "/cliente.csv";
    const QStringList argumentos =
        bench::postgres() ? QStringList{"-c", "\\copy (" + kSql + ") TO '" + caminho +
                                                  "' WITH (FORMAT csv, HEADER)"}
                          : QStringList{"-csv", "-header", "-cmd", ".once " + caminho, kSql};
    Medida m;
    for (auto _ : state) {
        const bench::TempoCliente tempo = bench::executarCliente(argumentos);
        if (!tempo.ok) {
            state.SkipWithError(qPrintable(tempo.erro));
            return;
        }
        m.ms = tempo.ultimaMs;
        m.cpuMs = tempo.cpuMs;
        state.SetIterationTime(m.ms / 1000.0);
    }
    QFile arquivo(caminho);
    if (arquivo.open(QIODevice::ReadOnly))
        while (!arquivo.atEnd()) m.linhas += arquivo.readLine().isEmpty() ? 0 : 1;
    m.linhas -= 1;  // the header
    publicar(state, QStringLiteral("cliente"), m, caminho);
}

// The same cells written by libxlsxwriter straight from a forward-only
// query: numbers for the integer and decimal columns, texts for the others
// (dates as dd/mm/yyyy), the header in bold.
void BM_LibxlsxwriterPuro(benchmark::State& state) {
    db::Conexao& c = bancoDeBench();
    // The columns' labels and kinds, as the program sees them.
    QList<exportacao::ColunaExportada> colunas;
    {
        db::Dataset tipos(c);
        tipos.defineSql(kSql + " WHERE 0=1");
        tipos.abrir();
        QList<int> campos;
        for (int i = 0; i < tipos.quantidadeCampos(); ++i) campos.append(i);
        colunas = framework::colunasDe(tipos, campos);
    }
    const QString caminho = pastaSaida() + "/puro.xlsx";
    const QByteArray nomeArquivo = QFile::encodeName(caminho);
    Medida m;
    for (auto _ : state) {
        zerarPico();
        const long antes = residenteKb();
        const double cpuAntes = cpuMs();
        QElapsedTimer t;
        t.start();
        lxw_workbook_options opcoes{};
        opcoes.constant_memory = LXW_TRUE;
        lxw_workbook* livro = workbook_new_opt(nomeArquivo.constData(), &opcoes);
        lxw_worksheet* folha = workbook_add_worksheet(livro, "Planilha1");
        lxw_format* negrito = workbook_add_format(livro);
        format_set_bold(negrito);
        for (int i = 0; i < colunas.size(); ++i)
            worksheet_write_string(folha, 0, lxw_col_t(i),
                                   colunas.at(i).titulo.toUtf8().constData(), negrito);
        QSqlQuery q(c.banco());
        q.setForwardOnly(true);
        if (!q.exec(kSql)) {
            state.SkipWithError("consulta falhou");
            workbook_close(livro);
            return;
        }
        lxw_row_t linha = 0;
        lxw_error erro = LXW_NO_ERROR;
        while (q.next()) {
            ++linha;
            for (int i = 0; i < colunas.size(); ++i) {
                const QVariant v = q.value(i);
                if (v.isNull()) continue;
                const TipoColuna tipo = colunas.at(i).tipo;
                if (tipo == TipoColuna::Inteiro || tipo == TipoColuna::Decimal) {
                    erro =
                        worksheet_write_number(folha, linha, lxw_col_t(i), v.toDouble(), nullptr);
                } else {
                    QString texto = v.toString();
                    if (tipo == TipoColuna::Data)
                        texto = (v.typeId() == QMetaType::QDate
                                     ? v.toDate()
                                     : QDate::fromString(texto.left(10), Qt::ISODate))
                                    .toString(QStringLiteral("dd/MM/yyyy"));
                    erro = worksheet_write_string(folha, linha, lxw_col_t(i),
                                                  texto.toUtf8().constData(), nullptr);
                }
                if (erro != LXW_NO_ERROR) break;
            }
            if (erro != LXW_NO_ERROR) break;
        }
        const lxw_error fim = workbook_close(livro);
        if (erro != LXW_NO_ERROR || fim != LXW_NO_ERROR) {
            state.SkipWithError(lxw_strerror(erro != LXW_NO_ERROR ? erro : fim));
            return;
        }
        m.ms = t.nsecsElapsed() / 1e6;
        m.cpuMs = cpuMs() - cpuAntes;
        m.picoMb = std::max(m.picoMb, double(picoKb() - antes) / 1024.0);
        m.linhas = linha;
        m.colunas = double(colunas.size());
        state.SetIterationTime(m.ms / 1000.0);
    }
    publicar(state, QStringLiteral("puro"), m, caminho);
}

BENCHMARK(BM_ExportarCsv)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_CsvDoCliente)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ExportarXlsx)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_LibxlsxwriterPuro)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_ExportarOdt)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The goals beside what was measured: wall time, and processor time of the
// process doing the work (the client's own on SQLite; on the server the
// client only receives what the server formats, so there wall time counts).
void imprimirResumo() {
    const auto& m = medidas();
    const auto razao = [&](const QString& a, const QString& b, double Medida::*campo) {
        return m.contains(a) && m.contains(b) && m[b].*campo > 0 ? m[a].*campo / m[b].*campo : 0.0;
    };
    std::printf("\nResumo (%s, %.0f linhas x %.0f colunas)\n", bench::nomeBackend(),
                m.value(".csv").linhas, m.value(".csv").colunas);
    std::printf(
        "  CSV : %6.0f ms (CPU %6.0f ms); %s %6.0f ms (CPU %6.0f ms); razão %.2f, CPU %.2f "
        "(meta <= 1,5); pico %.1f MB (meta < 60)\n",
        m.value(".csv").ms, m.value(".csv").cpuMs,
        bench::postgres() ? "psql \\copy" : "sqlite3 -csv", m.value("cliente").ms,
        m.value("cliente").cpuMs, razao(".csv", "cliente", &Medida::ms),
        razao(".csv", "cliente", &Medida::cpuMs), m.value(".csv").picoMb);
    std::printf(
        "  XLSX: %6.0f ms (CPU %6.0f ms); libxlsxwriter puro %6.0f ms (CPU %6.0f ms); razão "
        "%.2f, CPU %.2f (meta <= 1,3); pico %.1f MB (meta < 60; puro %.1f MB)\n",
        m.value(".xlsx").ms, m.value(".xlsx").cpuMs, m.value("puro").ms, m.value("puro").cpuMs,
        razao(".xlsx", "puro", &Medida::ms), razao(".xlsx", "puro", &Medida::cpuMs),
        m.value(".xlsx").picoMb, m.value("puro").picoMb);
    std::printf("  ODT : %6.0f ms (CPU %6.0f ms), %.0f linhas; pico %.1f MB\n", m.value(".odt").ms,
                m.value(".odt").cpuMs, m.value(".odt").linhas, m.value(".odt").picoMb);

    // For the summary table: the CSV against the client by wall time on the
    // server (by processor time on SQLite), the XLSX against the bare
    // library by processor time.
    const QString banco = QString::fromLatin1(bench::nomeBackend());
    const bool pg = bench::postgres();
    const double razaoCsv = razao(".csv", "cliente", pg ? &Medida::ms : &Medida::cpuMs);
    const double limiteCsv = pg ? 1.3 : 1.5;
    const double csv = pg ? m.value(".csv").ms : m.value(".csv").cpuMs;
    const double cliente = pg ? m.value("cliente").ms : m.value("cliente").cpuMs;
    bench::registrarMeta(
        {QStringLiteral("exportação CSV da visão de servidores"), banco, bench::ms(csv, 0),
         (pg ? QStringLiteral("psql \\copy ") : QStringLiteral("sqlite3 -csv ")) +
             bench::ms(cliente, 0),
         bench::numero(razaoCsv), QStringLiteral("<= ") + bench::numero(limiteCsv, 1),
         razaoCsv > 0 && razaoCsv <= limiteCsv});
    const double razaoXlsx = razao(".xlsx", "puro", &Medida::cpuMs);
    bench::registrarMeta(
        {QStringLiteral("exportação XLSX da visão de servidores (CPU)"), banco,
         bench::ms(m.value(".xlsx").cpuMs, 0),
         QStringLiteral("libxlsxwriter puro ") + bench::ms(m.value("puro").cpuMs, 0),
         bench::numero(razaoXlsx), QStringLiteral("<= 1,3"), razaoXlsx > 0 && razaoXlsx <= 1.3});
    for (const char* formato : {".csv", ".xlsx"})
        bench::registrarMeta({QStringLiteral("exportação %1: pico de memória")
                                  .arg(QString::fromLatin1(formato + 1).toUpper()),
                              banco,
                              bench::numero(m.value(formato).picoMb, 1) + QStringLiteral(" MB"),
                              QStringLiteral("60 MB"),
                              bench::numero(m.value(formato).picoMb, 1) + QStringLiteral(" MB"),
                              QStringLiteral("< 60 MB"), m.value(formato).picoMb < 60});
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (!bench::rodarBenchmarks(&argc, argv)) return 1;
    imprimirResumo();
    benchmark::Shutdown();
    return 0;
}
