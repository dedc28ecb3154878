/*
 * Implements the dialog hooks with QMessageBox and QFileDialog, each parented to the window active
 * at the time and run modally with exec(). Each box runs while a RetornoFoco object is alive,
 * declared just before the exec call so it spans the whole modal loop. Message texts pass through
 * comQuebras first; question boxes map the clicked button back to a bool or a Resposta, and file
 * dialogs return the first selected path, or an empty string when the user gave up.
 */
#include "platform/ui/DialogosQt.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

#include "platform/ui/RetornoFoco.h"

namespace rh::ui {

namespace {
// The program's messages break lines with a carriage return, as the
// department's texts always have; a message box breaks on line feeds.
QString comQuebras(QString texto) {
    // Pairs must go first: replacing lone carriage returns first would turn each "\r\n" into two
    // line breaks ("a\r\nb" must become "a\nb").
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto;
}
}  // namespace

void DialogosQt::mostrar(TipoMensagem tipo, const QString& texto, const QString& titulo) {
    // Any type other than Informacao and Aviso, that is Erro, gets the critical icon.
    const QMessageBox::Icon icone = tipo == TipoMensagem::Informacao ? QMessageBox::Information
                                    : tipo == TipoMensagem::Aviso    ? QMessageBox::Warning
                                                                     : QMessageBox::Critical;
    // NoButton, then one added button, so the caption is the fixed "OK" rather than the platform's
    // standard button text.
    QMessageBox caixa(icone, titulo, comQuebras(texto), QMessageBox::NoButton,
                      QApplication::activeWindow());
    caixa.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    const RetornoFoco retorno;
    caixa.exec();
}

bool DialogosQt::perguntarSimNao(const QString& texto, const QString& titulo) {
    QMessageBox caixa(QMessageBox::Question, titulo, comQuebras(texto), QMessageBox::NoButton,
                      QApplication::activeWindow());
    QPushButton* sim = caixa.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    QPushButton* nao = caixa.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    caixa.setDefaultButton(sim);
    caixa.setEscapeButton(nao);  // closing the box is a "no"
    const RetornoFoco retorno;
    caixa.exec();
    // Any other outcome, the "&Não" button or Escape, answers false.
    return caixa.clickedButton() == sim;
}

Dialogos::Resposta DialogosQt::perguntarSimNaoCancelar(const QString& texto,
                                                       const QString& titulo) {
    QMessageBox caixa(QMessageBox::Question, titulo, comQuebras(texto), QMessageBox::NoButton,
                      QApplication::activeWindow());
    QPushButton* sim = caixa.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    QPushButton* nao = caixa.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    QPushButton* cancelar = caixa.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole);
    caixa.setDefaultButton(sim);
    caixa.setEscapeButton(cancelar);  // closing the box changes nothing
    const RetornoFoco retorno;
    caixa.exec();
    if (caixa.clickedButton() == sim) return Resposta::Sim;
    if (caixa.clickedButton() == nao) return Resposta::Nao;
    // Reached by "&Cancelar" and by Escape, which presses the escape button.
    return Resposta::Cancelar;
}

QString DialogosQt::escolherArquivoParaSalvar(const QString& titulo, const QString& pastaInicial,
                                              const QString& filtro,
                                              const QString& extensaoPadrao) {
    QFileDialog dialogo(QApplication::activeWindow(), titulo, pastaInicial, filtro);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    QString extensao = extensaoPadrao;
    // setDefaultSuffix takes the suffix without its dot, so both ".xlsx" and "xlsx" become "xlsx".
    if (extensao.startsWith('.')) extensao.remove(0, 1);
    dialogo.setDefaultSuffix(extensao);
    const RetornoFoco retorno;
    // Rejected, or accepted with nothing selected: the empty string tells the caller the user gave
    // up.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().constFirst();
}

QString DialogosQt::escolherArquivoParaAbrir(const QString& titulo, const QString& pastaInicial,
                                             const QString& filtro) {
    const RetornoFoco retorno;
    // The static dialog returns an empty string when cancelled, the same answer the save dialog
    // gives.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, pastaInicial, filtro);
}

Dialogos::ArquivoEscolhido DialogosQt::escolherArquivoParaAbrirOuLer(const QString& titulo,
                                                                     const QString& pastaInicial,
                                                                     const QString& filtro) {
    // Qt's own dialog (the desktop's has no room for a box of ours), with
    // "Somente leitura" under the file name.
    QFileDialog dialogo(QApplication::activeWindow(), titulo, pastaInicial, filtro);
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    dialogo.setFileMode(QFileDialog::ExistingFile);
    // The ampersand makes "l" the box's mnemonic; the dialog owns the box, so it lives until the
    // dialog goes out of scope.
    auto* somenteLeitura = new QCheckBox(QStringLiteral("Somente &leitura"), &dialogo);
    somenteLeitura->setObjectName(QStringLiteral("somenteLeitura"));
    // Only when the dialog's layout is a grid: the box is appended as a new last row spanning
    // every column.
    if (auto* grade = qobject_cast<QGridLayout*>(dialogo.layout()))
        grade->addWidget(somenteLeitura, grade->rowCount(), 0, 1, grade->columnCount());
    const RetornoFoco retorno;
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    // The box is read after exec returns, while the dialog that owns it is still in scope.
    return {dialogo.selectedFiles().constFirst(), somenteLeitura->isChecked()};
}

}  // namespace rh::ui
