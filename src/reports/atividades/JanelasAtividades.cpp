/*
 * Registers the two activity report windows under their class names. Each gets a factory that
 * builds the window from the context it receives.
 */
#include "reports/atividades/JanelasAtividades.h"

#include "nucleo/RegistroJanelas.h"
#include "reports/atividades/TFormRelAtivDesenv.h"
#include "reports/atividades/TFormRelProcessosAtividades.h"

namespace rh::reports {

void registrarJanelasAtividades(nucleo::RegistroJanelas& registro) {
    registro.registrar(QStringLiteral("TFormRelAtivDesenv"),
                       [](nucleo::ContextoJanela& c) { return new TFormRelAtivDesenv(c); });
    registro.registrar(
        QStringLiteral("TFormRelProcessosAtividades"),
        [](nucleo::ContextoJanela& c) { return new TFormRelProcessosAtividades(c); });
}

}  // namespace rh::reports
