/*
 * Replaces the target's text with the source's whole HTML form and default font; copying a
 * document onto itself does nothing.
 */
#include "reports/editor/TransferenciaTexto.h"

#include <QTextDocument>

namespace rh::reports {

void copiarTexto(const QTextDocument& de, QTextDocument& para) {
    if (&de == &para) return;
    para.setDefaultFont(de.defaultFont());
    para.setHtml(de.toHtml());
}

}  // namespace rh::reports
