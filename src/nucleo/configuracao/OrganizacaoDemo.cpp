/*
 * Holds the demo organisation's fixed identity, built once on first call as a function-local
 * static and returned by reference. It also provides a fixed reference date for demo data and a
 * function that folds later dates back onto or before that reference.
 */
#include "nucleo/configuracao/OrganizacaoDemo.h"

namespace rh::nucleo {

const OrganizacaoDemo& organizacaoDemo() {
    static const OrganizacaoDemo o{
        QStringLiteral("INSTITUTO FEDERAL MARVEN"),
        QStringLiteral("IFMV"),
        QStringLiteral("MINISTÉRIO DA EDUCAÇÃO"),
        QStringLiteral("SECRETARIA DE EDUCAÇÃO PROFISSIONAL E TECNOLÓGICA"),
        QStringLiteral("marven.edu.br"),
        QStringLiteral("Belém"),
        QStringLiteral("PA"),
        QStringLiteral("Pará"),
        QStringLiteral("91"),
        {QStringLiteral("BELÉM"), QStringLiteral("ANANINDEUA"), QStringLiteral("MARITUBA"),
         QStringLiteral("CASTANHAL")},
    };
    return o;
}

QDate dataReferenciaDemo() {
    return QDate(2024, 6, 30);
}

QDate ateAReferenciaDemo(const QDate& data) {
    const QDate referencia = dataReferenciaDemo();
    if (!data.isValid() || data <= referencia) return data;
    // Invalid and earlier dates pass unchanged. A date 400 days past the reference maps to 400 %
    // 365 = 35 days before it.
    return referencia.addDays(-(referencia.daysTo(data) % 365));
}

}  // namespace rh::nucleo
