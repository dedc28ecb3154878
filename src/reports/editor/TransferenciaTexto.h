#pragma once

class QTextDocument;

namespace rh::reports {

// Puts the whole of `de` (text and formatting: fonts, sizes, styles,
// alignment, indents, lists) in place of the text of `para`. The windows and
// the editor hand texts over this way, never through the system clipboard.
void copiarTexto(const QTextDocument& de, QTextDocument& para);

}  // namespace rh::reports
