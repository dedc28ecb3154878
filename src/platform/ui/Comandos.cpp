#include "platform/ui/Comandos.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "platform/erros/Erro.h"
#include "platform/ui/Dialogos.h"

namespace rh::ui {

// ---------------------------------------------------------------- protected action

AcaoProtegida::AcaoProtegida(QWidget& janela, Dialogos& dialogos)
    : m_janela(janela),
      m_dialogos(dialogos),
      m_falha(QStringLiteral("Não foi possível concluir a operação.")) {}

bool AcaoProtegida::executar(const std::function<void()>& passo) {
    // The control that had the focus when the command started: a message
    // box and the failure's clean-up must not leave the user elsewhere.
    QPointer<QWidget> foco = QApplication::focusWidget();
    if (foco && foco != &m_janela && !m_janela.isAncestorOf(foco)) foco = nullptr;
    ++m_profundidade;
    try {
        passo();
    } catch (const erros::Erro& e) {
        --m_profundidade;
        m_dialogos.falha(m_falha, e);
        restaurar(foco);
        return false;
    } catch (...) {
        --m_profundidade;
        throw;  // not the program's own: the application's boundary shows it
    }
    --m_profundidade;
    // A command that disabled the panel holding the focus (a save closes the
    // fields) leaves no control with it; the window takes it, or its
    // shortcuts (Ctrl+E) would stop working until the user clicked in it.
    if (foco && !QApplication::focusWidget() && m_janela.isVisible())
        m_janela.setFocus(Qt::OtherFocusReason);
    return true;
}

void AcaoProtegida::mostrarFalha(const erros::Erro& erro, const QString& falha) {
    QPointer<QWidget> foco = QApplication::focusWidget();
    if (foco && foco != &m_janela && !m_janela.isAncestorOf(foco)) foco = nullptr;
    m_dialogos.falha(falha.isNull() ? m_falha : falha, erro);
    restaurar(foco);
}

void AcaoProtegida::restaurar(QWidget* foco) {
    if (m_restaurar) {
        try {
            m_restaurar();
        } catch (const erros::Erro& e) {
            // The user has just been told of the failure that matters.
            qWarning().noquote() << m_janela.objectName() << ": restaurar falhou:" << e.mensagem();
        }
    }
    if (foco && foco->isVisible() && foco->isEnabled())
        foco->setFocus(Qt::OtherFocusReason);
    else if (m_janela.isVisible())
        m_janela.setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- command table

namespace {

// A read-only text box claims some keys for moving its cursor (Ctrl+E is
// "end of line" on X11): with the focus left in a box after a save, the
// window's Editar (Ctrl+E) would do nothing. In a box the user cannot type
// in, a key that is the shortcut of an enabled command of a table of the
// box's window goes to the command. One filter for the application.
class AtalhosSobreCaixas : public QObject {
public:
    bool eventFilter(QObject* alvo, QEvent* evento) override {
        if (evento->type() != QEvent::ShortcutOverride) return false;
        auto* caixa = qobject_cast<QLineEdit*>(alvo);
        if (!caixa || !caixa->isReadOnly()) return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        const QKeySequence sequencia(tecla->keyCombination());
        for (QWidget* w = caixa; w; w = w->parentWidget()) {
            for (const QAction* a : w->actions())
                if (a->property(kPropriedadeComando).isValid() && a->isEnabled() &&
                    a->shortcuts().contains(sequencia)) {
                    evento->ignore();  // not claimed: the shortcut runs
                    return true;
                }
            if (w->isWindow()) break;
        }
        return false;
    }
};

void instalarAtalhosSobreCaixas() {
    static QPointer<AtalhosSobreCaixas> filtro;
    if (filtro || !qApp) return;
    filtro = new AtalhosSobreCaixas;
    filtro->setParent(qApp);
    qApp->installEventFilter(filtro);
}

}  // namespace

TabelaComandos::TabelaComandos(QWidget& janela, AcaoProtegida& protecao,
                               Qt::ShortcutContext contexto)
    : QObject(&janela), m_janela(janela), m_protecao(protecao), m_contexto(contexto) {
    instalarAtalhosSobreCaixas();
}

QAction* TabelaComandos::adicionar(Comando c) {
    auto* a = new QAction(c.texto, &m_janela);
    if (!c.dica.isEmpty()) {
        a->setToolTip(c.dica);
        a->setStatusTip(c.dica);
    }
    a->setShortcuts(c.atalhos);
    a->setShortcutContext(m_contexto);
    if (!c.icone.isEmpty())
        a->setIcon(QIcon::fromTheme(c.icone, c.iconePadrao != QStyle::SP_CustomBase
                                                 ? m_janela.style()->standardIcon(c.iconePadrao)
                                                 : QIcon()));
    else if (c.iconePadrao != QStyle::SP_CustomBase)
        a->setIcon(m_janela.style()->standardIcon(c.iconePadrao));
    a->setProperty(kPropriedadeComando, c.id);
    a->setProperty(kPropriedadeEfeito, int(c.efeito));
    m_janela.addAction(a);
    const std::size_t indice = m_entradas.size();
    m_entradas.push_back({std::move(c), a});
    connect(a, &QAction::triggered, this, [this, indice] { disparar(indice); });
    return a;
}

void TabelaComandos::adicionar(std::initializer_list<Comando> comandos) {
    for (const Comando& c : comandos) adicionar(c);
}

QAction* TabelaComandos::acao(int id) const {
    for (const Entrada& e : m_entradas)
        if (e.comando.id == id) return e.acao;
    return nullptr;
}

const Comando* TabelaComandos::comando(int id) const {
    for (const Entrada& e : m_entradas)
        if (e.comando.id == id) return &e.comando;
    return nullptr;
}

QList<QAction*> TabelaComandos::acoes() const {
    QList<QAction*> r;
    for (const Entrada& e : m_entradas) r << e.acao;
    return r;
}

void TabelaComandos::atualizar() {
    for (const Entrada& e : m_entradas)
        e.acao->setEnabled(!e.comando.habilitado || e.comando.habilitado());
}

bool TabelaComandos::executar(int id) {
    for (std::size_t i = 0; i < m_entradas.size(); ++i) {
        const Entrada& e = m_entradas[i];
        if (e.comando.id != id) continue;
        if (!e.acao->isEnabled()) return false;
        bool ok = true;
        if (e.comando.executar) ok = m_protecao.executar(e.comando.executar);
        atualizar();
        return ok;
    }
    return false;
}

void TabelaComandos::disparar(std::size_t indice) {
    // Copied: the command may close and destroy the window, and this table
    // with it.
    const std::function<void()> executar = m_entradas.at(indice).comando.executar;
    if (!executar) return;
    QPointer<TabelaComandos> eu = this;
    m_protecao.executar(executar);
    if (eu) atualizar();
}

// ---------------------------------------------------------------- button of an action

QPushButton* botaoDaAcao(QAction* a, QWidget* pai) {
    auto* b = new QPushButton(a->text(), pai);
    b->setToolTip(a->toolTip());
    b->setEnabled(a->isEnabled());
    // A button without a parent yet is not shown as a window of its own.
    if (pai || !a->isVisible()) b->setVisible(a->isVisible());
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    QObject::connect(a, &QAction::changed, b, [a, b] {
        b->setText(a->text());
        b->setToolTip(a->toolTip());
        b->setEnabled(a->isEnabled());
        if (b->parentWidget()) b->setVisible(a->isVisible());
    });
    return b;
}

}  // namespace rh::ui
