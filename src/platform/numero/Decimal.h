#pragma once

#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

#include "platform/erros/Erro.h"

namespace rh::numero {

// A value outside what a Decimal holds, or a text that is no number.
class ErroDecimal : public erros::ErroValidacao {
public:
    using ErroValidacao::ErroValidacao;
};

// How a result is brought to fewer decimal places.
enum class Arredondamento {
    MeioParaPar,         // to nearest, ties to the even digit (the currency arithmetic)
    MeioAfastandoDoZero  // to nearest, ties away from zero (NUMERIC(p,2) columns)
};

// An exact decimal with four decimal places, kept as an integer count of
// ten-thousandths: money, percentages and hours never pass through binary
// floating point. Products and quotients are computed exactly in 128 bits and
// rounded once, to the places and by the rule the caller names.
class Decimal {
public:
    static constexpr int kCasas = 4;
    static constexpr std::int64_t kEscala = 10000;

    constexpr Decimal() = default;
    static constexpr Decimal deDezMilesimos(std::int64_t v) { return Decimal(v); }
    static Decimal deInteiro(std::int64_t v);

    // The database's text: optional sign, digits, "." and up to four decimals
    // ("2200.00", "-0.5"); nullopt for anything else.
    static std::optional<Decimal> lerBanco(const QString& texto);
    // What the user types: digits with "," as the decimal separator and
    // optional "." thousand separators ("1.234,56"); nullopt for anything else.
    static std::optional<Decimal> lerDigitado(const QString& texto);

    std::int64_t dezMilesimos() const { return m_valor; }
    bool zero() const { return m_valor == 0; }

    // Canonical text with `casas` decimals (0..4) and "." as separator, as the
    // database reads it; the value must already have at most `casas` places.
    QString textoBanco(int casas = kCasas) const;
    // Display in the Brazilian convention ("." thousands, "," decimals) by a
    // pattern such as "###,###.00" or "#,##0.00": "0" a required digit, "#"
    // an optional one, "," grouping; rounds half away from zero.
    QString formatar(const QString& formato) const;

    Decimal arredondado(int casas, Arredondamento regra) const;

    // a × b, exact, rounded to four places by `regra`.
    static Decimal produto(Decimal a, Decimal b, Arredondamento regra);
    // a × b ÷ divisor, exact, rounded once to four places by `regra`.
    static Decimal produtoDividido(Decimal a, Decimal b, std::int64_t divisor,
                                   Arredondamento regra);

    friend constexpr auto operator<=>(Decimal, Decimal) = default;
    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);

private:
    constexpr explicit Decimal(std::int64_t v) : m_valor(v) {}
    std::int64_t m_valor = 0;
};

}  // namespace rh::numero
