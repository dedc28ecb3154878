/*
 * Makes writes fail on PostgreSQL or SQLite by creating database objects, and digests the tables
 * so a test can prove the data did not change. recusar creates triggers for one table and puts the
 * matching drop statement at the front of m_desfazer. permitir runs those drops, newest first,
 * then removes the shared support (the PostgreSQL function, or the two SQLite tables) that
 * m_apoioCriado records. The destructor calls permitir and ignores its errors. Tables named
 * RH_RECUSA… are left out of tabelasDoBanco, and so also out of resumoDoBanco and recusarTodas.
 */
#include "support/RecusaDoBanco.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

#include "platform/db/Conexao.h"

namespace rh::teste {

namespace {

bool ehPostgres(db::Conexao& c) {
    return c.dialeto().nome() == QLatin1String("postgres");
}

bool ehDaRecusa(const QString& tabela) {
    // The refusal's own tables start with this prefix, and the name arrives already upper-cased.
    return tabela.startsWith(QLatin1String("RH_RECUSA"));
}

QString textoDoValor(const QVariant& v) {
    // Null gets its own marker, so it digests differently from an empty text. Binary values become
    // hex text.
    if (v.isNull()) return QStringLiteral("<nulo>");
    if (v.typeId() == QMetaType::QByteArray) return QString::fromLatin1(v.toByteArray().toHex());
    return v.toString();
}

}  // namespace

QStringList tabelasDoBanco(db::Conexao& c) {
    QSqlQuery q = c.executar(
        ehPostgres(c) ? QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                       "table_schema = current_schema() AND table_type = "
                                       "'BASE TABLE'")
                      : QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                       "name NOT LIKE 'sqlite%'"));
    QStringList r;
    while (q.next()) {
        // Names are upper-cased so both backends give the same form, which recusar and ehDaRecusa
        // also use; the sort fixes the digest's table order.
        const QString t = q.value(0).toString().toUpper();
        if (!ehDaRecusa(t)) r << t;
    }
    r.sort();
    return r;
}

QByteArray resumoDoBanco(db::Conexao& c) {
    QCryptographicHash resumo(QCryptographicHash::Sha1);
    for (const QString& tabela : tabelasDoBanco(c)) {
        QSqlQuery q = c.executar(QStringLiteral("SELECT * FROM ") + tabela);
        QStringList linhas;
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.record().count(); ++i) valores << textoDoValor(q.value(i));
            // Values are joined with one separator character and rows with another, so a value
            // cannot merge with its neighbour.
            linhas << valores.join(QChar(0x1f));
        }
        // Rows are sorted so the digest does not depend on the order rows come back in.
        linhas.sort();
        // The table name goes into the digest before its rows, so an empty table, or a row moved
        // to another table, changes the result.
        resumo.addData(tabela.toUtf8());
        resumo.addData(linhas.join(QChar(0x1e)).toUtf8());
    }
    return resumo.result().toHex();
}

RecusaDoBanco::RecusaDoBanco(db::Conexao& conexao) : m_conexao(conexao) {}

RecusaDoBanco::~RecusaDoBanco() {
    // An exception escaping a destructor would end the program; a failed drop is silently left in
    // place instead.
    try {
        permitir();
    } catch (...) {
    }
}

void RecusaDoBanco::recusar(const QString& tabelaPedida, MomentoRecusa momento) {
    const QString tabela = tabelaPedida.toUpper();
    // The suffix keeps the two moments' triggers apart, so both can exist on one table.
    const QString sufixo =
        momento == MomentoRecusa::Comando ? QStringLiteral("C") : QStringLiteral("F");
    if (ehPostgres(m_conexao)) {
        // The trigger function is created once per object and shared by every refused table.
        if (!m_apoioCriado) {
            m_conexao.executar(QStringLiteral(
                "CREATE OR REPLACE FUNCTION RH_RECUSA_TESTE() RETURNS trigger LANGUAGE plpgsql AS "
                "$$ BEGIN RAISE EXCEPTION 'recusado pelo teste'; END $$"));
            m_apoioCriado = true;
        }
        // Trimming to 60 characters keeps the name within PostgreSQL's identifier length limit.
        const QString nome = QStringLiteral("RH_RECUSA_%1_%2").arg(sufixo, tabela).left(60);
        // A Comando trigger raises before each row is written. A Commit constraint trigger is
        // deferred, so it raises only at commit.
        m_conexao.executar(
            (momento == MomentoRecusa::Comando
                 ? QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT OR UPDATE OR DELETE ON %2 FOR "
                                  "EACH ROW EXECUTE FUNCTION RH_RECUSA_TESTE()")
                 : QStringLiteral("CREATE CONSTRAINT TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE "
                                  "ON %2 DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE "
                                  "FUNCTION RH_RECUSA_TESTE()"))
                .arg(nome, tabela));
        // Prepending makes permitir drop objects in the reverse of their creation order.
        m_desfazer.prepend(QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(nome, tabela));
        return;
    }
    if (momento == MomentoRecusa::Commit && !m_apoioCriado) {
        // A row that breaks a deferred foreign key: SQLite refuses the
        // commit, every statement before it succeeds.
        m_conexao.executar(
            QStringLiteral("CREATE TABLE IF NOT EXISTS RH_RECUSA_PAI (ID INTEGER PRIMARY KEY)"));
        m_conexao.executar(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS RH_RECUSA (ID INTEGER REFERENCES RH_RECUSA_PAI (ID) "
            "DEFERRABLE INITIALLY DEFERRED)"));
        m_apoioCriado = true;
    }
    // An SQLite trigger takes one event, so each table gets three triggers; for example, table
    // FUNC with Comando gives RH_RECUSA_C_FUNC_INSERT, …_UPDATE and …_DELETE.
    for (const char* operacao : {"INSERT", "UPDATE", "DELETE"}) {
        const QString nome =
            QStringLiteral("RH_RECUSA_%1_%2_%3").arg(sufixo, tabela, QString::fromLatin1(operacao));
        m_conexao.executar(
            (momento == MomentoRecusa::Comando
                 ? QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT "
                                  "RAISE(ABORT, 'recusado pelo teste'); END")
                 : QStringLiteral("CREATE TRIGGER %1 AFTER %2 ON %3 BEGIN INSERT INTO RH_RECUSA "
                                  "(ID) VALUES (-1); END"))
                .arg(nome, QString::fromLatin1(operacao), tabela));
        m_desfazer.prepend(QStringLiteral("DROP TRIGGER IF EXISTS ") + nome);
    }
}

void RecusaDoBanco::recusarTodas(MomentoRecusa momento) {
    // SQLite's virtual tables (the names' full-text index) take no trigger,
    // nor do their shadow tables; they are written only by triggers of the
    // real tables, which are refused.
    QStringList virtuais;
    if (!ehPostgres(m_conexao)) {
        QSqlQuery q = m_conexao.executar(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                           "UPPER(sql) LIKE 'CREATE VIRTUAL TABLE%'"));
        while (q.next()) virtuais << q.value(0).toString().toUpper();
    }
    // This matches a virtual table and any table named after it plus "_"; for example, a virtual
    // NOMES_FTS also excludes NOMES_FTS_DATA.
    const auto virtual_ = [&](const QString& t) {
        for (const QString& v : std::as_const(virtuais))
            if (t == v || t.startsWith(v + QLatin1Char('_'))) return true;
        return false;
    };
    // RECH_MIGRACOES and DUAL are left untouched, along with the virtual tables.
    for (const QString& t : tabelasDoBanco(m_conexao))
        if (t != QLatin1String("RECH_MIGRACOES") && t != QLatin1String("DUAL") && !virtual_(t))
            recusar(t, momento);
}

void RecusaDoBanco::permitir() {
    // If a drop throws, the list is not cleared; a later call repeats every drop, which IF EXISTS
    // tolerates.
    for (const QString& comando : std::as_const(m_desfazer)) m_conexao.executar(comando);
    m_desfazer.clear();
    if (m_apoioCriado) {
        if (ehPostgres(m_conexao))
            m_conexao.executar(QStringLiteral("DROP FUNCTION IF EXISTS RH_RECUSA_TESTE()"));
        else {
            // RH_RECUSA is dropped before RH_RECUSA_PAI, the table it references.
            m_conexao.executar(QStringLiteral("DROP TABLE IF EXISTS RH_RECUSA"));
            m_conexao.executar(QStringLiteral("DROP TABLE IF EXISTS RH_RECUSA_PAI"));
        }
        m_apoioCriado = false;
    }
}

}  // namespace rh::teste
