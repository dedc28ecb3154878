/*
 * Runs a statement on PostgreSQL through libpq on the connection handle it is given and hands its
 * rows to the native reader one at a time. The ":NAME" markers become "$n", and each value is sent
 * as server text input, or as binary for byte arrays. FontePostgres sends the statement in its
 * constructor, switches to single-row mode, and reads the first result at once, so statement
 * errors and column descriptions come before the first proximo(). It then pulls one result per
 * row. It frees the connection either at the end or in its destructor, by cancelling or draining
 * what the server still has to send.
 */
#include <libpq-fe.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

#include "platform/db/Dialeto.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/LeitorNativoFontes.h"
#include "platform/db/Placeholders.h"

// The native reader on PostgreSQL: the statement through libpq on the
// driver's own connection, one row at a time.

namespace rh::db::nativo {

namespace {

// Type identifiers of the server's catalogue (pg_type).
TipoNativo tipoPostgres(Oid oid) {
    // Only the numbers listed here get their own tag; any other type's value is read as Texto.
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
    // The number lists overlap with tipoPostgres but are not the same: this follows the Qt type
    // mapping, not the value tags.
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
    // Precedence: numeric takes precision from the high 16 bits of the modifier, for example
    // modifier 655366 gives 655366 >> 16 = 10. Bit types take the modifier as it is. A
    // variable-length type (size -1) takes the modifier minus the 4-byte header, for example 54
    // gives 50. Timestamp types keep their size. Negative or zero lengths end as 0.
    constexpr int kCabecalho = 4;  // VARHDRSZ
    int tamanho = PQfsize(resultado, coluna);
    const int modificador = PQfmod(resultado, coluna);
    if (oid == 1700) {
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
    QByteArray bytes;
    bool nulo = false;
    bool binario = false;
};

// Values with no case of their own fall to the default case and are sent as their UTF-8 text. The
// server infers each type, because no parameter types are passed.
ParametroPostgres parametroPostgres(const QVariant& v) {
    // The null flag makes the constructor pass a null pointer, which is how libpq marks SQL NULL.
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
            // 17 significant digits let the server read back the same double.
            return {QByteArray::number(v.toDouble(), 'g', 17)};
        case QMetaType::QByteArray:
            // Flagged binary so the constructor sends format 1 and the raw bytes with their
            // length.
            return {v.toByteArray(), false, true};
        default:
            return {v.toString().toUtf8()};
    }
}

// ":NAME" markers become "$n" (the same name the same number), skipping
// quotes, comments and "::" casts as the rest of the program does.
QString comMarcadoresPosicionais(const QString& sql, const QStringList& nomes) {
    QString saida;
    saida.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        // A quoted string or identifier is copied whole up to its closing quote, or to the end if
        // it is unclosed, so a colon inside it is never taken as a marker.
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
            // The last name that matches without case gives the number. For example, with names
            // [a, x], both ":x" and ":X" become "$2". A name not in the list becomes "$0".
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
        // The values are built in the order of the names, so value k is what "$k+1" refers to. The
        // pointers point into `valores`, which must outlive the send call.
        const QStringList nomes = nomesDeParametros(sql);
        std::vector<ParametroPostgres> valores;
        valores.reserve(size_t(nomes.size()));
        for (const auto& nome : nomes)
            valores.push_back(parametroPostgres(valorDoParametro(nome, sql, parametros, dialeto)));
        std::vector<const char*> ponteiros;
        std::vector<int> tamanhos, formatos;
        for (const auto& v : valores) {
            ponteiros.push_back(v.nulo ? nullptr : v.bytes.constData());
            tamanhos.push_back(static_cast<int>(v.bytes.size()));
            formatos.push_back(v.binario ? 1 : 0);
        }
        const QByteArray texto = comMarcadoresPosicionais(sql, nomes).toUtf8();
        // Result format 0 asks for text results, which texto() and valor() parse.
        if (!PQsendQueryParams(m_conexao, texto.constData(), static_cast<int>(valores.size()),
                               nullptr, ponteiros.data(), tamanhos.data(), formatos.data(), 0))
            falhar(mensagemConexao(), sql, parametros);
        // Set before anything else can fail, so the destructor knows the connection still owes
        // results.
        m_ativo = true;
        PQsetSingleRowMode(m_conexao);
        // The first result tells the columns (and any error of the
        // statement) before the first row is asked for.
        receber(parametros);
    }
    // PQclear accepts a null result. After abandonar() the handle is null, so nothing below
    // touches a broken connection.
    ~FontePostgres() override {
        PQclear(m_resultado);
        if (!m_ativo || !m_conexao) return;
        // Outside a transaction the server is told to stop sending; inside
        // one, a cancelled statement would abort the transaction, so the
        // rest is read and dropped.
        if (!m_emTransacao) {
            if (PGcancel* cancelar = PQgetCancel(m_conexao)) {
                char erro[256];
                PQcancel(cancelar, erro, sizeof erro);
                PQfreeCancel(cancelar);
            }
        }
        while (PGresult* r = PQgetResult(m_conexao)) PQclear(r);
    }
    FontePostgres(const FontePostgres&) = delete;
    FontePostgres& operator=(const FontePostgres&) = delete;

    // Everything is dropped without a call on the connection. proximo() then returns false, and
    // the destructor skips cancelling and draining.
    void abandonar() override {
        PQclear(m_resultado);
        m_resultado = nullptr;
        m_conexao = nullptr;
        m_ativo = false;
        m_temLinha = false;
        m_primeiraPendente = false;
    }

    // The constructor has already received the first result, so the first call only reports it.
    bool proximo() override {
        if (m_primeiraPendente) {
            m_primeiraPendente = false;
            return m_temLinha;
        }
        if (!m_temLinha) return false;
        // A result fetched whole may hold many rows; these are stepped through in memory before
        // anything more is asked of the server.
        if (m_linha + 1 < PQntuples(m_resultado)) {
            ++m_linha;
            return true;
        }
        // The whole result was already consumed, so no more rows will come.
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
        // libpq gives null as an empty string, so nullness comes from PQgetisnull, not from the
        // text.
        return PQgetisnull(m_resultado, m_linha, coluna) ? TipoNativo::Nulo
                                                         : m_tipos[size_t(coluna)];
    }
    QByteArrayView texto(int coluna) override {
        // The view points into the current PGresult. It is valid until the next receber() clears
        // that result.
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
                return QVariant::fromValue(b.toLongLong());
            case TipoNativo::Real:
                return b.toDouble();
            case TipoNativo::Booleano:
                // The server writes booleans as "t" or "f" in text output.
                return !b.isEmpty() && b.front() == 't';
            case TipoNativo::Data:
                return QDate::fromString(QLatin1StringView(b.data(), b.size()), Qt::ISODate);
            case TipoNativo::DataHora:
                return QDateTime::fromString(QLatin1StringView(b.data(), b.size()), Qt::ISODate);
            case TipoNativo::Hora:
                return QTime::fromString(QLatin1StringView(b.data(), b.size()), Qt::ISODate);
            case TipoNativo::Binario: {
                size_t n = 0;
                // The text form of a byte column is escaped; this decodes it to raw bytes, then
                // copies them and frees libpq's buffer.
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
        return QString::fromUtf8(PQerrorMessage(m_conexao)).trimmed();
    }

    // The next result: a row, or the end (then every result of the
    // statement is consumed and the connection is free again).
    void receber(const Parametros& parametros) {
        // A null result from PQgetResult means the statement has no more results. It counts as a
        // successful end with no rows.
        PQclear(m_resultado);
        m_resultado = PQgetResult(m_conexao);
        const ExecStatusType estado = m_resultado ? PQresultStatus(m_resultado) : PGRES_TUPLES_OK;
        // Columns are described once, from the first result that arrives. In single-row mode, that
        // is the first row's result or the final empty one.
        if (m_tipos.empty() && m_resultado) {
            for (int i = 0; i < PQnfields(m_resultado); ++i) {
                m_tipos.push_back(tipoPostgres(PQftype(m_resultado, i)));
                m_nomes << QString::fromUtf8(PQfname(m_resultado, i));
                m_colunasDriver.push_back(colunaPostgres(m_resultado, i));
            }
        }
        m_linha = 0;
        // One row in single-row mode: the statement is still active, and the next row comes from
        // the next call.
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
        // Here the result is the end of the stream or an error. Success with no rows gives an
        // empty message, so nothing is thrown.
        m_temLinha = false;
        const QString erro = estado == PGRES_TUPLES_OK || estado == PGRES_COMMAND_OK
                                 ? QString()
                                 : QString::fromUtf8(PQresultErrorMessage(m_resultado)).trimmed();
        // lock_not_available: lock_timeout ran out.
        const char* estadoSql =
            m_resultado ? PQresultErrorField(m_resultado, PG_DIAG_SQLSTATE) : nullptr;
        // Checked before the general failure, so a lock wait past its limit is reported as "in
        // use" rather than as an ordinary error.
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
    // True while the server may still send results for this statement on the connection.
    bool m_ativo = false;
    bool m_temLinha = false;
    int m_linha = 0;  // within m_resultado
    // True until the first proximo(), which returns the row the constructor already received.
    bool m_primeiraPendente = true;
};

}  // namespace

std::unique_ptr<FonteNativa> abrirFontePostgres(pg_conn* conexao, const QString& sql,
                                                const Parametros& parametros,
                                                const Dialeto& dialeto, bool emTransacao) {
    // The pg_conn type named in the header is the same type as libpq's PGconn.
    return std::make_unique<FontePostgres>(conexao, sql, parametros, dialeto, emTransacao);
}

}  // namespace rh::db::nativo
