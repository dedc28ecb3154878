#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace rh::db {
class Conexao;
}

namespace rh::nucleo {

// Access kept by the PostgreSQL server itself, for installations where every
// user logs in with a database role of their own ("[banco]
// autenticacao=por_usuario"): whatever a user sends with any SQL client, the
// server holds them to their profile and campus.
//
// - A group role per profile (rh_perfil_a, _c, _u, _g, _d), all members of
//   rh_usuarios (the pg_hba.conf lines name "+rh_usuarios"). "C" reads;
//   "U", "G", "D" also write the department's tables; "A" likewise, on every
//   campus. No group reads a password or its digest, nor writes the
//   organisation's application and campus tables, nor the history (its
//   triggers write it).
// - RECH_PAPEIS_USUARIOS: each user's role, person, matriculation and
//   campus, written only by the DBA's synchronisation and by the campus
//   change (RECH_MUDA_UNIDADE, profile "A" only); no group reads it directly.
// - Row security on every table of the schema that names a campus or a
//   servant, but for the organisation's campus, application and
//   authorisation tables: a role of the table above that is not of profile
//   "A" sees and writes rows of its campus only (a table with CODUNIDADE by
//   it, such as servants and sectors; the others by their servant,
//   CODSERVIDOR or else CODUSUARIO: persons, dependents, assignments, heads,
//   leaves, processes, schooling, pensioners, medical batches, payments,
//   history). Any other role (the shared account, the organisation's other
//   systems) is not affected.
// - The schema rh_acesso holds a view named like each view of the schema that
//   names a campus or a servant (limited to the campus, since a view runs
//   with its owner's rights) and like each relation showing a password
//   (without it); the users' roles search it first and are refused the
//   originals.
//
// Nothing of this exists on SQLite.

inline constexpr char kGrupoUsuarios[] = "rh_usuarios";
inline constexpr char kEsquemaAcesso[] = "rh_acesso";
inline constexpr char kTabelaPapeis[] = "RECH_PAPEIS_USUARIOS";

// The group role of a profile letter ("A", "C", "U", "G", "D"), or nothing.
std::optional<QString> grupoDoPerfil(const QString& perfil);
// The database role of a user: "rh_" followed by the matriculation's digits.
QString papelDoUsuario(qlonglong matricula);

// The migration: groups, the users' table, functions, row security, views,
// grants (PostgreSQL only; nothing on SQLite).
void instalarAcessoPorUsuario(db::Conexao& conexao);
// Row security, the users' views and the grants over every table and view of
// the schema as it stands, run by the owner after every upgrade (a later
// migration's relations are held as soon as they exist). Nothing before the
// migration that installs the access.
void protegerRelacoes(db::Conexao& conexao);
// Grants the groups their rights on every table and view of the schema as it
// stands (run again after later migrations add relations). Nothing before
// the migration that installs them, or while the server has no groups.
void concederPermissoes(db::Conexao& conexao);

// What the synchronisation did, one line per role.
struct RelatorioSincronizacao {
    QStringList criados, atualizados, desativados;
    QStringList linhas() const;
};

// Creates or updates a login role for every user authorised for the
// executable (VORK_AUTAPLICACOES with VORK_APLICACOES.EXECUTAVEL), puts it in
// its profile's group only, records its campus, and disables (NOLOGIN, no
// group) the roles of users no longer authorised or whose profile the program
// does not know. A new role gets
// `senhaInicial` when given (a role created without it cannot log in until
// the DBA sets one). Run by the DBA, in one transaction.
RelatorioSincronizacao sincronizarUsuarios(db::Conexao& conexao, const QString& executavel,
                                           const std::optional<QString>& senhaInicial);

// The session's own role takes a new password (a role may always change its
// own). Used by "Alterar Senha" when each user logs in as their role.
void alterarSenhaDoPapel(db::Conexao& conexao, const QString& novaSenha);
// Records the campus an "A" user works on (refused by the server otherwise).
void mudarUnidadeDoPapel(db::Conexao& conexao, int codUnidade);

}  // namespace rh::nucleo
