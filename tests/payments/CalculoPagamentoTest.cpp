// The payment computation, case by case against the expected table that
// gerar_tabela_calculo.py writes with Python's decimal module (the worked
// cases, ties at the fourth and the second place, values at the columns'
// limits, and a seeded sample).
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include "payments/regras/CalculoPagamento.h"

using rh::numero::Decimal;
using rh::payments::CalculoPagamento;
using rh::payments::EntradaPagamento;

namespace {

// Parses one table cell as a decimal. An unreadable cell records a failure, but the test goes on
// with a default Decimal so the row's other columns are still checked.
Decimal ler(const QString& t) {
    const auto v = Decimal::lerBanco(t);
    if (!v) ADD_FAILURE() << "número inválido na tabela: " << t.toStdString();
    return v.value_or(Decimal());
}

TEST(CalculoPagamentoTest, ConfereComATabelaDeReferencia) {
    // The table's path comes from the RH_TABELA_CALCULO macro, so the test reads whatever file the
    // build points it at.
    QFile arquivo(QStringLiteral(RH_TABELA_CALCULO));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly | QIODevice::Text));
    int casos = 0;
    int recusados = 0;
    while (!arquivo.atEnd()) {
        const QString linha = QString::fromUtf8(arquivo.readLine()).trimmed();
        if (linha.isEmpty()) continue;
        const QStringList c = linha.split(QLatin1Char('\t'));
        // Each row has eight tab-separated columns: percentage, salary, hours, minimum (or "-" for
        // none), then the four expected results.
        ASSERT_EQ(c.size(), 8) << linha.toStdString();
        EntradaPagamento e{ler(c[0]), ler(c[1]), ler(c[2]), std::nullopt};
        if (c[3] != QLatin1String("-")) e.valorMinimo = ler(c[3]);
        ++casos;
        // "ERRO" in the fifth column marks an input that the computation must refuse with
        // ErroDecimal. The expected-result columns of that row are not read.
        if (c[4] == QLatin1String("ERRO")) {
            ++recusados;
            EXPECT_THROW((void)CalculoPagamento::calcular(e), rh::numero::ErroDecimal)
                << linha.toStdString();
            continue;
        }
        const auto r = CalculoPagamento::calcular(e);
        EXPECT_EQ(r.horaMaxTrabalhada, ler(c[4])) << linha.toStdString();
        EXPECT_EQ(r.valor, ler(c[5])) << linha.toStdString();
        EXPECT_EQ(r.horaMaxTrabalhadaGravada, ler(c[6])) << linha.toStdString();
        EXPECT_EQ(r.valorGravado, ler(c[7])) << linha.toStdString();
    }
    // These lower bounds stop a truncated or empty table from passing with too few checks.
    EXPECT_GT(casos, 300);
    EXPECT_GE(recusados, 4);
}

TEST(CalculoPagamentoTest, ValorAcimaDaColunaExplicaOLimite) {
    // The message must give the computed VALOR and the column's limit in Brazilian number format,
    // with dots for grouping and a comma before the decimals.
    try {
        (void)CalculoPagamento::calcular({*Decimal::lerBanco(QStringLiteral("100")),
                                          *Decimal::lerBanco(QStringLiteral("9999999.99")),
                                          *Decimal::lerBanco(QStringLiteral("11")), std::nullopt});
        FAIL() << "o cálculo deveria ser recusado";
    } catch (const rh::numero::ErroDecimal& e) {
        EXPECT_EQ(e.mensagem().toStdString(),
                  "O valor calculado para VALOR (109.999.999,89) excede o limite de "
                  "99.999.999,99!");
    }
}

}  // namespace
