/*
 * Runs one SQL statement directly on an SQLite connection handle and hands its rows back through
 * the FonteNativa interface. The constructor prepares the statement and binds each named
 * parameter, taking its value from valorDoParametro. proximo steps to the next row and records
 * every column's storage class in m_tipos. tipo, texto, valor and colunaDoDriver then read that
 * row, so they only make sense after a proximo that returned true. The statement is finalized by
 * the destructor, or inside the constructor when binding throws. abrirFonteSqlite is the only way
 * in from outside this file.
 */
#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <vector>

#include "platform/db/Dialeto.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/LeitorNativoFontes.h"

// The native reader on SQLite: the statement on the driver's own handle.

namespace rh::db::nativo {

namespace {

class FonteSqlite final : public FonteNativa {
public:
    FonteSqlite(sqlite3* banco, const QString& sql, const Parametros& parametros,
                const Dialeto& dialeto)
        : m_banco(banco), m_sql(sql) {
        // The UTF-8 copy lives in a local so that its pointer stays valid through the prepare
        // call. Passing the byte size spares SQLite a scan for the terminator.
        const QByteArray texto = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(m_banco, texto.constData(),
                                          static_cast<int>(texto.size()), &m_comando, nullptr);
        // Busy and locked results are checked before the general failure, so a database held by
        // another connection reaches falharEmUso rather than falhar.
        if (emUso(rc)) falharEmUso(mensagem(), sql, parametros);
        if (rc != SQLITE_OK) falhar(mensagem(), sql, parametros);
        try {
            // Parameter indexes are 1-based. For example, "WHERE MODULO = :MODULO" has a count of
            // 1, and index 1 is bound.
            const int n = sqlite3_bind_parameter_count(m_comando);
            for (int i = 1; i <= n; ++i) {
                // SQLite gives the name with its prefix character (":MODULO"), so nome + 1 looks
                // up "MODULO". A plain "?" parameter has no name and gives null.
                const char* nome = sqlite3_bind_parameter_name(m_comando, i);
                if (!nome)
                    falhar(QStringLiteral("Parâmetro sem nome no comando."), sql, parametros);
                vincular(i, valorDoParametro(QString::fromUtf8(nome + 1), sql, parametros, dialeto),
                         parametros);
            }
        } catch (...) {
            // A constructor that throws runs no destructor: the prepared
            // statement would stay open, and the file's connection with it
            // (sqlite3_close refuses a connection with open statements).
            sqlite3_finalize(m_comando);
            throw;
        }
        // The column count is known as soon as the statement is prepared. Every type starts as
        // Nulo until the first proximo fills m_tipos.
        m_colunas = sqlite3_column_count(m_comando);
        m_tipos.resize(static_cast<size_t>(m_colunas), TipoNativo::Nulo);
    }
    // Finalizing releases the statement, which lets the connection close.
    ~FonteSqlite() override { sqlite3_finalize(m_comando); }
    // Copying is deleted so that two objects never finalize the same statement.
    FonteSqlite(const FonteSqlite&) = delete;
    FonteSqlite& operator=(const FonteSqlite&) = delete;

    bool proximo() override {
        // SQLITE_DONE ends the rows with false. SQLITE_ROW fills m_tipos and returns true. Any
        // other code is reported as a failure.
        const int rc = sqlite3_step(m_comando);
        if (rc == SQLITE_DONE) return false;
        if (emUso(rc)) falharEmUso(mensagem(), m_sql, {});
        if (rc != SQLITE_ROW) falhar(mensagem(), m_sql, {});
        // The storage class is taken before any text is asked for: a
        // conversion to text changes what sqlite3_column_type reports.
        for (int i = 0; i < m_colunas; ++i) {
            switch (sqlite3_column_type(m_comando, i)) {
                case SQLITE_INTEGER:
                    m_tipos[size_t(i)] = TipoNativo::Inteiro;
                    break;
                case SQLITE_FLOAT:
                    m_tipos[size_t(i)] = TipoNativo::Real;
                    break;
                case SQLITE_TEXT:
                    m_tipos[size_t(i)] = TipoNativo::Texto;
                    break;
                case SQLITE_BLOB:
                    m_tipos[size_t(i)] = TipoNativo::Binario;
                    break;
                default:
                    m_tipos[size_t(i)] = TipoNativo::Nulo;
            }
        }
        return true;
    }
    int quantidadeColunas() const override { return m_colunas; }
    QString nomeColuna(int coluna) const override {
        return QString::fromUtf8(sqlite3_column_name(m_comando, coluna));
    }
    // This is the storage class of the row last read by proximo. For example, a column that holds
    // 7 in one row and NULL in the next reports Inteiro, then Nulo.
    TipoNativo tipo(int coluna) const override { return m_tipos[size_t(coluna)]; }
    qlonglong inteiro(int coluna) override { return sqlite3_column_int64(m_comando, coluna); }
    double real(int coluna) override { return sqlite3_column_double(m_comando, coluna); }
    // As Qt's SQLite driver types it: by the declared type, else by the
    // storage class of the current row.
    ColunaDoDriver colunaDoDriver(int coluna) const override {
        ColunaDoDriver c;
        // Double quotes are stripped from the name, so a column reported as "NOME" (with quotes)
        // becomes NOME.
        c.nome = nomeColuna(coluna).remove(QLatin1Char('"'));
        // The declared type is null for an expression column such as MAX(VERSAO), and may be
        // empty. Both cases fall through to the row's storage class.
        const char* declarado = sqlite3_column_decltype(m_comando, coluna);
        if (declarado && *declarado) {
            const QString t = QString::fromUtf8(declarado).toLower();
            // Matches are exact after lowercasing, except for numeric. "INTEGER" gives Inteiro and
            // "NUMERIC(10,2)" gives Numero, while "VARCHAR(40)" or "BIGINT" matches nothing and
            // keeps ColunaDoDriver's default type.
            if (t == QLatin1String("integer") || t == QLatin1String("int"))
                c.tipo = TipoDado::Inteiro;
            else if (t == QLatin1String("double") || t == QLatin1String("float") ||
                     t == QLatin1String("real") || t.startsWith(QLatin1String("numeric")))
                c.tipo = TipoDado::Numero;
            else if (t == QLatin1String("blob"))
                c.tipo = TipoDado::Blob;
            else if (t == QLatin1String("boolean") || t == QLatin1String("bool"))
                c.tipo = TipoDado::Booleano;
            return c;
        }
        // Texto and Nulo leave the default type, as the default branch shows.
        switch (m_tipos[size_t(coluna)]) {
            case TipoNativo::Inteiro:
                c.tipo = TipoDado::Inteiro;
                break;
            case TipoNativo::Real:
                c.tipo = TipoDado::Numero;
                break;
            case TipoNativo::Binario:
                c.tipo = TipoDado::Blob;
                break;
            default:
                break;
        }
        return c;
    }
    QByteArrayView texto(int coluna) override {
        // A NULL column gives an empty view without asking SQLite for text.
        if (m_tipos[size_t(coluna)] == TipoNativo::Nulo) return {};
        // The text is fetched before its byte count, so the count describes the same conversion.
        // The view points into SQLite's buffer, which is valid only until the next step.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_comando, coluna));
        return {p, sqlite3_column_bytes(m_comando, coluna)};
    }
    // As Qt's SQLite driver gives it.
    QVariant valor(int coluna) override {
        switch (m_tipos[size_t(coluna)]) {
            case TipoNativo::Inteiro:
                return QVariant::fromValue(qlonglong(sqlite3_column_int64(m_comando, coluna)));
            case TipoNativo::Real:
                return sqlite3_column_double(m_comando, coluna);
            case TipoNativo::Binario:
                return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_comando, coluna)),
                                  sqlite3_column_bytes(m_comando, coluna));
            case TipoNativo::Nulo:
                return {};
            default:
                // Texto reaches this default branch and is decoded from the same UTF-8 view that
                // texto returns.
                return textoUtf8(texto(coluna));
        }
    }

private:
    QString mensagem() const { return QString::fromUtf8(sqlite3_errmsg(m_banco)); }
    // Extended result codes keep the primary code in their low byte. For example,
    // SQLITE_BUSY_SNAPSHOT masked with 0xff is SQLITE_BUSY.
    static bool emUso(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

    // Binds one value at index i by the variant's type. Int, UInt, LongLong and Bool go in as
    // 64-bit integers, so true is bound as 1.
    void vincular(int i, const QVariant& v, const Parametros& parametros) {
        int rc = SQLITE_OK;
        // A null variant is bound as NULL whatever its declared type.
        if (v.isNull()) {
            rc = sqlite3_bind_null(m_comando, i);
        } else {
            switch (v.typeId()) {
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                case QMetaType::Bool:
                    rc = sqlite3_bind_int64(m_comando, i, v.toLongLong());
                    break;
                case QMetaType::Double:
                    rc = sqlite3_bind_double(m_comando, i, v.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray b = v.toByteArray();
                    // SQLITE_TRANSIENT makes SQLite copy the bytes, because b is destroyed at the
                    // end of this case.
                    rc = sqlite3_bind_blob64(m_comando, i, b.constData(), sqlite3_uint64(b.size()),
                                             SQLITE_TRANSIENT);
                    break;
                }
                // Every other type, including QString and QDate, is bound as the UTF-8 text of
                // toString, again copied by SQLite.
                default: {
                    const QByteArray t = v.toString().toUtf8();
                    rc = sqlite3_bind_text64(m_comando, i, t.constData(), sqlite3_uint64(t.size()),
                                             SQLITE_TRANSIENT, SQLITE_UTF8);
                }
            }
        }
        if (rc != SQLITE_OK) falhar(mensagem(), m_sql, parametros);
    }

    sqlite3* m_banco;
    QString m_sql;
    sqlite3_stmt* m_comando = nullptr;
    int m_colunas = 0;
    std::vector<TipoNativo> m_tipos;
};

}  // namespace

// Builds the source on the given handle. The constructor has already prepared and bound the
// statement before the pointer is returned.
std::unique_ptr<FonteNativa> abrirFonteSqlite(sqlite3* banco, const QString& sql,
                                              const Parametros& parametros,
                                              const Dialeto& dialeto) {
    return std::make_unique<FonteSqlite>(banco, sql, parametros, dialeto);
}

}  // namespace rh::db::nativo
