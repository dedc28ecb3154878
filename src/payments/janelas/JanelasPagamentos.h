#pragma once

namespace rh::nucleo {
class RegistroJanelas;
}

namespace rh::payments {

// Registers the windows of the activity payments by class name.
void registrarJanelasPagamentos(nucleo::RegistroJanelas& registro);

}  // namespace rh::payments
