/*
 * Fits a text to a fixed field width for text files, padding with blanks or cutting as needed.
 */
#include "nucleo/TextoFixo.h"

namespace rh::nucleo {

QString AdicionaEspacos(const QString& texto, int largura) {
    if (largura <= 0) return {};
    if (texto.size() >= largura) return texto.left(largura);
    const QString base = texto.trimmed().isEmpty() ? QString() : texto;
    return base.leftJustified(largura, QLatin1Char(' '));
}

}  // namespace rh::nucleo
