/*
 * Binds an editable combo box to a text field through EditorVinculado. Typing marks the value
 * pending, picking an item stores it at once, and Enter or leaving the control stores what was
 * typed. mostrarValor shows the field's text without selecting an item, so a value outside the
 * list still appears as it is.
 */
#include "framework/cadastro/ComboTexto.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/db/Campo.h"

namespace rh::framework {

ComboTexto::ComboTexto(ui::Dialogos& dialogos, QWidget* parent)
    : ComboLista(parent), EditorVinculado(static_cast<QWidget&>(*this), dialogos) {
    setEditable(true);
    // A typed text is a value of the field, not a new item of the list.
    setInsertPolicy(QComboBox::NoInsert);
    // Starts read-only until aplicarEditavel makes it editable.
    defineSomenteLeitura(true);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { marcarPendente(); });
    connect(this, &QComboBox::activated, this, [this](int i) {
        // A negative index carries no item, so it is ignored.
        if (i < 0) return;
        marcarPendente();
        gravarPendente();
    });
}

void ComboTexto::defineItens(const QStringList& itens) {
    clear();
    addItems(itens);
    // Refilling the list clears the edit text, so the bound field's value is shown again.
    mostrarValor(campo());
}

void ComboTexto::mostrarValor(const db::Campo* campo) {
    const bool limitar = campo && campo->ehTexto() && campo->tamanho() > 0;
    // Only text fields with a positive size limit the typing. Any other field gets 32767,
    // QLineEdit's default maximum.
    lineEdit()->setMaxLength(limitar ? campo->tamanho() : 32767);
    // Clearing the selection first keeps an item from replacing the field's own text.
    setCurrentIndex(-1);
    setEditText(campo ? campo->comoTexto() : QString());
}

QVariant ComboTexto::valorDigitado(QString&) const {
    const QString texto = currentText();
    // An empty text is stored as null, not as an empty string.
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

void ComboTexto::focusOutEvent(QFocusEvent* evento) {
    aoPerderFoco(evento->reason());
    QComboBox::focusOutEvent(evento);
}

void ComboTexto::keyPressEvent(QKeyEvent* evento) {
    // Enter stores what was typed (the read-only combo lets it travel on).
    if (!somenteLeitura() && (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter))
        gravarPendente();
    ComboLista::keyPressEvent(evento);
}

}  // namespace rh::framework
