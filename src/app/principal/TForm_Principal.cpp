/*
 * Builds the program's main window. The constructor installs two callbacks on the window executor:
 * one hosts child windows in the MDI area and one reports the screen area below the menu bar. It
 * also builds the three status-bar panels and the menu; each menu item routes its class through
 * abrir or AbrirJanelaFilha to the window registry. The first show fills the status bar from the
 * session's campus and reveals Mudar Campus for profile "A", any un-maximising is undone, and
 * closing records the end of use. MudarUnidade1Click changes the session's campus and restores the
 * old one if the status-bar refresh fails.
 */
#include "app/principal/TForm_Principal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "app/login/ServicoLogin.h"
#include "app/principal/TForm_MudarUnidade.h"
#include "framework/cadastro/TFSobre.h"
#include "nucleo/esquema/AcessoPorUsuario.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/Ajuda.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ExecutorJanelas.h"
#include "platform/ui/Maximizar.h"
#include "platform/ui/Posicionamento.h"

namespace rh::app {

using namespace rh::nucleo;

namespace {
// This is the first panel's initial caption; showEvent does its first-show work only while the
// panel still reads exactly this.
constexpr auto kPainelUnidade = "Unidade:";
}

TForm_Principal::TForm_Principal(ContextoJanela& contexto, const RegistroJanelas& registro,
                                 QWidget* parent)
    : QMainWindow(parent), m_contexto(contexto), m_registro(registro) {
    setObjectName(QStringLiteral("Form_Principal"));
    setWindowTitle(contexto.configuracao.textos.tituloDepartamento);
    resize(1016, 581);
    m_area = new QMdiArea;
    m_area->setBackground(palette().color(QPalette::Dark));
    setCentralWidget(m_area);
    // Every window the executor opens as a child comes through here; the callback captures this,
    // so the destructor removes it.
    m_contexto.executor.defineHospedeiroFilhas([this](QWidget& janela) {
        // Each hosted window gets its own frame, which is destroyed together with the window when
        // it is closed.
        QMdiSubWindow* sub = m_area->addSubWindow(&janela);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A frame given no icon of its own draws the toolkit's logo in its
        // title bar: it carries the window's (by default the program's).
        sub->setWindowIcon(janela.windowIcon());
        // The frame's menu must not take a shortcut of the window's own
        // commands (Ctrl+W is both "Fechar" and the frame's "Close" on X11):
        // an ambiguous shortcut runs neither.
        if (QMenu* menu = sub->systemMenu()) {
            // All shortcuts of the window's actions are collected first, then those keys are
            // stripped from each action of the frame's system menu, which keeps its remaining
            // shortcuts.
            QList<QKeySequence> daJanela;
            for (const QAction* a : janela.findChildren<QAction*>()) daJanela << a->shortcuts();
            for (QAction* a : menu->actions()) {
                QList<QKeySequence> atalhos = a->shortcuts();
                atalhos.removeIf([&](const QKeySequence& k) { return daJanela.contains(k); });
                a->setShortcuts(atalhos);
            }
        }
        // Every command of its tool bars in sight.
        if (const int barras = ui::larguraDasBarras(janela); barras > janela.width())
            janela.resize(barras, janela.height());
        janela.show();
        // Within the area, its title bar in reach; its contents scroll.
        const QSize area = m_area->viewport()->size();
        // The frame is bounded to the viewport and centred: a 1000x400 frame in an 800x500
        // viewport becomes 800x400 placed at (0, 50). Without a valid viewport size the frame
        // keeps its own size and place.
        if (area.isValid()) {
            sub->resize(sub->size().boundedTo(area));
            sub->move(std::max(0, (area.width() - sub->width()) / 2),
                      std::max(0, (area.height() - sub->height()) / 2));
        }
        m_area->setActiveSubWindow(sub);
    });
    // Windows of their own open over this one, below its menu bar.
    m_contexto.executor.defineAreaDasJanelas([this]() -> QRect {
        // A hidden window offers no area (an empty rectangle); a visible one gives, in global
        // coordinates, the rectangle from just below the menu bar to the window's bottom-right
        // corner.
        if (!isVisible()) return {};
        const QPoint canto = mapToGlobal(QPoint(0, menuBar()->geometry().bottom() + 1));
        return {canto, mapToGlobal(rect().bottomRight())};
    });

    const char* textos[] = {kPainelUnidade, "Versão: 12.09.2012", "Banco de Dados"};
    const int larguras[] = {300, 200, 50};
    // The three panels are the campus acronym (300 px minimum), the version and date (200 px), and
    // database messages; only the last stretches (factor 1) over the rest of the bar.
    for (int i = 0; i < 3; ++i) {
        m_paineis[i] = new QLabel(QString::fromUtf8(textos[i]));
        m_paineis[i]->setMinimumWidth(larguras[i]);
        m_paineis[i]->setFrameShape(QFrame::StyledPanel);
        statusBar()->addWidget(m_paineis[i], i == 2 ? 1 : 0);
    }
    m_contexto.CampoNomeRelatorio.clear();
    // The "Banco de Dados" panel tells when a lost connection came back.
    connect(&m_contexto.dm, &TDM::conexaoRestabelecida, this, [this] {
        m_paineis[2]->setText(QStringLiteral("Conexão com o banco de dados restabelecida às ") +
                              QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    });
    montarMenu();
}

// Both executor callbacks capture this window, so they are emptied before it goes away and the
// executor cannot call into a destroyed window.
TForm_Principal::~TForm_Principal() {
    m_contexto.executor.defineHospedeiroFilhas({});
    m_contexto.executor.defineAreaDasJanelas({});
}

// Adds a menu item for a window class. With no class, or with one the registry does not know, the
// item stays disabled. Otherwise triggering it opens the class as a child through AbrirJanelaFilha
// (which may raise an open one) or through abrir in the given mode. The class and mode are
// captured by value.
QAction* TForm_Principal::item(QMenu* menu, const QString& titulo, const QString& classe,
                               ModoAbertura modo) {
    QAction* a = menu->addAction(titulo);
    if (classe.isEmpty() || !m_registro.conhece(classe)) {
        a->setEnabled(false);
    } else {
        connect(a, &QAction::triggered, this, [this, classe, modo] {
            if (modo == ModoAbertura::Filha)
                AbrirJanelaFilha(classe);
            else
                abrir(classe, modo);
        });
    }
    // Items are keyed by "menu title/caption", and the top-level titles' trailing spaces are part
    // of the key; a repeated path replaces the earlier action in the hash.
    m_acoes.insert(menu->title() + '/' + titulo, a);
    // Any item naming a class is listed here, even when it stayed disabled because the registry
    // does not know the class.
    if (!classe.isEmpty()) m_itensDeJanela.append({menu->title() + '/' + titulo, classe});
    return a;
}

QAction* TForm_Principal::acaoDoMenu(const QString& caminho) const {
    return m_acoes.value(caminho);
}

void TForm_Principal::montarMenu() {
    using M = ModoAbertura;
    // Menu-bar entries keep their captions only (a menu bar shows an icon
    // instead of the text); the items inside carry the pictures.
    QStyle* st = style();
    QMenuBar* barra = menuBar();

    QMenu* cad = barra->addMenu(QStringLiteral("&Cadastros       "));
    QAction* servidores = item(cad, "Servidores", "TForm_CadServidores", M::Filha);
    servidores->setIcon(st->standardIcon(QStyle::SP_DirHomeIcon));
    // The servant registry, the department's daily window, also has a button.
    QToolBar* ferramentas = addToolBar(QStringLiteral("Ferramentas"));
    ferramentas->setObjectName(QStringLiteral("BarraFerramentas"));
    // The tool bar is fixed and absent from its own view toggle, so the user can neither move nor
    // hide it.
    ferramentas->setMovable(false);
    ferramentas->toggleViewAction()->setVisible(false);
    ferramentas->addAction(servidores);
    item(cad, "Escolaridade", "TFormCadEscolaridades", M::Filha)
        ->setIcon(st->standardIcon(QStyle::SP_FileDialogListView));
    item(cad, "Formações", "TFormCadFormacoes", M::Filha);
    item(cad, "Cargo/Emprego", "TFormCadCargos", M::Filha);
    item(cad, "Licenças", "TFormCadLicencas", M::Filha);
    item(cad, "Pós-Graduações", "TFormCadEspecializacoes", M::Filha);
    item(cad, "Pensionistas", "TFormCadPensionistas", M::Filha);
    QMenu* ativ = cad->addMenu(QStringLiteral("Atividades"));
    item(ativ, "Atividades Principais", "TFormCadAtividadesMaster", M::Filha);
    item(ativ, "Percentuais das Atividades Principais", "TFormCadAtividadesPercentuais", M::Filha);
    item(ativ, "Maior Vencimento", "TFormCadMaiorVencimento", M::Filha);
    item(ativ, "Atividades e Pagamento", "TFormCadAtividadesEPgtoAtiv", M::Filha);
    item(ativ, "Decretos e Portarias", "TFormCadPortariasEDecretos", M::Filha);
    QMenu* exames = cad->addMenu(QStringLiteral("Exames Médicos"));
    item(exames, "Cadastro de Remessas", "TFormCadRemessas", M::Criada);
    item(exames, "Lançamento de Servidores nas Remessas", "TFormCadRemessasServidores",
         M::CriadaModal);
    item(exames, "Lançamento de Procedimentos dos Servidores", "TFormCadRemessasProcedimentos",
         M::Filha);
    item(exames, "Cria Arquivo para Envio da Remessa", "TFormEnvioArquivoRemessa", M::CriadaModal);
    item(exames, "Cadastro de Grupos de Procedimentos", "TFormCadProcedimentosGrupos", M::Criada);
    item(exames, "Cadastro de Procedimentos", "TFormCadProcedimentos", M::Filha);
    item(cad, "Plano de Saúde", "TFormCadPlanosSaude", M::Filha);
    item(cad, "Instituições de Ensino", "TFormCadInstituicoesEnsino", M::Filha);
    // These entries name no class: they are added disabled and left out of itensDeJanela.
    for (const char* t :
         {"Rubricas", "Parentesco", "Salários", "Cursos", "Pensões", "Situações", "Diárias"})
        item(cad, QString::fromUtf8(t), {}, M::Filha);
    cad->addSeparator();
    QAction* fechar =
        cad->addAction(st->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Fechar"));
    fechar->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(fechar, &QAction::triggered, this, &QWidget::close);
    // Fechar opens no window and is not built through item, so it is recorded in the lookup
    // directly.
    m_acoes.insert(cad->title() + QStringLiteral("/&Fechar"), fechar);

    QMenu* atu = barra->addMenu(QStringLiteral("&Atualizações      "));
    item(atu, "Atualiza Lotações", "TForm_CadLotacoes", M::Filha)
        ->setIcon(st->standardIcon(QStyle::SP_BrowserReload));
    item(atu, "Atualiza Chefias", "TForm_ChefiasSetor", M::CriadaModal);
    item(atu, "Altera Lotação Completa", "TFrmAlteraLotacaoCompleta", M::Filha);

    QMenu* cons = barra->addMenu(QStringLiteral("C&onsultas      "));
    item(cons, "Organograma", "TFOrganograma", M::CriadaModal)
        ->setIcon(st->standardIcon(QStyle::SP_FileDialogContentsView));
    item(cons, "Consulta Lotações", "TFrmConsultaLotacoes", M::CriadaMostrada);
    item(cons, "Consulta Chefias", "TFrmConsultaChefias", M::CriadaMostrada);

    QMenu* rel = barra->addMenu(QStringLiteral("&Relatórios      "));
    struct ItemRelatorio {
        const char* titulo;
        const char* classe;
        M modo;
    };
    const ItemRelatorio relatorios[] = {
        {"1) Ficha Financeira", "TFormRelFichaFinanceira", M::Criada},
        {"2) Imprime Carteira Funcional", "TFormImpCarteiraServ", M::Filha},
        {"3) Imprime Ficha Cadastral", "TFormRelFichaCadastral", M::Filha},
        {"4) Imprime Ficha Cadastral Pensionistas", "TFormRelFichaCadastralPension", M::Filha},
        {"5) Imprime Recadastramento de Aposentados", "TFormRelRecadastramento", M::Criada},
        {"6) Imprime Recadastramento de Pensionistas", "TFormRelRecadastramentoPension", M::Filha},
        {"7) Lotações", "TFormRelLotacoes", M::Filha},
        {"8) Relação de Servidores e Funções", "TFormResponsaveis", M::CriadaMostrada},
        {"9) Relação dos Servidores por Idade", "TFormRelIdadeServidor", M::Criada},
        {"10) Relatório Geral de Servidores", "TFormRelCadServidores", M::Criada},
        {"11) Relatório de Cadastros", "TFormRelCad", M::Filha},
        {"12) Relatório de Escolaridades", "TFormRelEscolaridade", M::Criada},
        {"13) Relatório de Carga Horária", "TFormRelCargaHoraria", M::Criada},
        {"14) Relatório de Formação", "TFormRelRelFormacao", M::Criada},
        {"15) Relatório de Dependentes", "TFormRelDepend", M::Criada},
        {"16) Declaração", "TFormRelDeclaracao", M::Criada},
        {"17) Declaração de Execução de Atividades", "TFormRelDeclaraAtiv", M::Criada},
        {"18) Relatório de Processos", "TFormRelProcessos", M::Filha},
    };
    // Each report takes the mode of its row, though abrir may still override it.
    for (const auto& r : relatorios)
        item(rel, QString::fromUtf8(r.titulo), QString::fromLatin1(r.classe), r.modo);
    QMenu* relAtiv = rel->addMenu(QStringLiteral("19) Relatório de Atividades"));
    item(relAtiv, "Atividades Desenvolvidas", "TFormRelAtivDesenv", M::Criada);
    item(relAtiv, "Processos de Atividades", "TFormRelProcessosAtividades", M::Criada);
    rel->addSeparator();
    QMenu* etq = rel->addMenu(QStringLiteral("20) Etiquetas"));
    item(etq, "1) Etiqueta com nome do servidor", "TFormEtqNomeServidores", M::Criada);
    item(etq, "2) Etiqueta para Pasta", "TFormEtiquetaPasta", M::Criada);
    item(etq, "3) Etiquetas para Mala Direta", "TFormEtqMalaDireta", M::Criada);
    item(etq, "4) Etiquetas Pendular", "TFrmRelEtqPendular", M::Criada);

    m_mudarCampus = barra->addAction(QStringLiteral("Mudar Campus"));
    connect(m_mudarCampus, &QAction::triggered, this, &TForm_Principal::MudarUnidade1Click);
    // Mudar Campus stays hidden until the first show decides by the session's profile.
    m_mudarCampus->setVisible(false);

    QMenu* aux = barra->addMenu(QStringLiteral("Auxiliares"));
    item(aux, "Geral Lista p/ Ponto", "TFormListaPonto", M::Filha);
    QMenu* ajuda = barra->addMenu(QStringLiteral("&Ajuda      "));
    // F1 itself is the program's key in every window (the help's own
    // filter): here it is only shown, so it never competes with a
    // sub-window's F1.
    QAction* topicos = ajuda->addAction(st->standardIcon(QStyle::SP_DialogHelpButton),
                                        QStringLiteral("Tópicos da Ajuda"));
    topicos->setShortcut(QKeySequence(Qt::Key_F1));
    topicos->setShortcutContext(Qt::WidgetShortcut);
    connect(topicos, &QAction::triggered, this, [this] {
        // The section of the window the user works in, or this one's.
        QMdiSubWindow* sub = m_area->activeSubWindow();
        ui::abrirAjudaPara(sub && sub->widget() ? sub->widget() : this);
    });
    m_acoes.insert(ajuda->title() + QStringLiteral("/Tópicos da Ajuda"), topicos);
    ajuda->addSeparator();
    QAction* sobre = ajuda->addAction(QStringLiteral("Sobre ..."));
    connect(sobre, &QAction::triggered, this, [this] {
        framework::TFSobre janela(m_contexto.configuracao.textos.nomeOrganizacao,
                                  m_contexto.configuracao.textos.tituloDepartamento, this);
        // The dialog lives on the stack and is destroyed as soon as its modal run returns.
        m_contexto.executor.exibirModal(janela);
    });
    m_acoes.insert(ajuda->title() + QStringLiteral("/Sobre ..."), sobre);
}

// For a FilhaUnica class, the first sub-window whose widget's class name, with its namespace
// stripped, equals the class is restored and brought forward instead of opening another. className
// names the most-derived class, so a subclass never matches. Other classes, or no match, go to
// abrir as a child.
void TForm_Principal::AbrirJanelaFilha(const QString& classe) {
    if (m_registro.hospedagem(classe) == Hospedagem::FilhaUnica) {
        for (QMdiSubWindow* sub : m_area->subWindowList()) {
            QWidget* w = sub->widget();
            // Exactly this class, not a descendant of it.
            if (w && QString::fromLatin1(w->metaObject()->className())
                             .section(QStringLiteral("::"), -1) == classe) {
                sub->showNormal();
                m_area->setActiveSubWindow(sub);
                w->raise();
                return;
            }
        }
    }
    abrir(classe, ModoAbertura::Filha);
}

void TForm_Principal::abrir(const QString& classe, ModoAbertura modo) {
    QWidget* janela = m_registro.criar(classe, m_contexto);
    // The registry may return no window, and then nothing opens.
    if (!janela) return;
    // Registry and report windows live only during their own modal run: the
    // opener runs them right after construction, whatever the menu says.
    if (janela->property(kPropriedadeModalPropria).toBool()) modo = ModoAbertura::CriadaModal;
    // Only a class registered as the area's child goes into it; any other
    // becomes a new window of its own.
    if (modo == ModoAbertura::Filha && m_registro.hospedagem(classe) != Hospedagem::FilhaUnica)
        modo = ModoAbertura::CriadaMostrada;
    // In the modal modes the window is deleted once exibirModal returns. A shown window deletes
    // itself when closed. A child window is handed to the executor.
    switch (modo) {
        case ModoAbertura::Filha:
            m_contexto.executor.abrirComoFilha(*janela);
            break;
        case ModoAbertura::Criada:
        case ModoAbertura::CriadaModal:
            m_contexto.executor.exibirModal(*janela);
            delete janela;
            break;
        case ModoAbertura::CriadaMostrada:
            janela->setAttribute(Qt::WA_DeleteOnClose);
            m_contexto.executor.mostrar(*janela);
            break;
    }
}

void TForm_Principal::atualizarBarraDeStatus() {
    // QryUnidadeSEDE is opened for the session's campus. adicionarCabecalhoUnidade reuses this
    // dataset while it is open, so printed headings follow this call.
    m_contexto.dm.abrirUnidadeSede(m_contexto.sessao.CodUnidade);
    const auto& sede = m_contexto.dm.QryUnidadeSEDE;
    // If the dataset is not open or no row was read, the panel is left empty; that also keeps
    // showEvent from refreshing again.
    m_paineis[0]->setText(sede.ativo() && sede.linhasLidas() > 0
                              ? sede.campo(QStringLiteral("SIGLA")).comoTexto()
                              : QString());
    // The session's version string is followed by today's date in Brazilian Portuguese short
    // format.
    m_paineis[1]->setText(QStringLiteral("Versao: ") + m_contexto.sessao.Versao +
                          QStringLiteral("  ") +
                          QLocale(QLocale::Portuguese, QLocale::Brazil)
                              .toString(QDate::currentDate(), QLocale::ShortFormat));
}

void TForm_Principal::showEvent(QShowEvent* evento) {
    QMainWindow::showEvent(evento);
    // The refresh runs only once: after atualizarBarraDeStatus, the panel no longer holds the
    // initial caption.
    if (m_paineis[0]->text() != QLatin1String(kPainelUnidade)) return;
    m_paineis[2]->clear();
    atualizarBarraDeStatus();
    // Only profile "A" sees Mudar Campus.
    m_mudarCampus->setVisible(m_contexto.sessao.Perfil == QLatin1String("A"));
}

void TForm_Principal::maximizar() {
    ui::maximizar(*this);
    show();
    // The keyboard belongs to the main window once the login has closed
    // (Ctrl+X and the access keys work at once).
    activateWindow();
}

void TForm_Principal::changeEvent(QEvent* evento) {
    QMainWindow::changeEvent(evento);
    // Any state change that leaves the visible window unmaximised is undone; a zero-delay timer
    // defers this until after the current event has been handled.
    if (evento->type() == QEvent::WindowStateChange && isVisible() &&
        !(windowState() & Qt::WindowMaximized))
        QTimer::singleShot(0, this, &TForm_Principal::maximizar);
}

void TForm_Principal::closeEvent(QCloseEvent* evento) {
    try {
        // A connection of its own records the end of use for this user, application and machine.
        auto conexao = m_contexto.dm.novaConexaoPrivada();
        ServicoLogin(*conexao).TerminaUsoAplicacao(m_contexto.sessao.CodUsuario,
                                                   m_contexto.sessao.CodAplicacao,
                                                   m_contexto.sessao.NomeMaquina);
    } catch (const db::ErroBanco& e) {
        // The row stays; the next login on this workstation reports the
        // unfinished use. The user is told why.
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível registrar o fim do uso do sistema."), e);
    }
    // The window closes whether or not the end of use was recorded.
    evento->accept();
}

// A database error (the campus list or the new campus's row cannot be read)
// leaves the session on its campus and reaches the program's error box.
void TForm_Principal::MudarUnidade1Click() {
    // The old campus is kept so that a failed refresh can return the session to it.
    const int anterior = m_contexto.sessao.CodUnidade;
    {
        // The enclosing scope ends the dialog and the private connection before the status bar is
        // refreshed.
        auto conexao = m_contexto.dm.novaConexaoPrivada();
        TForm_MudarUnidade janela(*conexao, m_contexto.sessao.CodUnidade, this);
        m_contexto.executor.exibirModal(janela);
        // The server keeps the campus of a user's own role.
        if (m_contexto.configuracao.autenticacao == Configuracao::Autenticacao::PorUsuario)
            nucleo::mudarUnidadeDoPapel(*conexao, janela.unidadeEscolhida());
        // The dialog's outcome is not consulted: the list's current row when it closes becomes the
        // session's campus, and an empty list gives -1.
        m_contexto.sessao.CodUnidade = janela.unidadeEscolhida();
    }
    try {
        atualizarBarraDeStatus();
    } catch (const db::ErroBanco&) {
        // The status bar still names the old campus; so does the session.
        m_contexto.sessao.CodUnidade = anterior;
        // The error is rethrown so that it still reaches the program's error box.
        throw;
    }
}

}  // namespace rh::app
