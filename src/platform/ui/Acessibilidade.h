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

// Sets the tab order of `janela` to its reading order: the controls of each
// layout row by row, left to right within a row, a group's or panel's
// controls where the group stands, each page of a page control after the
// page control's tabs. A window that set an order of its own (see
// marcarTabulacaoPropria) keeps it.
void ordenarTabulacao(QWidget& janela);
// Says that `janela` sets its tab order itself.
void marcarTabulacaoPropria(QWidget& janela);

}  // namespace rh::ui
