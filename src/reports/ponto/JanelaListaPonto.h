#pragma once

namespace rh::nucleo {
class RegistroJanelas;
}

namespace rh::reports {

// "Geral Lista p/ Ponto" of the "Auxiliares" menu.
void registrarJanelaListaPonto(nucleo::RegistroJanelas& registro);

}  // namespace rh::reports
