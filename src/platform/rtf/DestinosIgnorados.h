#pragma once

#include <QByteArrayView>

namespace rh::rtf {

// True for the destinations whose content is not part of a template's text:
// document information, headers and footers, notes, fields' instructions,
// drawing objects, the pictures meant for older readers, the tables of other
// programs. (Any other destination marked with \* is skipped as well.)
bool destinoIgnorado(QByteArrayView palavra);

}  // namespace rh::rtf
