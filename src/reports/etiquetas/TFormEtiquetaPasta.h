#pragma once

#include "reports/etiquetas/TMasterEtiquetas.h"

namespace rh::reports {

// "ETIQUETAS PARA PASTAS COM NOME DOS SERVIDORES": framed folder labels with
// the filtered servants' names, four a row, in name order.
class TFormEtiquetaPasta : public TMasterEtiquetas {
    Q_OBJECT
public:
    explicit TFormEtiquetaPasta(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
};

}  // namespace rh::reports
