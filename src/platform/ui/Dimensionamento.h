#pragma once

class QAbstractItemView;
class QComboBox;
class QLineEdit;
class QWidget;

namespace rh::ui {

// Sizing and masking rules every window shares, so that no window clips,
// hides or shows more than it should.

// The drop-down list opens with `linhas` rows and a scroll bar, whatever
// the style (some styles open a read-only combo as a menu of every item).
void definirLinhasVisiveis(QComboBox& lista, int linhas);

// A password box: what is typed shows as "*".
void mascararSenha(QLineEdit& caixa);

// The view is never shorter than its column titles and `linhas` rows.
void mostrarLinhas(QAbstractItemView& lista, int linhas);

// Shows or hides a group of a window. The window grows to show the group
// and, when the group hides, goes back to the height it had before.
void mostrarGrupo(QWidget& grupo, bool visivel);

}  // namespace rh::ui
