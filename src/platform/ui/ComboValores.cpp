/*
 * Shows a field's value as one of a fixed list of captions: defineItens fills the rows, choosing a
 * row writes that item's value through escrever, and mostrarValor selects the first item whose
 * value matches the field, or none.
 */
#include "platform/ui/ComboValores.h"

#include "platform/db/Campo.h"

namespace rh::ui {

ComboValores::ComboValores(Dialogos& dialogos, QWidget* parent)
    : ComboLista(parent), EditorVinculado(static_cast<QWidget&>(*this), dialogos) {
    // Unbound, nothing can be chosen.
    defineSomenteLeitura(true);
    connect(this, &QComboBox::activated, this, [this](int i) {
        // Row i of the combo is item i, since defineItens adds the captions in the order of
        // m_itens.
        if (i >= 0 && i < m_itens.size()) escrever(m_itens.at(i).valor);
    });
}

void ComboValores::defineItens(const QList<ItemValor>& itens) {
    m_itens = itens;
    clear();
    for (const ItemValor& item : itens) addItem(item.texto);
    mostrarValor(campo());
}

void ComboValores::mostrarValor(const db::Campo* campo) {
    int indice = -1;
    if (campo)
        for (int i = 0; i < m_itens.size() && indice < 0; ++i)
            if (mesmoValor(m_itens.at(i).valor, *campo)) indice = i;
    setCurrentIndex(indice);
}

}  // namespace rh::ui
