#pragma once

#include "nucleo/esquema/RegistroEsquemas.h"

namespace rh::servants {

inline constexpr char kModuloCadastroServidores[] = "cadastro_servidores";

// What the servant registry adds to the core schema: registration numbers
// unique among servants, so two clients cannot both pass the window's
// duplicate check with the same number.
nucleo::ModuloEsquema moduloCadastroServidores();

}  // namespace rh::servants
