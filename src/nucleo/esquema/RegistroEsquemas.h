#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

#include "nucleo/esquema/HistoricoServidores.h"
#include "platform/db/Esquema.h"
#include "platform/db/Migracoes.h"

namespace rh::db {
class Conexao;
}

namespace rh::nucleo {

// What the demo data of a module is asked to fill: the size of the demo and
// its seed (the same seed gives the same rows on every backend).
struct ParametrosDemo {
    int servidores = 0;
    quint64 semente = 0;
};

// What one subsystem contributes to the database: the relations it declares
// in the catalogue, its versioned migrations, the functions that the
// embedded database needs registered on every connection, and its demo
// rows. The demo of a module runs after the core demo (campuses, sectors,
// servants) and after the modules registered before it, inside the demo's
// one transaction; it reads what it needs from the tables already filled.
struct ModuloEsquema {
    QString nome;
    std::function<void(db::Catalogo&)> catalogar;
    std::function<std::vector<db::Migracao>()> migracoes;
    std::function<void(db::Conexao&)> registrarFuncoesLocais;                // may be empty
    std::function<void(db::Conexao&, const ParametrosDemo&)> preencherDemo;  // may be empty
    // The module's tables of a servant's file, whose changes the history
    // records (its migrations install their triggers); may be empty.
    std::function<std::vector<TabelaAuditada>()> auditadas;
};

// The modules of one run, in the order their migrations must be applied
// (the core first: the others refer to its tables). The executable builds
// one registry with every subsystem it links; tests build one with the
// modules they need.
class RegistroEsquemas {
public:
    RegistroEsquemas& adicionar(ModuloEsquema modulo);  // replaces a module of the same name
    const std::vector<ModuloEsquema>& modulos() const { return m_modulos; }

    // A catalogue with the relations of every module.
    std::shared_ptr<const db::Catalogo> catalogo() const;
    // Applies the pending migrations of every module; returns how many ran.
    int aplicarMigracoes(db::Conexao& conexao) const;
    // Registers the local functions of every module on this connection
    // (nothing happens on a server that keeps its own functions).
    void registrarFuncoesLocais(db::Conexao& conexao) const;
    // Fills the demo rows of every module that has them, in module order.
    void preencherDemo(db::Conexao& conexao, const ParametrosDemo& parametros) const;
    // The audited tables of every module.
    std::vector<TabelaAuditada> tabelasAuditadas() const;

private:
    std::vector<ModuloEsquema> m_modulos;
};

}  // namespace rh::nucleo
