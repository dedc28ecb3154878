/*
 * Reads field values as exact decimals and uses them in two ways: to draw single values and to
 * total whole datasets. decimalDoValor converts one value, ItemDecimal formats it for each row,
 * and somarExato adds it up over every row.
 */
#include "reports/atividades/ValoresExatos.h"

#include "platform/db/Dataset.h"
#include "platform/relatorio/Linha.h"

namespace rh::reports {

std::optional<numero::Decimal> decimalDoValor(const QVariant& valor, const QString& campo) {
    // Invalid, null or all-blank values mean no number, so they print empty and add nothing to a
    // sum.
    if (!valor.isValid() || valor.isNull()) return std::nullopt;
    const QString texto = valor.toString().trimmed();
    if (texto.isEmpty()) return std::nullopt;
    const std::optional<numero::Decimal> d = numero::Decimal::lerBanco(texto);
    if (!d)
        throw erros::ErroValidacao(
            QStringLiteral("O campo %1 não contém um número válido: \"%2\".").arg(campo, texto));
    return d;
}

ItemDecimal::ItemDecimal(const QRectF& retanguloMm, const QString& campo)
    : ItemTexto(retanguloMm), m_campo(campo) {}

QString ItemDecimal::textoAtual(const relatorio::Linha& linha) const {
    const std::optional<numero::Decimal> d = decimalDoValor(linha.valor(m_campo), m_campo);
    return d ? comPrefixoESufixo(d->formatar(kFormatoDecimal)) : QString();
}

QList<numero::Decimal> somarExato(db::Dataset& dataset, const QStringList& campos) {
    // One sum per field, in the order of campos, each starting at zero.
    QList<numero::Decimal> somas(campos.size());
    for (dataset.primeiro(); !dataset.noFim(); dataset.proximo())
        for (int i = 0; i < campos.size(); ++i) {
            // A field the rows lack (pensioners listed in this layout) sums to zero.
            const db::Campo* campo = dataset.procurarCampo(campos.at(i));
            if (!campo) continue;
            if (const auto d = decimalDoValor(campo->valor(), campos.at(i)))
                somas[i] = somas[i] + *d;
        }
    // Rewinds so that whoever reads the dataset next starts at the first row.
    dataset.primeiro();
    return somas;
}

}  // namespace rh::reports
