/*
 * Registers the card-printing window under the name TFormImpCarteiraServ, with a factory that
 * builds a new window from the context it is given.
 */
#include "servants/carteira/JanelasServidores.h"

#include "servants/carteira/TFormImpCarteiraServ.h"

namespace rh::servants {

void registrarJanelasServidores(nucleo::RegistroJanelas& registro) {
    registro.registrar(
        QStringLiteral("TFormImpCarteiraServ"),
        [](nucleo::ContextoJanela& contexto) { return new TFormImpCarteiraServ(contexto); });
}

}  // namespace rh::servants
