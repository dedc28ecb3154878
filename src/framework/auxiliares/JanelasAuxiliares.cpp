/*
 * Registers the eight auxiliary registry windows with a RegistroJanelas. Each is given the text of
 * its own class name, so each window can be found by that name.
 */
#include "framework/auxiliares/JanelasAuxiliares.h"

#include "framework/auxiliares/TFcadTiposProcesso.h"
#include "framework/auxiliares/TFormCadCargos.h"
#include "framework/auxiliares/TFormCadEscolaridades.h"
#include "framework/auxiliares/TFormCadEspecializacoes.h"
#include "framework/auxiliares/TFormCadFormacoes.h"
#include "framework/auxiliares/TFormCadInstituicoesEnsino.h"
#include "framework/auxiliares/TFormCadLicencas.h"
#include "framework/auxiliares/TFormCadPlanosSaude.h"
#include "nucleo/RegistroJanelas.h"

namespace rh::framework {

// Each call pairs one window type with its name. Adding a window takes one more line of the same
// form and its include.
void registrarJanelasAuxiliares(nucleo::RegistroJanelas& registro) {
    registro.registrarClasse<TFormCadCargos>("TFormCadCargos");
    registro.registrarClasse<TFormCadLicencas>("TFormCadLicencas");
    registro.registrarClasse<TFcadTiposProcesso>("TFcadTiposProcesso");
    registro.registrarClasse<TFormCadPlanosSaude>("TFormCadPlanosSaude");
    registro.registrarClasse<TFormCadInstituicoesEnsino>("TFormCadInstituicoesEnsino");
    registro.registrarClasse<TFormCadFormacoes>("TFormCadFormacoes");
    registro.registrarClasse<TFormCadEscolaridades>("TFormCadEscolaridades");
    registro.registrarClasse<TFormCadEspecializacoes>("TFormCadEspecializacoes");
}

}  // namespace rh::framework
