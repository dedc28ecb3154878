#pragma once

#include "platform/relatorio/FolhaEtiquetas.h"

namespace rh::reports {

// The label sheets the department buys, by the runs that print on them.
enum class Folha {
    NomeServidor,  // names, 2 x 10 on Letter
    Pasta,         // framed folder labels, 4 x 9 on Letter
    Endereco7x2,   // addresses, 2 x 7 on Letter
    Endereco8x2,   // addresses, 2 x 8 on A4
    Endereco10x2,  // addresses, 2 x 10 on A4
    Pendular,      // pendular labels, 4 x 8 on A4 (top margin set at each print)
};

// The geometry of a sheet, from the one table of sheets.
const relatorio::FolhaEtiquetas& folha(Folha qual);

}  // namespace rh::reports
