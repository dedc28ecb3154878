#pragma once

#include <QIcon>

namespace rh::app {

// The program's own icon (src/app/recursos/cadastro-rh.svg, drawn for it),
// rendered at the usual icon sizes so that it shows without the desktop's
// SVG icon plugin. Set on the application, every window carries it.
QIcon iconeDoPrograma();

}  // namespace rh::app
