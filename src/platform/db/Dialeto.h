#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "platform/db/Comando.h"
#include "platform/db/Esquema.h"
#include "platform/db/FuncaoSql.h"

namespace rh::db {

// The few places where the SQL of the supported backends differs. Every
// other statement of the program is written once, in SQL all of them accept.
// A new backend (for example the organisation's Oracle through ODBC) is a new
// subclass; windows never see which one is in use.
class Dialeto {
public:
    virtual ~Dialeto() = default;

    virtual QString nome() const = 0;  // "sqlite", "postgres", "sqlserver"
    virtual QString driverQt() const = 0;

    // Called once after the connection opens (functions, pragmas, settings).
    virtual void prepararConexao(QSqlDatabase& banco) const = 0;
    // How long a statement waits for what another connection holds (a row
    // lock; the file's write lock on the embedded database) before failing.
    virtual void definirEsperaBloqueio(QSqlDatabase& banco, int milissegundos) const = 0;

    // Whether a failed statement failed because the connection itself is
    // gone (the server restarted, the backend was ended, the network
    // dropped), as the driver's handle or the error tells.
    virtual bool conexaoPerdida(QSqlDatabase& /*banco*/, const QSqlError& /*erro*/) const {
        return false;
    }
    // Whether it failed because another connection held what it needed for
    // longer than the wait set by definirEsperaBloqueio.
    virtual bool registroEmUso(const QSqlError& erro) const = 0;

    // Date parts and the server's clock.
    virtual QString mes(const QString& expressao) const = 0;
    virtual QString ano(const QString& expressao) const = 0;
    virtual QString dia(const QString& expressao) const = 0;
    virtual QString hoje() const = 0;
    virtual QString agora() const = 0;
    // Whole years between a date and today (an age).
    virtual QString idadeEmAnos(const QString& expressaoData) const = 0;

    // The statement limited to its first n rows, the limit applied before any
    // ordering the caller wraps around it.
    virtual QString limitarLinhas(const QString& sql, int n) const;

    // Text concatenation of two or more expressions, null parts as empty.
    virtual QString concatenar(const QStringList& partes) const;

    // Accent-aware upper case and a case-sensitive LIKE: both backends are
    // set up so that plain UPPER() and LIKE already behave that way; these
    // exist for the callers that want to say so explicitly.
    virtual QString maiusculas(const QString& expressao) const {
        return "UPPER(" + expressao + ")";
    }
    virtual QString likeSensivel(const QString& expressao, const QString& padrao) const {
        return expressao + " LIKE " + padrao;
    }

    // Portuguese alphabetical order of a text the user reads ("ÂNGELA" and
    // "ÍTALO" among the A's and I's, not after "VÍTOR"): the expression as it
    // goes into an ORDER BY. Both backends sort with the same rules (ICU's
    // Portuguese collation), so a list comes out in the same order on either.
    virtual QString ordemAlfabetica(const QString& expressao) const {
        return expressao + " COLLATE " + colacaoPortugues();
    }
    virtual QString colacaoPortugues() const { return QStringLiteral("PORTUGUES"); }
    // A list statement (without ORDER BY) in the alphabetical order of some
    // of its result columns. The ORDER BY of a UNION, and on PostgreSQL of
    // any statement, names result columns only bare, never with a collation,
    // so the statement becomes a derived table ordered outside.
    QString listaEmOrdemAlfabetica(const QString& select, const QStringList& colunas) const;
    // Statements that create the collation in the database (run by a
    // migration of the core schema); none where each connection registers it.
    virtual QStringList criarColacaoPortugues() const { return {}; }

    // Substring search. The statements that create a substring index and
    // what keeps it (run by a migration once the table exists and holds its
    // rows).
    virtual QStringList criarIndiceTrechos(const DefIndiceTrechos& indice) const = 0;
    // A condition that lets the database answer, through the index, the
    // search `UPPER(coluna) LIKE padrao` (or, with `sensivelACaixa`,
    // `coluna LIKE padrao`) over a relation that exposes the index, without
    // changing which rows it finds: the search's own condition stays, this
    // one only narrows where the database looks. `padrao` is the LIKE pattern
    // as bound (the escape character is a backslash) and
    // `parametroPadrao` its placeholder. Empty when the index cannot narrow
    // this pattern (no run of three characters without a wildcard) or the
    // database uses the index by itself; parameters it needs are added to
    // `parametros`.
    struct FiltroTrechos {
        IndiceDeRelacao indice;
        QString coluna;  // the column's name in the relation
        QString padrao;
        QString parametroPadrao;
        bool sensivelACaixa = false;
    };
    virtual QString filtroTrechos(const FiltroTrechos& filtro, Parametros& parametros) const = 0;
    // The literal runs of a LIKE pattern (backslash escapes), split at its
    // wildcards.
    static QStringList trechosDoPadrao(const QString& padrao);

    // A set of integers in one bound parameter: a derived table, with the
    // columns ORDEM (1, 2, ... in the order given) and VALOR, of the values
    // in `parametro`, whose value is textoDeInteiros(...). A statement over
    // a set of keys is then one text, prepared once whatever their number.
    virtual QString tabelaDeInteiros(const QString& parametro) const = 0;
    static QString textoDeInteiros(const std::vector<qlonglong>& valores);

    // " RETURNING <coluna>" appended to an INSERT to read the new key.
    virtual QString retornando(const QString& coluna) const { return " RETURNING " + coluna; }

    // The next code of a table whose codes the program takes itself (its
    // highest plus one; 1 when empty), under a lock held to the end of the
    // open transaction, so that two writers never take the same code: the
    // statements to run in order inside the transaction, the last one
    // returning the code as NOVO_CODIGO. The embedded database takes its
    // write lock at once (a second writer waits for the first to finish).
    virtual QStringList proximoCodigoBloqueado(const QString& tabela, const QString& coluna) const;

    // DDL.
    virtual QString tipoColuna(const DefColuna& coluna) const = 0;
    virtual QString definicaoColuna(const DefColuna& coluna, bool chaveUnica) const;
    // Statements run after explicit keys were inserted into a table whose key
    // the database generates, so that the next generated key follows them.
    virtual QStringList ajustarGeradorDeChave(const QString& tabela,
                                              const QString& coluna) const = 0;
    // Partial unique index ("one active row per ..."), supported by both.
    virtual QString indiceUnicoParcial(const QString& nome, const QString& tabela,
                                       const QString& colunas, const QString& condicao) const;

    // A value as it must be bound for this backend (dates as ISO text on
    // SQLite, for example).
    virtual QVariant paraParametro(const QVariant& valor) const { return valor; }

    // Whether a partly read result may stay open while other statements run
    // on the same connection. When false the connection first finishes the
    // pending reads.
    virtual bool permiteLeiturasSimultaneas() const = 0;

    // Makes a function available to the statements of this connection. The
    // server keeps its functions in the database (created by migrations), so
    // only the embedded backend registers local implementations.
    virtual void registrarFuncao(QSqlDatabase&, const FuncaoSql&) const {}

    // Who works on this connection (user and workstation), handed to the
    // database so that what it records itself (triggers) can name them: a
    // setting of the server session, or functions registered on the embedded
    // connection. Empty texts clear them. A backend that cannot hold them
    // ignores the call.
    virtual void aplicarIdentidade(QSqlDatabase&, const QString& /*usuario*/,
                                   const QString& /*maquina*/) const {}
    // The SQL expression that reads the user or the workstation handed over
    // by aplicarIdentidade (null when none was).
    enum class ItemIdentidade { Usuario, Maquina };
    virtual QString identidade(ItemIdentidade) const { return QStringLiteral("NULL"); }
    // A column's value as text that reads the same on every backend: dates
    // "2024-01-02", date-times "2024-01-02 08:30:00", times "08:30:00",
    // numbers without trailing zeros beyond their declared places, null as
    // null.
    virtual QString textoEstavel(const QString& expressao, const DefColuna& coluna) const;

    static std::unique_ptr<Dialeto> criar(const QString& nome);
};

}  // namespace rh::db
