#pragma once

#include "nucleo/RegistroJanelas.h"

namespace rh::assignments {

// Registers the consultations and the org chart for the main menu.
void registrarJanelasConsultas(nucleo::RegistroJanelas& registro);

}  // namespace rh::assignments
