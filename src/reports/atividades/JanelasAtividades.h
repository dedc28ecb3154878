#pragma once

namespace rh::nucleo {
class RegistroJanelas;
}

namespace rh::reports {

// The activity report windows of the "Relatórios" menu, by class name.
void registrarJanelasAtividades(nucleo::RegistroJanelas& registro);

}  // namespace rh::reports
