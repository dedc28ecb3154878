#pragma once

#include "nucleo/esquema/RegistroEsquemas.h"
#include "nucleo/esquema/RegrasDoBanco.h"
#include "platform/db/Esquema.h"

namespace rh::servants {

inline constexpr char kModuloCadastroServidores[] = "cadastro_servidores";

// The situations of a servant's leave (RECH_LICENCASSERVIDORES.SITUACAO).
inline constexpr char kLicencaEmCurso[] = "EM LICENÇA";
inline constexpr char kLicencaFinalizada[] = "FINALIZADA";

// What the servant registry adds to the core schema: registration numbers
// unique among servants, so two clients cannot both pass the window's
// duplicate check with the same number; the servants' processes, leaves
// (at most one in progress per servant, kept by a partial unique index) and
// schooling rows, with the two area classifications the schooling refers
// to, the schooling view and, on the server, the schooling procedure.
nucleo::ModuloEsquema moduloCadastroServidores();

db::DefVisao visaoEscolarServidores();

// The rules of the leaves the database keeps (migration 5): the situation's
// codes, and no end before the start.
std::vector<nucleo::RegraDeLinha> regrasCadastroServidores();

}  // namespace rh::servants
