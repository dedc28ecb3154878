/*
 * Maximizes a window, first sizing it to its screen's available area when it is not maximized yet.
 */
#include "platform/ui/Maximizar.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace rh::ui {

void maximizar(QWidget& janela) {
    QScreen* tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    if (tela && !(janela.windowState() & Qt::WindowMaximized))
        janela.setGeometry(tela->availableGeometry());
    // Drops the minimized bit and keeps the other state flags.
    janela.setWindowState((janela.windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

}  // namespace rh::ui
