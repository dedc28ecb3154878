/*
 * Runs a report on a dataset and delivers it to a preview, a printer or a PDF file, reporting
 * failures through the application's dialogs. The preview overloads generate the whole document in
 * memory first. Printing and PDF writing instead stream rows through a cursor source with a
 * progress callback. A non-empty m_arquivoPdf sends every output to that file. VinculoFonte
 * attaches a data source to a report for one run and detaches it on scope exit, including when an
 * exception is thrown.
 */
#include "platform/relatorio/ExibicaoRelatorio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <algorithm>
#include <climits>

#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"
#include "platform/relatorio/ErroRelatorio.h"
#include "platform/relatorio/FonteCursor.h"
#include "platform/relatorio/FonteDataset.h"
#include "platform/relatorio/JanelaVisualizacao.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/relatorio/Saida.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ExecutorJanelas.h"

namespace rh::relatorio {

namespace {

// Prefixes for error messages; the report's or the database's own message is appended after them.
const QString kNaoMontou = QStringLiteral("Não foi possível montar o relatório.\n");
const QString kNaoLeu = QStringLiteral("Não foi possível ler os dados do relatório.");

// The progress of a streamed run in a window: a dialog that appears when the
// run lasts, updated a few times a second, whose "&Cancelar" stops the run.
class ProgressoJanela {
public:
    // A range of 0 to 0 shows a busy bar until a row total is known. The dialog waits 1000 ms
    // before showing. Auto reset and close are off, so reaching the maximum neither hides nor
    // resets it during the run.
    ProgressoJanela(const QString& titulo, QWidget* pai)
        : m_dialogo(QStringLiteral("Gerando \"%1\"...").arg(titulo), QStringLiteral("&Cancelar"), 0,
                    0, pai) {
        m_dialogo.setWindowTitle(titulo);
        m_dialogo.setWindowModality(Qt::WindowModal);
        m_dialogo.setMinimumDuration(1000);
        m_dialogo.setAutoReset(false);
        m_dialogo.setAutoClose(false);
        m_relogio.start();
    }

    bool atualizar(const AndamentoRelatorio& andamento) {
        // Calls within 100 ms of the last update only report cancellation, keeping the cost per
        // row small.
        if (m_relogio.elapsed() < 100) return !m_dialogo.wasCanceled();
        m_relogio.restart();
        // Counts rows over all passes: 1000 rows read twice give a total of 2000, and row 300 of
        // the second pass counts as 1300. An unknown total (−1) makes total negative, so the bar
        // is left busy.
        const qint64 total = andamento.totalLinhas * andamento.passagens;
        const qint64 feitas = andamento.linhas +
                              (andamento.passagem - 1) * std::max<qint64>(0, andamento.totalLinhas);
        if (total > 0) {
            // QProgressDialog takes int values, so larger counts are clamped to INT_MAX.
            m_dialogo.setMaximum(static_cast<int>(std::min<qint64>(total, INT_MAX)));
            m_dialogo.setValue(static_cast<int>(std::min<qint64>(feitas, total)));
        }
        m_dialogo.setLabelText(QStringLiteral("Linha %1 de %2, página %3")
                                   .arg(andamento.linhas)
                                   .arg(andamento.totalLinhas >= 0
                                            ? QString::number(andamento.totalLinhas)
                                            : QStringLiteral("?"))
                                   .arg(andamento.paginas));
        // Until the dialog shows (and blocks its window), a click on the window
        // would start the report again inside this run: keep user input waiting.
        QApplication::processEvents(m_dialogo.isVisible() ? QEventLoop::AllEvents
                                                          : QEventLoop::ExcludeUserInputEvents);
        return !m_dialogo.wasCanceled();
    }

private:
    QProgressDialog m_dialogo;
    QElapsedTimer m_relogio;
};

// Whether the dataset has more rows than `limite`: reads ahead up to one
// past it (rows the preview would read anyway), never further.
bool excedeLimite(db::Dataset& linhas, int limite) {
    // Reads only what is still needed to pass the limit: with a limit of 500 and 200 rows read, it
    // asks for 301. A read returning 0 rows also ends the loop.
    while (!linhas.leituraCompleta() && linhas.linhasLidas() <= limite) {
        if (linhas.lerMais(limite + 1 - linhas.linhasLidas()) == 0) break;
    }
    return linhas.linhasLidas() > limite;
}

}  // namespace

// The destructor clears the report's source, so the report is left without a source once the
// binding goes.
VinculoFonte::VinculoFonte(Relatorio& relatorio, FonteDados& fonte) : m_relatorio(relatorio) {
    m_relatorio.setFonteDados(&fonte);
}

VinculoFonte::~VinculoFonte() {
    m_relatorio.setFonteDados(nullptr);
}

// The binding lasts until gerar returns or throws.
std::shared_ptr<Documento> gerarDocumento(Relatorio& relatorio, FonteDados& fonte) {
    const VinculoFonte vinculo(relatorio, fonte);
    return relatorio.gerar();
}

ExibicaoRelatorio::ExibicaoRelatorio(ui::Dialogos& dialogos, ui::ExecutorJanelas& executor,
                                     QString pastaPdf)
    : m_dialogos(dialogos), m_executor(executor), m_pastaPdf(std::move(pastaPdf)) {}

bool ExibicaoRelatorio::mostrar(const std::shared_ptr<const Documento>& documento,
                                const QString& titulo, QWidget* pai) const {
    // With a fixed PDF file there is no preview: the document is written to that file and any
    // failure is reported.
    if (!m_arquivoPdf.isEmpty()) {
        const ResultadoSaida resultado = renderizarPdf(*documento, m_arquivoPdf);
        if (!resultado.ok)
            m_dialogos.erro(
                QStringLiteral("Não foi possível gravar o PDF de \"%1\".\n").arg(titulo) +
                resultado.erro);
        return resultado.ok;
    }
    JanelaVisualizacao previa(documento, pai);
    previa.setWindowTitle(titulo);
    // The callbacks capture the dialogs by reference and the folder by value. They are only used
    // while the modal preview runs inside this call.
    ui::Dialogos& dialogos = m_dialogos;
    const QString pasta = m_pastaPdf;
    previa.setEscolherArquivoPdf([&dialogos, pasta] {
        return dialogos.salvarArquivo(QStringLiteral("Salvar como PDF"), pasta,
                                      QStringLiteral("Arquivos PDF (*.pdf)"),
                                      QStringLiteral("pdf"));
    });
    previa.setAvisarErro([&dialogos](const QString& texto) { dialogos.erro(texto); });
    m_executor.exibirModal(previa);
    return true;
}

bool ExibicaoRelatorio::imprimirDireto(const std::shared_ptr<const Documento>& documento,
                                       const QString& titulo, QWidget* pai) const {
    if (!m_arquivoPdf.isEmpty()) return mostrar(documento, titulo, pai);
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageLayout(documento->configuracao.layoutPagina());
    impressora.setDocName(titulo);
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setWindowTitle(titulo);
    // Cancelling the print dialog prints nothing and returns false.
    if (m_executor.exibirModal(dialogo) != QDialog::Accepted) return false;
    const ResultadoSaida resultado = imprimir(*documento, impressora);
    if (!resultado.ok)
        m_dialogos.erro(QStringLiteral("Não foi possível imprimir \"%1\".\n").arg(titulo) +
                        resultado.erro);
    return resultado.ok;
}

}  // namespace rh::relatorio

namespace rh::relatorio {

Progresso ExibicaoRelatorio::progressoPara(const QString& titulo, QWidget* pai,
                                           std::shared_ptr<void>& dono) const {
    // A progress callback set on the object takes precedence over the dialog.
    if (m_progresso) return m_progresso;
    // Without a parent window or a QApplication there is no dialog, and an empty Progresso is
    // returned.
    if (!pai || !qobject_cast<QApplication*>(QCoreApplication::instance())) return {};
    auto janela = std::make_shared<ProgressoJanela>(titulo, pai);
    // dono shares ownership of the dialog, so the caller must keep it alive for the run; the
    // callback holds a reference as well.
    dono = janela;
    return [janela](const AndamentoRelatorio& andamento) { return janela->atualizar(andamento); };
}

bool ExibicaoRelatorio::mostrar(Relatorio& relatorio, db::Dataset& linhas, const QString& titulo,
                                QWidget* pai, const QStringList& camposAusentes) const {
    if (!m_arquivoPdf.isEmpty())
        return gravarPdf(relatorio, linhas, m_arquivoPdf, titulo, pai, camposAusentes);
    std::shared_ptr<Documento> documento;
    try {
        // The user is asked only when the limit is exceeded. Declining still builds the preview
        // with all rows, and choosing no file cancels the whole call.
        if (excedeLimite(linhas, m_limitePrevia) &&
            m_dialogos.confirmar(
                QStringLiteral("O relatório tem mais de %L1 linhas, demais para visualizar.\n"
                               "Gravar direto em PDF?")
                    .arg(m_limitePrevia))) {
            const QString arquivo = m_dialogos.salvarArquivo(
                QStringLiteral("Salvar como PDF"), m_pastaPdf,
                QStringLiteral("Arquivos PDF (*.pdf)"), QStringLiteral("pdf"));
            if (arquivo.isEmpty()) return false;
            return gravarPdf(relatorio, linhas, arquivo, titulo, pai, camposAusentes);
        }
        // FonteDataset feeds the in-memory document. An ErroRelatorio or db::ErroBanco ends the
        // call with a message and returns false.
        FonteDataset fonte(linhas, camposAusentes);
        documento = gerarDocumento(relatorio, fonte);
    } catch (const ErroRelatorio& e) {
        m_dialogos.erro(kNaoMontou + e.mensagem());
        return false;
    } catch (const db::ErroBanco& e) {
        m_dialogos.erroDeBanco(kNaoLeu, e);
        return false;
    }
    // The document is shown only after the source binding has been released.
    return mostrar(documento, titulo, pai);
}

bool ExibicaoRelatorio::emitir(Relatorio& relatorio, db::Dataset& linhas, const QString& titulo,
                               QWidget* pai, const QStringList& camposAusentes,
                               const QString& falha,
                               const std::function<ResultadoSaida(const Progresso&)>& saida) const {
    ResultadoSaida resultado;
    try {
        // The source and its binding live inside the try, so both are released before the dialogs
        // below report anything.
        FonteCursor fonte(linhas, camposAusentes);
        const VinculoFonte vinculo(relatorio, fonte);
        std::shared_ptr<void> dono;
        // dono keeps the progress dialog alive exactly as long as the output call runs.
        resultado = saida(progressoPara(titulo, pai, dono));
    } catch (const db::ErroBanco& e) {
        m_dialogos.erroDeBanco(kNaoLeu, e);
        return false;
    }
    // A design error is reported as a report that could not be built. An interrupted (cancelled)
    // run shows no message. Other failures get the caller's falha prefix.
    if (resultado.desenhoInvalido) {
        m_dialogos.erro(kNaoMontou + resultado.erro);
    } else if (!resultado.ok && !resultado.interrompida) {
        m_dialogos.erro(falha + resultado.erro);
    }
    return resultado.ok;
}

bool ExibicaoRelatorio::gravarPdf(Relatorio& relatorio, db::Dataset& linhas, const QString& arquivo,
                                  const QString& titulo, QWidget* pai,
                                  const QStringList& camposAusentes) const {
    return emitir(
        relatorio, linhas, titulo, pai, camposAusentes,
        QStringLiteral("Não foi possível gravar o PDF de \"%1\".\n").arg(titulo),
        [&](const Progresso& progresso) { return renderizarPdf(relatorio, arquivo, progresso); });
}

bool ExibicaoRelatorio::imprimirDireto(Relatorio& relatorio, db::Dataset& linhas,
                                       const QString& titulo, QWidget* pai,
                                       const QStringList& camposAusentes) const {
    if (!m_arquivoPdf.isEmpty()) return mostrar(relatorio, linhas, titulo, pai, camposAusentes);
    QPrinter impressora(QPrinter::HighResolution);
    // The printer takes the report's page layout before the dialog opens, so the dialog starts on
    // the report's paper and orientation.
    impressora.setPageLayout(relatorio.pagina().layoutPagina());
    impressora.setDocName(titulo);
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setWindowTitle(titulo);
    if (m_executor.exibirModal(dialogo) != QDialog::Accepted) return false;
    // The lambda captures the stack printer by reference, and it is used only within emitir.
    return emitir(
        relatorio, linhas, titulo, pai, camposAusentes,
        QStringLiteral("Não foi possível imprimir \"%1\".\n").arg(titulo),
        [&](const Progresso& progresso) { return imprimir(relatorio, impressora, progresso); });
}

}  // namespace rh::relatorio
