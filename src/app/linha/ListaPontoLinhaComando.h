#pragma once

#include <QString>

#include "app/linha/TarefaLinhaComando.h"

namespace rh::app {

// "--lista-ponto CODUNIDADE --saida FILE": the attendance list of one campus
// (-1: every campus) written as the list window writes it; prints the file
// and the count. A user who is not an administrator lists only the own
// campus, as in the windows.
struct PedidoListaPonto {
    QString codUnidade;  // as typed
    QString saida;
};

void gerarListaPonto(ContextoTarefa& contexto, const PedidoListaPonto& pedido);

}  // namespace rh::app
