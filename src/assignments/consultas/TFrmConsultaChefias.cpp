/*
 * Window for searching head records. Three combos choose the order, general or individual, and
 * current or past heads. A campus combo narrows the campus, and Pesquisar runs the resulting
 * FiltroChefias into m_qryChefias, which feeds the grid. Imprimir and Exportar stay hidden while
 * the query is closed or empty: Pesquisar shows them only when rows come back, and every close of
 * the query hides them again through the aposFechar signal. Changing any of the three search
 * combos closes the query, so the grid keeps no rows from an older choice in them. In individual
 * mode the code picked through Busca travels in the filter, and changing the order clears it.
 */
#include "assignments/consultas/TFrmConsultaChefias.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "assignments/consultas/ImpressaoConsulta.h"
#include "assignments/consultas/ListaUnidades.h"
#include "assignments/consultas/RelatoriosConsultas.h"
#include "framework/pesquisa/Pesquisas.h"
#include "nucleo/ContextoJanela.h"
#include "platform/db/ErroBanco.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/ui/ComboLista.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/GradeDataset.h"

namespace rh::assignments {

namespace {

// A combo holding the given items with the first one selected. The code elsewhere reads meaning
// from the index, where 1 is the second item.
QComboBox* lista(const QStringList& itens) {
    auto* c = new QComboBox;
    c->addItems(itens);
    c->setCurrentIndex(0);
    return c;
}

// Grid columns: five titled fields first, then 21 fields given by name only, and the campus SIGLA
// last under the title Unidade, 27 columns in all.
QList<ui::ColunaGrade> colunasChefias() {
    QList<ui::ColunaGrade> c = {
        {QStringLiteral("NOMESERVIDOR"), QStringLiteral("NOME DO SERVIDOR")},
        {QStringLiteral("NUMMATRIC"), QStringLiteral("MATRICULA")},
        {QStringLiteral("SITUACAO_CHEFIA"), QStringLiteral("CHEFIA ATIVA")},
        {QStringLiteral("DENOMINACAO"), QStringLiteral("FUNÇÃO")},
        {QStringLiteral("SETOR"), QStringLiteral("NOME DO SETOR")}};
    for (const char* campo :
         {"RAMAL",       "ENDERECO",     "BAIRRO",      "CIDADE",       "ESTADO",
          "CEP",         "ESTADOCIVIL",  "DTNASC",      "CPF",          "FONERES",
          "IDENTIDADE",  "ORGAOEMISSOR", "CIDADENASC",  "SALA",         "CODRESPONSAVEL",
          "CODSETOR",    "CODUSUARIO",   "NUMPORTARIA", "DATAPORTARIA", "DATAINCLUSAO",
          "DATAEXCLUSAO"})
        c << ui::ColunaGrade{QString::fromLatin1(campo)};
    c << ui::ColunaGrade{QStringLiteral("SIGLA"), QStringLiteral("Unidade")};
    return c;
}

}  // namespace

TFrmConsultaChefias::TFrmConsultaChefias(nucleo::ContextoJanela& contexto, QWidget* parent)
    : QWidget(parent),
      m_contexto(contexto),
      m_protecao(*this, contexto.dialogos),
      m_qryChefias(contexto.dm.ADOConnecOracle()),
      m_exibicao(contexto.dialogos, contexto.executor,
                 contexto.configuracao.textos.pastaExportacao) {
    setObjectName(QStringLiteral("FrmConsultaChefias"));
    setWindowTitle(QStringLiteral("RELAÇÃO DE CHEFIAS ATIVAS"));
    resize(960, 600);

    auto* grpPesquisa = new QGroupBox(QStringLiteral("PESQUISA"));
    auto* layoutPesquisa = new QHBoxLayout(grpPesquisa);
    m_cbOrdem = lista({QStringLiteral("Por Servidor"), QStringLiteral("Por Setor")});
    m_cbOrdem->setObjectName(QStringLiteral("cbOrdem"));
    m_cbTipo = lista({QStringLiteral("Geral"), QStringLiteral("Individual")});
    m_cbTipo->setObjectName(QStringLiteral("cbTipo"));
    m_cbHistorico =
        lista({QStringLiteral("Chefias atuais"), QStringLiteral("Histórico das chefias")});
    m_cbHistorico->setObjectName(QStringLiteral("cbHistorico"));
    // Three lists under one title: each says what it chooses.
    m_cbOrdem->setAccessibleName(QStringLiteral("Ordem"));
    m_cbTipo->setAccessibleName(QStringLiteral("Tipo"));
    m_cbHistorico->setAccessibleName(QStringLiteral("Chefias"));
    for (QComboBox* c : {m_cbOrdem, m_cbTipo, m_cbHistorico}) layoutPesquisa->addWidget(c);

    auto* grpUnidade = new QGroupBox(QStringLiteral("UNIDADE:"));
    auto* layoutUnidade = new QHBoxLayout(grpUnidade);
    m_cbUnidade = new ui::ComboLista;
    m_cbUnidade->setObjectName(QStringLiteral("cbUnidade"));
    layoutUnidade->addWidget(m_cbUnidade);

    m_grpIndividual = new QGroupBox(QStringLiteral("Servidor : "));
    m_grpIndividual->setObjectName(QStringLiteral("grpIndividual"));
    auto* layoutIndividual = new QHBoxLayout(m_grpIndividual);
    m_edtNome = new QLineEdit;
    m_edtNome->setObjectName(QStringLiteral("edtNome"));
    m_edtNome->setReadOnly(true);
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    m_comandos->adicionar({
        {.id = int(Comando::Busca),
         .texto = QStringLiteral("&Busca"),
         .executar = [this] { BtnBuscaClick(); }},
        {.id = int(Comando::Pesquisar),
         .texto = QStringLiteral("&Pesquisar"),
         .executar = [this] { BtnPesquisarClick(); }},
        {.id = int(Comando::Imprimir),
         .texto = QStringLiteral("&Imprimir"),
         .executar = [this] { BtnImprimirClick(); }},
        {.id = int(Comando::Exportar),
         .texto = QStringLiteral("&Exportar"),
         .executar = [this] { BtnExportarClick(); }},
        {.id = int(Comando::Sair),
         .texto = QStringLiteral("Sai&r"),
         .executar = [this] { close(); }},
    });
    // Printing and exporting wait for rows.
    m_comandos->acao(int(Comando::Imprimir))->setVisible(false);
    m_comandos->acao(int(Comando::Exportar))->setVisible(false);
    auto* busca = botao(Comando::Busca, "btnBusca");
    layoutIndividual->addWidget(m_edtNome, 1);
    layoutIndividual->addWidget(busca);
    // The individual choice box appears only when Tipo is Individual, through the combo handler
    // below.
    m_grpIndividual->setVisible(false);

    auto* pesquisar = botao(Comando::Pesquisar, "btnPesquisar");
    pesquisar->setDefault(true);
    m_btnImprimir = botao(Comando::Imprimir, "btnImprimir");
    m_btnExportar = botao(Comando::Exportar, "btnExportar");
    auto* sair = botao(Comando::Sair, "btnSair");

    auto* grpResultado = new QGroupBox(QStringLiteral("RESULTADO DA CONSULTA"));
    auto* layoutResultado = new QVBoxLayout(grpResultado);
    m_grdResultado = new ui::GradeDataset;
    m_grdResultado->setObjectName(QStringLiteral("grdResultado"));
    m_grdResultado->vincular(m_qryChefias, colunasChefias());
    layoutResultado->addWidget(m_grdResultado);

    auto* topo = new QHBoxLayout;
    topo->addWidget(grpPesquisa, 2);
    topo->addWidget(grpUnidade, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_grpIndividual, 1);
    botoes->addStretch(0);
    botoes->addWidget(pesquisar);
    botoes->addWidget(m_btnImprimir);
    botoes->addWidget(m_btnExportar);
    botoes->addWidget(sair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(botoes);
    layout->addWidget(grpResultado, 1);

    // Tipo and Chefias share one handler. Closing the query also hides print and export, and index
    // 1 of Tipo is Individual.
    for (QComboBox* c : {m_cbTipo, m_cbHistorico})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            fecharResultado();
            m_grpIndividual->setVisible(m_cbTipo->currentIndex() == 1);
        });
    // A servant's code is no sector's: the choice goes with the order.
    connect(m_cbOrdem, &QComboBox::currentIndexChanged, this, [this] {
        fecharResultado();
        // Index 1 of the order is Por Setor, so the box then asks for a sector and Busca searches
        // sectors.
        m_grpIndividual->setTitle(m_cbOrdem->currentIndex() == 1 ? QStringLiteral("SETOR")
                                                                 : QStringLiteral("SERVIDOR"));
        // Code 0 and an empty name: the filter carries no choice until Busca picks a new one.
        defineEscolha(0, QString());
    });
    // Any close of the query, whether from a combo change or from the start of a new search, hides
    // print and export.
    connect(&m_qryChefias, &db::Dataset::aposFechar, this, [this] {
        m_comandos->acao(int(Comando::Imprimir))->setVisible(false);
        m_comandos->acao(int(Comando::Exportar))->setVisible(false);
    });
}

TFrmConsultaChefias::~TFrmConsultaChefias() = default;

// Takes the button bound to a command's action and gives it an object name.
QPushButton* TFrmConsultaChefias::botao(Comando comando, const char* nome) {
    QPushButton* b = ui::botaoDaAcao(m_comandos->acao(int(comando)));
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

void TFrmConsultaChefias::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // Prepared on first show only. A database failure is reported and the window stays open.
    if (m_preparada) return;
    m_preparada = true;
    try {
        prepararListaUnidades(m_contexto, *m_cbUnidade);
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler os campi."), e);
    }
}

void TFrmConsultaChefias::fecharResultado() {
    m_qryChefias.fechar();
}

FiltroChefias TFrmConsultaChefias::filtro() const {
    FiltroChefias f;
    // Index 1 in each combo selects the second item: Por Setor, Individual and Histórico. Any
    // other index maps to the first item.
    f.ordem = m_cbOrdem->currentIndex() == 1 ? OrdemChefias::PorSetor : OrdemChefias::PorServidor;
    f.tipo = m_cbTipo->currentIndex() == 1 ? TipoChefias::Individual : TipoChefias::Geral;
    f.historico =
        m_cbHistorico->currentIndex() == 1 ? HistoricoChefias::Historico : HistoricoChefias::Atuais;
    // 0 when nothing has been picked yet, or after the order changed.
    f.codigoEscolhido = m_codigoEscolhido;
    // Read at each search, so the campus combo's current state is used. For every profile but "A"
    // the result is held to the session's campus.
    f.unidade = unidadeEscolhida(m_contexto, *m_cbUnidade);
    return f;
}

void TFrmConsultaChefias::defineEscolha(qlonglong codigo, const QString& nome) {
    m_codigoEscolhido = codigo;
    m_edtNome->setText(nome);
}

void TFrmConsultaChefias::BtnBuscaClick() {
    framework::EscolhaPesquisa escolha;
    nucleo::TDM& dm = m_contexto.dm;
    // The order decides which lookup opens: sectors from VORK_VW_SETORES keyed by CODSETOR, or
    // servants from VORK_VW_SERVIDORES keyed by CODUSUARIO.
    if (m_cbOrdem->currentIndex() == 1)
        escolha = framework::PesquisaTabela(
            m_contexto, dm.QSetores, QStringLiteral("VORK_VW_SETORES"),
            QStringLiteral("CONSULTA SETORES"), QStringLiteral("CODSETOR"),
            QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"));
    else
        escolha = framework::PesquisaTabela(
            m_contexto, dm.QryServidores, QStringLiteral("VORK_VW_SERVIDORES"),
            QStringLiteral("CONSULTA SERVIDORES"), QStringLiteral("CODUSUARIO"),
            QStringLiteral("NOME"), QStringLiteral("NOME"));
    // A cancelled lookup leaves the previous code and name in place.
    if (escolha.escolhido) defineEscolha(escolha.chave, escolha.texto);
}

void TFrmConsultaChefias::BtnPesquisarClick() {
    // Closing first hides print and export through aposFechar, so a failed open leaves them
    // hidden.
    fecharResultado();
    m_qryChefias.defineComando(comandoChefias(m_qryChefias.conexao().dialeto(), filtro()));
    try {
        m_qryChefias.abrir();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível consultar as chefias."),
                                        e);
        return;
    }
    // An empty result keeps them hidden, so printing and exporting are never offered on no rows.
    const bool linhas = !m_qryChefias.vazio();
    m_comandos->acao(int(Comando::Imprimir))->setVisible(linhas);
    m_comandos->acao(int(Comando::Exportar))->setVisible(linhas);
}

void TFrmConsultaChefias::BtnImprimirClick() {
    // Returns without a report when the query is closed or has no rows, whatever triggered the
    // action.
    if (!m_qryChefias.ativo() || m_qryChefias.vazio()) return;
    const auto relatorio = montarRelatorioChefias(m_contexto);
    imprimirConsulta(m_contexto, m_exibicao, *relatorio, m_qryChefias,
                     QStringLiteral("RELAÇÃO DE CHEFIAS"), this);
}

void TFrmConsultaChefias::BtnExportarClick() {
    // Export runs only when the query is open and the context holds an exportacao object;
    // otherwise the action does nothing.
    if (m_qryChefias.ativo() && m_contexto.exportacao)
        m_contexto.exportacao->exportar(m_qryChefias);
}

}  // namespace rh::assignments
