#pragma once

#include <optional>

#include "nucleo/esquema/RegistroEsquemas.h"

namespace rh::db {
class Conexao;
}

namespace rh::servants {

inline constexpr char kModuloAcademico[] = "academico_substituto";

// A stand-in of the academic system's database for the demo and the tests,
// on SQLite or PostgreSQL: the persons, teachers, staff and user accounts
// the export writes, with the keys and constraints of the real one (person,
// teacher and staff codes unique, ID_FUNCIONARIO unique among teachers and
// among staff, LOGIN unique, every row's person existing). The production
// database is the academic system's own SQL Server, never touched by these
// migrations.
nucleo::ModuloEsquema moduloAcademico();

// Creates or upgrades the stand-in on a SQLite or PostgreSQL connection, and
// fills its demo rows when asked and it has no person yet; does nothing on
// the academic system's own SQL Server. Returns how many steps ran.
int prepararBancoAcademico(db::Conexao& conexao,
                           std::optional<nucleo::ParametrosDemo> demo = std::nullopt);

}  // namespace rh::servants
