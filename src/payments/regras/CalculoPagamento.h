#pragma once

#include <optional>

#include "platform/numero/Decimal.h"

namespace rh::payments {

// What values one payment: P, the percentage of the activity's percentage row
// (2.2 means 2.2 %); V, the active highest salary; H, the hours worked; M, the
// percentage row's VALORMINIMO, which takes the place of the hourly value
// when it is not greater.
struct EntradaPagamento {
    numero::Decimal percentual;
    numero::Decimal vencimento;
    numero::Decimal horas;
    std::optional<numero::Decimal> valorMinimo;
};

// The two figures of a payment: as computed (four places) and as stored in
// HORAMAXTRABALHADA NUMERIC(9,2) and VALOR NUMERIC(10,2).
struct ResultadoPagamento {
    numero::Decimal horaMaxTrabalhada;
    numero::Decimal valor;
    numero::Decimal horaMaxTrabalhadaGravada;
    numero::Decimal valorGravado;
};

// The payment computation of the activities window (dbeQtdHorasExit):
// hourly value P / 100 × V; amount H × the lesser of it and M (M when they
// are equal, the hourly value when there is no M). Throws numero::ErroDecimal
// with a message for the user when a figure does not fit its column.
class CalculoPagamento {
public:
    static constexpr std::int64_t kLimiteHoraMax = 999999999;  // 9,999,999.99 in cents
    static constexpr std::int64_t kLimiteValor = 9999999999;   // 99,999,999.99 in cents

    static ResultadoPagamento calcular(const EntradaPagamento& entrada);
};

}  // namespace rh::payments
