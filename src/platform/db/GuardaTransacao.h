#pragma once

#include <QString>

namespace rh::db {

class Conexao;

// What a guard does when the connection already has a transaction open.
enum class ModoGuarda {
    // Joins it: neither commits nor rolls back; the owner of that transaction
    // decides for everything, this block's statements included.
    Aderir,
    // Marks a savepoint: on scope exit without confirmar() only this block's
    // statements are undone and the outer transaction goes on (on PostgreSQL
    // it is usable again even after a failed statement). confirmar() keeps
    // the block's work inside the outer transaction, which commits it later.
    PontoDeSalvamento,
};

// Begins a transaction on construction unless one is already open, and
// rolls back on scope exit unless confirmar() was called. An open
// transaction is joined or marked with a savepoint, as the mode says. When
// the connection broke and was restored inside the block, the savepoint went
// with the old connection: nothing is rolled back to it, and confirmar()
// throws ErroConexaoPerdida, as the block's work is gone (so does a guard
// that began the lost transaction, rather than commit only what came after).
class GuardaTransacao {
public:
    explicit GuardaTransacao(Conexao& conexao, ModoGuarda modo = ModoGuarda::Aderir);
    ~GuardaTransacao();
    GuardaTransacao(const GuardaTransacao&) = delete;
    GuardaTransacao& operator=(const GuardaTransacao&) = delete;

    void confirmar();
    bool iniciouTransacao() const { return m_iniciou; }
    bool marcouPontoDeSalvamento() const { return !m_pontoDeSalvamento.isEmpty(); }

private:
    Conexao& m_conexao;
    bool m_iniciou = false;
    bool m_concluida = false;
    QString m_pontoDeSalvamento;  // name of the savepoint this guard set, if any
    // The connection's generation when the guard began: a connection restored
    // since has lost the transaction (and the savepoint) with the old one.
    quint64 m_geracao = 0;
};

}  // namespace rh::db
