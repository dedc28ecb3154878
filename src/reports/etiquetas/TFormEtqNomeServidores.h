#pragma once

#include "reports/etiquetas/TMasterEtiquetas.h"

namespace rh::reports {

// "ETIQUETAS COM NOME DOS SERVIDORES": the filtered servants' names on
// labels, two a row, in name order.
class TFormEtqNomeServidores : public TMasterEtiquetas {
    Q_OBJECT
public:
    explicit TFormEtqNomeServidores(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
};

}  // namespace rh::reports
