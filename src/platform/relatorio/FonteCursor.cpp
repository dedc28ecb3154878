/*
 * Adapts a dataset to a report source through a new sequential cursor for each pass, with
 * upper-cased field names mapped to dataset indices once at construction.
 */
#include "platform/relatorio/FonteCursor.h"

#include "platform/db/CursorSequencial.h"
#include "platform/db/Dataset.h"

namespace rh::relatorio {

FonteCursor::FonteCursor(db::Dataset& dataset, const QStringList& camposAusentes)
    : m_dataset(dataset) {
    for (int i = 0; i < dataset.quantidadeCampos(); ++i) {
        const QString nome = dataset.campo(i).nome();
        m_campos << nome;
        m_indices.insert(nome.toUpper(), i);
    }
    // Absent fields are listed but get no index, so valor returns null for them.
    for (const QString& ausente : camposAusentes)
        if (!m_campos.contains(ausente, Qt::CaseInsensitive)) m_campos << ausente;
}

FonteCursor::~FonteCursor() = default;

bool FonteCursor::primeiro() {
    // Releasing first means the previous cursor is gone before the statement runs again.
    m_cursor.reset();
    m_cursor = std::make_unique<db::CursorSequencial>(m_dataset, db::ContagemPrevia::Sim);
    return m_cursor->proximo();
}

bool FonteCursor::proximo() {
    return m_cursor && m_cursor->proximo();
}

QVariant FonteCursor::valor(const QString& campo) const {
    const auto indice = m_indices.constFind(campo.toUpper());
    if (!m_cursor || indice == m_indices.constEnd()) return {};
    return m_cursor->valor(*indice);
}

qint64 FonteCursor::totalLinhas() const {
    // This is -1 before the first primeiro, the value FonteDados uses for an unknown total.
    return m_cursor ? m_cursor->total() : -1;
}

}  // namespace rh::relatorio
