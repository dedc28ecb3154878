/*
 * Encodes text as a Code 39 bar code through zint and re-expresses the symbol in the report's own
 * bar widths. zint's vector rectangles are sorted left to right and turned into alternating bars
 * and gaps. Each element is classed narrow or wide against the smallest width found. The result
 * lists only the bars, at offsets built from larguraEstreita and razaoLarga, plus the total width.
 * Each failure returns early with erro set and barras left empty.
 */
#include "platform/relatorio/CodigoBarras39.h"

#include <zint.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace rh::relatorio {

namespace {

// An element of the symbol in zint's units: a bar, or the gap before it.
struct Elemento {
    bool barra;
    double largura;  // zint units
};

}  // namespace

CodigoBarras39::Resultado CodigoBarras39::codificar(const QString& texto, double larguraEstreita,
                                                    double razaoLarga) {
    Resultado resultado;
    if (texto.isEmpty()) {
        resultado.erro = QStringLiteral("não há dado a codificar");
        return resultado;
    }
    // The wide/narrow ratio must lie in the closed range 2 to 3, so 2.0 and 3.0 themselves are
    // accepted.
    if (larguraEstreita <= 0 || razaoLarga < 2.0 || razaoLarga > 3.0) {
        resultado.erro = QStringLiteral("barra estreita ou razão larga/estreita inválida");
        return resultado;
    }
    // ZBarcode_Delete frees the symbol on every return path, including the error returns below.
    std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> simbolo(ZBarcode_Create(),
                                                                 ZBarcode_Delete);
    if (!simbolo) {
        resultado.erro = QStringLiteral("sem memória para o código de barras");
        return resultado;
    }
    simbolo->symbology = BARCODE_CODE39;
    simbolo->option_2 = 0;  // no check digit
    simbolo->show_hrt = 0;
    const QByteArray dados = texto.toLatin1();
    const int codigo = ZBarcode_Encode_and_Buffer_Vector(
        simbolo.get(), reinterpret_cast<const unsigned char*>(dados.constData()),
        static_cast<int>(dados.size()), 0);
    // Results below ZINT_ERROR (warnings) are accepted; an error, or no vector output, reports
    // zint's own message text.
    if (codigo >= ZINT_ERROR || !simbolo->vector) {
        resultado.erro = QString::fromLatin1(simbolo->errtxt);
        return resultado;
    }
    std::vector<std::pair<double, double>> retangulos;  // x, width
    for (const zint_vector_rect* r = simbolo->vector->rectangles; r; r = r->next) {
        retangulos.emplace_back(r->x, r->width);
    }
    // Sorting by x, then width, gives left-to-right order whatever order zint links the rectangles
    // in.
    std::sort(retangulos.begin(), retangulos.end());
    if (retangulos.empty()) {
        resultado.erro = QStringLiteral("o codificador não produziu barras");
        return resultado;
    }
    // Bars and the spaces between them, in zint's units.
    std::vector<Elemento> elementos;
    for (size_t i = 0; i < retangulos.size(); ++i) {
        if (i > 0) {
            const double espaco =
                retangulos[i].first - (retangulos[i - 1].first + retangulos[i - 1].second);
            // Bars that touch leave no gap element; the 1e-6 tolerance absorbs rounding in zint's
            // coordinates.
            if (espaco > 1e-6) elementos.push_back({false, espaco});
        }
        elementos.push_back({true, retangulos[i].second});
    }
    // The narrowest element, bar or gap, is the module: widths 1 and 3 give unidade 1, and since 3
    // > 1.5 the 3-wide elements count as wide.
    double unidade = elementos.front().largura;
    for (const Elemento& e : elementos) unidade = std::min(unidade, e.largura);
    double x = 0;
    for (const Elemento& e : elementos) {
        const bool larga = e.largura > unidade * 1.5;
        // With larguraEstreita 0.3 and razaoLarga 2.5, a narrow element takes 0.3 and a wide one
        // 0.75.
        const double largura = larguraEstreita * (larga ? razaoLarga : 1.0);
        // Gaps only advance x; they add nothing to barras.
        if (e.barra) resultado.barras.push_back({x, largura});
        x += largura;
    }
    resultado.larguraTotal = x;
    return resultado;
}

}  // namespace rh::relatorio
