#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace rh::db {
class Conexao;
}

namespace rh::nucleo {

// A rule every row of a table keeps, held by the database itself, so that
// no client (another window, another program, a second client racing the
// first) can store a row that breaks it. The condition is portable SQL over
// the row's own columns; a row for which it is false is refused, and one for
// which it is unknown (a null) is accepted, as a CHECK constraint does.
struct RegraDeLinha {
    QString nome;  // the constraint's name: CK_<TABLE>_<WHAT>
    QString tabela;
    QString condicao;   // e.g. "SITUACAO <> 'A' OR DATAFINAL IS NULL"
    QString descricao;  // the rule in Portuguese, as refusals name it
};

// A row that depends on another table's row through several columns at once
// (a batch procedure on the servant's enrolment in that very batch): the
// referenced row must exist while the referring one does. Rows with a null
// in the columns refer to nothing, as in a foreign key.
struct ReferenciaComposta {
    QString nome;  // FK_<TABLE>_<WHAT>
    QString tabela;
    QStringList colunas;
    QString tabelaReferida;
    QStringList colunasReferidas;
    QString descricao;
};

// Adds rules to tables that already exist, inside the caller's migration.
// First every rule is checked against the rows already stored; when any row
// breaks one, nothing is changed and db::ErroBanco names, for each broken
// rule, the table, the rule and how many rows break it, so the data can be
// mended before the migration is run again. Otherwise:
// - PostgreSQL gets CHECK and FOREIGN KEY constraints (ALTER TABLE ... ADD
//   CONSTRAINT);
// - SQLite, which adds neither to an existing table without rebuilding it
//   (and a rebuild would drop the audited tables' history triggers, and
//   trip over the views and foreign keys that name them), gets BEFORE
//   INSERT / UPDATE OF the columns the rule reads (and, for a referenced
//   row, DELETE) triggers named TRG_REGRA_<rule>_..., which abort the
//   statement with "<rule>: <description>".
void adicionarRegras(db::Conexao& conexao, const std::vector<RegraDeLinha>& regras,
                     const std::vector<ReferenciaComposta>& referencias = {});

// How many stored rows break a rule (the check adicionarRegras makes).
qlonglong linhasContraARegra(db::Conexao& conexao, const RegraDeLinha& regra);
qlonglong linhasContraAReferencia(db::Conexao& conexao, const ReferenciaComposta& referencia);

}  // namespace rh::nucleo
