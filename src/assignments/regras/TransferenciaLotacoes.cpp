/*
 * Moves a selection of servants' assignments to another sector as one transaction. First one
 * update closes every selected assignment that is still open and began by the transfer date. A
 * read of the whole selection, in its order, then sorts each code into moved, already closed,
 * starting later or no longer present. Then one insert opens the new assignments and one update
 * sets the servants' unit. The result's mensagem turns the four lists into the text the window
 * shows.
 */
#include "assignments/regras/TransferenciaLotacoes.h"

#include <QSet>
#include <QSqlQuery>

#include "assignments/regras/ErroLotacao.h"
#include "assignments/regras/RegrasLotacoes.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/db/GuardaTransacao.h"

namespace rh::assignments {

using namespace mensagens;

// Sections are joined with "\r" and only non-empty lists add one. For example, two moved and one
// already closed gives kTransferidos, then "\rTransferido(s): " with the two names joined by ", ",
// then "\rNão transferido(s), lotação já encerrada: " with the third name.
QString ResultadoTransferencia::mensagem() const {
    const QString lista = QStringLiteral(", ");
    QString texto = transferidos > 0 ? kTransferidos + QStringLiteral("\rTransferido(s): ") +
                                           nomesTransferidos.join(lista)
                                     : kNenhumTransferido;
    if (!encerradas.isEmpty())
        texto +=
            QStringLiteral("\rNão transferido(s), lotação já encerrada: ") + encerradas.join(lista);
    if (!posteriores.isEmpty())
        texto += QStringLiteral(
                     "\rNão transferido(s), lotação iniciada depois da data da "
                     "transferência: ") +
                 posteriores.join(lista);
    if (!inexistentes.isEmpty())
        texto += QStringLiteral("\rNão transferida(s), lotação excluída por outro usuário: ") +
                 inexistentes.join(lista);
    return texto;
}

TransferenciaLotacoes::TransferenciaLotacoes(db::Conexao& conexao) : m_conexao(conexao) {}

// With "TODAS AS UNIDADES" chosen, the campus is the destination sector's own CODUNIDADE. A null
// result is refused on the sector field.
int TransferenciaLotacoes::unidadeDestino(const PedidoTransferencia& pedido) {
    if (pedido.codUnidadeDestino != kTodasAsUnidades) return pedido.codUnidadeDestino;
    const QVariant unidade = m_conexao.valor(
        QStringLiteral("SELECT CODUNIDADE FROM VORK_SETORES WHERE CODSETOR = :CODSETOR"),
        {{QStringLiteral("CODSETOR"), pedido.codSetorDestino}});
    if (unidade.isNull()) throw ErroLotacao(kDestinoNaoSelecionado, CampoLotacao::Setor);
    return unidade.toInt();
}

// Every refusal, including the campus lookup, is thrown before the transaction opens, so a refused
// request writes nothing.
ResultadoTransferencia TransferenciaLotacoes::transferir(const PedidoTransferencia& pedido) {
    if (pedido.codSetorDestino <= 0) throw ErroLotacao(kDestinoNaoSelecionado, CampoLotacao::Setor);
    if (pedido.lotacoes.empty()) throw ErroLotacao(kNenhumSelecionado);
    if (!pedido.data.isValid()) throw ErroLotacao(kInicioObrigatorio, CampoLotacao::DataInicio);
    const int unidade = unidadeDestino(pedido);
    // A blank or whitespace-only ordinance number becomes a null of string type, so the column
    // stores null and never an empty text.
    const QVariant portaria = pedido.nrPortaria.trimmed().isEmpty()
                                  ? QVariant(QMetaType::fromType<QString>())
                                  : QVariant(pedido.nrPortaria.trimmed());
    const db::Dialeto& dialeto = m_conexao.dialeto();

    // A few statements over the whole selection, whatever its size: the
    // assignments travel as one value, so each statement is the same text
    // (compiled once, with the triggers it fires) for any transfer.
    ResultadoTransferencia resultado;
    // Nothing written below is confirmed unless confirmar at the end is reached.
    db::GuardaTransacao guarda(m_conexao);

    // Only an open assignment that started by the transfer date moves; any
    // other keeps its dates and its servant is named with the reason. The
    // update locks what it closes before anything is read.
    QSqlQuery fechadas = m_conexao.executar(
        "UPDATE RECH_LOTACOES SET DATAFINAL = :DATAFINAL, SITUACAO = 'I' WHERE CODLOTACAO IN "
        "(SELECT VALOR FROM " +
            dialeto.tabelaDeInteiros(QStringLiteral(":LOTACOES")) +
            " SELECIONADAS) AND SITUACAO = 'A' AND DATAINICIO <= :DATAFINAL RETURNING CODLOTACAO",
        {{QStringLiteral("DATAFINAL"), pedido.data},
         {QStringLiteral("LOTACOES"), db::Dialeto::textoDeInteiros(pedido.lotacoes)}});
    // Each code is a one-shot token: removing it marks that assignment as moved. With the
    // selection [7, 7], the update closes 7 once. The first row removes 7 and moves it. The second
    // finds nothing to remove, reads SITUACAO 'I' and is listed as encerrada.
    QSet<qlonglong> encerradasAgora;
    while (fechadas.next()) encerradasAgora.insert(fechadas.value(0).toLongLong());

    // Whose each selected assignment is and whether it is (still) active,
    // in the order of the selection.
    QSqlQuery linhas = m_conexao.executar(
        "SELECT S.VALOR, U.CODUSUARIO, U.NOME, L.SITUACAO FROM " +
            dialeto.tabelaDeInteiros(QStringLiteral(":LOTACOES")) +
            " S LEFT JOIN RECH_LOTACOES L ON L.CODLOTACAO = S.VALOR LEFT JOIN VORK_USUARIOS U ON "
            "U.CODUSUARIO = L.CODSERVIDOR ORDER BY S.ORDEM",
        {{QStringLiteral("LOTACOES"), db::Dialeto::textoDeInteiros(pedido.lotacoes)}});
    std::vector<qlonglong> movidas;  // closed now, in the order of the selection
    while (linhas.next()) {
        const qlonglong codLotacao = linhas.value(0).toLongLong();
        // A null user code means the LEFT JOINs found no assignment row, or no user for its
        // servant, so only the code can be named.
        if (linhas.value(1).isNull()) {
            resultado.inexistentes << QString::number(codLotacao);
            continue;
        }
        const QString nome = linhas.value(2).toString();
        // The status is read after the closing update. A row still 'A' was skipped only because it
        // starts after the transfer date.
        const bool ativa = linhas.value(3).toString() == QLatin1String("A");
        // An assignment selected twice moves once; the second time it is
        // already closed.
        if (!encerradasAgora.remove(codLotacao)) {
            (ativa ? resultado.posteriores : resultado.encerradas) << nome;
            continue;
        }
        // Kept in selection order so the new rows are inserted in that same order.
        movidas.push_back(codLotacao);
        ++resultado.transferidos;
        resultado.nomesTransferidos << nome;
    }

    // When nothing moved, no insert or unit update runs, but the transaction is still confirmed
    // with the result lists filled.
    if (!movidas.empty()) {
        const db::Parametros lista{
            {QStringLiteral("MOVIDAS"), db::Dialeto::textoDeInteiros(movidas)}};
        // The new assignment starts the day after the closing date, so the closed and new periods
        // never overlap. The servant is taken from the closed row through the join.
        db::Parametros nova = lista;
        nova.insert(QStringLiteral("CODSETOR"), pedido.codSetorDestino);
        nova.insert(QStringLiteral("DATAINICIO"), pedido.data.addDays(1));
        nova.insert(QStringLiteral("NRPORTARIA"), portaria);
        nova.insert(QStringLiteral("DTPORTARIA"), dataOuNulo(pedido.dtPortaria));
        m_conexao.executarGravacao(
            "INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, DATAINICIO, SITUACAO, NRPORTARIA, "
            "DTPORTARIA) SELECT L.CODSERVIDOR, :CODSETOR, :DATAINICIO, 'A', :NRPORTARIA, "
            ":DTPORTARIA FROM " +
                dialeto.tabelaDeInteiros(QStringLiteral(":MOVIDAS")) +
                " M JOIN RECH_LOTACOES L ON L.CODLOTACAO = M.VALOR ORDER BY M.ORDEM",
            nova);
        // Reuses the list of moved codes, so only servants whose assignment actually closed get
        // the destination unit.
        db::Parametros unidadeNova = lista;
        unidadeNova.insert(QStringLiteral("CODUNIDADE"), unidade);
        m_conexao.executarGravacao(
            "UPDATE VORK_SERVIDORES SET CODUNIDADE = :CODUNIDADE WHERE CODSERVIDOR IN (SELECT "
            "L.CODSERVIDOR FROM RECH_LOTACOES L WHERE L.CODLOTACAO IN (SELECT VALOR FROM " +
                dialeto.tabelaDeInteiros(QStringLiteral(":MOVIDAS")) + " M))",
            unidadeNova);
    }
    // Commits the closes, inserts and unit changes together.
    guarda.confirmar();
    return resultado;
}

}  // namespace rh::assignments
