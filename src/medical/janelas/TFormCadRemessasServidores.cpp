/*
 * Three-tab window over the batch tables. The first tab searches active servants with filters and
 * enrols the selected ones in a batch. The second tab adds chosen procedures to the batch and
 * deletes them one at a time or all together. The third tab consults the entered procedures, with
 * optional filters. The batch, enrolment and servant-procedure datasets are chained master to
 * detail, so moving in one refreshes the next. Both data-entry tabs share the batch dataset and
 * keep their year combos equal. Every write goes through gravar, which calls RegrasRemessas and
 * turns refusals and database errors into messages. Commands live in a TabelaComandos, and those
 * that write are disabled for consult-only sessions.
 */
#include "medical/janelas/TFormCadRemessasServidores.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSet>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "medical/janelas/ListasRemessa.h"
#include "medical/regras/RegrasRemessas.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/TDM.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/GradeDataset.h"

namespace rh::medical {

namespace {

// Null values with a declared type. A parameter bound to one still has a type, and in the
// statements it means "no filter".
const QVariant kNuloTexto = QVariant(QMetaType(QMetaType::QString));
const QVariant kNuloInteiro = QVariant(QMetaType(QMetaType::LongLong));

// The lists are in alphabetical order (the database's Portuguese collation),
// the pseudo-rows whose texts begin with a blank first.
QString sqlRemessas(const db::Dialeto& d) {
    // A null :ANO makes the first condition true, so every batch is listed. Otherwise only the
    // batches of that year are listed. The label reads "description-year".
    return QStringLiteral(
               "Select R.DESCRICAO || '-' || ANOREMESSA DESCRICAO, R.CODREMESSA, R.ANOREMESSA from "
               "RECH_REMESSAS R WHERE (CAST(:ANO AS VARCHAR(4)) IS NULL) OR (ANOREMESSA = :ANO) "
               "ORDER BY ") +
           d.ordemAlfabetica(QStringLiteral("R.DESCRICAO"));
}
QString sqlRemessasConsulta(const db::Dialeto& d) {
    // The " <TODAS AS REMESSAS>" row exists only when no year is chosen. Its code -1 is what
    // BtnPesquisarConsultaClick treats as no batch filter.
    return d.listaEmOrdemAlfabetica(
        QStringLiteral(
            "Select R.DESCRICAO || '-' || ANOREMESSA DESCRICAO, R.CODREMESSA, R.ANOREMESSA from "
            "RECH_REMESSAS R WHERE (CAST(:ANO AS VARCHAR(4)) IS NULL) OR (ANOREMESSA = :ANO) UNION "
            "ALL select ' <TODAS AS REMESSAS>' DESCRICAO, -1 CODREMESSA, '    ' ANOREMESSA from "
            "dual WHERE CAST(:ANO AS VARCHAR(4)) IS NULL"),
        {QStringLiteral("DESCRICAO")});
}
QString sqlPesquisados(const db::Dialeto& d) {
    // Lists active servants only (SITUACAO = 'A'). The three markers are plain SQL comments that
    // filter nothing unless BtnPesquisarClick replaces them with conditions.
    return QStringLiteral(
               "Select CODUSUARIO, NUMMATRIC, NOME, DTNASC, SEXO, IDADE, UNIDADE from "
               "VORK_VW_SERVIDORES ES where SITUACAO = 'A' /* and SEXO */ /* and IDADE */ /* AND "
               "CODUNIDADE */ order by ") +
           d.ordemAlfabetica(QStringLiteral("ES.NOME"));
}
// Lists the enrolments of one batch together with the servant's data. Without the ordering
// checkbox, the marker stays a comment and no ORDER BY is applied.
const QString kSqlServidoresRemessa = QStringLiteral(
    "select RR.*, DESCRICAO, ES.NUMMATRIC, ES.NOME, ES.IDADE, SEXO, UNIDADE from "
    "RECH_REMESSASSERVIDORES RR, RECH_REMESSAS R, VORK_VW_SERVIDORES ES where RR.CODREMESSA = "
    "R.CODREMESSA and ES.CODUSUARIO = RR.CODUSUARIO and RR.CODREMESSA = :CODREMESSA /* order by "
    "*/");
QString sqlProcedimentosServidor(const db::Dialeto& d) {
    // CODUSUARIO and CODREMESSA come from the enrolment dataset through the master link set up in
    // the constructor.
    return d.listaEmOrdemAlfabetica(
        QStringLiteral(
            "select R.*, (SELECT RP.DESCRICAO FROM RECH_PROCEDIMENTOS RP WHERE RP.CODPROCEDIMENTO "
            "= R.CODPROCEDIMENTO) DESCRICAO from RECH_REMESSASPROCEDIMENTOS R WHERE R.CODUSUARIO "
            "= :CODUSUARIO AND CODREMESSA = :CODREMESSA"),
        {QStringLiteral("DESCRICAO")});
}
// The statement ends on a join condition with no ORDER BY, so BtnPesquisarConsultaClick can append
// filters as " and ..." clauses.
const QString kSqlConsulta = QStringLiteral(
    "select RR.DESCRICAO DESREMESSA, RP.DESCRICAO DESPROCEDIMENTO, ES.NUMMATRIC, ES.NOME, RRP.*, "
    "RR.ANOREMESSA, RP.CODGRUPO, ES.UNIDADE, ES.CODUNIDADE from RECH_REMESSASPROCEDIMENTOS RRP, "
    "VORK_VW_SERVIDORES ES, RECH_REMESSAS RR, RECH_PROCEDIMENTOS RP where RRP.CODUSUARIO = "
    "ES.CODUSUARIO and RRP.CODREMESSA = RR.CODREMESSA and RRP.CODPROCEDIMENTO = "
    "RP.CODPROCEDIMENTO");

QLineEdit* edicaoDeIdade() {
    auto* e = new QLineEdit;
    // Three digits allow ages from 0 to 999.
    e->setMaxLength(3);
    // Digits only; Backspace and Enter keep working.
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

// Does nothing when the grid has no open dataset. Otherwise the dataset is counted before
// selectAll marks its rows.
void selecionarTudo(ui::GradeDataset* grade) {
    if (!grade->dataset() || !grade->dataset()->ativo()) return;
    grade->dataset()->contagem();
    grade->selectAll();
}

}  // namespace

TFormCadRemessasServidores::TFormCadRemessasServidores(nucleo::ContextoJanela& contexto,
                                                       QWidget* parent)
    : TMaster(parent),
      m_contexto(contexto),
      m_protecao(*this, contexto.dialogos),
      m_qryRemessas(contexto.dm.ADOConnecOracle()),
      m_qryRemessasConsulta(contexto.dm.ADOConnecOracle()),
      m_qryPesquisados(contexto.dm.ADOConnecOracle()),
      m_qryServidoresRemessa(contexto.dm.ADOConnecOracle()),
      m_qryProcedimentosServidor(contexto.dm.ADOConnecOracle()),
      m_qryGrupos(contexto.dm.ADOConnecOracle()),
      m_qryProcedimentos(contexto.dm.ADOConnecOracle()),
      m_qryConsulta(contexto.dm.ADOConnecOracle()),
      m_qryUnidadesPesquisa(contexto.dm.ADOConnecOracle()),
      m_qryUnidadesConsulta(contexto.dm.ADOConnecOracle()),
      m_qryServidoresConsulta(contexto.dm.ADOConnecOracle()) {
    setObjectName(QStringLiteral("FormCadRemessasServidores"));
    setWindowTitle(QStringLiteral("Lançamento de Servidores nas Remessas"));
    resize(1000, 640);

    // Setup runs in a fixed order: statements and parameters, master links, list commands,
    // commands, pages, list opening, and finally the profile restriction.
    const db::Dialeto& dialeto = contexto.dm.ADOConnecOracle().dialeto();
    m_qryRemessas.defineSql(sqlRemessas(dialeto));
    // Starting with a null year lists every batch until a year is chosen.
    m_qryRemessas.defineParametro(QStringLiteral("ANO"), kNuloTexto);
    m_qryRemessasConsulta.defineSql(sqlRemessasConsulta(dialeto));
    m_qryRemessasConsulta.defineParametro(QStringLiteral("ANO"), kNuloTexto);
    m_qryPesquisados.defineSql(sqlPesquisados(dialeto));
    m_qryServidoresRemessa.defineSql(kSqlServidoresRemessa);
    // Enrolments follow the current batch row by CODREMESSA.
    m_qryServidoresRemessa.vincularMestre(
        m_qryRemessas, {{QStringLiteral("CODREMESSA"), QStringLiteral("CODREMESSA")}});
    m_qryProcedimentosServidor.defineSql(sqlProcedimentosServidor(dialeto));
    // Procedures follow the current enrolment by both servant and batch.
    m_qryProcedimentosServidor.vincularMestre(
        m_qryServidoresRemessa, {{QStringLiteral("CODUSUARIO"), QStringLiteral("CODUSUARIO")},
                                 {QStringLiteral("CODREMESSA"), QStringLiteral("CODREMESSA")}});
    m_qryGrupos.defineSql(dialeto.listaEmOrdemAlfabetica(
        QStringLiteral("select CODGRUPO, DESCRICAO from RECH_PROCEDIMENTOSGRUPOS UNION ALL select "
                       "-1 CODGRUPO, ' <Todos>' DESCRICAO from dual"),
        {QStringLiteral("DESCRICAO")}));
    // The same group value is bound under two names: CODGRUPO1 feeds the null test and CODGRUPO
    // feeds the comparison. A null value lists every procedure.
    m_qryProcedimentos.defineSql(
        QStringLiteral("select * from RECH_PROCEDIMENTOS where CAST(:CODGRUPO1 AS INTEGER) IS NULL "
                       "or CODGRUPO = :CODGRUPO order by ") +
        dialeto.ordemAlfabetica(QStringLiteral("DESCRICAO")));
    m_qryProcedimentos.defineParametro(QStringLiteral("CODGRUPO1"), kNuloInteiro);
    m_qryProcedimentos.defineParametro(QStringLiteral("CODGRUPO"), kNuloInteiro);
    // A batch is the organisation's: the window's own lists hold every
    // campus ("TODAS AS UNIDADES" first) and every servant ("TODOS OS
    // SERVIDORES" first), whatever earlier windows did to the data module's
    // shared lists and whatever the session's campus.
    m_qryUnidadesPesquisa.defineComando(nucleo::TDM::comandoTodasAsUnidades());
    m_qryUnidadesConsulta.defineComando(nucleo::TDM::comandoTodasAsUnidades());
    m_qryServidoresConsulta.defineComando(contexto.dm.comandoTodosOsServidores(Qt::AscendingOrder));

    // Must run before the pages are built, because the pages fetch their buttons and actions from
    // m_comandos.
    montarComandos();
    m_paginas = new QTabWidget;
    m_paginas->addTab(montarPaginaServidores(), QStringLiteral("LANÇAMENTO DE SERVIDORES"));
    m_paginas->addTab(montarPaginaProcedimentos(), QStringLiteral("LANÇAMENTO DE PROCEDIMENTOS"));
    m_paginas->addTab(montarPaginaConsulta(), QStringLiteral("CONSULTA"));
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_paginas, 1);
    auto* sair = botao(Comando::Sair);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(sair);
    layout->addLayout(rodape);
    setCentralWidget(central);

    // Opening the consult tab, index 2, reloads its lists and resets their choices.
    connect(m_paginas, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 2) mostrarConsulta();
    });
    abrirListas();
    // The consult-only profile can only consult.
    if (contexto.sessao.somenteConsulta()) {
        // The data-entry tabs are disabled and the consult tab is made current. A change of index
        // reaches mostrarConsulta through the connection above.
        m_paginas->setTabEnabled(0, false);
        m_paginas->setTabEnabled(1, false);
        m_paginas->setCurrentIndex(2);
    }
}

TFormCadRemessasServidores::~TFormCadRemessasServidores() = default;

void TFormCadRemessasServidores::montarComandos() {
    using E = ui::Efeito;
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    const bool consulta = m_contexto.sessao.somenteConsulta();
    // The writes are the rules'; the consult-only profile has none.
    const std::function<bool()> escreve = [consulta] { return !consulta; };
    // Fills a ui::Comando and registers it. The returned value is what setToolTip is called on
    // below.
    const auto comando = [this](Comando id, const char* texto, E efeito,
                                void (TFormCadRemessasServidores::*metodo)(),
                                std::function<bool()> habilitado = {}) {
        ui::Comando c;
        c.id = int(id);
        c.texto = QString::fromUtf8(texto);
        c.efeito = efeito;
        c.executar = [this, metodo] { (this->*metodo)(); };
        c.habilitado = std::move(habilitado);
        return m_comandos->adicionar(std::move(c));
    };
    using J = TFormCadRemessasServidores;
    comando(Comando::Pesquisar, "&Pesquisar", E::Consulta, &J::BtnPesquisarClick);
    comando(Comando::MarcaTudo, "&Marca tudo", E::Consulta, &J::BtnMarcaTudoClick);
    comando(Comando::Selecionar, "&Selecionar", E::Gravacao, &J::BtnSelecionarClick, escreve);
    comando(Comando::Excluir, "&Excluir", E::Gravacao, &J::BtnExcluirClick, escreve);
    comando(Comando::MarcaTudoProcedimentos, "&Marca tudo", E::Consulta, &J::BtnMarcaTudoProcClick);
    comando(Comando::SelecionarProcedimentos, "&Selecionar", E::Consulta,
            &J::BtnSelecionarProcClick);
    comando(Comando::Desmarcar, "&Desmarcar", E::Consulta, &J::BtnDesmarcarClick);
    comando(Comando::Acrescentar, "Acrescentar", E::Gravacao, &J::BtnAcrescentarClick, escreve);
    comando(Comando::ExcluirTodos, "Excluir Todos", E::Gravacao, &J::BtnExcluirTodosClick, escreve)
        ->setToolTip(QStringLiteral("EXCLUIR TODOS OS PROCEDIMENTOS DA REMESSA"));
    comando(Comando::ExcluirProcedimento, "Excluir Procedimento", E::Gravacao,
            &J::BtnExcluirProcedimentoClick, escreve);
    comando(Comando::PesquisarConsulta, "&Pesquisar", E::Consulta, &J::BtnPesquisarConsultaClick);
    {
        // Sair has no effect and no enable rule; it only closes the window.
        ui::Comando sair;
        sair.id = int(Comando::Sair);
        sair.texto = QStringLiteral("Sai&r");
        sair.executar = [this] { close(); };
        m_comandos->adicionar(std::move(sair));
    }
    // Computes the initial enabled state of every registered command.
    m_comandos->atualizar();
}

QPushButton* TFormCadRemessasServidores::botao(Comando comando) const {
    return ui::botaoDaAcao(m_comandos->acao(comando));
}

QWidget* TFormCadRemessasServidores::montarPaginaServidores() {
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);

    auto* grpRemessa = new QGroupBox(QStringLiteral("1º) INFORME A REMESSA:"));
    auto* formRemessa = new QFormLayout(grpRemessa);
    m_cbAno = new ComboAnoRemessa;
    m_cbRemessa = new ComboDataset;
    // This combo shares m_qryRemessas with the procedures tab's combo, so both tabs work on the
    // same batch row.
    m_cbRemessa->vincular(m_qryRemessas, QStringLiteral("DESCRICAO"));
    formRemessa->addRow(QStringLiteral("&Ano da Remessa:"), m_cbAno);
    formRemessa->addRow(QStringLiteral("&Descrição da Remessa:"), m_cbRemessa);
    layout->addWidget(grpRemessa);
    // Both year combos call CbAnoClick, which tells them apart by their sender.
    connect(m_cbAno, &QComboBox::activated, this, &TFormCadRemessasServidores::CbAnoClick);

    auto* grpPesquisa = new QGroupBox(QStringLiteral("2º) PESQUISE OS SERVIDORES:"));
    auto* formPesquisa = new QGridLayout(grpPesquisa);
    m_cbSexo = new QComboBox;
    m_cbSexo->addItems(
        {QStringLiteral("Ambos"), QStringLiteral("Masculino"), QStringLiteral("Feminino")});
    m_cbUnidade = new ComboDataset;
    m_cbUnidade->vincular(m_qryUnidadesPesquisa, QStringLiteral("SIGLA"));
    m_edtIdadeMin = edicaoDeIdade();
    m_edtIdadeMax = edicaoDeIdade();
    auto* pesquisar = botao(Comando::Pesquisar);
    const QList<QPair<QString, QWidget*>> campos = {
        {QStringLiteral("&Sexo:"), m_cbSexo},
        {QStringLiteral("&Unidade:"), m_cbUnidade},
        {QStringLiteral("Idade mí&nima:"), m_edtIdadeMin},
        {QStringLiteral("Idade má&xima:"), m_edtIdadeMax}};
    int coluna = 0;
    // Each label and its control take two cells of row 0, and the search button takes the next
    // cell. Every label gets its control as buddy, so its mnemonic focuses that control.
    for (const auto& [rotulo, controle] : campos) {
        auto* l = new QLabel(rotulo);
        l->setBuddy(controle);
        formPesquisa->addWidget(l, 0, coluna++);
        formPesquisa->addWidget(controle, 0, coluna++);
    }
    formPesquisa->addWidget(pesquisar, 0, coluna);
    // Enter in the search fields runs the search.
    for (QLineEdit* e : {m_edtIdadeMin, m_edtIdadeMax})
        connect(e, &QLineEdit::returnPressed, acao(Comando::Pesquisar), &QAction::trigger);
    layout->addWidget(grpPesquisa);

    auto* grpSelecao = new QGroupBox(QStringLiteral("3º) SELECIONE OS SERVIDORES PARA REMESSA:"));
    auto* layoutSelecao = new QVBoxLayout(grpSelecao);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(botao(Comando::MarcaTudo));
    botoes->addWidget(botao(Comando::Selecionar));
    botoes->addWidget(botao(Comando::Excluir));
    botoes->addStretch(1);
    layoutSelecao->addLayout(botoes);
    auto* grades = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("SERVIDORES PESQUISADOS")));
    m_grdPesquisados = new ui::GradeDataset;
    m_grdPesquisados->vincular(m_qryPesquisados,
                               {{QStringLiteral("NUMMATRIC"), QStringLiteral("Matrícula")},
                                {QStringLiteral("NOME"), QStringLiteral("Nome"), 220},
                                {QStringLiteral("DTNASC"), QStringLiteral("Dt.Nasc.")},
                                {QStringLiteral("SEXO"), QStringLiteral("Sexo")},
                                {QStringLiteral("IDADE"), QStringLiteral("Idade")},
                                {QStringLiteral("UNIDADE"), QStringLiteral("Unidade")},
                                {QStringLiteral("CODUSUARIO"), QStringLiteral("Código")}});
    // Multiple selection lets BtnSelecionarClick enrol every selected servant in one call.
    m_grdPesquisados->defineSelecao(ui::GradeDataset::Selecao::Multipla);
    esquerda->addWidget(m_grdPesquisados, 1);
    auto* direita = new QVBoxLayout;
    direita->addWidget(new QLabel(QStringLiteral("SERVIDORES DA REMESSA")));
    m_grdServidoresRemessa = new ui::GradeDataset;
    // Titled by the columns' captions (the same as the searched grid's).
    m_grdServidoresRemessa->vincular(m_qryServidoresRemessa,
                                     {{QStringLiteral("NUMMATRIC")},
                                      {QStringLiteral("NOME"), QString(), 200},
                                      {QStringLiteral("IDADE")},
                                      {QStringLiteral("SEXO")},
                                      {QStringLiteral("UNIDADE")}});
    direita->addWidget(m_grdServidoresRemessa, 1);
    m_chkOrdenar = new QCheckBox(QStringLiteral("Ordenar por nome"));
    direita->addWidget(m_chkOrdenar);
    grades->addLayout(esquerda, 1);
    grades->addLayout(direita, 1);
    layoutSelecao->addLayout(grades, 1);
    layout->addWidget(grpSelecao, 1);
    // Both ordering checkboxes share ChkOrdenarClick, which keeps them equal.
    connect(m_chkOrdenar, &QCheckBox::clicked, this, &TFormCadRemessasServidores::ChkOrdenarClick);
    return pagina;
}

QWidget* TFormCadRemessasServidores::montarPaginaProcedimentos() {
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);

    auto* grpRemessa = new QGroupBox(QStringLiteral("1º) INFORME A REMESSA:"));
    auto* formRemessa = new QFormLayout(grpRemessa);
    m_cbAnoProcedimentos = new ComboAnoRemessa;
    m_cbRemessaProcedimentos = new ComboDataset;
    m_cbRemessaProcedimentos->vincular(m_qryRemessas, QStringLiteral("DESCRICAO"));
    formRemessa->addRow(QStringLiteral("&Ano da Remessa:"), m_cbAnoProcedimentos);
    formRemessa->addRow(QStringLiteral("&Descrição da Remessa:"), m_cbRemessaProcedimentos);
    layout->addWidget(grpRemessa);
    connect(m_cbAnoProcedimentos, &QComboBox::activated, this,
            &TFormCadRemessasServidores::CbAnoClick);

    auto* grpLista = new QGroupBox(QStringLiteral("LISTA DE SERVIDORES DA REMESSA"));
    auto* layoutLista = new QHBoxLayout(grpLista);
    auto* esquerda = new QVBoxLayout;
    // This grid shares m_qryServidoresRemessa with the first tab. Its current row selects which
    // servant's procedures appear on the right.
    m_grdServidoresProcedimentos = new ui::GradeDataset;
    m_grdServidoresProcedimentos->vincular(
        m_qryServidoresRemessa, {{QStringLiteral("NUMMATRIC"), QStringLiteral("Matrícula")},
                                 {QStringLiteral("NOME"), QStringLiteral("Nome"), 200},
                                 {QStringLiteral("IDADE"), QStringLiteral("Idade")},
                                 {QStringLiteral("SEXO"), QStringLiteral("Sexo")},
                                 {QStringLiteral("UNIDADE"), QStringLiteral("Unidade")},
                                 {QStringLiteral("DESCRICAO"), QStringLiteral("Remessa")}});
    esquerda->addWidget(m_grdServidoresProcedimentos, 1);
    m_chkOrdenarProcedimentos = new QCheckBox(QStringLiteral("Ordenar por nome"));
    esquerda->addWidget(m_chkOrdenarProcedimentos);
    connect(m_chkOrdenarProcedimentos, &QCheckBox::clicked, this,
            &TFormCadRemessasServidores::ChkOrdenarClick);
    auto* direita = new QVBoxLayout;
    direita->addWidget(new QLabel(QStringLiteral("PROCEDIMENTOS DO SERVIDOR SELECIONADO")));
    m_grdProcedimentosServidor = new ui::GradeDataset;
    m_grdProcedimentosServidor->vincular(
        m_qryProcedimentosServidor,
        {{QStringLiteral("CODPROCEDIMENTO"), QStringLiteral("Código")},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 220}});
    direita->addWidget(m_grdProcedimentosServidor, 1);
    direita->addWidget(botao(Comando::ExcluirProcedimento));
    layoutLista->addLayout(esquerda, 1);
    layoutLista->addLayout(direita, 1);
    layout->addWidget(grpLista, 1);

    auto* grpEscolha = new QGroupBox(QStringLiteral("2º) SELECIONE OS PROCEDIMENTOS:"));
    auto* layoutEscolha = new QVBoxLayout(grpEscolha);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(botao(Comando::MarcaTudoProcedimentos));
    botoes->addWidget(botao(Comando::SelecionarProcedimentos));
    botoes->addWidget(botao(Comando::Desmarcar));
    botoes->addStretch(1);
    layoutEscolha->addLayout(botoes);
    auto* grades = new QHBoxLayout;
    auto* aEscolher = new QVBoxLayout;
    aEscolher->addWidget(new QLabel(QStringLiteral("PROCEDIMENTOS A SELECIONAR:")));
    auto* formGrupo = new QFormLayout;
    m_cbGrupo = new ComboDataset;
    m_cbGrupo->vincular(m_qryGrupos, QStringLiteral("DESCRICAO"));
    formGrupo->addRow(QStringLiteral("&Grupo:"), m_cbGrupo);
    aEscolher->addLayout(formGrupo);
    // Choosing a group reloads the procedures to choose from.
    connect(m_cbGrupo, &ComboDataset::escolhido, this, &TFormCadRemessasServidores::CbGrupoClick);
    m_grdProcedimentos = new ui::GradeDataset;
    m_grdProcedimentos->vincular(m_qryProcedimentos,
                                 {{QStringLiteral("CODPROCEDIMENTO"), QStringLiteral("Código")},
                                  {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 260}});
    m_grdProcedimentos->defineSelecao(ui::GradeDataset::Selecao::Multipla);
    aEscolher->addWidget(m_grdProcedimentos, 1);
    auto* escolhidos = new QVBoxLayout;
    escolhidos->addWidget(new QLabel(QStringLiteral("PROCEDIMENTOS SELECIONADOS")));
    // The model holds no data of its own. mostrarEscolhidos redraws it from m_escolhidos, so table
    // row i is list item i, which BtnDesmarcarClick relies on.
    m_modeloEscolhidos = new QStandardItemModel(0, 2, this);
    m_modeloEscolhidos->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Descrição")});
    m_grdEscolhidos = new QTableView;
    m_grdEscolhidos->setModel(m_modeloEscolhidos);
    m_grdEscolhidos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdEscolhidos->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grdEscolhidos->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grdEscolhidos->horizontalHeader()->setStretchLastSection(true);
    escolhidos->addWidget(m_grdEscolhidos, 1);
    grades->addLayout(aEscolher, 1);
    grades->addLayout(escolhidos, 1);
    layoutEscolha->addLayout(grades, 1);
    layout->addWidget(grpEscolha, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(botao(Comando::Acrescentar));
    rodape->addWidget(botao(Comando::ExcluirTodos));
    layout->addLayout(rodape);
    return pagina;
}

QWidget* TFormCadRemessasServidores::montarPaginaConsulta() {
    auto* pagina = new QWidget;
    auto* layout = new QVBoxLayout(pagina);
    auto* filtros = new QFormLayout;
    m_cbAnoConsulta = new ComboAnoRemessa;
    m_cbRemessaConsulta = new ComboDataset;
    m_cbRemessaConsulta->vincular(m_qryRemessasConsulta, QStringLiteral("DESCRICAO"));
    m_cbServidorConsulta = new ComboDataset;
    m_cbServidorConsulta->vincular(m_qryServidoresConsulta, QStringLiteral("NOME"));
    m_cbUnidadeConsulta = new ComboDataset;
    m_cbUnidadeConsulta->vincular(m_qryUnidadesConsulta, QStringLiteral("SIGLA"));
    filtros->addRow(QStringLiteral("&Ano da Remessa:"), m_cbAnoConsulta);
    filtros->addRow(QStringLiteral("&Descrição da Remessa:"), m_cbRemessaConsulta);
    filtros->addRow(QStringLiteral("&Servidor:"), m_cbServidorConsulta);
    filtros->addRow(QStringLiteral("&Unidade:"), m_cbUnidadeConsulta);
    layout->addLayout(filtros);
    // The consult year drives only the consult batch list, not the shared m_qryRemessas.
    connect(m_cbAnoConsulta, &QComboBox::activated, this,
            &TFormCadRemessasServidores::CbAnoConsultaClick);
    auto* linha = new QHBoxLayout;
    linha->addStretch(1);
    linha->addWidget(botao(Comando::PesquisarConsulta));
    layout->addLayout(linha);
    m_grdConsulta = new ui::GradeDataset;
    m_grdConsulta->setObjectName(QStringLiteral("grdConsulta"));
    // Titled by the column names themselves.
    const auto titulada = [](const char* coluna, int largura = -1) {
        return ui::ColunaGrade{QString::fromLatin1(coluna), QString::fromLatin1(coluna), largura};
    };
    m_grdConsulta->vincular(m_qryConsulta,
                            {titulada("NUMMATRIC"), titulada("NOME", 200), titulada("ANOREMESSA"),
                             titulada("DESREMESSA"), titulada("CODPROCEDIMENTO"),
                             titulada("DESPROCEDIMENTO", 200), titulada("UNIDADE")});
    layout->addWidget(m_grdConsulta, 1);
    return pagina;
}

void TFormCadRemessasServidores::abrirListas() {
    // Order matters here. Units open and their "all" row (-1) is chosen. Both batch lists open
    // through their year handlers; called directly, CbAnoClick has no sender and falls back to the
    // current page. Groups open with -1 chosen, and procedures open with the null group. The first
    // database error skips all remaining steps.
    try {
        m_qryUnidadesPesquisa.abrir();
        m_cbUnidade->selecionar(QStringLiteral("CODUNIDADE"), -1);
        CbAnoConsultaClick();
        CbAnoClick();
        m_qryGrupos.abrir();
        m_cbGrupo->selecionar(QStringLiteral("CODGRUPO"), -1);
        m_qryProcedimentos.abrir();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível ler as listas da remessa."), e);
    }
}

void TFormCadRemessasServidores::closeEvent(QCloseEvent* evento) {
    // Detail datasets are closed before their masters, so no linked detail reopens on a closing
    // master.
    for (db::Dataset* ds :
         {&m_qryProcedimentosServidor, &m_qryServidoresRemessa, &m_qryRemessas, &m_qryPesquisados,
          &m_qryProcedimentos, &m_qryGrupos, &m_qryConsulta, &m_qryRemessasConsulta,
          &m_qryServidoresConsulta, &m_qryUnidadesPesquisa, &m_qryUnidadesConsulta})
        ds->fechar();
    // Pending chosen procedures are dropped when the window closes.
    m_escolhidos.clear();
    TMaster::closeEvent(evento);
}

bool TFormCadRemessasServidores::haRemessa() const {
    // A batch counts as chosen only if the dataset is open, has a current row and the combo shows
    // non-blank text.
    return m_qryRemessas.ativo() && m_qryRemessas.linhaAtual() >= 0 &&
           !m_cbRemessa->currentText().trimmed().isEmpty();
}

bool TFormCadRemessasServidores::gravar(const QString& falha,
                                        const std::function<void(RegrasRemessas&)>& operacao) {
    try {
        RegrasRemessas regras(m_contexto.dm.ADOConnecOracle());
        operacao(regras);
        return true;
    } catch (const RecusaRemessa& recusa) {
        m_contexto.dialogos.aviso(recusa.mensagem());
    } catch (const db::ErroBanco& e) {
        // Nothing of the operation stayed: the rules rolled it back.
        m_contexto.dialogos.erro(falha + e.mensagem());
    }
    return false;
}

qlonglong TFormCadRemessasServidores::remessaAtual() const {
    // Callers check haRemessa or the current row first, since this reads the current row directly.
    return m_qryRemessas.campo(QStringLiteral("CODREMESSA")).comoInteiro();
}

void TFormCadRemessasServidores::CbAnoClick() {
    // Both data-entry pages show the same year.
    auto* origem = qobject_cast<ComboAnoRemessa*>(sender());
    // A direct call has no sender, so the combo of the current tab is taken: tab 1 uses the
    // procedures combo and any other tab uses the servants combo.
    if (!origem)
        origem = m_paginas && m_paginas->currentIndex() == 1 ? m_cbAnoProcedimentos : m_cbAno;
    (origem == m_cbAno ? m_cbAnoProcedimentos : m_cbAno)->setCurrentIndex(origem->currentIndex());
    try {
        m_qryRemessas.fechar();
        // The year comes from the combo; BtnPesquisarConsultaClick reads a null year as "all
        // years". Reopening and moving to the first row also refreshes the enrolments through the
        // master link.
        m_qryRemessas.defineParametro(QStringLiteral("ANO"), origem->ano());
        m_qryRemessas.abrir();
        if (!m_qryRemessas.vazio()) m_qryRemessas.primeiro();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler as remessas."), e);
    }
}

void TFormCadRemessasServidores::CbAnoConsultaClick() {
    try {
        m_qryRemessasConsulta.fechar();
        m_qryRemessasConsulta.defineParametro(QStringLiteral("ANO"), m_cbAnoConsulta->ano());
        m_qryRemessasConsulta.abrir();
        // With no year, the " <TODAS AS REMESSAS>" row sorts first, so primeiro selects it.
        if (!m_qryRemessasConsulta.vazio()) m_qryRemessasConsulta.primeiro();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler as remessas."), e);
    }
}

void TFormCadRemessasServidores::BtnPesquisarClick() {
    // The markers of the statement become conditions whose values are bound.
    QString sql = sqlPesquisados(m_qryPesquisados.conexao().dialeto());
    db::Parametros p;
    if (m_cbSexo->currentText() != QLatin1String("Ambos")) {
        sql.replace(QStringLiteral("/* and SEXO */"), QStringLiteral("AND SEXO = :SEXO"));
        // Only the first letter of the choice is bound, so "Masculino" becomes "M" and "Feminino"
        // becomes "F".
        p.insert(QStringLiteral("SEXO"), m_cbSexo->currentText().left(1));
    }
    const QString minima = m_edtIdadeMin->text().trimmed();
    const QString maxima = m_edtIdadeMax->text().trimmed();
    // Both limits give a range. For example, min 30 and max 50 give "IDADE between :IDADEMIN and
    // :IDADEMAX" bound to 30 and 50. One limit gives >= or <=, and none leaves the marker as a
    // comment.
    if (!minima.isEmpty() && !maxima.isEmpty()) {
        sql.replace(QStringLiteral("/* and IDADE */"),
                    QStringLiteral("AND IDADE between :IDADEMIN and :IDADEMAX"));
        p.insert(QStringLiteral("IDADEMIN"), minima.toInt());
        p.insert(QStringLiteral("IDADEMAX"), maxima.toInt());
    } else if (!minima.isEmpty()) {
        sql.replace(QStringLiteral("/* and IDADE */"), QStringLiteral("AND IDADE >= :IDADEMIN"));
        p.insert(QStringLiteral("IDADEMIN"), minima.toInt());
    } else if (!maxima.isEmpty()) {
        sql.replace(QStringLiteral("/* and IDADE */"), QStringLiteral("AND IDADE <= :IDADEMAX"));
        p.insert(QStringLiteral("IDADEMAX"), maxima.toInt());
    }
    // The unit comes from the dataset's current row, not the combo text. The -1 row ("TODAS AS
    // UNIDADES") adds no condition.
    if (m_qryUnidadesPesquisa.ativo() && m_qryUnidadesPesquisa.linhaAtual() >= 0) {
        const qlonglong unidade =
            m_qryUnidadesPesquisa.campo(QStringLiteral("CODUNIDADE")).comoInteiro();
        if (unidade != -1) {
            sql.replace(QStringLiteral("/* AND CODUNIDADE */"),
                        QStringLiteral("AND CODUNIDADE = :CODUNIDADE"));
            p.insert(QStringLiteral("CODUNIDADE"), unidade);
        }
    }
    try {
        // The dataset is closed before the statement changes; the parameters are then bound to the
        // new statement and it is opened.
        m_qryPesquisados.fechar();
        m_qryPesquisados.defineSql(sql);
        for (auto it = p.constBegin(); it != p.constEnd(); ++it)
            m_qryPesquisados.defineParametro(it.key(), it.value());
        m_qryPesquisados.abrir();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível pesquisar os servidores."),
                                        e);
    }
}

void TFormCadRemessasServidores::BtnMarcaTudoClick() {
    selecionarTudo(m_grdPesquisados);
}

void TFormCadRemessasServidores::BtnSelecionarClick() {
    if (!m_qryPesquisados.ativo() || m_qryPesquisados.vazio()) {
        m_contexto.dialogos.aviso(QStringLiteral("Pesquise os servidores!"));
        return;
    }
    if (!haRemessa()) {
        m_contexto.dialogos.aviso(QStringLiteral("Informe a remessa!"));
        return;
    }
    // The column index is found once. Selected rows are not the current row, so each code is read
    // by row and column.
    const int codigo = m_qryPesquisados.campo(QStringLiteral("CODUSUARIO")).indice();
    QList<qlonglong> servidores;
    for (int linha : m_grdPesquisados->linhasSelecionadas())
        servidores << m_qryPesquisados.valorNaLinha(linha, codigo).toLongLong();
    // The whole selection goes to the rules in one call, and the enrolment grid is reloaded only
    // if the call succeeds.
    if (!gravar(QStringLiteral("Não foi possível salvar!\rErro:"),
                [&](RegrasRemessas& r) { r.inscrever(remessaAtual(), servidores); }))
        return;
    reabrirServidoresRemessa();
}

void TFormCadRemessasServidores::BtnExcluirClick() {
    if (!m_qryServidoresRemessa.ativo() || m_qryServidoresRemessa.vazio()) return;
    // The key is read before the confirmation dialog and used afterwards.
    const QVariant remessa = m_qryServidoresRemessa.valor(QStringLiteral("CODREMESSA"));
    const QVariant servidor = m_qryServidoresRemessa.valor(QStringLiteral("CODUSUARIO"));
    if (!m_contexto.dialogos.confirmar(
            QStringLiteral("Deseja realmente EXCLUIR o servidor ") +
            m_qryServidoresRemessa.campo(QStringLiteral("NOME")).comoTexto() +
            QStringLiteral(" da remessa ") + m_cbRemessa->currentText() +
            QStringLiteral(
                "?\rOs procedimentos do servidor nesta remessa também serão excluídos.")))
        return;
    if (!gravar(QStringLiteral("Não foi possível excluir!\rErro:"),
                [&](RegrasRemessas& r) { r.retirar(remessa.toLongLong(), servidor.toLongLong()); }))
        return;
    reabrirServidoresRemessa();
}

void TFormCadRemessasServidores::reabrirServidoresRemessa() {
    try {
        m_qryServidoresRemessa.fechar();
        // Starts from the unreplaced statement. When ordering is checked, the marker becomes an
        // ORDER BY on batch description and then servant name.
        QString sql = kSqlServidoresRemessa;
        if (m_chkOrdenar->isChecked())
            sql.replace(QStringLiteral("/* order by */"),
                        QStringLiteral("order by ") +
                            m_qryServidoresRemessa.conexao().dialeto().ordemAlfabetica(
                                QStringLiteral("R.DESCRICAO")) +
                            QStringLiteral(", ") +
                            m_qryServidoresRemessa.conexao().dialeto().ordemAlfabetica(
                                QStringLiteral("ES.NOME")));
        m_qryServidoresRemessa.defineSql(sql);
        // Opens only when a batch row exists; otherwise the dataset stays closed and both grids
        // are empty.
        if (m_qryRemessas.ativo() && m_qryRemessas.linhaAtual() >= 0) {
            m_qryServidoresRemessa.defineParametro(QStringLiteral("CODREMESSA"), remessaAtual());
            m_qryServidoresRemessa.abrir();
        }
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível ler os servidores da remessa."), e);
    }
}

void TFormCadRemessasServidores::ChkOrdenarClick(bool marcado) {
    // Whichever checkbox was clicked, both end up with the same state.
    m_chkOrdenar->setChecked(marcado);
    m_chkOrdenarProcedimentos->setChecked(marcado);
    reabrirServidoresRemessa();
}

void TFormCadRemessasServidores::CbGrupoClick() {
    try {
        m_qryProcedimentos.fechar();
        QVariant grupo = kNuloInteiro;
        if (m_qryGrupos.ativo() && m_qryGrupos.linhaAtual() >= 0) {
            const qlonglong codigo = m_qryGrupos.campo(QStringLiteral("CODGRUPO")).comoInteiro();
            if (codigo != -1) grupo = codigo;
        }
        m_qryProcedimentos.defineParametro(QStringLiteral("CODGRUPO1"), grupo);
        m_qryProcedimentos.defineParametro(QStringLiteral("CODGRUPO"), grupo);
        m_qryProcedimentos.abrir();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler os procedimentos."),
                                        e);
    }
}

void TFormCadRemessasServidores::BtnMarcaTudoProcClick() {
    selecionarTudo(m_grdProcedimentos);
}

void TFormCadRemessasServidores::BtnSelecionarProcClick() {
    if (!m_qryProcedimentos.ativo()) return;
    const int codigo = m_qryProcedimentos.campo(QStringLiteral("CODPROCEDIMENTO")).indice();
    const int descricao = m_qryProcedimentos.campo(QStringLiteral("DESCRICAO")).indice();
    // Each selected row adds its code and description to m_escolhidos. Both are read by column
    // index because the rows are not current.
    for (int linha : m_grdProcedimentos->linhasSelecionadas())
        m_escolhidos.append({m_qryProcedimentos.valorNaLinha(linha, codigo).toLongLong(),
                             m_qryProcedimentos.valorNaLinha(linha, descricao).toString()});
    mostrarEscolhidos();
}

void TFormCadRemessasServidores::BtnDesmarcarClick() {
    // Removes the list item at the table's current row. With no current index, the row is -1 and
    // nothing happens.
    const int linha = m_grdEscolhidos->currentIndex().row();
    if (linha < 0 || linha >= m_escolhidos.size()) return;
    m_escolhidos.removeAt(linha);
    mostrarEscolhidos();
}

void TFormCadRemessasServidores::mostrarEscolhidos() {
    // Empties the model and rebuilds it in list order.
    m_modeloEscolhidos->setRowCount(0);
    for (const auto& p : m_escolhidos)
        m_modeloEscolhidos->appendRow(
            {new QStandardItem(QString::number(p.codigo)), new QStandardItem(p.descricao)});
}

void TFormCadRemessasServidores::BtnAcrescentarClick() {
    QList<qlonglong> procedimentos;
    for (const auto& p : m_escolhidos) procedimentos << p.codigo;
    // Without a chosen batch, code 0 is passed to the rules.
    const qlonglong remessa = haRemessa() ? remessaAtual() : 0;
    if (!gravar(QStringLiteral("Não foi possível salvar!\rErro:"),
                [&](RegrasRemessas& r) { r.acrescentarProcedimentos(remessa, procedimentos); }))
        return;
    // The chosen list is cleared only after a successful write. The success message follows the
    // reload even when that reload fails.
    m_escolhidos.clear();
    mostrarEscolhidos();
    try {
        m_qryProcedimentosServidor.reabrir();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler os procedimentos."),
                                        e);
    }
    m_contexto.dialogos.informacao(QStringLiteral("Procedimentos acrescentados com sucesso!"));
}

void TFormCadRemessasServidores::BtnExcluirTodosClick() {
    // Without a chosen batch this returns silently. The confirmation names the batch shown on the
    // procedures tab.
    if (!haRemessa()) return;
    if (!m_contexto.dialogos.confirmar(
            QStringLiteral("Deseja realmente EXCLUIR todos os procedimentos da remessa ") +
            m_cbRemessaProcedimentos->currentText() + QStringLiteral("?")))
        return;
    const qlonglong remessa = remessaAtual();
    if (!gravar(QStringLiteral("Não foi possível excluir!\rErro:"),
                [&](RegrasRemessas& r) { r.excluirProcedimentos(remessa); }))
        return;
    // The success message comes before the reload of the servant's procedures.
    m_contexto.dialogos.informacao(QStringLiteral("Procedimentos excluídos com sucesso!"));
    try {
        m_qryProcedimentosServidor.reabrir();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler os procedimentos."),
                                        e);
    }
}

void TFormCadRemessasServidores::BtnExcluirProcedimentoClick() {
    if (!m_qryProcedimentosServidor.ativo() || m_qryProcedimentosServidor.vazio()) return;
    const db::Dataset& p = m_qryProcedimentosServidor;
    if (!m_contexto.dialogos.confirmar(
            QStringLiteral("Deseja realmente EXCLUIR o procedimento ") +
            p.campo(QStringLiteral("CODPROCEDIMENTO")).comoTexto() +
            QStringLiteral(" do servidor ") +
            m_qryServidoresRemessa.campo(QStringLiteral("NOME")).comoTexto() + QStringLiteral("?")))
        return;
    // The key comes from the current procedure row, while the confirmation text takes the servant
    // name from the current enrolment row.
    const ProcedimentoDaRemessa escolhido{p.campo(QStringLiteral("CODREMESSA")).comoInteiro(),
                                          p.campo(QStringLiteral("CODUSUARIO")).comoInteiro(),
                                          p.campo(QStringLiteral("CODPROCEDIMENTO")).comoInteiro()};
    if (!gravar(QStringLiteral("Não foi possível excluir!\rErro:"),
                [&](RegrasRemessas& r) { r.excluirProcedimento(escolhido); }))
        return;
    try {
        m_qryProcedimentosServidor.reabrir();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler os procedimentos."),
                                        e);
    }
}

void TFormCadRemessasServidores::mostrarConsulta() {
    try {
        // The two lists are opened only on the first visit. The selection is reset to -1 on every
        // visit, and -1 is the value the search treats as no filter.
        if (!m_qryServidoresConsulta.ativo()) m_qryServidoresConsulta.abrir();
        if (!m_qryUnidadesConsulta.ativo()) m_qryUnidadesConsulta.abrir();
        m_cbServidorConsulta->selecionar(QStringLiteral("NUMMATRIC"), -1);
        m_cbUnidadeConsulta->selecionar(QStringLiteral("CODUNIDADE"), -1);
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler as listas."), e);
    }
}

void TFormCadRemessasServidores::BtnPesquisarConsultaClick() {
    QString sql = kSqlConsulta;
    db::Parametros p;
    // Yields a null QVariant when the list is closed or has no current row, and a null adds no
    // condition.
    auto atual = [](const db::Dataset& ds, const char* campo) -> QVariant {
        if (!ds.ativo() || ds.linhaAtual() < 0) return {};
        return ds.valor(QString::fromLatin1(campo));
    };
    // The servant is chosen by matriculation, so homonyms stay apart.
    const QVariant matricula = atual(m_qryServidoresConsulta, "NUMMATRIC");
    // For example, choosing only a unit appends just " and ES.CODUNIDADE = :CODUNIDADE". Servant,
    // batch and year left on "all" add nothing.
    if (!matricula.isNull() && matricula.toLongLong() != -1) {
        sql += QStringLiteral(" and ES.NUMMATRIC = :NUMMATRIC");
        p.insert(QStringLiteral("NUMMATRIC"), matricula);
    }
    // The year comes from the combo itself; a null means all years.
    const QVariant ano = m_cbAnoConsulta->ano();
    if (!ano.isNull()) {
        sql += QStringLiteral(" and RR.ANOREMESSA = :ANOREMESSA");
        p.insert(QStringLiteral("ANOREMESSA"), ano);
    }
    const QVariant remessa = atual(m_qryRemessasConsulta, "CODREMESSA");
    if (!remessa.isNull() && remessa.toLongLong() != -1) {
        sql += QStringLiteral(" and RRP.CODREMESSA = :CODREMESSA");
        p.insert(QStringLiteral("CODREMESSA"), remessa);
    }
    const QVariant unidade = atual(m_qryUnidadesConsulta, "CODUNIDADE");
    if (!unidade.isNull() && unidade.toLongLong() != -1) {
        sql += QStringLiteral(" and ES.CODUNIDADE = :CODUNIDADE");
        p.insert(QStringLiteral("CODUNIDADE"), unidade.toLongLong());
    }
    try {
        m_qryConsulta.fechar();
        m_qryConsulta.defineSql(sql);
        for (auto it = p.constBegin(); it != p.constEnd(); ++it)
            m_qryConsulta.defineParametro(it.key(), it.value());
        m_qryConsulta.abrir();
        // An empty result is reported with a warning instead of an empty grid alone.
        if (m_qryConsulta.vazio())
            m_contexto.dialogos.aviso(QStringLiteral("Não há registros para esta pesquisa!"));
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível consultar."), e);
    }
}

}  // namespace rh::medical
