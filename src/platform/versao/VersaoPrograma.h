#pragma once

#include <QString>

namespace rh::versao {

// The program's version ("2.0"): the one number of the build, the same that
// --version prints, the about window shows and the Debian package is named
// after. Not the version the database expects (the login's version gate).
QString versaoPrograma();

}  // namespace rh::versao
