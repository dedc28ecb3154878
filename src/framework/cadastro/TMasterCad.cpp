/*
 * Base registry window that ties one dataset (m_query), an enabling-rule object (m_estado), a
 * command table and a protection wrapper together. The commands are built once with rules that
 * read m_estado; whenever m_estado emits mudou, aplicarEstado makes the table refresh. Showing or
 * activating the window runs ativar, which opens the query, records its base SQL and syncs the
 * rules with the dataset state. novo and editar put the dataset into edit, while salvar and
 * excluir wrap each write in one transaction depth level and reload afterwards. Closing goes
 * through podeFechar, which settles a pending edit and marks the window closed, so later close
 * events pass straight through.
 */
#include "framework/cadastro/TMasterCad.h"

#include <QAction>
#include <QCloseEvent>
#include <QDebug>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <bit>
#include <functional>
#include <vector>

#include "framework/cadastro/TFSobre.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/RegistroJanelas.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/Acessibilidade.h"
#include "platform/ui/Ajuda.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/EditorVinculado.h"
#include "platform/ui/ExecutorJanelas.h"
#include "platform/ui/RotulosCampos.h"

namespace rh::framework {

TMasterCad::TMasterCad(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMaster(parent),
      m_contexto(contexto),
      m_query(contexto.dm.ADOConnecOracle()),
      m_estado(contexto.sessao.Perfil),
      m_protecao(*this, contexto.dialogos) {
    // The opener runs the window modally and destroys it afterwards.
    setProperty(nucleo::kPropriedadeModalPropria, true);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    m_areaDados = new QWidget(this);
    setCentralWidget(m_areaDados);
    // After the wrapper recovers from a failed command, the rules are derived again from the
    // dataset's real state.
    m_protecao.defineRestauracao([this] { sincronizarAcoes(); });
    // The table must exist before montarMenu and montarPainelDock, which both fetch its actions.
    montarAcoes();
    montarMenu();
    montarPainelDock();
    montarStatus();
    ligarQuery();
    // The initial set was stored by EstadoCadastro's constructor without a signal, so it is
    // applied once explicitly after connecting.
    connect(&m_estado, &EstadoCadastro::mudou, this, &TMasterCad::aplicarEstado);
    aplicarEstado();
    // Never so narrow that the toolbar hides commands behind its overflow
    // button: every command stays one click away.
    setMinimumWidth(m_painelDock->sizeHint().width());
    resize(491, 282);
}

TMasterCad::~TMasterCad() {
    // Destroyed without closing (the program ends, a test drops it): the
    // record is abandoned and the level this window holds is given back.
    try {
        if (m_query.editando()) m_query.cancelar();
    } catch (const db::ErroBanco& e) {
        qWarning() << "TMasterCad:" << e.mensagem();
    }
}

db::Conexao& TMasterCad::conexao() const {
    return m_query.conexao();
}

namespace {

// The menu "   Ação   " and the toolbar PainelDock: groups parted by a line.
const std::vector<std::vector<AcaoCadastro>>& gruposDeAcoes() {
    using A = AcaoCadastro;
    // Four groups in menu and toolbar order; Ajuda and Sobre appear only in the Ajuda menu.
    static const std::vector<std::vector<AcaoCadastro>> grupos = {
        {A::Novo, A::Editar, A::Excluir},
        {A::Salvar, A::Cancelar},
        {A::Localizar, A::LocalizarProxima, A::Imprimir},
        {A::Fechar}};
    return grupos;
}

}  // namespace

void TMasterCad::montarAcoes() {
    using A = AcaoCadastro;
    using E = ui::Efeito;
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    // The commands are virtual: a descendant's extension runs wherever the
    // action is triggered from (toolbar, menu, shortcut).
    const auto regra = [this](A a) { return [this, a] { return m_estado.habilitada(a); }; };
    m_comandos->adicionar({
        {int(A::Novo),
         QStringLiteral("&Novo"),
         QStringLiteral("novo"),
         {QKeySequence(Qt::CTRL | Qt::Key_O)},
         QStringLiteral("document-new"),
         QStyle::SP_FileIcon,
         E::Edicao,
         [this] { novo(); },
         regra(A::Novo)},
        {int(A::Editar),
         QStringLiteral("&Editar"),
         QStringLiteral("Editar"),
         {},
         QStringLiteral("document-edit"),
         QStyle::SP_FileDialogDetailedView,
         E::Edicao,
         [this] { editar(); },
         regra(A::Editar)},
        {int(A::Excluir),
         QStringLiteral("Excluir"),
         QStringLiteral("Excluir"),
         {},
         QStringLiteral("edit-delete"),
         QStyle::SP_TrashIcon,
         E::Gravacao,
         [this] { excluir(); },
         regra(A::Excluir)},
        {int(A::Salvar),
         QStringLiteral("&Salvar"),
         QStringLiteral("Salvar"),
         {QKeySequence(Qt::CTRL | Qt::Key_B)},
         QStringLiteral("document-save"),
         QStyle::SP_DialogSaveButton,
         E::Gravacao,
         [this] { salvar(); },
         regra(A::Salvar)},
        {int(A::Cancelar),
         QStringLiteral("&Cancelar"),
         QStringLiteral("Cancelar"),
         {},
         QStringLiteral("edit-undo"),
         QStyle::SP_DialogCancelButton,
         E::Descarte,
         [this] { cancelar(); },
         regra(A::Cancelar)},
        {int(A::Localizar),
         QStringLiteral("Localizar..."),
         QStringLiteral("Localizar"),
         {QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::CTRL | Qt::Key_F3)},
         QStringLiteral("edit-find"),
         QStyle::SP_FileDialogContentsView,
         E::Consulta,
         [this] { localizar(); },
         regra(A::Localizar)},
        {int(A::LocalizarProxima),
         QStringLiteral("Próximo >"),
         QStringLiteral("Localizar Próxima"),
         {QKeySequence(Qt::Key_F3)},
         QStringLiteral("go-next"),
         QStyle::SP_ArrowRight,
         E::Consulta,
         [this] { localizarProxima(); },
         regra(A::LocalizarProxima)},
        {int(A::Imprimir),
         QStringLiteral("Imprimir..."),
         QStringLiteral("Imprimir"),
         {QKeySequence(Qt::CTRL | Qt::Key_P)},
         QStringLiteral("document-print"),
         QStyle::SP_DriveFDIcon,
         E::Consulta,
         [this] { imprimir(); },
         regra(A::Imprimir)},
        // The manual at this window's section.
        {int(A::Ajuda),
         QStringLiteral("Tópicos da Ajuda"),
         QStringLiteral("Ajuda"),
         {QKeySequence(Qt::Key_F1)},
         QStringLiteral("help-contents"),
         QStyle::SP_DialogHelpButton,
         E::Consulta,
         [this] { ui::abrirAjudaPara(this); },
         {}},
        {int(A::Sobre),
         QStringLiteral("Sobre ..."),
         QString(),
         {},
         QString(),
         QStyle::SP_CustomBase,
         E::Consulta,
         [this] { sobre(); },
         {}},
        {int(A::Fechar),
         QStringLiteral("Fechar"),
         QStringLiteral("Fechar"),
         {},
         QStringLiteral("window-close"),
         QStyle::SP_DialogCloseButton,
         E::Consulta,
         [this] { close(); },
         {}},
    });
}

QList<QAction*> TMasterCad::acoesDoGrupo(int grupo) const {
    QList<QAction*> r;
    // at throws std::out_of_range for a group index outside the four groups.
    for (AcaoCadastro a : gruposDeAcoes().at(std::size_t(grupo))) r << acao(a);
    return r;
}

void TMasterCad::montarMenu() {
    QMenuBar* barra = menuBar();
    // A disabled blank entry is placed on the menu bar ahead of the "Ação" menu.
    QAction* vazio = barra->addAction(QStringLiteral(" "));
    vazio->setEnabled(false);
    QMenu* menuAcao = barra->addMenu(QStringLiteral("   Ação   "));
    for (int g = 0; g < int(gruposDeAcoes().size()); ++g) {
        if (g > 0) menuAcao->addSeparator();
        menuAcao->addActions(acoesDoGrupo(g));
    }
    QMenu* ajuda = barra->addMenu(QStringLiteral("   Ajuda   "));
    ajuda->addAction(acao(AcaoCadastro::Ajuda));
    ajuda->addSeparator();
    ajuda->addAction(acao(AcaoCadastro::Sobre));
}

void TMasterCad::montarPainelDock() {
    m_painelDock = new QToolBar(QStringLiteral("PainelDock"), this);
    m_painelDock->setObjectName(QStringLiteral("PainelDock"));
    m_painelDock->setMovable(false);
    m_painelDock->setFloatable(false);
    // Hiding the toggle action keeps the toolbar from being switched off through the context menu.
    m_painelDock->toggleViewAction()->setVisible(false);
    m_painelDock->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_painelDock->setIconSize(QSize(20, 20));
    for (int g = 0; g < int(gruposDeAcoes().size()); ++g) {
        if (g > 0) m_painelDock->addSeparator();
        m_painelDock->addActions(acoesDoGrupo(g));
    }
    addToolBar(Qt::TopToolBarArea, m_painelDock);
}

void TMasterCad::montarStatus() {
    // Panel 0 carries the edit status text set by ligarQuery; panel 1 shows the organisation name
    // and takes the remaining width.
    m_status[0] = new QLabel(this);
    m_status[0]->setMinimumWidth(150);
    m_status[1] = new QLabel(m_contexto.configuracao.textos.nomeOrganizacao, this);
    m_status[1]->setAlignment(Qt::AlignCenter);
    statusBar()->addWidget(m_status[0]);
    statusBar()->addWidget(m_status[1], 1);
    statusBar()->setSizeGripEnabled(false);
}

void TMasterCad::ligarQuery() {
    connect(&m_query, &db::Dataset::aposAbrir, this, [this] {
        m_status[0]->clear();
        // Each open tells the rules whether records exist, which sets LocalizarProxima and
        // Imprimir.
        m_estado.aposAbrir(!m_query.vazio());
    });
    connect(&m_query, &db::Dataset::aposInserir, this,
            [this] { m_status[0]->setText(QStringLiteral("Cadastrando NOVO...")); });
    connect(&m_query, &db::Dataset::aposEditar, this,
            [this] { m_status[0]->setText(QStringLiteral("EDITANDO...")); });
    connect(&m_query, &db::Dataset::aposGravar, this, [this] { m_status[0]->clear(); });
    connect(&m_query, &db::Dataset::aposCancelar, this, [this] { m_status[0]->clear(); });
}

QAction* TMasterCad::acao(AcaoCadastro a) const {
    return m_comandos->acao(a);
}

QLabel* TMasterCad::painelStatus(int indice) const {
    // Any index other than 0 or 1 gives nullptr.
    return indice >= 0 && indice < 2 ? m_status[indice] : nullptr;
}

void TMasterCad::aplicarEstado() {
    m_comandos->atualizar();
}

QAction* TMasterCad::adicionarComando(ui::Comando comando) {
    QAction* a = m_comandos->adicionar(std::move(comando));
    // Refreshed at once, so the new command's rule takes effect without waiting for a state
    // change.
    m_comandos->atualizar();
    return a;
}

void TMasterCad::atualizarComandos() {
    m_comandos->atualizar();
}

void TMasterCad::AtualizaAcoes() {
    // A closed dataset counts as having no records.
    m_estado.AtualizaAcoes(m_query.ativo() && !m_query.vazio());
}

void TMasterCad::ModoEdicao() {
    m_estado.ModoEdicao();
}

void TMasterCad::sincronizarAcoes() {
    m_estado.sincronizar(m_query.estado(), m_query.ativo() && !m_query.vazio());
}

template <class F>
void TMasterCad::protegido(F&& comando) {
    m_protecao.executar(std::forward<F>(comando));
}

void TMasterCad::defineParametrosPesquisa(const QString& tabela, const QString& titulo,
                                          const QString& colunas, const QString& condicaoBase) {
    m_parametros = {tabela, titulo, colunas, condicaoBase};
}

void TMasterCad::habilitarImpressao() {
    m_estado.defineImprimivel(true);
    // With the dataset already open and browsing, Imprimir is worked out now instead of at the
    // next open; during an edit the edit rule is left alone.
    if (m_query.ativo() && !m_query.editando()) m_estado.aposAbrir(!m_query.vazio());
}

// ---- activation -----------------------------------------------------------

void TMasterCad::ativar() {
    // The base statement is taken again at each activation, so whatever statement a search left in
    // the query becomes the one recarregar restores.
    m_sqlBase = m_query.sql();
    if (!m_query.ativo()) m_query.abrir();
    for (int i = 0; i < m_query.quantidadeCampos(); ++i) {
        db::Campo& c = m_query.campo(i);
        // A field with no origin gets its own name as its origin.
        if (c.origemVazia()) c.defineOrigem(c.nome());
    }
    // A box closing over a record being edited activates the window too:
    // the edit rule then stays.
    sincronizarAcoes();
}

void TMasterCad::showEvent(QShowEvent* evento) {
    TMaster::showEvent(evento);
    // The property makes the caption setup run on the first show only, even though the window can
    // be shown many times.
    if (!property("rhRotulosProntos").toBool()) {
        // The captions say which fields the save requires (the fields'
        // tags, the one list obrigatoriosPreenchidos() checks) and name
        // the fields in its messages and in the grids.
        setProperty("rhRotulosProntos", true);
        ui::ligarRotulos(*this);
        // Marks only editors bound to this window's query whose field is required or has tag 1 or
        // 3; editors of other datasets are never marked.
        ui::marcarObrigatorios(*this, [this](const QWidget& w) {
            const auto* e = dynamic_cast<const ui::EditorVinculado*>(&w);
            if (!e || e->dataset() != &m_query) return false;
            const db::DefCampo& d = m_query.definirCampo(e->nomeCampo());
            return d.obrigatorio || d.tag == 1 || d.tag == 3;
        });
        ui::rotularCampos(*this);
    }
    // Each show, not only the first, runs ativar under the protection wrapper.
    protegido([this] { ativar(); });
}

void TMasterCad::changeEvent(QEvent* evento) {
    TMaster::changeEvent(evento);
    // The m_fechada check keeps a window whose close was accepted from activating again.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow() && isVisible() && !m_fechada)
        protegido([this] { ativar(); });
}

// ---- transaction level of a save ------------------------------------------------

// A level of the depth convention for the length of one save or delete: no
// transaction stays open while the user types, so nothing another window
// writes meanwhile can join this window's edit, nor be undone by its
// Cancelar. Given back once: committed, or rolled back on failure.
void TMasterCad::iniciarNivel() {
    // Calling it again while a level is open does not add depth, so a level is given back only
    // once.
    if (m_nivelAberto) return;
    conexao().iniciarNivel();
    m_nivelAberto = true;
}

void TMasterCad::liberarNivel(bool confirmar) {
    if (!m_nivelAberto) return;
    if (confirmar) {
        conexao().confirmarNivel();  // on failure the level is still held
        m_nivelAberto = false;
        return;
    }
    // The flag is cleared before abandoning, so a throwing abandon cannot leave it set.
    m_nivelAberto = false;
    try {
        conexao().abandonarNivel();
    } catch (const db::ErroBanco& e) {
        // The depth was released anyway; nothing is left to undo.
        qWarning() << "TMasterCad: desfazer falhou:" << e.mensagem();
    }
}

void TMasterCad::recarregar() {
    m_query.fechar();
    // With no base statement recorded, the query reopens with whatever statement it has.
    if (!m_sqlBase.isEmpty()) m_query.defineSql(m_sqlBase);
    m_query.abrir();
}

// ---- commands ------------------------------------------------------------------

void TMasterCad::novo() {
    if (m_estado.somenteConsulta()) return;
    if (!m_query.ativo()) ativar();
    m_salvouOK = false;
    // Inserts only from Navegando; if a record is already being inserted or edited, the call just
    // reapplies the edit rule.
    if (m_query.estado() == db::EstadoDataset::Navegando) m_query.inserir();
    ModoEdicao();
}

void TMasterCad::editar() {
    if (m_estado.somenteConsulta()) return;
    if (!m_query.ativo()) ativar();
    m_salvouOK = false;
    if (m_query.estado() == db::EstadoDataset::Navegando) {
        // On an empty dataset, Editar inserts a new record instead.
        if (m_query.vazio())
            m_query.inserir();
        else
            m_query.editar();
    }
    ModoEdicao();
}

ui::EditorVinculado* TMasterCad::editorDoCampo(const QString& nomeCampo) const {
    // Searches every descendant widget; the first editor of this query whose field name matches,
    // ignoring case, wins.
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* e = dynamic_cast<ui::EditorVinculado*>(w);
        if (e && e->dataset() == &m_query &&
            e->nomeCampo().compare(nomeCampo, Qt::CaseInsensitive) == 0)
            return e;
    }
    return nullptr;
}

bool TMasterCad::gravarEditoresPendentes() {
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* e = dynamic_cast<ui::EditorVinculado*>(w);
        // Stops at the first editor that refuses its pending text, leaving the rest unwritten.
        if (e && e->dataset() == &m_query && e->pendente() && !e->gravarPendente()) return false;
    }
    return true;
}

bool TMasterCad::obrigatoriosPreenchidos() {
    for (int i = 0; i < m_query.quantidadeCampos(); ++i) {
        const db::Campo& c = m_query.campo(i);
        // Only the first empty required field is reported: one warning, then the focus moves to
        // its editor if that editor is enabled.
        if (!c.obrigatorio() || !c.texto().isEmpty()) continue;
        m_contexto.dialogos.aviso(QStringLiteral("O campo ") +
                                  ui::nomeParaUsuario(m_query, c).toUpper() +
                                  QStringLiteral(" deve ser preenchido obrigatoriamente!"));
        if (ui::EditorVinculado* e = editorDoCampo(c.nome())) {
            if (auto* w = dynamic_cast<QWidget*>(e); w && w->isEnabled())
                w->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }
    return true;
}

void TMasterCad::salvar() {
    // Set true only at the very end of a successful save; podeFechar reads this flag to decide
    // whether the window may close.
    m_salvouOK = false;
    if (!m_query.editando()) {
        // With nothing in edit, saving only reapplies the browse rule.
        AtualizaAcoes();
        return;
    }
    // What the user typed and did not yet leave is stored first, so that
    // the checks see it; a refused text keeps the record in edit.
    if (!gravarEditoresPendentes()) return;
    if (!obrigatoriosPreenchidos()) return;
    try {
        iniciarNivel();
        m_query.gravar();
        liberarNivel(true);           // committed here (at depth 1)
    } catch (const erros::Erro& e) {  // the database's refusal or a value that does not convert
        // A throwing confirmarNivel left m_nivelAberto set, so this call also abandons the level
        // of a refused commit.
        liberarNivel(false);
        m_contexto.dialogos.erro(QStringLiteral("Não foi possível salvar!\rErro:") + e.mensagem());
        if (m_query.editando()) {
            ModoEdicao();
        } else {
            // Written but not committed: the list shows again what the
            // database holds.
            recarregar();
            AtualizaAcoes();
        }
        return;
    }
    // After the commit the list is reopened, so it shows what the database now holds.
    recarregar();
    m_salvouOK = true;
    AtualizaAcoes();
}

void TMasterCad::abandonarEdicao() {
    if (m_query.editando()) m_query.cancelar();
    liberarNivel(false);
}

void TMasterCad::cancelar() {
    // Unlike salvar, cancelling counts as settled in m_salvouOK before anything runs.
    m_salvouOK = true;
    abandonarEdicao();
    recarregar();
    AtualizaAcoes();
}

QString TMasterCad::mensagemExclusao() const {
    const auto& t = m_contexto.configuracao.textos;
    return QStringLiteral(
               "Não foi possível excluir!\r"
               "Em algum lugar no sistema este registro está sendo utilizado.\r"
               "Para que seja possível apagá-lo, é necessário localizar o\r"
               "ponto do sistema que este está sendo utilizado.\r\r") +
           QStringLiteral("Em caso de dúvida, procure a ") + t.departamentoTi +
           QStringLiteral(" pelo telefone ") + t.telefoneTi + QStringLiteral(" ou em ") +
           t.enderecoWebTi + QStringLiteral(".");
}

void TMasterCad::excluir() {
    if (m_estado.somenteConsulta()) return;
    if (!m_query.ativo() || m_query.estado() != db::EstadoDataset::Navegando || m_query.vazio())
        return;
    // Nothing is deleted when the user declines.
    if (!m_contexto.dialogos.confirmar(QStringLiteral("Deseja realmente EXCLUIR?"))) return;
    try {
        iniciarNivel();
        m_query.excluir();
        liberarNivel(true);
    } catch (const db::ErroBanco& e) {
        liberarNivel(false);
        // The message and the statement go to the log, while the user gets the fixed text from
        // mensagemExclusao.
        qWarning().noquote() << "Exclusão recusada:" << e.mensagem() << "|" << e.comando();
        m_contexto.dialogos.erro(mensagemExclusao());
        recarregar();
    }
    // Runs after a successful delete and after a refused one; if the query now holds no rows, it
    // is reopened.
    if (m_query.vazio()) recarregar();
    AtualizaAcoes();
}

void TMasterCad::localizar() {
    if (!m_query.ativo()) ativar();
    if (m_query.editando()) return;
    // The base statement and the current parameters are passed in, so the search can restore them.
    Localizar(m_contexto, m_query, {m_sqlBase, m_query.parametros()}, m_parametros);
    // What the search left in Query (its statement after "OK", the base one
    // after "Fechar") is what the window reloads from from now on.
    ativar();
}

void TMasterCad::localizarProxima() {
    if (!m_query.ativo() || m_query.editando()) return;
    // Example: on the last row the query is already at its end, so there is no move and the user
    // is asked at once whether to go back to the first row; declining leaves the position
    // unchanged.
    if (!m_query.noFim()) m_query.proximo();
    if (m_query.noFim() && m_contexto.dialogos.confirmar(
                               QStringLiteral("Não há mais registros. Deseja voltar ao início?")))
        m_query.primeiro();
}

void TMasterCad::sobre() {
    framework::TFSobre janela(m_contexto.configuracao.textos.nomeOrganizacao,
                              m_contexto.configuracao.textos.tituloDepartamento, this);
    // The dialog lives on the stack and is destroyed when the modal run returns.
    m_contexto.executor.exibirModal(janela);
}

// ---- closing ---------------------------------------------------------------------

bool TMasterCad::podeFechar() {
    // A window already marked closed is never asked about saving again.
    if (m_fechada) return true;
    if (m_query.editando()) {
        switch (m_contexto.dialogos.simNaoCancelar(QStringLiteral("Deseja SALVAR?"))) {
            case ui::Dialogos::Resposta::Cancelar:
                return false;
            case ui::Dialogos::Resposta::Sim:
                salvar();
                // A failed or refused save keeps the window open with the record still in edit.
                if (!m_salvouOK) return false;
                break;
            case ui::Dialogos::Resposta::Nao:
                abandonarEdicao();
                break;
        }
    }
    // The connection's levels are ended, and the window marked closed, only after the pending edit
    // is settled.
    conexao().encerrarNiveisAoFechar();
    m_fechada = true;
    return true;
}

void TMasterCad::aoFechar() {
    // Clears the search parameters and the base statement, so no earlier search carries over.
    m_parametros = {};
    m_sqlBase.clear();
}

void TMasterCad::closeEvent(QCloseEvent* evento) {
    // A close event after acceptance passes straight through, with no prompt.
    if (m_fechada) {
        evento->accept();
        return;
    }
    bool fechar = false;
    // If podeFechar throws inside the wrapper, fechar stays false and the close is ignored.
    protegido([&] {
        fechar = podeFechar();
        if (fechar) aoFechar();
    });
    if (fechar)
        evento->accept();
    else
        evento->ignore();
}

}  // namespace rh::framework
