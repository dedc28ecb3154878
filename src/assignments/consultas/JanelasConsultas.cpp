/*
 * Registers the four consultation and org chart window classes with the window registry, each
 * under a string that spells its own class name.
 */
#include "assignments/consultas/JanelasConsultas.h"

#include "assignments/consultas/TFormResponsaveis.h"
#include "assignments/consultas/TFrmConsultaChefias.h"
#include "assignments/consultas/TFrmConsultaLotacoes.h"
#include "assignments/organograma/TFOrganograma.h"

namespace rh::assignments {

void registrarJanelasConsultas(nucleo::RegistroJanelas& registro) {
    registro.registrarClasse<TFrmConsultaLotacoes>("TFrmConsultaLotacoes");
    registro.registrarClasse<TFrmConsultaChefias>("TFrmConsultaChefias");
    registro.registrarClasse<TFormResponsaveis>("TFormResponsaveis");
    registro.registrarClasse<TFOrganograma>("TFOrganograma");
}

}  // namespace rh::assignments
