#pragma once

#include <QHash>
#include <functional>

#include "platform/relatorio/FonteDados.h"

namespace rh::reports {

// The rows of another source with columns computed from each row (a value
// read elsewhere, a value shown only under a condition).
class FonteAcrescida : public relatorio::FonteDados {
public:
    using Calculo = std::function<QVariant(const relatorio::FonteDados& linha)>;

    explicit FonteAcrescida(relatorio::FonteDados& base) : m_base(base) {}
    void acrescentar(const QString& campo, const Calculo& calculo) {
        m_calculos.insert(campo, calculo);
    }

    bool primeiro() override { return m_base.primeiro(); }
    bool proximo() override { return m_base.proximo(); }
    QVariant valor(const QString& campo) const override {
        const auto it = m_calculos.constFind(campo);
        return it == m_calculos.constEnd() ? m_base.valor(campo) : (*it)(m_base);
    }
    QStringList campos() const override { return m_base.campos() + m_calculos.keys(); }

private:
    relatorio::FonteDados& m_base;
    QHash<QString, Calculo> m_calculos;
};

}  // namespace rh::reports
