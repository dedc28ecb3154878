#pragma once

#include "nucleo/RegistroJanelas.h"

namespace rh::assignments {

// The windows of assignments and sector heads for the menu, and the
// servant window's "Lotação" and "Chefias" commands, which open them
// modally on the loaded servant.
void registrarJanelasLotacoes(nucleo::RegistroJanelas& registro);

}  // namespace rh::assignments
