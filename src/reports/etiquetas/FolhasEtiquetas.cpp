#include "reports/etiquetas/FolhasEtiquetas.h"

#include <array>

#include "platform/relatorio/Unidades.h"

namespace rh::reports {

using relatorio::FolhaEtiquetas;
using relatorio::TamanhoPapel;

namespace {

// Every sheet, in the order of Folha. Millimetres; margins left, right, top,
// bottom; columns from the paper's left edge.
const std::array<FolhaEtiquetas, 6>& folhas() {
    static const std::array<FolhaEtiquetas, 6> tabela = {{
        {"Nome do servidor", TamanhoPapel::Carta, {4, 4, 0, 0}, {4, 111}, 101, 13, 25.4},
        {"Pasta", TamanhoPapel::Carta, {4, 4, 12.7, 0}, {4, 56, 108, 160}, 52, 0, 28.05},
        {"Etiqueta 7 x 2",
         TamanhoPapel::Carta,
         {12.35, 6.35, 6.35, 6.35},
         {6.35, 107.95},
         101.6,
         17.0,
         33.9},
        {"Etiqueta 8 x 2",
         TamanhoPapel::A4,
         {12.35, 6.35, 6.35, 6.35},
         {12.35, 108.0},
         95.65,
         10.05,
         33.9},
        {"Etiqueta 10 x 2",
         TamanhoPapel::A4,
         {5.0, 0, 6.35, 6.35},
         {5.0, 107.5},
         96.65,
         10.0,
         25.4},
        // The pendular label is designed in screen units: 131 high (34.66 mm).
        {"Etiqueta Pendular",
         TamanhoPapel::A4,
         {16, 10, 0, 0.1},
         {16, 62, 108, 154},
         46,
         0,
         relatorio::Unidades::mmDePixels96(131)},
    }};
    return tabela;
}

}  // namespace

const FolhaEtiquetas& folha(Folha qual) {
    return folhas().at(std::size_t(qual));
}

}  // namespace rh::reports
