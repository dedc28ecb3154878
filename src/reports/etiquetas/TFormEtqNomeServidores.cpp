/*
 * Name-label window: it gives its caption, size and NOME-only statement to the shared label base
 * and installs the name report as its only report, printed in name order.
 */
#include "reports/etiquetas/TFormEtqNomeServidores.h"

#include "reports/etiquetas/RelatoriosEtiquetasNome.h"

namespace rh::reports {

TFormEtqNomeServidores::TFormEtqNomeServidores(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterEtiquetas(contexto,
                       {QStringLiteral("ETIQUETAS COM NOME DOS SERVIDORES"), QSize(538, 408),
                        QStringLiteral("SELECT NOME\nFROM VORK_VW_SERVIDORES\nWHERE 0 = 0")},
                       parent) {
    defineRelatorioUnico(relatorioEtiquetasNome());
}

}  // namespace rh::reports
