#pragma once

#include <memory>
#include <vector>

#include "nucleo/esquema/RegistroEsquemas.h"
#include "nucleo/esquema/RegrasDoBanco.h"
#include "platform/db/Esquema.h"
#include "platform/db/Migracoes.h"

namespace rh::db {
class Conexao;
}

namespace rh::nucleo {

// The shared core schema: units, persons and servants, situations, sectors
// with their assignments and heads, dependents, the reference and auxiliary
// tables the servant records point to, the login and usage-audit tables,
// the one-row DUAL, the servant and sector views and the database functions
// VORK_FuncEstadoCivil, VORK_FuncCategoriaServidor, VORK_FuncSituaServidor
// and ACCS_PROCNOVAVIA.

inline constexpr const char* kModuloCentral = "central";

// Every table and view of the core, with types and sizes.
void registrarCatalogoCentral(db::Catalogo& catalogo);
std::vector<db::DefTabela> tabelasCentrais();
// The views as they are created on a backend ("sqlite", "postgres").
std::vector<db::DefVisao> visoesCentrais();
// VORK_VW_DEPENDENTES: each dependent with its servant's columns (a later
// step than the other views).
db::DefVisao visaoDependentes();
// The versioned steps of the module "central".
std::vector<db::Migracao> migracoesCentrais();
// The substring index of the persons' names, which the "contains" searches
// over the servants' name use (VORK_USUARIOS.NOME and the views that show it).
db::DefIndiceTrechos indiceNomes();
// The core as a module of the schema registry.
ModuloEsquema moduloCentral();

// The rules of the assignments and heads the database keeps (migration 8):
// situation codes, an active row without an end, no end before the start.
std::vector<RegraDeLinha> regrasCentrais();

// The core's tables of a servant's file: personal and functional rows,
// dependents, assignments and heads.
std::vector<TabelaAuditada> tabelasAuditadasCentrais();

// A catalogue with the core relations only.
std::shared_ptr<const db::Catalogo> catalogoCentral();
// Applies the pending migrations of the core.
void aplicarMigracoes(db::Conexao& conexao);
// Registers on an embedded (SQLite) connection the core function that needs
// the connection itself (the situation description; the others come with the
// catalogue): call it for every connection the program opens. On PostgreSQL
// the functions live in the database and this does nothing.
void registrarFuncoesLocais(db::Conexao& conexao);

}  // namespace rh::nucleo
