#pragma once

#include "nucleo/RegistroJanelas.h"

namespace rh::servants {

// Registers the servant registration window, the one child of the main
// window (at most one instance; a second command raises it).
void registrarJanelaCadServidores(nucleo::RegistroJanelas& registro);

}  // namespace rh::servants
