#pragma once

#include <QImage>
#include <QString>
#include <memory>

#include "platform/relatorio/EstiloTexto.h"
#include "platform/relatorio/QuadrosFormulario.h"

namespace rh::db {
class Dataset;
}
namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::relatorio {
class Banda;
class Relatorio;
}  // namespace rh::relatorio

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

// A registration sheet's report: A4 landscape with the sheets' margins and,
// in its page header, the heading of the session's campus as it is now.
std::unique_ptr<relatorio::Relatorio> novaFicha(nucleo::ContextoJanela& contexto,
                                                const QString& nome, bool comFaxUrl = false);

// The date and time of printing at the foot of every page, on the right.
void rodapeDataHora(relatorio::Relatorio& relatorio);

// A box of a form showing one field.
relatorio::Quadro quadro(const char* rotulo, const char* campo, double peso,
                         const QString& formato = {});

// The texts of the printed forms: Arial, shrinking to fit their box.
relatorio::EstiloTexto estiloFicha(
    double pontos, bool negrito,
    relatorio::Alinhamento alinhamento = relatorio::Alinhamento::Esquerda);

}  // namespace rh::reports
