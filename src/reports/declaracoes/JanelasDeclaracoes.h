#pragma once

namespace rh::nucleo {
class RegistroJanelas;
}

namespace rh::reports {

// The declaration windows of the "Relatórios" menu, by class name.
void registrarJanelasDeclaracoes(nucleo::RegistroJanelas& registro);

}  // namespace rh::reports
