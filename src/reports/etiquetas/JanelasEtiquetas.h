#pragma once

namespace rh::nucleo {
class RegistroJanelas;
}

namespace rh::reports {

// The four label windows of "20) Etiquetas", by class name.
void registrarJanelasEtiquetas(nucleo::RegistroJanelas& registro);

}  // namespace rh::reports
