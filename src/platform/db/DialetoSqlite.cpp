#include "platform/db/DialetoSqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>

#include "platform/db/ErroBanco.h"

namespace rh::db {

namespace {

sqlite3* manipulador(QSqlDatabase& banco) {
    const QVariant v = banco.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw ErroBanco(QStringLiteral("Conexão SQLite sem manipulador nativo."));
    sqlite3* h = *static_cast<sqlite3* const*>(v.constData());
    if (!h) throw ErroBanco(QStringLiteral("Conexão SQLite não está aberta."));
    return h;
}

QString textoArgumento(sqlite3_value* v) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QString::fromUtf8(t, sqlite3_value_bytes(v));
}

void resultado(sqlite3_context* ctx, const QByteArray& utf8) {
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

template <bool Maiusculas>
void mudarCaixa(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = textoArgumento(argv[0]);
    resultado(ctx, (Maiusculas ? s.toUpper() : s.toLower()).toUtf8());
}

QVariant valorDe(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return QVariant::fromValue<qlonglong>(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_NULL:
            return {};
        default:
            return textoArgumento(v);
    }
}

void chamarFuncao(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto* f = static_cast<const FuncaoSql*>(sqlite3_user_data(ctx));
    QVariantList args;
    for (int i = 0; i < argc; ++i) args << valorDe(argv[i]);
    try {
        const QVariant r = f->implementacaoLocal(args);
        if (r.isNull())
            sqlite3_result_null(ctx);
        else if (r.typeId() == QMetaType::Double)
            sqlite3_result_double(ctx, r.toDouble());
        else if (r.typeId() == QMetaType::Int || r.typeId() == QMetaType::LongLong)
            sqlite3_result_int64(ctx, r.toLongLong());
        else
            resultado(ctx, r.toString().toUtf8());
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// Texts equal to the collator but spelt differently (another Unicode
// normalisation) are ordered by their bytes, as the server does with its
// deterministic collations, so both backends give one order.
int compararEmPortugues(void* colador, int tamanhoA, const void* a, int tamanhoB, const void* b) {
    const QString textoA = QString::fromUtf8(static_cast<const char*>(a), tamanhoA);
    const QString textoB = QString::fromUtf8(static_cast<const char*>(b), tamanhoB);
    const int r = static_cast<QCollator*>(colador)->compare(textoA, textoB);
    if (r != 0) return r;
    const int n = std::memcmp(a, b, std::size_t(std::min(tamanhoA, tamanhoB)));
    return n != 0 ? n : tamanhoA - tamanhoB;
}

void registrarColacao(sqlite3* h, const QString& nome) {
    auto* colador = new QCollator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int rc = sqlite3_create_collation_v2(h, nome.toUtf8().constData(), SQLITE_UTF8, colador,
                                               &compararEmPortugues,
                                               [](void* p) { delete static_cast<QCollator*>(p); });
    if (rc != SQLITE_OK) {
        delete colador;  // SQLite leaves the data of a failed registration to the caller
        throw ErroBanco(QStringLiteral("Não foi possível registrar a ordem alfabética ") + nome);
    }
}

// Who works on a connection: read by rh_identidade(0 = user, 1 =
// workstation). One per open connection, found by its handle; SQLite frees it
// with the function when the connection closes.
struct Identidade {
    sqlite3* handle = nullptr;
    QByteArray usuario, maquina;
};

QMutex& mutexIdentidades() {
    static QMutex m;
    return m;
}
QHash<sqlite3*, Identidade*>& identidades() {
    static QHash<sqlite3*, Identidade*> h;
    return h;
}

void lerIdentidade(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const auto* id = static_cast<const Identidade*>(sqlite3_user_data(ctx));
    const QByteArray& v = sqlite3_value_int(argv[0]) == 0 ? id->usuario : id->maquina;
    if (v.isEmpty())
        sqlite3_result_null(ctx);
    else
        resultado(ctx, v);
}

void registrarIdentidade(sqlite3* h) {
    auto* id = new Identidade{h, {}, {}};
    {
        QMutexLocker trava(&mutexIdentidades());
        identidades().insert(h, id);
    }
    const int rc =
        sqlite3_create_function_v2(h, "rh_identidade", 1, SQLITE_UTF8 | SQLITE_INNOCUOUS, id,
                                   &lerIdentidade, nullptr, nullptr, [](void* p) {
                                       auto* liberada = static_cast<Identidade*>(p);
                                       QMutexLocker trava(&mutexIdentidades());
                                       if (identidades().value(liberada->handle) == liberada)
                                           identidades().remove(liberada->handle);
                                       delete liberada;
                                   });
    if (rc != SQLITE_OK)
        throw ErroBanco(QStringLiteral("Não foi possível registrar a identidade da sessão."));
}

}  // namespace

void DialetoSqlite::aplicarIdentidade(QSqlDatabase& banco, const QString& usuario,
                                      const QString& maquina) const {
    sqlite3* h = manipulador(banco);
    QMutexLocker trava(&mutexIdentidades());
    Identidade* id = identidades().value(h);
    if (!id) throw ErroBanco(QStringLiteral("Conexão SQLite sem identidade registrada."));
    id->usuario = usuario.toUtf8();
    id->maquina = maquina.toUtf8();
}

QString DialetoSqlite::identidade(ItemIdentidade item) const {
    return item == ItemIdentidade::Usuario ? QStringLiteral("rh_identidade(0)")
                                           : QStringLiteral("rh_identidade(1)");
}

QString DialetoSqlite::textoEstavel(const QString& e, const DefColuna& coluna) const {
    // Dates are ISO text already; date() and friends also cut a time that a
    // date column may have been given. Text the functions do not read stays.
    switch (coluna.tipo) {
        case TipoDado::Data:
            return "COALESCE(date(" + e + "), CAST(" + e + " AS TEXT))";
        case TipoDado::DataHora:
            return "COALESCE(datetime(" + e + "), CAST(" + e + " AS TEXT))";
        case TipoDado::Hora:
            return "COALESCE(time(" + e + "), CAST(" + e + " AS TEXT))";
        case TipoDado::Blob:
            return "CASE WHEN " + e + " IS NULL THEN NULL ELSE '(' || length(" + e +
                   ") || ' bytes)' END";
        default:
            return "CAST(" + e + " AS TEXT)";
    }
}

void DialetoSqlite::prepararConexao(QSqlDatabase& banco) const {
    sqlite3* h = manipulador(banco);
    registrarColacao(h, colacaoPortugues());
    registrarIdentidade(h);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(h, "upper", 1, flags, nullptr, &mudarCaixa<true>, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(h, "lower", 1, flags, nullptr, &mudarCaixa<false>, nullptr, nullptr,
                               nullptr);
    QSqlQuery q(banco);
    for (const char* pragma : {"PRAGMA foreign_keys = ON", "PRAGMA case_sensitive_like = ON",
                               "PRAGMA journal_mode = WAL"}) {
        if (!q.exec(QString::fromLatin1(pragma)))
            throw ErroBanco(q.lastError().text(), QString::fromLatin1(pragma));
    }
}

void DialetoSqlite::definirEsperaBloqueio(QSqlDatabase& banco, int milissegundos) const {
    // A second program writing the same file holds its write lock: wait for
    // it this long, then SQLITE_BUSY.
    sqlite3_busy_timeout(manipulador(banco), std::max(0, milissegundos));
}

bool DialetoSqlite::registroEmUso(const QSqlError& erro) const {
    bool numero = false;
    const int codigo = erro.nativeErrorCode().toInt(&numero);
    // Extended codes (SQLITE_BUSY_SNAPSHOT, ...) keep the primary one in
    // their low byte.
    return numero && ((codigo & 0xff) == SQLITE_BUSY || (codigo & 0xff) == SQLITE_LOCKED);
}

void DialetoSqlite::registrarFuncao(QSqlDatabase& banco, const FuncaoSql& funcao) const {
    sqlite3* h = manipulador(banco);
    auto* copia = new FuncaoSql(funcao);
    const int rc = sqlite3_create_function_v2(
        h, funcao.nome.toUtf8().constData(), funcao.argumentos, SQLITE_UTF8, copia, &chamarFuncao,
        nullptr, nullptr, [](void* p) { delete static_cast<FuncaoSql*>(p); });
    if (rc != SQLITE_OK)
        throw ErroBanco(QStringLiteral("Não foi possível registrar a função ") + funcao.nome);
}

QStringList DialetoSqlite::criarIndiceTrechos(const DefIndiceTrechos& i) const {
    // The column is indexed as UPPER gives it on the program's connections
    // (the searches compare upper cases), under the table's key as rowid;
    // the trigram tokenizer keeps case, so a trigram is a trigram of that
    // text exactly. The table's triggers keep the index: every client
    // that writes the table writes it, and a rolled-back write takes its
    // index entries with it. A client without the program's UPPER (the
    // sqlite3 shell) indexes with SQLite's own, which leaves accented
    // letters as they are: such a name is found by its accented letters
    // again once the program writes it.
    const QString gatilho = QStringLiteral("TRG_") + i.nome;
    const QString inserir = "INSERT INTO " + i.nome + " (rowid, " + i.coluna + ") VALUES (NEW." +
                            i.chave + ", UPPER(NEW." + i.coluna + "));";
    const QString remover = "DELETE FROM " + i.nome + " WHERE rowid = OLD." + i.chave + ";";
    return {
        "CREATE VIRTUAL TABLE IF NOT EXISTS " + i.nome + " USING fts5(" + i.coluna +
            ", tokenize = 'trigram case_sensitive 1')",
        "DELETE FROM " + i.nome,
        "INSERT INTO " + i.nome + " (rowid, " + i.coluna + ") SELECT " + i.chave + ", UPPER(" +
            i.coluna + ") FROM " + i.tabela,
        "CREATE TRIGGER IF NOT EXISTS " + gatilho + "_I AFTER INSERT ON " + i.tabela + " BEGIN " +
            inserir + " END",
        "CREATE TRIGGER IF NOT EXISTS " + gatilho + "_A AFTER UPDATE OF " + i.chave + ", " +
            i.coluna + " ON " + i.tabela + " BEGIN " + remover + " " + inserir + " END",
        "CREATE TRIGGER IF NOT EXISTS " + gatilho + "_E AFTER DELETE ON " + i.tabela + " BEGIN " +
            remover + " END",
    };
}

QString DialetoSqlite::filtroTrechos(const FiltroTrechos& f, Parametros& parametros) const {
    // The rows whose indexed text holds every run of three characters or
    // more of the pattern: a superset of what the LIKE finds, since every
    // literal run of a LIKE pattern lies in the text it matches (and the
    // upper case of a text holds the upper case of each of its parts).
    QStringList frases;
    for (const QString& trecho : trechosDoPadrao(f.padrao)) {
        // The index holds UPPER as the connection computes it: QString's.
        QString frase = trecho.toUpper();
        if (frase.toUcs4().size() < 3) continue;
        frase.replace(QLatin1Char('"'), QLatin1String("\"\""));
        frases << QLatin1Char('"') + frase + QLatin1Char('"');
    }
    if (frases.isEmpty() || !f.indice.indice) return {};
    const QString nome = f.parametroPadrao.mid(1) + QStringLiteral("_TRECHOS");
    parametros.insert(nome, frases.join(QLatin1String(" AND ")));
    const QString& tabela = f.indice.indice->nome;
    return " AND " + f.indice.chave + " IN (SELECT rowid FROM " + tabela + " WHERE " + tabela +
           " MATCH :" + nome + ")";
}

QString DialetoSqlite::tabelaDeInteiros(const QString& parametro) const {
    return "(SELECT CAST(key AS INTEGER) + 1 AS ORDEM, CAST(value AS INTEGER) AS VALOR FROM "
           "json_each('[' || " +
           parametro + " || ']'))";
}

QString DialetoSqlite::mes(const QString& e) const {
    return "CAST(strftime('%m'," + e + ") AS INTEGER)";
}
QString DialetoSqlite::ano(const QString& e) const {
    return "CAST(strftime('%Y'," + e + ") AS INTEGER)";
}
QString DialetoSqlite::dia(const QString& e) const {
    return "CAST(strftime('%d'," + e + ") AS INTEGER)";
}

QString DialetoSqlite::idadeEmAnos(const QString& e) const {
    // Years between the birth date and today, one less while this year's
    // birthday has not come yet.
    return "(CAST(strftime('%Y','now','localtime') AS INTEGER) - CAST(strftime('%Y'," + e +
           ") AS INTEGER) - (strftime('%m-%d','now','localtime') < strftime('%m-%d'," + e + ")))";
}

QString DialetoSqlite::tipoColuna(const DefColuna& c) const {
    switch (c.tipo) {
        case TipoDado::Texto:
            return c.tamanho > 0 ? QString("VARCHAR(%1)").arg(c.tamanho) : "TEXT";
        case TipoDado::Inteiro:
            return "INTEGER";
        case TipoDado::Numero:
            // NUMERIC affinity would turn "2200.10" into a binary double;
            // exact decimals keep their text.
            return c.tamanho > 0 ? "TEXT" : "NUMERIC";
        case TipoDado::Data:
            return "DATE";
        case TipoDado::DataHora:
            return "TIMESTAMP";
        case TipoDado::Hora:
            return "TIME";
        case TipoDado::Booleano:
            return "INTEGER";
        case TipoDado::Memo:
            return "TEXT";
        case TipoDado::Blob:
            return "BLOB";
    }
    return "TEXT";
}

QString DialetoSqlite::definicaoColuna(const DefColuna& c, bool chaveUnica) const {
    if (c.geradaPeloBanco && chaveUnica) return c.nome + " INTEGER PRIMARY KEY AUTOINCREMENT";
    return Dialeto::definicaoColuna(c, chaveUnica);
}

QVariant DialetoSqlite::paraParametro(const QVariant& v) const {
    if (v.isNull()) return v;
    switch (v.typeId()) {
        case QMetaType::QDate:
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        case QMetaType::QTime:
            return v.toTime().toString(QStringLiteral("HH:mm:ss"));
        case QMetaType::Bool:
            return v.toBool() ? 1 : 0;
        default:
            return v;
    }
}

}  // namespace rh::db
