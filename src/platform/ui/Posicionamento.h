#pragma once

#include <QRect>

class QScrollArea;
class QWidget;

namespace rh::ui {

// Where and how large a window opens, and how it closes, the same for every
// window: the window runner applies these to every window it shows.

// The screen's available area of the window (or of the primary screen).
QRect areaDaTela(const QWidget& janela);

// Fits a top-level window into `area` (below the main window's menu bar,
// within the screen) and centres it there. A window whose contents need more
// than the area gets them in a scroll area (a main window's central widget)
// rather than controls out of reach; it is never made larger than it asked.
void ajustarAArea(QWidget& janela, const QRect& area);

// The width a window needs so that each of its tool bars shows every
// command (none behind the overflow arrow); 0 without tool bars.
int larguraDasBarras(const QWidget& janela);

// A frameless scroll area around `conteudo` that asks for the room the
// contents want (a plain one asks for a fixed small size), so a window that
// fits shows no scroll bar and a smaller one scrolls instead of cutting.
QScrollArea* areaRolavel(QWidget* conteudo, QWidget* pai = nullptr);

// The scroll area a window's contents were put into by ajustarAArea, if any.
bool conteudoRolavel(const QWidget& janela);

// Closes the window the user sees: the main window's sub-window holding
// `janela` when it is hosted in one (so no empty frame stays behind), the
// window itself otherwise. False when the window refused (it asked and the
// user chose to stay).
bool fecharJanela(QWidget& janela);

// Escape reaching `janela` unhandled by its controls (an open list, a grid's
// editor keep theirs) closes it through fecharJanela; dialogs have their own.
void fecharComEscape(QWidget& janela);

}  // namespace rh::ui
