#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>

#include "platform/relatorio/FolhaEtiquetas.h"
#include "support/PdfTexto.h"

namespace rh::teste {

// A word of a printed sheet lies inside a rectangle (glyph boxes of the PDF
// reader within a tolerance).
bool dentro(const relatorio::teste::PalavraPdf& p, const QRectF& r);
// The first word of a name (the one a narrow label surely prints whole).
QString primeiraPalavra(const QString& nome);

// A label sheet read back with pdftotext -bbox: as many pages as the rows
// need, the first word of each row's name inside that row's label (down each
// column, then across, sheet after sheet), and no word of a page outside
// every label.
void verificarFolha(const QString& pdf, const relatorio::FolhaEtiquetas& folha,
                    const QStringList& nomes, const QString& rotulo);

}  // namespace rh::teste
