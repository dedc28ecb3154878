#pragma once

namespace rh::nucleo {
class RegistroJanelas;
}

namespace rh::reports {

// The report windows of the "Relatórios" menu, by class name.
void registrarJanelasRelatorios(nucleo::RegistroJanelas& registro);

}  // namespace rh::reports
