/*
 * A date box bound to a field. The input mask makes the user type dd/MM/yyyy, and the box shows
 * the stored date in that form. When the user presses Enter or leaves the box, the typed text
 * becomes a QDate. A cleared box stores null, and an incomplete or impossible date is refused with
 * a message quoting the text.
 */
#include "platform/ui/EditorData.h"

#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>

#include "platform/db/Campo.h"

namespace rh::ui {

EditorData::EditorData(Dialogos& dialogos, QWidget* parent)
    : QLineEdit(parent), EditorVinculado(static_cast<QWidget&>(*this), dialogos) {
    setInputMask(QStringLiteral("99/99/9999"));
    setReadOnly(true);
    connect(this, &QLineEdit::textEdited, this, [this] { marcarPendente(); });
}

// Removes the mask's blanks, so a half-typed date comes out shorter than the 10 characters of a
// full one.
QString EditorData::textoDigitado() const {
    QString t = text();
    t.remove(' ');
    return t;
}

void EditorData::mostrarValor(const db::Campo* campo) {
    const QDate d = campo && !campo->nulo() ? campo->comoData() : QDate();
    setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    setCursorPosition(0);
}

void EditorData::aplicarEditavel(bool editavel) {
    setReadOnly(!editavel);
}

QVariant EditorData::valorDigitado(QString& recusa) const {
    const QString t = textoDigitado();
    QString digitos = t;
    digitos.remove('/');
    // Only the slashes left means nothing was typed: a cleared box is a null date, not an error.
    if (digitos.isEmpty()) return {};
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid() || t.size() != 10) {
        recusa = QStringLiteral("A data %1 não é válida.").arg(t);
        return {};
    }
    return d;
}

void EditorData::focusOutEvent(QFocusEvent* evento) {
    aoPerderFoco(evento->reason());
    QLineEdit::focusOutEvent(evento);
}

void EditorData::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) gravarPendente();
    QLineEdit::keyPressEvent(evento);
}

}  // namespace rh::ui
