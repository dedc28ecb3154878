/*
 * Binds a campus combo to the shared campus query and reads back the campus a consultation should
 * filter by, from the combo's key and the query's current row.
 */
#include "assignments/consultas/ListaUnidades.h"

#include "assignments/consultas/ComandosConsultas.h"
#include "nucleo/ContextoJanela.h"
#include "platform/ui/ComboLista.h"

namespace rh::assignments {

void prepararListaUnidades(nucleo::ContextoJanela& contexto, ui::ComboLista& lista) {
    db::Dataset& unidades = contexto.dm.QryUnidades;
    contexto.dm.abrirUnidades(contexto.sessao);
    lista.defineLista(unidades, QStringLiteral("CODUNIDADE"), QStringLiteral("SIGLA"));
    if (contexto.sessao.administrador()) {
        lista.defineChave(-1);
    } else {
        lista.defineChave(contexto.sessao.CodUnidade);
        lista.defineSomenteLeitura(true);
    }
}

std::optional<int> unidadeEscolhida(nucleo::ContextoJanela& contexto, const ui::ComboLista& lista) {
    db::Dataset& unidades = contexto.dm.QryUnidades;
    // Without an open, non-empty query there is no current row, so a null QVariant is passed and
    // unidadeDoFiltro gets no row to fall back on.
    const QVariant atual = unidades.ativo() && !unidades.vazio()
                               ? unidades.valor(QStringLiteral("CODUNIDADE"))
                               : QVariant();
    return unidadeDoFiltro(contexto.sessao, lista.chave(), atual);
}

}  // namespace rh::assignments
