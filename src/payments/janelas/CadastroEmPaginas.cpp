/*
 * Base window for a register that is edited in tabbed pages, each page bound to a Dataset that the
 * derived window owns. The derived window calls adicionarPagina for each page and then
 * prepararListas, which records each list's base command and opens it. EstadoCadastro decides
 * which actions are enabled, fed by AjustaAcoes from the visible list or by ModoEdicao while
 * editing. While any list is editing, the page cannot change, search does nothing, and closing
 * asks whether to save. Writes go through gravarNoNivel, which opens a transaction level and
 * abandons it when the write throws erros::Erro.
 */
#include "payments/janelas/CadastroEmPaginas.h"

#include <QAction>
#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <bit>

#include "nucleo/ContextoJanela.h"
#include "nucleo/RegistroJanelas.h"
#include "nucleo/TDM.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/Ajuda.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/EditorVinculado.h"

namespace rh::payments {

using framework::AcaoCadastro;

namespace {

// The menu "   Ação   " and the toolbar: groups parted by a line.
const std::vector<std::vector<AcaoCadastro>>& gruposDeAcoes() {
    using A = AcaoCadastro;
    // Built once on first call. Ajuda and Sobre belong to no group; they go only to the help menu.
    static const std::vector<std::vector<AcaoCadastro>> grupos = {
        {A::Novo, A::Editar, A::Excluir},
        {A::Salvar, A::Cancelar},
        {A::Localizar, A::LocalizarProxima, A::Imprimir},
        {A::Fechar}};
    return grupos;
}

}  // namespace

// The enabled actions follow the session's profile through m_estado. m_protecao is given
// sincronizar as its restoring step, which rebuilds the actions from whether a list is still
// editing.
CadastroEmPaginas::CadastroEmPaginas(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMaster(parent),
      m_contexto(contexto),
      m_estado(contexto.sessao.Perfil),
      m_protecao(*this, contexto.dialogos) {
    m_protecao.defineRestauracao([this] { sincronizar(); });
    m_paginas = new QTabWidget(this);
    setCentralWidget(m_paginas);
    montarAcoes();
    m_status = new QLabel(this);
    m_status->setMinimumWidth(220);
    statusBar()->addWidget(m_status);
    statusBar()->addWidget(new QLabel(contexto.configuracao.textos.nomeOrganizacao, this), 1);
    statusBar()->setSizeGripEnabled(false);
    connect(&m_estado, &framework::EstadoCadastro::mudou, this,
            &CadastroEmPaginas::atualizarComandos);
    connect(m_paginas, &QTabWidget::currentChanged, this, &CadastroEmPaginas::aoMudarPagina);
    // m_barra exists only after montarAcoes, so this must follow that call. Tying the width to the
    // toolbar keeps every button visible.
    setMinimumWidth(m_barra->sizeHint().width());
}

// The pages' datasets belong to the derived window and are gone by now; a
// pending edit dies with them (it holds no transaction).
CadastroEmPaginas::~CadastroEmPaginas() = default;

db::Conexao& CadastroEmPaginas::conexao() const {
    return m_contexto.dm.ADOConnecOracle();
}

void CadastroEmPaginas::montarAcoes() {
    using A = AcaoCadastro;
    using E = ui::Efeito;
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    // Each action whose rule is built here is enabled exactly when m_estado says so. Ajuda, Sobre
    // and Fechar have no rule and do not follow the state.
    const auto regra = [this](A a) { return [this, a] { return m_estado.habilitada(a); }; };
    m_comandos->adicionar({
        {int(A::Novo),
         QStringLiteral("&Novo"),
         {},
         {QKeySequence(Qt::CTRL | Qt::Key_O)},
         {},
         QStyle::SP_FileIcon,
         E::Edicao,
         [this] { novo(); },
         regra(A::Novo)},
        {int(A::Editar),
         QStringLiteral("&Editar"),
         {},
         {},
         {},
         QStyle::SP_FileDialogDetailedView,
         E::Edicao,
         [this] { editar(); },
         regra(A::Editar)},
        {int(A::Excluir),
         QStringLiteral("Excluir"),
         {},
         {},
         {},
         QStyle::SP_TrashIcon,
         E::Gravacao,
         [this] { excluir(); },
         regra(A::Excluir)},
        {int(A::Salvar),
         QStringLiteral("&Salvar"),
         {},
         {QKeySequence(Qt::CTRL | Qt::Key_B)},
         {},
         QStyle::SP_DialogSaveButton,
         E::Gravacao,
         [this] { salvar(); },
         regra(A::Salvar)},
        {int(A::Cancelar),
         QStringLiteral("&Cancelar"),
         {},
         {},
         {},
         QStyle::SP_DialogCancelButton,
         E::Descarte,
         [this] { cancelar(); },
         regra(A::Cancelar)},
        {int(A::Localizar),
         QStringLiteral("Localizar..."),
         {},
         {QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::CTRL | Qt::Key_F3)},
         {},
         QStyle::SP_FileDialogContentsView,
         E::Consulta,
         [this] { localizar(); },
         regra(A::Localizar)},
        {int(A::LocalizarProxima),
         QStringLiteral("Próximo >"),
         {},
         {QKeySequence(Qt::Key_F3)},
         {},
         QStyle::SP_ArrowRight,
         E::Consulta,
         [this] { proximo(); },
         regra(A::LocalizarProxima)},
        // Printing is not offered here; about does nothing; help opens the manual.
        {int(A::Imprimir),
         QStringLiteral("Imprimir..."),
         {},
         {},
         {},
         QStyle::SP_DriveFDIcon,
         E::Consulta,
         {},
         [] { return false; }},
        {int(A::Ajuda),
         QStringLiteral("Tópicos da Ajuda"),
         {},
         {QKeySequence(Qt::Key_F1)},
         {},
         QStyle::SP_DialogHelpButton,
         E::Consulta,
         [this] { ui::abrirAjudaPara(this); },
         {}},
        {int(A::Sobre),
         QStringLiteral("Sobre ..."),
         {},
         {},
         {},
         QStyle::SP_CustomBase,
         E::Consulta,
         {},
         {}},
        {int(A::Fechar),
         QStringLiteral("Fechar"),
         {},
         {},
         {},
         QStyle::SP_DialogCloseButton,
         E::Consulta,
         [this] { close(); },
         {}},
    });
    // The toolbar is fixed, and its toggle action is hidden so it cannot be switched off from a
    // context menu.
    m_barra = new QToolBar(QStringLiteral("PainelDock"), this);
    m_barra->setObjectName(QStringLiteral("PainelDock"));
    m_barra->setMovable(false);
    m_barra->setFloatable(false);
    m_barra->toggleViewAction()->setVisible(false);
    m_barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_barra->setIconSize(QSize(20, 20));
    QMenuBar* barra = menuBar();
    m_menuAcao = barra->addMenu(QStringLiteral("   Ação   "));
    QMenu* ajuda = barra->addMenu(QStringLiteral("   Ajuda   "));
    const auto& grupos = gruposDeAcoes();
    // A separator goes before every group but the first, in the menu and in the toolbar alike.
    for (std::size_t g = 0; g < grupos.size(); ++g) {
        if (g > 0) {
            m_menuAcao->addSeparator();
            m_barra->addSeparator();
        }
        for (AcaoCadastro a : grupos[g]) {
            m_menuAcao->addAction(acao(a));
            m_barra->addAction(acao(a));
        }
    }
    ajuda->addAction(acao(AcaoCadastro::Ajuda));
    ajuda->addSeparator();
    ajuda->addAction(acao(AcaoCadastro::Sobre));
    addToolBar(Qt::TopToolBarArea, m_barra);
    // Sets the first enabled states, before any page exists.
    m_comandos->atualizar();
}

// The new action goes before the item just ahead of Salvar. For toolbar [Novo, Editar, Excluir,
// sep, Salvar, …], Salvar is at index 4, so the action is inserted before the separator at 3 and
// lands after Excluir. Each later command lands after the earlier ones. If Salvar is first or
// absent, the action goes before Salvar or is appended.
QAction* CadastroEmPaginas::adicionarComando(ui::Comando comando) {
    QAction* nova = m_comandos->adicionar(std::move(comando));
    QAction* depois = acao(AcaoCadastro::Salvar);
    // Before the separator that follows "Excluir".
    const auto itens = m_barra->actions();
    const int i = int(itens.indexOf(depois));
    QAction* antes = i > 0 ? itens.at(i - 1) : depois;
    m_barra->insertAction(antes, nova);
    const auto menu = m_menuAcao->actions();
    const int k = int(menu.indexOf(depois));
    m_menuAcao->insertAction(k > 0 ? menu.at(k - 1) : depois, nova);
    m_comandos->atualizar();
    return nova;
}

void CadastroEmPaginas::atualizarComandos() {
    m_comandos->atualizar();
}

QAction* CadastroEmPaginas::acao(AcaoCadastro a) const {
    return m_comandos->acao(a);
}

// The page record holds the list, its search settings, an empty base command and the widget.
// Signals are blocked so the first addTab does not call aoMudarPagina while the window is still
// being built.
QWidget* CadastroEmPaginas::adicionarPagina(const QString& titulo, db::Dataset& lista,
                                            const framework::ParametrosPesquisa& pesquisa) {
    auto* w = new QWidget(m_paginas);
    m_lista.push_back({&lista, pesquisa, {}, w});
    const QSignalBlocker bloqueio(m_paginas);
    m_paginas->addTab(w, titulo);
    return w;
}

// Must run after every page is added and each list's command is set, since that command becomes
// the page's base. Fields with no origin take their own name as origin. Only closed lists are
// reopened, through the overridable comandoDaLista. Page 0 is already current after the blocked
// addTab, so setCurrentIndex(0) emits nothing and aposMudarPagina(0) is called directly.
void CadastroEmPaginas::prepararListas() {
    for (Pagina& p : m_lista) {
        p.base = p.lista->comando();
        for (int i = 0; i < p.lista->quantidadeCampos(); ++i) {
            db::Campo& c = p.lista->campo(i);
            if (c.origemVazia()) c.defineOrigem(c.nome());
        }
    }
    for (int i = 0; i < int(m_lista.size()); ++i) {
        db::Dataset& l = lista(i);
        if (!l.ativo()) {
            l.defineComando(comandoDaLista(i));
            l.abrir();
        }
    }
    m_paginas->setCurrentIndex(0);
    AjustaAcoes();
    aposMudarPagina(0);
}

// at() throws std::out_of_range for a page that was never added.
db::Dataset& CadastroEmPaginas::lista(int pagina) const {
    return *m_lista.at(std::size_t(pagina)).lista;
}

int CadastroEmPaginas::paginaVisivel() const {
    return m_paginas->currentIndex();
}

void CadastroEmPaginas::mostrarPagina(int pagina) {
    m_paginas->setCurrentIndex(pagina);
}

// By default a list runs its base command unchanged; a derived window may return a narrower one.
db::Comando CadastroEmPaginas::comandoDaLista(int pagina) const {
    return comandoBase(pagina);
}

void CadastroEmPaginas::defineComandoBase(int pagina, const db::Comando& comando) {
    m_lista.at(std::size_t(pagina)).base = comando;
}

const db::Comando& CadastroEmPaginas::comandoBase(int pagina) const {
    return m_lista.at(std::size_t(pagina)).base;
}

void CadastroEmPaginas::aposLocalizar(int, bool) {}

void CadastroEmPaginas::aposMudarPagina(int) {}

framework::ParametrosPesquisa CadastroEmPaginas::parametrosPesquisa(int pagina) const {
    return m_lista.at(std::size_t(pagina)).pesquisa;
}

// Closing first lets the command be replaced, so a changed base command or filter takes effect on
// reopen.
void CadastroEmPaginas::RecarregaLista(int pagina) {
    db::Dataset& l = lista(pagina);
    l.fechar();
    l.defineComando(comandoDaLista(pagina));
    l.abrir();
}

bool CadastroEmPaginas::algumaListaEditando() const {
    for (const Pagina& p : m_lista)
        if (p.lista->editando()) return true;
    return false;
}

// Every bound editor on this dataset with pending text is written into its field. The method stops
// and returns false at the first editor whose write fails.
bool CadastroEmPaginas::gravarEditoresPendentes(db::Dataset& l) {
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* e = dynamic_cast<ui::EditorVinculado*>(w);
        if (e && e->dataset() == &l && e->pendente() && !e->gravarPendente()) return false;
    }
    return true;
}

// Fields are checked in the order given, and the first empty one is reported with its label in
// upper case. Every enabled editor bound to that field (name compared without case) receives
// focus, so the last one found keeps it. An empty list of fields returns true.
bool CadastroEmPaginas::obrigatoriosPreenchidos(db::Dataset& l, const QStringList& campos) {
    for (const QString& nome : campos) {
        const db::Campo& c = l.campo(nome);
        if (!c.texto().isEmpty()) continue;
        m_contexto.dialogos.aviso(QStringLiteral("O campo ") + c.rotulo().toUpper() +
                                  QStringLiteral(" deve ser preenchido obrigatoriamente!"));
        for (QWidget* w : findChildren<QWidget*>()) {
            auto* e = dynamic_cast<ui::EditorVinculado*>(w);
            if (e && e->dataset() == &l && e->nomeCampo().compare(nome, Qt::CaseInsensitive) == 0 &&
                w->isEnabled())
                w->setFocus(Qt::OtherFocusReason);
        }
        return false;
    }
    return true;
}

bool CadastroEmPaginas::somenteConsulta() const {
    return m_estado.somenteConsulta();
}

// Edit and delete actions need an open, non-empty visible list. Localizar is then forced on.
void CadastroEmPaginas::AjustaAcoes() {
    db::Dataset& l = lista(paginaVisivel());
    m_estado.AtualizaAcoes(l.ativo() && !l.vazio());
    // Read-only sessions still search and move.
    m_estado.defineHabilitada(AcaoCadastro::Localizar, true);
    m_estado.defineHabilitada(AcaoCadastro::LocalizarProxima, true);
    // The window's own commands follow the lists too.
    m_comandos->atualizar();
}

void CadastroEmPaginas::ModoEdicao() {
    m_estado.ModoEdicao();
    m_comandos->atualizar();
}

// Used after a protected command so the actions match what the lists are really doing.
void CadastroEmPaginas::sincronizar() {
    if (algumaListaEditando())
        ModoEdicao();
    else
        AjustaAcoes();
}

// An editing list pins the current page: the tab is put back to m_paginaAnterior with signals
// blocked, so this slot is not entered again.
void CadastroEmPaginas::aoMudarPagina(int indice) {
    if (m_lista.empty()) return;
    if (algumaListaEditando()) {
        m_contexto.dialogos.erro(
            QStringLiteral("Registro está em edição/inclusão. Você não pode mudar de página!"));
        const QSignalBlocker bloqueio(m_paginas);
        m_paginas->setCurrentIndex(m_paginaAnterior);
        return;
    }
    m_paginaAnterior = indice;
    AjustaAcoes();
    aposMudarPagina(indice);
}

void CadastroEmPaginas::protegido(const std::function<void()>& comando) {
    m_protecao.executar(comando);
}

// ---- transaction level of a write ------------------------------------------

void CadastroEmPaginas::gravarNoNivel(const std::function<void()>& escrita) {
    // Confirm runs inside the try, so a failed confirm is abandoned too. A failure to abandon is
    // only logged, and the original error is rethrown.
    db::Conexao& c = conexao();
    c.iniciarNivel();
    try {
        escrita();
        c.confirmarNivel();  // on failure the level is still held
    } catch (const erros::Erro&) {
        try {
            c.abandonarNivel();
        } catch (const db::ErroBanco& e) {
            qWarning() << "CadastroEmPaginas: desfazer falhou:" << e.mensagem();
        }
        throw;
    }
}

// The key is read inside the level right after the write, so a key made by the database is
// returned to the caller.
QVariant CadastroEmPaginas::gravarLista(int pagina, const QString& chave) {
    db::Dataset& l = lista(pagina);
    QVariant gravado;
    gravarNoNivel([&] {
        l.gravar();
        gravado = l.valor(chave);
    });
    return gravado;
}

void CadastroEmPaginas::excluirDaLista(int pagina) {
    gravarNoNivel([&] { lista(pagina).excluir(); });
}

// ---- search and next -----------------------------------------------------------

void CadastroEmPaginas::localizar() {
    // The search receives the list's current command and the page's search settings. Actions are
    // readjusted afterward because the list may now be empty.
    if (algumaListaEditando()) return;
    const int p = paginaVisivel();
    db::Dataset& l = lista(p);
    const bool confirmada = framework::Localizar(m_contexto, l, l.comando(), parametrosPesquisa(p));
    aposLocalizar(p, confirmada);
    AjustaAcoes();
}

void CadastroEmPaginas::proximo() {
    db::Dataset& l = lista(paginaVisivel());
    // Does nothing on a closed or editing list. When already at the end it does not move, but it
    // still asks whether to go back to the first row.
    if (!l.ativo() || l.editando()) return;
    if (!l.noFim()) l.proximo();
    if (l.noFim() && m_contexto.dialogos.confirmar(
                         QStringLiteral("Não há mais registros. Deseja voltar ao início?")))
        l.primeiro();
}

// ---- closing -----------------------------------------------------------------------

bool CadastroEmPaginas::podeFechar() {
    // The Sim answer allows closing only if salvar set m_salvouOK and left no list editing. The
    // Nao answer discards the edit with cancelar.
    if (!algumaListaEditando()) return true;
    switch (m_contexto.dialogos.simNaoCancelar(QStringLiteral("Deseja SALVAR?"))) {
        case ui::Dialogos::Resposta::Cancelar:
            return false;
        case ui::Dialogos::Resposta::Sim:
            salvar();
            return m_salvouOK && !algumaListaEditando();
        case ui::Dialogos::Resposta::Nao:
            cancelar();
            return true;
    }
    return true;
}

void CadastroEmPaginas::closeEvent(QCloseEvent* evento) {
    // A close that was already accepted is let through without asking again.
    if (m_fechada) {
        evento->accept();
        return;
    }
    bool fechar = false;
    // The decision runs under the protection, so an error thrown while saving leaves fechar false
    // and the window open.
    protegido([&] { fechar = podeFechar(); });
    if (!fechar) {
        evento->ignore();
        return;
    }
    m_fechada = true;
    evento->accept();
}

}  // namespace rh::payments
