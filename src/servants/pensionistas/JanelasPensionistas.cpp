#include "servants/pensionistas/JanelasPensionistas.h"

#include "servants/pensionistas/TFormCadPensionistas.h"

namespace rh::servants {

void registrarJanelaPensionistas(nucleo::RegistroJanelas& registro) {
    // The window asks the registry for the sheet's printing command.
    registro.registrar(QStringLiteral("TFormCadPensionistas"),
                       [&registro](nucleo::ContextoJanela& contexto) {
                           return new TFormCadPensionistas(contexto, registro);
                       });
}

}  // namespace rh::servants
