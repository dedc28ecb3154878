/*
 * Registers the sheet windows by class name and two print actions. The servant action prints the
 * sheet of the servant given by the action's code; the pensioner action passes its code to
 * FichaPensionista. Each call builds a new printing object and drops it afterwards.
 */
#include "reports/fichas/JanelasFichas.h"

#include "nucleo/ContextoJanela.h"
#include "nucleo/RegistroJanelas.h"
#include "platform/ui/Dialogos.h"
#include "reports/fichas/FichaPensionista.h"
#include "reports/fichas/FichaServidor.h"
#include "reports/fichas/TFormRelFichaCadastral.h"
#include "reports/fichas/TFormRelFichaCadastralPension.h"
#include "reports/fichas/TFormRelRecadastramento.h"
#include "reports/fichas/TFormRelRecadastramentoPension.h"

namespace rh::reports {

void registrarFichas(nucleo::RegistroJanelas& registro) {
    registro.registrarClasse<TFormRelFichaCadastral>("TFormRelFichaCadastral");
    registro.registrarClasse<TFormRelFichaCadastralPension>("TFormRelFichaCadastralPension");
    registro.registrarClasse<TFormRelRecadastramento>("TFormRelRecadastramento");
    registro.registrarClasse<TFormRelRecadastramentoPension>("TFormRelRecadastramentoPension");
    // The servant registry's Imprimir: the sheet of the servant on screen.
    registro.registrarAcao(
        QString::fromLatin1(nucleo::acoes_servidor::kImprimirFicha),
        [](nucleo::ContextoJanela& contexto, const nucleo::AlvoAcao& alvo) {
            // A code of 0 counts as no servant, so nothing is queried or printed; otherwise the
            // sheet is printed without a blank fallback, with the target window as parent.
            const auto r = alvo.codigo == 0
                               ? FichaServidor::Resultado::NenhumServidor
                               : FichaServidor(contexto).imprimir(
                                     FichaServidor::porCodigo(alvo.codigo), false, alvo.janela);
            // Only the no-servant case is warned here; Falhou gets no further message.
            if (r == FichaServidor::Resultado::NenhumServidor)
                contexto.dialogos.aviso(QStringLiteral("SERVIDOR NÃO ENCONTRADO"));
        });
    registro.registrarAcao(QString::fromLatin1(nucleo::acoes_pensionista::kImprimirFicha),
                           [](nucleo::ContextoJanela& contexto, const nucleo::AlvoAcao& alvo) {
                               // The code is passed as it is, including 0, and the result is
                               // ignored.
                               FichaPensionista(contexto).imprimir(alvo.codigo, alvo.janela);
                           });
}

}  // namespace rh::reports
