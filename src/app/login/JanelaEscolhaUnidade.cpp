/*
 * Shows a dialog for picking a campus from a dataset of campuses, where each row becomes a combo
 * item with SIGLA as its text and CODUNIDADE as its data. Choosing an item moves the dataset's
 * current row to it and emits unidadeEscolhida with that row's SIGLA. OK, or Enter in the combo,
 * closes the dialog with accept and leaves the dataset on the chosen row.
 */
#include "app/login/JanelaEscolhaUnidade.h"

#include <QKeyEvent>

#include "platform/db/Dataset.h"

namespace rh::app {

JanelaEscolhaUnidade::JanelaEscolhaUnidade(db::Dataset& unidades, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_unidades(unidades) {
    DBLookupComboBoxUnidades = new QComboBox;
    DBLookupComboBoxUnidades->setObjectName(QStringLiteral("DBLookupComboBoxUnidades"));
    DBLookupComboBoxUnidades->setMaxVisibleItems(10);
    // The dataset's current row becomes the initial choice, and it is restored once the loop has
    // read every row.
    const int atual = unidades.linhaAtual();
    const int sigla = unidades.campo(QStringLiteral("SIGLA")).indice();
    const int codigo = unidades.campo(QStringLiteral("CODUNIDADE")).indice();
    for (int i = 0, n = unidades.contagem(); i < n; ++i)
        DBLookupComboBoxUnidades->addItem(unidades.valorNaLinha(i, sigla).toString(),
                                          unidades.valorNaLinha(i, codigo));
    unidades.irPara(atual);
    // The index is set before the signal is connected below, so the initial selection does not
    // emit unidadeEscolhida. If the current row is -1, the combo shows no item.
    DBLookupComboBoxUnidades->setCurrentIndex(atual);
    DBLookupComboBoxUnidades->installEventFilter(this);
    BtnOK = new QPushButton(QStringLiteral("OK"));
    BtnOK->setDefault(true);
    connect(DBLookupComboBoxUnidades, &QComboBox::currentIndexChanged, this,
            &JanelaEscolhaUnidade::escolher);
    connect(BtnOK, &QPushButton::clicked, this, &QDialog::accept);
}

void JanelaEscolhaUnidade::escolher(int indice) {
    // An index of -1 arrives when the combo loses its selection; the dataset is then left where it
    // is.
    if (indice < 0) return;
    m_unidades.irPara(indice);
    Q_EMIT unidadeEscolhida(m_unidades.campo(QStringLiteral("SIGLA")).comoTexto());
}

bool JanelaEscolhaUnidade::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == DBLookupComboBoxUnidades && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Return or Enter in the combo accepts the dialog at once; returning true keeps the combo
        // from handling the key itself.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

}  // namespace rh::app
