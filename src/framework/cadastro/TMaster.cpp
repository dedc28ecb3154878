#include "framework/cadastro/TMaster.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "platform/ui/Posicionamento.h"

namespace rh::framework {

TMaster::TMaster(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Formulário Master"));
}

bool TMaster::enterAvancaFoco(const QWidget* controle) {
    // The control itself or the widget it belongs to (the edit inside an
    // editable combo, the viewport of a grid).
    for (const QWidget* w = controle; w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QComboBox*>(w) ||
            qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
            return false;
        if (w->isWindow()) break;
    }
    return true;
}

// Keys reach the window when the focused control leaves them unhandled
// (edits, check boxes, buttons do so with Enter and Escape).
void TMaster::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        evento->accept();
        ui::fecharJanela(*this);
        return;
    }
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) &&
        !(evento->modifiers() & ~Qt::KeypadModifier)) {
        QWidget* focado = focusWidget();
        if (focado && enterAvancaFoco(focado)) {
            evento->accept();
            focusNextChild();
            return;
        }
    }
    QMainWindow::keyPressEvent(evento);
}

}  // namespace rh::framework
