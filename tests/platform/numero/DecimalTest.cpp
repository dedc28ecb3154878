// The exact decimal: reading the database's and the user's texts, writing
// the database's text, rounding by both rules, and the Brazilian display.
#include <gtest/gtest.h>

#include "platform/numero/Decimal.h"

using rh::numero::Arredondamento;
using rh::numero::Decimal;
using rh::numero::ErroDecimal;

namespace {

// Parses database text through lerBanco. A text that does not parse fails the check with the text
// in the message, and a default Decimal is returned so the caller's own comparison still runs.
Decimal d(const char* texto) {
    const auto v = Decimal::lerBanco(QString::fromLatin1(texto));
    EXPECT_TRUE(v.has_value()) << texto;
    return v.value_or(Decimal());
}

TEST(DecimalTest, LeTextosDoBancoEDoUsuario) {
    struct Caso {
        const char* texto;
        bool digitado;
        std::optional<std::int64_t> esperado;
    };
    // The expected values show the internal unit is ten-thousandths: "2200.00" is 22000000 and
    // "0.0001" is 1. The database text takes a dot and up to four places, never a comma. It
    // rejects more than 14 integer digits. The typed text takes a comma for decimals and dots only
    // as full thousand groups. It rejects a lone dot as the decimal mark, a minus sign, a fifth
    // place and a group like "1.23,4".
    const Caso casos[] = {
        {"2200.00", false, 22000000},
        {"-0.5", false, -5000},
        {"0.0001", false, 1},
        {"12", false, 120000},
        {"1.23456", false, std::nullopt},
        {"1,5", false, std::nullopt},
        {"abc", false, std::nullopt},
        {"", false, std::nullopt},
        {"123456789012345", false, std::nullopt},  // more than 14 integer digits
        {"1.234,56", true, 12345600},
        {"1234,56", true, 12345600},
        {"2,2", true, 22000},
        {"0,0001", true, 1},
        {"1.23,4", true, std::nullopt},
        {"1.5", true, std::nullopt},
        {"-1", true, std::nullopt},
        {"1,23456", true, std::nullopt},
        {"12a", true, std::nullopt},
    };
    for (const auto& c : casos) {
        const QString t = QString::fromLatin1(c.texto);
        const auto v = c.digitado ? Decimal::lerDigitado(t) : Decimal::lerBanco(t);
        // A mismatch in whether the text parsed stops the loop before the optional expected value
        // is dereferenced.
        ASSERT_EQ(v.has_value(), c.esperado.has_value()) << c.texto;
        if (v) {
            EXPECT_EQ(v->dezMilesimos(), *c.esperado) << c.texto;
        }
    }
}

TEST(DecimalTest, TextoDoBancoComAsCasasDaColuna) {
    // textoBanco pads to the column's places, so "2200" becomes "2200.00". With no argument it
    // writes four places, so "2.2" becomes "2.2000". The largest value, 14 integer digits and four
    // places, comes back unchanged.
    EXPECT_EQ(d("2200").textoBanco(2), QStringLiteral("2200.00"));
    EXPECT_EQ(d("-0.05").textoBanco(2), QStringLiteral("-0.05"));
    EXPECT_EQ(d("2.2").textoBanco(), QStringLiteral("2.2000"));
    EXPECT_EQ(d("99999999999999.9999").textoBanco(), QStringLiteral("99999999999999.9999"));
    // A value with more places than the column is never cut silently.
    EXPECT_THROW((void)d("1.005").textoBanco(2), ErroDecimal);
}

TEST(DecimalTest, ArredondaPorCadaRegra) {
    struct Caso {
        const char* valor;
        int casas;
        const char* meioParaPar;
        const char* afastando;
    };
    // MeioParaPar sends an exact half to the even digit: 0.005 gives 0.00, 0.015 gives 0.02 and
    // 2.5 gives 2. MeioAfastandoDoZero moves it away from zero and keeps the sign, so -0.005 gives
    // -0.01. Values off the half, like 1.0049 and 1.0051, round the same under both rules.
    const Caso casos[] = {
        {"0.005", 2, "0.00", "0.01"},   {"0.015", 2, "0.02", "0.02"},
        {"-0.005", 2, "0.00", "-0.01"}, {"-0.015", 2, "-0.02", "-0.02"},
        {"2.5", 0, "2", "3"},           {"3.5", 0, "4", "4"},
        {"1.0049", 2, "1.00", "1.00"},  {"1.0051", 2, "1.01", "1.01"},
    };
    for (const auto& c : casos) {
        // Each expected result is itself parsed, so equality compares exact decimals and not
        // texts.
        EXPECT_EQ(d(c.valor).arredondado(c.casas, Arredondamento::MeioParaPar), d(c.meioParaPar))
            << c.valor;
        EXPECT_EQ(d(c.valor).arredondado(c.casas, Arredondamento::MeioAfastandoDoZero),
                  d(c.afastando))
            << c.valor;
    }
}

TEST(DecimalTest, ProdutosExatosArredondadosUmaVez) {
    // 0.00015 and 0.00025 are ties at the fourth place.
    EXPECT_EQ(Decimal::produto(d("1.5"), d("0.0001"), Arredondamento::MeioParaPar), d("0.0002"));
    EXPECT_EQ(Decimal::produto(d("2.5"), d("0.0001"), Arredondamento::MeioParaPar), d("0.0002"));
    EXPECT_EQ(Decimal::produto(d("2.5"), d("0.0001"), Arredondamento::MeioAfastandoDoZero),
              d("0.0003"));
    // produtoDividido keeps the exact product 2.2 × 10000 = 22000 before dividing by 100, giving
    // 220 with no intermediate rounding.
    EXPECT_EQ(Decimal::produtoDividido(d("2.2"), d("10000"), 100, Arredondamento::MeioParaPar),
              d("220"));
    // 0.1 × 3 is exactly 0.3 (binary floating point gives 0.30000000000000004).
    EXPECT_EQ(Decimal::produto(d("0.1"), d("3"), Arredondamento::MeioParaPar), d("0.3"));
    EXPECT_EQ(d("0.1") + d("0.2"), d("0.3"));
    // Two 14-digit values multiply past the representable range, and produto throws ErroDecimal. A
    // zero divisor in produtoDividido throws as well.
    EXPECT_THROW((void)Decimal::produto(d("99999999999999"), d("99999999999999"),
                                        Arredondamento::MeioParaPar),
                 ErroDecimal);
    EXPECT_THROW((void)Decimal::produtoDividido(d("1"), d("1"), 0, Arredondamento::MeioParaPar),
                 ErroDecimal);
}

TEST(DecimalTest, FormatosDeExibicaoNaConvencaoBrasileira) {
    struct Caso {
        const char* valor;
        const char* formato;
        const char* esperado;
    };
    // In the pattern a comma marks thousand groups and a dot the decimals; they print as a dot and
    // a comma. '#' prints a digit only if present, so 0.5 gives ",50", while '0' forces one,
    // giving "0,50". The value is rounded to the pattern's places away from zero: -1234.005 gives
    // -1.234,01 and 0.125 gives 0,13. "0000000" pads 123 to seven digits.
    const Caso casos[] = {
        {"1234.5", "###,###.00", "1.234,50"},
        {"1234567.891", "###,###.00", "1.234.567,89"},
        {"0.5", "###,###.00", ",50"},
        {"0.5", "#,##0.00", "0,50"},
        {"0", "#,##0.00", "0,00"},
        {"99999999.99", "#,##0.00", "99.999.999,99"},
        {"-1234.005", "#,##0.00", "-1.234,01"},
        {"0.125", "#,##0.00", "0,13"},
        {"123", "0000000", "0000123"},
    };
    // The failure message carries both value and pattern, since several cases share a value.
    for (const auto& c : casos)
        EXPECT_EQ(d(c.valor).formatar(QString::fromLatin1(c.formato)),
                  QString::fromLatin1(c.esperado))
            << c.valor << " " << c.formato;
}

}  // namespace
