/*
 * Folder-label window: it gives its caption, size and single-column statement to the shared label
 * base and installs the folder report as its only report, which fixes the name order.
 */
#include "reports/etiquetas/TFormEtiquetaPasta.h"

#include "reports/etiquetas/RelatoriosEtiquetasNome.h"

namespace rh::reports {

TFormEtiquetaPasta::TFormEtiquetaPasta(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterEtiquetas(
          contexto,
          {QStringLiteral("ETIQUETAS PARA PASTAS COM NOME DOS SERVIDORES"), QSize(537, 425),
           QStringLiteral("SELECT NOME FROM VORK_VW_SERVIDORES\nWHERE 0 = 0")},
          parent) {
    defineRelatorioUnico(relatorioEtiquetasPasta());
}

}  // namespace rh::reports
