#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/Esquema.h"

namespace rh::db {
class Conexao;
class Dialeto;
}  // namespace rh::db

namespace rh::nucleo {

struct Sessao;

// The change history of the servants' files. The database records it itself:
// triggers on every table of a servant's file write one row of
// RECH_HISTORICOSERVIDORES per column an insert, update or delete touched,
// with the server's time, the user (matriculation) and workstation handed
// over by the session, the table, the row's key, the servant and the value
// before and after as text that reads the same on both backends. An update
// that changes nothing writes nothing; a rolled-back transaction takes its
// history rows with it.

inline constexpr char kTabelaHistorico[] = "RECH_HISTORICOSERVIDORES";

// The operations as OPERACAO stores them.
inline constexpr char kHistoricoInclusao[] = "I";
inline constexpr char kHistoricoAlteracao[] = "A";
inline constexpr char kHistoricoExclusao[] = "E";

// A table of a servant's file and the column that names its servant.
struct TabelaAuditada {
    db::DefTabela tabela;
    QString colunaServidor;
};

// Columns never written to the history, whatever table has them: passwords
// and their digests.
const QStringList& colunasForaDoHistorico();

db::DefTabela tabelaHistorico();
// Creates the history table and its index (a migration of the core).
void criarTabelaHistorico(db::Conexao& conexao);

// Installs (again) the history triggers of the tables, replacing older ones,
// so a migration that changes an audited table runs it once more.
void instalarHistorico(db::Conexao& conexao, const std::vector<TabelaAuditada>& tabelas);
// Removes them (the demo fill runs without them, and the benchmark measures
// a save without them).
void removerHistorico(db::Conexao& conexao, const std::vector<TabelaAuditada>& tabelas);
// The statements that install one table's triggers in the dialect. On the
// server, `esquema` (quoted) is the schema of the tables, the only one the
// trigger functions search besides the temporary one, searched last.
QStringList comandosHistorico(const db::Dialeto& dialeto, const TabelaAuditada& tabela,
                              const QString& esquema);
// The schema the connection creates its tables in, quoted (empty on SQLite).
QString esquemaDoHistorico(db::Conexao& conexao);
// The definition of a function on the server that runs with its owner's
// rights (SECURITY DEFINER), its search path pinned to `esquema` (quoted)
// and then the session's temporary schema: left implicit, the temporary
// schema is searched first, and a caller's temporary table named like one
// of ours would stand in for it. `atributos` adds to the definition
// (STABLE, SET ...).
QString funcaoComDireitosDoDono(const QString& assinatura, const QString& retorno,
                                const QString& linguagem, const QString& esquema,
                                const QString& corpo, const QString& atributos = {});

// Hands the session's user (the matriculation of CodUsuario) and
// workstation to the connection, for the history's "who".
void identificarSessao(db::Conexao& conexao, const Sessao& sessao);

// Run on every connection as it opens (a preparation of the core's
// catalogue). On SQLite the file's triggers work for any program that writes
// it, the sqlite3 client included, and record no author; this gives the
// program's connection a trigger of its own (TEMP) that writes the author the
// connection was told (Conexao::definirIdentidade). Nothing on the server,
// whose triggers read the session's settings themselves.
void prepararAutoriaDoHistorico(db::Conexao& conexao);

}  // namespace rh::nucleo
