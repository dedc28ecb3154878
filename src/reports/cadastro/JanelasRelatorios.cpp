#include "reports/cadastro/JanelasRelatorios.h"

#include "nucleo/RegistroJanelas.h"
#include "reports/cadastro/TFormRelCadServidores.h"

namespace rh::reports {

void registrarJanelasRelatorios(nucleo::RegistroJanelas& registro) {
    registro.registrar(QStringLiteral("TFormRelCadServidores"),
                       [](nucleo::ContextoJanela& c) { return new TFormRelCadServidores(c); });
}

}  // namespace rh::reports
