#pragma once

namespace rh::nucleo {
class RegistroJanelas;
}

namespace rh::reports {

// The registration sheets: the printing commands the registries call and
// the sheet windows of the "Relatórios" menu.
void registrarFichas(nucleo::RegistroJanelas& registro);

}  // namespace rh::reports
