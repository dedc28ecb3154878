#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include "platform/relatorio/ConfiguracaoPagina.h"

namespace rh::relatorio {

class Relatorio;

// A sheet of sticky labels described by its geometry: paper, margins, where
// each column of labels starts (mm from the paper's left edge), the column's
// width, an empty head above the labels of every page, and the pitch from
// one label to the next below. Labels fill a column from top to bottom, then
// the next column. How many fit follows from the geometry.
struct FolhaEtiquetas {
    QString nome;
    TamanhoPapel papel = TamanhoPapel::A4;
    Margens margens;
    QList<double> colunas;  // starts, mm from the paper's left edge
    double larguraColuna = 0;
    double alturaCabecalho = 0;  // mm
    double alturaEtiqueta = 0;   // mm from one label's top to the next one's

    int etiquetasPorColuna() const;
    int etiquetasPorFolha() const { return etiquetasPorColuna() * int(colunas.size()); }
    // The rectangle of label `indice` (0-based, counted over the whole run)
    // on its page, in mm from the paper's top-left corner.
    QRectF retanguloEtiqueta(int indice) const;
    int paginaDaEtiqueta(int indice) const { return indice / etiquetasPorFolha(); }

    // Sets the report's page, its detail columns and its page head to this
    // sheet: the detail is one label, of fixed height.
    void aplicar(Relatorio& relatorio) const;
};

}  // namespace rh::relatorio
