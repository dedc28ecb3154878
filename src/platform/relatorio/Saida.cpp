/*
 * Sends report pages to a PDF file or a printer, either from a finished Documento whose pages are
 * all in memory or by generating a Relatorio and painting each page as soon as it is laid out. The
 * streamed path passes a PinturaPaginas to Relatorio::gerar as the page destination, and
 * gerarPintando wraps that call so that any failure first ends the painter and discards the file
 * or print job. Every page is painted in millimetres: the painter is scaled to the device's
 * logical DPI between save and restore, so the scale never accumulates from page to page.
 */
#include "platform/relatorio/Saida.h"

#include "platform/erros/ErroSistema.h"
#include "platform/relatorio/Documento.h"
#include "platform/relatorio/ErroRelatorio.h"
#include "platform/relatorio/PintorPagina.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/relatorio/Unidades.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <functional>
#include <optional>

namespace rh::relatorio {

namespace {

// One painter unit becomes one millimetre, that is dpi / 25.4 device units, e.g. about 47.24 per
// axis at 1200 dpi; scale multiplies the current transform, so callers wrap this in save/restore.
void escalarParaMm(QPainter& painter) {
    QPaintDevice* dispositivo = painter.device();
    painter.scale(dispositivo->logicalDpiX() / Unidades::kMmPorPolegada,
                  dispositivo->logicalDpiY() / Unidades::kMmPorPolegada);
}

// Paints each page as it arrives (those of the range, counted from 0) and drops it.
class PinturaPaginas : public DestinoPaginas {
public:
    PinturaPaginas(QPainter& painter, const Documento& documento, std::function<void()> novaPagina,
                   int primeira = 0, int ultima = -1)
        : m_painter(painter),
          m_documento(documento),
          m_novaPagina(std::move(novaPagina)),
          m_primeira(primeira),
          m_ultima(ultima) {}

    // Every received page is counted, including those outside the range, so indices match the
    // generated page numbers: primeira 2 with ultima -1 skips pages 0 and 1 and paints the rest.
    void receber(Pagina&& pagina) override {
        const int indice = m_recebidas++;
        // A negative ultima means the range has no upper end.
        if (indice < m_primeira || (m_ultima >= 0 && indice > m_ultima)) return;
        // A new page is started before each painted page except the first, so the output never
        // begins with a blank page.
        if (m_pintadas++ > 0) m_novaPagina();
        m_painter.save();
        escalarParaMm(m_painter);
        PintorPagina::pintar(m_painter, m_documento, pagina);
        m_painter.restore();
    }
    int pintadas() const { return m_pintadas; }

private:
    QPainter& m_painter;
    const Documento& m_documento;
    std::function<void()> m_novaPagina;
    int m_primeira, m_ultima;
    int m_recebidas = 0, m_pintadas = 0;
};

void prepararEscritor(QPdfWriter& escritor, const Documento& documento) {
    // The writer's resolution is set to the reference resolution of the generated pages;
    // escalarParaMm later reads the device's logical DPI to build its millimetre scale.
    escritor.setResolution(static_cast<int>(Unidades::kDpiReferencia));
    escritor.setPageLayout(documento.configuracao.layoutPagina());
    escritor.setTitle(documento.nome);
    escritor.setCreator(QStringLiteral("cadastro-rh"));
}

// Opens the report's document; a design error becomes the result's message.
std::shared_ptr<Documento> iniciarDocumento(Relatorio& relatorio, ResultadoSaida& resultado) {
    // A null result tells the caller to return the result as it stands, carrying only the error.
    try {
        return relatorio.iniciarDocumento();
    } catch (const ErroRelatorio& erro) {
        resultado.erro = erro.mensagem();
        resultado.desenhoInvalido = true;
        return nullptr;
    }
}

// Lays the report out page by page into `pintura`. On any error `desistir`
// undoes the output begun (no file, no print job); a design error becomes the
// result's message, any other error is passed on.
std::optional<ResumoGeracao> gerarPintando(Relatorio& relatorio, Documento& documento,
                                           PinturaPaginas& pintura, const Progresso& progresso,
                                           ResultadoSaida& resultado,
                                           const std::function<void()>& desistir) {
    try {
        return relatorio.gerar(documento, pintura, progresso);
    } catch (const ErroRelatorio& erro) {
        // The cleanup runs on both failure paths before the message is set or the exception is
        // rethrown, so no output is left half-begun.
        desistir();
        resultado.erro = erro.mensagem();
        resultado.desenhoInvalido = true;
        return std::nullopt;
    } catch (...) {
        desistir();
        throw;
    }
}

}  // namespace

// Writes an already generated document; QSaveFile keeps any existing file at the path untouched
// unless writing succeeds.
ResultadoSaida renderizarPdf(const Documento& documento, const QString& caminho) {
    ResultadoSaida resultado;
    // Warnings are copied first so the caller sees them even when writing fails.
    resultado.avisos = documento.avisos;
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        resultado.erro = QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                             .arg(caminho, arquivo.errorString());
        return resultado;
    }
    {
        QPdfWriter escritor(&arquivo);
        prepararEscritor(escritor, documento);
        QPainter painter;
        if (!painter.begin(&escritor)) {
            resultado.erro = QStringLiteral("Não foi possível escrever o PDF \"%1\".").arg(caminho);
            arquivo.cancelWriting();
            return resultado;
        }
        for (std::size_t i = 0; i < documento.paginas.size(); ++i) {
            if (i > 0) escritor.newPage();
            painter.save();
            escalarParaMm(painter);
            PintorPagina::pintar(painter, documento, static_cast<int>(i));
            painter.restore();
        }
        painter.end();
    }
    // confirmarArquivo returns an empty string on success and a reason otherwise.
    if (const QString falha = erros::confirmarArquivo(arquivo); !falha.isEmpty()) {
        resultado.erro =
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho, falha);
        return resultado;
    }
    resultado.ok = true;
    resultado.paginas = static_cast<int>(documento.paginas.size());
    return resultado;
}

// Streaming variant: warnings can only be taken after generation, since gerar adds them to
// documento.avisos as it goes.
ResultadoSaida renderizarPdf(Relatorio& relatorio, const QString& caminho,
                             const Progresso& progresso) {
    ResultadoSaida resultado;
    const std::shared_ptr<Documento> documento = iniciarDocumento(relatorio, resultado);
    if (!documento) return resultado;
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        resultado.erro = QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                             .arg(caminho, arquivo.errorString());
        return resultado;
    }
    {
        QPdfWriter escritor(&arquivo);
        prepararEscritor(escritor, *documento);
        QPainter painter;
        if (!painter.begin(&escritor)) {
            resultado.erro = QStringLiteral("Não foi possível escrever o PDF \"%1\".").arg(caminho);
            arquivo.cancelWriting();
            return resultado;
        }
        // The new-page callback captures the writer by reference; both live in this same scope.
        PinturaPaginas pintura(painter, *documento, [&escritor] { escritor.newPage(); });
        const auto resumo =
            gerarPintando(relatorio, *documento, pintura, progresso, resultado, [&] {
                // The painter is ended before cancelWriting so nothing more is written to the file
                // being discarded.
                painter.end();
                arquivo.cancelWriting();
            });
        if (!resumo) return resultado;
        painter.end();
        resultado.avisos = documento->avisos;
        // An interrupted run cancels the file, so a partial PDF never replaces the target, and it
        // reports no error.
        if (resumo->interrompida) {
            arquivo.cancelWriting();
            resultado.interrompida = true;
            return resultado;
        }
        resultado.paginas = pintura.pintadas();
    }
    if (const QString falha = erros::confirmarArquivo(arquivo); !falha.isEmpty()) {
        resultado.erro =
            QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho, falha);
        // The page count is reset because no file was kept.
        resultado.paginas = 0;
        return resultado;
    }
    resultado.ok = true;
    return resultado;
}

ResultadoSaida imprimir(const Documento& documento, QPrinter& impressora) {
    ResultadoSaida resultado;
    resultado.avisos = documento.avisos;
    // Full-page mode puts the painter's origin at the paper's corner rather than at the printable
    // area, matching the page layout of the document.
    impressora.setFullPage(true);
    impressora.setPageLayout(documento.configuracao.layoutPagina());
    if (!documento.nome.isEmpty()) impressora.setDocName(documento.nome);
    const int total = static_cast<int>(documento.paginas.size());
    int primeira = 0, ultima = total - 1;
    // The dialog's pages are 1-based and a toPage of 0 means up to the end; fromPage 2 and toPage
    // 5 on a 3-page document give primeira 1 and ultima min(2, 4) = 2.
    if (impressora.printRange() == QPrinter::PageRange && impressora.fromPage() > 0) {
        primeira = impressora.fromPage() - 1;
        ultima = std::min(ultima, impressora.toPage() > 0 ? impressora.toPage() - 1 : ultima);
    }
    QPainter painter;
    if (!painter.begin(&impressora)) {
        resultado.erro = QStringLiteral("Não foi possível iniciar a impressão.");
        return resultado;
    }
    for (int i = primeira; i <= ultima; ++i) {
        if (i > primeira) impressora.newPage();
        painter.save();
        escalarParaMm(painter);
        PintorPagina::pintar(painter, documento, i);
        painter.restore();
        ++resultado.paginas;
    }
    painter.end();
    resultado.ok = true;
    return resultado;
}

// While streaming, the page total is unknown beforehand, so ultima stays -1 unless the dialog
// gives an end, and PinturaPaginas does the filtering.
ResultadoSaida imprimir(Relatorio& relatorio, QPrinter& impressora, const Progresso& progresso) {
    ResultadoSaida resultado;
    const std::shared_ptr<Documento> documento = iniciarDocumento(relatorio, resultado);
    if (!documento) return resultado;
    impressora.setFullPage(true);
    impressora.setPageLayout(documento->configuracao.layoutPagina());
    if (!documento->nome.isEmpty()) impressora.setDocName(documento->nome);
    int primeira = 0, ultima = -1;
    if (impressora.printRange() == QPrinter::PageRange && impressora.fromPage() > 0) {
        primeira = impressora.fromPage() - 1;
        ultima = impressora.toPage() > 0 ? impressora.toPage() - 1 : -1;
    }
    QPainter painter;
    if (!painter.begin(&impressora)) {
        resultado.erro = QStringLiteral("Não foi possível iniciar a impressão.");
        return resultado;
    }
    PinturaPaginas pintura(
        painter, *documento, [&impressora] { impressora.newPage(); }, primeira, ultima);
    const auto resumo = gerarPintando(relatorio, *documento, pintura, progresso, resultado, [&] {
        // The job is aborted before the painter ends, so the begun job is cancelled instead of
        // being sent.
        impressora.abort();
        painter.end();
    });
    if (!resumo) return resultado;
    resultado.avisos = documento->avisos;
    // Pages are counted even when the run is interrupted, so the caller knows how many reached the
    // printer.
    resultado.paginas = pintura.pintadas();
    if (resumo->interrompida) {
        impressora.abort();
        painter.end();
        resultado.interrompida = true;
        return resultado;
    }
    painter.end();
    resultado.ok = true;
    return resultado;
}

}  // namespace rh::relatorio
