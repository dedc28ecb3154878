#pragma once

#include "platform/relatorio/DestinoPaginas.h"

#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;
class QWidget;

namespace rh::relatorio {

struct Documento;
class Relatorio;

struct ResultadoSaida {
    bool ok = false;
    QString erro;  // why nothing (or not everything) was written
    int paginas = 0;
    QStringList avisos;            // from generation
    bool interrompida = false;     // stopped through the progress callback: no file, no error
    bool desenhoInvalido = false;  // `erro` says why the design cannot print
};

// Writes the pages to a PDF file (fonts embedded). Works without a display.
// The file is replaced only when the whole document was written.
ResultadoSaida renderizarPdf(const Documento& documento, const QString& caminho);
// Generates and writes page by page (Relatorio::gerar with a destination):
// each page is painted into the file as soon as it is laid out and dropped.
// A design that cannot print comes back as the error; a failure of the
// report's source (db::ErroBanco) propagates, leaving no file.
ResultadoSaida renderizarPdf(Relatorio& relatorio, const QString& caminho,
                             const Progresso& progresso = {});

// Prints on a set-up printer (the page range chosen in its dialog is honoured).
ResultadoSaida imprimir(const Documento& documento, QPrinter& impressora);
// Generates and prints page by page, as renderizarPdf does.
ResultadoSaida imprimir(Relatorio& relatorio, QPrinter& impressora,
                        const Progresso& progresso = {});

}  // namespace rh::relatorio
