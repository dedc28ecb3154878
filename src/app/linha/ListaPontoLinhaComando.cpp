/*
 * Runs the attendance-list job from the command line. It validates the unit code and the output
 * file, limits non-administrators to their own campus, and, for one campus, checks that it exists.
 * It then opens a Dataset with the list query and lets GeradorListaPonto write the file while
 * reporting progress. At the end it prints the file and the number of servants written.
 */
#include "app/linha/ListaPontoLinhaComando.h"

#include <QDir>

#include "platform/db/Conexao.h"
#include "platform/db/Dataset.h"
#include "reports/ponto/ListaPonto.h"

namespace rh::app {

void gerarListaPonto(ContextoTarefa& contexto, const PedidoListaPonto& pedido) {
    bool numero = false;
    // The typed text is trimmed before toInt; -1 stands for every campus.
    const int codigo = pedido.codUnidade.trimmed().toInt(&numero);
    if (!numero)
        throw ErroTarefa(QStringLiteral("Informe o Campus! (código numérico em --lista-ponto, "
                                        "-1 para todas as unidades; recebido \"") +
                         pedido.codUnidade + QStringLiteral("\")"));
    if (pedido.saida.trimmed().isEmpty())
        throw ErroTarefa(QStringLiteral("INFORME O NOME DO ARQUIVO DE SAÍDA (--saida)"));
    // A non-administrator may name only the session's CodUnidade, so -1 is refused too unless that
    // is the session's own unit code.
    if (!contexto.sessao.administrador() && codigo != contexto.sessao.CodUnidade)
        throw ErroTarefa(QStringLiteral("O usuário só pode gerar a lista do seu campus (%1).")
                             .arg(contexto.sessao.CodUnidade));
    // -1 skips the existence check. Otherwise the unit is looked up with a bound parameter, and no
    // row or a count of 0 means it is not registered.
    if (codigo != -1) {
        auto q = contexto.conexao.executar(
            QStringLiteral("SELECT COUNT(*) FROM VORK_UNIDADES WHERE CODUNIDADE = :CODUNIDADE"),
            {{QStringLiteral("CODUNIDADE"), codigo}});
        if (!q.next() || q.value(0).toInt() == 0)
            throw ErroTarefa(QStringLiteral("Campus %1 não cadastrado.").arg(codigo));
    }

    db::Dataset lista(contexto.conexao);
    lista.defineComando(reports::comandoListaPonto(codigo));
    // The query is opened outside the try below, so its errors propagate unchanged rather than as
    // ErroTarefa.
    lista.abrir();
    reports::GeradorListaPonto gerador;
    gerador.aoProgredir([&contexto](int servidores) {
        contexto.saida.progresso(QStringLiteral("%L1 servidores escritos").arg(servidores));
    });
    try {
        const int servidores = gerador.gerar(lista, pedido.saida);
        contexto.saida.progresso(QString());
        contexto.saida.linha(QDir::toNativeSeparators(pedido.saida));
        contexto.saida.linha(QStringLiteral("Servidores: %1").arg(servidores));
    } catch (const reports::ErroListaPonto& e) {
        // Only ErroListaPonto is turned into an ErroTarefa, keeping its message.
        throw ErroTarefa(e.mensagem());
    }
}

}  // namespace rh::app
