#pragma once

#include <vector>

#include "nucleo/esquema/RegistroEsquemas.h"
#include "nucleo/esquema/RegrasDoBanco.h"

namespace rh::payments {

// The activity payments: decrees and their ordinances, main activities with
// their percentage rows, the history of the highest salary (one row active),
// activities and the payment of each servant who worked in one. Amounts are
// exact decimals (NUMERIC on PostgreSQL, canonical text on SQLite).
inline constexpr const char* kModuloPagamentos = "pagamentos";

std::vector<db::DefTabela> tabelasPagamentos();
// The rules the database keeps (migration 2): hours, rates, amounts,
// percentages and the salary are never negative; "em vigor" is S or N.
std::vector<nucleo::RegraDeLinha> regrasPagamentos();
void registrarCatalogoPagamentos(db::Catalogo& catalogo);
std::vector<db::Migracao> migracoesPagamentos();
nucleo::ModuloEsquema moduloPagamentos();

}  // namespace rh::payments
