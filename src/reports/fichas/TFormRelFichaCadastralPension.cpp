/*
 * Builds the pensioner registration-sheet window on JanelaFicha and prints through
 * FichaCadastralPensionista. It prints one pensioner by registration number, a checked range of
 * names in the dialect's alphabetical order, or a blank sheet. Whichever query is built, a false
 * result from imprimir shows the not-found warning.
 */
#include "reports/fichas/TFormRelFichaCadastralPension.h"

#include <QLineEdit>

#include "nucleo/ContextoJanela.h"
#include "nucleo/TDM.h"
#include "platform/ui/Dialogos.h"
#include "reports/fichas/FichaCadastralPensionista.h"

namespace rh::reports {

TFormRelFichaCadastralPension::TFormRelFichaCadastralPension(nucleo::ContextoJanela& contexto,
                                                             QWidget* parent)
    : JanelaFicha(contexto,
                  {QStringLiteral("IMPRIME A FICHA CADASTRAL DO PENSIONISTA"),
                   QStringLiteral("NÚMERO DA MATRÍCULA DO PENSIONISTA"),
                   QStringLiteral("NOME DO PENSIONISTA")},
                  parent) {}

void TFormRelFichaCadastralPension::imprimir() {
    db::Comando comando;
    // A blank number does not warn here as the servant sheet does; it falls through to the name
    // range.
    if (porMatricula() && !edtMatricula()->text().trimmed().isEmpty()) {
        comando = FichaCadastralPensionista::porMatricula(edtMatricula()->text());
    } else {
        // By name, or by a registration number left blank.
        if (!faixaValida()) return;
        comando = FichaCadastralPensionista::porNome(
            edtNomeInicial()->text(), edtNomeFinal()->text(),
            contexto().dm.ADOConnecOracle().dialeto().ordemAlfabetica(QStringLiteral("NOME")));
    }
    // One warning covers both searches.
    if (!FichaCadastralPensionista(contexto()).imprimir(comando, false, this, arquivoPdf()))
        contexto().dialogos.aviso(QStringLiteral("PENSIONISTA NÃO ENCONTRADO"));
}

void TFormRelFichaCadastralPension::imprimirEmBranco() {
    FichaCadastralPensionista(contexto())
        .imprimir(FichaCadastralPensionista::emBranco(), true, this, arquivoPdf());
}

}  // namespace rh::reports
