#pragma once

#include <QComboBox>
#include <QPointer>
#include <QVariant>

namespace rh::db {
class Dataset;
}

namespace rh::ui {

// The program's drop-down list. Every combo derives from it:
//
// - read-only (a data-aware combo outside insert and edit, a filter that
//   does not apply): the list does not open, keys and the wheel do not change
//   the choice and travel on (Enter, Escape reach the window), a typed text
//   cannot be changed; the combo keeps its normal look so it stays legible;
// - over a list dataset (cities, campuses, servants): shows one field and
//   answers the key field of the chosen row, following the list when it is
//   reopened.
class ComboLista : public QComboBox {
    Q_OBJECT
public:
    explicit ComboLista(QWidget* parent = nullptr);

    void defineSomenteLeitura(bool somenteLeitura);
    bool somenteLeitura() const { return m_somenteLeitura; }

    // Reads the whole list (opening it when closed). The choice is cleared.
    void defineLista(db::Dataset& lista, const QString& campoChave, const QString& campoExibido);
    db::Dataset* lista() const;
    // How many rows the open list shows before it scrolls.
    void defineLinhasVisiveis(int linhas);

    QVariant chave() const;  // null when nothing is chosen
    // False (and nothing chosen) when the key is not listed.
    bool defineChave(const QVariant& chave);
    QVariant chaveNaLinha(int linha) const { return itemData(linha); }
    QString texto() const { return currentText(); }

    void showPopup() override;

Q_SIGNALS:
    void listaTrocada();
    // The list was read again (it was reopened); the choice is kept when its
    // key is still listed.
    void listaRecarregada();

protected:
    // Follows `lista` without opening it (a data-aware combo shows the
    // field's value instead of keeping a choice of its own).
    void acompanharLista(db::Dataset& lista, const QString& campoChave,
                         const QString& campoExibido);
    void keyPressEvent(QKeyEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;

private:
    class ModeloLinhas;
    void carregar();

    ModeloLinhas* m_modeloLinhas = nullptr;
    bool m_somenteLeitura = false;
    QPointer<db::Dataset> m_lista;
    QString m_campoChave, m_campoExibido;
    QMetaObject::Connection m_aoAbrir;
};

}  // namespace rh::ui
