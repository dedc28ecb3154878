#include "platform/ui/Posicionamento.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

namespace rh::ui {

namespace {

constexpr char kRolagem[] = "rhRolagemConteudo";
constexpr char kEscapeInstalado[] = "rhFechaComEscape";

void ajustar(QWidget& janela, const QRect& area);

// The window system's frame around the window: known once it was shown,
// estimated from the style's title bar before.
QMargins moldura(const QWidget& janela) {
    const QRect g = janela.geometry(), f = janela.frameGeometry();
    if (janela.testAttribute(Qt::WA_WState_Created) && f != g)
        return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                f.bottom() - g.bottom()};
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return {};
    const int titulo = janela.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &janela);
    return {4, std::max(titulo, 24), 4, 4};
}

class AreaRolavel : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override {
        const QWidget* w = widget();
        if (!w) return QScrollArea::sizeHint();
        const int f = 2 * frameWidth();
        return w->sizeHint().expandedTo(w->minimumSizeHint()) + QSize(f, f);
    }
    QSize minimumSizeHint() const override {
        const int barra = verticalScrollBar()->sizeHint().width();
        return QSize(barra * 4, barra * 4);
    }
};

// A main window's central widget moved into a scroll area that fills the
// window: the contents keep their own size and scroll.
void rolarConteudo(QMainWindow& janela) {
    if (conteudoRolavel(janela) || !janela.centralWidget()) return;
    QScrollArea* rolagem = areaRolavel(janela.takeCentralWidget());
    rolagem->setObjectName(QString::fromLatin1(kRolagem));
    janela.setCentralWidget(rolagem);
}

QSize tamanhoMinimo(QWidget& janela) {
    if (QLayout* l = janela.layout()) l->activate();
    return janela.minimumSizeHint().expandedTo(janela.minimumSize());
}

// Fits the window again when it is shown: what it fills in as it shows
// (lists, pages prepared on show) may make it need more room.
class AjusteAoMostrar : public QObject {
public:
    AjusteAoMostrar(QWidget& janela, const QRect& area) : QObject(&janela), m_area(area) {
        janela.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() == QEvent::Show && alvo == parent()) {
            auto* janela = static_cast<QWidget*>(alvo);
            janela->removeEventFilter(this);
            deleteLater();
            ajustar(*janela, m_area);
        }
        return false;
    }

private:
    QRect m_area;
};

class FechaComEscape : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() != Qt::Key_Escape || tecla->modifiers() != Qt::NoModifier) return false;
        auto* janela = qobject_cast<QWidget*>(alvo);
        if (!janela) return false;
        fecharJanela(*janela);
        return true;
    }
};

}  // namespace

int larguraDasBarras(const QWidget& janela) {
    int largura = 0;
    for (const QToolBar* barra : janela.findChildren<QToolBar*>()) {
        if (barra->window() != &janela || barra->isHidden() ||
            barra->orientation() != Qt::Horizontal)
            continue;
        // Every command of the bar, also those hidden now that show later
        // (a command of one page only): their buttons, the bar's spacing and
        // margins; the window's layout adds its own margins around it.
        const QStyle* estilo = barra->style();
        const int borda = estilo->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, barra) +
                          estilo->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, barra);
        const int espaco = barra->layout() ? barra->layout()->spacing() : 0;
        int botoes = 2 * borda;
        for (QAction* a : barra->actions())
            if (const QWidget* b = barra->widgetForAction(a))
                botoes += b->sizeHint().width() + espaco;
        const QMargins m = janela.layout() ? janela.layout()->contentsMargins() : QMargins();
        largura = std::max(largura,
                           std::max(botoes, barra->sizeHint().width()) + m.left() + m.right() + 2);
    }
    return largura;
}

QScrollArea* areaRolavel(QWidget* conteudo, QWidget* pai) {
    auto* rolagem = new AreaRolavel(pai);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setWidgetResizable(true);
    rolagem->setFocusPolicy(Qt::NoFocus);
    rolagem->setWidget(conteudo);
    return rolagem;
}

QRect areaDaTela(const QWidget& janela) {
    const QScreen* tela = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    return tela ? tela->availableGeometry() : QRect();
}

bool conteudoRolavel(const QWidget& janela) {
    if (const auto* m = qobject_cast<const QMainWindow*>(&janela))
        return m->centralWidget() && m->centralWidget()->objectName() == QLatin1String(kRolagem);
    return false;
}

namespace {

void ajustar(QWidget& janela, const QRect& areaDada) {
    const QRect area = areaDada.isValid() ? areaDada : areaDaTela(janela);
    if (!area.isValid() || !janela.isWindow()) return;
    janela.ensurePolished();
    const QMargins m = moldura(janela);
    const QSize maximo = area.size().shrunkBy(m);
    // What the contents need before any scroll area: the window asks for at
    // least that, as far as the area allows.
    const QSize necessario = tamanhoMinimo(janela);
    if (auto* principal = qobject_cast<QMainWindow*>(&janela);
        principal && (necessario.height() > maximo.height() || necessario.width() > maximo.width()))
        rolarConteudo(*principal);
    // The size the window was given, grown to what its contents ask for
    // (scroll areas ask for their whole contents), as far as the area goes.
    QSize tamanho = janela.sizeHint();
    if (janela.testAttribute(Qt::WA_Resized)) tamanho = janela.size().expandedTo(tamanho);
    if (!tamanho.isValid()) tamanho = necessario;
    // Every command of its tool bars in sight, as far as the area goes.
    tamanho.setWidth(std::max(tamanho.width(), larguraDasBarras(janela)));
    tamanho = tamanho.expandedTo(necessario).boundedTo(maximo).expandedTo(tamanhoMinimo(janela));
    // A window that cannot shrink below its minimum keeps it; the position
    // below still shows its top-left corner (title, menu, first fields).
    janela.resize(tamanho);
    const QSize externo = janela.size().grownBy(m);
    QPoint canto(area.left() + (area.width() - externo.width()) / 2,
                 area.top() + (area.height() - externo.height()) / 2);
    canto.setX(std::max(area.left(), std::min(canto.x(), area.right() + 1 - externo.width())));
    canto.setY(std::max(area.top(), std::min(canto.y(), area.bottom() + 1 - externo.height())));
    // move() places the frame's corner for a top-level window.
    janela.move(canto);
}

}  // namespace

void ajustarAArea(QWidget& janela, const QRect& area) {
    ajustar(janela, area);
    if (!janela.isVisible()) new AjusteAoMostrar(janela, area);
}

bool fecharJanela(QWidget& janela) {
    for (QWidget* w = janela.parentWidget(); w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub->close();
        if (w->isWindow()) break;
    }
    return janela.window()->close();
}

void fecharComEscape(QWidget& janela) {
    if (qobject_cast<QDialog*>(&janela) || janela.property(kEscapeInstalado).toBool()) return;
    janela.setProperty(kEscapeInstalado, true);
    janela.installEventFilter(new FechaComEscape(&janela));
}

}  // namespace rh::ui
