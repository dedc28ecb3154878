#include "platform/ui/ComboLista.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include "platform/db/Dataset.h"
#include "platform/ui/Dimensionamento.h"

namespace rh::ui {

ComboLista::ComboLista(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // Eight rows open, as the department's screens always showed.
    definirLinhasVisiveis(*this, 8);
}

void ComboLista::defineLinhasVisiveis(int linhas) {
    definirLinhasVisiveis(*this, linhas);
}

void ComboLista::defineSomenteLeitura(bool somenteLeitura) {
    m_somenteLeitura = somenteLeitura;
    if (lineEdit()) lineEdit()->setReadOnly(somenteLeitura);
}

void ComboLista::showPopup() {
    if (!m_somenteLeitura) QComboBox::showPopup();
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
    if (m_lista && m_lista->ativo()) {
        // The list's own position is kept: other windows may be on it. Lists
        // are short; reading them whole lets any key be found.
        const int posicao = m_lista->linhaAtual();
        const int total = m_lista->contagem();
        const int iChave = m_lista->campo(m_campoChave).indice();
        const int iExibido = m_lista->campo(m_campoExibido).indice();
        for (int i = 0; i < total; ++i)
            addItem(m_lista->valorNaLinha(i, iExibido).toString(),
                    m_lista->valorNaLinha(i, iChave));
        if (posicao >= 0) m_lista->irPara(posicao);
    }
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
