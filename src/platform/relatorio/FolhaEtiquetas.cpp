/*
 * Works out how the labels of a sheet fit on its paper and writes that layout into a report.
 * etiquetasPorColuna derives the rows per column from the usable page height. retanguloEtiqueta
 * and aplicar both build on that count and on the same fields, so a computed label rectangle and
 * the report's detail columns describe the same grid.
 */
#include "platform/relatorio/FolhaEtiquetas.h"

#include <algorithm>
#include <cmath>

#include "platform/relatorio/Relatorio.h"

namespace rh::relatorio {

namespace {
// Designs in millimetres round the last label of a column to a hundredth.
constexpr double kTolerancia = 0.05;
}  // namespace

int FolhaEtiquetas::etiquetasPorColuna() const {
    // A zero or negative pitch would divide by zero below, so the sheet then holds no labels, and
    // retanguloEtiqueta returns an empty rectangle.
    if (alturaEtiqueta <= 0) return 0;
    ConfiguracaoPagina pagina;
    pagina.setTamanho(papel);
    pagina.setMargens(margens);
    const double livre = pagina.alturaUtilMm() - alturaCabecalho;
    // Example: 74.99 mm free with a 25 mm pitch gives floor(75.04 / 25) = 3 labels, where
    // floor(2.9996) alone would give 2. A head taller than the page gives a negative result, which
    // max turns into 0.
    return std::max(0, int(std::floor((livre + kTolerancia) / alturaEtiqueta)));
}

QRectF FolhaEtiquetas::retanguloEtiqueta(int indice) const {
    const int porColuna = etiquetasPorColuna();
    if (porColuna <= 0 || colunas.isEmpty()) return {};
    // The index counts over the whole run, so the modulo gives its place on its own sheet, filled
    // down each column first. Example: with 2 columns of 8, index 27 is 11 on its sheet, which is
    // column 1, row 3.
    const int naFolha = indice % etiquetasPorFolha();
    const int coluna = naFolha / porColuna;
    const int linha = naFolha % porColuna;
    return {colunas.at(coluna), margens.superior + alturaCabecalho + linha * alturaEtiqueta,
            larguraColuna, alturaEtiqueta};
}

void FolhaEtiquetas::aplicar(Relatorio& relatorio) const {
    relatorio.pagina().setTamanho(papel);
    relatorio.pagina().setOrientacao(Orientacao::Retrato);
    relatorio.pagina().setMargens(margens);
    ColunasDetalhe& c = relatorio.colunas();
    c.quantidade = int(colunas.size());
    c.inicios = colunas;
    c.largura = larguraColuna;
    c.espacamento = 0;
    c.alturaEtiqueta = alturaEtiqueta;
    // Down-then-across matches the column-first indexing of retanguloEtiqueta, and spacing is 0
    // because each column's start is given outright.
    c.ordem = OrdemColunas::AbaixoDepoisAtraves;
    relatorio.cabecalhoPagina().setAltura(alturaCabecalho);
    relatorio.cabecalhoPagina().setAjuste(AjusteAltura::Fixa);
    relatorio.detalhe().setAltura(alturaEtiqueta);
    relatorio.detalhe().setAjuste(AjusteAltura::Fixa);
}

}  // namespace rh::relatorio
