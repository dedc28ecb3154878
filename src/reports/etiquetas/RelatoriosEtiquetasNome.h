#pragma once

#include <memory>

#include "platform/relatorio/Relatorio.h"

namespace rh::relatorio {
class ItemTexto;
}

namespace rh::reports {

// Name labels, two columns on Letter paper: NOME in Arial 16 bold,
// word-wrapping, below a blank column head.
std::unique_ptr<relatorio::Relatorio> relatorioEtiquetasNome();

// Folder labels, four columns on Letter paper: a frame and NOME centred in
// it, Arial 16 bold, word-wrapping.
std::unique_ptr<relatorio::Relatorio> relatorioEtiquetasPasta();

// Texts of a fixed-height box print the lines that fit: a label's text never
// runs past its label.
void manterNaCaixa(relatorio::ItemTexto& item);

}  // namespace rh::reports
