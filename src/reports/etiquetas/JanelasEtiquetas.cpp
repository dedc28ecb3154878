/*
 * Registers the four label windows with the window registry, each under a string that matches its
 * class name. The names are written out by hand, so renaming a class does not change the name it
 * is registered under.
 */
#include "reports/etiquetas/JanelasEtiquetas.h"

#include "nucleo/RegistroJanelas.h"
#include "reports/etiquetas/TFormEtiquetaPasta.h"
#include "reports/etiquetas/TFormEtqMalaDireta.h"
#include "reports/etiquetas/TFormEtqNomeServidores.h"
#include "reports/etiquetas/TFrmRelEtqPendular.h"

namespace rh::reports {

void registrarJanelasEtiquetas(nucleo::RegistroJanelas& registro) {
    registro.registrarClasse<TFormEtqNomeServidores>("TFormEtqNomeServidores");
    registro.registrarClasse<TFormEtiquetaPasta>("TFormEtiquetaPasta");
    registro.registrarClasse<TFormEtqMalaDireta>("TFormEtqMalaDireta");
    registro.registrarClasse<TFrmRelEtqPendular>("TFrmRelEtqPendular");
}

}  // namespace rh::reports
