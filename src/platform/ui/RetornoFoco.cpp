/*
 * Remembers the active window and the focused control when constructed, and on destruction gives
 * focus back to them. Both are QPointers, so a widget deleted in between reads as null.
 */
#include "platform/ui/RetornoFoco.h"

#include <QApplication>
#include <QWidget>

namespace rh::ui {

RetornoFoco::RetornoFoco()
    : m_janela(QApplication::activeWindow()), m_controle(QApplication::focusWidget()) {}

RetornoFoco::~RetornoFoco() {
    // When no window was remembered, the remembered control's own window stands in.
    QWidget* janela = m_janela ? m_janela.data() : m_controle ? m_controle->window() : nullptr;
    if (!janela || !janela->isVisible()) return;
    if (m_controle && m_controle->window() == janela && m_controle->isVisible() &&
        m_controle->isEnabled())
        m_controle->setFocus(Qt::OtherFocusReason);
    else
        janela->setFocus(Qt::OtherFocusReason);
    if (QApplication::activeWindow() != janela) janela->activateWindow();
}

}  // namespace rh::ui
