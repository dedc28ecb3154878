#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "payments/regras/CalculoPagamento.h"
#include "platform/erros/Erro.h"
#include "platform/numero/Decimal.h"

namespace rh::db {
class Conexao;
}

namespace rh::payments {

// A refusal of the activity and payment rules, in the window's words.
// Nothing was written when it is thrown.
class RecusaPagamento : public erros::ErroValidacao {
public:
    using ErroValidacao::ErroValidacao;
};

namespace mensagens {
inline const QString kPercentualObrigatorio =
    QStringLiteral("O campo DESCRIÇÃO PERCENTUAL deve ser preenchido obrigatoriamente!");
inline const QString kValorObrigatorio =
    QStringLiteral("O campo VALOR deve ser preenchido obrigatoriamente!");
inline const QString kServidorObrigatorio =
    QStringLiteral("O campo CODSERVIDOR deve ser preenchido obrigatoriamente!");
inline const QString kHorasObrigatorias =
    QStringLiteral("O campo QTDEHORAS deve ser preenchido obrigatoriamente!");
inline const QString kHorasNegativas =
    QStringLiteral("A quantidade de horas não pode ser negativa.");
inline const QString kJaTemPagamento =
    QStringLiteral("Este servidor já tem um pagamento nesta atividade.");
inline const QString kPagamentoNaoExiste = QStringLiteral(
    "Este pagamento não existe mais (outro usuário o excluiu ou alterou): pesquise-o de novo.");
inline const QString kAtividadeNaoExiste =
    QStringLiteral("Esta atividade não existe mais (outro usuário a excluiu): pesquise-a de novo.");
inline const QString kAtividadeComPagamentos =
    QStringLiteral("Esta atividade tem pagamentos: exclua-os primeiro.");
}  // namespace mensagens

// An activity as its page fills it; no code for a new one.
struct Atividade {
    std::optional<qlonglong> codigo;
    qlonglong codPercentual = 0;
    QString descricao;
    QString nrEdital;
    QDate data;
    QString nrProcesso;
};

// One servant's payment in one activity: the pair (activity, servant) is
// its key. The highest-salary row that values it is the one active when the
// window opened; when none is active, an existing payment keeps the row it
// was valued with.
struct Pagamento {
    qlonglong codAtividade = 0;
    qlonglong codServidor = 0;
    std::optional<numero::Decimal> horas;
    std::optional<qlonglong> codMaiorVencimento;
};

struct ChavePagamento {
    qlonglong codAtividade = 0;
    qlonglong codServidor = 0;
};

// The writes of "Cadastro de Atividades e Pagamentos". A payment's hourly
// value and amount are never taken from the caller: they are computed here,
// from the activity's percentage row and the salary row, each time the
// payment is written, so the stored amount is always its hours times its
// rate. A payment is written only under its own key: moving it to another
// servant changes its key, and never writes over the other servant's
// payment. Each operation is one transaction (a savepoint inside the
// window's edit). Refusals throw RecusaPagamento; database failures undo
// what the operation began and pass db::ErroBanco on.
class RegrasAtividades {
public:
    explicit RegrasAtividades(db::Conexao& conexao) : m_conexao(conexao) {}

    // Returns the activity's code (the database's for a new one).
    qlonglong gravarAtividade(const Atividade& atividade);
    void excluirAtividade(qlonglong codAtividade);

    // The figures `pagamento` is stored with, valued with its salary row
    // (refused with kValorObrigatorio when it has none).
    ResultadoPagamento valorar(const Pagamento& pagamento);
    void incluirPagamento(const Pagamento& pagamento);
    // The payment `original` takes the servant, hours and salary row of
    // `pagamento` (its activity stays).
    void alterarPagamento(const ChavePagamento& original, const Pagamento& pagamento);
    void excluirPagamento(const ChavePagamento& chave);

private:
    bool existePagamento(const ChavePagamento& chave);
    // After a write the database refused: whether the key is now taken (by
    // another client in between), read once the write was undone.
    bool conflitoDePagamento(const ChavePagamento& chave);
    // The salary row that values a payment: the one given, or the one the
    // stored payment `original` was valued with.
    std::optional<qlonglong> salarioDe(const Pagamento& pagamento,
                                       const std::optional<ChavePagamento>& original);
    ResultadoPagamento valorarCom(const Pagamento& pagamento, qlonglong codMaiorVencimento);
    void exigirServidorEHoras(const Pagamento& pagamento);

    db::Conexao& m_conexao;
};

}  // namespace rh::payments
