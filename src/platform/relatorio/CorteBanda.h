#pragma once

#include "platform/relatorio/BandaGerada.h"

#include <utility>

namespace rh::relatorio {

// Splitting a generated band that does not fit where it is placed: the part
// above a cut stays on this page, the rest continues on the next. The cut
// never passes through a line of text (plain or rich) nor through a picture
// or bar code; frames and rules are drawn in two pieces.
namespace CorteBanda {

// The lowest cut at or above `espaco` (reference units from the band's top)
// that crosses no line of text, picture or bar code; 0 when none is left.
double pontoDeCorte(const BandaGerada& banda, double espaco);

// The band cut at `corte`: the upper part, and the rest moved up to start at 0.
std::pair<BandaGerada, BandaGerada> dividir(const BandaGerada& banda, double corte);

}  // namespace CorteBanda

}  // namespace rh::relatorio
