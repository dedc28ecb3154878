#pragma once

#include <QDate>

namespace rh::nucleo {
struct ContextoJanela;
}

namespace rh::reports {

// The database's date of today (the date line of the declarations). When
// the database cannot be asked, the user is told and the workstation's date
// is used.
QDate lerDataDoBanco(nucleo::ContextoJanela& contexto);

}  // namespace rh::reports
