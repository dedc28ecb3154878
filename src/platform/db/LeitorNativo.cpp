/*
 * Reads query results row by row straight from the backend's client library (SQLite's statement
 * API, or libpq in single-row mode) and falls back to a QSqlQuery for any other driver.
 * LeitorNativo chooses the source in criarFonte from the dialect name and the handle the Qt driver
 * exposes, binds ":NAME" parameters itself, and types each value as Qt's drivers would, so callers
 * see the same values on either path. A reader may be registered as pending on its connection:
 * concluirLeitura drains the rest of the result into a FonteMemoria so the connection can be used
 * again, and conexaoPerdida defers a lost-connection error to the next proximo(). Failures are
 * logged and thrown as ErroBanco, or as ErroRegistroEmUso for lock waits.
 */
#include "platform/db/LeitorNativo.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <vector>

#include "platform/db/ErroBanco.h"
#include "platform/db/LogBanco.h"
#include "platform/db/Placeholders.h"

namespace rh::db {

namespace {

// Logs before throwing, so the failure is recorded with its statement and parameters wherever it
// is caught; [[noreturn]] lets callers such as valorDoParametro end without a return.
[[noreturn]] void falhar(const QString& erro, const QString& sql, const Parametros& parametros) {
    registrarFalha(erro, sql, parametros);
    throw ErroBanco(erro, sql);
}

// A lock another connection held past the configured wait: the "in use"
// error, as for statements run through Qt's driver.
[[noreturn]] void falharEmUso(const QString& erro, const QString& sql,
                              const Parametros& parametros) {
    registrarFalha(erro, sql, parametros);
    throw ErroRegistroEmUso(erro, sql);
}

// The value of a ":NAME" parameter (names compare without case), ready for
// the backend's binding, or a failure naming the parameter.
QVariant valorDoParametro(const QString& nome, const QString& sql, const Parametros& parametros,
                          const Dialeto& dialeto) {
    // A linear scan where the first key in the container's order that matches wins. The value goes
    // through the dialect's paraParametro before binding. A marker with no value fails here
    // instead of being bound as NULL.
    for (auto it = parametros.constBegin(); it != parametros.constEnd(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return dialeto.paraParametro(it.value());
    falhar(QStringLiteral("Parâmetro sem valor: ") + nome, sql, parametros);
}

// Uses the explicit length, so the view needs no terminating zero; the views from SQLite and libpq
// are decoded exactly as long as their byte counts say.
QString textoUtf8(QByteArrayView bytes) {
    return QString::fromUtf8(bytes.data(), bytes.size());
}

// A row kept in memory when the reading was interrupted: each value's tag,
// text and typed value.
struct ValorGuardado {
    // The tag is kept apart from the value because a null and an empty text must stay distinct.
    TipoNativo tipo = TipoNativo::Nulo;
    // An owned copy: the source's view points into library memory that the next step reuses.
    QByteArray texto;
    QVariant valor;
};
using LinhaGuardada = std::vector<ValorGuardado>;

// The rest of a result, read into memory; the first row is the one that was
// current when the reading was interrupted (or none).
class FonteMemoria final : public FonteNativa {
public:
    // With a current row the position starts at 0, so that row is readable at once and the first
    // proximo() moves to the second. Without one it starts at -1. Example: three rows with a
    // current one give row 0, then proximo() yields 1 and 2, and the next call gives 3 < 3, false.
    FonteMemoria(QStringList nomes, std::vector<LinhaGuardada> linhas, bool comLinhaAtual)
        : m_nomes(std::move(nomes)),
          m_linhas(std::move(linhas)),
          m_posicao(comLinhaAtual ? 0 : -1) {}

    bool proximo() override { return ++m_posicao < static_cast<qsizetype>(m_linhas.size()); }
    int quantidadeColunas() const override { return static_cast<int>(m_nomes.size()); }
    QString nomeColuna(int coluna) const override { return m_nomes.at(coluna); }
    TipoNativo tipo(int coluna) const override { return atual(coluna).tipo; }
    QByteArrayView texto(int coluna) override { return atual(coluna).texto; }
    QVariant valor(int coluna) override { return atual(coluna).valor; }
    // Typed from the stored QVariant, as the live source can no longer be asked.
    qlonglong inteiro(int coluna) override { return atual(coluna).valor.toLongLong(); }
    double real(int coluna) override { return atual(coluna).valor.toDouble(); }
    // These come from defineColunas, taken from the source this one replaced.
    ColunaDoDriver colunaDoDriver(int coluna) const override {
        return m_colunas.at(std::size_t(coluna));
    }
    void defineColunas(std::vector<ColunaDoDriver> colunas) { m_colunas = std::move(colunas); }

private:
    // Uses at(), so reading before the first row (position -1 cast to size_t) or past the last
    // throws std::out_of_range.
    const ValorGuardado& atual(int coluna) const {
        return m_linhas.at(static_cast<size_t>(m_posicao)).at(static_cast<size_t>(coluna));
    }

    QStringList m_nomes;
    std::vector<LinhaGuardada> m_linhas;
    qsizetype m_posicao;
    std::vector<ColunaDoDriver> m_colunas;
};

// Each value's tag, bytes and typed value are copied now, because the views a source hands out are
// only good until its next step.
LinhaGuardada guardarLinha(FonteNativa& fonte) {
    LinhaGuardada linha(static_cast<size_t>(fonte.quantidadeColunas()));
    for (int i = 0; i < fonte.quantidadeColunas(); ++i) {
        auto& v = linha[static_cast<size_t>(i)];
        v.tipo = fonte.tipo(i);
        v.texto = fonte.texto(i).toByteArray();
        v.valor = fonte.valor(i);
    }
    return linha;
}

// ---------------------------------------------------------------- SQLite

class FonteSqlite final : public FonteNativa {
public:
    // The statement is prepared once, and every parameter is bound from the name it carries.
    FonteSqlite(sqlite3* banco, const QString& sql, const Parametros& parametros,
                const Dialeto& dialeto)
        : m_banco(banco), m_sql(sql) {
        const QByteArray texto = sql.toUtf8();
        const int rc = sqlite3_prepare_v2(m_banco, texto.constData(),
                                          static_cast<int>(texto.size()), &m_comando, nullptr);
        // Busy and locked are tested before the general failure, so a lock held past the wait
        // surfaces as the "in use" error and not as a plain database error.
        if (emUso(rc)) falharEmUso(mensagem(), sql, parametros);
        if (rc != SQLITE_OK) falhar(mensagem(), sql, parametros);
        // SQLite numbers parameters from 1, and their names keep the prefix character.
        const int n = sqlite3_bind_parameter_count(m_comando);
        for (int i = 1; i <= n; ++i) {
            const char* nome = sqlite3_bind_parameter_name(m_comando, i);
            // Values are looked up only by name, so an anonymous "?" marker cannot be bound.
            if (!nome) falhar(QStringLiteral("Parâmetro sem nome no comando."), sql, parametros);
            // nome + 1 drops the prefix: ":MATRICULA" is looked up as "MATRICULA".
            vincular(i, valorDoParametro(QString::fromUtf8(nome + 1), sql, parametros, dialeto),
                     parametros);
        }
        // The column count is fixed by the prepared statement. Every tag stays Nulo until the
        // first step fills them in.
        m_colunas = sqlite3_column_count(m_comando);
        m_tipos.resize(static_cast<size_t>(m_colunas), TipoNativo::Nulo);
    }
    // Finalizing releases the statement even when it stopped in mid-result.
    ~FonteSqlite() override { sqlite3_finalize(m_comando); }
    FonteSqlite(const FonteSqlite&) = delete;
    FonteSqlite& operator=(const FonteSqlite&) = delete;

    bool proximo() override {
        const int rc = sqlite3_step(m_comando);
        if (rc == SQLITE_DONE) return false;
        // The parameters are not kept past the constructor, so step failures are logged with an
        // empty set.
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
    TipoNativo tipo(int coluna) const override { return m_tipos[size_t(coluna)]; }
    qlonglong inteiro(int coluna) override { return sqlite3_column_int64(m_comando, coluna); }
    double real(int coluna) override { return sqlite3_column_double(m_comando, coluna); }
    // As Qt's SQLite driver types it: by the declared type, else by the
    // storage class of the current row.
    ColunaDoDriver colunaDoDriver(int coluna) const override {
        ColunaDoDriver c;
        // Quotes are taken out of the name.
        c.nome = nomeColuna(coluna).remove(QLatin1Char('"'));
        const char* declarado = sqlite3_column_decltype(m_comando, coluna);
        // When a column has a declared type, only that type decides. It is lowercased and compared
        // whole: "numeric(12,2)" becomes Numero, but "varchar(40)" or "bigint" match nothing and
        // keep ColunaDoDriver's default type.
        if (declarado && *declarado) {
            const QString t = QString::fromUtf8(declarado).toLower();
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
        // Expression columns have no declared type, so they are typed from the current row's
        // storage class; the result can differ from row to row. Text and null leave the default.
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
        // Null gives an empty view, without asking SQLite for a conversion.
        if (m_tipos[size_t(coluna)] == TipoNativo::Nulo) return {};
        // sqlite3_column_text is called before sqlite3_column_bytes so that the byte count is the
        // one of the text form. The pointer stays valid only until the next step.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_comando, coluna));
        return {p, sqlite3_column_bytes(m_comando, coluna)};
    }
    // As Qt's SQLite driver gives it.
    QVariant valor(int coluna) override {
        switch (m_tipos[size_t(coluna)]) {
            case TipoNativo::Inteiro:
                // Integers come back as qlonglong so that 64-bit values are not narrowed.
                return QVariant::fromValue(qlonglong(sqlite3_column_int64(m_comando, coluna)));
            case TipoNativo::Real:
                return sqlite3_column_double(m_comando, coluna);
            case TipoNativo::Binario:
                return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_comando, coluna)),
                                  sqlite3_column_bytes(m_comando, coluna));
            case TipoNativo::Nulo:
                return {};
            default:
                // Text is decoded as UTF-8 from the same view texto() gives.
                return textoUtf8(texto(coluna));
        }
    }

private:
    // The last error of the connection handle, which covers both prepare and step.
    QString mensagem() const { return QString::fromUtf8(sqlite3_errmsg(m_banco)); }
    // Extended result codes carry the primary code in their low byte, so extended busy and locked
    // variants count as well.
    static bool emUso(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

    // Bool and the integer types are bound as 64-bit integers (true becomes 1), and Double as a
    // double. Anything else, ULongLong included, is bound as its toString() text: a quint64 5 is
    // bound as "5".
    void vincular(int i, const QVariant& v, const Parametros& parametros) {
        int rc = SQLITE_OK;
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
                    // SQLITE_TRANSIENT makes SQLite copy the bytes. That copy is needed because b
                    // and t are destroyed at the end of their scope, before the statement runs.
                    rc = sqlite3_bind_blob64(m_comando, i, b.constData(), sqlite3_uint64(b.size()),
                                             SQLITE_TRANSIENT);
                    break;
                }
                default: {
                    const QByteArray t = v.toString().toUtf8();
                    rc = sqlite3_bind_text64(m_comando, i, t.constData(), sqlite3_uint64(t.size()),
                                             SQLITE_TRANSIENT, SQLITE_UTF8);
                }
            }
        }
        // One check covers whichever bind ran.
        if (rc != SQLITE_OK) falhar(mensagem(), m_sql, parametros);
    }

    sqlite3* m_banco;
    QString m_sql;
    sqlite3_stmt* m_comando = nullptr;
    int m_colunas = 0;
    std::vector<TipoNativo> m_tipos;
};

// ------------------------------------------------------------ PostgreSQL

// Type identifiers of the server's catalogue (pg_type).
TipoNativo tipoPostgres(Oid oid) {
    switch (oid) {
        case 16:
            return TipoNativo::Booleano;
        case 17:
            return TipoNativo::Binario;
        case 20:
        case 21:
        case 23:
        case 26:
            return TipoNativo::Inteiro;
        case 700:
        case 701:
        case 1700:
            return TipoNativo::Real;
        case 1082:
            return TipoNativo::Data;
        case 1114:
        case 1184:
            return TipoNativo::DataHora;
        case 1083:
        case 1266:
            return TipoNativo::Hora;
        default:
            return TipoNativo::Texto;
    }
}

// A column as Qt's PostgreSQL driver puts it in its record: the Qt type of
// the column's type, and the length from the type's size or modifier.
ColunaDoDriver colunaPostgres(const PGresult* resultado, int coluna) {
    // This mapping is not the same as tipoPostgres: 24, 28 and 29 are typed Inteiro here but read
    // as Texto there, and 702 and 703 are typed Data here.
    ColunaDoDriver c;
    c.nome = QString::fromUtf8(PQfname(resultado, coluna));
    const Oid oid = PQftype(resultado, coluna);
    switch (oid) {
        case 16:
            c.tipo = TipoDado::Booleano;
            break;
        case 20:
        case 21:
        case 23:
        case 24:
        case 26:
        case 28:
        case 29:
            c.tipo = TipoDado::Inteiro;
            break;
        case 700:
        case 701:
        case 1700:
            c.tipo = TipoDado::Numero;
            break;
        case 702:
        case 703:
        case 1082:
            c.tipo = TipoDado::Data;
            break;
        case 1083:
        case 1266:
            c.tipo = TipoDado::Hora;
            break;
        case 1114:
        case 1184:
            c.tipo = TipoDado::DataHora;
            break;
        case 17:
            c.tipo = TipoDado::Blob;
            break;
        default:
            c.tipo = TipoDado::Texto;
    }
    constexpr int kCabecalho = 4;  // VARHDRSZ
    // PQfsize gives a fixed type's byte size, or -1 for variable-length types; PQfmod gives -1
    // when the column has no modifier.
    int tamanho = PQfsize(resultado, coluna);
    const int modificador = PQfmod(resultado, coluna);
    if (oid == 1700) {
        // The length is the high half of the modifier: 655366 >> 16 = 10.
        if (modificador != -1) tamanho = modificador >> 16;
    } else if (oid == 1560 || oid == 1562) {  // bit, varbit
        tamanho = modificador;
    } else if (oid != 1114 && oid != 1184 && tamanho == -1 && modificador >= kCabecalho) {
        tamanho = modificador - kCabecalho;
    }
    c.tamanho = tamanho > 0 ? tamanho : 0;
    return c;
}

// A parameter as the server's text input (or binary, for bytes).
struct ParametroPostgres {
    // Sent in text format unless binario is set; a null parameter is sent as a null pointer.
    QByteArray bytes;
    bool nulo = false;
    bool binario = false;
};

// Brace-initialising only the bytes leaves both flags false, which means text format. Doubles are
// written with 17 significant digits so the server reads the same double back: 0.1 is sent as
// "0.10000000000000001". Bytes go in binary format and need no escaping.
ParametroPostgres parametroPostgres(const QVariant& v) {
    if (v.isNull()) return {{}, true, false};
    switch (v.typeId()) {
        case QMetaType::Bool:
            return {v.toBool() ? "true" : "false"};
        case QMetaType::QDate:
            return {v.toDate().toString(Qt::ISODate).toLatin1()};
        case QMetaType::QDateTime:
            return {v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1()};
        case QMetaType::QTime:
            return {v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1()};
        case QMetaType::Double:
            return {QByteArray::number(v.toDouble(), 'g', 17)};
        case QMetaType::QByteArray:
            return {v.toByteArray(), false, true};
        default:
            return {v.toString().toUtf8()};
    }
}

// ":NAME" markers become "$n" (the same name the same number), skipping
// quotes, comments and "::" casts as the rest of the program does.
QString comMarcadoresPosicionais(const QString& sql, const QStringList& nomes) {
    // Scans one character at a time. Quoted spans, line comments and block comments are copied
    // whole; an unterminated one runs to the end of the text. A doubled quote inside a literal
    // reopens a span at once, so it is copied unchanged too.
    QString saida;
    saida.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == '\'' || c == '"') {
            const qsizetype fim = sql.indexOf(c, i + 1);
            const qsizetype ate = fim < 0 ? n : fim + 1;
            saida += QStringView(sql).mid(i, ate - i);
            i = ate - 1;
        } else if (c == '-' && i + 1 < n && sql.at(i + 1) == '-') {
            qsizetype fim = sql.indexOf('\n', i);
            if (fim < 0) fim = n;
            saida += QStringView(sql).mid(i, fim - i);
            i = fim - 1;
        } else if (c == '/' && i + 1 < n && sql.at(i + 1) == '*') {
            const qsizetype fim = sql.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype ate = fim < 0 ? n : fim + 2;
            saida += QStringView(sql).mid(i, ate - i);
            i = ate - 1;
        } else if (c == ':' && i + 1 < n && sql.at(i + 1) == ':') {
            saida += QStringLiteral("::");
            ++i;
        } else if (c == ':' && i + 1 < n && (sql.at(i + 1).isLetter() || sql.at(i + 1) == '_')) {
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == '_')) ++j;
            const QString nome = sql.mid(i + 1, j - i - 1);
            qsizetype numero = 0;
            for (qsizetype k = 0; k < nomes.size(); ++k)
                if (nomes.at(k).compare(nome, Qt::CaseInsensitive) == 0) numero = k + 1;
            saida += QLatin1Char('$') + QString::number(numero);
            i = j - 1;
        } else {
            saida += c;
        }
    }
    return saida;
}

class FontePostgres final : public FonteNativa {
public:
    FontePostgres(PGconn* conexao, const QString& sql, const Parametros& parametros,
                  const Dialeto& dialeto, bool emTransacao)
        : m_conexao(conexao), m_sql(sql), m_emTransacao(emTransacao) {
        // Values are collected in the order of nomes, so $n is bound to index n-1.
        const QStringList nomes = nomesDeParametros(sql);
        std::vector<ParametroPostgres> valores;
        valores.reserve(size_t(nomes.size()));
        for (const auto& nome : nomes)
            valores.push_back(parametroPostgres(valorDoParametro(nome, sql, parametros, dialeto)));
        // ponteiros points into the arrays held by valores, which must stay alive until the send
        // below.
        std::vector<const char*> ponteiros;
        std::vector<int> tamanhos, formatos;
        for (const auto& v : valores) {
            ponteiros.push_back(v.nulo ? nullptr : v.bytes.constData());
            tamanhos.push_back(static_cast<int>(v.bytes.size()));
            formatos.push_back(v.binario ? 1 : 0);
        }
        const QByteArray texto = comMarcadoresPosicionais(sql, nomes).toUtf8();
        // Null parameter types let the server infer them; result format 0 asks for text, which is
        // why valor() parses text.
        if (!PQsendQueryParams(m_conexao, texto.constData(), static_cast<int>(valores.size()),
                               nullptr, ponteiros.data(), tamanhos.data(), formatos.data(), 0))
            falhar(mensagemConexao(), sql, parametros);
        // Set once the statement is out, so the destructor knows there are results to cancel or
        // drain.
        m_ativo = true;
        // libpq only takes single-row mode right after the send and before any result is read. Its
        // return value is not checked, and receber also handles a whole result.
        PQsetSingleRowMode(m_conexao);
        // The first result tells the columns (and any error of the
        // statement) before the first row is asked for.
        receber(parametros);
    }
    ~FontePostgres() override {
        // PQclear on a null result does nothing.
        PQclear(m_resultado);
        // After abandonar() the connection is forgotten and is never touched again.
        if (!m_ativo || !m_conexao) return;
        // Outside a transaction the server is told to stop sending; inside
        // one, a cancelled statement would abort the transaction, so the
        // rest is read and dropped.
        if (!m_emTransacao) {
            if (PGcancel* cancelar = PQgetCancel(m_conexao)) {
                char erro[256];
                // The outcome of the cancel is not checked; draining below ends the statement
                // either way.
                PQcancel(cancelar, erro, sizeof erro);
                PQfreeCancel(cancelar);
            }
        }
        while (PGresult* r = PQgetResult(m_conexao)) PQclear(r);
    }
    FontePostgres(const FontePostgres&) = delete;
    FontePostgres& operator=(const FontePostgres&) = delete;

    // Lets go of the result and the connection without another call on the connection, after a
    // failure or loss. Later proximo() calls return false.
    void abandonar() override {
        PQclear(m_resultado);
        m_resultado = nullptr;
        m_conexao = nullptr;
        m_ativo = false;
        m_temLinha = false;
        m_primeiraPendente = false;
    }

    bool proximo() override {
        // The constructor already fetched the first result, so the first call only reports it.
        if (m_primeiraPendente) {
            m_primeiraPendente = false;
            return m_temLinha;
        }
        if (!m_temLinha) return false;
        // Used only when the server sent the whole result at once; in single-row mode every result
        // holds one row.
        if (m_linha + 1 < PQntuples(m_resultado)) {
            ++m_linha;
            return true;
        }
        // A whole result that has been walked to its end: nothing more is pending.
        if (!m_ativo) {
            PQclear(m_resultado);
            m_resultado = nullptr;
            m_temLinha = false;
            return false;
        }
        receber({});
        return m_temLinha;
    }
    int quantidadeColunas() const override { return static_cast<int>(m_tipos.size()); }
    QString nomeColuna(int coluna) const override { return m_nomes.at(coluna); }
    TipoNativo tipo(int coluna) const override {
        // Nullness is checked per row; the column's tag comes from the first result.
        return PQgetisnull(m_resultado, m_linha, coluna) ? TipoNativo::Nulo
                                                         : m_tipos[size_t(coluna)];
    }
    QByteArrayView texto(int coluna) override {
        // PQgetvalue gives an empty string for null, so the view is empty then.
        return {PQgetvalue(m_resultado, m_linha, coluna),
                PQgetlength(m_resultado, m_linha, coluna)};
    }
    ColunaDoDriver colunaDoDriver(int coluna) const override {
        return m_colunasDriver.at(std::size_t(coluna));
    }
    // As Qt's PostgreSQL driver gives it.
    QVariant valor(int coluna) override {
        const TipoNativo t = tipo(coluna);
        const QByteArrayView b = texto(coluna);
        switch (t) {
            case TipoNativo::Nulo:
                return {};
            case TipoNativo::Inteiro:
                // Every conversion parses the text format that was asked for in the send.
                return QVariant::fromValue(b.toLongLong());
            case TipoNativo::Real:
                return b.toDouble();
            case TipoNativo::Booleano:
                // The server writes booleans as "t" or "f".
                return !b.isEmpty() && b.front() == 't';
            case TipoNativo::Data:
                return QDate::fromString(QLatin1StringView(b.data(), b.size()), Qt::ISODate);
            case TipoNativo::DataHora:
                return QDateTime::fromString(QLatin1StringView(b.data(), b.size()), Qt::ISODate);
            case TipoNativo::Hora:
                return QTime::fromString(QLatin1StringView(b.data(), b.size()), Qt::ISODate);
            case TipoNativo::Binario: {
                size_t n = 0;
                unsigned char* bytes =
                    PQunescapeBytea(reinterpret_cast<const unsigned char*>(b.data()), &n);
                QByteArray v(reinterpret_cast<const char*>(bytes), qsizetype(n));
                PQfreemem(bytes);
                return v;
            }
            default:
                return textoUtf8(b);
        }
    }

private:
    QString mensagemConexao() const {
        // libpq messages end with a newline, which is trimmed.
        return QString::fromUtf8(PQerrorMessage(m_conexao)).trimmed();
    }

    // The next result: a row, or the end (then every result of the
    // statement is consumed and the connection is free again).
    void receber(const Parametros& parametros) {
        // The previous result is freed first; at most one is held at a time.
        PQclear(m_resultado);
        m_resultado = PQgetResult(m_conexao);
        // A null result means the statement is over, and it is treated as an empty success.
        const ExecStatusType estado = m_resultado ? PQresultStatus(m_resultado) : PGRES_TUPLES_OK;
        // Column tags, names and driver columns are taken once, from the first result that
        // arrives.
        if (m_tipos.empty() && m_resultado) {
            for (int i = 0; i < PQnfields(m_resultado); ++i) {
                m_tipos.push_back(tipoPostgres(PQftype(m_resultado, i)));
                m_nomes << QString::fromUtf8(PQfname(m_resultado, i));
                m_colunasDriver.push_back(colunaPostgres(m_resultado, i));
            }
        }
        m_linha = 0;
        // The normal single-row case. After the last row the server sends an empty PGRES_TUPLES_OK
        // and then null, and both end up in the closing branch below.
        if (estado == PGRES_SINGLE_TUPLE) {
            m_temLinha = true;
            return;
        }
        if (estado == PGRES_TUPLES_OK && PQntuples(m_resultado) > 0) {
            // The whole result at once (the server's answer when one row
            // at a time could not be asked for): walked from memory.
            m_temLinha = true;
            while (PGresult* r = PQgetResult(m_conexao)) PQclear(r);
            m_ativo = false;
            return;
        }
        m_temLinha = false;
        const QString erro = estado == PGRES_TUPLES_OK || estado == PGRES_COMMAND_OK
                                 ? QString()
                                 : QString::fromUtf8(PQresultErrorMessage(m_resultado)).trimmed();
        // lock_not_available: lock_timeout ran out.
        const char* estadoSql =
            m_resultado ? PQresultErrorField(m_resultado, PG_DIAG_SQLSTATE) : nullptr;
        // The SQLSTATE is read before PQclear, because it points into the result.
        const bool emUso = estadoSql && qstrcmp(estadoSql, "55P03") == 0;
        PQclear(m_resultado);
        m_resultado = nullptr;
        while (PGresult* r = PQgetResult(m_conexao)) PQclear(r);
        m_ativo = false;
        if (!erro.isEmpty() && emUso) falharEmUso(erro, m_sql, parametros);
        if (!erro.isEmpty()) falhar(erro, m_sql, parametros);
    }

    PGconn* m_conexao;
    QString m_sql;
    bool m_emTransacao;
    PGresult* m_resultado = nullptr;
    std::vector<TipoNativo> m_tipos;
    QStringList m_nomes;
    std::vector<ColunaDoDriver> m_colunasDriver;
    bool m_ativo = false;
    bool m_temLinha = false;
    int m_linha = 0;  // within m_resultado
    bool m_primeiraPendente = true;
};

// ------------------------------------------------- any other (Qt's driver)

class FonteQt final : public FonteNativa {
public:
    // Names are fixed once from the record; the texts get one slot per column.
    explicit FonteQt(QSqlQuery consulta) : m_consulta(std::move(consulta)) {
        const QSqlRecord r = m_consulta.record();
        for (int i = 0; i < r.count(); ++i) m_nomes << r.fieldName(i);
        m_textos.resize(size_t(r.count()));
    }

    bool proximo() override {
        if (!m_consulta.next()) {
            // Qt reports the end and a failure the same way, so the error tells them apart.
            if (m_consulta.lastError().isValid())
                falhar(m_consulta.lastError().text(), m_consulta.lastQuery(), {});
            return false;
        }
        // The texts are built per row and kept, because texto() hands out views that must last
        // until the next call. Dates use ISO form, and date-times are written to whole seconds.
        for (int i = 0; i < quantidadeColunas(); ++i) {
            const QVariant v = m_consulta.value(i);
            QByteArray& t = m_textos[size_t(i)];
            if (v.typeId() == QMetaType::QDate)
                t = v.toDate().toString(Qt::ISODate).toLatin1();
            else if (v.typeId() == QMetaType::QDateTime)
                t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
            else
                t = v.toString().toUtf8();
        }
        return true;
    }
    int quantidadeColunas() const override { return static_cast<int>(m_nomes.size()); }
    QString nomeColuna(int coluna) const override { return m_nomes.at(coluna); }
    TipoNativo tipo(int coluna) const override {
        // Typed per row from the QVariant, with null checked first.
        const QVariant v = m_consulta.value(coluna);
        if (v.isNull()) return TipoNativo::Nulo;
        switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
                return TipoNativo::Inteiro;
            case QMetaType::Double:
                return TipoNativo::Real;
            case QMetaType::QDate:
                return TipoNativo::Data;
            case QMetaType::QDateTime:
                return TipoNativo::DataHora;
            case QMetaType::QTime:
                return TipoNativo::Hora;
            case QMetaType::Bool:
                return TipoNativo::Booleano;
            case QMetaType::QByteArray:
                return TipoNativo::Binario;
            default:
                return TipoNativo::Texto;
        }
    }
    QByteArrayView texto(int coluna) override { return m_textos[size_t(coluna)]; }
    QVariant valor(int coluna) override { return m_consulta.value(coluna); }
    qlonglong inteiro(int coluna) override { return m_consulta.value(coluna).toLongLong(); }
    double real(int coluna) override { return m_consulta.value(coluna).toDouble(); }
    ColunaDoDriver colunaDoDriver(int coluna) const override {
        const QSqlField f = m_consulta.record().field(coluna);
        // A length that is not positive becomes 0.
        return {f.name(), tipoDoTipoQt(f.metaType().id()), f.length() > 0 ? f.length() : 0};
    }

private:
    QSqlQuery m_consulta;
    QStringList m_nomes;
    std::vector<QByteArray> m_textos;
};

// The driver's handle when it is of the type named (Qt registers libpq's
// under its struct's name, "pg_conn*").
template <typename T>
T* handleDoDriver(QSqlDatabase& banco, std::initializer_list<const char*> nomesTipo) {
    // The handle QVariant holds a pointer of the library's own type. data() points at that stored
    // pointer, which is dereferenced once the type name matches. Any other name gives nullptr, and
    // the caller then falls back to Qt's driver.
    const QVariant h = banco.driver()->handle();
    if (!h.isValid()) return nullptr;
    for (const char* nome : nomesTipo)
        if (qstrcmp(h.typeName(), nome) == 0) return *static_cast<T* const*>(h.data());
    return nullptr;
}

}  // namespace

// Types FonteQt's columns. Short and Float are included, and anything unlisted becomes Texto.
TipoDado tipoDoTipoQt(int idTipoQt) {
    switch (idTipoQt) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
            return TipoDado::Inteiro;
        case QMetaType::Double:
        case QMetaType::Float:
            return TipoDado::Numero;
        case QMetaType::QDate:
            return TipoDado::Data;
        case QMetaType::QDateTime:
            return TipoDado::DataHora;
        case QMetaType::QTime:
            return TipoDado::Hora;
        case QMetaType::Bool:
            return TipoDado::Booleano;
        case QMetaType::QByteArray:
            return TipoDado::Blob;
        default:
            return TipoDado::Texto;
    }
}

LeitorNativo::LeitorNativo(Conexao& conexao, const QString& sql, const Parametros& parametros,
                           RegistroLeitura registro)
    : m_conexao(conexao), m_sql(sql) {
    // A connection lost before any row came is retried once, but only when it was restored and no
    // transaction was undone: inside a lost transaction the earlier work is gone, so it is not run
    // again. A second loss propagates.
    try {
        criarFonte(parametros);
    } catch (const ErroConexaoPerdida& e) {
        // Lost before a row came: the same statement on the new connection.
        if (!e.restabelecida() || e.transacaoDesfeita()) throw;
        criarFonte(parametros);
    }
    // PeloDono leaves the reader off the connection's pending list.
    if (registro == RegistroLeitura::PeloDono) return;
    m_conexao.registrarLeituraPendente(this);
    m_registrado = true;
}

void LeitorNativo::criarFonte(const Parametros& parametros) {
    m_conexao.exigirAberta();
    const QString dialeto = m_conexao.dialeto().nome();
    // When the dialect does not allow simultaneous reads, results still pending on this connection
    // are drained into memory before a new statement is sent.
    if (!m_conexao.dialeto().permiteLeiturasSimultaneas()) m_conexao.concluirLeiturasPendentes();
    // Kept for the PostgreSQL source's choice between cancelling and draining, and for the
    // lost-connection error's report.
    m_emTransacao = m_conexao.emTransacao();
    try {
        if (dialeto == QLatin1String("sqlite")) {
            if (auto* banco = handleDoDriver<sqlite3>(m_conexao.banco(), {"sqlite3*"}))
                m_fonte =
                    std::make_unique<FonteSqlite>(banco, m_sql, parametros, m_conexao.dialeto());
        } else if (dialeto == QLatin1String("postgres")) {
            if (auto* banco = handleDoDriver<PGconn>(m_conexao.banco(), {"pg_conn*", "PGconn*"}))
                m_fonte = std::make_unique<FontePostgres>(banco, m_sql, parametros,
                                                          m_conexao.dialeto(), m_emTransacao);
        }
    } catch (const ErroConexaoPerdida&) {
        throw;
    } catch (const ErroBanco& e) {
        // Other failures go to verificarPerda with the message before they are rethrown.
        m_conexao.verificarPerda(e.mensagem(), m_sql);
        throw;
    }
    // A native source is made only for a known dialect whose handle has the expected type;
    // anything else runs through executarLeitura and FonteQt.
    m_direto = m_fonte != nullptr;
    if (!m_fonte) m_fonte = std::make_unique<FonteQt>(m_conexao.executarLeitura(m_sql, parametros));
}

LeitorNativo::~LeitorNativo() {
    encerrar();
}

void LeitorNativo::encerrar() {
    // The flag makes this run once, however many paths reach it.
    if (!m_registrado) return;
    m_registrado = false;
    m_conexao.removerLeituraPendente(this);
}

bool LeitorNativo::proximo() {
    using E = ErroConexaoPerdida;
    // Set by conexaoPerdida. The error is thrown once; the state is then Fim, so later calls
    // return false.
    if (m_perdida) {
        m_perdida = false;
        m_estado = Estado::Fim;
        throw E(m_conexao.aberta() ? E::Situacao::Restabelecida : E::Situacao::NaoRestabelecida,
                m_emTransacao ? E::Transacao::Desfeita : E::Transacao::Nenhuma,
                m_conexao.configuracao().descricao(),
                QStringLiteral("leitura interrompida pela perda da conexão"), m_sql);
    }
    if (m_estado == Estado::Fim) return false;
    try {
        // On the end and on every failure the reader leaves the pending list, so the connection
        // never drains a reader that is already finished.
        if (m_fonte->proximo()) {
            m_estado = Estado::EmLinha;
            return true;
        }
    } catch (const ErroConexaoPerdida&) {
        m_estado = Estado::Fim;
        encerrar();
        throw;
    } catch (const ErroBanco& e) {
        m_estado = Estado::Fim;
        encerrar();
        // The rows that came are walked; the rest cannot be asked for again
        // without sending them twice.
        m_fonte->abandonar();
        m_conexao.verificarPerda(e.mensagem(), m_sql);
        throw;
    } catch (...) {
        m_estado = Estado::Fim;
        encerrar();
        throw;
    }
    m_estado = Estado::Fim;
    encerrar();
    return false;
}

qlonglong LeitorNativo::inteiro(int coluna, bool* ok) const {
    // Parses the text form through the reader's tipo and texto, instead of asking the backend for
    // a number.
    const TipoNativo t = tipo(coluna);
    if (t == TipoNativo::Nulo) {
        if (ok) *ok = false;
        return 0;
    }
    // A real counts only when it has no fraction: "3.0" gives 3 with ok true, while "2.5" gives 2
    // with ok false.
    if (t == TipoNativo::Real) {
        const double d = texto(coluna).toDouble(ok);
        const auto n = qlonglong(d);
        if (ok) *ok = *ok && double(n) == d;
        return n;
    }
    // Other tags parse their text: "12" gives 12, and a PostgreSQL boolean "t" fails with ok
    // false.
    return texto(coluna).toLongLong(ok);
}

void LeitorNativo::conexaoPerdida() {
    // Only the flag is cleared, so encerrar() does not ask the connection to remove the reader.
    m_registrado = false;
    // The source lets go of the broken handle, so its destructor does not touch it.
    m_fonte->abandonar();
    m_perdida = true;
}

void LeitorNativo::concluirLeitura() {
    // Another statement needs the connection, or its transaction ends: the
    // current row and the rest are read into memory and walked from there.
    m_registrado = false;
    std::vector<LinhaGuardada> linhas;
    // The reader's state is not changed, so a current row stays current at index 0 of the memory
    // source.
    const bool comAtual = m_estado == Estado::EmLinha;
    if (comAtual) linhas.push_back(guardarLinha(*m_fonte));
    try {
        while (m_fonte->proximo()) linhas.push_back(guardarLinha(*m_fonte));
    } catch (const ErroConexaoPerdida&) {
        throw;
    } catch (const ErroBanco& e) {
        m_estado = Estado::Fim;
        m_fonte->abandonar();
        m_conexao.verificarPerda(e.mensagem(), m_sql);
        throw;
    }
    QStringList nomes;
    std::vector<ColunaDoDriver> colunas;
    // Names and driver columns are captured before the old source is destroyed by the assignment
    // below. A drained PostgreSQL source still holds them after its last result.
    for (int i = 0; i < m_fonte->quantidadeColunas(); ++i) {
        nomes << m_fonte->nomeColuna(i);
        colunas.push_back(m_fonte->colunaDoDriver(i));
    }
    auto memoria = std::make_unique<FonteMemoria>(std::move(nomes), std::move(linhas), comAtual);
    memoria->defineColunas(std::move(colunas));
    m_fonte = std::move(memoria);
}

}  // namespace rh::db
