/*
 * Maintains sector-head records: `m_qResponsaveis` holds one RECH_RESPONSAVEIS row at a time, and
 * the sector and servant lookups are reopened by the codes that row carries. Each command body
 * runs inside `m_protecao` and is followed by `AjBtnLotacoes`, which refreshes the command table,
 * the data panel and the entry and exit groups. The commands set `m_operacao` and put the row into
 * insert or edit mode. `salvar` then writes pending text, builds a `NomeacaoChefia` or
 * `DesligamentoChefia` and passes it to the `RegrasLotacoes` call that matches the operation, and
 * `esvaziar` resets the window. All three searches go through `localizarNaUnidade`, which keeps
 * non-administrators to the session's unit.
 */
#include "assignments/janelas/TForm_ChefiasSetor.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>

#include "assignments/janelas/ComandosLotacao.h"
#include "framework/cadastro/ConstrutorFormulario.h"
#include "framework/pesquisa/Pesquisas.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/RegistroJanelas.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/EditorData.h"

namespace rh::assignments {

using namespace mensagens;

namespace {

// Field and parameter names shared by the datasets; CODSETOR is both a sector's key and, in
// kSqlServidores, the sector a servant already heads.
const QString kCodResponsavel = QStringLiteral("CODRESPONSAVEL");
const QString kCodSetor = QStringLiteral("CODSETOR");
const QString kCodUsuario = QStringLiteral("CODUSUARIO");
// A record counts as active only when SITUACAO equals kAtivo exactly; ativo() compares against it,
// and inserir and designar write it into new rows.
const QString kSituacao = QStringLiteral("SITUACAO");
const QString kAtivo = QStringLiteral("ATIVO");
// Shown by pesquisarServidor when the chosen servant already has an active head record.
const QString kJaEChefe = QStringLiteral("Este servidor já é chefe de setor. Verifique!");

// The sector with its current head; DENOMINACAO is the sector's own.
const QString kSqlSetores = QStringLiteral(
    "SELECT UNIDADE, CODSETOR, DESCRICAO, NIVEL, RAMAL, SALA, PERTENCE, DENOMINACAO, (select "
    "NOMESERVIDOR from RECH_VW_RESPONSAVEIS where CODSETOR = ES.CODSETOR and SITUACAO = 'ATIVO') "
    "NOME_CHEFE_SETOR FROM VORK_VW_SETORES ES WHERE SITUACAO='ATIVO' AND CODSETOR = :CODSETOR");
// The same sub-query as in kSqlSetores, but written against the view name so the search screen can
// compare it and list it as NOME_CHEFE_SETOR.
const QString kChefeDoSetor = QStringLiteral(
    "(select NOMESERVIDOR from RECH_VW_RESPONSAVEIS where CODSETOR = VORK_VW_SETORES.CODSETOR "
    "and SITUACAO = 'ATIVO')");
// The servant with the sector he or she heads.
const QString kSqlServidores = QStringLiteral(
    "SELECT ES.NOME, ES.CODUSUARIO, ES.NUMMATRIC, (select CODSETOR from RECH_VW_RESPONSAVEIS RR "
    "where RR.CODSERVIDOR = ES.CODUSUARIO and SITUACAO = 'ATIVO') CODSETOR FROM "
    "VORK_VW_SERVIDORES ES WHERE ES.CODUSUARIO = :CODUSUARIO");
// Shared by the empty base query and the search screen, so both list the same columns.
const QString kColunasResponsaveis = QStringLiteral(
    "CODRESPONSAVEL, CODSERVIDOR, NOMESERVIDOR, MATRICULA, CODSETOR, NOMESETOR, UNIDADEESCOLAR, "
    "DENOMINACAO, NIVEL, DATAINCLUSAO, DATAEXCLUSAO, SITUACAO, NUMPORTARIA, DATAPORTARIA");

// Fields a search offers and shows, with their headings.
void marcarPesquisaveis(db::Dataset& ds,
                        std::initializer_list<std::pair<const char*, const char*>> campos) {
    // Each pair is a field name and an optional heading; a null heading leaves the field's rotulo
    // as it was.
    for (const auto& [nome, rotulo] : campos) {
        db::DefCampo& d = ds.definirCampo(QString::fromLatin1(nome));
        d.tag = 2;
        if (rotulo) d.rotulo = QString::fromUtf8(rotulo);
    }
}

void pintar(QGroupBox* grupo, bool habilitado) {
    // Fields of a group that cannot be edited now are painted pale green.
    for (QWidget* w : grupo->findChildren<QWidget*>()) {
        // Only bound editors are recoloured; labels, buttons and other children keep their
        // palette.
        if (!dynamic_cast<ui::EditorVinculado*>(w)) continue;
        QPalette p = w->palette();
        // An enabled group takes the Base colour of its top-level window, which undoes an earlier
        // pale paint.
        p.setColor(QPalette::Base, habilitado ? grupo->window()->palette().color(QPalette::Base)
                                              : QColor(0xC0, 0xDC, 0xC0));
        w->setPalette(p);
    }
}

}  // namespace

// All five database members share the Oracle connection of the data module.
TForm_ChefiasSetor::TForm_ChefiasSetor(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMaster(parent),
      m_contexto(contexto),
      m_regras(contexto.dm.ADOConnecOracle()),
      m_qResponsaveis(contexto.dm.ADOConnecOracle()),
      m_qrySetores(contexto.dm.ADOConnecOracle()),
      m_qryServidores(contexto.dm.ADOConnecOracle()),
      m_qryPesqResponsaveis(contexto.dm.ADOConnecOracle()),
      m_protecao(*this, contexto.dialogos) {
    // After a database error, the restoration below empties the window and refreshes the commands,
    // so no half-made insert or edit survives.
    m_protecao.defineFalha(kErroNoBanco);
    m_protecao.defineRestauracao([this] {
        esvaziar();
        AjBtnLotacoes();
    });
    setObjectName(QStringLiteral("Form_ChefiasSetor"));
    setWindowTitle(QStringLiteral("CADASTRO DE CHEFIAS DOS SETORES"));
    setProperty(nucleo::kPropriedadeModalPropria, true);

    m_qResponsaveis.setObjectName(QStringLiteral("QResponsaveis"));
    // Reads the row whose key is the parameter; inserir reopens it with 0 before appending its new
    // row.
    m_qResponsaveis.defineSql(
        QStringLiteral("select * from RECH_RESPONSAVEIS where CODRESPONSAVEL=:CODRESPONSAVEL"));
    m_qResponsaveis.defineTabelaAtualizacao(QStringLiteral("RECH_RESPONSAVEIS"));
    m_qResponsaveis.defineParametro(kCodResponsavel, 0.0);
    // SITUACAO is marked read-only, so the bound Situação field shows what inserir, designar and
    // desativar write.
    m_qResponsaveis.definirCampo(kSituacao).somenteLeitura = true;
    m_qrySetores.setObjectName(QStringLiteral("QrySetores"));
    m_qrySetores.defineSql(kSqlSetores);
    m_qrySetores.defineParametro(kCodSetor, 0);
    // The search offers the sector's name and current head under new headings; the other fields
    // keep theirs.
    marcarPesquisaveis(m_qrySetores, {{"DESCRICAO", "NOME DO SETOR"},
                                      {"UNIDADE", nullptr},
                                      {"NOME_CHEFE_SETOR", "CHEFE DO SETOR"},
                                      {"NIVEL", nullptr},
                                      {"RAMAL", nullptr},
                                      {"SALA", nullptr},
                                      {"PERTENCE", nullptr}});
    // The head's name is a sub-query: the search compares the sub-query.
    m_qrySetores.definirCampo(QStringLiteral("NOME_CHEFE_SETOR")).origem = kChefeDoSetor;
    // Servant lookup: the CODSETOR it returns is what pesquisarServidor checks to refuse a servant
    // who already heads a sector.
    m_qryServidores.setObjectName(QStringLiteral("QryServidores"));
    m_qryServidores.defineSql(kSqlServidores);
    m_qryServidores.defineParametro(kCodUsuario, 0);
    marcarPesquisaveis(m_qryServidores, {{"NOME", "NOME DO SERVIDOR"}, {"NUMMATRIC", "MATRICULA"}});
    m_qryPesqResponsaveis.setObjectName(QStringLiteral("QryPesqResponsaveis"));
    // The 0 = 1 condition yields the right columns with no rows; rows come only from the search
    // screen.
    m_qryPesqResponsaveis.defineSql(QStringLiteral("select ") + kColunasResponsaveis +
                                    QStringLiteral(" from RECH_VW_RESPONSAVEIS where 0 = 1"));
    marcarPesquisaveis(m_qryPesqResponsaveis, {{"NOMESERVIDOR", nullptr},
                                               {"MATRICULA", nullptr},
                                               {"NOMESETOR", nullptr},
                                               {"UNIDADEESCOLAR", "UNIDADE"},
                                               {"DENOMINACAO", nullptr},
                                               {"NIVEL", nullptr},
                                               {"DATAINCLUSAO", "DATA INCLUSAO"},
                                               {"DATAEXCLUSAO", "DATA EXCLUSAO"},
                                               {"SITUACAO", nullptr},
                                               {"NUMPORTARIA", "NUM.PORTARIA"},
                                               {"DATAPORTARIA", "DATA PORTARIA"}});
    // montar must run first, because AjBtnLotacoes and Mudar_Cor use the command table, panel and
    // groups it creates.
    montar();
    AjBtnLotacoes();
    Mudar_Cor();
}

TForm_ChefiasSetor::~TForm_ChefiasSetor() = default;

void TForm_ChefiasSetor::montar() {
    auto* central = new QWidget;
    setCentralWidget(central);
    framework::ConstrutorFormulario f(*central, &m_contexto.dialogos);
    // The command table runs each body through m_protecao, in the same way the Btn...Click slots
    // do.
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    using E = ui::Efeito;
    // Recomputed on every refresh from the session's read-only flag and whether the head record is
    // in insert or edit mode.
    const auto estado = [this] {
        return estadoBotoes(m_contexto.sessao.somenteConsulta(), m_qResponsaveis.editando());
    };
    // Each entry gives text, hint, shortcut, body, effect kind and the EstadoBotoes flag that
    // enables it; Sair has no body in this list.
    f.botoes(criarComandos<TForm_ChefiasSetor>(
        *this, *m_comandos, estado,
        {
            {"&Inserir", "Inserir Nova Chefia", QKeySequence(Qt::Key_F2),
             &TForm_ChefiasSetor::inserir, E::Edicao, &EstadoBotoes::alteracoes},
            {"&Alterar", "Alterar Dados desta chefia", QKeySequence(Qt::Key_F3),
             &TForm_ChefiasSetor::alterar, E::Edicao, &EstadoBotoes::alteracoes},
            {"&Designação", "Designar Chefia para outro servidor", QKeySequence(Qt::Key_F4),
             &TForm_ChefiasSetor::designar, E::Edicao, &EstadoBotoes::alteracoes},
            {"Desa&tivar", "Desativar Chefia deste setor", QKeySequence(Qt::Key_F6),
             &TForm_ChefiasSetor::desativar, E::Edicao, &EstadoBotoes::alteracoes},
            {"&Excluir", "Excluir registro de chefia", QKeySequence(), &TForm_ChefiasSetor::excluir,
             E::Gravacao, &EstadoBotoes::alteracoes},
            {"&Salvar", "Salvar", QKeySequence(QStringLiteral("Ctrl+S")),
             &TForm_ChefiasSetor::salvar, E::Gravacao, &EstadoBotoes::salvarCancelar},
            {"&Cancelar", "Cancelar", QKeySequence(), &TForm_ChefiasSetor::cancelar, E::Descarte,
             &EstadoBotoes::salvarCancelar},
            {"&Pesquisar", "Pesquisar", QKeySequence(Qt::Key_F5), &TForm_ChefiasSetor::pesquisar,
             E::Consulta, &EstadoBotoes::pesquisar},
            {"Sai&r", "Sair", QKeySequence(), nullptr, E::Consulta, &EstadoBotoes::sair},
        }));
    // A new head record chooses sector and servant; a hand-over the new
    // servant only; a correction or a relief neither.
    const auto escolhe = [this, estado](const QString& operacoesQueEscolhem) {
        // This is a substring test on a '|'-joined list of operations. The empty-operation check
        // is needed because every string contains the empty one.
        return [this, estado, operacoesQueEscolhem] {
            return estado().pesquisasDeCampo && !m_operacao.isEmpty() &&
                   operacoesQueEscolhem.contains(m_operacao);
        };
    };
    // The sector search is enabled only while a new head record is being inserted.
    QAction* pesqSetor = m_comandos->adicionar({.id = kPesqSetor,
                                                .texto = QStringLiteral("Pesq.Set&or"),
                                                .executar = [this] { pesquisarSetor(); },
                                                .habilitado = escolhe(operacoes::kInserir)});
    // The servant search is enabled while inserting or during a hand-over (kRelotar).
    QAction* pesqServidor = m_comandos->adicionar(
        {.id = kPesqServidor,
         .texto = QStringLiteral("Pesq.Ser&vidor"),
         .executar = [this] { pesquisarServidor(); },
         .habilitado = escolhe(operacoes::kInserir + QLatin1Char('|') + operacoes::kRelotar)});

    m_grpSetor = f.grupo(QStringLiteral("SETOR"));
    m_nomeSetor =
        f.campo(QStringLiteral("Nome do setor:"), m_qrySetores, QStringLiteral("DESCRICAO"));
    m_chefeAtual = f.campo(QStringLiteral("Chefe atual deste setor:"), m_qrySetores,
                           QStringLiteral("NOME_CHEFE_SETOR"));
    f.campo(QStringLiteral("Denominação do Cargo/Função:"), m_qrySetores,
            QStringLiteral("DENOMINACAO"));
    f.campo(QStringLiteral("Unidade:"), m_qrySetores, QStringLiteral("UNIDADE"));
    // Adds the search action to the group as a button; m_btnPesqSetor is then used by focar and by
    // the tab order.
    m_btnPesqSetor = f.botao(pesqSetor);
    f.fechar();
    m_grpServidor = f.grupo(QStringLiteral("SERVIDOR"));
    m_nomeServidor = f.campo(QStringLiteral("Servidor:"), m_qryServidores, QStringLiteral("NOME"));
    m_btnPesqServidor = f.botao(pesqServidor);
    f.fechar();

    // The panel holds the entry and exit groups and the situation field. AjBtnLotacoes enables the
    // panel as a whole and each group by m_entrada and m_saida.
    m_painelDados = f.painel();
    m_grpEntrada = f.grupo(QStringLiteral("ENTRADA"));
    // Builds a date editor bound to one m_qResponsaveis field, parented to the builder's current
    // container.
    auto data = [&](const QString& campo) {
        auto* e = new ui::EditorData(m_contexto.dialogos, f.pai());
        e->vincular(m_qResponsaveis, campo);
        return e;
    };
    m_dataInicio = f.linha(QStringLiteral("Data I&nicio:"), data(QStringLiteral("DATAINCLUSAO")));
    m_numPortaria =
        f.campo(QStringLiteral("Nº Portaria:"), m_qResponsaveis, QStringLiteral("NUMPORTARIA"));
    m_dataPortaria =
        f.linha(QStringLiteral("Data Portaria:"), data(QStringLiteral("DATAPORTARIA")));
    f.fechar();
    m_grpSaida = f.grupo(QStringLiteral("SAÍDA"));
    m_dataSaida = f.linha(QStringLiteral("Data Saída:"), data(QStringLiteral("DATAEXCLUSAO")));
    m_numPortariaSaida = f.campo(QStringLiteral("Nº Portaria:"), m_qResponsaveis,
                                 QStringLiteral("NUMPORTARIASAIDA"));
    m_dataPortariaSaida =
        f.linha(QStringLiteral("Data Portaria:"), data(QStringLiteral("DATAPORTARIASAIDA")));
    f.fechar();
    m_situacao = f.campo(QStringLiteral("Situação:"), m_qResponsaveis, kSituacao);
    f.fechar();
    f.esticar();
    // Names copied from the lookups are display-only; sector and servant change only through the
    // search buttons.
    for (ui::EditorCampo* e : {m_nomeSetor, m_chefeAtual, m_nomeServidor})
        e->setFocusPolicy(Qt::NoFocus);
    // Tab order runs from the two searches through the entry dates and decree to the exit fields.
    framework::ConstrutorFormulario::ordemTabulacao(
        {m_btnPesqSetor, m_btnPesqServidor, m_dataInicio, m_numPortaria, m_dataPortaria,
         m_dataSaida, m_numPortariaSaida, m_dataPortariaSaida});
    resize(640, 520);
}

// Maps a command to its QAction through the command table, so it is valid only after montar.
QAction* TForm_ChefiasSetor::acao(Comando comando) const {
    return m_comandos->acao(comando);
}

// Refreshes the command and group state on every show, including after abrirNoRegistro ran on a
// hidden window.
void TForm_ChefiasSetor::showEvent(QShowEvent* evento) {
    TMaster::showEvent(evento);
    AjBtnLotacoes();
}

// Returns the highest code among the servant's active head records in the unfiltered view, or 0
// when none exist, because a null MAX converts to 0.
qlonglong TForm_ChefiasSetor::chefiaAtual(db::Conexao& conexao, qlonglong codServidor) {
    return conexao
        .valor(QStringLiteral("SELECT MAX(CODRESPONSAVEL) FROM RECH_VW_RESPONSAVEIS_SEMFILTRO "
                              "WHERE CODSERVIDOR = :CODSERVIDOR AND SITUACAO = 'ATIVO'"),
               {{QStringLiteral("CODSERVIDOR"), codServidor}})
        .toLongLong();
}

// Empties first, so any earlier edit is dropped. When the code finds no row, the lookups stay
// closed and only the empty record remains open.
void TForm_ChefiasSetor::abrirNoRegistro(qlonglong codResponsavel) {
    esvaziar();
    abrirResponsavel(codResponsavel);
    if (!m_qResponsaveis.vazio()) {
        abrirSetor(m_qResponsaveis.valor(kCodSetor));
        abrirServidor(m_qResponsaveis.valor(kCodUsuario));
    }
    AjBtnLotacoes();
}

void TForm_ChefiasSetor::abrirResponsavel(const QVariant& codResponsavel) {
    m_qResponsaveis.fechar();
    m_qResponsaveis.defineParametro(kCodResponsavel, codResponsavel.toDouble());
    m_qResponsaveis.abrir();
}

void TForm_ChefiasSetor::abrirSetor(const QVariant& codSetor) {
    // Replaces the command with one bound to the given code; searches pass 0 when nothing was
    // chosen.
    m_qrySetores.defineComando({kSqlSetores, {{kCodSetor, codSetor.toLongLong()}}});
    m_qrySetores.abrir();
}

void TForm_ChefiasSetor::abrirServidor(const QVariant& codUsuario) {
    m_qryServidores.defineComando({kSqlServidores, {{kCodUsuario, codUsuario.toLongLong()}}});
    m_qryServidores.abrir();
}

// The data panel follows the same pesquisasDeCampo flag as the field searches, while the groups
// keep the choice of the last habilitarGrupos call.
void TForm_ChefiasSetor::AjBtnLotacoes() {
    m_comandos->atualizar();
    m_painelDados->setEnabled(
        estadoBotoes(m_contexto.sessao.somenteConsulta(), m_qResponsaveis.editando())
            .pesquisasDeCampo);
    m_grpEntrada->setEnabled(m_entrada);
    m_grpSaida->setEnabled(m_saida);
}

// Stores the choice so AjBtnLotacoes can reapply it after each command and gravar can tell an
// entry correction from an exit correction.
void TForm_ChefiasSetor::habilitarGrupos(bool entrada, bool saida) {
    m_entrada = entrada;
    m_saida = saida;
    m_grpEntrada->setEnabled(entrada);
    m_grpSaida->setEnabled(saida);
    Mudar_Cor();
}

// Colours follow m_entrada and m_saida, not the groups' enabled state, so disabling the whole
// panel does not repaint them.
void TForm_ChefiasSetor::Mudar_Cor() {
    pintar(m_grpEntrada, m_entrada);
    pintar(m_grpSaida, m_saida);
}

void TForm_ChefiasSetor::esvaziar() {
    m_operacao.clear();
    m_chefiaADesligar = 0;
    // A pending insert or edit is cancelled before the dataset closes, so the unsaved row is
    // dropped rather than carried into the next record.
    if (m_qResponsaveis.editando()) m_qResponsaveis.cancelar();
    m_qrySetores.fechar();
    m_qryServidores.fechar();
    m_qResponsaveis.fechar();
    // Both groups are reopened so the next command starts from a neutral state before narrowing
    // them.
    habilitarGrupos(true, true);
}

// Reads SITUACAO of the current row; a null or missing value counts as not active.
bool TForm_ChefiasSetor::ativo() const {
    return m_qResponsaveis.valor(kSituacao).toString() == kAtivo;
}

// Fails with kTabelaVazia when no row is open. With a non-empty refusal, it also fails and shows
// that text for a row that is not active; alterar passes none, so relieved rows can be corrected.
bool TForm_ChefiasSetor::exigirRegistro(const QString& recusa) {
    if (!m_qResponsaveis.ativo() || m_qResponsaveis.vazio()) {
        m_contexto.dialogos.informacao(kTabelaVazia);
        return false;
    }
    if (!recusa.isEmpty() && !ativo()) {
        m_contexto.dialogos.aviso(recusa);
        return false;
    }
    return true;
}

// Moves focus to the widget for the field named in a refusal; focarCampo picks it from these four.
void TForm_ChefiasSetor::focar(CampoLotacao campo) {
    focarCampo(campo, {m_btnPesqServidor, m_btnPesqSetor, m_dataInicio, m_dataSaida});
}

// ---------------------------------------------------------------- commands

// A database failure reaches the window's protected action, which shows
// "Erro no banco de Dados" with the driver's text and drops the edit (the
// rules rolled back what they began); a refusal of the rules keeps it.
void TForm_ChefiasSetor::BtnPesqSetorClick() {
    m_protecao.executar([this] { pesquisarSetor(); });
    // Runs whether the body finished, was refused or failed, so commands and groups always match
    // the new state.
    AjBtnLotacoes();
}
void TForm_ChefiasSetor::BtnPesqServidorClick() {
    m_protecao.executar([this] { pesquisarServidor(); });
    AjBtnLotacoes();
}
void TForm_ChefiasSetor::BtnPesquisarClick() {
    m_protecao.executar([this] { pesquisar(); });
    AjBtnLotacoes();
}
void TForm_ChefiasSetor::BtnInserirClick() {
    m_protecao.executar([this] { inserir(); });
    AjBtnLotacoes();
}
void TForm_ChefiasSetor::BtnAlterarClick() {
    m_protecao.executar([this] { alterar(); });
    AjBtnLotacoes();
}
void TForm_ChefiasSetor::BtnDesignacaoClick() {
    m_protecao.executar([this] { designar(); });
    AjBtnLotacoes();
}
void TForm_ChefiasSetor::BtnDesativarClick() {
    m_protecao.executar([this] { desativar(); });
    AjBtnLotacoes();
}
void TForm_ChefiasSetor::BtnSalvarClick() {
    m_protecao.executar([this] { salvar(); });
    AjBtnLotacoes();
}
void TForm_ChefiasSetor::BtnExcluirClick() {
    m_protecao.executar([this] { excluir(); });
    AjBtnLotacoes();
}
void TForm_ChefiasSetor::BtnCancelarClick() {
    m_protecao.executar([this] { cancelar(); });
    AjBtnLotacoes();
}

// ---------------------------------------------------------------- searches

bool TForm_ChefiasSetor::localizarNaUnidade(db::Dataset& lista, const db::Comando& base,
                                            const QString& tabela, const QString& titulo,
                                            const QString& colunas, const QString& condicao) {
    // Administrators search everywhere; other users get the unit appended. Example: with unit 7
    // and condition SITUACAO='ATIVO' AND, the result is SITUACAO='ATIVO' AND CODUNIDADE=7 AND, so
    // each condition passed in ends with AND or is empty.
    const QString unidade =
        m_contexto.sessao.administrador()
            ? QString()
            : QStringLiteral("CODUNIDADE=%1 AND ").arg(m_contexto.sessao.CodUnidade);
    // Opens the list on the base command only when it is closed, so the search starts from an open
    // dataset.
    if (!lista.ativo()) {
        lista.defineComando(base);
        lista.abrir();
    }
    // The result tells callers whether the user chose a row.
    return framework::Localizar(m_contexto, lista, base,
                                {tabela, titulo, colunas, condicao + unidade});
}

// The search runs on m_qrySetores itself; afterwards the lookup is reopened on the chosen sector's
// code, or on 0 when nothing was chosen.
void TForm_ChefiasSetor::pesquisarSetor() {
    const bool escolhido = localizarNaUnidade(
        m_qrySetores, {kSqlSetores, {{kCodSetor, 0}}}, QStringLiteral("VORK_VW_SETORES"),
        QStringLiteral("CONSULTA SETORES"),
        QStringLiteral("UNIDADE, CODSETOR, DESCRICAO, NIVEL, RAMAL, SALA, PERTENCE, "
                       "DENOMINACAO, ") +
            kChefeDoSetor + QStringLiteral(" NOME_CHEFE_SETOR"),
        QStringLiteral("SITUACAO='ATIVO' AND "));
    QVariant codigo = 0;
    if (escolhido && !m_qrySetores.vazio()) {
        codigo = m_qrySetores.valor(kCodSetor);
        // Outside insert or edit mode, the choice only changes what is displayed; it is written
        // into the record only while editing.
        if (m_qResponsaveis.editando()) m_qResponsaveis.campo(kCodSetor).defineValor(codigo);
    }
    abrirSetor(codigo);
}

void TForm_ChefiasSetor::pesquisarServidor() {
    const bool escolhido = localizarNaUnidade(
        m_qryServidores, {kSqlServidores, {{kCodUsuario, 0}}}, QStringLiteral("VORK_VW_SERVIDORES"),
        QStringLiteral("CONSULTA SERVIDORES"),
        QStringLiteral("NOME, CODUSUARIO, NUMMATRIC, (select CODSETOR from "
                       "RECH_VW_RESPONSAVEIS RR where RR.CODSERVIDOR = "
                       "VORK_VW_SERVIDORES.CODUSUARIO and SITUACAO = 'ATIVO') CODSETOR"),
        QString());
    QVariant codigo = 0;
    if (escolhido && !m_qryServidores.vazio()) {
        // A non-null CODSETOR means the servant already heads a sector. The window warns, leaves
        // the record untouched and reopens the lookup with 0.
        if (!m_qryServidores.valor(kCodSetor).isNull()) {
            m_contexto.dialogos.aviso(kJaEChefe);
        } else {
            codigo = m_qryServidores.valor(kCodUsuario);
            if (m_qResponsaveis.editando()) m_qResponsaveis.campo(kCodUsuario).defineValor(codigo);
        }
    }
    abrirServidor(codigo);
}

// Chooses a head record on the search screen, then reloads it by key from RECH_RESPONSAVEIS
// together with its sector and servant.
void TForm_ChefiasSetor::pesquisar() {
    const db::Comando base{QStringLiteral("select ") + kColunasResponsaveis +
                               QStringLiteral(" from RECH_VW_RESPONSAVEIS where 0 = 1"),
                           {}};
    // Like the other two searches, held to the session's campus unless
    // the profile is "A": a head belongs to the campus of the sector.
    if (!localizarNaUnidade(
            m_qryPesqResponsaveis, base, QStringLiteral("RECH_VW_RESPONSAVEIS_SEMFILTRO"),
            QStringLiteral("CONSULTA CHEFIAS ATIVAS"), kColunasResponsaveis, QString()) ||
        m_qryPesqResponsaveis.vazio())
        return;
    // The key is read before esvaziar, which closes the record and lookups but not the search
    // list.
    const QVariant codigo = m_qryPesqResponsaveis.valor(kCodResponsavel);
    esvaziar();
    abrirResponsavel(codigo);
    // If the chosen key is missing from the table, the window stays empty and shows kNaoLotado.
    if (m_qResponsaveis.vazio()) {
        m_contexto.dialogos.informacao(kNaoLotado);
        return;
    }
    abrirSetor(m_qResponsaveis.valor(kCodSetor));
    abrirServidor(m_qResponsaveis.valor(kCodUsuario));
    AjBtnLotacoes();
}

// ---------------------------------------------------------------- the commands' bodies

void TForm_ChefiasSetor::inserir() {
    // Starts from an empty window with an appended row marked active. Only the entry group opens,
    // because a new head has no exit yet; the sector is chosen first.
    esvaziar();
    m_operacao = operacoes::kInserir;
    abrirResponsavel(0);
    m_qResponsaveis.inserir();
    m_qResponsaveis.campo(kSituacao).defineValor(kAtivo);
    AjBtnLotacoes();
    habilitarGrupos(true, false);
    m_btnPesqSetor->setFocus();
}

void TForm_ChefiasSetor::alterar() {
    // An empty refusal means only the presence of a record is checked.
    if (!exigirRegistro()) return;
    m_operacao = operacoes::kAlterar;
    // An active record changes its appointment, a relieved one its relief.
    const bool ativa = ativo();
    habilitarGrupos(ativa, !ativa);
    m_qResponsaveis.editar();
    AjBtnLotacoes();
    if (ativa)
        m_dataInicio->setFocus();
    else
        m_dataSaida->setFocus();
}

// Hand-over: keeps the current row's key as the record to relieve, appends a row on the same
// sector and closes the servant lookup. gravar passes both to m_regras.designar.
void TForm_ChefiasSetor::designar() {
    if (!exigirRegistro(kSemDesignacao)) return;
    m_operacao = operacoes::kRelotar;
    m_chefiaADesligar = m_qResponsaveis.valor(kCodResponsavel).toLongLong();
    const QVariant setor = m_qResponsaveis.valor(kCodSetor);
    // The sector is read before inserir, because after it the current row is the new one.
    m_qResponsaveis.inserir();
    m_qResponsaveis.campo(kCodSetor).defineValor(setor);
    m_qResponsaveis.campo(kSituacao).defineValor(kAtivo);
    m_qryServidores.fechar();
    AjBtnLotacoes();
    habilitarGrupos(true, false);
    AjBtnLotacoes();
    m_btnPesqServidor->setFocus();
}

// Relief: the active row is edited in place and marked DESLIGADO, and only the exit group opens
// for the exit date and decree.
void TForm_ChefiasSetor::desativar() {
    if (!exigirRegistro(kNaoDesativa)) return;
    m_operacao = operacoes::kDesativar;
    m_qResponsaveis.editar();
    m_qResponsaveis.campo(kSituacao).defineValor(QStringLiteral("DESLIGADO"));
    habilitarGrupos(false, true);
    AjBtnLotacoes();
    m_dataSaida->setFocus();
}

// Writes text still held in any editor into its field before the values are read. A false from any
// editor stops the save with the record still in edit mode.
bool TForm_ChefiasSetor::gravarDigitados() {
    for (ui::EditorVinculado* e : std::initializer_list<ui::EditorVinculado*>{
             m_dataInicio, m_numPortaria, m_dataPortaria, m_dataSaida, m_numPortariaSaida,
             m_dataPortariaSaida})
        if (!e->gravarPendente()) return false;
    return true;
}

// Null codes convert to 0, which gravar then refuses.
NomeacaoChefia TForm_ChefiasSetor::entrada() const {
    return {m_qResponsaveis.valor(kCodSetor).toLongLong(),
            m_qResponsaveis.valor(kCodUsuario).toLongLong(),
            dataDoCampo(m_qResponsaveis.valor(QStringLiteral("DATAINCLUSAO"))),
            m_qResponsaveis.valor(QStringLiteral("NUMPORTARIA")).toString(),
            dataDoCampo(m_qResponsaveis.valor(QStringLiteral("DATAPORTARIA")))};
}

DesligamentoChefia TForm_ChefiasSetor::saida() const {
    return {dataDoCampo(m_qResponsaveis.valor(QStringLiteral("DATAEXCLUSAO"))),
            m_qResponsaveis.valor(QStringLiteral("NUMPORTARIASAIDA")).toString(),
            dataDoCampo(m_qResponsaveis.valor(QStringLiteral("DATAPORTARIASAIDA")))};
}

// Sector and servant are checked for every operation, including reliefs and exit corrections. Any
// other operation is a correction: entry when the entry group was opened (an active record), exit
// otherwise.
void TForm_ChefiasSetor::gravar() {
    const NomeacaoChefia e = entrada();
    if (e.codSetor <= 0) throw ErroLotacao(kChefiaSetorObrigatorio, CampoLotacao::Setor);
    if (e.codUsuario <= 0) throw ErroLotacao(kChefiaServidorObrigatorio, CampoLotacao::Servidor);
    // Key of the edited row, used by desativar and the corrections; nomear and designar take e
    // and, for designar, m_chefiaADesligar.
    const qlonglong codigo = m_qResponsaveis.valor(kCodResponsavel).toLongLong();
    if (m_operacao == operacoes::kInserir)
        m_regras.nomear(e);
    else if (m_operacao == operacoes::kRelotar)
        m_regras.designar(m_chefiaADesligar, e);
    else if (m_operacao == operacoes::kDesativar)
        m_regras.desativar(codigo, saida());
    else if (m_entrada)
        m_regras.corrigirEntrada(codigo, e);
    else
        m_regras.corrigirSaida(codigo, saida());
}

// Saving with nothing in insert or edit mode informs the user and resets the window.
void TForm_ChefiasSetor::salvar() {
    if (!m_qResponsaveis.editando()) {
        m_contexto.dialogos.informacao(kNaoEstaEmEdicao);
        esvaziar();
        AjBtnLotacoes();
        return;
    }
    if (!gravarDigitados()) return;
    try {
        gravar();
    } catch (const ErroLotacao& recusa) {
        // The record stays in insert or edit mode for the user to mend.
        if (recusa.mensagem() == kNaoLotado)
            m_contexto.dialogos.informacao(recusa.mensagem());
        else
            m_contexto.dialogos.aviso(recusa.mensagem());
        // Sends the user to the field the rules named, such as the sector search after
        // kChefiaSetorObrigatorio.
        focar(recusa.campo());
        return;
    }
    // On success the window is emptied; the saved record is not reopened.
    esvaziar();
    AjBtnLotacoes();
}

// Deletion is refused for a record that is not active (kNaoExclui).
void TForm_ChefiasSetor::excluir() {
    if (!exigirRegistro(kNaoExclui)) return;
    try {
        // "Não" skips the deletion; the window is emptied either way.
        if (m_contexto.dialogos.confirmar(kConfirmaExclusao))
            m_regras.excluir(m_qResponsaveis.valor(kCodResponsavel).toLongLong());
    } catch (const ErroLotacao& recusa) {
        // A refusal from the rules returns early, so the record stays shown.
        m_contexto.dialogos.aviso(recusa.mensagem());
        return;
    }
    esvaziar();
    AjBtnLotacoes();
}

// Drops the pending row through esvaziar; nothing is written.
void TForm_ChefiasSetor::cancelar() {
    esvaziar();
    AjBtnLotacoes();
}

}  // namespace rh::assignments
