#pragma once

#include <QStringList>
#include <optional>

#include "platform/numero/Decimal.h"
#include "platform/relatorio/ItemTexto.h"

namespace rh::db {
class Dataset;
}

namespace rh::reports {

// Money and hours of the activity reports, in the Brazilian format.
inline const QString kFormatoDecimal = QStringLiteral("#,##0.00");

// An exact decimal read from a field value (the server's text or number);
// nullopt for a null or blank value. A value that is no number is an
// erros::ErroValidacao naming the field.
std::optional<numero::Decimal> decimalDoValor(const QVariant& valor, const QString& campo);

// A field holding an exact decimal (an amount, hours), printed in
// "#,##0.00" without passing through binary floating point.
class ItemDecimal : public relatorio::ItemTexto {
public:
    ItemDecimal(const QRectF& retanguloMm, const QString& campo);
    QString textoAtual(const relatorio::Linha& linha) const override;
    QStringList camposUsados() const override { return {m_campo}; }

private:
    QString m_campo;
};

// Exact sums of decimal fields over every row of a dataset (the report's
// rows, read before printing); a field the rows lack sums to zero. The
// dataset is left on its first row.
QList<numero::Decimal> somarExato(db::Dataset& dataset, const QStringList& campos);

}  // namespace rh::reports
