#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/FuncaoSql.h"

namespace rh::db {

class Conexao;

// Column types as the program sees them. SQLite does not report declared
// types reliably, so every table and view the program reads is described
// here once and the dataset types its fields from this description.
enum class TipoDado { Texto, Inteiro, Numero, Data, DataHora, Hora, Booleano, Memo, Blob };

struct DefColuna {
    QString nome;
    TipoDado tipo = TipoDado::Texto;
    int tamanho = 0;               // characters for text; 0 = unbounded
    bool chave = false;            // part of the primary key
    bool geradaPeloBanco = false;  // key assigned by the database on insert
    bool obrigatoria = false;      // NOT NULL in the database
    QString padrao;                // DEFAULT clause, portable SQL
    int casas = 0;                 // exact decimal: places (tamanho holds its digits)
};

struct DefTabela {
    QString nome;
    QList<DefColuna> colunas;
    QStringList restricoes;  // portable table constraints (FOREIGN KEY ..., UNIQUE ...)

    const DefColuna* coluna(const QString& nomeColuna) const;
    QStringList chaves() const;
};

// A view: its statement is portable SQL, or one text per dialect when the
// backends differ (keyed by Dialeto::nome()). The columns type the view.
struct DefVisao {
    QString nome;
    QList<DefColuna> colunas;
    QString sql;
    QHash<QString, QString> sqlPorDialeto;
};

// An index made for substring search ("contains") over the upper case of a
// text column of a table (UPPER as the searches fold it), kept by the
// database itself: SQLite's FTS5 with the trigram tokenizer, filled by
// triggers of the table; PostgreSQL's pg_trgm over UPPER(column). The
// relations that show the column under the table's key are listed, so a
// search over a view finds it too.
struct DefIndiceTrechos {
    QString nome;    // the FTS5 table or the index
    QString tabela;  // the table whose column is indexed
    QString coluna;
    QString chave;  // its integer key (the FTS5 table's rowid)
    struct Exposicao {
        QString relacao;  // the table itself, or a view over it
        QString coluna;   // the indexed column's name in it
        QString chave;    // the column of the relation that holds the table's key
    };
    QList<Exposicao> exposicoes;
};

// Where a relation's column is indexed for substring search: the index and
// the relation's key column.
struct IndiceDeRelacao {
    const DefIndiceTrechos* indice = nullptr;
    QString chave;
};

// The catalogue of every relation the program knows, shared by the whole
// run. Lookups are case-insensitive, as in the database.
class Catalogo {
public:
    void registrar(const DefTabela& tabela);
    void registrar(const DefVisao& visao);
    // A function the statements call; every connection opened with this
    // catalogue makes it available (see Dialeto::registrarFuncao).
    void registrar(const FuncaoSql& funcao);
    const std::vector<FuncaoSql>& funcoes() const { return m_funcoes; }
    void registrar(const DefIndiceTrechos& indice);
    // The substring index of a relation's column; no index when none.
    IndiceDeRelacao indiceTrechos(const QString& relacao, const QString& coluna) const;
    // A step every connection opened with this catalogue runs right after it
    // opens (for functions that need the connection itself).
    void registrarPreparacao(std::function<void(Conexao&)> preparacao);
    const std::vector<std::function<void(Conexao&)>>& preparacoes() const { return m_preparacoes; }

    const DefTabela* tabela(const QString& nome) const;
    const DefVisao* visao(const QString& nome) const;
    // The column of a relation (table or view); nullptr when unknown.
    const DefColuna* coluna(const QString& relacao, const QString& coluna) const;
    // A column known by name in any relation, for a value no relation of the
    // statement explains (an expression under a column's name); nullptr when
    // no relation has it. Relations that give the name different types make
    // it ambiguous: then no declaration is right, and ErroBanco names them.
    const DefColuna* colunaPorNome(const QString& coluna) const;
    // Names declared with different types, each with its "RELATION (type)"
    // declarations.
    const QHash<QString, QStringList>& colunasAmbiguas() const { return m_ambiguas; }

private:
    void registrarNomes(const QString& relacao, const QList<DefColuna>& colunas);

    QHash<QString, DefTabela> m_tabelas;
    QHash<QString, DefVisao> m_visoes;
    QHash<QString, DefColuna> m_porNome;
    QHash<QString, QStringList> m_porNomeOrigens;  // "RELATION (type)" of each name
    QHash<QString, QStringList> m_ambiguas;
    std::vector<FuncaoSql> m_funcoes;
    std::vector<std::function<void(Conexao&)>> m_preparacoes;
    std::vector<DefIndiceTrechos> m_indicesTrechos;
};

// Convenience builders that keep schema declarations short.
DefColuna texto(const QString& nome, int tamanho = 0);
DefColuna inteiro(const QString& nome);
DefColuna numero(const QString& nome);
// An exact decimal of `digitos` digits of which `casas` decimals (money,
// percentages): NUMERIC(digitos,casas) on PostgreSQL, its canonical text on
// SQLite, so that no value passes through binary floating point.
DefColuna decimal(const QString& nome, int digitos, int casas);
DefColuna data(const QString& nome);
DefColuna dataHora(const QString& nome);
DefColuna memo(const QString& nome);
DefColuna chaveGerada(const QString& nome);
DefColuna chave(DefColuna coluna);
DefColuna obrigatoria(DefColuna coluna);

}  // namespace rh::db
