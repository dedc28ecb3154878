#pragma once

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <deque>
#include <memory>
#include <optional>

#include "platform/db/Conexao.h"

namespace rh::db {

class Dataset;

// The connection a long forward-only read of `conexao`'s data should use:
// none (null: `conexao` itself), or a new one to the same database when a
// result partly read there would otherwise have to be read to its end first
// (PostgreSQL, outside a transaction).
std::unique_ptr<Conexao> conexaoParaLeituraSequencial(Conexao& conexao);

// Whether the cursor learns the number of rows before the first one.
enum class ContagemPrevia { Nao, Sim };

// Reads the rows of an open dataset's statement once, from the first to the
// last, keeping only the current one: the same statement, parameters and
// fields as the dataset (types, display formats, calculated fields), so the
// rows, their order and their texts are those the dataset shows. For a walk
// over a whole result (an export), where reading it into the dataset would
// hold every row in memory.
//
// On a backend that cannot keep a partly read result open beside another
// statement (PostgreSQL), a dataset still reading its rows would have to read
// all of them first; the cursor then reads through a connection of its own
// to the same database, unless a transaction is open on the dataset's
// connection (its changes are only visible there).
class CursorSequencial final : private LeituraPendente {
public:
    // Runs the statement; throws ErroBanco when the dataset is closed or the
    // statement fails.
    explicit CursorSequencial(Dataset& dataset, ContagemPrevia contagem = ContagemPrevia::Nao);
    ~CursorSequencial() override;
    CursorSequencial(const CursorSequencial&) = delete;
    CursorSequencial& operator=(const CursorSequencial&) = delete;

    // The number of rows, when asked for before reading; -1 otherwise.
    int total() const { return m_total; }
    // Moves to the next row (the first one on the first call); false after
    // the last. Throws ErroBanco when a row cannot be read, and
    // ErroConexaoPerdida when the connection broke before the last row: the
    // walk is not resumed, so that no row is given twice or skipped.
    bool proximo();

    int quantidadeCampos() const;
    // The current row's value of a field of the dataset, typed like it.
    QVariant valor(int indiceCampo) const;
    // Its text as the dataset shows it (the field's display format).
    QString texto(int indiceCampo) const;

private:
    void concluirLeitura() override;
    void conexaoPerdida() override;
    bool lerDaConsulta(QList<QVariant>& linha);
    void encerrarConsulta();

    Dataset& m_dataset;
    std::unique_ptr<Conexao> m_conexaoPropria;
    Conexao* m_conexao;
    std::optional<QSqlQuery> m_consulta;
    int m_colunasLidas = 0;                    // columns that come from the statement
    std::deque<QList<QVariant>> m_adiantadas;  // rows read ahead when the connection was needed
    QList<QVariant> m_linha;
    int m_total = -1;
    bool m_perdida = false;
};

}  // namespace rh::db
