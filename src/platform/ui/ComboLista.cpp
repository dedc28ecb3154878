#include "platform/ui/ComboLista.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "platform/db/Dataset.h"
#include "platform/ui/Dimensionamento.h"

namespace rh::ui {

namespace {
// How wide a combo's list opens: its longest row, at least the combo's
// width, at most the screen's.
int larguraDaListaAberta(const QComboBox& combo) {
    const QAbstractItemView& lista = *combo.view();
    const int conteudo = lista.sizeHintForColumn(0) + 2 * lista.frameWidth() +
                         lista.verticalScrollBar()->sizeHint().width();
    int largura = std::max(combo.width(), conteudo);
    if (const QScreen* tela = combo.screen())
        largura = std::min(largura, tela->availableGeometry().width());
    return largura;
}
}  // namespace

// The rows of a list combo: the shown text and the key of each row, nothing
// more. A servant list holds every servant, so a row costs a string shared
// with the dataset and one key, not an item with its own role table.
class ComboLista::ModeloLinhas : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void substituir(QList<QString> textos, QList<QVariant> chaves) {
        beginResetModel();
        m_textos = std::move(textos);
        m_chaves = std::move(chaves);
        endResetModel();
    }

    int rowCount(const QModelIndex& pai) const override {
        return pai.isValid() ? 0 : static_cast<int>(m_textos.size());
    }

    QVariant data(const QModelIndex& indice, int papel) const override {
        if (!indice.isValid() || indice.row() >= m_textos.size()) return {};
        switch (papel) {
            case Qt::DisplayRole:
            case Qt::EditRole:
            case Qt::ToolTipRole:  // the whole text, should the list be narrower
                return m_textos.at(indice.row());
            case Qt::UserRole:
                return m_chaves.at(indice.row());
            default:
                return {};
        }
    }

    // The combo's clear() empties the list as with its own items.
    bool removeRows(int linha, int quantas, const QModelIndex& pai) override {
        if (pai.isValid() || linha < 0 || quantas <= 0 || linha + quantas > m_textos.size())
            return false;
        beginRemoveRows(pai, linha, linha + quantas - 1);
        m_textos.remove(linha, quantas);
        m_chaves.remove(linha, quantas);
        endRemoveRows();
        return true;
    }

private:
    QList<QString> m_textos;
    QList<QVariant> m_chaves;
};

ComboLista::ComboLista(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // Eight rows open, as the department's screens always showed.
    definirLinhasVisiveis(*this, 8);
    // A long name (a sector's) is read from its start: the open list is as
    // wide as its longest row (up to the screen), and cut at the end only
    // beyond that, with the whole text as the row's tip.
    view()->setTextElideMode(Qt::ElideRight);
}

void ComboLista::defineLinhasVisiveis(int linhas) {
    definirLinhasVisiveis(*this, linhas);
}

void ComboLista::defineSomenteLeitura(bool somenteLeitura) {
    m_somenteLeitura = somenteLeitura;
    if (lineEdit()) lineEdit()->setReadOnly(somenteLeitura);
}

void ComboLista::showPopup() {
    if (m_somenteLeitura) return;
    view()->setMinimumWidth(larguraDaListaAberta(*this));
    QComboBox::showPopup();
}

void ComboLista::keyPressEvent(QKeyEvent* evento) {
    // Read-only: the key skips the list on purpose and travels on to the
    // window (Enter moves to the next field, shortcuts still work).
    if (m_somenteLeitura)
        QWidget::keyPressEvent(evento);  // NOLINT(bugprone-parent-virtual-call)
    else
        QComboBox::keyPressEvent(evento);
}

void ComboLista::wheelEvent(QWheelEvent* evento) {
    if (m_somenteLeitura)
        evento->ignore();
    else
        QComboBox::wheelEvent(evento);
}

void ComboLista::defineLista(db::Dataset& lista, const QString& campoChave,
                             const QString& campoExibido) {
    if (!lista.ativo()) lista.abrir();
    acompanharLista(lista, campoChave, campoExibido);
}

void ComboLista::acompanharLista(db::Dataset& lista, const QString& campoChave,
                                 const QString& campoExibido) {
    if (m_aoAbrir) disconnect(m_aoAbrir);
    m_lista = &lista;
    m_campoChave = campoChave;
    m_campoExibido = campoExibido;
    m_aoAbrir = connect(&lista, &db::Dataset::aposAbrir, this, [this] { carregar(); });
    {
        // A new list starts without a choice.
        QSignalBlocker bloqueio(this);
        clear();
    }
    carregar();
    Q_EMIT listaTrocada();
}

void ComboLista::carregar() {
    const QVariant anterior = chave();
    QSignalBlocker bloqueio(this);
    clear();
    QList<QString> textos;
    QList<QVariant> chaves;
    if (m_lista && m_lista->ativo()) {
        // The list's own position is kept: other windows may be on it.
        // Reading it whole lets any key be found; the rows are kept compact
        // (a servant list has every servant).
        const int posicao = m_lista->linhaAtual();
        const int total = m_lista->contagem();
        const int iChave = m_lista->campo(m_campoChave).indice();
        const int iExibido = m_lista->campo(m_campoExibido).indice();
        textos.reserve(total);
        chaves.reserve(total);
        for (int i = 0; i < total; ++i) {
            textos.append(m_lista->valorNaLinha(i, iExibido).toString());
            chaves.append(m_lista->valorNaLinha(i, iChave));
        }
        if (posicao >= 0) m_lista->irPara(posicao);
    }
    if (!m_modeloLinhas) {
        m_modeloLinhas = new ModeloLinhas(this);
        setModel(m_modeloLinhas);
    }
    m_modeloLinhas->substituir(std::move(textos), std::move(chaves));
    bloqueio.unblock();
    if (!anterior.isNull())
        defineChave(anterior);
    else
        setCurrentIndex(-1);
    Q_EMIT listaRecarregada();
}

db::Dataset* ComboLista::lista() const {
    return m_lista;
}

QVariant ComboLista::chave() const {
    return currentIndex() < 0 ? QVariant() : itemData(currentIndex());
}

bool ComboLista::defineChave(const QVariant& chave) {
    for (int i = 0; i < count(); ++i) {
        if (itemData(i).toString() == chave.toString()) {
            setCurrentIndex(i);
            return true;
        }
    }
    setCurrentIndex(-1);
    return false;
}

}  // namespace rh::ui
