#pragma once

#include <vector>

#include "nucleo/esquema/RegistroEsquemas.h"

namespace rh::assignments {

// The schema module of assignments and sector heads. RECH_LOTACOES,
// RECH_RESPONSAVEIS, their partial unique indexes (one active assignment
// per servant, one active head per sector and per servant), the view
// RECH_VW_LOTACOES and the demo history came with the core schema, whose
// applied migrations are never edited; this module adds the head views and the head history.
inline constexpr const char* kModuloLotacoes = "lotacoes";

// Every head record with the servant's and the sector's data.
db::DefVisao visaoResponsaveisSemFiltro();
// The same join, limited to the heads of active sectors; the windows add
// SITUACAO = 'ATIVO' themselves where they want active heads only.
db::DefVisao visaoResponsaveis();
// Every head record with the servant's data, the sector's name, function and
// campus (the head consultation reads it).
db::DefVisao visaoHistoricoChefias();
void registrarCatalogoLotacoes(db::Catalogo& catalogo);
std::vector<db::Migracao> migracoesLotacoes();
nucleo::ModuloEsquema moduloLotacoes();

}  // namespace rh::assignments
