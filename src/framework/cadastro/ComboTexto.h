#pragma once

#include <QStringList>

#include "platform/ui/ComboLista.h"
#include "platform/ui/EditorVinculado.h"

namespace rh::framework {

// An editable drop-down bound to a text field: the user picks one of the
// suggested texts or types another one, and the text itself is stored
// (a value that is none of the items is kept and shown as it is).
class ComboTexto : public ui::ComboLista, public ui::EditorVinculado {
    Q_OBJECT
public:
    explicit ComboTexto(ui::Dialogos& dialogos, QWidget* parent = nullptr);

    void defineItens(const QStringList& itens);

protected:
    void mostrarValor(const db::Campo* campo) override;
    void aplicarEditavel(bool editavel) override { defineSomenteLeitura(!editavel); }
    QVariant valorDigitado(QString& recusa) const override;
    void focusOutEvent(QFocusEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
};

}  // namespace rh::framework
