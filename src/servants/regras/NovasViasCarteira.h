#pragma once

#include <QList>

#include "platform/db/ErroBanco.h"

namespace rh::db {
class Conexao;
}

namespace rh::servants {

// The database refused the new copy of one servant's card: `indice` is his
// or her position in the list given. No copy of the list was recorded.
class FalhaNovaVia : public db::ErroBanco {
public:
    FalhaNovaVia(const db::ErroBanco& causa, int indice)
        : db::ErroBanco(causa.mensagem(), causa.comando()), m_indice(indice) {}
    int indice() const { return m_indice; }

private:
    int m_indice;
};

// "Altera Via": a new copy of the functional identity card of each servant
// given by registration number (ACCS_PROCNOVAVIA), all or none. The main
// connection is shared: when another window holds a transaction on it, a
// savepoint keeps the rollback to these copies.
class NovasViasCarteira {
public:
    explicit NovasViasCarteira(db::Conexao& conexao) : m_conexao(conexao) {}
    void registrar(const QList<qlonglong>& matriculas);

private:
    db::Conexao& m_conexao;
};

}  // namespace rh::servants
