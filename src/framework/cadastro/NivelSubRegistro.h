#pragma once

namespace rh::db {
class Conexao;
}

namespace rh::framework {

// One write of a sub-record under the depth convention. No window holds a
// transaction while the user types, so the level normally begins and
// commits its own transaction. Called inside a level some code of the same
// command holds, it only counts, and a savepoint keeps the write apart: on
// PostgreSQL a refused statement would otherwise abort the whole
// transaction. Undone on scope exit unless confirmed.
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
