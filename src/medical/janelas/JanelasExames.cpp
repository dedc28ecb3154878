#include "medical/janelas/JanelasExames.h"

#include "medical/janelas/TFormCadProcedimentos.h"
#include "medical/janelas/TFormCadProcedimentosGrupos.h"
#include "medical/janelas/TFormCadRemessas.h"
#include "medical/janelas/TFormCadRemessasProcedimentos.h"
#include "medical/janelas/TFormCadRemessasServidores.h"
#include "medical/janelas/TFormEnvioArquivoRemessa.h"
#include "nucleo/RegistroJanelas.h"

namespace rh::medical {

namespace {
template <class Janela>
void registrar(nucleo::RegistroJanelas& registro, const char* classe) {
    registro.registrar(QString::fromLatin1(classe),
                       [](nucleo::ContextoJanela& c) { return new Janela(c); });
}
}  // namespace

void registrarJanelasExames(nucleo::RegistroJanelas& registro) {
    registrar<TFormCadRemessas>(registro, "TFormCadRemessas");
    registrar<TFormCadProcedimentosGrupos>(registro, "TFormCadProcedimentosGrupos");
    registrar<TFormCadProcedimentos>(registro, "TFormCadProcedimentos");
    registrar<TFormCadRemessasProcedimentos>(registro, "TFormCadRemessasProcedimentos");
    registrar<TFormCadRemessasServidores>(registro, "TFormCadRemessasServidores");
    registrar<TFormEnvioArquivoRemessa>(registro, "TFormEnvioArquivoRemessa");
}

}  // namespace rh::medical
