#pragma once

#include "platform/relatorio/FonteDados.h"

#include <QHash>
#include <memory>

namespace rh::db {
class CursorSequencial;
class Dataset;
}  // namespace rh::db

namespace rh::relatorio {

// The rows of an open dataset read again, forward only, through a
// db::CursorSequencial: the same statement, parameters, field types and
// calculated fields, one row in memory whatever their number, and the
// dataset itself neither read further nor moved. Each primeiro() runs the
// statement again, so a report that reads its rows twice (the page count)
// can. The number of rows is counted by the database first, for progress.
//
// Fields the report names and the dataset lacks (`camposAusentes`) print
// empty, as in FonteDataset.
class FonteCursor : public FonteDados {
public:
    explicit FonteCursor(db::Dataset& dataset, const QStringList& camposAusentes = {});
    ~FonteCursor() override;

    bool primeiro() override;  // throws db::ErroBanco when the statement fails
    bool proximo() override;
    QVariant valor(const QString& campo) const override;
    QStringList campos() const override { return m_campos; }
    qint64 totalLinhas() const override;

private:
    db::Dataset& m_dataset;
    std::unique_ptr<db::CursorSequencial> m_cursor;
    QStringList m_campos;
    QHash<QString, int> m_indices;  // upper-case name -> dataset field
};

}  // namespace rh::relatorio
