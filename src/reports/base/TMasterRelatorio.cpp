/*
 * A report window with the shared filters: a range or list of servant names, category, situation,
 * sex, unit, order and admission period. The constructor builds the commands, then the widgets
 * showing them; the lookups open on the first show, preparar or first run, which also captures
 * Query's statement once as the base of every filter. A run turns the choices into a command
 * through FiltroRelatorio, opens Query, then either hands the rows to export or fills the caption
 * labels of the report set by prepararMoldura and previews it. The pensioner category swaps the
 * name lookups and the situation control.
 */
#include "reports/base/TMasterRelatorio.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "nucleo/RegistroJanelas.h"
#include "platform/db/ErroBanco.h"
#include "platform/relatorio/Banda.h"
#include "platform/relatorio/ErroRelatorio.h"
#include "platform/relatorio/ExibicaoRelatorio.h"
#include "platform/relatorio/FonteDataset.h"
#include "platform/relatorio/Grupo.h"
#include "platform/relatorio/ItemTexto.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/ui/ComboLista.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Dimensionamento.h"
#include "platform/ui/ExecutorJanelas.h"
#include "platform/ui/Posicionamento.h"
#include "reports/base/ListaNomesEscolhidos.h"
#include "reports/base/MolduraRelatorio.h"

namespace rh::reports {

namespace {

// Shown when the filtered query returns no rows.
const QString kSemRegistros = QStringLiteral("NÃO EXISTEM REGISTRO NESTAS CONDIÇÕES");
// Day, month and year digits, with underscores showing the blanks still to type.
const QString kMascaraData = QStringLiteral("99/99/9999;_");
// Rows the list of chosen names shows at least.
constexpr int kLinhasListaNomes = 5;

// Rows of the filtered dataset for the report engine. A layout may name
// fields the rows lack (pensioners printed in a servants' layout): those
// print blank instead of stopping the print.
QStringList camposDoRelatorio(relatorio::Relatorio& r) {
    // Collects the fields of every band's items and each group's break field; a name may appear
    // more than once.
    QStringList campos;
    for (relatorio::Banda* banda : r.bandas())
        for (const auto& item : banda->itens()) campos << item->camposUsados();
    for (const auto& g : r.grupos())
        if (!g->campoQuebra().isEmpty()) campos << g->campoQuebra();
    return campos;
}

QToolButton* botaoFerramenta(QAction* acao, QWidget* pai) {
    auto* b = new QToolButton(pai);
    b->setDefaultAction(acao);
    // Tab focus only: a click runs the action without taking focus from the name lookup.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QPushButton* botao(QAction* acao, QWidget* pai) {
    QPushButton* b = ui::botaoDaAcao(acao, pai);
    // No button is default, so Enter does not print or close the window.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

}  // namespace

// The display object is built here with the context's dialogs, executor and export folder, and
// lives as long as the window.
TMasterRelatorio::TMasterRelatorio(nucleo::ContextoJanela& contexto, QWidget* parent)
    : QDialog(parent),
      m_contexto(contexto),
      Query(contexto.dm.ADOConnecOracle()),
      m_protecao(*this, contexto.dialogos),
      m_pensionistasOrd(contexto.dm.ADOConnecOracle()),
      m_pensionistasDesc(contexto.dm.ADOConnecOracle()),
      m_exibicao(std::make_unique<relatorio::ExibicaoRelatorio>(
          contexto.dialogos, contexto.executor, contexto.configuracao.textos.pastaExportacao)) {
    setProperty(nucleo::kPropriedadeModalPropria, true);
    const db::Dialeto& dialeto = contexto.dm.ADOConnecOracle().dialeto();
    // Query and both pensioner lists share the connection ADOConnecOracle returns; the two
    // pensioner statements differ only in the last argument and back the start and end name
    // lookups.
    m_pensionistasOrd.defineSql(
        FiltroRelatorio::sqlListaPensionistas(dialeto, kTodosServidores, false));
    m_pensionistasDesc.defineSql(
        FiltroRelatorio::sqlListaPensionistas(dialeto, kTodosServidores, true));
    // Commands come first: montarTela makes its buttons from their actions.
    montarComandos();
    montarTela();
}

TMasterRelatorio::~TMasterRelatorio() = default;

// Lets a window add commands beyond the seven built here; the table is refreshed after each
// addition.
QAction* TMasterRelatorio::adicionarComando(ui::Comando comando) {
    QAction* a = m_comandos->adicionar(std::move(comando));
    m_comandos->atualizar();
    return a;
}

void TMasterRelatorio::montarComandos() {
    using E = ui::Efeito;
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    // F8, F9 and F10 work from either page of the names: they show the list.
    const auto naLista = [this](void (TMasterRelatorio::*metodo)()) {
        return [this, metodo] {
            if (m_paginas->currentIndex() == 0) irParaIndividual();
            (this->*metodo)();
        };
    };
    // Print and Export both go through executar with their destination; the SQL box toggles on
    // Ctrl+Shift+Alt+F12 and has no button.
    m_comandos->adicionar({
        {int(Comando::Imprimir),
         QStringLiteral("Im&primir"),
         {},
         {},
         {},
         QStyle::SP_CustomBase,
         E::Consulta,
         [this] { executar(Destino::Imprimir); },
         {}},
        {int(Comando::Exportar),
         QStringLiteral("&Exportar"),
         QStringLiteral("Exportar"),
         {},
         {},
         QStyle::SP_CustomBase,
         E::Consulta,
         [this] { executar(Destino::Exportar); },
         {}},
        {int(Comando::Fechar),
         QStringLiteral("&Fechar"),
         {},
         {},
         {},
         QStyle::SP_CustomBase,
         E::Consulta,
         [this] { reject(); },
         {}},
        {int(Comando::AcrescentarNome),
         QStringLiteral("+"),
         QStringLiteral("Acrescentar Nome <F8>"),
         {QKeySequence(Qt::Key_F8)},
         {},
         QStyle::SP_CustomBase,
         E::Consulta,
         naLista(&TMasterRelatorio::acrescentarNome),
         {}},
        {int(Comando::ExcluirNome),
         QStringLiteral("-"),
         QStringLiteral("Excluir o nome selecionado abaixo <F9>"),
         {QKeySequence(Qt::Key_F9)},
         {},
         QStyle::SP_CustomBase,
         E::Consulta,
         naLista(&TMasterRelatorio::excluirNomeSelecionado),
         {}},
        {int(Comando::ExcluirTodosNomes),
         QStringLiteral("x"),
         QStringLiteral("Excluir todos os nomes abaixo <F10>"),
         {QKeySequence(Qt::Key_F10)},
         {},
         QStyle::SP_CustomBase,
         E::Consulta,
         naLista(&TMasterRelatorio::excluirTodosNomes),
         {}},
        {int(Comando::CaixaComando),
         QStringLiteral("Comando SQL"),
         {},
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_F12)},
         {},
         QStyle::SP_CustomBase,
         E::Consulta,
         [this] { alternarCaixaComando(); },
         {}},
    });
}

void TMasterRelatorio::montarTela() {
    // The filters scroll when the window is smaller than they need; the
    // buttons stay in sight below them.
    auto* externo = new QVBoxLayout(this);
    auto* conteudo = new QWidget(this);
    auto* raiz = new QVBoxLayout(conteudo);
    raiz->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(ui::areaRolavel(conteudo, this), 1);

    // Names: a range or a list of chosen names.
    auto* grupoNomes = new QGroupBox(QStringLiteral("Pesquise por Nome de Servidor:"), this);
    auto* layoutNomes = new QVBoxLayout(grupoNomes);
    m_paginas = new QTabWidget(grupoNomes);
    auto* faixa = new QWidget(m_paginas);
    auto* formFaixa = new QFormLayout(faixa);
    m_nomeDe = new ui::ComboLista(faixa);
    m_nomeAte = new ui::ComboLista(faixa);
    formFaixa->addRow(QStringLiteral("de:"), m_nomeDe);
    formFaixa->addRow(QStringLiteral("até:"), m_nomeAte);
    // Faixa is index 0 and Individual index 1, which paginaMudou, escolhas and the list commands
    // test.
    m_paginas->addTab(faixa, QStringLiteral("&Faixa"));

    auto* individual = new QWidget(m_paginas);
    auto* layoutInd = new QVBoxLayout(individual);
    auto* linhaNome = new QHBoxLayout;
    linhaNome->addWidget(new QLabel(QStringLiteral("Nome:"), individual));
    m_nomeIndividual = new ui::ComboLista(individual);
    // The filter lets Enter in this lookup add the name (see eventFilter).
    m_nomeIndividual->installEventFilter(this);
    linhaNome->addWidget(m_nomeIndividual, 1);
    m_acrescentar = botaoFerramenta(acao(Comando::AcrescentarNome), individual);
    m_excluir = botaoFerramenta(acao(Comando::ExcluirNome), individual);
    m_excluirTodos = botaoFerramenta(acao(Comando::ExcluirTodosNomes), individual);
    linhaNome->addWidget(m_acrescentar);
    linhaNome->addWidget(m_excluir);
    linhaNome->addWidget(m_excluirTodos);
    layoutInd->addLayout(linhaNome);
    // Starts with the one blank row that lista_nomes treats as the empty list.
    m_listaNomes = new QTableWidget(1, 2, individual);
    m_listaNomes->setHorizontalHeaderLabels({QStringLiteral("Matrícula"), QStringLiteral("Nome")});
    m_listaNomes->setColumnWidth(0, 87);
    m_listaNomes->setColumnWidth(1, 396);
    m_listaNomes->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listaNomes->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listaNomes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listaNomes->verticalHeader()->setVisible(false);
    ui::mostrarLinhas(*m_listaNomes, kLinhasListaNomes);
    layoutInd->addWidget(m_listaNomes);
    m_paginas->addTab(individual, QStringLiteral("&Individual"));
    layoutNomes->addWidget(m_paginas);
    raiz->addWidget(grupoNomes);

    connect(m_paginas, &QTabWidget::currentChanged, this, &TMasterRelatorio::paginaMudou);
    // A new list in the start lookup puts both ends back on "all servants".
    connect(m_nomeDe, &ui::ComboLista::listaTrocada, this, [this] {
        m_nomeDe->defineChave(-1);
        m_nomeAte->defineChave(-1);
    });

    // Filters.
    auto* grupoFiltros = new QGroupBox(this);
    m_grupoFiltros = grupoFiltros;
    auto* form = new QFormLayout(grupoFiltros);
    m_categoria = new QComboBox(grupoFiltros);
    m_categoria->setEditable(true);
    m_categoria->addItems(
        {kTodasCategorias, QStringLiteral("PROFESSOR"), QStringLiteral("TÉCNICO ADMINISTRATIVO"),
         QStringLiteral("PROFESSOR CAIXA ESCOLAR"), QStringLiteral("PROFESSOR SUBSTITUTO"),
         QStringLiteral("INSTITUIDOR DE PENSÃO"), kPensionista});
    form->addRow(QStringLiteral("Categoria Servidor:"), m_categoria);
    auto* situacoes = new QWidget(grupoFiltros);
    auto* layoutSit = new QHBoxLayout(situacoes);
    layoutSit->setContentsMargins(0, 0, 0, 0);
    m_situacao = new ui::ComboLista(situacoes);
    m_situacaoPensionista = new QComboBox(situacoes);
    m_situacaoPensionista->addItems(
        {kTodasSituacoes, QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    // Shown instead of m_situacao only while the pensioner category is chosen.
    m_situacaoPensionista->setVisible(false);
    layoutSit->addWidget(m_situacao);
    layoutSit->addWidget(m_situacaoPensionista);
    form->addRow(QStringLiteral("Situação:"), situacoes);
    m_sexo = new QComboBox(grupoFiltros);
    m_sexo->setEditable(true);
    m_sexo->addItems({kAmbosSexos, QStringLiteral("Masculino"), QStringLiteral("Feminino")});
    form->addRow(QStringLiteral("Sexo:"), m_sexo);
    m_unidade = new ui::ComboLista(grupoFiltros);
    form->addRow(QStringLiteral("Unidade:"), m_unidade);
    m_ordem = new QComboBox(grupoFiltros);
    m_ordem->setEditable(true);
    m_ordem->addItems({kOrdemNome, kOrdemMatricula});
    form->addRow(QStringLiteral("Ordenar por:"), m_ordem);
    auto* periodo = new QWidget(grupoFiltros);
    auto* layoutPer = new QHBoxLayout(periodo);
    layoutPer->setContentsMargins(0, 0, 0, 0);
    m_admissaoDe = new QLineEdit(periodo);
    m_admissaoAte = new QLineEdit(periodo);
    for (QLineEdit* caixa : {m_admissaoDe, m_admissaoAte}) {
        caixa->setInputMask(kMascaraData);
        caixa->setToolTip(QStringLiteral("<vazio para todos>"));
    }
    layoutPer->addWidget(m_admissaoDe);
    layoutPer->addWidget(new QLabel(QStringLiteral("até:"), periodo));
    layoutPer->addWidget(m_admissaoAte);
    layoutPer->addStretch();
    form->addRow(QStringLiteral("Período de Admissão de :"), periodo);
    raiz->addWidget(grupoFiltros);
    // The handler does nothing until the window is prepared.
    connect(m_categoria, &QComboBox::currentTextChanged, this, [this] { categoriaMudou(); });

    // Empty here; it sits inside the scrolled content, between the filters and the buttons.
    m_areaExtra = new QVBoxLayout;
    raiz->addLayout(m_areaExtra);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    m_imprimir = botao(acao(Comando::Imprimir), this);
    m_exportar = botao(acao(Comando::Exportar), this);
    m_fechar = botao(acao(Comando::Fechar), this);
    botoes->addWidget(m_imprimir);
    botoes->addWidget(m_exportar);
    botoes->addWidget(m_fechar);
    m_caixaComando = new QPlainTextEdit(this);
    // Read-only and hidden; each run writes its command text here.
    m_caixaComando->setReadOnly(true);
    m_caixaComando->setVisible(false);
    // Below the filters, not scrolled with them: shown, it grows the window.
    externo->addWidget(m_caixaComando);
    externo->addLayout(botoes);
}

// Prepares the window without showing it; a later call does nothing.
void TMasterRelatorio::preparar() {
    if (!m_preparada) prepararAoMostrar();
}

void TMasterRelatorio::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Only the first show prepares; later shows keep the choices made.
    if (m_preparada) return;
    prepararAoMostrar();
}

void TMasterRelatorio::prepararAoMostrar() {
    // Set first: preparation runs once, whichever of preparar, showEvent or executar gets here
    // first.
    m_preparada = true;
    nucleo::TDM& dm = m_contexto.dm;
    {
        // m_preparada is already true, so without the blocker resetting the category would run
        // categoriaMudou.
        QSignalBlocker b(m_categoria);
        m_categoria->setCurrentIndex(0);
    }

    // The campus list: every campus for an administrator, else only the
    // session's; the servant name lists likewise. They stay open for the rest
    // of the session.
    dm.abrirUnidades(m_contexto.sessao);
    dm.abrirNomesServidores(m_contexto.sessao);
    m_unidade->defineLista(dm.QryUnidades, QStringLiteral("CODUNIDADE"), QStringLiteral("SIGLA"));
    m_situacao->defineLista(dm.QrySituacaoServidores, QStringLiteral("CODSITUACAO"),
                            QStringLiteral("DESCRICAO"));
    ligarListasDeNomes(dm.qryServidoresOrd, dm.QryServidoresDesc);

    // Query's statement must be set before this point; it is read once and kept, with the filter's
    // markers, as the base each run builds on.
    sqlORIG = FiltroRelatorio::comMarcadores(Query.sql());

    // A user held to one campus sees it chosen (the filter uses it anyway).
    if (m_contexto.sessao.administrador())
        m_unidade->defineChave(-1);
    else
        m_unidade->defineChave(m_contexto.sessao.CodUnidade);
    m_situacao->defineChave(kCodigoTodasSituacoes);
    // The list starts blank and the Faixa page shown.
    limparLista();
    m_paginas->setCurrentIndex(0);
}

void TMasterRelatorio::ligarListasDeNomes(db::Dataset& inicial, db::Dataset& final) {
    m_nomeIndividual->defineLista(inicial, QStringLiteral("NUMMATRIC"), QStringLiteral("NOME"));
    m_nomeIndividual->defineChave(-1);
    m_nomeAte->defineLista(final, QStringLiteral("NUMMATRIC"), QStringLiteral("NOME"));
    // Set last because a new start list resets both ends to -1, which then also clears m_nomeAte
    // after its list was swapped.
    m_nomeDe->defineLista(inicial, QStringLiteral("NUMMATRIC"),
                          QStringLiteral("NOME"));  // resets both ends
}

bool TMasterRelatorio::pensionistas() const {
    return m_categoria->currentText() == kPensionista;
}

void TMasterRelatorio::categoriaMudou() {
    if (!m_preparada) return;
    const bool p = pensionistas();
    // Which lists are bound is read from the start lookup, so nothing is reopened or rebound while
    // the category stays on the same side of the pensioner choice.
    const bool listandoPensionistas = m_nomeDe->lista() == &m_pensionistasOrd;
    m_situacao->setVisible(!p);
    m_situacaoPensionista->setVisible(p);
    if (p == listandoPensionistas) return;
    if (p) {
        try {
            // Opened once, on the first switch to pensioners, and kept open until the window is
            // done.
            if (!m_pensionistasOrd.ativo()) m_pensionistasOrd.abrir();
            if (!m_pensionistasDesc.ativo()) m_pensionistasDesc.abrir();
        } catch (const db::ErroBanco& e) {
            // The name lookups keep the servants; the run will say what is wrong.
            m_contexto.dialogos.erroDeBanco(
                QStringLiteral("Não foi possível abrir a lista de pensionistas."), e);
            return;
        }
        ligarListasDeNomes(m_pensionistasOrd, m_pensionistasDesc);
    } else {
        ligarListasDeNomes(m_contexto.dm.qryServidoresOrd, m_contexto.dm.QryServidoresDesc);
    }
}

void TMasterRelatorio::paginaMudou(int pagina) {
    // Focus follows the page: the start lookup on Faixa, the name lookup on Individual.
    if (pagina == 0)
        m_nomeDe->setFocus();
    else
        m_nomeIndividual->setFocus();
}

void TMasterRelatorio::irParaIndividual() {
    m_paginas->setCurrentIndex(1);
    m_nomeIndividual->setFocus();
}

void TMasterRelatorio::limparLista() {
    lista_nomes::limpar(*m_listaNomes);
}

void TMasterRelatorio::acrescentarNome() {
    // The lookup's key is the registration number; -1 (all) or no choice adds nothing.
    lista_nomes::acrescentar(*m_listaNomes, m_nomeIndividual->chave(), m_nomeIndividual->texto());
}

void TMasterRelatorio::excluirNomeSelecionado() {
    lista_nomes::excluirSelecionado(*m_listaNomes);
}

void TMasterRelatorio::excluirTodosNomes() {
    limparLista();
}

void TMasterRelatorio::alternarCaixaComando() {
    // Shows the box when hidden and hides it when shown.
    ui::mostrarGrupo(*m_caixaComando, m_caixaComando->isHidden());
}

void TMasterRelatorio::keyPressEvent(QKeyEvent* evento) {
    // The commands' keys reach here when no shortcut took them (the window
    // not active): the same commands run.
    const Qt::KeyboardModifiers todos = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    // All three of Ctrl, Shift and Alt must be held; F8 to F10 below count only with no modifier
    // at all.
    if (evento->key() == Qt::Key_F12 && (evento->modifiers() & todos) == todos) {
        m_comandos->executar(Comando::CaixaComando);
        return;
    }
    if (evento->modifiers() == Qt::NoModifier) {
        switch (evento->key()) {
            case Qt::Key_F8:
                m_comandos->executar(Comando::AcrescentarNome);
                return;
            case Qt::Key_F9:
                m_comandos->executar(Comando::ExcluirNome);
                return;
            case Qt::Key_F10:
                m_comandos->executar(Comando::ExcluirTodosNomes);
                return;
            default:
                break;
        }
    }
    QDialog::keyPressEvent(evento);
}

bool TMasterRelatorio::eventFilter(QObject* objeto, QEvent* evento) {
    // Only Enter or Return on the individual-name lookup is taken; every other key goes on.
    if (objeto == m_nomeIndividual && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // Consumed, so Enter reaches neither the lookup nor the dialog.
            m_comandos->executar(Comando::AcrescentarNome);
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

EscolhasFiltro TMasterRelatorio::escolhas() const {
    EscolhasFiltro e;
    e.categoria = m_categoria->currentText();
    // Situation carries the lookup's key, not its text; the pensioner choice goes separately.
    e.situacao = m_situacao->chave().toString();
    e.situacaoPensionista = m_situacaoPensionista->currentText();
    e.sexo = m_sexo->currentText();
    const QVariant unidade = m_unidade->chave();
    // A null unit key leaves unidade unset.
    if (!unidade.isNull()) e.unidade = unidade.toInt();
    e.pagina = m_paginas->currentIndex() == 0 ? PaginaNomes::Faixa : PaginaNomes::Individual;
    e.nomeInicial = m_nomeDe->texto();
    e.nomeFinal = m_nomeAte->texto();
    // Every row is passed, blank cells as empty strings, unlike lista_nomes::nomes, which leaves
    // them out.
    for (int i = 0; i < m_listaNomes->rowCount(); ++i) {
        const QTableWidgetItem* item = m_listaNomes->item(i, 1);
        e.nomes << (item ? item->text() : QString());
    }
    e.admissaoInicial = m_admissaoDe->text();
    e.admissaoFinal = m_admissaoAte->text();
    // Empty when ocultarOrdem hid the order box.
    e.ordem = m_ordem->currentText();
    return e;
}

QString TMasterRelatorio::siglaUnidadeEscolhida() const {
    // An administrator gets the shown abbreviation, or kTodasUnidades when the lookup is blank.
    if (m_contexto.sessao.administrador()) {
        const QString sigla = m_unidade->texto();
        return sigla.isEmpty() ? kTodasUnidades : sigla;
    }
    // Held to the session's campus, whatever the lookup shows.
    for (int i = 0; i < m_unidade->count(); ++i)
        if (m_unidade->itemData(i).toInt() == m_contexto.sessao.CodUnidade)
            return m_unidade->itemText(i);
    // Empty when the session's unit is not among the lookup's items.
    return QString();
}

void TMasterRelatorio::focarCampo(CampoFiltro campo) {
    switch (campo) {
        case CampoFiltro::Nomes:
            m_nomeIndividual->setFocus();
            break;
        case CampoFiltro::AdmissaoInicial:
            m_admissaoDe->setFocus();
            break;
        case CampoFiltro::AdmissaoFinal:
            m_admissaoAte->setFocus();
            break;
        case CampoFiltro::Nenhum:
            break;
    }
}

void TMasterRelatorio::executar(Destino destino) {
    // A run may come before any show, so it prepares first.
    if (!m_preparada) prepararAoMostrar();
    // Turns true only once Query opened, even when it has no rows.
    m_linhasLidas = false;
    const AjustesRelatorio ajustes{
        sqlORIG, OrderBy, Where, ParametrosWhere, m_contexto.CampoNomeRelatorio, GroupBy};
    const ResultadoFiltro r = FiltroRelatorio::montar(
        ajustes, escolhas(), {m_contexto.sessao.Perfil, m_contexto.sessao.CodUnidade},
        Query.conexao().dialeto());
    // No command means the choices were refused: a names problem is told as information, any other
    // as a warning, then focus goes to the field named in the result.
    if (!r.comando) {
        if (r.campo == CampoFiltro::Nomes)
            m_contexto.dialogos.informacao(r.mensagem);
        else
            m_contexto.dialogos.aviso(r.mensagem);
        focarCampo(r.campo);
        return;
    }

    Query.defineComando(*r.comando);
    m_ultimoComando = r.comando;
    // The text is shown before opening, so the box holds the command even when the read fails.
    m_caixaComando->setPlainText(r.comando->texto());
    try {
        Query.abrir();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível ler os dados do relatório."), e);
        return;
    }
    m_linhasLidas = true;
    // An empty result is told and stops the run, for printing and export alike.
    if (Query.vazio()) {
        m_contexto.dialogos.informacao(kSemRegistros);
        return;
    }

    if (destino == Destino::Exportar) {
        // Export needs an export service in the context; without one the user is warned and
        // nothing is exported.
        if (m_contexto.exportacao)
            m_contexto.exportacao->exportar(Query);
        else
            m_contexto.dialogos.aviso(
                QStringLiteral("A exportação não está disponível nesta sessão."));
        return;
    }

    if (ppLabelCategoriaX) ppLabelCategoriaX->setTexto(m_categoria->currentText());
    // Under the pensioner category the caption shows that combo's text, else the situation
    // lookup's text.
    if (ppLabelSituacaoX)
        ppLabelSituacaoX->setTexto(pensionistas() ? m_situacaoPensionista->currentText()
                                                  : m_situacao->texto());
    if (ppLabelSexoX) ppLabelSexoX->setTexto(m_sexo->currentText());
    // Nothing is previewed while no report has been set in ppReport.
    if (ppReport) imprimirRelatorio(*ppReport);
}

void TMasterRelatorio::prepararMoldura(MolduraRelatorio& moldura, const QString& titulo) {
    // Points the run at this frame's report and caption labels; the labels are null when the frame
    // has no filter captions, and executar then skips them.
    ppReport = &moldura.relatorio();
    ppLabelCategoriaX = moldura.categoria();
    ppLabelSituacaoX = moldura.situacao();
    ppLabelSexoX = moldura.sexo();
    moldura.defineTitulo(titulo);
    moldura.aplicarLogotipo(m_contexto.dm.logotipo());
    nucleo::TDM& dm = m_contexto.dm;
    // The campus heading dataset opens for the session's unit only when closed, so an already open
    // one keeps its current row.
    if (!dm.QryUnidadeSEDE.ativo()) dm.abrirUnidadeSede(m_contexto.sessao.CodUnidade);
    moldura.aplicarUnidadeSede(dm.QryUnidadeSEDE);
    moldura.defineDepartamento(m_contexto.configuracao.textos.tituloDepartamento);
}

void TMasterRelatorio::ocultarOrdem() {
    // Cleared so the order choice sent to the filter is empty; the form's label is hidden along
    // with the box.
    m_ordem->setEditText(QString());
    m_ordem->setVisible(false);
    // The label is found through the form layout of the box's parent; outside a QFormLayout only
    // the box hides.
    if (auto* form = qobject_cast<QFormLayout*>(m_ordem->parentWidget()->layout())) {
        if (QWidget* rotulo = form->labelForField(m_ordem)) rotulo->setVisible(false);
    }
}

bool TMasterRelatorio::todasAsUnidades() const {
    // Only the profile "A" can cover every unit, and then only with no unit chosen or -1.
    if (m_contexto.sessao.Perfil != QLatin1String("A")) return false;
    const std::optional<int> unidade = escolhas().unidade;
    return !unidade || *unidade == -1;
}

// Builds the document over Query's current rows; report errors propagate to the caller, and
// montarDocumento catches them.
std::shared_ptr<relatorio::Documento> TMasterRelatorio::gerarDocumento(
    relatorio::Relatorio& relatorio) {
    relatorio::FonteDataset fonte(Query, camposDoRelatorio(relatorio));
    return relatorio::gerarDocumento(relatorio, fonte);
}

std::shared_ptr<relatorio::Documento> TMasterRelatorio::montarDocumento(
    relatorio::Relatorio& relatorio) {
    try {
        // A report-engine failure is shown and turned into null; database errors are not caught
        // here.
        return gerarDocumento(relatorio);
    } catch (const relatorio::ErroRelatorio& e) {
        m_contexto.dialogos.erro(QStringLiteral("Não foi possível montar o relatório.\n") +
                                 e.mensagem());
        return nullptr;
    }
}

void TMasterRelatorio::imprimirRelatorio(relatorio::Relatorio& relatorio) {
    // Preview with the same field list the document build uses, over Query's current rows.
    m_exibicao->mostrar(relatorio, Query, relatorio.nome(), this, camposDoRelatorio(relatorio));
}

void TMasterRelatorio::imprimirDireto(relatorio::Relatorio& relatorio) {
    // Prints without the preview, with the same field list.
    m_exibicao->imprimirDireto(relatorio, Query, relatorio.nome(), this,
                               camposDoRelatorio(relatorio));
}

void TMasterRelatorio::done(int resultado) {
    // done runs on accept and reject alike, so the datasets always close; the statement base and
    // its parts are cleared too.
    Query.fechar();
    m_pensionistasOrd.fechar();
    m_pensionistasDesc.fechar();
    sqlORIG.clear();
    OrderBy.clear();
    Where.clear();
    QDialog::done(resultado);
}

}  // namespace rh::reports
