#pragma once

#include "nucleo/RegistroJanelas.h"
#include "nucleo/esquema/RegistroEsquemas.h"

namespace rh::app {

// Registers every screen of the program for the main menu. Each subsystem
// adds its windows here as they are built; a menu item without a window
// stays visible and disabled.
void registrarJanelasDoPrograma(nucleo::RegistroJanelas& registro);

// Every schema module of the program, in the order their migrations run;
// its catalogue types the fields of every connection.
const nucleo::RegistroEsquemas& esquemasDoPrograma();

}  // namespace rh::app
