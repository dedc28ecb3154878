/*
 * Catches any exception that escapes an event handler in notify, logs its text, and shows it in
 * one error box through the service set by defineDialogos. The program then goes on delivering
 * later events.
 */
#include "app/AplicacaoCadastro.h"

#include <QDebug>
#include <exception>

#include "platform/erros/Erro.h"
#include "platform/ui/Dialogos.h"

namespace rh::app {

AplicacaoCadastro::AplicacaoCadastro(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacaoCadastro::notify(QObject* destino, QEvent* evento) {
    try {
        return QApplication::notify(destino, evento);
    } catch (...) {
        mostrarErroEscapado();
        return true;  // dealt with: nothing else is to act on this event
    }
}

void AplicacaoCadastro::mostrarErroEscapado() {
    QString texto;
    try {
        // Rethrowing the exception in flight lets the catch clauses below sort it by type. This
        // works only while a catch handler is active, as in notify's catch (...).
        throw;
    } catch (const erros::Erro& e) {
        texto = e.mensagem();  // the driver's text for a database error
    } catch (const std::exception& e) {
        texto = QString::fromUtf8(e.what());
    } catch (...) {
        texto = QStringLiteral("Ocorreu um erro inesperado.");
    }
    qCritical().noquote() << "Erro não tratado:" << texto;
    if (!m_dialogos || m_mostrando) return;
    m_mostrando = true;
    try {
        m_dialogos->erro(texto);
    } catch (...) {
        qCritical("Erro ao mostrar um erro não tratado.");
    }
    m_mostrando = false;
}

}  // namespace rh::app
