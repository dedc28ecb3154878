#pragma once

#include <memory>

#include "assignments/consultas/ComandosConsultas.h"

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::relatorio {
class Relatorio;
}

namespace rh::assignments {

// "RELAÇÃO DE CHEFIAS": A4 landscape, one line per head record of the head
// consultation (fields of RECH_VW_HISTORICOCHEFIAS and SITUACAO_CHEFIA).
std::unique_ptr<relatorio::Relatorio> montarRelatorioChefias(nucleo::ContextoJanela& contexto);

// "RELAÇÃO DE SERVIDORES DETENTORES DE FUNÇÃO": A4 portrait, a group per
// campus (UNIDADEESCOLAR), boxed lines; the level column only for the order
// "HIERARQUIA".
std::unique_ptr<relatorio::Relatorio> montarRelatorioResponsaveis(nucleo::ContextoJanela& contexto,
                                                                  OrdemResponsaveis ordem);

}  // namespace rh::assignments
