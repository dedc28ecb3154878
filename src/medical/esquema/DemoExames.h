#pragma once

#include "nucleo/esquema/RegistroEsquemas.h"

namespace rh::medical {

// Demo rows of the medical-exam batches: procedure groups and procedures
// with the operator's codes, and two batches filled from the servants
// already written by the core demo: a periodic batch of a few hundred
// records (one servant in thirteen, with the exams of his or her sex and
// age), and a batch of every active servant with one exam, which splits into
// two files at 100,000 demo servants. Set-based inserts, so the large demo
// fills in seconds; the same servants give the same rows on every backend.
void preencherDemoExames(db::Conexao& conexao, const nucleo::ParametrosDemo& parametros);

}  // namespace rh::medical
