/*
 * Registers the attendance-list window class with the window registry under the name
 * "TFormListaPonto".
 */
#include "reports/ponto/JanelaListaPonto.h"

#include "nucleo/RegistroJanelas.h"
#include "reports/ponto/TFormListaPonto.h"

namespace rh::reports {

void registrarJanelaListaPonto(nucleo::RegistroJanelas& registro) {
    registro.registrarClasse<TFormListaPonto>("TFormListaPonto");
}

}  // namespace rh::reports
