#pragma once

#include "platform/relatorio/DestinoPaginas.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace rh::db {
class Dataset;
}
namespace rh::ui {
class Dialogos;
class ExecutorJanelas;
}  // namespace rh::ui

namespace rh::relatorio {

struct Documento;
class FonteDados;
class Relatorio;
struct ResultadoSaida;

// Binds a data source to a report for one scope, so that the report never
// keeps a source that is gone, whether generation ends or throws.
class VinculoFonte {
public:
    VinculoFonte(Relatorio& relatorio, FonteDados& fonte);
    ~VinculoFonte();
    VinculoFonte(const VinculoFonte&) = delete;
    VinculoFonte& operator=(const VinculoFonte&) = delete;

private:
    Relatorio& m_relatorio;
};

// The document of `relatorio` over `fonte`; ErroRelatorio when the design
// cannot be printed.
std::shared_ptr<Documento> gerarDocumento(Relatorio& relatorio, FonteDados& fonte);

// How a window shows its reports: the print preview, run modally through
// the window runner, where the user prints it or saves a PDF (the file is
// asked for through the dialogs service, starting in the export folder); or,
// when a PDF file is set (tests, scheduled runs), straight into that file.
// A failure to print or write is told to the user.
class ExibicaoRelatorio {
public:
    ExibicaoRelatorio(ui::Dialogos& dialogos, ui::ExecutorJanelas& executor, QString pastaPdf);

    void defineArquivoPdf(const QString& caminho) { m_arquivoPdf = caminho; }
    const QString& arquivoPdf() const { return m_arquivoPdf; }

    // Shows the document under `titulo`; false when a PDF file was set and
    // could not be written.
    bool mostrar(const std::shared_ptr<const Documento>& documento, const QString& titulo,
                 QWidget* pai) const;
    // Sends the document to the printer chosen in the printer dialog, without
    // a preview (pre-printed cards); into the PDF file instead when one is set.
    // False when nothing was printed.
    bool imprimirDireto(const std::shared_ptr<const Documento>& documento, const QString& titulo,
                        QWidget* pai) const;

    // The report over the rows of a window's open dataset. The preview keeps
    // its pages (generated from the dataset); a PDF file set here, or the
    // printer of imprimirDireto, gets them page by page as they are laid out,
    // from a forward-only cursor over the dataset's statement: memory stays
    // flat whatever the number of rows. Rows beyond limitePrevia() would make
    // the preview hold too many pages: the user is offered to save the PDF
    // straight away instead. Fields the report names and the dataset lacks
    // print empty (`camposAusentes`). A design that cannot print, rows that
    // cannot be read or a file that cannot be written are told to the user;
    // false then, or when the user stopped the run.
    bool mostrar(Relatorio& relatorio, db::Dataset& linhas, const QString& titulo, QWidget* pai,
                 const QStringList& camposAusentes = {}) const;
    bool imprimirDireto(Relatorio& relatorio, db::Dataset& linhas, const QString& titulo,
                        QWidget* pai, const QStringList& camposAusentes = {}) const;

    // Follows long streamed runs (the command line reports on its terminal);
    // without one, a window shows a progress dialog where the run can be
    // stopped.
    void defineProgresso(Progresso progresso) { m_progresso = std::move(progresso); }

    // About 320 pages of a list: what a preview holds comfortably.
    static constexpr int kLimitePrevia = 10000;
    void defineLimitePrevia(int linhas) { m_limitePrevia = linhas; }
    int limitePrevia() const { return m_limitePrevia; }

private:
    Progresso progressoPara(const QString& titulo, QWidget* pai, std::shared_ptr<void>& dono) const;
    bool gravarPdf(Relatorio& relatorio, db::Dataset& linhas, const QString& arquivo,
                   const QString& titulo, QWidget* pai, const QStringList& camposAusentes) const;
    // Streams the window's rows through `saida` (a PDF file or a printer) and
    // tells the user what went wrong; `falha` heads the message of an output
    // that could not be written.
    bool emitir(Relatorio& relatorio, db::Dataset& linhas, const QString& titulo, QWidget* pai,
                const QStringList& camposAusentes, const QString& falha,
                const std::function<ResultadoSaida(const Progresso&)>& saida) const;

    ui::Dialogos& m_dialogos;
    ui::ExecutorJanelas& m_executor;
    QString m_pastaPdf;
    QString m_arquivoPdf;
    Progresso m_progresso;
    int m_limitePrevia = kLimitePrevia;
};

}  // namespace rh::relatorio
