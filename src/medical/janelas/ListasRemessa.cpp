/*
 * Provides two combo boxes for the batch windows. One picks a year, with a null value standing for
 * every year. The other mirrors a dataset through a ModeloDataset: a user's choice moves the
 * dataset to that row, and the dataset's scroll, open and close signals move the combo back, with
 * signals blocked so that following the dataset never counts as a choice.
 */
#include "medical/janelas/ListasRemessa.h"

#include <QDate>
#include <QSignalBlocker>

#include "platform/db/Dataset.h"
#include "platform/ui/ModeloDataset.h"

namespace rh::medical {

namespace {
// The "all years" entry; ano() compares the current text against this same string.
const QString kTodos = QStringLiteral("<Todos>");
}

ComboAnoRemessa::ComboAnoRemessa(QWidget* parent) : QComboBox(parent) {
    addItem(kTodos);
    for (int ano = QDate::currentDate().year() + 1; ano >= 2000; --ano)
        addItem(QString::number(ano));
    setCurrentIndex(0);
}

QVariant ComboAnoRemessa::ano() const {
    const QString texto = currentText().trimmed();
    // A null QVariant that still carries the string type, so the ANO parameter binds as a null
    // text.
    if (texto == kTodos) return QVariant(QMetaType(QMetaType::QString));
    return texto;
}

ComboDataset::ComboDataset(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setMaxVisibleItems(20);
    // activated fires only on user interaction, so escolhido is never emitted when seguirLista
    // sets the index.
    connect(this, &QComboBox::activated, this, [this](int linha) {
        if (m_lista && m_lista->ativo() && linha >= 0) {
            m_lista->irPara(linha);
            Q_EMIT escolhido();
        }
    });
}

// The model is parented to the combo; the dataset's signals keep the shown row in step from here
// on.
void ComboDataset::vincular(db::Dataset& lista, const QString& campoExibido) {
    m_lista = &lista;
    setModel(new ui::ModeloDataset(lista, {ui::ColunaGrade{campoExibido}}, this));
    setModelColumn(0);
    connect(&lista, &db::Dataset::aposRolar, this, &ComboDataset::seguirLista);
    connect(&lista, &db::Dataset::aposAbrir, this, &ComboDataset::seguirLista);
    connect(&lista, &db::Dataset::aposFechar, this, &ComboDataset::seguirLista);
    seguirLista();
}

bool ComboDataset::selecionar(const QString& campo, const QVariant& valor) {
    if (!m_lista || !m_lista->ativo()) return false;
    return m_lista->localizar(campo, valor);
}

// Blocks this combo's own signals while the index follows the dataset; -1 clears the selection
// when there is no dataset or it is closed.
void ComboDataset::seguirLista() {
    const QSignalBlocker bloqueio(this);
    setCurrentIndex(m_lista && m_lista->ativo() ? m_lista->linhaAtual() : -1);
}

}  // namespace rh::medical
