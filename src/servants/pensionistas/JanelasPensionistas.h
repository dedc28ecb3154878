#pragma once

#include "nucleo/RegistroJanelas.h"

namespace rh::servants {

// Registers the pensioners' registry window.
void registrarJanelaPensionistas(nucleo::RegistroJanelas& registro);

}  // namespace rh::servants
