#include "payments/regras/CalculoPagamento.h"

#include <QString>

namespace rh::payments {

using numero::Arredondamento;
using numero::Decimal;

namespace {

// The stored figure: the central database's NUMERIC(p,2) columns round half
// away from zero. Refused, with a message, when it exceeds the column.
Decimal paraColuna(Decimal calculado, std::int64_t limiteEmCentavos, const char* rotulo) {
    const Decimal gravado = calculado.arredondado(2, Arredondamento::MeioAfastandoDoZero);
    const Decimal limite = Decimal::deDezMilesimos(limiteEmCentavos * 100);
    if (gravado > limite || gravado < Decimal() - limite)
        throw numero::ErroDecimal(QStringLiteral("O valor calculado para %1 (%2) excede o limite "
                                                 "de %3!")
                                      .arg(QString::fromUtf8(rotulo),
                                           gravado.formatar(QStringLiteral("#,##0.00")),
                                           limite.formatar(QStringLiteral("#,##0.00"))));
    return gravado;
}

}  // namespace

ResultadoPagamento CalculoPagamento::calcular(const EntradaPagamento& e) {
    ResultadoPagamento r;
    // The currency arithmetic keeps four places and rounds ties to even; the
    // hourly value is P × V / 100, computed exactly and rounded once.
    r.horaMaxTrabalhada =
        Decimal::produtoDividido(e.percentual, e.vencimento, 100, Arredondamento::MeioParaPar);
    const Decimal taxa = e.valorMinimo && r.horaMaxTrabalhada >= *e.valorMinimo
                             ? *e.valorMinimo
                             : r.horaMaxTrabalhada;
    r.valor = Decimal::produto(e.horas, taxa, Arredondamento::MeioParaPar);
    r.horaMaxTrabalhadaGravada =
        paraColuna(r.horaMaxTrabalhada, kLimiteHoraMax, "HORAMAXTRABALHADA");
    r.valorGravado = paraColuna(r.valor, kLimiteValor, "VALOR");
    return r;
}

}  // namespace rh::payments
