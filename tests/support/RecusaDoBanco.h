#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rh::db {
class Conexao;
}

namespace rh::teste {

// When the database refuses a write to a table.
enum class MomentoRecusa {
    Comando,  // the statement itself (RAISE(ABORT) on SQLite, a row trigger on PostgreSQL)
    Commit,   // only the commit (a deferred foreign key on SQLite, a deferred constraint
              // trigger on PostgreSQL): every statement succeeds, the transaction does not
};

// Makes the database refuse, as a real server can, every insert, update and
// delete of some tables, until permitir() or the end of the object's life.
// The refusals live in the database (triggers, a deferred key), so whatever
// client writes meets them, on both backends. Their message names the
// refusal ("recusado pelo teste").
class RecusaDoBanco {
public:
    explicit RecusaDoBanco(db::Conexao& conexao);
    ~RecusaDoBanco();
    RecusaDoBanco(const RecusaDoBanco&) = delete;
    RecusaDoBanco& operator=(const RecusaDoBanco&) = delete;

    void recusar(const QString& tabela, MomentoRecusa momento);
    // Every table of the database but the program's own bookkeeping.
    void recusarTodas(MomentoRecusa momento);
    void permitir();
    static inline const QString kMensagem = QStringLiteral("recusado pelo teste");

private:
    db::Conexao& m_conexao;
    QStringList m_desfazer;  // statements that remove what was created
    bool m_apoioCriado = false;
};

// A digest of every row of every table (the refusal's own apart): equal
// digests, unchanged data.
QByteArray resumoDoBanco(db::Conexao& conexao);
// The tables of the database (the refusal's own apart), in upper case.
QStringList tabelasDoBanco(db::Conexao& conexao);

}  // namespace rh::teste
