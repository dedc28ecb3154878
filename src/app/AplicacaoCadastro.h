#pragma once

#include <QApplication>

namespace rh::ui {
class Dialogos;
}

namespace rh::app {

// The program's application object and its one error boundary. An error that
// no window caught (a database error from a window opened by the menu, from
// "Mudar Campus", from the login's buttons, ...) stops at the event that
// raised it: the user sees its message in an error box and the program keeps
// running, so the session goes on and its usage-audit row is removed when the
// main window closes. Windows keep their own catches where they roll back or
// say more.
class AplicacaoCadastro : public QApplication {
    Q_OBJECT
public:
    AplicacaoCadastro(int& argc, char** argv);

    // The service that shows escaped errors; without one (before start-up
    // creates it) they are written to the log only.
    void defineDialogos(ui::Dialogos* dialogos) { m_dialogos = dialogos; }

    bool notify(QObject* destino, QEvent* evento) override;

private:
    // Tells the user about the exception being handled (called only from
    // inside a handler).
    void mostrarErroEscapado();

    ui::Dialogos* m_dialogos = nullptr;
    // An error that escapes while the box of an earlier one is open (a
    // repeated paint, a timer) is only logged: one box at a time.
    bool m_mostrando = false;
};

}  // namespace rh::app
