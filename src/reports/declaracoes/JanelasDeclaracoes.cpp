#include "reports/declaracoes/JanelasDeclaracoes.h"

#include "nucleo/RegistroJanelas.h"
#include "reports/declaracoes/TFormRelDeclaraAtiv.h"
#include "reports/declaracoes/TFormRelDeclaracao.h"

namespace rh::reports {

// Registers both declaration windows under their class names, so either can be created from the
// name string alone.
void registrarJanelasDeclaracoes(nucleo::RegistroJanelas& registro) {
    registro.registrarClasse<TFormRelDeclaracao>("TFormRelDeclaracao");
    registro.registrarClasse<TFormRelDeclaraAtiv>("TFormRelDeclaraAtiv");
}

}  // namespace rh::reports
