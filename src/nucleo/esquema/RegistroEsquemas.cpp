/*
 * Holds the schema modules in the order they were first added, and each operation walks them in
 * that order, calling the module's matching callback: building one catalogue, feeding one
 * migrator, registering local functions, filling demo rows or gathering audited tables. A module
 * without that callback is skipped.
 */
#include "nucleo/esquema/RegistroEsquemas.h"

#include "nucleo/esquema/AcessoPorUsuario.h"
#include "platform/db/Conexao.h"

namespace rh::nucleo {

// Replaces in place, so a module added again keeps the position of its first registration, and
// with it its place in migration and demo order.
RegistroEsquemas& RegistroEsquemas::adicionar(ModuloEsquema modulo) {
    for (auto& m : m_modulos) {
        if (m.nome == modulo.nome) {
            m = std::move(modulo);
            return *this;
        }
    }
    m_modulos.push_back(std::move(modulo));
    return *this;
}

std::shared_ptr<const db::Catalogo> RegistroEsquemas::catalogo() const {
    auto c = std::make_shared<db::Catalogo>();
    for (const auto& m : m_modulos)
        if (m.catalogar) m.catalogar(*c);
    return c;
}

int RegistroEsquemas::aplicarMigracoes(db::Conexao& conexao) const {
    // Every module's steps go into one migrator before any runs, in module order. When nothing was
    // pending, the relations are not protected again.
    db::Migrador migrador(conexao);
    for (const auto& m : m_modulos) {
        if (!m.migracoes) continue;
        for (auto& passo : m.migracoes()) migrador.adicionar(std::move(passo));
    }
    const int aplicadas = migrador.aplicarPendentes();
    // Relations a later module added are held to the campus and get the
    // profiles' rights too.
    if (aplicadas > 0) protegerRelacoes(conexao);
    return aplicadas;
}

void RegistroEsquemas::registrarFuncoesLocais(db::Conexao& conexao) const {
    for (const auto& m : m_modulos)
        if (m.registrarFuncoesLocais) m.registrarFuncoesLocais(conexao);
}

void RegistroEsquemas::preencherDemo(db::Conexao& conexao, const ParametrosDemo& parametros) const {
    for (const auto& m : m_modulos)
        if (m.preencherDemo) m.preencherDemo(conexao, parametros);
}

std::vector<TabelaAuditada> RegistroEsquemas::tabelasAuditadas() const {
    std::vector<TabelaAuditada> r;
    for (const auto& m : m_modulos) {
        if (!m.auditadas) continue;
        for (auto& t : m.auditadas()) r.push_back(std::move(t));
    }
    return r;
}

}  // namespace rh::nucleo
