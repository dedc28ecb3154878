/*
 * Builds the campus window on top of JanelaEscolhaUnidade, which supplies the lookup combo
 * DBLookupComboBoxUnidades, the OK button BtnOK and the unidadeEscolhida signal. One group holds
 * the combo, shown only in Escolher mode, and a read-only field with the current SIGLA; below come
 * the read-only user name, a red warning and the OK button. The SIGLA field follows
 * unidadeEscolhida, so it always shows the campus picked last.
 */
#include "app/login/TForm_SelecionaUnidade.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/db/Dataset.h"

namespace rh::app {

namespace {
// Display-only field: read-only and left out of keyboard focus, so Tab moves only between the
// combo and the OK button.
QLineEdit* somenteLeitura(const QString& texto) {
    auto* e = new QLineEdit(texto);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}
}  // namespace

TForm_SelecionaUnidade::TForm_SelecionaUnidade(db::Dataset& unidades, const QString& nomeUsuario,
                                               Modo modo, QWidget* parent)
    : JanelaEscolhaUnidade(unidades, parent) {
    setWindowTitle(QStringLiteral("AUTENTICAÇÃO"));
    auto* layout = new QVBoxLayout(this);
    GroupBoxUnidades =
        new QGroupBox(modo == Modo::Escolher ? QStringLiteral("SELECIONE A UNIDADE")
                                             : QStringLiteral("VOCÊ ESTÁ NA UNIDADE"));
    auto* gl = new QVBoxLayout(GroupBoxUnidades);
    DBLookupComboBoxUnidades->setVisible(modo == Modo::Escolher);
    // With no rows there is no current row, so the field starts blank instead of reading SIGLA;
    // otherwise it shows the row the dataset is on when the window opens.
    EdtSigla = somenteLeitura(
        unidades.vazio() ? QString() : unidades.campo(QStringLiteral("SIGLA")).comoTexto());
    gl->addWidget(DBLookupComboBoxUnidades);
    gl->addWidget(EdtSigla);
    layout->addWidget(GroupBoxUnidades);

    auto* grupoNome = new QGroupBox(QStringLiteral("VOCÊ É:"));
    auto* nl = new QVBoxLayout(grupoNome);
    EdtNome = somenteLeitura(nomeUsuario);
    nl->addWidget(EdtNome);
    layout->addWidget(grupoNome);

    auto* aviso = new QLabel(QStringLiteral("Se os dados não conferem, procure o RH."));
    aviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    layout->addWidget(aviso);
    layout->addWidget(BtnOK, 0, Qt::AlignHCenter);
    // Whatever text the base emits with unidadeEscolhida replaces the SIGLA shown, keeping the
    // field in step with the combo while the user chooses.
    connect(this, &JanelaEscolhaUnidade::unidadeEscolhida, EdtSigla, &QLineEdit::setText);
}

}  // namespace rh::app
