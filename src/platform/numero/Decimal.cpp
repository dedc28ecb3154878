/*
 * Implements the four-place Decimal as an integer count of ten-thousandths. Sums, products and
 * quotients are formed in 128 bits, rounded once by dividir and narrowed back by estreitar, which
 * throws ErroDecimal when the result does not fit. Both parsers match a regular expression and
 * hand their digits to montar; textoBanco and formatar turn the count back into database or
 * display text.
 */
#include "platform/numero/Decimal.h"

#include <QRegularExpression>

namespace rh::numero {

namespace {

// 128 bits hold every exact product of two values before it is rounded.
__extension__ using Largo = __int128;

// kPotencias[k] is 10^k, indexed by kCasas minus the places kept: for 2 places the step is
// kPotencias[2] = 100.
constexpr std::int64_t kPotencias[] = {1, 10, 100, 1000, 10000};

// The largest integer part a Decimal reads: 14 digits keep every value, with
// its four places, well inside 64 bits.
constexpr int kDigitosInteiros = 14;

std::int64_t estreitar(Largo v) {
    constexpr Largo limite = static_cast<Largo>(INT64_MAX);
    // The range is symmetric, so INT64_MIN is refused too and negating any stored value cannot
    // overflow.
    if (v > limite || v < -limite)
        throw ErroDecimal(QStringLiteral("Valor numérico fora do limite permitido."));
    return static_cast<std::int64_t>(v);
}

// num ÷ den (den > 0) brought to an integer by `regra`.
Largo dividir(Largo num, Largo den, Arredondamento regra) {
    Largo q = num / den;
    const Largo r = num % den;
    if (r == 0) return q;
    // Twice the remainder against den decides: 25 ÷ 10 gives q 2 and r 5, and 10 == 10 is a tie;
    // MeioParaPar keeps 2, MeioAfastandoDoZero gives 3, and −25 ÷ 10 gives −2 or −3.
    const Largo dobroResto = (r < 0 ? -r : r) * 2;
    bool afastar = dobroResto > den;
    if (dobroResto == den) afastar = regra == Arredondamento::MeioAfastandoDoZero || (q % 2 != 0);
    // Division truncates toward zero, so moving away is one step in num's sign; den must be
    // positive.
    if (afastar) q += num < 0 ? -1 : 1;
    return q;
}

std::optional<Decimal> montar(bool negativo, const QString& inteiros, const QString& decimais) {
    const QString digitos = QString(inteiros).remove(QLatin1Char('.'));
    QString semZeros = digitos;
    while (semZeros.size() > 1 && semZeros.startsWith(QLatin1Char('0'))) semZeros.remove(0, 1);
    if (semZeros.size() > kDigitosInteiros) return std::nullopt;
    std::int64_t v = semZeros.toLongLong() * Decimal::kEscala;
    if (!decimais.isEmpty())
        v += decimais.toLongLong() * kPotencias[Decimal::kCasas - decimais.size()];
    return Decimal::deDezMilesimos(negativo ? -v : v);
}

}  // namespace

Decimal Decimal::deInteiro(std::int64_t v) {
    // Multiplied in 128 bits, so an integer beyond INT64_MAX / 10000 throws instead of wrapping.
    return Decimal(estreitar(static_cast<Largo>(v) * kEscala));
}

std::optional<Decimal> Decimal::lerBanco(const QString& texto) {
    static const QRegularExpression forma(QStringLiteral(R"(^\s*(-?)(\d+)(?:\.(\d{1,4}))?\s*$)"));
    const auto m = forma.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    return montar(!m.captured(1).isEmpty(), m.captured(2), m.captured(3));
}

std::optional<Decimal> Decimal::lerDigitado(const QString& texto) {
    static const QRegularExpression forma(
        QStringLiteral(R"(^\s*(\d{1,3}(?:\.\d{3})+|\d+)(?:,(\d{1,4}))?\s*$)"));
    const auto m = forma.match(texto);
    if (!m.hasMatch()) return std::nullopt;
    return montar(false, m.captured(1), m.captured(2));
}

QString Decimal::textoBanco(int casas) const {
    if (casas < 0 || casas > kCasas)
        throw ErroDecimal(QStringLiteral("Número de casas decimais inválido."));
    const std::int64_t passo = kPotencias[kCasas - casas];
    // Refuses rather than rounds: 12345 with 2 places has step 100 and remainder 45, so it throws.
    if (m_valor % passo != 0)
        throw ErroDecimal(
            QStringLiteral("O valor tem mais casas decimais do que a coluna admite."));
    const bool negativo = m_valor < 0;
    // Built as −(v+1)+1 in unsigned so the most negative value does not overflow.
    const std::uint64_t absoluto = negativo ? static_cast<std::uint64_t>(-(m_valor + 1)) + 1
                                            : static_cast<std::uint64_t>(m_valor);
    QString t = QString::number(absoluto / kEscala);
    if (casas > 0)
        t += QLatin1Char('.') +
             QStringLiteral("%1").arg((absoluto % kEscala) / passo, casas, 10, QLatin1Char('0'));
    return negativo ? QLatin1Char('-') + t : t;
}

QString Decimal::formatar(const QString& formato) const {
    const qsizetype ponto = formato.indexOf(QLatin1Char('.'));
    const QString parteInteira = ponto < 0 ? formato : formato.left(ponto);
    const QString parteDecimal = ponto < 0 ? QString() : formato.mid(ponto + 1);
    int casas = 0;
    for (QChar c : parteDecimal)
        if (c == QLatin1Char('0') || c == QLatin1Char('#')) ++casas;
    const int minimoInteiros = static_cast<int>(parteInteira.count(QLatin1Char('0')));
    const bool agrupar = parteInteira.contains(QLatin1Char(','));

    const int casasExatas = std::min(casas, kCasas);
    const Decimal r = arredondado(casasExatas, Arredondamento::MeioAfastandoDoZero);
    const bool negativo = r.m_valor < 0;
    const std::int64_t absoluto = negativo ? -r.m_valor : r.m_valor;

    // A zero integer part with no "0" in the pattern prints nothing before the comma: 0.5 by
    // "###,###.00" gives ",50".
    QString inteiros = absoluto / kEscala == 0 ? QString() : QString::number(absoluto / kEscala);
    while (inteiros.size() < minimoInteiros) inteiros.prepend(QLatin1Char('0'));
    if (agrupar)
        for (qsizetype i = inteiros.size() - 3; i > 0; i -= 3) inteiros.insert(i, QLatin1Char('.'));

    QString t = inteiros;
    if (casas > 0) {
        QString decimais =
            QStringLiteral("%1").arg(absoluto % kEscala, kCasas, 10, QLatin1Char('0'));
        // Places the pattern asks for beyond four are zeros after the rounding to four.
        decimais = decimais.left(casasExatas).leftJustified(casas, QLatin1Char('0'));
        t += QLatin1Char(',') + decimais;
    }
    // The sign comes from the rounded value, so a value rounding to zero prints no minus.
    return negativo ? QLatin1Char('-') + t : t;
}

Decimal Decimal::arredondado(int casas, Arredondamento regra) const {
    if (casas < 0 || casas > kCasas)
        throw ErroDecimal(QStringLiteral("Número de casas decimais inválido."));
    const std::int64_t passo = kPotencias[kCasas - casas];
    // 12345 to 2 places: step 100, 12345 ÷ 100 rounds to 123, back to 12300.
    return Decimal(estreitar(dividir(m_valor, passo, regra) * passo));
}

Decimal Decimal::produto(Decimal a, Decimal b, Arredondamento regra) {
    // Both factors carry scale 10000, so one division by kEscala restores four places: 15000 ×
    // 20000 ÷ 10000 = 30000, i.e. 1.5 × 2 = 3.
    return Decimal(estreitar(dividir(static_cast<Largo>(a.m_valor) * b.m_valor, kEscala, regra)));
}

Decimal Decimal::produtoDividido(Decimal a, Decimal b, std::int64_t divisor, Arredondamento regra) {
    if (divisor == 0) throw ErroDecimal(QStringLiteral("Divisão por zero."));
    Largo num = static_cast<Largo>(a.m_valor) * b.m_valor;
    Largo den = static_cast<Largo>(kEscala) * divisor;
    // dividir needs a positive denominator, so a negative divisor moves its sign to the numerator.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return Decimal(estreitar(dividir(num, den, regra)));
}

Decimal operator+(Decimal a, Decimal b) {
    // Added in 128 bits so estreitar catches overflow instead of it wrapping.
    return Decimal(estreitar(static_cast<Largo>(a.m_valor) + b.m_valor));
}

Decimal operator-(Decimal a, Decimal b) {
    return Decimal(estreitar(static_cast<Largo>(a.m_valor) - b.m_valor));
}

}  // namespace rh::numero
