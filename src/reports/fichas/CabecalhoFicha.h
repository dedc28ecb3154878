#pragma once

#include <QImage>
#include <QString>

namespace rh::db {
class Dataset;
}
namespace rh::relatorio {
class Banda;
}

namespace rh::reports {

// The heading of the registration sheets: the logo at the left and, centred
// beside it, the ministry, the secretariat, the unit's name and address line
// (from the unit heading dataset's current row), the department's title and
// the sheet's title. Returns the height it takes (mm).
struct CabecalhoFicha {
    QImage logotipo;
    QString tituloDepartamento;
    QString titulo;          // "FICHA CADASTRAL"
    bool comFaxUrl = false;  // adds the unit's FAX_URL line below the address

    double montar(relatorio::Banda& banda, double largura, db::Dataset& unidadeSede) const;
};

}  // namespace rh::reports
