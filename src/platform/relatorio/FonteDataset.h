#pragma once

#include "platform/relatorio/FonteDados.h"

namespace rh::db {
class Dataset;
}

namespace rh::relatorio {

// A report over an open dataset: walks its rows from the first (reading the
// pages it still needs) and hands out the fields' typed values. The dataset
// is left after its last row, as a printed report leaves it. Fields the
// report names and the dataset lacks (`camposAusentes`: a statement of
// another shape, such as the pensioners' one) print empty.
class FonteDataset : public FonteDados {
public:
    explicit FonteDataset(db::Dataset& dataset, QStringList camposAusentes = {})
        : m_dataset(dataset), m_ausentes(std::move(camposAusentes)) {}

    bool primeiro() override;
    bool proximo() override;
    QVariant valor(const QString& campo) const override;
    QStringList campos() const override;

private:
    db::Dataset& m_dataset;
    QStringList m_ausentes;
};

}  // namespace rh::relatorio
