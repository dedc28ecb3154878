#pragma once

namespace rh::db {
class Conexao;
}

namespace rh::framework {

// One write of a sub-record under the depth convention. With no edit open
// the level begins and commits its own transaction. Inside the master's
// open edit the level only counts, and a savepoint keeps the write apart:
// on PostgreSQL a refused statement would otherwise abort the whole
// transaction, and the master's record with it. Undone on scope exit
// unless confirmed.
class NivelSubRegistro {
public:
    explicit NivelSubRegistro(db::Conexao& conexao);
    NivelSubRegistro(const NivelSubRegistro&) = delete;
    NivelSubRegistro& operator=(const NivelSubRegistro&) = delete;
    ~NivelSubRegistro();

    void confirmar();

private:
    db::Conexao& m_conexao;
    bool m_pontoSalvamento = false;
    bool m_ativo = true;
};

}  // namespace rh::framework
