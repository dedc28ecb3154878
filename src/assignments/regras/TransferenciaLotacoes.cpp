#include "assignments/regras/TransferenciaLotacoes.h"

#include <QSqlQuery>

#include "assignments/regras/ErroLotacao.h"
#include "assignments/regras/RegrasLotacoes.h"
#include "platform/db/Conexao.h"
#include "platform/db/GuardaTransacao.h"

namespace rh::assignments {

using namespace mensagens;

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

int TransferenciaLotacoes::unidadeDestino(const PedidoTransferencia& pedido) {
    if (pedido.codUnidadeDestino != kTodasAsUnidades) return pedido.codUnidadeDestino;
    const QVariant unidade = m_conexao.valor(
        QStringLiteral("SELECT CODUNIDADE FROM VORK_SETORES WHERE CODSETOR = :CODSETOR"),
        {{QStringLiteral("CODSETOR"), pedido.codSetorDestino}});
    if (unidade.isNull()) throw ErroLotacao(kDestinoNaoSelecionado, CampoLotacao::Setor);
    return unidade.toInt();
}

ResultadoTransferencia TransferenciaLotacoes::transferir(const PedidoTransferencia& pedido) {
    if (pedido.codSetorDestino <= 0) throw ErroLotacao(kDestinoNaoSelecionado, CampoLotacao::Setor);
    if (pedido.lotacoes.empty()) throw ErroLotacao(kNenhumSelecionado);
    if (!pedido.data.isValid()) throw ErroLotacao(kInicioObrigatorio, CampoLotacao::DataInicio);
    const int unidade = unidadeDestino(pedido);
    const QVariant portaria = pedido.nrPortaria.trimmed().isEmpty()
                                  ? QVariant(QMetaType::fromType<QString>())
                                  : QVariant(pedido.nrPortaria.trimmed());

    ResultadoTransferencia resultado;
    db::GuardaTransacao guarda(m_conexao);
    for (const qlonglong codLotacao : pedido.lotacoes) {
        // Only an open assignment that started by the transfer date moves;
        // any other keeps its dates and its servant is named with the reason.
        QSqlQuery fechar = m_conexao.executar(
            QStringLiteral("UPDATE RECH_LOTACOES SET DATAFINAL = :DATAFINAL, SITUACAO = 'I' "
                           "WHERE CODLOTACAO = :CODLOTACAO AND SITUACAO = 'A' AND DATAINICIO <= "
                           ":DATAFINAL"),
            {{QStringLiteral("DATAFINAL"), pedido.data},
             {QStringLiteral("CODLOTACAO"), codLotacao}});
        // Whose assignment it is, and whether it is (still) active.
        QSqlQuery linha = m_conexao.executar(
            QStringLiteral("SELECT L.CODSERVIDOR, U.NOME, L.SITUACAO FROM RECH_LOTACOES L JOIN "
                           "VORK_USUARIOS U ON U.CODUSUARIO = L.CODSERVIDOR WHERE L.CODLOTACAO = "
                           ":C"),
            {{QStringLiteral("C"), codLotacao}});
        if (!linha.next()) {
            resultado.inexistentes << QString::number(codLotacao);
            continue;
        }
        const qlonglong servidor = linha.value(0).toLongLong();
        const QString nome = linha.value(1).toString();
        const bool ativa = linha.value(2).toString() == QLatin1String("A");
        if (fechar.numRowsAffected() != 1) {
            (ativa ? resultado.posteriores : resultado.encerradas) << nome;
            continue;
        }
        m_conexao.executar(
            QStringLiteral("INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, DATAINICIO, "
                           "SITUACAO, NRPORTARIA, DTPORTARIA) VALUES (:CODSERVIDOR, :CODSETOR, "
                           ":DATAINICIO, 'A', :NRPORTARIA, :DTPORTARIA)"),
            {{QStringLiteral("CODSERVIDOR"), servidor},
             {QStringLiteral("CODSETOR"), pedido.codSetorDestino},
             {QStringLiteral("DATAINICIO"), pedido.data.addDays(1)},
             {QStringLiteral("NRPORTARIA"), portaria},
             {QStringLiteral("DTPORTARIA"), dataOuNulo(pedido.dtPortaria)}});
        m_conexao.executar(
            QStringLiteral("UPDATE VORK_SERVIDORES SET CODUNIDADE = :CODUNIDADE "
                           "WHERE CODSERVIDOR = :CODSERVIDOR"),
            {{QStringLiteral("CODUNIDADE"), unidade}, {QStringLiteral("CODSERVIDOR"), servidor}});
        ++resultado.transferidos;
        resultado.nomesTransferidos << nome;
    }
    guarda.confirmar();
    return resultado;
}

}  // namespace rh::assignments
