/*
 * Adds row rules (a condition every row must meet) and composite references (columns that must
 * match a row of another table) to an existing database. adicionarRegras first counts, for each
 * rule and reference, the rows that already break it. If any do, it refuses with one message
 * naming all of them, before any change. Otherwise it adds CHECK and FOREIGN KEY constraints,
 * except on SQLite, where it installs BEFORE triggers that abort with the rule's name and
 * description instead.
 */
#include "nucleo/esquema/RegrasDoBanco.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/db/ErroBanco.h"

namespace rh::nucleo {

using db::Conexao;

namespace {

bool ehSqlite(const Conexao& c) {
    return c.dialeto().nome() == QLatin1String("sqlite");
}

// The text a refusal gives, as a string literal of SQL.
QString literal(const QString& texto) {
    QString t = texto;
    // Doubling each quote keeps the text one literal: d'água becomes 'd''água'.
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString mensagem(const QString& nome, const QString& descricao) {
    return nome + QStringLiteral(": ") + descricao;
}

// "A.X = B.Y AND ..." over two lists of columns.
QString pares(const QString& a, const QStringList& colunasA, const QString& b,
              const QStringList& colunasB) {
    QStringList partes;
    // Columns pair by position, so colunasB must be at least as long as colunasA. For ["A","B"]
    // and ["X","Y"] this gives a.A = b.X AND a.B = b.Y.
    for (qsizetype i = 0; i < colunasA.size(); ++i)
        partes << a + '.' + colunasA.at(i) + " = " + b + '.' + colunasB.at(i);
    return partes.join(QStringLiteral(" AND "));
}

QString naoNulos(const QString& linha, const QStringList& colunas) {
    QStringList partes;
    // Only a row whose columns are all set is checked, so a row with any null column passes, as a
    // foreign key lets it.
    for (const QString& c : colunas) partes << linha + '.' + c + " IS NOT NULL";
    return partes.join(QStringLiteral(" AND "));
}

QStringList colunasDaTabela(Conexao& c, const QString& tabela) {
    QSqlQuery q = c.executarLeitura(QStringLiteral("SELECT name FROM pragma_table_info(:T)"),
                                    {{QStringLiteral("T"), tabela}});
    QStringList colunas;
    while (q.next()) colunas << q.value(0).toString();
    if (colunas.isEmpty())
        throw db::ErroBanco(QStringLiteral("A tabela %1 não existe.").arg(tabela));
    return colunas;
}

// SQLite: the new row as a one-row table of the columns the condition
// names, so that it reads them by their bare names; an update fires the
// check only when it sets one of them.
QStringList gatilhosDaRegra(Conexao& c, const RegraDeLinha& r) {
    QStringList lidas, linha;
    for (const QString& coluna : colunasDaTabela(c, r.tabela)) {
        // The search is case-insensitive and on word boundaries. With columns SALARIO and
        // SALARIOBASE, the condition "SALARIO > 0" picks only SALARIO.
        const QRegularExpression nome(
            QStringLiteral("\\b") + QRegularExpression::escape(coluna) + QStringLiteral("\\b"),
            QRegularExpression::CaseInsensitiveOption);
        if (!r.condicao.contains(nome)) continue;
        lidas << coluna;
        linha << "NEW." + coluna + " AS " + coluna;
    }
    if (lidas.isEmpty())
        throw db::ErroBanco(
            QStringLiteral("A regra %1 não lê nenhuma coluna de %2.").arg(r.nome, r.tabela));
    // The inner SELECT yields a row only when the condition is false. A condition that evaluates
    // to NULL yields none and lets the row pass, as CHECK does.
    const QString corpo = " FOR EACH ROW BEGIN SELECT RAISE(ABORT, " +
                          literal(mensagem(r.nome, r.descricao)) + ") FROM (SELECT " +
                          linha.join(QStringLiteral(", ")) + ") WHERE NOT (" + r.condicao +
                          "); END";
    // The insert trigger always runs. The update trigger runs only when the UPDATE sets a column
    // the condition reads.
    return {"CREATE TRIGGER TRG_REGRA_" + r.nome + "_I BEFORE INSERT ON " + r.tabela + corpo,
            "CREATE TRIGGER TRG_REGRA_" + r.nome + "_A BEFORE UPDATE OF " +
                lidas.join(QStringLiteral(", ")) + " ON " + r.tabela + corpo};
}

// SQLite: the referring row needs the referenced one when written, and the
// referenced row cannot go (or change its key) while a row refers to it.
QStringList gatilhosDaReferencia(const ReferenciaComposta& r) {
    const QString recusa = "SELECT RAISE(ABORT, " + literal(mensagem(r.nome, r.descricao)) + ")";
    const QString filhaSemMae =
        recusa + " WHERE " + naoNulos(QStringLiteral("NEW"), r.colunas) +
        " AND NOT EXISTS (SELECT 1 FROM " + r.tabelaReferida + " R WHERE " +
        pares(QStringLiteral("R"), r.colunasReferidas, QStringLiteral("NEW"), r.colunas) + "); END";
    const QString maeComFilhas =
        recusa + " WHERE EXISTS (SELECT 1 FROM " + r.tabela + " F WHERE " +
        pares(QStringLiteral("F"), r.colunas, QStringLiteral("OLD"), r.colunasReferidas) + "); END";
    QStringList chaveMudou;
    // IS NOT is SQLite's null-safe comparison, so the key trigger fires only when a referred
    // column really changes, including to or from NULL.
    for (const QString& c : r.colunasReferidas) chaveMudou << "NEW." + c + " IS NOT OLD." + c;
    const QString base = "CREATE TRIGGER TRG_REGRA_" + r.nome;
    // The first two triggers guard the referring table and the last two the referred one. All four
    // names derive from the reference's name.
    return {
        base + "_I BEFORE INSERT ON " + r.tabela + " FOR EACH ROW BEGIN " + filhaSemMae,
        base + "_A BEFORE UPDATE OF " + r.colunas.join(QStringLiteral(", ")) + " ON " + r.tabela +
            " FOR EACH ROW BEGIN " + filhaSemMae,
        base + "_E BEFORE DELETE ON " + r.tabelaReferida + " FOR EACH ROW BEGIN " + maeComFilhas,
        base + "_R BEFORE UPDATE OF " + r.colunasReferidas.join(QStringLiteral(", ")) + " ON " +
            r.tabelaReferida + " FOR EACH ROW WHEN " + chaveMudou.join(QStringLiteral(" OR ")) +
            " BEGIN " + maeComFilhas,
    };
}

}  // namespace

qlonglong linhasContraARegra(Conexao& conexao, const RegraDeLinha& regra) {
    // Rows whose condition is NULL are not counted, matching what the triggers and CHECK accept.
    return conexao
        .valor("SELECT COUNT(*) FROM " + regra.tabela + " WHERE NOT (" + regra.condicao + ")")
        .toLongLong();
}

qlonglong linhasContraAReferencia(Conexao& conexao, const ReferenciaComposta& r) {
    // Counts referring rows with every column set that find no referred row; the same test as the
    // insert trigger.
    return conexao
        .valor("SELECT COUNT(*) FROM " + r.tabela + " F WHERE " +
               naoNulos(QStringLiteral("F"), r.colunas) + " AND NOT EXISTS (SELECT 1 FROM " +
               r.tabelaReferida + " R WHERE " +
               pares(QStringLiteral("R"), r.colunasReferidas, QStringLiteral("F"), r.colunas) + ")")
        .toLongLong();
}

void adicionarRegras(Conexao& conexao, const std::vector<RegraDeLinha>& regras,
                     const std::vector<ReferenciaComposta>& referencias) {
    // Every rule is checked before any is added: one message names them all.
    QStringList quebradas;
    const auto anotar = [&](const QString& tabela, const QString& nome, const QString& descricao,
                            qlonglong linhas) {
        // Only a broken rule is noted. The text gives the table, the count, the rule's name and
        // its description.
        if (linhas > 0)
            quebradas << QStringLiteral("%1: %2 linha(s) contra a regra %3 (%4)")
                             .arg(tabela)
                             .arg(linhas)
                             .arg(nome, descricao);
    };
    for (const RegraDeLinha& r : regras)
        anotar(r.tabela, r.nome, r.descricao, linhasContraARegra(conexao, r));
    for (const ReferenciaComposta& r : referencias)
        anotar(r.tabela, r.nome, r.descricao, linhasContraAReferencia(conexao, r));
    // Nothing has been executed yet, so the refusal leaves the database as it was.
    if (!quebradas.isEmpty())
        throw db::ErroBanco(
            QStringLiteral("O banco guarda linhas que as novas regras recusam; nada foi alterado. "
                           "Corrija estas linhas e atualize o banco de novo:\n") +
            quebradas.join(QLatin1Char('\n')));

    // SQLite gets triggers here in place of the ALTER TABLE constraints below.
    if (ehSqlite(conexao)) {
        for (const RegraDeLinha& r : regras) conexao.executarTodos(gatilhosDaRegra(conexao, r));
        for (const ReferenciaComposta& r : referencias)
            conexao.executarTodos(gatilhosDaReferencia(r));
        return;
    }
    for (const RegraDeLinha& r : regras)
        conexao.executar("ALTER TABLE " + r.tabela + " ADD CONSTRAINT " + r.nome + " CHECK (" +
                         r.condicao + ")");
    for (const ReferenciaComposta& r : referencias)
        conexao.executar("ALTER TABLE " + r.tabela + " ADD CONSTRAINT " + r.nome +
                         " FOREIGN KEY (" + r.colunas.join(QStringLiteral(", ")) + ") REFERENCES " +
                         r.tabelaReferida + " (" + r.colunasReferidas.join(QStringLiteral(", ")) +
                         ")");
}

}  // namespace rh::nucleo
