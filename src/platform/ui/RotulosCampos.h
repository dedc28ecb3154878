#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace rh::db {
class Campo;
class Dataset;
}  // namespace rh::db

namespace rh::ui {

// The plain text of a caption: without its access-key "&", the required
// mark "*" and the closing ":" ("&Descrição*:" gives "Descrição").
QString textoDoRotulo(const QString& legenda);

// Names every data field of `janela` after the caption whose buddy is its
// editor (its legend), so that the grids' titles and the messages about the
// field use the words the user reads on the form, not the column's name.
// A display label the window set stays first; the field's own name (in
// exports, searches) is left alone. Grids of the window take the new titles.
void rotularCampos(QWidget& janela);

// The legend of a field of `dataset`: its caption on a form, else empty.
QString legendaDoCampo(const db::Dataset& dataset, const QString& campo);
void defineLegendaDoCampo(db::Dataset& dataset, const QString& campo, const QString& legenda);
// Captions of columns the program shows in many places (the catalogue's
// display names), for a grid column whose window gives no title and whose
// field has no caption on the form. Registered once at start; a later call
// adds to them.
void registrarLegendasPadrao(const QHash<QString, QString>& legendas);
// The caption registered for a column name; empty when none.
QString legendaPadrao(const QString& coluna);

// How a field is called to the user: the display label the window set, else
// its caption on the form, else the column's registered caption, else its
// name.
QString nomeParaUsuario(const db::Dataset& dataset, const db::Campo& campo);
// The same by the field's name, also while the dataset is closed (from the
// display label the window defined for it).
QString nomeParaUsuario(db::Dataset& dataset, const QString& campo);

// The property a field carries once its caption was marked: true when the
// save requires it, false when not.
inline constexpr char kPropriedadeObrigatorio[] = "rhObrigatorio";

// Whether a caption carries the required mark ("*" at its start or end).
bool rotuloMarcado(const QString& legenda);

// Marks the captions of the fields under `raiz` from one declaration: the
// caption of a field `obrigatorio` says the save requires starts with "*",
// and no other caption carries the mark (a mark written by hand on a field
// the save does not require is taken off). Each field so decided gets the
// property kPropriedadeObrigatorio.
void marcarObrigatorios(QWidget& raiz,
                        const std::function<bool(const QWidget& campo)>& obrigatorio);

}  // namespace rh::ui
