#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "platform/numero/Decimal.h"

namespace rh::db {
class Conexao;
}

namespace rh::payments {

// One row of RECH_MAIORVENCIMENTO as the highest-salary window edits it;
// no code for a new row.
struct MaiorVencimento {
    std::optional<qlonglong> codigo;
    std::optional<numero::Decimal> vencimento;
    QDate dataInicio;
    QDate dataFim;
    QString situacao;  // "A" active, "I" inactive
};

// Saves a highest-salary row. The required fields are checked first; only
// then, in one transaction (a savepoint when the window already holds one),
// the other rows are made inactive when this one is active and the row is
// written; the code of a new row comes from the database. A refused save
// therefore leaves nothing behind for a later save to commit.
class GravacaoMaiorVencimento {
public:
    explicit GravacaoMaiorVencimento(db::Conexao& conexao) : m_conexao(conexao) {}

    // The row's code. Throws erros::ErroValidacao for a missing field (the
    // master form's text) and the database's error after undoing its work.
    qlonglong gravar(const MaiorVencimento& linha);

private:
    db::Conexao& m_conexao;
};

}  // namespace rh::payments
