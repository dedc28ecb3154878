#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "platform/db/Esquema.h"

namespace rh::db {

class Conexao;

// One versioned step of a module's schema. The versions of a module are
// 1, 2, 3, ... without gaps; the steps run module by module (in the order the
// modules were first added, so the core module comes first) and in version
// order, each in its own transaction, and are recorded in RECH_MIGRACOES, so
// running the migrations again applies only what is missing.
struct Migracao {
    QString modulo;
    int versao = 0;
    QString descricao;
    std::function<void(Conexao&)> aplicar;
};

class Migrador {
public:
    explicit Migrador(Conexao& conexao) : m_conexao(conexao) {}

    // Throws ErroBanco for a step without a module, with a version below 1 or
    // with a version its module already has.
    void adicionar(Migracao migracao);
    // Applies the pending steps; returns how many were applied. A failing
    // step is rolled back and its ErroBanco propagates; earlier steps stay.
    // Nothing is applied, and ErroBanco says why, when a module's versions
    // have a gap or a pending step comes before a version the database
    // already has (it would never run where it belongs).
    int aplicarPendentes();
    // Highest version applied for a module (0 when none).
    int versaoAplicada(const QString& modulo);

private:
    void garantirTabelaDeControle();
    // The steps in the order they run.
    std::vector<Migracao> emOrdem() const;
    QList<int> versoesAplicadas(const QString& modulo);
    // Refuses an order with gaps or pending steps below an applied version.
    void verificarOrdem(const std::vector<Migracao>& ordem);

    Conexao& m_conexao;
    std::vector<Migracao> m_migracoes;
    bool m_controleVerificado = false;
};

// DDL for the declarations of Esquema.h, in the connection's dialect.
void criarTabela(Conexao& conexao, const DefTabela& tabela);
void criarVisao(Conexao& conexao, const DefVisao& visao);  // replaces an existing one

}  // namespace rh::db
