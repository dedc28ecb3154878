#pragma once

#include <QComboBox>
#include <QPointer>
#include <QVariant>

namespace rh::db {
class Dataset;
}

namespace rh::medical {

// "Ano da Remessa": "<Todos>", then the years from next year down to 2000.
class ComboAnoRemessa : public QComboBox {
    Q_OBJECT
public:
    explicit ComboAnoRemessa(QWidget* parent = nullptr);
    // The ANO parameter of the batch lists: the year, or null for "<Todos>".
    QVariant ano() const;
};

// A drop-down list over a list dataset: shows one of its fields; choosing a
// row makes it the dataset's current row, and moving the dataset moves the
// list. (The batch, group and servant lookups of the batch windows, which
// are not bound to a record being edited.)
class ComboDataset : public QComboBox {
    Q_OBJECT
public:
    explicit ComboDataset(QWidget* parent = nullptr);
    void vincular(db::Dataset& lista, const QString& campoExibido);
    db::Dataset* lista() const { return m_lista; }
    // Makes the row whose `campo` equals `valor` current; false when none.
    bool selecionar(const QString& campo, const QVariant& valor);

Q_SIGNALS:
    // The user chose a row.
    void escolhido();

private:
    void seguirLista();

    QPointer<db::Dataset> m_lista;
};

}  // namespace rh::medical
