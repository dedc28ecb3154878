#pragma once

#include <QString>

#include "app/linha/TarefaLinhaComando.h"

namespace rh::app {

// "--gerar-remessa CODREMESSA --pasta DIR": the batch file of one batch
// written into a folder, as the file window writes it; prints the files
// written and the counts. The consult-only profile "C" cannot generate.
struct PedidoGerarRemessa {
    QString codRemessa;  // as typed
    QString pasta;
};

void gerarRemessa(ContextoTarefa& contexto, const PedidoGerarRemessa& pedido);

}  // namespace rh::app
