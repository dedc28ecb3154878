#pragma once

#include "platform/ui/ComboLista.h"
#include "platform/ui/EditorVinculado.h"

namespace rh::ui {

// A drop-down list over a list dataset (cities, sectors...): shows one of
// its fields and stores its key field in the bound field.
class ComboLookup : public ComboLista, public EditorVinculado {
    Q_OBJECT
public:
    explicit ComboLookup(Dialogos& dialogos, QWidget* parent = nullptr);

    // Follows the list (read when open, again whenever it is reopened); the
    // list is not opened here.
    void defineLista(db::Dataset& lista, const QString& campoChave, const QString& campoExibido);

protected:
    void mostrarValor(const db::Campo* campo) override;
    void aplicarEditavel(bool editavel) override { defineSomenteLeitura(!editavel); }
};

}  // namespace rh::ui
