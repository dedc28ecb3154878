/*
 * Lets the user pick a campus in a modal window. The public constructor first opens a list of
 * every campus (code and acronym, ordered by code) on the given connection and places it on the
 * current campus. It then delegates to the private constructor, which hands the list to
 * JanelaEscolhaUnidade and keeps ownership of it. After the modal run, unidadeEscolhida reads the
 * list's current row.
 */
#include "app/principal/TForm_MudarUnidade.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace rh::app {

namespace {
std::unique_ptr<db::Dataset> listaAberta(db::Conexao& conexao, int unidadeAtual) {
    auto lista = std::make_unique<db::Dataset>(conexao);
    lista->defineSql(
        QStringLiteral("SELECT CODUNIDADE, SIGLA FROM VORK_UNIDADES ORDER BY CODUNIDADE"));
    lista->abrir();
    // Positioning the list here makes the window open on the session's campus.
    lista->localizar(QStringLiteral("CODUNIDADE"), unidadeAtual);
    return lista;
}
}  // namespace

TForm_MudarUnidade::TForm_MudarUnidade(db::Conexao& conexao, int unidadeAtual, QWidget* parent)
    : TForm_MudarUnidade(listaAberta(conexao, unidadeAtual), parent) {}

// The base receives a reference to the dataset before m_lista takes it over; moving the pointer
// leaves the object where it is, so that reference stays valid for the window's whole life.
TForm_MudarUnidade::TForm_MudarUnidade(std::unique_ptr<db::Dataset> lista, QWidget* parent)
    : JanelaEscolhaUnidade(*lista, parent), m_lista(std::move(lista)) {
    setWindowTitle(QStringLiteral("Mudar Unidade de Ensino"));
    auto* layout = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("SELECIONE A UNIDADE DE ENSINO"));
    auto* gl = new QVBoxLayout(grupo);
    gl->addWidget(DBLookupComboBoxUnidades);
    layout->addWidget(grupo);
    layout->addWidget(BtnOK, 0, Qt::AlignHCenter);
    DBLookupComboBoxUnidades->setFocus();
}

// An empty list gives -1; otherwise the result is the code of the list's current row.
int TForm_MudarUnidade::unidadeEscolhida() {
    return m_lista->vazio() ? -1 : int(m_lista->campo(QStringLiteral("CODUNIDADE")).comoInteiro());
}

}  // namespace rh::app
