#pragma once

#include <vector>

#include "nucleo/esquema/RegistroEsquemas.h"
#include "nucleo/esquema/RegrasDoBanco.h"

namespace rh::medical {

// The medical-exam batches sent to the health-plan operator: batches
// (RECH_REMESSAS), procedure groups and procedures, the servants enrolled
// in each batch and their procedures, and the search view of the latter.
inline constexpr const char* kModuloExames = "exames";

// The sponsoring organisation's code with the operator, given to every
// new batch.
inline constexpr int kCodConveniada = 152;

std::vector<db::DefTabela> tabelasExames();
// The rules the database keeps (migration 3): the exam type's code list, a
// send sequence that is never negative, and a servant's procedure in a batch
// only while the servant is enrolled in that batch.
std::vector<nucleo::RegraDeLinha> regrasExames();
std::vector<nucleo::ReferenciaComposta> referenciasExames();
db::DefVisao visaoRemessasProcedimentos();
void registrarCatalogoExames(db::Catalogo& catalogo);
std::vector<db::Migracao> migracoesExames();
nucleo::ModuloEsquema moduloExames();

}  // namespace rh::medical
