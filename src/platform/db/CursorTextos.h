#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/CursorSequencial.h"
#include "platform/db/LeitorNativo.h"

namespace rh::db {

class Dataset;

// Reads the rows of an open dataset's statement once, like CursorSequencial,
// but gives only the display texts of chosen fields, as UTF-8 bytes, read
// through the connection's own handle (LeitorNativo): for the exports whose
// files hold texts only. The texts are those CursorSequencial::texto gives:
// texts, whole numbers and dates in the common "dd/mm/yyyy" form are taken
// from the database's bytes as they are; every other value goes through the
// dataset's conversion and display format.
//
// Calculated fields need every column of the row as values; a cursor over
// them is refused (aceita() tells beforehand).
class CursorTextos final {
public:
    // Runs the statement; throws ErroBanco when the dataset is closed, a
    // chosen field is calculated or the statement fails.
    CursorTextos(Dataset& dataset, QList<int> campos,
                 ContagemPrevia contagem = ContagemPrevia::Nao);
    ~CursorTextos();
    CursorTextos(const CursorTextos&) = delete;
    CursorTextos& operator=(const CursorTextos&) = delete;

    // Whether the chosen fields can be read this way.
    static bool aceita(const Dataset& dataset, const QList<int>& campos);

    int total() const { return m_total; }
    bool proximo();
    // The display text of the i-th chosen field of the current row, valid
    // until the next row.
    QByteArrayView texto(qsizetype i) const { return m_textos[size_t(i)]; }
    const std::vector<QByteArrayView>& textos() const { return m_textos; }

private:
    QByteArrayView textoDoCampo(qsizetype i);

    Dataset& m_dataset;
    QList<int> m_campos;
    std::unique_ptr<Conexao> m_conexaoPropria;
    std::optional<LeitorNativo> m_leitor;
    std::vector<QByteArrayView> m_textos;
    std::vector<QByteArray> m_convertidos;  // texts built for the current row
    int m_total = -1;
};

}  // namespace rh::db
