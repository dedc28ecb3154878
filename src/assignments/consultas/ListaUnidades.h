#pragma once

#include <optional>

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::ui {
class ComboLista;
}

namespace rh::assignments {

// The campus list of the consultations over the data module's shared
// `QryUnidades`, in whatever state other windows left it (opened when it is
// not open, never rewritten). An administrator starts at "TODAS AS
// UNIDADES"; every other profile sees the session's campus, fixed: the
// lists and printouts are held to it whatever the list shows.
void prepararListaUnidades(nucleo::ContextoJanela& contexto, ui::ComboLista& lista);
// The campus the list filters by (see unidadeDoFiltro).
std::optional<int> unidadeEscolhida(nucleo::ContextoJanela& contexto, const ui::ComboLista& lista);

}  // namespace rh::assignments
