#pragma once

#include <QString>

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::relatorio {
class Banda;
}

namespace rh::assignments {

// The heading of the department's printed lists: the organisation's logo at
// the left and, centred over the width, the current campus's ministry,
// secretariat, name, address and fax/site lines (`QryUnidadeSEDE`, opened
// for the session's campus when it is not open). Returns where the next
// item may start (mm from the band's top).
double adicionarCabecalhoUnidade(nucleo::ContextoJanela& contexto, relatorio::Banda& banda,
                                 double largura);

}  // namespace rh::assignments
