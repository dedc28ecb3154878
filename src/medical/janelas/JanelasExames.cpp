/*
 * Registers the six medical-exam batch windows in the window registry, each under a string equal
 * to its own class name.
 */
#include "medical/janelas/JanelasExames.h"

#include "medical/janelas/TFormCadProcedimentos.h"
#include "medical/janelas/TFormCadProcedimentosGrupos.h"
#include "medical/janelas/TFormCadRemessas.h"
#include "medical/janelas/TFormCadRemessasProcedimentos.h"
#include "medical/janelas/TFormCadRemessasServidores.h"
#include "medical/janelas/TFormEnvioArquivoRemessa.h"
#include "nucleo/RegistroJanelas.h"

namespace rh::medical {

// Each template argument is paired with its spelled-out class name, so renaming a class means
// changing its string too.
void registrarJanelasExames(nucleo::RegistroJanelas& registro) {
    registro.registrarClasse<TFormCadRemessas>("TFormCadRemessas");
    registro.registrarClasse<TFormCadProcedimentosGrupos>("TFormCadProcedimentosGrupos");
    registro.registrarClasse<TFormCadProcedimentos>("TFormCadProcedimentos");
    registro.registrarClasse<TFormCadRemessasProcedimentos>("TFormCadRemessasProcedimentos");
    registro.registrarClasse<TFormCadRemessasServidores>("TFormCadRemessasServidores");
    registro.registrarClasse<TFormEnvioArquivoRemessa>("TFormEnvioArquivoRemessa");
}

}  // namespace rh::medical
