#pragma once

#include <QString>

namespace rh::db {
class Conexao;
class Dataset;
}  // namespace rh::db

namespace rh::payments {

// The first `n` rows of `selecao` (the central server's "rownum <= n"),
// then ordered by `ordem`: the limit applies before the ordering.
QString primeirasLinhas(const db::Conexao& conexao, const QString& selecao, const QString& ordem,
                        int n = 200);

// The decree list of the main activities: "<NÃO HÁ>" (key -1) first, then
// every decree as "Nº 12 - 05/03/24- Em vigor: Sim" (field DECRETO), in the
// order of that text.
void prepararListaDecretos(db::Dataset& lista);
// The ordinance list: "<NÃO HÁ>" (key -1) first, then the ordinances whose
// decree exists as "Nº 7 - 10/04/24- Nº Decreto: 12 - 05/03/24" (field
// PORTARIA), in the order of the text "10/04/2024 - Nº 7 - - Nº Decreto: 12 -
// 05/03/24" (the ordinance's date written day first).
void prepararListaPortarias(db::Dataset& lista);

}  // namespace rh::payments
