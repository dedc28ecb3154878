#pragma once

#include <QString>
#include <stdexcept>

namespace rh::assignments {

// The control a refused assignment points the user to.
enum class CampoLotacao { Nenhum, Servidor, Setor, DataInicio, DataSaida };

// A refusal of the assignment rules: carries the window's own message and
// the field to focus. Nothing was written when it is thrown.
class ErroLotacao : public std::runtime_error {
public:
    explicit ErroLotacao(QString mensagem, CampoLotacao campo = CampoLotacao::Nenhum);
    const QString& mensagem() const { return m_mensagem; }
    CampoLotacao campo() const { return m_campo; }

private:
    QString m_mensagem;
    CampoLotacao m_campo;
};

// The messages the assignment window shows.
namespace mensagens {
inline const QString kJaLotado =
    QStringLiteral("ESTE SERVIDOR(A) JÁ ESTÁ LOTADO.\rDeve ser feita a RELOTAÇÃO.");
inline const QString kServidorObrigatorio = QStringLiteral("Servidor. Preenchimento obrigatório!");
inline const QString kSetorObrigatorio = QStringLiteral("Setor. Preenchimento obrigatório!");
inline const QString kInicioObrigatorio = QStringLiteral("Data início. Preenchimento obrigatório!");
inline const QString kNaoLotado = QStringLiteral("SERVIDOR NÃO LOTADO");
inline const QString kLotacaoEncerrada = QStringLiteral(
    "Esta lotação já está encerrada: a RELOTAÇÃO deve partir da lotação ativa do servidor.");
inline const QString kRelotacaoAntesDoInicio =
    QStringLiteral("A data da relotação não pode ser anterior ao início da lotação atual.");
inline const QString kSaidaAntesDoInicio =
    QStringLiteral("A data de saída não pode ser anterior à data da lotação.");
inline const QString kSaidaDeLotacaoAtiva =
    QStringLiteral("A lotação ativa não tem data de saída: use a RELOTAÇÃO.");
inline const QString kDestinoNaoSelecionado = QStringLiteral("SETOR DE DESTINO NÃO SELECIONADO");
inline const QString kNenhumSelecionado = QStringLiteral("NENHUM SERVIDOR SELECIONADO.");
inline const QString kTransferidos = QStringLiteral("SERVIDOR(S) TRANSFERIDO(S) COM SUCESSO !");
}  // namespace mensagens

}  // namespace rh::assignments
