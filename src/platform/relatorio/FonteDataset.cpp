/*
 * Exposes an open dataset as a report source by moving the dataset itself, opening it first if it
 * is closed.
 */
#include "platform/relatorio/FonteDataset.h"

#include "platform/db/Dataset.h"

namespace rh::relatorio {

bool FonteDataset::primeiro() {
    if (!m_dataset.ativo()) m_dataset.abrir();
    m_dataset.primeiro();
    return !m_dataset.vazio();
}

bool FonteDataset::proximo() {
    m_dataset.proximo();
    return !m_dataset.noFim();
}

QVariant FonteDataset::valor(const QString& campo) const {
    // The name is looked up first only when absent fields were declared, so a field missing from
    // the dataset yields null.
    if (!m_ausentes.isEmpty() && !m_dataset.procurarCampo(campo)) return {};
    return m_dataset.valor(campo);
}

QStringList FonteDataset::campos() const {
    QStringList nomes;
    for (int i = 0; i < m_dataset.quantidadeCampos(); ++i) nomes << m_dataset.campo(i).nome();
    for (const QString& ausente : m_ausentes)
        if (!nomes.contains(ausente, Qt::CaseInsensitive)) nomes << ausente;
    return nomes;
}

}  // namespace rh::relatorio
