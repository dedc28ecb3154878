/*
 * Builds and runs the servant registration window: editors bound to two shared datasets, the
 * personal row and the functional row, spread over nested tab pages, with one command table behind
 * the toolbar and the panel buttons. Commands change the datasets, then call AlternaBotoes,
 * HabilitaEdicao or DesabilitaEdicao, which pass the personal row's state to EstadoServidor. Its
 * mudou signal brings atualizarBotoes, which refreshes the commands, the editable areas and the
 * sub-record tabs. Field rules run from the datasets' valorAlterado signals and are muted while
 * ui::Suspensao raises m_silencio. Saving goes through GravacaoServidor.
 */
#include "servants/cadastro/TForm_CadServidores.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/auxiliares/TFormCadPlanosSaude.h"
#include "framework/biblioteca/U_Biblioteca.h"
#include "framework/cadastro/ConstrutorFormulario.h"
#include "framework/cadastro/ItensPessoais.h"
#include "framework/pesquisa/Pesquisas.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/RegistroJanelas.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/erros/Erro.h"
#include "platform/ui/Acessibilidade.h"
#include "platform/ui/ComboLookup.h"
#include "platform/ui/ComboValores.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/EditorData.h"
#include "platform/ui/ExecutorJanelas.h"
#include "platform/ui/GuardasEstado.h"
#include "platform/ui/Posicionamento.h"
#include "platform/ui/RotulosCampos.h"
#include "servants/cadastro/AbaDependentes.h"
#include "servants/cadastro/AbaFormacoes.h"
#include "servants/cadastro/AbaHistorico.h"
#include "servants/cadastro/AbaProcessos.h"
#include "servants/cadastro/AvisoEmailInstitucional.h"
#include "servants/cadastro/GravacaoServidor.h"
#include "servants/cadastro/RegrasServidor.h"

namespace rh::servants {

using framework::ConstrutorFormulario;
using S = SituacaoCadastro;

namespace {

const QString kCodUsuario = QStringLiteral("CODUSUARIO");
const QString kAtencao = QStringLiteral("Atenção");

// Gives the text a required-field check sees. A date box counts only when it holds at least one
// digit, a line edit gives its text, a combo box its current text, and any other widget gives an
// empty string, which verificarObrigatorios reads as not filled.
QString textoMostrado(const QWidget* w) {
    // A date box shows its mask's separators even when empty.
    if (auto* d = qobject_cast<const ui::EditorData*>(w))
        return d->textoDigitado().contains(QRegularExpression(QStringLiteral("\\d")))
                   ? d->textoDigitado()
                   : QString();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
    return {};
}

}  // namespace

// ---------------------------------------------------------------- creation

TForm_CadServidores::TForm_CadServidores(nucleo::ContextoJanela& contexto,
                                         const nucleo::RegistroJanelas& registro, QWidget* parent)
    : QWidget(parent),
      m_contexto(contexto),
      m_registro(registro),
      m_pessoal(contexto.dm.Query_UsuarioServidor),
      m_funcional(contexto.dm.Query_Servidores),
      m_estado(contexto.sessao.Perfil),
      m_protecao(*this, contexto.dialogos),
      m_unidades(contexto.dm.ADOConnecOracle()),
      m_cargos(contexto.dm.ADOConnecOracle()),
      m_orgaos(contexto.dm.ADOConnecOracle()),
      m_logradouros(contexto.dm.ADOConnecOracle()),
      m_paises(contexto.dm.ADOConnecOracle()),
      m_cidadesNasc(contexto.dm.ADOConnecOracle()),
      m_cidadesResid(contexto.dm.ADOConnecOracle()),
      m_situacoes(contexto.dm.ADOConnecOracle()),
      m_escolaridades(contexto.dm.ADOConnecOracle()),
      m_planos(contexto.dm.ADOConnecOracle()),
      m_lotacaoAberta(contexto.dm.ADOConnecOracle()),
      m_chefia(contexto.dm.ADOConnecOracle()),
      m_licencaAtual(contexto.dm.ADOConnecOracle()),
      m_matriculas(contexto.dm.ADOConnecOracle()) {
    setObjectName(QStringLiteral("TForm_CadServidores"));
    setWindowTitle(QStringLiteral("Servidores"));
    // The window is destroyed when it closes, so the destructor below runs then and hands the
    // shared datasets back.
    setAttribute(Qt::WA_DeleteOnClose);
    // Imprimir and Exportar are offered only when the registry knows the named action that handles
    // each of them.
    m_estado.defineDisponivel(BotaoServidor::Imprimir,
                              registro.conheceAcao(nucleo::acoes_servidor::kImprimirFicha));
    m_estado.defineDisponivel(BotaoServidor::Exportar,
                              registro.conheceAcao(nucleo::acoes_servidor::kExportarAcademico));
    // The restoration m_protecao runs: the edit flag and the buttons are read again from the
    // datasets' actual state.
    m_protecao.defineRestauracao([this] { sincronizarComRegistros(); });

    abrirListas();
    // Kept for the destructor: the shared rows are reopened at code 0 on destruction only if they
    // were open when the window came.
    m_pessoalAbertoNaCriacao = m_pessoal.ativo();
    {
        ui::Suspensao regras(m_silencio);
        // Starts with no servant. Code 0 is what the window binds for "none" throughout.
        reabrirRegistros(0);
    }
    // The command table must exist before the pages, because montarDados2 adds the panel buttons
    // to it.
    montarBarra();
    // Connected before the pages exist. atualizarBotoes and its helpers check for the pages and
    // tabs, so an earlier mudou does no harm.
    connect(&m_estado, &EstadoServidor::mudou, this, &TForm_CadServidores::atualizarBotoes);
    montarPaginas();
    // Needs the controls that montarPaginas registered, since captions are marked by looking up
    // each required column.
    marcarObrigatorios();
    // Connected last, so building the pages and loading the first rows run no field rule.
    ligarRegras();

    // AlternaBotoes and DesabilitaEdicao each end in mudou, which sets the enabled areas.
    // aplicarExibicao then shows or hides the groups that depend on field values.
    m_cadastro->setCurrentWidget(m_dadosPessoais);
    AlternaBotoes();
    DesabilitaEdicao();
    aplicarExibicao();
}

// A database error is only logged, so no exception leaves the destructor.
TForm_CadServidores::~TForm_CadServidores() {
    // The shared record datasets outlive the window: leave them without a
    // pending record, and as the other windows found them.
    try {
        if (m_pessoal.editando()) m_pessoal.cancelar();
        if (m_funcional.editando()) m_funcional.cancelar();
        m_pessoal.fechar();
        m_funcional.fechar();
        if (m_pessoalAbertoNaCriacao) {
            // Both rows are bound to 0, the window's own value for no servant.
            m_pessoal.defineParametro(kCodUsuario, 0);
            m_funcional.defineParametro(kCodUsuario, 0);
            m_pessoal.abrir();
            m_funcional.abrir();
        }
    } catch (const db::ErroBanco& e) {
        qWarning("TForm_CadServidores: %s", qPrintable(e.mensagem()));
    }
}

void TForm_CadServidores::abrirListas() {
    // Administrators list every unit. Any other session lists only its own unit, bound as a
    // parameter.
    const bool todas = m_contexto.sessao.administrador();
    m_unidades.defineSql(
        QStringLiteral("SELECT CODUNIDADE,NOME,SIGLA,COD_INSTITUICAO_QACADEMICO,EMAIL_DOMINIO,"
                       "COD_DEPARTAMENTO_QACADEMICO FROM VORK_UNIDADES") +
        (todas ? QString() : QStringLiteral(" WHERE CODUNIDADE=:CODUNIDADE")));
    if (!todas)
        m_unidades.defineParametro(QStringLiteral("CODUNIDADE"), m_contexto.sessao.CodUnidade);
    const db::Dialeto& dialeto = m_cargos.conexao().dialeto();
    // Each ORDER BY column goes through the connection's dialect for alphabetical order, not as a
    // bare column name.
    const auto emOrdem = [&](const char* coluna) {
        return dialeto.ordemAlfabetica(QString::fromLatin1(coluna));
    };
    m_cargos.defineSql(QStringLiteral("select * from RECH_CARGOS order by ") +
                       emOrdem("DESCRICAO"));
    m_orgaos.defineSql(QStringLiteral("select * from GER_ORGAOSEMISSORES"));
    // SIGLANOME is computed per row as SIGLA, " - " and NOME. It is the text the issuing-body
    // combo box shows.
    m_orgaos.adicionarCampoCalculado(
        QStringLiteral("SIGLANOME"), db::TipoDado::Texto, [](const db::LinhaDataset& l) {
            return QVariant(l.valor(QStringLiteral("SIGLA")).toString() + QStringLiteral(" - ") +
                            l.valor(QStringLiteral("NOME")).toString());
        });
    m_logradouros.defineSql(QStringLiteral("select * from GER_TIPOLOGRADOUROS "));
    m_paises.defineSql(QStringLiteral("select * from GER_PAISES ORDER BY ") + emOrdem("NOME"));
    m_cidadesNasc.defineSql(QStringLiteral("SELECT CODCIDADES, SIGLAESTADO,CIDADE FROM "
                                           "GER_CIDADES WHERE SIGLAESTADO = :pSIGLA ORDER BY ") +
                            emOrdem("CIDADE"));
    // Bound to an empty state, so the city list stays empty until reabrirCidades binds a chosen
    // state.
    m_cidadesNasc.defineParametro(QStringLiteral("pSIGLA"), QString());
    m_cidadesResid.defineSql(
        QStringLiteral("SELECT * FROM GER_CIDADES WHERE SIGLAESTADO = :pSIGLA ORDER BY ") +
        emOrdem("CIDADE"));
    m_cidadesResid.defineParametro(QStringLiteral("pSIGLA"), QString());
    m_situacoes.defineSql(
        QStringLiteral("Select * from RECH_SITUACAOSERVIDORES order by codsituacao"));
    m_escolaridades.defineSql(
        QStringLiteral("select RE.CODESCOLARIDADE, RE.DESCRICAO from RECH_ESCOLARIDADES RE order "
                       "by ") +
        emOrdem("RE.DESCRICAO"));
    m_planos.defineSql(QStringLiteral("SELECT * FROM RECH_PLANOSSAUDE"));
    // The open assignment (its campus is checked on save), the active head
    // role and the leave in progress, shown in the upper panel of
    // "Dados (&2)".
    m_lotacaoAberta.defineSql(QStringLiteral(
        "SELECT L.CODLOTACAO, L.CODSERVIDOR, L.CODSETOR, ST.CODUNIDADE, ST.DESCRICAO2 NOMESETOR "
        "FROM RECH_LOTACOES L LEFT JOIN VORK_VW_SETORES ST ON ST.CODSETOR = L.CODSETOR WHERE "
        "L.SITUACAO = 'A' AND L.CODSERVIDOR = :CODSERVIDOR"));
    // The three servant lists start bound to 0 and are opened only by reabrirListasDoServidor.
    m_lotacaoAberta.defineParametro(QStringLiteral("CODSERVIDOR"), 0);
    m_chefia.defineSql(QStringLiteral(
        "SELECT R.CODRESPONSAVEL, ST.DESCRICAO NOMESETOR, R.CODSETOR, R.CODUSUARIO CODSERVIDOR, "
        "ST.DENOMINACAO FROM RECH_RESPONSAVEIS R LEFT JOIN VORK_VW_SETORES ST ON ST.CODSETOR = "
        "R.CODSETOR WHERE R.SITUACAO = 'ATIVO' AND R.CODUSUARIO = :CODUSUARIO"));
    m_chefia.defineParametro(kCodUsuario, 0);
    m_licencaAtual.defineSql(QStringLiteral(
        "select RECH_LICENCAS.DESCLICENCA from RECH_LICENCASSERVIDORES, RECH_LICENCAS where "
        "RECH_LICENCASSERVIDORES.CODUSUARIO = :CODUSUARIO and RECH_LICENCAS.CODLICENCA = "
        "RECH_LICENCASSERVIDORES.CODLICENCA and RECH_LICENCASSERVIDORES.SITUACAO = 'EM LICENÇA'"));
    m_licencaAtual.defineParametro(kCodUsuario, 0);
    // Registration numbers are unique: the typed number, bound.
    m_matriculas.defineSql(
        QStringLiteral("SELECT CODUSUARIO FROM VORK_VW_SERVIDORES WHERE NUMMATRIC = :NUMMATRIC"));

    // Only these nine are opened here. m_paises opens when a foreign nationality is shown, the
    // three servant lists open in reabrirListasDoServidor, and m_matriculas opens for each check.
    for (db::Dataset* l : {&m_situacoes, &m_escolaridades, &m_planos, &m_unidades, &m_orgaos,
                           &m_logradouros, &m_cargos, &m_cidadesNasc, &m_cidadesResid})
        l->abrir();
}

void TForm_CadServidores::montarBarra() {
    m_barra = new QToolBar(QStringLiteral("Barra"), this);
    m_barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_barra->setIconSize(QSize(20, 20));
    // Active while the main window is: the pages may be disabled with no
    // control focused, and the keyboard must still reach the commands.
    m_comandos = new ui::TabelaComandos(*this, m_protecao, Qt::WindowShortcut);
    using B = BotaoServidor;
    using E = ui::Efeito;
    // Each toolbar command asks EstadoServidor whether its button is enabled, so the enabling
    // rules stay in one place.
    const auto regra = [this](B b) { return [this, b] { return m_estado.habilitado(b); }; };
    // The ids are the BotaoServidor values, which the BtnXxxClick methods pass back to executar.
    m_comandos->adicionar({
        {int(B::Novo),
         QStringLiteral("Novo"),
         QStringLiteral("Inserir novo registro"),
         {QKeySequence(Qt::CTRL | Qt::Key_N)},
         QStringLiteral("document-new"),
         QStyle::SP_FileIcon,
         E::Edicao,
         [this] { novo(); },
         regra(B::Novo)},
        {int(B::Editar),
         QStringLiteral("Editar"),
         QStringLiteral("Alterar o registro em edição"),
         {QKeySequence(Qt::CTRL | Qt::Key_E)},
         QStringLiteral("document-edit"),
         QStyle::SP_FileDialogDetailedView,
         E::Edicao,
         [this] { editar(); },
         regra(B::Editar)},
        {int(B::Excluir),
         QStringLiteral("Excluir"),
         QStringLiteral("Excluir o registro em edição"),
         {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
         QStringLiteral("edit-delete"),
         QStyle::SP_TrashIcon,
         E::Gravacao,
         [this] { excluir(); },
         regra(B::Excluir)},
        {int(B::Salvar),
         QStringLiteral("Salvar"),
         QStringLiteral("Gravar o registro em edição"),
         {QKeySequence(Qt::CTRL | Qt::Key_S)},
         QStringLiteral("document-save"),
         QStyle::SP_DialogSaveButton,
         E::Gravacao,
         [this] { salvar(); },
         regra(B::Salvar)},
        {int(B::Cancelar),
         QStringLiteral("Cancelar"),
         QStringLiteral("Cancelar a edição"),
         {QKeySequence(Qt::Key_Escape)},
         QStringLiteral("edit-undo"),
         QStyle::SP_DialogCancelButton,
         E::Descarte,
         [this] { cancelar(); },
         regra(B::Cancelar)},
        {int(B::Pesquisar),
         QStringLiteral("Pesquisar"),
         QStringLiteral("Consultar"),
         {QKeySequence(Qt::CTRL | Qt::Key_F)},
         QStringLiteral("edit-find"),
         QStyle::SP_FileDialogContentsView,
         E::Consulta,
         [this] { pesquisar(); },
         regra(B::Pesquisar)},
        {int(B::Imprimir),
         QStringLiteral("Imprimir"),
         QStringLiteral("IMPRIMIR FICHA"),
         {QKeySequence(Qt::CTRL | Qt::Key_P)},
         QStringLiteral("document-print"),
         QStyle::SP_DriveFDIcon,
         E::Consulta,
         [this] { executarAcaoNomeada(nucleo::acoes_servidor::kImprimirFicha); },
         regra(B::Imprimir)},
        // Writes into the academic system's database.
        {int(B::Exportar),
         QStringLiteral("Exportar"),
         QStringLiteral("EXPORTA PARA O Q-ACADÊMICO"),
         {QKeySequence(Qt::CTRL | Qt::Key_T)},
         QStringLiteral("document-export"),
         QStyle::SP_ArrowUp,
         E::Gravacao,
         [this] { executarAcaoNomeada(nucleo::acoes_servidor::kExportarAcademico); },
         regra(B::Exportar)},
        {int(B::Fechar),
         QStringLiteral("Fechar"),
         QStringLiteral("Fechar o Formulário"),
         {QKeySequence(Qt::CTRL | Qt::Key_W)},
         QStringLiteral("window-close"),
         QStyle::SP_DialogCloseButton,
         E::Consulta,
         // The sub-window of the main window with it, not an empty frame.
         [this] { ui::fecharJanela(*this); },
         regra(B::Fechar)},
    });
    m_barra->addActions(m_comandos->acoes());
}

// Each builder below creates an editor, binds it to one column of a dataset and registers it under
// that column. controle(coluna) then finds it for the rules, the required marks and the focus
// moves.
ui::EditorCampo* TForm_CadServidores::texto(db::Dataset& ds, const QString& coluna, int caixa) {
    auto* e = new ui::EditorCampo(m_contexto.dialogos, this);
    e->defineOpcoes({.caixa = ui::Caixa(caixa)});
    e->vincular(ds, coluna);
    registrarControle(coluna, e);
    return e;
}

ui::EditorData* TForm_CadServidores::data(db::Dataset& ds, const QString& coluna) {
    auto* e = new ui::EditorData(m_contexto.dialogos, this);
    e->vincular(ds, coluna);
    registrarControle(coluna, e);
    return e;
}

ui::ComboValores* TForm_CadServidores::lista(db::Dataset& ds, const QString& coluna,
                                             const QStringList& textos,
                                             const QVariantList& valores) {
    QList<ui::ItemValor> itens;
    // With no values, each text is stored as itself. Otherwise valores is matched to textos by
    // position and needs at least as many entries; for example, "DE" in CARGAHORARIA stores 99.
    for (int i = 0; i < textos.size(); ++i)
        itens.append({textos.at(i), valores.isEmpty() ? QVariant(textos.at(i)) : valores.at(i)});
    return lista(ds, coluna, itens);
}

ui::ComboValores* TForm_CadServidores::lista(db::Dataset& ds, const QString& coluna,
                                             const QList<ui::ItemValor>& itens) {
    auto* c = new ui::ComboValores(m_contexto.dialogos, this);
    c->defineItens(itens);
    c->vincular(ds, coluna);
    registrarControle(coluna, c);
    return c;
}

ui::ComboValores* TForm_CadServidores::listaUF(db::Dataset& ds, const QString& coluna) {
    return lista(ds, coluna, siglasUF());
}

ui::ComboLookup* TForm_CadServidores::lookup(db::Dataset& ds, const QString& coluna, db::Dataset& l,
                                             const QString& chave, const QString& exibido) {
    auto* c = new ui::ComboLookup(m_contexto.dialogos, this);
    c->defineLista(l, chave, exibido);
    c->vincular(ds, coluna);
    registrarControle(coluna, c);
    return c;
}

void TForm_CadServidores::registrarControle(const QString& coluna, QWidget* w) {
    // Columns in both rows (none so far) would keep the first control.
    if (!m_controles.contains(coluna)) m_controles.insert(coluna, w);
}

void TForm_CadServidores::montarPaginas() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(m_barra);
    // The page control takes the window's room and scrolls when the window
    // is smaller than its pages need (a 768-pixel screen): no field or button
    // is ever out of reach.
    auto* area = new QWidget;
    raiz->addWidget(ui::areaRolavel(area, this), 1);

    // In the resulting layout, m_paginas holds Cadastro and later Histórico; m_cadastro holds the
    // record pages and later the Dependentes, Processos and Formações tabs; m_subFuncionais holds
    // Dados (&1) and Dados (&2).
    ConstrutorFormulario f(*area);
    m_paginas = f.paginas();
    m_paginas->setObjectName(QStringLiteral("PageControl"));
    f.pagina(QStringLiteral("Cadastro"));
    m_cadastro = f.paginas();
    m_dadosPessoais = f.pagina(QStringLiteral("Dados Pessoais"));
    montarDadosPessoais(f);
    f.fechar();
    m_documentacao = f.pagina(QStringLiteral("Documentação"));
    montarDocumentacao(f);
    f.fechar();
    m_funcionais = f.pagina(QStringLiteral("Dados Funcionais"));
    m_subFuncionais = f.paginas();
    m_dados1 = f.pagina(QStringLiteral("Dados (&1)"));
    montarDados1(f);
    f.fechar();
    m_dados2 = f.pagina(QStringLiteral("Dados (&2)"));
    montarDados2(f);
    f.fechar();
    // Each record page gets its tab order once all of its fields exist.
    for (QWidget* p : {m_dadosPessoais, m_documentacao, m_dados2, m_dados1}) ordenarTabulacao(*p);
    // Added after the record pages, so the sub-record tabs come after them in m_cadastro.
    montarSubRegistros();
}

void TForm_CadServidores::ordenarTabulacao(QWidget& pagina) {
    ui::ordenarTabulacao(pagina);
}

// The required mark of the record's captions comes from the list Salvar
// checks, so the two never disagree: a caption carries "*" exactly when its
// field is on that list.
void TForm_CadServidores::marcarObrigatorios() {
    // A listed column with no control here is skipped and marks nothing.
    QSet<const QWidget*> exigidos;
    for (const Obrigatorio& o : camposObrigatoriosServidor())
        if (const QWidget* w = controle(o.campo)) exigidos.insert(w);
    const auto exigido = [&exigidos](const QWidget& w) { return exigidos.contains(&w); };
    for (QWidget* p : {m_dadosPessoais, m_documentacao, m_dados1, m_dados2})
        ui::marcarObrigatorios(*p, exigido);
}

void TForm_CadServidores::montarSubRegistros() {
    m_abaDependentes = new AbaDependentes(m_contexto);
    m_cadastro->addTab(m_abaDependentes, QStringLiteral("Dependentes"));
    m_abaProcessos = new AbaProcessos(m_contexto);
    m_cadastro->addTab(m_abaProcessos, QStringLiteral("Processos"));
    m_abaFormacoes = new AbaFormacoes(m_contexto);
    m_cadastro->addTab(m_abaFormacoes, QStringLiteral("Formações"));
    // The history is read-only and open to every profile: it stays out of
    // the editable areas.
    m_abaHistorico = new AbaHistorico(m_contexto);
    adicionarPagina(m_abaHistorico, QStringLiteral("Histórico"));
    // servidorMudou, emitted by reabrirListasDoServidor, moves all four tabs to the servant shown,
    // or to 0 when there is none.
    connect(this, &TForm_CadServidores::servidorMudou, this, [this](qlonglong codigo) {
        m_abaDependentes->reabrir(codigo);
        m_abaProcessos->reabrir(codigo);
        m_abaFormacoes->reabrir(codigo);
        m_abaHistorico->reabrir(codigo);
    });
}

void TForm_CadServidores::adicionarPagina(QWidget* pagina, const QString& titulo) {
    m_paginas->addTab(pagina, titulo);
}

// Both rows share this page: the blood type and the spouse group belong to the functional row,
// everything else to the personal row.
void TForm_CadServidores::montarDadosPessoais(ConstrutorFormulario& c) {
    using ui::Caixa;
    const int M = int(Caixa::Maiusculas);
    db::Dataset& p = m_pessoal;
    db::Dataset& f = m_funcional;
    auto* matricula = texto(p, QStringLiteral("NUMMATRIC"));
    // Registration number: digits only, at most 7. verificarMatricula checks it against stored
    // numbers as soon as it changes during an insert.
    matricula->defineOpcoes({.somenteDigitos = true, .limite = 7});
    auto* nome = texto(p, QStringLiteral("NOME"), M);
    c.linha(QStringLiteral("* &Matrícula"), matricula, QStringLiteral("* &Nome"), nome);
    auto* sexo = lista(p, QStringLiteral("SEXO"), {QStringLiteral("F"), QStringLiteral("M")});
    auto* mae = texto(p, QStringLiteral("MAE"), M);
    c.linha(QStringLiteral("* Se&xo"), sexo, QStringLiteral("* Nome da &Mãe"), mae);
    auto* pai = texto(p, QStringLiteral("PAI"), M);
    auto* estadoCivil = lista(p, QStringLiteral("ESTADOCIVIL"), framework::itensEstadoCivil());
    c.linha(QStringLiteral("Nome do &Pai"), pai, QStringLiteral("*Estado &Civil"), estadoCivil);

    c.grupo(QStringLiteral("Dados do Nascimento"));
    auto* dtNasc = data(p, QStringLiteral("DTNASC"));
    auto* sangue = texto(f, QStringLiteral("TIPOSANGUINEO"), M);
    c.linha(QStringLiteral("*&Data"), dtNasc, QStringLiteral("Tipo Sanguíneo"), sangue);
    auto* nacionalidade =
        lista(p, QStringLiteral("NACIONALIDADE"), framework::itensNacionalidade());
    c.linha(QStringLiteral("*Nacionalidade"), nacionalidade);
    // The two panels below are alternatives. m_painelNascBrasil holds the state and the city list,
    // m_painelPais the country and a free-text city; aplicarNacionalidade shows m_painelPais only
    // for kNacionalidadeEstrangeiro.
    m_painelNascBrasil = c.painel();
    m_painelNascBrasil->setFrameShape(QFrame::NoFrame);
    auto* estadoNasc = listaUF(p, QStringLiteral("ESTADONASC"));
    // The birth city is stored as a code from m_cidadesNasc, which holds only the cities of the
    // state reabrirCidades last bound.
    auto* cidadeNasc = lookup(p, QStringLiteral("CODCIDADES"), m_cidadesNasc,
                              QStringLiteral("CODCIDADES"), QStringLiteral("CIDADE"));
    c.linha(QStringLiteral("*Estado"), estadoNasc, QStringLiteral("*Cidade"), cidadeNasc);
    c.fechar();
    m_painelPais = c.painel();
    m_painelPais->setFrameShape(QFrame::NoFrame);
    auto* pais = lookup(p, QStringLiteral("CODPAIS"), m_paises, QStringLiteral("CODPAIS"),
                        QStringLiteral("NOME"));
    auto* cidadeExterior = texto(p, QStringLiteral("CIDADENASC"), M);
    c.linha(QStringLiteral("*País"), pais, QStringLiteral("*Cidade"), cidadeExterior);
    c.fechar();
    c.fechar();

    c.grupo(QStringLiteral("ENDEREÇO"));
    auto* logradouro = lookup(p, QStringLiteral("CODTIPOLOGRADOURO"), m_logradouros,
                              QStringLiteral("CODTIPOLOGRADOURO"), QStringLiteral("NOME"));
    auto* endereco = texto(p, QStringLiteral("ENDERECO"), M);
    c.linha(QStringLiteral("*Tipo do Logradouro"), logradouro, QStringLiteral("*&Endereço"),
            endereco);
    auto* complemento = texto(p, QStringLiteral("COMPLEMENTO"), M);
    auto* bairro = texto(p, QStringLiteral("BAIRRO"), M);
    c.linha(QStringLiteral("Complemento"), complemento, QStringLiteral("*&Bairro"), bairro);
    auto* estado = listaUF(p, QStringLiteral("ESTADO"));
    // The home city is stored by its name, since both the key and the shown column of the list are
    // CIDADE.
    auto* cidade = lookup(p, QStringLiteral("CIDADE"), m_cidadesResid, QStringLiteral("CIDADE"),
                          QStringLiteral("CIDADE"));
    c.linha(QStringLiteral("*Estado"), estado, QStringLiteral("*Cidade"), cidade);
    auto* cep = texto(p, QStringLiteral("CEP"));
    auto* fone = texto(p, QStringLiteral("FONERES"));
    c.linha(QStringLiteral("*CEP"), cep, QStringLiteral("Fone Residencial"), fone);
    auto* celular = texto(p, QStringLiteral("CELULAR"));
    c.linha(QStringLiteral("Celular:"), celular);
    c.fechar();

    // aplicarEstadoCivil hides this group only for kEstadoCivilSolteiro.
    m_grupoConjuge = c.grupo(QStringLiteral("Conjuge"));
    auto* conjuge = texto(f, QStringLiteral("CONJUGE"));
    auto* casamento = data(f, QStringLiteral("DATACASAMENTO"));
    c.linha(QStringLiteral("Nome:"), conjuge, QStringLiteral("Data do Casamento:"), casamento);
    auto* estadoCasamento = listaUF(f, QStringLiteral("ESTADOCASAMENTO"));
    c.linha(QStringLiteral("Estado:"), estadoCasamento);
    c.fechar();
    c.esticar();

    // Leaving one of these three controls may move the focus to the Documentação page, as
    // saltarParaDocumentacao decides.
    for (QWidget* w : {static_cast<QWidget*>(mae), static_cast<QWidget*>(estadoCivil),
                       static_cast<QWidget*>(estadoCasamento)})
        w->installEventFilter(this);
}

void TForm_CadServidores::montarDocumentacao(ConstrutorFormulario& c) {
    using ui::Caixa;
    const int M = int(Caixa::Maiusculas);
    db::Dataset& p = m_pessoal;
    db::Dataset& f = m_funcional;
    // The RG belongs to the personal row. The voter, professional register and military groups
    // belong to the functional row, the CPF to the personal row and PIS to the functional row.
    c.grupo(QStringLiteral("RG"));
    c.linha(QStringLiteral("*&Número"), texto(p, QStringLiteral("IDENTIDADE"), M),
            QStringLiteral("*Data Emissão"), data(p, QStringLiteral("DTEMISSAO")));
    c.linha(QStringLiteral("*Orgão Emissor"),
            lookup(p, QStringLiteral("CODORGAOEMISSOR"), m_orgaos,
                   QStringLiteral("CODORGAOEMISSOR"), QStringLiteral("SIGLANOME")),
            QStringLiteral("*UF do Emissor"), listaUF(p, QStringLiteral("CODUF_ORGAOEMISSOR")));
    c.fechar();
    c.grupo(QStringLiteral("Título de Eleitor"));
    c.linha(QStringLiteral("Número"), texto(f, QStringLiteral("TITELEITOR"), M),
            QStringLiteral("Zona"), texto(f, QStringLiteral("ZONAELEITORAL"), M));
    c.linha(QStringLiteral("Seção"), texto(f, QStringLiteral("SECAOELEITORAL"), M),
            QStringLiteral("Cidade"), texto(f, QStringLiteral("CIDADEELEITORAL"), M));
    c.linha(QStringLiteral("Estado"), texto(f, QStringLiteral("ESTADOELEITORAL")),
            QStringLiteral("Data da Emissão"), data(f, QStringLiteral("DTEMISTITELEITORAL")));
    c.fechar();
    c.grupo(QStringLiteral("Registro Profissional"));
    c.linha(QStringLiteral("Número"), texto(f, QStringLiteral("NUMREGFISCAL"), M),
            QStringLiteral("Órgão"), texto(f, QStringLiteral("ORGAOFISCAL"), M));
    c.linha(QStringLiteral("Data"), data(f, QStringLiteral("DATAFISCAL")), QStringLiteral("Local"),
            texto(f, QStringLiteral("LOCALFISCAL"), M));
    c.linha(QStringLiteral("UF"), texto(f, QStringLiteral("ESTADOFISCAL"), M));
    c.fechar();
    c.grupo(QStringLiteral("Cert. Militar"));
    c.linha(QStringLiteral("Número"), texto(f, QStringLiteral("CERTMILITAR"), M),
            QStringLiteral("Série"), texto(f, QStringLiteral("SERIEMILITAR"), M));
    c.linha(QStringLiteral("Região"), texto(f, QStringLiteral("REGMILITAR"), M),
            QStringLiteral("Categoria"), texto(f, QStringLiteral("CATEGMILITAR"), M));
    c.fechar();
    // Typed with or without its dots and dash; the column keeps the 11 digits.
    auto* cpf = texto(p, QStringLiteral("CPF"));
    cpf->defineOpcoes({.digitos = {QStringLiteral("###.###.###-##"),
                                   QStringLiteral("O CPF deve ter 11 dígitos.")}});
    c.linha(QStringLiteral("CP&F"), cpf);
    c.grupo(QStringLiteral("PIS"));
    auto* pis = texto(f, QStringLiteral("PISPASEP"));
    pis->defineOpcoes({.somenteDigitos = true});
    c.linha(QStringLiteral("Número"), pis, QStringLiteral("Data"),
            data(f, QStringLiteral("DTPIS")));
    auto* bancoPis = texto(f, QStringLiteral("BANCOPIS"));
    // At most three digits, like Banco in Dados (&2).
    bancoPis->defineOpcoes({.somenteDigitos = true, .limite = 3});
    c.linha(QStringLiteral("Banco"), bancoPis, QStringLiteral("Cidade"),
            texto(f, QStringLiteral("CIDADEPIS")));
    c.linha(QStringLiteral("Estado"), texto(f, QStringLiteral("ESTADOPIS")));
    c.fechar();
    c.esticar();
}

void TForm_CadServidores::montarDados1(ConstrutorFormulario& c) {
    const int M = int(ui::Caixa::Maiusculas);
    db::Dataset& f = m_funcional;
    // Each category text stores one letter, matched by position. PROFESSOR SUBSTITUTO stores "S",
    // which is kCategoriaSubstituto, the value aplicarCategoria and aplicarAdmissao test for.
    c.linha(
        QStringLiteral("Categoria Servidor"),
        lista(f, QStringLiteral("CATEGSERVIDOR"),
              {QStringLiteral("PROFESSOR"), QStringLiteral("TÉCNICO ADMINISTRATIVO"),
               QStringLiteral("PROFESSOR CAIXA ESCOLAR"), QStringLiteral("PROFESSOR SUBSTITUTO"),
               QStringLiteral("PROFESSOR EXTERNO"), QStringLiteral("PROFESSOR TEMPORÁRIO")},
              {QStringLiteral("P"), QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("S"),
               QStringLiteral("E"), QStringLiteral("R")}),
        QStringLiteral("Regime de Trabalho"),
        lista(f, QStringLiteral("CARGAHORARIA"),
              {QStringLiteral("20 h"), QStringLiteral("25 h"), QStringLiteral("30 h"),
               QStringLiteral("40 h"), QStringLiteral("DE")},
              {20, 25, 30, 40, 99}));
    QStringList padroes;
    // Pay standards "01" to "16": arg pads each number to two places with zeros, so 7 gives "07".
    for (int i = 1; i <= 16; ++i) padroes << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    c.linha(QStringLiteral("Cargo"),
            lookup(f, QStringLiteral("CODCARGO"), m_cargos, QStringLiteral("CODCARGO"),
                   QStringLiteral("DESCRICAO")),
            QStringLiteral("Classe"),
            lista(f, QStringLiteral("CLASSE"),
                  {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                   QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("S")}));
    c.linha(QStringLiteral("Nível"),
            lista(f, QStringLiteral("NIVEL"),
                  {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"),
                   QStringLiteral("IV"), QStringLiteral("V")}),
            QStringLiteral("Padrão de vencimento"), lista(f, QStringLiteral("PADRAO"), padroes));
    c.grupo(QStringLiteral("Data Admissão (Em exercício)"));
    // A change of DTADMISSAO lets aplicarAdmissao fill a substitute's limit.
    c.linha(QStringLiteral("*No QOZ"), data(f, QStringLiteral("DTADMISSAO")),
            QStringLiteral("*No Serv.Púb.Federal"), data(f, QStringLiteral("DTADM_SERVPUBL_FED")));
    c.linha(QStringLiteral("No Cargo atual"), data(f, QStringLiteral("DTULTIMOCARGO")));
    c.fechar();
    auto* cedido = texto(f, QStringLiteral("CEDIDO"), M);
    c.linha(QStringLiteral("*Situação"),
            lookup(f, QStringLiteral("SITUACAO"), m_situacoes, QStringLiteral("CODSITUACAO"),
                   QStringLiteral("DESCRICAO")),
            QStringLiteral("Cedido"), cedido);
    // Taken right after the Cedido line. aplicarSituacao shows or hides it and writes the
    // situation's description into it.
    m_rotuloCedido = c.ultimoRotulo();
    c.linha(QStringLiteral("Data da Saída"), data(f, QStringLiteral("DTSAIDA")),
            QStringLiteral("Portaria"), texto(f, QStringLiteral("NUMPORTARIASAIDA"), M));
    auto* motivo = texto(f, QStringLiteral("MOTIVOSAIDA"));
    // Never typed into: aplicarSituacao writes the exit reason from the situation chosen.
    motivo->setEnabled(false);
    c.linha(QStringLiteral("Motivo da Saída"), motivo);
    // Enabled only for the substitute category, by aplicarCategoria. novo disables it.
    m_grupoSubstituto = c.grupo(QStringLiteral("Data (Professor Substituto)"));
    c.linha(QStringLiteral("Prorrogação Contrato"), data(f, QStringLiteral("DTPRORROGACONTRATO")),
            QStringLiteral("Limite da vigência"), data(f, QStringLiteral("DTLIMITEVIGENCIA")));
    c.fechar();
    c.esticar();
}

void TForm_CadServidores::montarDados2(ConstrutorFormulario& c) {
    const int M = int(ui::Caixa::Maiusculas);
    const int m = int(ui::Caixa::Minusculas);
    db::Dataset& p = m_pessoal;
    db::Dataset& f = m_funcional;
    c.linha(QStringLiteral("*&Unidade Escolar"),
            lookup(f, QStringLiteral("CODUNIDADE"), m_unidades, QStringLiteral("CODUNIDADE"),
                   QStringLiteral("SIGLA")));

    // Enabled by painelSuperiorHabilitado. Its three boxes are read-only and filled only by
    // reabrirListasDoServidor.
    m_painelSuperior = c.painel();
    m_setorLotacao = new QLineEdit;
    m_setorLotacao->setReadOnly(true);
    m_cargoFuncao = new QLineEdit;
    m_cargoFuncao->setReadOnly(true);
    c.linha(QStringLiteral("Setor de Lotação"), m_setorLotacao, QStringLiteral("Cargo/Função"),
            m_cargoFuncao);
    m_licenca = new QLineEdit;
    m_licenca->setReadOnly(true);
    c.linha(QStringLiteral("Licença"), m_licenca);
    // Their windows belong to other subsystems and commit what they write.
    const struct {
        ComandoPainel id;
        const char* texto;
        const char* acao;
    } botoes[] = {{ComandoPainel::Lotacao, "&Lotação", nucleo::acoes_servidor::kLotacao},
                  {ComandoPainel::Chefias, "C&hefias", nucleo::acoes_servidor::kChefias},
                  {ComandoPainel::Licencas, "Licenç&as", nucleo::acoes_servidor::kLicencas}};
    QList<QAction*> acoes;
    for (const auto& b : botoes) {
        const QString nome = QString::fromLatin1(b.acao);
        // Each panel button runs its named action with this window and the servant code. It is
        // enabled only while the upper panel is and while the registry knows the action.
        acoes << m_comandos->adicionar(
            {.id = int(b.id),
             .texto = QString::fromUtf8(b.texto),
             .executar = [this, acao = b.acao] { executarAcaoNomeada(acao); },
             .habilitado =
                 [this, nome] {
                     return m_estado.painelSuperiorHabilitado() && m_registro.conheceAcao(nome);
                 }});
    }
    m_botoesSuperiores = c.botoes(acoes);
    c.fechar();

    // Lower panel: enabled together with the editable pages, unlike the upper panel.
    m_painelInferior = c.painel();
    c.linha(QStringLiteral("Escolaridade Atual"),
            lookup(f, QStringLiteral("CODESCOLARIDADE"), m_escolaridades,
                   QStringLiteral("CODESCOLARIDADE"), QStringLiteral("DESCRICAO")),
            QStringLiteral("Carteira Funcional (Via Atual)"), texto(p, QStringLiteral("VIAATUAL")));
    // VIAATUAL was registered by texto() just above, so the lookup finds it and the cast matches.
    qobject_cast<ui::EditorCampo*>(controle(QStringLiteral("VIAATUAL")))
        ->defineOpcoes({.limite = 2});
    auto* dependentes = texto(f, QStringLiteral("QTD_DEPENDENTES"));
    dependentes->defineOpcoes({.limite = 2});
    c.linha(QStringLiteral("Plano de Saúde"),
            lookup(f, QStringLiteral("CODPLANOSAUDE"), m_planos, QStringLiteral("CODPLANOSAUDE"),
                   QStringLiteral("NOMEPLANO")),
            QStringLiteral("Qtd. Dependentes:"), dependentes);
    // Planos, Gerar and Enviar follow the edit flag, not the toolbar state.
    const auto comEdicao = [this] { return m_estado.edicaoHabilitada(); };
    m_planosBotao = c.botao(m_comandos->adicionar({.id = int(ComandoPainel::Planos),
                                                   .texto = QStringLiteral("&Planos"),
                                                   .executar = [this] { planos(); },
                                                   .habilitado = comEdicao}));
    c.grupo(QStringLiteral("Referência Bancária"));
    auto* banco = texto(f, QStringLiteral("BANCO"));
    banco->defineOpcoes({.somenteDigitos = true, .limite = 3});
    c.linha(QStringLiteral("*Banco"), banco, QStringLiteral("*Agência"),
            texto(f, QStringLiteral("AGENCIA"), M));
    c.linha(QStringLiteral("*Conta"), texto(f, QStringLiteral("CONTA"), M));
    c.fechar();
    c.grupo(QStringLiteral("EMAIL"));
    // The e-mail fields and the login are kept in lower case.
    c.linha(QStringLiteral("EMail Institucional:"), texto(p, QStringLiteral("EMAIL"), m),
            QStringLiteral("Login:"), texto(p, QStringLiteral("LOGIN"), m));
    c.linha(QStringLiteral("EMail alternativo:"), texto(p, QStringLiteral("EMAIL_ALTERNATIVO"), m));
    m_gerar = c.botao(m_comandos->adicionar({.id = int(ComandoPainel::Gerar),
                                             .texto = QStringLiteral("&Gerar"),
                                             .executar = [this] { gerar(); },
                                             .habilitado = comEdicao}));
    m_enviar = c.botao(m_comandos->adicionar({.id = int(ComandoPainel::Enviar),
                                              .texto = QStringLiteral("E&nviar"),
                                              .executar = [this] { enviar(); },
                                              .habilitado = comEdicao}));
    c.fechar();
    c.fechar();
    c.esticar();
}

// ---------------------------------------------------------------- state

SituacaoCadastro TForm_CadServidores::situacao() const {
    // Read from the personal row alone. Insert or edit mode gives Inserindo or Editando. Otherwise
    // an open row set with at least one row read is Carregado, and anything else, whether a closed
    // dataset or no row, is Vazio.
    switch (m_pessoal.estado()) {
        case db::EstadoDataset::Inserindo:
            return S::Inserindo;
        case db::EstadoDataset::Editando:
            return S::Editando;
        default:
            return m_pessoal.ativo() && m_pessoal.linhasLidas() > 0 ? S::Carregado : S::Vazio;
    }
}

qlonglong TForm_CadServidores::codigoServidor() const {
    // 0 while inserting or with nothing loaded. Otherwise the stored CODUSUARIO.
    if (situacao() != S::Carregado && situacao() != S::Editando) return 0;
    return m_pessoal.valor(kCodUsuario).toLongLong();
}

// These three pass the datasets' state to m_estado. Each one ends in mudou and so in
// atualizarBotoes.
void TForm_CadServidores::AlternaBotoes() {
    m_estado.AlternaBotoes(situacao());
}

void TForm_CadServidores::HabilitaEdicao() {
    m_estado.HabilitaEdicao(situacao());
}

void TForm_CadServidores::DesabilitaEdicao() {
    m_estado.DesabilitaEdicao(situacao());
}

// Brings the window back in step with the datasets: the edit flag follows the personal row's edit
// mode, then the buttons follow its state.
void TForm_CadServidores::sincronizarComRegistros() {
    if (m_pessoal.editando())
        HabilitaEdicao();
    else
        DesabilitaEdicao();
    AlternaBotoes();
}

// Runs on every mudou: refreshes the command table, then the editable areas and the sub-record
// tabs.
void TForm_CadServidores::atualizarBotoes() {
    m_comandos->atualizar();
    aplicarAreasEditaveis();
    aplicarSubRegistros();
}

void TForm_CadServidores::aplicarSubRegistros() {
    if (!m_abaDependentes) return;
    const bool consulta = m_estado.somenteConsulta();
    const bool armazenado = situacao() == S::Carregado || situacao() == S::Editando;
    // Dependents open only after a stored servant has been put in edit mode. The flag is only ever
    // set, never cleared, so it then holds for every stored servant shown afterwards.
    if (situacao() == S::Editando) m_dependentesLiberados = true;
    m_abaDependentes->defineSomenteConsulta(consulta);
    m_abaDependentes->defineDisponivel(m_dependentesLiberados && armazenado);
    m_abaProcessos->defineSomenteConsulta(consulta);
    // Processes and degrees open for any stored servant. A read-only session sees all three tabs
    // in consultation mode.
    m_abaProcessos->defineDisponivel(armazenado);
    m_abaFormacoes->defineSomenteConsulta(consulta);
    m_abaFormacoes->defineDisponivel(armazenado);
}

void TForm_CadServidores::aplicarAreasEditaveis() {
    if (!m_dadosPessoais) return;
    const bool edicao = m_estado.edicaoHabilitada();
    m_dadosPessoais->setEnabled(edicao);
    m_documentacao->setEnabled(edicao);
    m_dados1->setEnabled(edicao);
    m_painelInferior->setEnabled(edicao);
    // The upper panel has its own rule: it is open for a stored servant whether or not editing is
    // on.
    m_painelSuperior->setEnabled(m_estado.painelSuperiorHabilitado());
}

// Pushes text still pending in a bound editor into its column. The first editor that refuses its
// text stops the save, and controls that are not EditorVinculado are skipped.
bool TForm_CadServidores::gravarEditores() {
    for (QWidget* w : m_controles) {
        auto* e = dynamic_cast<ui::EditorVinculado*>(w);
        if (e && e->pendente() && !e->gravarPendente()) return false;
    }
    return true;
}

// ---------------------------------------------------------------- field rules

void TForm_CadServidores::ligarRegras() {
    connect(&m_pessoal, &db::Dataset::valorAlterado, this, &TForm_CadServidores::pessoalMudou);
    connect(&m_funcional, &db::Dataset::valorAlterado, this, &TForm_CadServidores::funcionalMudou);
}

// Returns at once while m_silencio is raised, so values written under ui::Suspensao run no rule.
// Otherwise the change is routed by column name inside m_protecao.executar, and a state column
// rebinds the matching city list to the state chosen.
void TForm_CadServidores::pessoalMudou(int indice) {
    if (m_silencio > 0) return;
    const QString nome = m_pessoal.campo(indice).nome();
    m_protecao.executar([&] {
        if (nome == QLatin1String("ESTADOCIVIL"))
            aplicarEstadoCivil();
        else if (nome == QLatin1String("NACIONALIDADE"))
            aplicarNacionalidade(true);
        else if (nome == QLatin1String("ESTADONASC"))
            reabrirCidades(m_cidadesNasc, m_pessoal.valor(nome));
        else if (nome == QLatin1String("ESTADO"))
            reabrirCidades(m_cidadesResid, m_pessoal.valor(nome));
        else if (nome == QLatin1String("EMAIL"))
            aplicarEmail();
        else if (nome == QLatin1String("NUMMATRIC"))
            verificarMatricula();
    });
}

void TForm_CadServidores::funcionalMudou(int indice) {
    if (m_silencio > 0) return;
    const QString nome = m_funcional.campo(indice).nome();
    m_protecao.executar([&] {
        // A situation changed here writes values (mudarValores true), unlike the display-only
        // calls from aplicarExibicao, novo and editar.
        if (nome == QLatin1String("CATEGSERVIDOR"))
            aplicarCategoria();
        else if (nome == QLatin1String("DTADMISSAO"))
            aplicarAdmissao();
        else if (nome == QLatin1String("SITUACAO"))
            aplicarSituacao(true);
    });
}

void TForm_CadServidores::aplicarEstadoCivil() {
    // A closed row set, or one without the column, counts as no choice.
    const QVariant v = m_pessoal.ativo() && m_pessoal.procurarCampo(QStringLiteral("ESTADOCIVIL"))
                           ? m_pessoal.valor(QStringLiteral("ESTADOCIVIL"))
                           : QVariant();
    // Only kEstadoCivilSolteiro hides the spouse group. No choice, kEstadoCivilCasado or any other
    // value shows it.
    m_grupoConjuge->setVisible(v.isNull() || v.toInt() != kEstadoCivilSolteiro);
}

void TForm_CadServidores::aplicarNacionalidade(bool mudarValores) {
    // A null NACIONALIDADE reads as 0 and so as not foreign.
    const bool estrangeiro =
        m_pessoal.valor(QStringLiteral("NACIONALIDADE")).toInt() == kNacionalidadeEstrangeiro;
    m_painelPais->setVisible(estrangeiro);
    m_painelNascBrasil->setVisible(!estrangeiro);
    // The country list is opened the first time a foreign birth is shown.
    if (estrangeiro && !m_paises.ativo()) m_paises.abrir();
    // For a display-only call, or a row not being edited, the values stay as they are and the
    // birth city list is rebound unless the birth is foreign.
    if (!mudarValores || !m_pessoal.editando()) {
        if (!estrangeiro)
            reabrirCidades(m_cidadesNasc, m_pessoal.valor(QStringLiteral("ESTADONASC")));
        return;
    }
    {
        // Written muted so the ESTADONASC change does not rebind the list mid-change; the call
        // below rebinds it once. Foreign: the city code becomes kCidadeExterior and the state
        // kEstadoExterior. Otherwise the country becomes kPaisBrasil and the free-text city is
        // cleared.
        ui::Suspensao regras(m_silencio);
        if (estrangeiro) {
            m_pessoal.campo(QStringLiteral("CODCIDADES")).defineValor(kCidadeExterior);
            m_pessoal.campo(QStringLiteral("ESTADONASC"))
                .defineValor(QString::fromLatin1(kEstadoExterior));
        } else {
            m_pessoal.campo(QStringLiteral("CODPAIS")).defineValor(kPaisBrasil);
            m_pessoal.campo(QStringLiteral("CIDADENASC")).defineValor(QVariant());
        }
    }
    reabrirCidades(m_cidadesNasc, m_pessoal.valor(QStringLiteral("ESTADONASC")));
}

void TForm_CadServidores::aplicarCategoria() {
    // Nothing to do without an open row that has the column.
    if (!m_funcional.ativo() || !m_funcional.procurarCampo(QStringLiteral("CATEGSERVIDOR"))) return;
    const bool substituto = m_funcional.valor(QStringLiteral("CATEGSERVIDOR")).toString() ==
                            QLatin1String(kCategoriaSubstituto);
    m_grupoSubstituto->setEnabled(substituto);
    // Leaving the substitute category while editing clears both contract dates, writing only those
    // not already null so no needless change is signalled. salvar calls this too, so a row saved
    // outside the substitute category does not keep them.
    if (substituto || !m_funcional.editando()) return;
    ui::Suspensao regras(m_silencio);
    for (const QString& c :
         {QStringLiteral("DTLIMITEVIGENCIA"), QStringLiteral("DTPRORROGACONTRATO")})
        if (!m_funcional.campo(c).nulo()) m_funcional.campo(c).defineValor(QVariant());
}

void TForm_CadServidores::aplicarAdmissao() {
    if (!m_funcional.editando()) return;
    const db::Campo& admissao = m_funcional.campo(QStringLiteral("DTADMISSAO"));
    db::Campo& limite = m_funcional.campo(QStringLiteral("DTLIMITEVIGENCIA"));
    // Fills the limit only for a substitute with an admission date and an empty limit, so a typed
    // or earlier limit is never overwritten. Example: the limit is set 728 days after the
    // admission.
    if (m_funcional.valor(QStringLiteral("CATEGSERVIDOR")).toString() !=
            QLatin1String(kCategoriaSubstituto) ||
        !limite.nulo() || admissao.nulo())
        return;
    limite.defineValor(limiteVigenciaSubstituto(admissao.comoData()));
}

void TForm_CadServidores::aplicarSituacao(bool mudarValores) {
    if (!m_funcional.ativo() || !m_funcional.procurarCampo(QStringLiteral("SITUACAO"))) return;
    const QString codigo = m_funcional.valor(QStringLiteral("SITUACAO")).toString();
    QString descricao;
    // localizar also moves m_situacoes to the situation's row, where the description is read. An
    // empty code, or one not found, leaves the description empty.
    if (!codigo.isEmpty() && m_situacoes.localizar(QStringLiteral("CODSITUACAO"), codigo))
        descricao = m_situacoes.valor(QStringLiteral("DESCRICAO")).toString();
    const EfeitoSituacao e = efeitoSituacao(codigo, descricao);
    m_rotuloCedido->setVisible(e.cedido);
    if (e.cedido) m_rotuloCedido->setText(descricao);
    controle(QStringLiteral("CEDIDO"))->setEnabled(e.cedido);
    // For a display-only call, or a row not being edited, the values are left alone.
    if (!mudarValores || !m_funcional.editando()) return;
    ui::Suspensao regras(m_silencio);
    // Cedido is cleared for a situation that does not use it. The exit reason is set to the cut
    // description or cleared, so switching situations leaves no earlier reason behind.
    if (!e.cedido) m_funcional.campo(QStringLiteral("CEDIDO")).defineValor(QVariant());
    m_funcional.campo(QStringLiteral("MOTIVOSAIDA"))
        .defineValor(e.motivoSaida.isEmpty() ? QVariant() : QVariant(e.motivoSaida));
}

void TForm_CadServidores::aplicarEmail() {
    const QString email = m_pessoal.valor(QStringLiteral("EMAIL")).toString().trimmed();
    // Only while editing, with an e-mail that holds "@" and no login yet, so a login already typed
    // or generated is kept.
    if (email.isEmpty() || !email.contains(QLatin1Char('@')) || !m_pessoal.editando() ||
        !m_pessoal.campo(QStringLiteral("LOGIN")).nulo())
        return;
    // Example: "ana.silva@dominio" gives the login "ana.silva".
    m_pessoal.campo(QStringLiteral("LOGIN")).defineValor(loginDoEmail(email));
}

void TForm_CadServidores::verificarMatricula() {
    // Checked only while the functional row is being inserted, so a stored servant being edited is
    // never compared.
    if (m_funcional.estado() != db::EstadoDataset::Inserindo) return;
    const QVariant matricula = m_pessoal.valor(QStringLiteral("NUMMATRIC"));
    if (matricula.isNull()) return;  // nothing typed: nothing to compare
    // Closed, rebound and opened for each check, then closed again, so the query runs with the
    // number typed at that moment.
    m_matriculas.fechar();
    m_matriculas.defineParametro(QStringLiteral("NUMMATRIC"), matricula);
    m_matriculas.abrir();
    const bool existe = !m_matriculas.vazio();
    m_matriculas.fechar();
    if (!existe) return;
    m_contexto.dialogos.aviso(QStringLiteral("NUMERO DE MATRÍCULA JÁ CADASTRADO !!!"), kAtencao);
    // A duplicate number ends the insert: both new rows are dropped and the window returns to no
    // servant.
    descartarNovos();
    DesabilitaEdicao();
    AlternaBotoes();
}

void TForm_CadServidores::gerar() {
    if (!m_pessoal.editando()) return;
    const QString login = loginDoNome(m_pessoal.valor(QStringLiteral("NOME")).toString());
    // Moves m_unidades to the servant's unit, or to the first unit when there is none or it is not
    // listed. With no unit rows the domain is empty.
    localizarUnidade();
    const QString dominio = m_unidades.ativo() && !m_unidades.vazio()
                                ? m_unidades.valor(QStringLiteral("EMAIL_DOMINIO")).toString()
                                : QString();
    // Muted so the EMAIL change does not run aplicarEmail; LOGIN is set directly. Example: NOME
    // "JOSÉ DE TAL" with domain "d" gives EMAIL "JOSE.TAL@d" and LOGIN "JOSE.TAL".
    ui::Suspensao regras(m_silencio);
    m_pessoal.campo(QStringLiteral("EMAIL"))
        .defineValor(QString(login + QLatin1Char('@') + dominio));
    m_pessoal.campo(QStringLiteral("LOGIN")).defineValor(login);
}

bool TForm_CadServidores::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusOut) {
        auto* deixado = qobject_cast<QWidget*>(objeto);
        // Where the focus went is known only once the change is over.
        QTimer::singleShot(0, this, [this, deixado] { saltarParaDocumentacao(deixado); });
    }
    // The event is never consumed, so the focus change goes on as usual.
    return QWidget::eventFilter(objeto, evento);
}

void TForm_CadServidores::saltarParaDocumentacao(QWidget* deixado) {
    QWidget* foco = QApplication::focusWidget();
    // Acts only when the focus stayed inside this window and the personal row is being edited.
    if (!foco || !isAncestorOf(foco) || !m_pessoal.editando()) return;
    auto c = [this](const char* coluna) { return controle(QString::fromLatin1(coluna)); };
    bool saltar = false;
    // Past that check, leaving ESTADOCASAMENTO jumps every time. On any Cadastro tab but Dados
    // Funcionais, leaving MAE jumps unless the focus went to a listed field, and leaving
    // ESTADOCIVIL does the same unless the value is kEstadoCivilCasado. Example: Tab from MAE to
    // PAI stays, while a click from MAE into CPF lands on IDENTIDADE.
    if (deixado == c("ESTADOCASAMENTO")) {
        saltar = true;
    } else if (m_cadastro->currentWidget() != m_funcionais) {
        if (deixado == c("MAE")) {
            const QList<QWidget*> ficam = {
                c("NOME"),   c("NUMMATRIC"),     c("SEXO"),    c("ENDERECO"),   c("BAIRRO"),
                c("ESTADO"), c("CEP"),           c("FONERES"), c("CIDADENASC"), c("ESTADONASC"),
                c("DTNASC"), c("NACIONALIDADE"), c("PAI"),     c("ESTADOCIVIL")};
            saltar = !ficam.contains(foco);
        } else if (deixado == c("ESTADOCIVIL")) {
            const QList<QWidget*> ficam = {c("NOME"),        c("NUMMATRIC"),  c("SEXO"),
                                           c("PAI"),         c("MAE"),        c("DTNASC"),
                                           c("CIDADENASC"),  c("ESTADONASC"), c("NACIONALIDADE"),
                                           c("ESTADOCIVIL"), c("ENDERECO"),   c("BAIRRO"),
                                           c("ESTADO"),      c("CEP")};
            saltar = !ficam.contains(foco) &&
                     m_pessoal.valor(QStringLiteral("ESTADOCIVIL")).toInt() != kEstadoCivilCasado;
        }
    }
    if (!saltar) return;
    m_cadastro->setCurrentWidget(m_documentacao);
    // The jump lands on the RG number, whatever control had taken the focus.
    c("IDENTIDADE")->setFocus(Qt::OtherFocusReason);
}

void TForm_CadServidores::keyPressEvent(QKeyEvent* evento) {
    // Enter anywhere moves to the next control, as Tab does.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        // Accepted and not passed on, so the parent never gets the Enter as well.
        evento->accept();
        return;
    }
    QWidget::keyPressEvent(evento);
}

// ---------------------------------------------------------------- commands' steps

void TForm_CadServidores::reabrirRegistros(qlonglong codigo) {
    // A pending insert or edit is cancelled before closing, so nothing typed survives a reopen.
    for (db::Dataset* ds : {&m_pessoal, &m_funcional}) {
        if (ds->editando()) ds->cancelar();
        ds->fechar();
        ds->defineParametro(kCodUsuario, codigo);
        ds->abrir();
    }
}

void TForm_CadServidores::reabrirCidades(db::Dataset& cidades, const QVariant& sigla) {
    cidades.fechar();
    // A null state binds an empty string, which leaves the list empty.
    cidades.defineParametro(QStringLiteral("pSIGLA"), sigla.toString());
    cidades.abrir();
}

void TForm_CadServidores::reabrirListasDoServidor(qlonglong codigo) {
    m_lotacaoAberta.fechar();
    m_lotacaoAberta.defineParametro(QStringLiteral("CODSERVIDOR"), codigo);
    m_lotacaoAberta.abrir();
    m_chefia.fechar();
    m_chefia.defineParametro(kCodUsuario, codigo);
    m_chefia.abrir();
    m_licencaAtual.fechar();
    m_licencaAtual.defineParametro(kCodUsuario, codigo);
    m_licencaAtual.abrir();
    // Each box shows the first row of its list, or nothing when the servant has no open
    // assignment, active head role or leave.
    m_setorLotacao->setText(m_lotacaoAberta.vazio()
                                ? QString()
                                : m_lotacaoAberta.valor(QStringLiteral("NOMESETOR")).toString());
    m_cargoFuncao->setText(
        m_chefia.vazio() ? QString() : m_chefia.valor(QStringLiteral("DENOMINACAO")).toString());
    m_licenca->setText(m_licencaAtual.vazio()
                           ? QString()
                           : m_licencaAtual.valor(QStringLiteral("DESCLICENCA")).toString());
    // Through the connection made in montarSubRegistros, the sub-record tabs follow the same code.
    Q_EMIT servidorMudou(codigo);
}

void TForm_CadServidores::aplicarExibicao() {
    // Shows or hides the groups that follow field values. Nationality and situation run
    // display-only, and the residence cities are rebound without firing rules.
    ui::Suspensao regras(m_silencio);
    reabrirCidades(m_cidadesResid, m_pessoal.valor(QStringLiteral("ESTADO")));
    aplicarEstadoCivil();
    aplicarNacionalidade(false);
    aplicarCategoria();
    aplicarSituacao(false);
}

// Drops any new rows and returns to no servant, clearing the upper panel boxes and the sub-record
// tabs.
void TForm_CadServidores::descartarNovos() {
    {
        ui::Suspensao regras(m_silencio);
        reabrirRegistros(0);
        reabrirListasDoServidor(0);
    }
    aplicarExibicao();
}

bool TForm_CadServidores::localizarUnidade() {
    // Returns false only when the unit list is closed or empty. Otherwise it returns true with the
    // cursor on the servant's unit, or on the first unit when the servant has none or it is not
    // listed.
    const QVariant unidade =
        m_funcional.ativo() ? m_funcional.valor(QStringLiteral("CODUNIDADE")) : QVariant();
    if (!m_unidades.ativo() || m_unidades.vazio()) return false;
    if (!unidade.isNull() && m_unidades.localizar(QStringLiteral("CODUNIDADE"), unidade))
        return true;
    m_unidades.primeiro();
    return true;
}

bool TForm_CadServidores::verificarUnidade() {
    // A new servant has no assignment yet, so the check passes.
    if (m_funcional.estado() == db::EstadoDataset::Inserindo) return true;
    const QVariant escolhida =
        localizarUnidade() ? m_unidades.valor(QStringLiteral("CODUNIDADE")) : QVariant();
    // An edited servant needs an open assignment whose sector belongs to the unit chosen. No
    // assignment, no unit, or different codes all refuse the save; for example, an assignment in
    // unit 3 with unit 5 chosen shows the warning.
    const bool mesma =
        !m_lotacaoAberta.vazio() && !escolhida.isNull() &&
        m_lotacaoAberta.valor(QStringLiteral("CODUNIDADE")).toLongLong() == escolhida.toLongLong();
    if (mesma) return true;
    m_contexto.dialogos.aviso(
        QStringLiteral("O SETOR DE LOTAÇÃO NÃO PERTENCE A ESTA UNIDADE ESCOLAR."), kAtencao);
    return false;
}

bool TForm_CadServidores::verificarObrigatorios() {
    // Checks what each control shows, not the dataset, so a date box holding only its mask counts
    // as empty. The first missing field in list order is reported, and columns with no control are
    // skipped.
    for (const Obrigatorio& o : camposObrigatoriosServidor()) {
        QWidget* w = controle(o.campo);
        if (!w || !textoMostrado(w).trimmed().isEmpty()) continue;
        m_contexto.dialogos.aviso(o.mensagem, kAtencao);
        return false;
    }
    return true;
}

QVariant TForm_CadServidores::siglaOrgaoEmissor() {
    const QVariant codigo = m_pessoal.valor(QStringLiteral("CODORGAOEMISSOR"));
    // Null when no body is chosen or its code is not in m_orgaos. Otherwise it is the SIGLA of the
    // row localizar moved to.
    if (codigo.isNull() || !m_orgaos.localizar(QStringLiteral("CODORGAOEMISSOR"), codigo))
        return {};
    return m_orgaos.valor(QStringLiteral("SIGLA"));
}

void TForm_CadServidores::executarAcaoNomeada(const char* nome) {
    const qlonglong codigo = codigoServidor();
    // The action gets this window and the code, which is 0 when nothing stored is shown, as during
    // an insert.
    m_registro.executarAcao(QString::fromLatin1(nome), m_contexto, {this, codigo});
    // The window that ran may have changed the servant's assignment, head
    // role or leave: read them again.
    if (codigo != 0) reabrirListasDoServidor(codigo);
}

// ---------------------------------------------------------------- commands

void TForm_CadServidores::BtnNovoClick() {
    // Each BtnXxxClick runs its command through the command table, the same path the toolbar
    // button and its shortcut take.
    m_comandos->executar(BotaoServidor::Novo);
}
void TForm_CadServidores::BtnEditarClick() {
    m_comandos->executar(BotaoServidor::Editar);
}
void TForm_CadServidores::BtnExcluirClick() {
    m_comandos->executar(BotaoServidor::Excluir);
}
void TForm_CadServidores::BtnSalvarClick() {
    m_comandos->executar(BotaoServidor::Salvar);
}
void TForm_CadServidores::BtnCancelarClick() {
    m_comandos->executar(BotaoServidor::Cancelar);
}
void TForm_CadServidores::BtnPesquisarClick() {
    m_comandos->executar(BotaoServidor::Pesquisar);
}
void TForm_CadServidores::BtnImprimirClick() {
    m_comandos->executar(BotaoServidor::Imprimir);
}
void TForm_CadServidores::BtnExportarClick() {
    m_comandos->executar(BotaoServidor::Exportar);
}
void TForm_CadServidores::BtnGerarClick() {
    m_comandos->executar(ComandoPainel::Gerar);
}
void TForm_CadServidores::BtnEnviarClick() {
    m_comandos->executar(ComandoPainel::Enviar);
}
void TForm_CadServidores::BtnPlanosClick() {
    m_comandos->executar(ComandoPainel::Planos);
}

void TForm_CadServidores::novo() {
    // Home state and city from the configuration fill the address and the birth state.
    const auto& t = m_contexto.configuracao.textos;
    {
        // Defaults are written muted, so no rule runs on them; the display those rules would set
        // is applied by hand below. HabilitaEdicao comes right after the personal insert, when
        // situacao() already reads Inserindo.
        ui::Suspensao regras(m_silencio);
        reabrirRegistros(0);
        m_pessoal.inserir();
        HabilitaEdicao();
        m_pessoal.campo(QStringLiteral("NACIONALIDADE")).defineValor(1);
        m_pessoal.campo(QStringLiteral("CODPAIS")).defineValor(kPaisBrasil);
        m_pessoal.campo(QStringLiteral("CODCIDADES")).defineValor(kCidadeNascimentoPadrao);
        m_pessoal.campo(QStringLiteral("ESTADO")).defineValor(t.estadoNatal);
        m_pessoal.campo(QStringLiteral("CIDADE")).defineValor(t.cidadeNatal.toUpper());
        m_pessoal.campo(QStringLiteral("ESTADONASC")).defineValor(t.estadoNatal);
        m_funcional.inserir();
        m_funcional.campo(QStringLiteral("SITUACAO"))
            .defineValor(QString::fromLatin1(kSituacaoAtivo));
    }
    // The display aplicarCategoria and aplicarNacionalidade give for these defaults: no substitute
    // dates, and the birth state and city list shown.
    m_grupoSubstituto->setEnabled(false);
    m_painelNascBrasil->setVisible(true);
    m_painelPais->setVisible(false);
    reabrirCidades(m_cidadesNasc, t.estadoNatal);
    reabrirCidades(m_cidadesResid, t.estadoNatal);
    aplicarEstadoCivil();
    aplicarSituacao(false);
    // Clears the upper panel boxes and moves the sub-record tabs to no servant.
    reabrirListasDoServidor(0);
    AlternaBotoes();
    m_cadastro->setCurrentWidget(m_dadosPessoais);
    // Typing starts at the registration number, which verificarMatricula checks once it changes.
    controle(QStringLiteral("NUMMATRIC"))->setFocus(Qt::OtherFocusReason);
}

void TForm_CadServidores::editar() {
    {
        ui::Suspensao regras(m_silencio);
        if (situacao() == S::Vazio) {
            // Nothing loaded: the empty rows start new records, without the
            // defaults of Novo.
            m_pessoal.inserir();
            m_funcional.inserir();
        } else if (situacao() == S::Carregado) {
            m_pessoal.editar();
            m_funcional.editar();
        }
    }
    HabilitaEdicao();
    aplicarSituacao(false);
    // Editar opens Cedido only for the two "cedido" situations; choosing a
    // situation afterwards applies the wider rule.
    const QString situacaoAtual = m_funcional.valor(QStringLiteral("SITUACAO")).toString();
    controle(QStringLiteral("CEDIDO"))
        ->setEnabled(situacaoAtual == QLatin1String("7") || situacaoAtual == QLatin1String("8"));
    AlternaBotoes();
    m_cadastro->setCurrentWidget(m_dadosPessoais);
    controle(QStringLiteral("NOME"))->setFocus(Qt::OtherFocusReason);
}

void TForm_CadServidores::salvar() {
    // Both rows must be in insert or edit mode, or Salvar does nothing. The checks then run in
    // order, and the first that fails stops the save with the rows still in edit mode: pending
    // editor text, the category's dates, the unit against the open assignment, a typed e-mail's
    // format, the displayed required fields, then the framework's own required check on each
    // dataset.
    if (!m_pessoal.editando() || !m_funcional.editando()) return;
    if (!gravarEditores()) return;
    aplicarCategoria();
    if (!verificarUnidade()) return;
    const QString email = m_pessoal.valor(QStringLiteral("EMAIL")).toString().trimmed();
    // An empty e-mail is accepted; only a typed one must be valid.
    if (!email.isEmpty() && !framework::ValidaEmail(email)) {
        m_contexto.dialogos.aviso(QStringLiteral("EMAIL INVÁLIDO"), kAtencao);
        controle(QStringLiteral("EMAIL"))->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!verificarObrigatorios()) return;
    if (!framework::CamposObrigatorios(m_pessoal, m_contexto.dialogos) ||
        !framework::CamposObrigatorios(m_funcional, m_contexto.dialogos))
        return;
    qlonglong codigo = 0;
    try {
        // Muted because GravacaoServidor writes ORGAOEMISSOR, CATEGORIA, CODSERVIDOR and SITUACAO,
        // and on failure reopens and refills both rows. None of that should run field rules.
        ui::Suspensao regras(m_silencio);
        // Both rows in one transaction, committed before it returns.
        codigo = GravacaoServidor(m_pessoal, m_funcional).gravar(siglaOrgaoEmissor());
    } catch (const erros::Erro& e) {
        // The database kept nothing (a statement or the commit was refused):
        // the rows are back in insert or edit mode with what was typed.
        m_protecao.mostrarFalha(e, QStringLiteral("Não foi possível salvar!"));
        // The window stays in edit mode, so the user can correct the values and save again.
        return;
    }
    // Reached only when both rows were committed.
    mostrarGravado(codigo);
}

void TForm_CadServidores::mostrarGravado(qlonglong codigo) {
    // Reloads the servant as stored. The rows are reopened by the new code, then carregar
    // refreshes the lists, the display and the buttons.
    try {
        {
            ui::Suspensao regras(m_silencio);
            reabrirRegistros(codigo);
        }
        carregar(codigo);
    } catch (const erros::Erro& e) {
        // Saved, but not read back: rather than the typed values, which the
        // database may hold otherwise, the window shows no servant.
        try {
            ui::Suspensao regras(m_silencio);
            reabrirRegistros(0);
        } catch (const erros::Erro& outro) {
            qWarning("TForm_CadServidores: %s", qPrintable(outro.mensagem()));
        }
        m_protecao.mostrarFalha(
            e, QStringLiteral("O servidor foi gravado, mas não foi possível lê-lo de novo. "
                              "Pesquise-o para vê-lo."));
        return;
    }
    DesabilitaEdicao();
    AlternaBotoes();
}

void TForm_CadServidores::cancelar() {
    // After the cancel, the personal row holds the stored servant or no row, and the functional
    // row is reopened by that code. With no row the code is 0, so the upper panel boxes and tabs
    // are cleared; cancelling an edit keeps the same servant and its lists.
    qlonglong codigo = 0;
    {
        ui::Suspensao regras(m_silencio);
        if (m_pessoal.editando()) m_pessoal.cancelar();
        if (m_funcional.editando()) m_funcional.cancelar();
        codigo = m_pessoal.vazio() ? 0 : m_pessoal.valor(kCodUsuario).toLongLong();
        m_funcional.fechar();
        m_funcional.defineParametro(kCodUsuario, codigo);
        m_funcional.abrir();
    }
    if (codigo == 0) reabrirListasDoServidor(0);
    aplicarExibicao();
    DesabilitaEdicao();
    AlternaBotoes();
}

void TForm_CadServidores::excluir() {
    if (!m_contexto.dialogos.confirmar(QStringLiteral("Deseja realmente EXCLUIR?"))) return;
    if (situacao() == S::Inserindo) {
        // A servant not yet stored: the new rows are only discarded.
        descartarNovos();
    } else {
        {
            // Pending typing is dropped first, so the delete works on the stored rows.
            ui::Suspensao regras(m_silencio);
            if (m_pessoal.editando()) m_pessoal.cancelar();
            if (m_funcional.editando()) m_funcional.cancelar();
        }
        // Read after the cancel, so it is the stored code, kept to reload the servant if the
        // delete fails.
        const qlonglong codigo = codigoServidor();
        try {
            // The functional row is deleted before the personal row, in one transaction committed
            // only when both succeed. A failure in either one leaves both in place.
            db::GuardaTransacao transacao(m_pessoal.conexao());
            m_funcional.excluir();
            m_pessoal.excluir();
            transacao.confirmar();
        } catch (const erros::Erro& e) {
            // Nothing was deleted: show the servant as stored.
            carregar(codigo);
            // The database's own reason, as it gave it.
            m_contexto.dialogos.falha(QString(), e);
        }
        // Once the personal row reads as Vazio after the delete, both rows are reopened at code 0.
        if (situacao() == S::Vazio) {
            // The record is gone; the lists below keep what they showed.
            {
                ui::Suspensao regras(m_silencio);
                reabrirRegistros(0);
            }
            aplicarExibicao();
        }
    }
    DesabilitaEdicao();
    AlternaBotoes();
}

bool TForm_CadServidores::carregar(qlonglong codigo) {
    // The servant shown now, to return to if the new code has no functional row.
    const qlonglong anterior = codigoServidor();
    bool achou = false;
    {
        ui::Suspensao regras(m_silencio);
        m_funcional.fechar();
        m_funcional.defineParametro(kCodUsuario, codigo);
        m_funcional.abrir();
        // A code is accepted only when its functional row exists, and only then is the personal
        // row reopened.
        achou = !m_funcional.vazio();
        if (!achou) {
            // Keep the window in step with the servant still shown.
            m_funcional.fechar();
            m_funcional.defineParametro(kCodUsuario, anterior);
            m_funcional.abrir();
        } else {
            m_pessoal.fechar();
            m_pessoal.defineParametro(kCodUsuario, codigo);
            m_pessoal.abrir();
        }
    }
    if (!achou) {
        m_contexto.dialogos.aviso(
            QStringLiteral(
                "Esta matrícula não está incluída na tabela de servidores. Contate a KORVA."),
            kAtencao);
        // Returns false with the previous servant still shown and nothing else refreshed.
        return false;
    }
    // In order: display rules, then the upper panel lists and sub-record tabs for the code, then
    // the edit flag and the buttons.
    aplicarExibicao();
    reabrirListasDoServidor(codigo);
    DesabilitaEdicao();
    AlternaBotoes();
    return true;
}

void TForm_CadServidores::pesquisar() {
    m_estado.inicioPesquisa();
    // The shared search dataset is opened on first use and left open for later searches.
    db::Dataset& modelo = m_contexto.dm.QryConsServidores;
    if (!modelo.ativo()) modelo.abrir();
    const framework::EscolhaPesquisa escolha =
        framework::PesquisaTabela(m_contexto, modelo, QStringLiteral("VORK_VW_SERVIDORES"),
                                  QStringLiteral("CONSULTA SERVIDORES"), kCodUsuario,
                                  QStringLiteral("NOME"), QStringLiteral("NOME"));
    if (!escolha.escolhido) return;
    // carregar's result is not needed. AlternaBotoes runs either way, which also gives back
    // Imprimir after inicioPesquisa.
    carregar(escolha.chave);
    AlternaBotoes();
}

void TForm_CadServidores::planos() {
    {
        // The modal health-plan window exists only inside this block, so it is gone before the
        // list is read again.
        framework::TFormCadPlanosSaude janela(m_contexto);
        m_contexto.executor.exibirModal(janela);
    }
    // Reopened so plans added or changed in that window appear in the combo box.
    m_planos.fechar();
    m_planos.abrir();
}

void TForm_CadServidores::enviar() {
    if (!m_contexto.dialogos.confirmar(
            QStringLiteral("Envia as informações do novo EMAIL INSTITUCIONAL para o email "
                           "alternativo do servidor."),
            QStringLiteral("Confirmação")))
        return;
    // Taken from what the control shows; here only an "@" is required.
    const QString alternativo =
        textoMostrado(controle(QStringLiteral("EMAIL_ALTERNATIVO"))).trimmed();
    if (!alternativo.contains(QLatin1Char('@'))) {
        m_contexto.dialogos.aviso(QStringLiteral("EMAIL ALTERNATIVO INVÁLIDO OU NÃO CADASTRADO"),
                                  kAtencao);
        return;
    }
    const auto& t = m_contexto.configuracao.textos;
    DadosAvisoEmail dados;
    dados.nome = m_pessoal.valor(QStringLiteral("NOME")).toString();
    dados.sexo = m_pessoal.valor(QStringLiteral("SEXO")).toString();
    dados.matricula = m_pessoal.campo(QStringLiteral("NUMMATRIC")).texto();
    // E-mail and login come from the controls, so the notice matches the screen even before the
    // servant is saved.
    dados.emailInstitucional = textoMostrado(controle(QStringLiteral("EMAIL")));
    dados.login = textoMostrado(controle(QStringLiteral("LOGIN")));
    dados.linhaSenha = t.linhaSenhaInicialEmail;
    dados.sufixoSenha = t.sufixoSenhaInicialEmail;
    nucleo::PedidoEmail pedido;
    pedido.para = alternativo;
    pedido.assunto = QString::fromUtf8(kAssuntoEmailInstitucional);
    pedido.copiaOculta = t.copiaOculta;
    pedido.linhas = corpoAvisoEmailInstitucional(dados);
    try {
        // A missing e-mail service is handled like a failed send: logged, and the user is only
        // told the e-mail was not sent.
        if (!m_contexto.email)
            throw erros::Erro(QStringLiteral("A janela de envio de emails não foi criada."));
        m_contexto.email->enviar(pedido);
    } catch (const erros::Erro& e) {
        // The notice's own answer, with the reason for the support staff.
        qWarning("TForm_CadServidores: %s", qPrintable(e.mensagem()));
        m_contexto.dialogos.erro(QStringLiteral("Email não enviado!"));
        return;
    }
    m_contexto.dialogos.informacao(QStringLiteral("Email enviado!"));
}

void TForm_CadServidores::closeEvent(QCloseEvent* evento) {
    // Only an edit in progress is asked about. Cancelar keeps the window open, Nao discards the
    // typing through Cancelar's command, and Sim saves through Salvar's command.
    if (m_pessoal.editando()) {
        switch (framework::MsgConfirma(
            m_contexto.dialogos, QStringLiteral("Deseja salvar as alterações antes de fechar?"))) {
            case ui::Dialogos::Resposta::Cancelar:
                evento->ignore();
                return;
            case ui::Dialogos::Resposta::Sim:
                BtnSalvarClick();
                if (m_pessoal.editando()) {  // a check or the database refused it
                    evento->ignore();
                    return;
                }
                break;
            case ui::Dialogos::Resposta::Nao:
                BtnCancelarClick();
                break;
        }
    }
    // Closing goes on; the window is then destroyed and its destructor restores the shared
    // datasets.
    QWidget::closeEvent(evento);
}

}  // namespace rh::servants
