/*
 * Hooks the leave window into the servant window's command table. Running that command opens the
 * window modally for the servant code carried by the action's target.
 */
#include "servants/licencas/JanelasLicencas.h"

#include "nucleo/ContextoJanela.h"
#include "platform/ui/ExecutorJanelas.h"
#include "servants/licencas/TFormCadLicencasServidores.h"

namespace rh::servants {

void registrarJanelasLicencas(nucleo::RegistroJanelas& registro) {
    registro.registrarAcao(QString::fromLatin1(nucleo::acoes_servidor::kLicencas),
                           [](nucleo::ContextoJanela& contexto, const nucleo::AlvoAcao& alvo) {
                               // The window is a local, so it lives only until exibirModal
                               // returns.
                               TFormCadLicencasServidores janela(contexto, alvo.codigo);
                               contexto.executor.exibirModal(janela);
                           });
}

}  // namespace rh::servants
