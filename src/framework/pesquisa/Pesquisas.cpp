/*
 * Two entry points, each building one of the search dialogs on the stack and showing it modally
 * through the context's executor. Localizar reports only whether the dialog was accepted, while
 * PesquisaTabela turns acceptance into the dialog's own escolha.
 */
#include "framework/pesquisa/Pesquisas.h"

#include "framework/pesquisa/TFpesqPadrao.h"
#include "framework/pesquisa/TfrmPesquisaTabelas.h"
#include "nucleo/ContextoJanela.h"
#include "platform/ui/ExecutorJanelas.h"

namespace rh::framework {

bool Localizar(nucleo::ContextoJanela& contexto, db::Dataset& dataset, const db::Comando& base,
               const ParametrosPesquisa& parametros) {
    TFpesqPadrao dialogo(contexto, dataset, base, parametros);
    return contexto.executor.exibirModal(dialogo) == QDialog::Accepted;
}

EscolhaPesquisa PesquisaTabela(nucleo::ContextoJanela& contexto, db::Dataset& modelo,
                               const QString& tabela, const QString& titulo,
                               const QString& campoChave, const QString& campoTexto,
                               const QString& campoPadrao) {
    TfrmPesquisaTabelas dialogo(contexto, modelo, tabela, titulo, campoChave, campoTexto,
                                campoPadrao);
    // A rejected dialog yields the default EscolhaPesquisa: escolhido false, chave 0 and empty
    // texto.
    if (contexto.executor.exibirModal(dialogo) != QDialog::Accepted) return {};
    return dialogo.escolha();
}

}  // namespace rh::framework
