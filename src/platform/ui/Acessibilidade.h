#pragma once

class QWidget;

namespace rh::ui {

// Whether the user types or picks a value in `controle` (a text box that is
// not read-only, a list, a number or date box, a memo); the box inside a
// list or a number box belongs to its owner.
bool campoEditavel(const QWidget& controle);

// Gives every editable field of `janela` its caption as buddy, so that the
// caption's access key focuses it and a screen reader names it by it: a
// caption without a buddy is tied to the field right after it on its row
// (the next column of a grid, the field of a form row, the next item of a
// box), and a caption tied to a panel of several controls to the panel's
// first field. Captions a window tied itself are kept.
void ligarRotulos(QWidget& janela);

}  // namespace rh::ui
