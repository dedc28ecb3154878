#pragma once

#include "nucleo/RegistroJanelas.h"

namespace rh::servants {

// Registers the leave window as the servant window's command
// acoes_servidor::kLicencas: it runs modally for the servant loaded there.
void registrarJanelasLicencas(nucleo::RegistroJanelas& registro);

}  // namespace rh::servants
