#pragma once

#include <QPointer>

class QWidget;

namespace rh::ui {

// Held around every modal run (dialogs, message boxes, file choosers, modal
// windows): remembers the active window and the control with the keyboard,
// and when the run ends activates that window again and gives the control
// its focus back, so the opener's shortcuts work at once. A window manager
// usually re-activates the opener on its own; without one (a bare X server,
// a kiosk session) nothing would, and the keyboard would reach no window.
// A control that went away or was disabled meanwhile leaves the focus to
// its window.
class RetornoFoco {
public:
    RetornoFoco();
    ~RetornoFoco();
    RetornoFoco(const RetornoFoco&) = delete;
    RetornoFoco& operator=(const RetornoFoco&) = delete;

private:
    QPointer<QWidget> m_janela;
    QPointer<QWidget> m_controle;
};

}  // namespace rh::ui
