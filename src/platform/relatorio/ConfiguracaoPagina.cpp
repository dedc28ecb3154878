/*
 * Turns a report's paper choice into Qt page objects and checks that it can print. The named sizes
 * map to QPageSize constants, and a custom size becomes an exact millimetre page. Landscape is
 * obtained by transposing the portrait size. problema reports the first fault it finds, checking
 * size, then margins, then printable area.
 */
#include "platform/relatorio/ConfiguracaoPagina.h"

namespace rh::relatorio {

void ConfiguracaoPagina::setTamanhoPersonalizado(const QSizeF& mm) {
    m_tamanho = TamanhoPapel::Personalizado;
    m_personalizado = mm;
}

QPageSize ConfiguracaoPagina::tamanhoPagina() const {
    switch (m_tamanho) {
        case TamanhoPapel::A4:
            return QPageSize(QPageSize::A4);
        case TamanhoPapel::Carta:
            return QPageSize(QPageSize::Letter);
        case TamanhoPapel::Oficio:
            return QPageSize(QPageSize::Legal);
        case TamanhoPapel::JisB5:
            return QPageSize(QPageSize::JisB5);
        case TamanhoPapel::Personalizado:
            break;
    }
    // ExactMatch keeps the custom dimensions instead of letting Qt snap them to a nearby standard
    // size.
    return QPageSize(m_personalizado, QPageSize::Millimeter, QStringLiteral("Personalizado"),
                     QPageSize::ExactMatch);
}

QSizeF ConfiguracaoPagina::tamanhoMm() const {
    const QSizeF retrato = tamanhoPagina().size(QPageSize::Millimeter);
    // A4 in landscape, for example, gives 297 × 210 mm.
    return m_orientacao == Orientacao::Paisagem ? retrato.transposed() : retrato;
}

QPageLayout ConfiguracaoPagina::layoutPagina() const {
    return QPageLayout(
        tamanhoPagina(),
        m_orientacao == Orientacao::Paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Checks run in order and the first failing one is returned. With A4 portrait and left and right
// margins of 110 mm, the useful width is 210 − 220 = −10, so the last message applies.
QString ConfiguracaoPagina::problema() const {
    if (m_tamanho == TamanhoPapel::Personalizado &&
        (m_personalizado.width() <= 0 || m_personalizado.height() <= 0)) {
        return QStringLiteral("O tamanho do papel (%1 × %2 mm) é inválido.")
            .arg(m_personalizado.width())
            .arg(m_personalizado.height());
    }
    if (m_margens.esquerda < 0 || m_margens.direita < 0 || m_margens.superior < 0 ||
        m_margens.inferior < 0) {
        return QStringLiteral("As margens da página não podem ser negativas.");
    }
    if (larguraUtilMm() <= 0 || alturaUtilMm() <= 0) {
        return QStringLiteral("As margens não deixam espaço para imprimir na página.");
    }
    return {};
}

}  // namespace rh::relatorio
