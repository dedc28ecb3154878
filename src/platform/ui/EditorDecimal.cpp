/*
 * Binds a right-aligned box to a decimal field that holds canonical text. The stored text is read
 * through Decimal and shown either plainly for typing or with the field's display format. Typed
 * text is checked for decimal places, syntax and integer digits before it goes back as canonical
 * text.
 */
#include "platform/ui/EditorDecimal.h"

#include <QRegularExpressionValidator>

#include "platform/db/Dataset.h"
#include "platform/numero/Decimal.h"

namespace rh::ui {

using numero::Decimal;

namespace {

// The stored text (canonical, or a number the driver gave) as a Decimal.
std::optional<Decimal> decimalDoCampo(const db::Campo& campo) {
    const QVariant v = campo.valor();
    if (v.isNull() || !v.isValid()) return std::nullopt;
    // A stored text Decimal cannot read gives no value, and mostrarValor then shows it exactly as
    // stored.
    return Decimal::lerBanco(v.toString().trimmed());
}

// What the user edits: the Brazilian comma, no grouping, no trailing zeros.
QString textoParaEditar(Decimal d) {
    // Example: "2200.00" loses its trailing zeros and then the point, giving "2200"; "12.50" gives
    // "12,5".
    QString t = d.textoBanco();
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

EditorDecimal::EditorDecimal(Dialogos& dialogos, int digitos, int casas, QWidget* parent)
    : EditorCampo(dialogos, parent), m_digitos(digitos), m_casas(casas) {
    setAlignment(Qt::AlignRight);
    // Digits and the decimal comma only, typed or pasted.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*,?[0-9]*")), this));
}

void EditorDecimal::prepararCampo(db::Dataset& dataset, const QString& nome,
                                  const QString& formato) {
    db::DefCampo& d = dataset.definirCampo(nome);
    d.tipo = db::TipoDado::Texto;
    d.tamanho = 0;
    d.formatoExibicao = formato;
}

void EditorDecimal::mostrarValor(const db::Campo* campo) {
    setMaxLength(m_digitos + 2);
    if (!campo) {
        clear();
        return;
    }
    const auto d = decimalDoCampo(*campo);
    if (!d) {
        setText(campo->texto());
    } else if (editavel() && isEnabled()) {
        setText(textoParaEditar(*d));
    } else {
        const QString& formato = campo->formatoExibicao();
        setText(formato.isEmpty() ? textoParaEditar(*d) : d->formatar(formato));
    }
    setCursorPosition(0);
}

QVariant EditorDecimal::valorDigitado(QString& recusa) const {
    const QString t = text().trimmed();
    if (t.isEmpty()) return {};
    const qsizetype virgula = t.indexOf(QLatin1Char(','));
    // Counts the characters after the comma: "1,234" in a column of 2 places has 3 and is refused.
    if (virgula >= 0 && t.size() - virgula - 1 > m_casas) {
        recusa = QStringLiteral("O número %1 tem mais de %2 casas decimais.").arg(t).arg(m_casas);
        return {};
    }
    const auto d = Decimal::lerDigitado(t);
    if (!d) {
        recusa = QStringLiteral("'%1' não é um número válido.").arg(t);
        return {};
    }
    // limite is 10 raised to the integer digits: 10 digits with 2 places gives 100000000, so
    // 99999999,99 is the largest accepted.
    std::int64_t limite = 1;
    for (int i = 0; i < m_digitos - m_casas; ++i) limite *= 10;
    if (*d >= Decimal::deInteiro(limite)) {
        recusa = QStringLiteral("O número %1 excede o limite de %2 dígitos antes da vírgula.")
                     .arg(t)
                     .arg(m_digitos - m_casas);
        return {};
    }
    // Handed back as canonical text with exactly m_casas places, the form the field holds.
    return d->textoBanco(m_casas);
}

}  // namespace rh::ui
