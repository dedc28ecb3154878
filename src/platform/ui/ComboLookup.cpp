#include "platform/ui/ComboLookup.h"

#include "platform/db/Campo.h"

namespace rh::ui {

ComboLookup::ComboLookup(Dialogos& dialogos, QWidget* parent)
    : ComboLista(parent), EditorVinculado(static_cast<QWidget&>(*this), dialogos) {
    // Unbound, nothing can be chosen.
    defineSomenteLeitura(true);
    connect(this, &QComboBox::activated, this, [this](int i) {
        if (i >= 0) escrever(chaveNaLinha(i));
    });
    // The field's value decides what is shown, also after the list is read
    // again.
    connect(this, &ComboLista::listaRecarregada, this, [this] { mostrarValor(campo()); });
}

void ComboLookup::defineLista(db::Dataset& lista, const QString& campoChave,
                              const QString& campoExibido) {
    acompanharLista(lista, campoChave, campoExibido);
}

void ComboLookup::mostrarValor(const db::Campo* campo) {
    int indice = -1;
    if (campo && !campo->nulo())
        for (int i = 0; i < count() && indice < 0; ++i)
            if (mesmoValor(chaveNaLinha(i), *campo)) indice = i;
    setCurrentIndex(indice);
}

}  // namespace rh::ui
