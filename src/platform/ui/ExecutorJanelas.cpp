/*
 * Runs windows in three ways: a modal run (a QDialog's exec, or a local event loop for any other
 * widget), a plain show, or hosting by the main window as a child. Before each, it calls
 * ligarRotulos, rotularCampos and ordenarTabulacao. The first two ways also fit the window into
 * areaDasJanelas. An installed interceptor replaces the modal run, and janelaMostrada reports
 * every non-modal show.
 */
#include "platform/ui/ExecutorJanelas.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "platform/ui/Acessibilidade.h"
#include "platform/ui/Posicionamento.h"
#include "platform/ui/RetornoFoco.h"
#include "platform/ui/RotulosCampos.h"

namespace rh::ui {

namespace {

// Ends the local loop of a modal run when the window is closed (hidden by
// the program, not minimised by the window system) or destroyed.
class FimDaJanela : public QObject {
public:
    FimDaJanela(QWidget& janela, QEventLoop& laco) : m_laco(laco) {
        janela.installEventFilter(this);
        // Destruction never passes through the hide filter, so the loop also quits on destroyed.
        connect(&janela, &QObject::destroyed, &laco, &QEventLoop::quit);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        // Only a hide the program asked for ends the loop; a spontaneous hide, such as minimising,
        // leaves the run going.
        if (evento->type() == QEvent::Hide && !evento->spontaneous()) m_laco.quit();
        return QObject::eventFilter(objeto, evento);
    }

private:
    QEventLoop& m_laco;
};

void tornarJanela(QWidget& janela) {
    if (!janela.isWindow()) janela.setWindowFlag(Qt::Window, true);
}

}  // namespace

ExecutorJanelas::ExecutorJanelas(QObject* parent) : QObject(parent) {}

int ExecutorJanelas::exibirModal(QDialog& dialogo) {
    ligarRotulos(dialogo);
    rotularCampos(dialogo);
    ordenarTabulacao(dialogo);
    ajustarAArea(dialogo, areaDasJanelas(dialogo));
    // The interceptor receives the fully prepared dialog, and its return stands in for exec's
    // result.
    if (m_interceptador) return m_interceptador(dialogo);
    const RetornoFoco retorno;
    return dialogo.exec();
}

void ExecutorJanelas::exibirModal(QWidget& janela) {
    if (auto* dialogo = qobject_cast<QDialog*>(&janela)) {
        exibirModal(*dialogo);
        return;
    }
    tornarJanela(janela);
    ligarRotulos(janela);
    rotularCampos(janela);
    ordenarTabulacao(janela);
    ajustarAArea(janela, areaDasJanelas(janela));
    fecharComEscape(janela);
    if (m_interceptador) {
        m_interceptador(janela);
        return;
    }
    const RetornoFoco retorno;
    // The window may be destroyed inside the loop; the guard keeps the cleanup below from touching
    // a deleted widget.
    QPointer<QWidget> guarda(&janela);
    const Qt::WindowModality anterior = janela.windowModality();
    // Modality only takes effect while the window is hidden.
    if (janela.isVisible()) janela.hide();
    janela.setWindowModality(Qt::ApplicationModal);
    QEventLoop laco;
    FimDaJanela fim(janela, laco);
    janela.show();
    janela.raise();
    janela.activateWindow();
    // A window that is not visible after show would leave the loop waiting for a hide that never
    // comes, so the loop runs only while the window is visible.
    if (janela.isVisible()) laco.exec(QEventLoop::DialogExec);
    if (guarda) {
        guarda->removeEventFilter(&fim);
        // Restores the modality the window had before the run, so a later plain show is not
        // application-modal.
        guarda->setWindowModality(anterior);
    }
}

void ExecutorJanelas::mostrar(QWidget& janela) {
    tornarJanela(janela);
    ligarRotulos(janela);
    rotularCampos(janela);
    ordenarTabulacao(janela);
    ajustarAArea(janela, areaDasJanelas(janela));
    fecharComEscape(janela);
    janela.show();
    janela.raise();
    janela.activateWindow();
    Q_EMIT janelaMostrada(&janela);
}

void ExecutorJanelas::abrirComoFilha(QWidget& janela) {
    if (!m_hospedeiro) {
        mostrar(janela);
        return;
    }
    ligarRotulos(janela);
    rotularCampos(janela);
    ordenarTabulacao(janela);
    fecharComEscape(janela);
    m_hospedeiro(janela);
    Q_EMIT janelaMostrada(&janela);
}

void ExecutorJanelas::defineInterceptador(Interceptador interceptador) {
    m_interceptador = std::move(interceptador);
}

void ExecutorJanelas::defineHospedeiroFilhas(Hospedeiro hospedeiro) {
    m_hospedeiro = std::move(hospedeiro);
}

void ExecutorJanelas::defineAreaDasJanelas(Area area) {
    m_area = std::move(area);
}

QRect ExecutorJanelas::areaDasJanelas(const QWidget& janela) const {
    const QRect tela = areaDaTela(janela);
    if (!m_area) return tela;
    const QRect area = m_area();
    // A valid custom area is clipped to the screen; an invalid one falls back to the screen area.
    return area.isValid() ? area & tela : tela;
}

}  // namespace rh::ui
