#pragma once

#include "nucleo/RegistroJanelas.h"

namespace rh::servants {

// Registers the servant registry's windows for the main menu.
void registrarJanelasServidores(nucleo::RegistroJanelas& registro);

}  // namespace rh::servants
