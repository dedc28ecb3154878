#include "platform/ui/Ajuda.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/ui/Dialogos.h"
#include "platform/ui/ExecutorJanelas.h"

namespace rh::ui {

namespace {

constexpr auto kIndice = "index.html";

QPointer<Ajuda> s_daAplicacao;

QString nomeDaClasse(const QWidget& w) {
    return QString::fromLatin1(w.metaObject()->className()).section(QStringLiteral("::"), -1);
}

// The program's windows live in its namespaces; the toolkit's own (message
// boxes, file dialogs, a combo box's list) have none.
bool janelaDoPrograma(const QWidget& w) {
    return QByteArray(w.metaObject()->className()).contains("::");
}

// A button with its access key (the underlined letter) and, besides it,
// the browsers' key for the same command.
QPushButton* botao(const QString& texto, const QKeySequence& atalho, const QString& dica) {
    auto* b = new QPushButton(texto);
    if (!atalho.isEmpty())
        QObject::connect(new QShortcut(atalho, b), &QShortcut::activated, b, &QPushButton::click);
    b->setToolTip(dica);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

}  // namespace

VisualizadorAjuda::VisualizadorAjuda(QWidget* parent)
    : QWidget(parent, Qt::Window), m_navegador(new QTextBrowser) {
    setObjectName(QStringLiteral("VisualizadorAjuda"));
    setWindowTitle(QStringLiteral("Tópicos da Ajuda"));
    m_navegador->setObjectName(QStringLiteral("navegador"));
    m_navegador->setAccessibleName(QStringLiteral("Manual do usuário"));
    // Links to other sites open in the desktop's browser; the manual's own
    // pages and sections stay here.
    m_navegador->setOpenExternalLinks(true);
    auto* voltar =
        botao(QStringLiteral("&Voltar"), QKeySequence(Qt::ALT | Qt::Key_Left), "Alt+Esquerda");
    auto* avancar =
        botao(QStringLiteral("&Avançar"), QKeySequence(Qt::ALT | Qt::Key_Right), "Alt+Direita");
    auto* inicio = botao(QStringLiteral("&Início"), QKeySequence(Qt::ALT | Qt::Key_Home),
                         QStringLiteral("Alt+Home: o sumário do manual"));
    auto* fechar = botao(QStringLiteral("&Fechar"), {}, QStringLiteral("Esc"));
    voltar->setEnabled(false);
    avancar->setEnabled(false);
    connect(voltar, &QPushButton::clicked, m_navegador, &QTextBrowser::backward);
    connect(avancar, &QPushButton::clicked, m_navegador, &QTextBrowser::forward);
    connect(m_navegador, &QTextBrowser::backwardAvailable, voltar, &QWidget::setEnabled);
    connect(m_navegador, &QTextBrowser::forwardAvailable, avancar, &QWidget::setEnabled);
    connect(inicio, &QPushButton::clicked, this, [this] {
        if (m_inicio.isValid()) m_navegador->setSource(m_inicio);
    });
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {voltar, avancar, inicio}) botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(botoes);
    layout->addWidget(m_navegador, 1);
    // Room for the pictures of the windows and a column of text; the window
    // runner fits it into the screen.
    resize(960, 680);
}

void VisualizadorAjuda::mostrarPagina(const QUrl& endereco) {
    QUrl inicio = endereco;
    inicio.setFragment({});
    m_inicio = inicio;
    if (m_navegador->source() == endereco) {
        // The same section again: back to its start.
        if (!endereco.fragment().isEmpty()) m_navegador->scrollToAnchor(endereco.fragment());
    } else {
        m_navegador->setSource(endereco);
    }
    m_navegador->setFocus(Qt::OtherFocusReason);
}

void VisualizadorAjuda::hideEvent(QHideEvent* evento) {
    QWidget::hideEvent(evento);
    if (!evento->spontaneous()) Q_EMIT fechado();
}

Ajuda::Ajuda(QString indice, QStringList procurado, Dialogos& dialogos, ExecutorJanelas& executor,
             QObject* parent)
    : QObject(parent),
      m_indice(std::move(indice)),
      m_procurado(std::move(procurado)),
      m_dialogos(dialogos),
      m_executor(executor) {}

Ajuda::~Ajuda() {
    if (m_aplicacao) m_aplicacao->removeEventFilter(this);
    // A viewer of its own (not over a window that owns it) goes with the help.
    if (m_visualizador && !m_visualizador->parentWidget()) delete m_visualizador.data();
}

QString Ajuda::localizarManual(const QStringList& pastas) {
    for (const QString& pasta : pastas) {
        if (pasta.isEmpty()) continue;
        const QFileInfo pagina(QDir(pasta).filePath(QString::fromLatin1(kIndice)));
        if (pagina.isFile() && pagina.isReadable()) return pagina.absoluteFilePath();
    }
    return {};
}

QString Ajuda::topicoDe(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        const bool janela = p->isWindow() || qobject_cast<const QMdiSubWindow*>(p->parentWidget());
        if (janela && janelaDoPrograma(*p)) return nomeDaClasse(*p);
    }
    return {};
}

void Ajuda::abrirPara(QWidget* w) {
    abrirTopico(topicoDe(w));
}

void Ajuda::abrirTopico(const QString& topico) {
    if (m_indice.isEmpty()) {
        QString texto = QStringLiteral("O manual do usuário não foi encontrado.");
        if (!m_procurado.isEmpty())
            texto += QStringLiteral("\nProcurado em:\n") + m_procurado.join(QLatin1Char('\n'));
        texto += QStringLiteral(
            "\nInstale o pacote do programa novamente ou indique a pasta do manual na chave "
            "\"manual\" da seção [instalacao] da configuração.");
        m_dialogos.aviso(texto, QStringLiteral("Tópicos da Ajuda"));
        return;
    }
    // While a window runs modally only it (and its children) take input: the
    // viewer opens over it. Otherwise it is a window of its own.
    QWidget* dono = QApplication::activeModalWidget();
    if (dono == m_visualizador.data()) dono = nullptr;
    if (QWidget* foco = QApplication::focusWidget();
        foco && !(m_visualizador && m_visualizador->isAncestorOf(foco)))
        m_controleAnterior = foco;
    if (!m_visualizador) {
        m_visualizador = new VisualizadorAjuda(dono);
        connect(m_visualizador, &VisualizadorAjuda::fechado, this, [this] {
            QWidget* controle = m_controleAnterior.data();
            if (!controle || !controle->isVisible()) return;
            controle->activateWindow();
            controle->setFocus(Qt::OtherFocusReason);
        });
    } else if (m_visualizador->parentWidget() != dono) {
        m_visualizador->setParent(dono, Qt::Window);
    }
    QUrl endereco = QUrl::fromLocalFile(m_indice);
    if (!topico.isEmpty()) endereco.setFragment(topico);
    m_executor.mostrar(*m_visualizador);
    m_visualizador->mostrarPagina(endereco);
}

void Ajuda::instalarTeclaF1(QCoreApplication& aplicacao) {
    if (m_aplicacao) m_aplicacao->removeEventFilter(this);
    m_aplicacao = &aplicacao;
    aplicacao.installEventFilter(this);
    s_daAplicacao = this;
}

Ajuda* Ajuda::daAplicacao() {
    return s_daAplicacao.data();
}

void abrirAjudaPara(QWidget* janela) {
    if (Ajuda* ajuda = Ajuda::daAplicacao()) ajuda->abrirPara(janela);
}

bool Ajuda::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() != Qt::Key_F1 || tecla->modifiers() != Qt::NoModifier) return false;
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w) return false;
    // F1 inside the manual itself has nothing more to show.
    if (m_visualizador && (w == m_visualizador || m_visualizador->isAncestorOf(w))) return true;
    abrirPara(w);
    return true;
}

}  // namespace rh::ui
