#include "servants/cadastro/JanelasCadastroServidores.h"

#include "servants/cadastro/TForm_CadServidores.h"

namespace rh::servants {

void registrarJanelaCadServidores(nucleo::RegistroJanelas& registro) {
    // The window looks up the named commands of the other subsystems in the
    // registry, which lives as long as the program.
    registro.registrar(
        QStringLiteral("TForm_CadServidores"),
        [&registro](nucleo::ContextoJanela& contexto) {
            return new TForm_CadServidores(contexto, registro);
        },
        nucleo::Hospedagem::FilhaUnica);
}

}  // namespace rh::servants
