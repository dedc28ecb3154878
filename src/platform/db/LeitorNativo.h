#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/db/Comando.h"
#include "platform/db/Conexao.h"
#include "platform/db/Esquema.h"

namespace rh::db {

// What a value of the current row is, as the database hands it over.
enum class TipoNativo : quint8 {
    Nulo,
    Inteiro,
    Real,  // floating point or exact decimal, as digits with a point
    Texto,
    Data,      // "yyyy-MM-dd"
    DataHora,  // "yyyy-MM-dd HH:mm:ss[.fff]"
    Hora,
    Booleano,
    Binario,
};

// A column of a result as Qt's driver of the backend describes it (its
// QSqlRecord): the name, the type that the driver's type maps to, and the
// length it reports (0 when none). Read after the first row (SQLite types a
// column without a declared type by the storage class of the first row).
struct ColunaDoDriver {
    QString nome;
    TipoDado tipo = TipoDado::Texto;
    int tamanho = 0;
};

// The program's type for a Qt type of a driver's field.
TipoDado tipoDoTipoQt(int idTipoQt);

// The reading side of one backend (SQLite, PostgreSQL, or any other through
// Qt's driver); see LeitorNativo.
class FonteNativa {
public:
    virtual ~FonteNativa() = default;
    virtual bool proximo() = 0;
    virtual int quantidadeColunas() const = 0;
    virtual QString nomeColuna(int coluna) const = 0;
    virtual TipoNativo tipo(int coluna) const = 0;
    virtual QByteArrayView texto(int coluna) = 0;
    virtual QVariant valor(int coluna) = 0;
    // An integer or floating-point column's value without going through
    // its text where the backend holds it as a number.
    virtual qlonglong inteiro(int coluna) { return texto(coluna).toLongLong(); }
    virtual double real(int coluna) { return texto(coluna).toDouble(); }
    virtual ColunaDoDriver colunaDoDriver(int coluna) const = 0;
    // The connection broke: let go of it without another call on it.
    virtual void abandonar() {}
};

// Reads the rows of a statement once, from the first to the last, straight
// from the connection's own database handle: the values come as the
// database's UTF-8 bytes with a type tag, without building a Qt value per
// column (the cost that dominates a walk over a whole result through Qt's
// drivers). SQLite steps its statement; PostgreSQL sends the statement with
// its parameters and receives the rows one at a time (libpq's single-row
// mode). Other backends read through Qt's driver behind the same interface.
//
// Parameters stay bound (":NAME" as everywhere in the program). The reader
// runs on the connection as it is, inside its open transaction if any. When
// the connection is needed for another statement (PostgreSQL) or its
// transaction ends, the rest of the rows is read into memory first and
// walked from there. Failures throw ErroBanco with the database's message;
// when the connection broke, ErroConexaoPerdida (a statement that had not
// begun to send rows is run again once on the restored connection, outside a
// transaction; rows already walked are never sent twice).
// Who finishes a partly read result when the connection is needed (see
// LeituraPendente): the reader itself, or the object that owns it and reads
// its rows into a store of its own (a dataset), which also calls
// abandonarConexao() when the connection breaks.
enum class RegistroLeitura { Proprio, PeloDono };

class LeitorNativo final : private LeituraPendente {
public:
    LeitorNativo(Conexao& conexao, const QString& sql, const Parametros& parametros = {},
                 RegistroLeitura registro = RegistroLeitura::Proprio);
    ~LeitorNativo() override;
    LeitorNativo(const LeitorNativo&) = delete;
    LeitorNativo& operator=(const LeitorNativo&) = delete;

    // Moves to the next row (the first one on the first call); false after
    // the last.
    bool proximo();

    int quantidadeColunas() const { return m_fonte->quantidadeColunas(); }
    QString nomeColuna(int coluna) const { return m_fonte->nomeColuna(coluna); }
    TipoNativo tipo(int coluna) const { return m_fonte->tipo(coluna); }
    bool nulo(int coluna) const { return tipo(coluna) == TipoNativo::Nulo; }
    // The value's text as UTF-8 (digits for numbers, ISO forms for dates;
    // empty for null), valid until the next row or until another statement
    // runs on the connection.
    QByteArrayView texto(int coluna) const { return m_fonte->texto(coluna); }
    // An integer column's value; `ok` false (and 0) for null or another text.
    qlonglong inteiro(int coluna, bool* ok = nullptr) const;
    // The value as Qt's driver of the backend gives it (integers as
    // qlonglong, decimals as double, dates of PostgreSQL as QDate, texts as
    // QString, null as an invalid QVariant): for the places that need a
    // typed value.
    QVariant valor(int coluna) const { return m_fonte->valor(coluna); }
    // An integer column's value (a floating-point one's, for real()); the
    // column must not be null.
    qlonglong inteiroDireto(int coluna) const { return m_fonte->inteiro(coluna); }
    double real(int coluna) const { return m_fonte->real(coluna); }
    ColunaDoDriver colunaDoDriver(int coluna) const { return m_fonte->colunaDoDriver(coluna); }
    // For an owner that registers itself: the connection broke; the reader
    // lets go of it and its next row throws ErroConexaoPerdida.
    void abandonarConexao() { conexaoPerdida(); }

    const QString& sql() const { return m_sql; }
    // Whether the rows come straight from the database's handle (SQLite,
    // PostgreSQL) rather than through Qt's driver.
    bool direto() const { return m_direto; }

private:
    void concluirLeitura() override;
    void conexaoPerdida() override;
    void criarFonte(const Parametros& parametros);
    void encerrar();

    Conexao& m_conexao;
    QString m_sql;
    std::unique_ptr<FonteNativa> m_fonte;
    enum class Estado { AntesDaPrimeira, EmLinha, Fim } m_estado = Estado::AntesDaPrimeira;
    bool m_registrado = false;
    bool m_direto = false;
    bool m_perdida = false;  // its connection broke while rows were still to come
    bool m_emTransacao = false;
};

}  // namespace rh::db
