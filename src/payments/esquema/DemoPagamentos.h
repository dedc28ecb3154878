#pragma once

#include "nucleo/esquema/RegistroEsquemas.h"

namespace rh::payments {

// Demo rows of the activity payments: decrees and ordinances, main
// activities with their percentage rows, a highest-salary history whose
// last row is active, activities of the last year and the payments of a few
// dozen active servants, valued by the payment computation with the active
// salary (so every VALOR can be recomputed from the stored inputs).
void preencherDemoPagamentos(db::Conexao& conexao, const nucleo::ParametrosDemo& parametros);

}  // namespace rh::payments
