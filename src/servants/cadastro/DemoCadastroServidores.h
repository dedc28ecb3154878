#pragma once

#include "nucleo/esquema/RegistroEsquemas.h"

namespace rh::servants {

// The two knowledge-area classifications (a few rows of each), read by the
// schooling tab; the reference data of the servant registry.
void preencherAreasConhecimento(db::Conexao& conexao);

// Demo rows of the servant registry: the areas, and, from the servants the
// core demo wrote, processes (one servant in seven), schooling rows (one in
// five, some abroad or at an unregistered institution) and leaves (one in
// eleven finished, one in twenty-two in progress). Set-based, so the large
// demo fills quickly; the same servants give the same rows on every backend.
void preencherDemoCadastroServidores(db::Conexao& conexao,
                                     const nucleo::ParametrosDemo& parametros);

}  // namespace rh::servants
