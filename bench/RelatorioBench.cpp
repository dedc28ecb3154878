// The general servant list ("Relação Completa", landscape) for N demo
// servants rendered to PDF by the program's report engine, page by page from
// a forward-only cursor as a window saving straight to a file or the command
// line does, with the peak memory of the process; beside the same list
// generated whole in memory (the preview's way, only up to 20,000 servants)
// and LibreOffice headless converting the same rows (an HTML table) to PDF.
//
// Settings (environment):
//   RH_BENCH_SERVIDORES  demo servants (default 100000)
//   RH_BENCH_BACKEND     sqlite (default) or postgres
//   RH_BENCH_SQLITE      SQLite file (default /tmp/rh-bench-<N>.db); created and filled when it
//                        has no servants
//   RH_BENCH_PG          libpq-style "host=... port=... user=..." of a server where the database
//                        rh_bench_<N> may be created
//   RH_BENCH_PASTA       folder for the PDF and HTML files (default a temporary folder)
// The LibreOffice comparison runs only when `soffice` is on the PATH; otherwise it says so.
// Counters: "paginas", "linhas", "paginas/s", "linhas/s", "KiB" (of the PDF) and "pico_MB",
// the peak resident memory of the process during the run (of LibreOffice's process for it).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <cstdio>
#include <memory>

#include "BancoDeBench.h"
#include "DialogosDoBench.h"
#include "MedidasBench.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/TDM.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "platform/db/CursorSequencial.h"
#include "platform/db/Dataset.h"
#include "platform/relatorio/Documento.h"
#include "platform/relatorio/ExibicaoRelatorio.h"
#include "platform/relatorio/FonteCursor.h"
#include "platform/relatorio/FonteDataset.h"
#include "platform/relatorio/ItemTexto.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/relatorio/Saida.h"
#include "platform/ui/ExecutorJanelas.h"
#include "reports/base/FiltroRelatorio.h"
#include "reports/base/TMasterRelatorio.h"
#include "reports/cadastro/TFormRelCadServidores.h"

using namespace rh;

namespace {

int servidores() {
    return bench::servidoresDoBanco();
}

constexpr int kMaximoEmMemoria = 20000;

QString pasta() {
    static QTemporaryDir temporaria;
    QString p = qEnvironmentVariable("RH_BENCH_PASTA");
    if (!p.isEmpty()) {
        QDir().mkpath(p);
        return p;
    }
    return temporaria.path();
}

// The demo database, the data module and the report window, made once.
struct Ambiente {
    nucleo::Configuracao cfg = nucleo::Configuracao::padrao();
    std::unique_ptr<nucleo::TDM> dm;
    nucleo::Sessao sessao;
    QString campoNome;
    bench::DialogosDoBench dialogos;
    ui::ExecutorJanelas executor;
    std::unique_ptr<nucleo::ContextoJanela> contexto;
    std::unique_ptr<reports::TFormRelCadServidores> janela;
    QString sql;
    db::Parametros parametros;

    Ambiente() {
        cfg.banco = bench::bancoDeBench().configuracao();
        dm = std::make_unique<nucleo::TDM>(cfg, nucleo::catalogoCentral());
        sessao.Perfil = QStringLiteral("A");
        sessao.CodUnidade = 1;
        dm->abrirUnidadeSede(1);
        contexto = std::make_unique<nucleo::ContextoJanela>(nucleo::ContextoJanela{
            *dm, sessao, dialogos, executor, dm->configuracao(), campoNome, nullptr});
        janela = std::make_unique<reports::TFormRelCadServidores>(*contexto);
        janela->preparar();
        reports::MolduraRelatorio& m = janela->relCompleto();
        m.aplicarUnidadeSede(dm->QryUnidadeSEDE);
        m.defineTitulo(QStringLiteral("RELAÇÃO DOS SERVIDORES - TODAS AS UNIDADES"));
        m.categoria()->setTexto(reports::kTodasCategorias);
        m.situacao()->setTexto(reports::kTodasSituacoes);
        m.sexo()->setTexto(reports::kAmbosSexos);
        // The filter's statement with every choice at its default.
        reports::AjustesRelatorio ajustes;
        ajustes.sqlORIG =
            reports::FiltroRelatorio::comMarcadores(reports::TFormRelCadServidores::kSqlBase);
        const auto r = reports::FiltroRelatorio::montar(
            ajustes, {}, {sessao.Perfil, sessao.CodUnidade}, dm->ADOConnecOracle().dialeto());
        sql = r.comando->sql;
        parametros = r.comando->parametros;
    }
};

// Made on first use, destroyed before the application object.
std::unique_ptr<Ambiente> g_ambiente;
Ambiente& ambiente() {
    if (!g_ambiente) g_ambiente = std::make_unique<Ambiente>();
    return *g_ambiente;
}

int paginasPdf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    if (!p.waitForFinished(60000)) return 0;
    for (const QString& linha : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (linha.startsWith(QLatin1String("Pages:"))) return linha.mid(6).trimmed().toInt();
    return 0;
}

// The window's dataset, opened as the report filter opens it (first rows only).
std::unique_ptr<db::Dataset> abrirLinhas(Ambiente& a) {
    auto dados = std::make_unique<db::Dataset>(a.dm->ADOConnecOracle());
    dados->defineSql(a.sql);
    for (auto it = a.parametros.constBegin(); it != a.parametros.constEnd(); ++it)
        dados->defineParametro(it.key(), it.value());
    dados->abrir();
    return dados;
}

void contadores(benchmark::State& state, int paginas, qint64 linhas, double segundos,
                const QString& arquivo, long picoKb) {
    state.counters["paginas"] = paginas;
    state.counters["linhas"] = double(linhas);
    state.counters["paginas/s"] = segundos > 0 ? paginas / segundos : 0;
    state.counters["linhas/s"] = segundos > 0 ? double(linhas) / segundos : 0;
    state.counters["KiB"] = double(QFileInfo(arquivo).size()) / 1024.0;
    state.counters["pico_MB"] = double(picoKb) / 1024.0;
}

// The window's run of "Im&primir" for the "Relação Completa" with every
// filter at its default, the file set as the command line sets it: the
// window opens its rows (the first ones), then the pages are written as they
// are laid out from a cursor over its statement.
bool imprimirPelaJanela(Ambiente& a, const QString& arquivo, qint64& linhas) {
    QFile::remove(arquivo);
    a.janela->escolherTipo(reports::TFormRelCadServidores::Completa);
    a.janela->exibicao().defineArquivoPdf(arquivo);
    a.janela->exibicao().defineProgresso([&linhas](const relatorio::AndamentoRelatorio& e) {
        linhas = e.linhas;
        return true;
    });
    a.janela->executar(reports::TMasterRelatorio::Destino::Imprimir);
    return QFileInfo::exists(arquivo);
}

void BM_RelatorioGeralPdf(benchmark::State& state) {
    Ambiente& a = ambiente();
    const QString arquivo = pasta() + QStringLiteral("/relacao-completa.pdf");
    qint64 linhas = 0;
    double segundos = 0;
    long pico = 0;
    for (auto _ : state) {
        bench::zerarPico();
        const long antes = bench::residenteKb();
        QElapsedTimer t;
        t.start();
        const bool gravado = imprimirPelaJanela(a, arquivo, linhas);
        segundos = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(segundos);
        if (!gravado) {
            state.SkipWithError("o relatório não foi gravado");
            return;
        }
        pico = bench::picoKb();
        std::fprintf(stderr, "fluxo: residente antes %.1f MB, pico %.1f MB\n", antes / 1024.0,
                     pico / 1024.0);
    }
    contadores(state, paginasPdf(arquivo), linhas, segundos, arquivo, pico);
}

// The same rows and layout generated whole in memory first (the preview's way), then written.
void BM_RelatorioGeralPdfEmMemoria(benchmark::State& state) {
    if (servidores() > kMaximoEmMemoria) {
        state.SkipWithError("documento inteiro em memória só até 20000 servidores");
        for (auto _ : state) {
        }
        return;
    }
    Ambiente& a = ambiente();
    const QString arquivo = pasta() + QStringLiteral("/relacao-completa-memoria.pdf");
    int paginas = 0;
    qint64 linhas = 0;
    double segundos = 0;
    long pico = 0;
    for (auto _ : state) {
        // The window's run sets the layout up and leaves its rows open at the first ones.
        if (!imprimirPelaJanela(a, pasta() + QStringLiteral("/preparo.pdf"), linhas)) {
            state.SkipWithError("o relatório não foi gravado");
            return;
        }
        bench::zerarPico();
        QElapsedTimer t;
        t.start();
        relatorio::FonteDataset fonte(a.janela->Query);
        const auto documento =
            relatorio::gerarDocumento(a.janela->relCompleto().relatorio(), fonte);
        const relatorio::ResultadoSaida saida = relatorio::renderizarPdf(*documento, arquivo);
        segundos = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(segundos);
        if (!saida.ok) {
            state.SkipWithError(qPrintable(saida.erro));
            return;
        }
        paginas = saida.paginas;
        linhas = a.janela->Query.contagem();
        pico = bench::picoKb();
    }
    contadores(state, paginas, linhas, segundos, arquivo, pico);
}

QString escaparHtml(const QString& s) {
    return s.toHtmlEscaped();
}

// The same rows and columns as an HTML table (landscape A4 page rule).
QString escreverHtml(Ambiente& a, const QString& caminho, int& linhas) {
    static const QList<QPair<QString, QString>> colunas = {{"NOME DO SERVIDOR", "NOME"},
                                                           {"SIAPE", "NUMMATRIC"},
                                                           {"ENDEREÇO", "ENDERECO"},
                                                           {"BAIRRO", "BAIRRO"},
                                                           {"CIDADE", "CIDADE"},
                                                           {"UF", "ESTADO"},
                                                           {"CEP", "CEP"},
                                                           {"TELEFONE", "FONERES"},
                                                           {"CAR", "CATEG"},
                                                           {"C.H.", "CARGAHORARIA"},
                                                           {"DT.ADMIS", "DTADMISSAO"},
                                                           {"CPF", "CPF"},
                                                           {"UNIDADE", "UNIDADE"},
                                                           {"SITUAÇÃO", "SITUACAOSERVIDOR"}};
    std::unique_ptr<db::Dataset> dados = abrirLinhas(a);
    relatorio::FonteCursor linha(*dados);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {};
    QTextStream out(&f);
    out << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>RELAÇÃO DE SERVIDORES</title>"
           "<style>@page{size:A4 landscape;margin:10mm} body{font-family:Arial;font-size:6.5pt}"
           "table{border-collapse:collapse} th{text-align:left}</style></head><body>"
           "<h3>RELAÇÃO DOS SERVIDORES - TODAS AS UNIDADES</h3><table><thead><tr><th>ORD</th>";
    for (const auto& c : colunas) out << "<th>" << escaparHtml(c.first) << "</th>";
    out << "</tr></thead><tbody>\n";
    int ord = 0;
    for (bool ha = linha.primeiro(); ha; ha = linha.proximo()) {
        out << "<tr><td>" << ++ord << "</td>";
        for (const auto& c : colunas) {
            const QVariant v = linha.valor(c.second);
            const QString texto = v.typeId() == QMetaType::QDate
                                      ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                      : v.toString();
            out << "<td>" << escaparHtml(texto) << "</td>";
        }
        out << "</tr>\n";
    }
    out << "</tbody></table></body></html>\n";
    linhas = ord;
    return caminho;
}

void BM_LibreOfficeHtmlPdf(benchmark::State& state) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        std::fprintf(stderr, "soffice não está instalado: comparação com o LibreOffice pulada\n");
        state.SkipWithError("soffice não instalado (comparação pulada)");
        for (auto _ : state) {
        }
        return;
    }
    Ambiente& a = ambiente();
    int linhas = 0;
    const QString html =
        escreverHtml(a, pasta() + QStringLiteral("/relacao-completa.html"), linhas);
    const QString perfil =
        QUrl::fromLocalFile(pasta() + QStringLiteral("/perfil-libreoffice")).toString();
    int paginas = 0;
    double segundos = 0;
    for (auto _ : state) {
        QDir(pasta() + QStringLiteral("/lo")).removeRecursively();
        QElapsedTimer t;
        t.start();
        QProcess p;
        p.start(soffice,
                {QStringLiteral("-env:UserInstallation=") + perfil, QStringLiteral("--headless"),
                 QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                 pasta() + QStringLiteral("/lo"), html});
        if (!p.waitForFinished(120 * 60 * 1000) || p.exitCode() != 0) {
            state.SkipWithError("o LibreOffice não converteu o arquivo");
            return;
        }
        segundos = double(t.nsecsElapsed()) / 1e9;
        state.SetIterationTime(segundos);
        paginas = paginasPdf(pasta() + QStringLiteral("/lo/relacao-completa.pdf"));
    }
    state.counters["paginas"] = paginas;
    state.counters["linhas"] = linhas;
    state.counters["paginas/s"] = segundos > 0 ? paginas / segundos : 0;
    state.counters["linhas/s"] = segundos > 0 ? linhas / segundos : 0;
    state.counters["pico_MB"] = double(bench::picoKb(RUSAGE_CHILDREN)) / 1024.0;
}

BENCHMARK(BM_RelatorioGeralPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_RelatorioGeralPdfEmMemoria)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_LibreOfficeHtmlPdf)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!bench::rodarBenchmarks(&argc, argv)) return 1;
    g_ambiente.reset();
    benchmark::Shutdown();
    return 0;
}
