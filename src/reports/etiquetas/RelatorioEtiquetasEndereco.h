#pragma once

#include <memory>

#include "platform/relatorio/Relatorio.h"
#include "reports/etiquetas/FolhasEtiquetas.h"

namespace rh::reports {

// Address labels in two columns on one of the three address sheets: NOME,
// ENDERECO and BAIRRO on lines of their own, CIDADE, ESTADO and CEP side by
// side on a fourth, Arial 9 point, each text on one line. Above the labels
// of each page lies the sheet's empty head (its caption does not print).
// The rows need those six fields. Throws relatorio::ErroRelatorio for a sheet
// that is not one of the three address sheets.
class RelatorioEtiquetasEndereco {
public:
    explicit RelatorioEtiquetasEndereco(Folha folha);

    relatorio::Relatorio& relatorio() { return m_relatorio; }
    Folha folha() const { return m_folha; }

private:
    Folha m_folha;
    relatorio::Relatorio m_relatorio;
};

}  // namespace rh::reports
