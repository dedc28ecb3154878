/*
 * Text validator that optionally rejects any non-digit character and folds the text to upper or
 * lower case. Every other input is accepted, including the empty string.
 */
#include "platform/ui/ValidadorTexto.h"

namespace rh::ui {

ValidadorTexto::ValidadorTexto(Caixa caixa, bool somenteDigitos, QObject* parent)
    : QValidator(parent), m_caixa(caixa), m_somenteDigitos(somenteDigitos) {}

QValidator::State ValidadorTexto::validate(QString& entrada, int& posicao) const {
    if (m_somenteDigitos)
        for (const QChar c : entrada)
            if (c < u'0' || c > u'9') return Invalid;
    // The cursor moves by the change in length. Typing "ß" at position 1 gives "SS": the length
    // grows by one and the cursor goes to 2.
    const qsizetype antes = entrada.size();
    fixup(entrada);
    // A few letters change length in upper case ("ß" becomes "SS").
    posicao = int(std::clamp<qsizetype>(posicao + (entrada.size() - antes), 0, entrada.size()));
    return Acceptable;
}

void ValidadorTexto::fixup(QString& entrada) const {
    if (m_caixa == Caixa::Maiusculas)
        entrada = entrada.toUpper();
    else if (m_caixa == Caixa::Minusculas)
        entrada = entrada.toLower();
}

}  // namespace rh::ui
