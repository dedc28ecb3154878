/*
 * Registers each report window of the "Relatórios" menu with the window registry under a string
 * that repeats its class name, so the registry can build a window from that name alone.
 */
#include "reports/cadastro/JanelasRelatorios.h"

#include "nucleo/RegistroJanelas.h"
#include "reports/cadastro/TFormRelCad.h"
#include "reports/cadastro/TFormRelCadServidores.h"
#include "reports/cadastro/TFormRelCargaHoraria.h"
#include "reports/cadastro/TFormRelDepend.h"
#include "reports/cadastro/TFormRelEscolaridade.h"
#include "reports/cadastro/TFormRelFichaFinanceira.h"
#include "reports/cadastro/TFormRelIdadeServidor.h"
#include "reports/cadastro/TFormRelLotacoes.h"
#include "reports/cadastro/TFormRelProcessos.h"
#include "reports/cadastro/TFormRelRelFormacao.h"

namespace rh::reports {

// Each call pairs a type with the string key it is found by, and the key spells the class name
// exactly; a new report window needs one more line here with both kept in step.
void registrarJanelasRelatorios(nucleo::RegistroJanelas& registro) {
    registro.registrarClasse<TFormRelCadServidores>("TFormRelCadServidores");
    registro.registrarClasse<TFormRelFichaFinanceira>("TFormRelFichaFinanceira");
    registro.registrarClasse<TFormRelIdadeServidor>("TFormRelIdadeServidor");
    registro.registrarClasse<TFormRelEscolaridade>("TFormRelEscolaridade");
    registro.registrarClasse<TFormRelCargaHoraria>("TFormRelCargaHoraria");
    registro.registrarClasse<TFormRelLotacoes>("TFormRelLotacoes");
    registro.registrarClasse<TFormRelCad>("TFormRelCad");
    registro.registrarClasse<TFormRelProcessos>("TFormRelProcessos");
    registro.registrarClasse<TFormRelRelFormacao>("TFormRelRelFormacao");
    registro.registrarClasse<TFormRelDepend>("TFormRelDepend");
}

}  // namespace rh::reports
