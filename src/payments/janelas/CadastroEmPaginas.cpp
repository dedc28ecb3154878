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
#include "platform/ui/Dialogos.h"
#include "platform/ui/EditorVinculado.h"

namespace rh::payments {

using framework::AcaoCadastro;

namespace {

std::size_t indiceDe(AcaoCadastro a) {
    return std::size_t(std::countr_zero(unsigned(a)));
}

struct DefinicaoAcao {
    AcaoCadastro acao;
    const char* texto;
    QList<QKeySequence> atalhos;
    QStyle::StandardPixmap icone;
};

const QList<DefinicaoAcao>& definicoes() {
    using A = AcaoCadastro;
    static const QList<DefinicaoAcao> d = {
        {A::Novo, "&Novo", {QKeySequence(Qt::CTRL | Qt::Key_O)}, QStyle::SP_FileIcon},
        {A::Editar, "&Editar", {}, QStyle::SP_FileDialogDetailedView},
        {A::Excluir, "Excluir", {}, QStyle::SP_TrashIcon},
        {A::Salvar, "&Salvar", {QKeySequence(Qt::CTRL | Qt::Key_B)}, QStyle::SP_DialogSaveButton},
        {A::Cancelar, "&Cancelar", {}, QStyle::SP_DialogCancelButton},
        {A::Localizar,
         "Localizar...",
         {QKeySequence(Qt::CTRL | Qt::Key_F), QKeySequence(Qt::CTRL | Qt::Key_F3)},
         QStyle::SP_FileDialogContentsView},
        {A::LocalizarProxima, "Próximo >", {QKeySequence(Qt::Key_F3)}, QStyle::SP_ArrowRight},
        {A::Imprimir, "Imprimir...", {}, QStyle::SP_DriveFDIcon},
        {A::Ajuda, "Tópicos da Ajuda", {QKeySequence(Qt::Key_F1)}, QStyle::SP_DialogHelpButton},
        {A::Sobre, "Sobre ...", {}, QStyle::SP_CustomBase},
        {A::Fechar, "Fechar", {}, QStyle::SP_DialogCloseButton},
    };
    return d;
}

}  // namespace

CadastroEmPaginas::CadastroEmPaginas(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMaster(parent), m_contexto(contexto), m_estado(contexto.sessao.Perfil) {
    m_paginas = new QTabWidget(this);
    setCentralWidget(m_paginas);
    montarAcoes();
    m_status = new QLabel(this);
    m_status->setMinimumWidth(220);
    statusBar()->addWidget(m_status);
    statusBar()->addWidget(new QLabel(contexto.configuracao.textos.nomeOrganizacao, this), 1);
    statusBar()->setSizeGripEnabled(false);
    connect(
        &m_estado, &framework::EstadoCadastro::mudou, this,
        [this](framework::AcoesCadastro habilitadas) {
            for (AcaoCadastro a : {AcaoCadastro::Novo, AcaoCadastro::Editar, AcaoCadastro::Excluir,
                                   AcaoCadastro::Salvar, AcaoCadastro::Cancelar,
                                   AcaoCadastro::Localizar, AcaoCadastro::LocalizarProxima})
                acao(a)->setEnabled(habilitadas.testFlag(a));
        });
    connect(m_paginas, &QTabWidget::currentChanged, this, &CadastroEmPaginas::aoMudarPagina);
    setMinimumWidth(m_barra->sizeHint().width());
}

CadastroEmPaginas::~CadastroEmPaginas() {
    // Destroyed without closing: the pending edit is abandoned and the level
    // this window holds is given back.
    for (const Pagina& p : m_lista) {
        try {
            if (p.lista->editando()) p.lista->cancelar();
        } catch (const erros::Erro& e) {
            qWarning() << "CadastroEmPaginas:" << e.mensagem();
        }
    }
    abandonarNivel();
}

db::Conexao& CadastroEmPaginas::conexao() const {
    return m_contexto.dm.ADOConnecOracle();
}

void CadastroEmPaginas::montarAcoes() {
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
    for (const DefinicaoAcao& d : definicoes()) {
        auto* a = new QAction(QString::fromUtf8(d.texto), this);
        a->setShortcuts(d.atalhos);
        if (d.icone != QStyle::SP_CustomBase) a->setIcon(style()->standardIcon(d.icone));
        m_acoes[indiceDe(d.acao)] = a;
        switch (d.acao) {
            case AcaoCadastro::Ajuda:
                ajuda->addAction(a);
                ajuda->addSeparator();
                continue;
            case AcaoCadastro::Sobre:
                ajuda->addAction(a);
                continue;
            default:
                break;
        }
        m_menuAcao->addAction(a);
        m_barra->addAction(a);
        if (d.acao == AcaoCadastro::Excluir || d.acao == AcaoCadastro::Cancelar ||
            d.acao == AcaoCadastro::Imprimir) {
            m_menuAcao->addSeparator();
            m_barra->addSeparator();
        }
    }
    auto ligar = [this](AcaoCadastro a, void (CadastroEmPaginas::*metodo)()) {
        connect(acao(a), &QAction::triggered, this,
                [this, metodo] { protegido([this, metodo] { (this->*metodo)(); }); });
    };
    ligar(AcaoCadastro::Novo, &CadastroEmPaginas::novo);
    ligar(AcaoCadastro::Editar, &CadastroEmPaginas::editar);
    ligar(AcaoCadastro::Excluir, &CadastroEmPaginas::excluir);
    ligar(AcaoCadastro::Salvar, &CadastroEmPaginas::salvar);
    ligar(AcaoCadastro::Cancelar, &CadastroEmPaginas::cancelar);
    ligar(AcaoCadastro::Localizar, &CadastroEmPaginas::localizar);
    ligar(AcaoCadastro::LocalizarProxima, &CadastroEmPaginas::proximo);
    connect(acao(AcaoCadastro::Fechar), &QAction::triggered, this, &QWidget::close);
    // Printing is not offered here; help and about do nothing.
    acao(AcaoCadastro::Imprimir)->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, m_barra);
}

void CadastroEmPaginas::adicionarAcao(QAction* nova) {
    QAction* depois = acao(AcaoCadastro::Salvar);
    // Before the separator that follows "Excluir".
    const auto itens = m_barra->actions();
    const int i = int(itens.indexOf(depois));
    QAction* antes = i > 0 ? itens.at(i - 1) : depois;
    m_barra->insertAction(antes, nova);
    m_menuAcao->insertAction(m_menuAcao->actions().at(m_menuAcao->actions().indexOf(depois) - 1),
                             nova);
}

QAction* CadastroEmPaginas::acao(AcaoCadastro a) const {
    const std::size_t i = indiceDe(a);
    return i < m_acoes.size() ? m_acoes[i] : nullptr;
}

QWidget* CadastroEmPaginas::adicionarPagina(const QString& titulo, db::Dataset& lista,
                                            const framework::ParametrosPesquisa& pesquisa) {
    auto* w = new QWidget(m_paginas);
    m_lista.push_back({&lista, pesquisa, {}, w});
    const QSignalBlocker bloqueio(m_paginas);
    m_paginas->addTab(w, titulo);
    return w;
}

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

db::Dataset& CadastroEmPaginas::lista(int pagina) const {
    return *m_lista.at(std::size_t(pagina)).lista;
}

int CadastroEmPaginas::paginaVisivel() const {
    return m_paginas->currentIndex();
}

void CadastroEmPaginas::mostrarPagina(int pagina) {
    m_paginas->setCurrentIndex(pagina);
}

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

bool CadastroEmPaginas::gravarEditoresPendentes(db::Dataset& l) {
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* e = dynamic_cast<ui::EditorVinculado*>(w);
        if (e && e->dataset() == &l && e->pendente() && !e->gravarPendente()) return false;
    }
    return true;
}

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

void CadastroEmPaginas::AjustaAcoes() {
    db::Dataset& l = lista(paginaVisivel());
    m_estado.AtualizaAcoes(l.ativo() && !l.vazio());
    // Read-only sessions still search and move.
    m_estado.defineHabilitada(AcaoCadastro::Localizar, true);
    m_estado.defineHabilitada(AcaoCadastro::LocalizarProxima, true);
}

void CadastroEmPaginas::ModoEdicao() {
    m_estado.ModoEdicao();
}

void CadastroEmPaginas::sincronizar() {
    if (algumaListaEditando())
        ModoEdicao();
    else
        AjustaAcoes();
}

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
    try {
        comando();
    } catch (const erros::Erro& e) {
        m_contexto.dialogos.falha(QStringLiteral("Não foi possível concluir a operação."), e);
        try {
            sincronizar();
        } catch (const erros::Erro& outro) {
            qWarning() << "CadastroEmPaginas:" << outro.mensagem();
        }
    }
}

// ---- transaction level of an edit ------------------------------------------

void CadastroEmPaginas::iniciarNivel() {
    if (m_nivelAberto) return;
    conexao().iniciarNivel();
    m_nivelAberto = true;
}

void CadastroEmPaginas::confirmarNivel() {
    if (!m_nivelAberto) return;
    conexao().confirmarNivel();  // on failure the level is still held
    m_nivelAberto = false;
}

void CadastroEmPaginas::abandonarNivel() {
    if (!m_nivelAberto) return;
    m_nivelAberto = false;
    try {
        conexao().abandonarNivel();
    } catch (const db::ErroBanco& e) {
        qWarning() << "CadastroEmPaginas: desfazer falhou:" << e.mensagem();
    }
}

void CadastroEmPaginas::gravarNoNivel(const std::function<void()>& escrita) {
    try {
        iniciarNivel();  // a save retried after a failure gets a level again
        escrita();
        confirmarNivel();
    } catch (const erros::Erro&) {
        abandonarNivel();
        throw;
    }
}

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
    if (algumaListaEditando()) return;
    const int p = paginaVisivel();
    db::Dataset& l = lista(p);
    const bool confirmada = framework::Localizar(m_contexto, l, l.comando(), parametrosPesquisa(p));
    aposLocalizar(p, confirmada);
    AjustaAcoes();
}

void CadastroEmPaginas::proximo() {
    db::Dataset& l = lista(paginaVisivel());
    if (!l.ativo() || l.editando()) return;
    if (!l.noFim()) l.proximo();
    if (l.noFim() && m_contexto.dialogos.confirmar(
                         QStringLiteral("Não há mais registros. Deseja voltar ao início?")))
        l.primeiro();
}

// ---- closing -----------------------------------------------------------------------

bool CadastroEmPaginas::podeFechar() {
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
    if (m_fechada) {
        evento->accept();
        return;
    }
    bool fechar = false;
    protegido([&] { fechar = podeFechar(); });
    if (!fechar) {
        evento->ignore();
        return;
    }
    m_fechada = true;
    evento->accept();
}

}  // namespace rh::payments
