#pragma once

#include <QString>
#include <QStringList>

#include "nucleo/configuracao/Configuracao.h"

namespace rh::app {

// Where the program looks for its user manual (docs/manual: index.html and
// its pictures), in this order, the first folder holding index.html winning:
// 1. the folder named by the configuration file ([instalacao] manual=), if any;
// 2. the installed manual beside the program: <bin>/../share/doc/cadastro-rh/manual
//    (/usr/share/doc/cadastro-rh/manual for /usr/bin/cadastro-rh);
// 3. the source tree's docs/manual, for a program run from its build folder.
QStringList pastasDoManual(const nucleo::Configuracao& configuracao,
                           const QString& pastaDoPrograma);

}  // namespace rh::app
