/*
 * Declares the exception that the assignment and sector-head rules throw, and the texts it
 * carries. RegrasLotacoes and RegrasChefias throw ErroLotacao with one of the mensagens constants
 * and, where one control is at fault, a CampoLotacao, so a caller can show mensagem() and focus
 * campo(). Because it derives from std::runtime_error, a handler for that base also catches it,
 * and what() holds the same text.
 */
#pragma once

#include <QString>
#include <stdexcept>

namespace rh::assignments {

// The control a refused assignment points the user to.
enum class CampoLotacao { Nenhum, Servidor, Setor, DataInicio, DataSaida };

// A refusal of the assignment or sector-head rules: carries the window's own message and
// the field to focus. Nothing was written when it is thrown.
class ErroLotacao : public std::runtime_error {
public:
    // Without a field the refusal points at no control: kNaoLotado, kLotacaoEncerrada and
    // kLotacaoAlterada are thrown this way.
    explicit ErroLotacao(QString mensagem, CampoLotacao campo = CampoLotacao::Nenhum);
    // The text exactly as given, accents included; what() holds its UTF-8 copy.
    const QString& mensagem() const { return m_mensagem; }
    CampoLotacao campo() const { return m_campo; }

private:
    QString m_mensagem;
    CampoLotacao m_campo;
};

// The messages the assignment window shows.
namespace mensagens {
// The "\r" separates the two sentences of the message; inserir throws it before writing, and
// traduzirConflito throws it when another client placed the servant first.
inline const QString kJaLotado =
    QStringLiteral("ESTE SERVIDOR(A) JÁ ESTÁ LOTADO.\rDeve ser feita a RELOTAÇÃO.");
inline const QString kServidorObrigatorio = QStringLiteral("Servidor. Preenchimento obrigatório!");
inline const QString kSetorObrigatorio = QStringLiteral("Setor. Preenchimento obrigatório!");
inline const QString kInicioObrigatorio = QStringLiteral("Data início. Preenchimento obrigatório!");
// Also the answer whenever a record code matches no row: the reads, the locks and the deletes of
// both rule classes use it.
inline const QString kNaoLotado = QStringLiteral("SERVIDOR NÃO LOTADO");
// Thrown by relotar both when the row read is not active and when closing it changes no row
// because another client closed it first.
inline const QString kLotacaoEncerrada = QStringLiteral(
    "Esta lotação já está encerrada: a RELOTAÇÃO deve partir da lotação ativa do servidor.");
inline const QString kRelotacaoAntesDoInicio =
    QStringLiteral("A data da relotação não pode ser anterior ao início da lotação atual.");
inline const QString kSaidaObrigatoria = QStringLiteral("Data saída. Preenchimento obrigatório!");
inline const QString kSaidaAntesDoInicio =
    QStringLiteral("A data de saída não pode ser anterior à data da lotação.");
// Thrown by corrigir when the situation the window showed differs from that of the locked row.
inline const QString kLotacaoAlterada = QStringLiteral(
    "Esta lotação foi alterada por outro usuário (encerrada ou reaberta) enquanto era corrigida. "
    "Pesquise-a de novo.");
inline const QString kSaidaDeLotacaoAtiva =
    QStringLiteral("A lotação ativa não tem data de saída: use a RELOTAÇÃO.");
inline const QString kDestinoNaoSelecionado = QStringLiteral("SETOR DE DESTINO NÃO SELECIONADO");
inline const QString kNenhumSelecionado = QStringLiteral("NENHUM SERVIDOR SELECIONADO.");
inline const QString kTransferidos = QStringLiteral("SERVIDOR(S) TRANSFERIDO(S) COM SUCESSO !");
inline const QString kNenhumTransferido = QStringLiteral("NENHUM SERVIDOR FOI TRANSFERIDO.");
inline const QString kTransferenciaSomenteConsulta =
    QStringLiteral("O perfil de consulta (C) não pode transferir servidores.");

// The messages of the sector-head window.
inline const QString kChefiaSetorObrigatorio =
    QStringLiteral("O campo SETOR deve ser preenchido obrigatoriamente!");
inline const QString kChefiaServidorObrigatorio =
    QStringLiteral("O campo SERVIDOR deve ser preenchido obrigatoriamente!");
inline const QString kChefiaSaidaObrigatoria =
    QStringLiteral("O campo DATA SAÍDA deve ser preenchido obrigatoriamente!");
inline const QString kChefiaInicioObrigatorio =
    QStringLiteral("O campo DATA INICIO deve ser preenchido obrigatoriamente!");
// Ends in "Chefe deste setor: " because the rules append the current head's name to it.
inline const QString kSetorComChefia =
    QStringLiteral("Este setor possui chefia ativa. Verifique!\rChefe deste setor: ");
inline const QString kServidorJaChefe =
    QStringLiteral("Este servidor é chefe ativo de outro setor. Verifique!");
// Like kNaoDesativa and kNaoExclui, thrown both when the record read is not ATIVO and when the
// write guarded by SITUACAO = 'ATIVO' changes no row.
inline const QString kSemDesignacao =
    QStringLiteral("Este registro não pode ter designação porque não está ATIVO!");
inline const QString kNaoDesativa =
    QStringLiteral("Este registro não pode ser desativado porque não está ATIVO!");
inline const QString kNaoExclui =
    QStringLiteral("Este registro não pode ser excluído porque não está ATIVO!");
inline const QString kDesignacaoAntesDoInicio =
    QStringLiteral("A data da designação não pode ser anterior ao início da chefia atual.");
inline const QString kChefiaSaidaAntesDoInicio =
    QStringLiteral("A data de saída não pode ser anterior ao início da chefia.");
// Thrown by corrigirEntrada for any record whose SITUACAO is not ATIVO.
inline const QString kChefiaSoSaida =
    QStringLiteral("Este registro não está ATIVO: só os dados de SAÍDA podem ser alterados.");
// Thrown by corrigirSaida for an ATIVO record, whose exit goes through desativar.
inline const QString kChefiaAtivaSemSaida =
    QStringLiteral("Este registro está ATIVO: a saída é registrada por Desativar.");
}  // namespace mensagens

}  // namespace rh::assignments
