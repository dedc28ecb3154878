#include "reports/fichas/JanelasFichas.h"

#include "nucleo/RegistroJanelas.h"
#include "reports/fichas/FichaPensionista.h"

namespace rh::reports {

void registrarFichas(nucleo::RegistroJanelas& registro) {
    registro.registrarAcao(QString::fromLatin1(nucleo::acoes_pensionista::kImprimirFicha),
                           [](nucleo::ContextoJanela& contexto, const nucleo::AlvoAcao& alvo) {
                               FichaPensionista(contexto).imprimir(alvo.codigo, alvo.janela);
                           });
}

}  // namespace rh::reports
