#pragma once

#include "nucleo/esquema/RegistroEsquemas.h"

namespace rh::nucleo {

// The pensioners' table RECH_PENSIONISTAS (persons receiving a pension
// founded by a servant), which the report filter lists when the category
// "PENSIONISTA" is chosen. The module is named "pensionistas" so that the
// pensioners' registry window can take it over with the same migrations.
inline constexpr const char* kModuloPensionistas = "pensionistas";

db::DefTabela tabelaPensionistas();
void registrarCatalogoPensionistas(db::Catalogo& catalogo);
std::vector<db::Migracao> migracoesPensionistas();
// The pensioner's row belongs to the file of the servant who founded the
// pension (CODUSUARIO): the history records its changes.
std::vector<TabelaAuditada> pensionistasAuditados();
nucleo::ModuloEsquema moduloPensionistas();

}  // namespace rh::nucleo
