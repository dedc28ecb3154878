#include "platform/db/DialetoPostgres.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include <libpq-fe.h>

#include "platform/db/ErroBanco.h"

namespace rh::db {

void DialetoPostgres::prepararConexao(QSqlDatabase& banco) const {
    QSqlQuery q(banco);
    // Dates travel as ISO text; the client encoding is always UTF-8.
    // Server notices ("... does not exist, skipping") are not for the user.
    for (const char* cmd : {"SET client_encoding TO 'UTF8'", "SET DateStyle TO 'ISO, DMY'",
                            "SET client_min_messages TO WARNING"}) {
        if (!q.exec(QString::fromLatin1(cmd)))
            throw ErroBanco(q.lastError().text(), QString::fromLatin1(cmd));
    }
}

void DialetoPostgres::definirEsperaBloqueio(QSqlDatabase& banco, int milissegundos) const {
    // A session setting, outside any transaction: it holds until the
    // connection closes (a restored connection sets it again).
    const QString sql = QStringLiteral("SET lock_timeout = %1").arg(std::max(1, milissegundos));
    QSqlQuery q(banco);
    if (!q.exec(sql)) throw ErroBanco(q.lastError().text(), sql);
}

bool DialetoPostgres::conexaoPerdida(QSqlDatabase& banco, const QSqlError& erro) const {
    // libpq's own word on the connection; an error class 08 (connection
    // exception) or 57P01..57P03 (administrator shutdown, crash shutdown,
    // cannot connect now) says the same.
    if (!banco.isValid() || !banco.isOpen()) return true;
    const QVariant h = banco.driver()->handle();
    if (h.isValid() &&
        (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0)) {
        auto* conexao = *static_cast<PGconn* const*>(h.constData());
        if (!conexao || PQstatus(conexao) == CONNECTION_BAD) return true;
    }
    const QString estado = erro.nativeErrorCode();
    return estado.startsWith(QLatin1String("08")) || estado == QLatin1String("57P01") ||
           estado == QLatin1String("57P02") || estado == QLatin1String("57P03");
}

bool DialetoPostgres::registroEmUso(const QSqlError& erro) const {
    // lock_not_available: lock_timeout ran out (or NOWAIT found it taken).
    return erro.nativeErrorCode() == QLatin1String("55P03");
}

void DialetoPostgres::aplicarIdentidade(QSqlDatabase& banco, const QString& usuario,
                                        const QString& maquina) const {
    // Session settings (not local to a transaction): they hold until the
    // connection closes or they are handed over again.
    QSqlQuery q(banco);
    const QString sql = QStringLiteral(
        "SELECT set_config('rh.usuario', ?, false), set_config('rh.maquina', ?, false)");
    q.prepare(sql);
    q.addBindValue(usuario);
    q.addBindValue(maquina);
    if (!q.exec()) throw ErroBanco(q.lastError().text(), sql);
}

QString DialetoPostgres::identidade(ItemIdentidade item) const {
    return item == ItemIdentidade::Usuario
               ? QStringLiteral("NULLIF(current_setting('rh.usuario', true), '')")
               : QStringLiteral("NULLIF(current_setting('rh.maquina', true), '')");
}

QString DialetoPostgres::textoEstavel(const QString& e, const DefColuna& coluna) const {
    switch (coluna.tipo) {
        case TipoDado::Data:
            return "to_char(" + e + ", 'YYYY-MM-DD')";
        case TipoDado::DataHora:
            return "to_char(" + e + ", 'YYYY-MM-DD HH24:MI:SS')";
        case TipoDado::Hora:
            return "to_char(" + e + ", 'HH24:MI:SS')";
        case TipoDado::Numero:
            // An exact decimal keeps its places ("2200.00", as the embedded
            // database stores it); a plain number has no trailing zeros.
            if (coluna.tamanho > 0) return "CAST(" + e + " AS TEXT)";
            return "CAST(trim_scale(" + e + ") AS TEXT)";
        case TipoDado::Blob:
            return "CASE WHEN " + e + " IS NULL THEN NULL ELSE '(' || length(" + e +
                   ") || ' bytes)' END";
        default:
            return "CAST(" + e + " AS TEXT)";
    }
}

QStringList DialetoPostgres::criarColacaoPortugues() const {
    return {"CREATE COLLATION IF NOT EXISTS " + colacaoPortugues() +
            " (provider = icu, locale = 'pt-BR')"};
}

QString DialetoPostgres::mes(const QString& e) const {
    return "CAST(EXTRACT(MONTH FROM " + e + ") AS INTEGER)";
}
QString DialetoPostgres::ano(const QString& e) const {
    return "CAST(EXTRACT(YEAR FROM " + e + ") AS INTEGER)";
}
QString DialetoPostgres::dia(const QString& e) const {
    return "CAST(EXTRACT(DAY FROM " + e + ") AS INTEGER)";
}

QString DialetoPostgres::idadeEmAnos(const QString& e) const {
    return "CAST(EXTRACT(YEAR FROM AGE(CURRENT_DATE, CAST(" + e + " AS DATE))) AS INTEGER)";
}

QString DialetoPostgres::tipoColuna(const DefColuna& c) const {
    switch (c.tipo) {
        case TipoDado::Texto:
            return c.tamanho > 0 ? QString("VARCHAR(%1)").arg(c.tamanho) : "TEXT";
        case TipoDado::Inteiro:
            return "BIGINT";
        case TipoDado::Numero:
            return c.tamanho > 0 ? QString("NUMERIC(%1,%2)").arg(c.tamanho).arg(c.casas)
                                 : "NUMERIC(18,4)";
        case TipoDado::Data:
            return "DATE";
        case TipoDado::DataHora:
            return "TIMESTAMP(0)";
        case TipoDado::Hora:
            return "TIME(0)";
        case TipoDado::Booleano:
            return "SMALLINT";
        case TipoDado::Memo:
            return "TEXT";
        case TipoDado::Blob:
            return "BYTEA";
    }
    return "TEXT";
}

QString DialetoPostgres::definicaoColuna(const DefColuna& c, bool chaveUnica) const {
    if (c.geradaPeloBanco && chaveUnica)
        return c.nome + " BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    return Dialeto::definicaoColuna(c, chaveUnica);
}

QStringList DialetoPostgres::proximoCodigoBloqueado(const QString& tabela,
                                                    const QString& coluna) const {
    // SHARE ROW EXCLUSIVE conflicts with itself and with every writer of the
    // table, and still lets readers through.
    return {"LOCK TABLE " + tabela + " IN SHARE ROW EXCLUSIVE MODE",
            "SELECT COALESCE(MAX(" + coluna + "), 0) + 1 AS NOVO_CODIGO FROM " + tabela};
}

QStringList DialetoPostgres::ajustarGeradorDeChave(const QString& tabela,
                                                   const QString& coluna) const {
    return {"SELECT setval(pg_get_serial_sequence('" + tabela.toLower() + "','" + coluna.toLower() +
            "'), COALESCE((SELECT MAX(" + coluna + ") FROM " + tabela + "), 0) + 1, false)"};
}

QStringList DialetoPostgres::criarIndiceTrechos(const DefIndiceTrechos& i) const {
    // pg_trgm (trusted: the database's owner may create it) indexes the
    // trigrams of UPPER(column), which the searches' UPPER(column) LIKE uses
    // by itself; the server keeps the index as rows change.
    return {QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"),
            "CREATE INDEX IF NOT EXISTS " + i.nome + " ON " + i.tabela + " USING gin (UPPER(" +
                i.coluna + ") gin_trgm_ops)"};
}

QString DialetoPostgres::filtroTrechos(const FiltroTrechos& f, Parametros& parametros) const {
    // UPPER(column) LIKE ... finds the index by itself. A case-sensitive
    // search gets a condition the index answers and every row it finds
    // meets: the upper case of the text holds, in order, the upper case of
    // each literal run of the pattern (the server's UPPER maps character by
    // character, so it is UPPER of the runs the server computes).
    if (!f.sensivelACaixa || !f.indice.indice) return {};
    const QStringList trechos = trechosDoPadrao(f.padrao);
    bool util = false;
    QString padrao = QStringLiteral("%");
    for (const QString& t : trechos) {
        util = util || t.toUcs4().size() >= 3;
        for (const QChar c : t) {
            if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
                padrao += QLatin1Char('\\');
            padrao += c;
        }
        padrao += QLatin1Char('%');
    }
    if (!util) return {};
    const QString nome = f.parametroPadrao.mid(1) + QStringLiteral("_TRECHOS");
    parametros.insert(nome, padrao);
    return " AND UPPER(" + f.coluna + ") LIKE UPPER(:" + nome + ") ESCAPE '\\'";
}

QString DialetoPostgres::tabelaDeInteiros(const QString& parametro) const {
    return "(SELECT CAST(T.ORDEM AS INTEGER) AS ORDEM, T.VALOR FROM unnest(CAST(string_to_array(" +
           parametro + ", ',') AS BIGINT[])) WITH ORDINALITY AS T(VALOR, ORDEM))";
}

}  // namespace rh::db
