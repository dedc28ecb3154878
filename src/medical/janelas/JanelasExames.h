#pragma once

namespace rh::nucleo {
class RegistroJanelas;
}

namespace rh::medical {

// Registers the windows of the medical-exam batches by class name.
void registrarJanelasExames(nucleo::RegistroJanelas& registro);

}  // namespace rh::medical
