/*
 * Edits one assignment record at a time. m_qlotacoes holds the editable RECH_LOTACOES row, and
 * m_qryPesqLotacoes reads the matching RECH_VW_LOTACOES row only to show the servant's and
 * sector's names, then is closed. Saves and deletions are not written through the dataset but
 * passed to m_regras, which refuses with ErroLotacao (naming the field to focus) or fails with
 * ErroBanco. m_operacao selects the save path in gravar, and m_lotacaoAFechar holds the assignment
 * a relocation replaces. Commands end either in esvaziar plus AjBtnLotacoes or in an edit state.
 */
#include "assignments/janelas/TForm_CadLotacoes.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "assignments/janelas/ComandosLotacao.h"
#include "framework/cadastro/ConstrutorFormulario.h"
#include "framework/pesquisa/Pesquisas.h"
#include "nucleo/ContextoJanela.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/EditorData.h"

namespace rh::assignments {

using namespace mensagens;

namespace {
// Each name serves both as a SQL parameter and as a field name of m_qlotacoes.
const QString kCodLotacao = QStringLiteral("CODLOTACAO");
const QString kCodServidor = QStringLiteral("CODSERVIDOR");
const QString kCodSetor = QStringLiteral("CODSETOR");
}  // namespace

TForm_CadLotacoes::TForm_CadLotacoes(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMaster(parent),
      m_contexto(contexto),
      m_regras(contexto.dm.ADOConnecOracle()),
      m_qlotacoes(contexto.dm.ADOConnecOracle()),
      m_qryPesqLotacoes(contexto.dm.ADOConnecOracle()) {
    setObjectName(QStringLiteral("Form_CadLotacoes"));
    setWindowTitle(QStringLiteral("Lotação de Servidores no Setor de Trabalho"));
    m_qlotacoes.setObjectName(QStringLiteral("Qlotacoes"));
    // Both queries select by the same CODLOTACAO parameter, passed as a double, so they always
    // point at the same assignment.
    m_qlotacoes.defineSql(
        QStringLiteral("select * from RECH_LOTACOES where CODLOTACAO=:CODLOTACAO"));
    m_qlotacoes.defineTabelaAtualizacao(QStringLiteral("RECH_LOTACOES"));
    m_qlotacoes.defineParametro(kCodLotacao, 0.0);
    m_qryPesqLotacoes.setObjectName(QStringLiteral("QryPesqLotacoes"));
    m_qryPesqLotacoes.defineSql(
        QStringLiteral("select * from RECH_VW_LOTACOES where CODLOTACAO=:CODLOTACAO"));
    m_qryPesqLotacoes.defineParametro(kCodLotacao, 0.0);
    // montar must run before AjBtnLotacoes, which reads the actions and the search buttons it
    // creates.
    montar();
    AjBtnLotacoes();
}

TForm_CadLotacoes::~TForm_CadLotacoes() = default;

void TForm_CadLotacoes::montar() {
    auto* central = new QWidget;
    setCentralWidget(central);
    framework::ConstrutorFormulario f(*central, &m_contexto.dialogos);

    // acao(Comando) indexes m_acoes by the enum's numeric value, so this list's order and
    // Comando's must agree. Sair has no handler and therefore closes the window.
    m_acoes = criarComandos<TForm_CadLotacoes>(
        *this, {
                   {"&Inserir", "Inserir nova lotação", QKeySequence(Qt::Key_F2),
                    &TForm_CadLotacoes::BtnInserirClick},
                   {"&Alterar", "Alterar a lotação mostrada", QKeySequence(Qt::Key_F3),
                    &TForm_CadLotacoes::BtnAlterarClick},
                   {"Re&lotação", "Relotar o servidor em outro setor", QKeySequence(Qt::Key_F4),
                    &TForm_CadLotacoes::BtnRelotarClick},
                   {"&Excluir", "Excluir a lotação mostrada", QKeySequence(),
                    &TForm_CadLotacoes::BtnExcluirClick},
                   {"&Pesquisar", "Pesquisar lotações", QKeySequence(Qt::Key_F5),
                    &TForm_CadLotacoes::BtnPesquisarClick},
                   {"&Salvar", "Salvar", QKeySequence(QStringLiteral("Ctrl+S")),
                    &TForm_CadLotacoes::BtnSalvarClick},
                   {"&Cancelar", "Cancelar", QKeySequence(), &TForm_CadLotacoes::BtnCancelarClick},
                   {"Sai&r", "Sair", QKeySequence(), nullptr},
               });
    f.botoes(m_acoes);

    f.grupo(QString());
    m_editNomeServidor = new QLineEdit;
    m_editNomeServidor->setObjectName(QStringLiteral("EditNomeServidor"));
    m_editNomeServidor->setReadOnly(true);
    m_btnPesqServidor = new QPushButton(QStringLiteral("Pesq.Ser&vidor"));
    m_btnPesqServidor->setObjectName(QStringLiteral("BtnPesqServidor"));
    f.linha(QStringLiteral("Servidor"), m_editNomeServidor, QString(), m_btnPesqServidor);
    m_editNomeSetor = new QLineEdit;
    m_editNomeSetor->setObjectName(QStringLiteral("EditNomeSetor"));
    m_editNomeSetor->setReadOnly(true);
    m_btnPesqSetor = new QPushButton(QStringLiteral("Pesq.Se&tor"));
    m_btnPesqSetor->setObjectName(QStringLiteral("BtnPesqSetor"));
    f.linha(QStringLiteral("Setor"), m_editNomeSetor, QString(), m_btnPesqSetor);

    // Each date editor is bound to one field of m_qlotacoes and reports its errors through the
    // context's dialogs.
    auto data = [&](const char* nome, const QString& campo) {
        auto* e = new ui::EditorData(m_contexto.dialogos, f.pai());
        e->setObjectName(QString::fromLatin1(nome));
        e->vincular(m_qlotacoes, campo);
        return e;
    };
    m_dataLotacao = f.linha(QStringLiteral("&Data Lotação"),
                            data("DBDateEditLotacao", QStringLiteral("DATAINICIO")));
    m_portaria = f.campo(QStringLiteral("&Nº Portaria"), m_qlotacoes, QStringLiteral("NRPORTARIA"));
    m_portaria->setObjectName(QStringLiteral("EditPortaria"));
    m_dataPortaria = f.linha(QStringLiteral("Data P&ortaria"),
                             data("DBDateEditPortaria", QStringLiteral("DTPORTARIA")));
    m_dataSaida = f.linha(QStringLiteral("Data Saída"),
                          data("DBDateEditDataSaida", QStringLiteral("DATAFINAL")));
    // Keeps the label of the line just added so mostrarSaida can hide it together with its editor.
    m_labelDataSaida = f.ultimoRotulo();
    m_labelDataSaida->setObjectName(QStringLiteral("LabelDataSaida"));
    f.fechar();
    f.esticar();
    framework::ConstrutorFormulario::ordemTabulacao({m_btnPesqServidor, m_btnPesqSetor,
                                                     m_dataLotacao, m_portaria, m_dataPortaria,
                                                     m_dataSaida});
    // The exit date starts hidden; only MostraLotacao shows it, for a closed assignment.
    mostrarSaida(false);
    resize(620, 300);

    connect(m_btnPesqServidor, &QPushButton::clicked, this,
            &TForm_CadLotacoes::BtnPesqServidorClick);
    connect(m_btnPesqSetor, &QPushButton::clicked, this, &TForm_CadLotacoes::BtnPesqSetorClick);
}

QAction* TForm_CadLotacoes::acao(Comando comando) const {
    return m_acoes.at(int(comando));
}

// Recomputes the toolbar each time the window is shown, using the profile and edit state at that
// moment.
void TForm_CadLotacoes::showEvent(QShowEvent* evento) {
    TMaster::showEvent(evento);
    AjBtnLotacoes();
}

// Takes the MAX code among the servant's active assignments. With none, the null result becomes 0;
// with more than one active row, the highest code wins.
qlonglong TForm_CadLotacoes::lotacaoAtual(db::Conexao& conexao, qlonglong codServidor) {
    return conexao
        .valor(QStringLiteral("SELECT MAX(CODLOTACAO) FROM RECH_LOTACOES WHERE SITUACAO = 'A' "
                              "AND CODSERVIDOR = :CODSERVIDOR"),
               {{kCodServidor, codServidor}})
        .toLongLong();
}

// Clears any pending edit, then opens both queries on the given code. MostraLotacao fills the
// names and closes the view query again.
void TForm_CadLotacoes::abrirNaLotacao(qlonglong codLotacao) {
    esvaziar();
    m_qryPesqLotacoes.defineParametro(kCodLotacao, double(codLotacao));
    m_qlotacoes.defineParametro(kCodLotacao, double(codLotacao));
    m_qryPesqLotacoes.abrir();
    m_qlotacoes.abrir();
    MostraLotacao();
    AjBtnLotacoes();
}

// Names are shown only when the view row was found. The exit date is shown only when the editable
// row has a DATAFINAL. The field searches are turned off because a shown record is not being
// edited.
void TForm_CadLotacoes::MostraLotacao() {
    const bool achou = m_qryPesqLotacoes.ativo() && !m_qryPesqLotacoes.vazio();
    m_editNomeServidor->setText(
        achou ? m_qryPesqLotacoes.valor(QStringLiteral("NOMESERVIDOR")).toString() : QString());
    m_editNomeSetor->setText(achou ? m_qryPesqLotacoes.valor(QStringLiteral("NOMESETOR")).toString()
                                   : QString());
    const bool encerrada = m_qlotacoes.ativo() && !m_qlotacoes.vazio() &&
                           !m_qlotacoes.valor(QStringLiteral("DATAFINAL")).isNull();
    mostrarSaida(encerrada);
    m_btnPesqServidor->setEnabled(false);
    m_btnPesqSetor->setEnabled(false);
    m_qryPesqLotacoes.fechar();
}

// Maps the EstadoBotoes flags onto the actions: the four changing commands share alteracoes, and
// Salvar and Cancelar share salvarCancelar. Alterar and Relotação narrow the state further after
// calling this.
void TForm_CadLotacoes::AjBtnLotacoes() {
    const EstadoBotoes e =
        estadoBotoes(m_contexto.sessao.somenteConsulta(), m_qlotacoes.editando());
    for (Comando c : {Comando::Inserir, Comando::Alterar, Comando::Relotacao, Comando::Excluir})
        acao(c)->setEnabled(e.alteracoes);
    acao(Comando::Pesquisar)->setEnabled(e.pesquisar);
    acao(Comando::Salvar)->setEnabled(e.salvarCancelar);
    acao(Comando::Cancelar)->setEnabled(e.salvarCancelar);
    acao(Comando::Sair)->setEnabled(e.sair);
    m_btnPesqServidor->setEnabled(e.pesquisasDeCampo);
    m_btnPesqSetor->setEnabled(e.pesquisasDeCampo);
}

void TForm_CadLotacoes::mostrarSaida(bool visivel) {
    m_dataSaida->setVisible(visivel);
    m_labelDataSaida->setVisible(visivel);
}

// Returns the window to no record. A pending insert or edit is cancelled before the close, and the
// operation and relocation target are reset, so a later save cannot take an old path.
void TForm_CadLotacoes::esvaziar() {
    if (m_qlotacoes.editando()) m_qlotacoes.cancelar();
    m_qlotacoes.fechar();
    m_qryPesqLotacoes.fechar();
    m_operacao.clear();
    m_lotacaoAFechar = 0;
    m_editNomeServidor->clear();
    m_editNomeSetor->clear();
    mostrarSaida(false);
}

void TForm_CadLotacoes::focar(CampoLotacao campo) {
    // The order follows ControlesDosCampos: servant, sector, start date, exit date; the ordinance
    // editors are never a focus target.
    focarCampo(campo, {m_btnPesqServidor, m_btnPesqSetor, m_dataLotacao, m_dataSaida});
}

void TForm_CadLotacoes::falhaDoBanco(const db::ErroBanco& erro) {
    // The rules rolled back what they began; the window drops the edit.
    esvaziar();
    AjBtnLotacoes();
    m_contexto.dialogos.erroDeBanco(kErroNoBanco, erro);
}

// ---------------------------------------------------------------- commands

void TForm_CadLotacoes::BtnInserirClick() {
    // The query is opened on code 0 so that inserir has an open dataset for the new row; the
    // servant search then gets the focus as the first field.
    try {
        esvaziar();
        m_operacao = operacoes::kInserir;
        m_qlotacoes.defineParametro(kCodLotacao, 0.0);
        m_qlotacoes.abrir();
        m_qlotacoes.inserir();
        AjBtnLotacoes();
        m_btnPesqServidor->setFocus();
    } catch (const db::ErroBanco& e) {
        falhaDoBanco(e);
    }
}

void TForm_CadLotacoes::BtnPesqServidorClick() {
    try {
        // The shared servant list is opened only on first use and left open for later searches.
        db::Dataset& modelo = m_contexto.dm.QryConsServidores;
        if (!modelo.ativo()) modelo.abrir();
        const framework::EscolhaPesquisa escolha = framework::PesquisaTabela(
            m_contexto, modelo, QStringLiteral("VORK_VW_SERVIDORES"),
            QStringLiteral("CONSULTA SERVIDORES"), QStringLiteral("CODUSUARIO"),
            QStringLiteral("NOME"), QStringLiteral("NOME"));
        // Nothing changes if the search was cancelled, returned key 0, or the row is no longer
        // being edited. A servant who is already assigned drops the whole insert, not just the
        // choice.
        if (!escolha.escolhido || escolha.chave == 0 || !m_qlotacoes.editando()) return;
        if (m_regras.servidorLotado(escolha.chave)) {
            m_contexto.dialogos.informacao(kJaLotado);
            esvaziar();
            AjBtnLotacoes();
            return;
        }
        m_editNomeServidor->setText(escolha.texto);
        m_qlotacoes.campo(kCodServidor).defineValor(escolha.chave);
    } catch (const db::ErroBanco& e) {
        falhaDoBanco(e);
    }
}

void TForm_CadLotacoes::BtnPesqSetorClick() {
    try {
        db::Dataset& modelo = m_contexto.dm.QSetores;
        if (!modelo.ativo()) modelo.abrir();
        const framework::EscolhaPesquisa escolha =
            framework::PesquisaTabela(m_contexto, modelo, QStringLiteral("VORK_VW_SETORES"),
                                      QStringLiteral("CONSULTA SETORES"), kCodSetor,
                                      QStringLiteral("DESCRICAO2"), QStringLiteral("DESCRICAO2"));
        // Unlike the servant search, there is no rule check here; m_regras only sees the sector
        // when the row is saved.
        if (!escolha.escolhido || escolha.chave == 0 || !m_qlotacoes.editando()) return;
        m_editNomeSetor->setText(escolha.texto);
        m_qlotacoes.campo(kCodSetor).defineValor(escolha.chave);
    } catch (const db::ErroBanco& e) {
        falhaDoBanco(e);
    }
}

// m_operacao is set before the emptiness check; with no row, Salvar still refuses because nothing
// is being edited.
void TForm_CadLotacoes::BtnAlterarClick() {
    m_operacao = operacoes::kAlterar;
    if (!m_qlotacoes.ativo() || m_qlotacoes.vazio()) {
        m_contexto.dialogos.informacao(kTabelaVazia);
        return;
    }
    // AjBtnLotacoes enables the field searches for an edit, which is why they are disabled again
    // just below.
    m_qlotacoes.editar();
    AjBtnLotacoes();
    // Servant and sector of an existing assignment never change.
    m_btnPesqServidor->setEnabled(false);
    m_btnPesqSetor->setEnabled(false);
    m_dataLotacao->setFocus();
}

void TForm_CadLotacoes::BtnRelotarClick() {
    if (!m_qlotacoes.ativo() || m_qlotacoes.vazio()) {
        m_contexto.dialogos.informacao(kTabelaVazia);
        return;
    }
    // The search lists closed assignments too: only the active one can be
    // closed by a relocation, or the history would be rewritten.
    if (m_qlotacoes.valor(QStringLiteral("SITUACAO")).toString() != QLatin1String("A") ||
        !m_qlotacoes.valor(QStringLiteral("DATAFINAL")).isNull()) {
        m_contexto.dialogos.informacao(kLotacaoEncerrada);
        return;
    }
    m_operacao = operacoes::kRelotar;
    // The active row's code is kept before inserir moves the dataset to a new, empty row; gravar
    // passes it to relotar together with the new row.
    m_lotacaoAFechar = m_qlotacoes.valor(kCodLotacao).toLongLong();
    // The servant is read from the old row and copied into the new one, whose situation is set to
    // A; the sector is left to the sector search.
    const QVariant servidor = m_qlotacoes.valor(kCodServidor);
    m_qlotacoes.inserir();
    m_qlotacoes.campo(kCodServidor).defineValor(servidor);
    m_qlotacoes.campo(QStringLiteral("SITUACAO")).defineValor(QStringLiteral("A"));
    // The new row has no exit date, so the exit editor is hidden.
    mostrarSaida(false);
    m_editNomeSetor->clear();
    AjBtnLotacoes();
    m_btnPesqServidor->setEnabled(false);
    m_btnPesqSetor->setFocus();
}

// Writes text still pending in the four editors into the row. The first editor that refuses stops
// the save, and the row stays in edit.
bool TForm_CadLotacoes::gravarDigitados() {
    for (ui::EditorVinculado* e : std::initializer_list<ui::EditorVinculado*>{
             m_dataLotacao, m_portaria, m_dataPortaria, m_dataSaida})
        if (!e->gravarPendente()) return false;
    return true;
}

// Without an edit there is nothing to save: the message is shown and the window is reset.
void TForm_CadLotacoes::BtnSalvarClick() {
    if (!m_qlotacoes.editando()) {
        m_contexto.dialogos.informacao(kNaoEstaEmEdicao);
        esvaziar();
        AjBtnLotacoes();
        return;
    }
    if (!gravarDigitados()) return;
    try {
        gravar();
    } catch (const ErroLotacao& recusa) {
        // The row stays in insert or edit mode for the user to mend.
        m_contexto.dialogos.informacao(recusa.mensagem());
        focar(recusa.campo());
        return;
    } catch (const db::ErroBanco& e) {
        falhaDoBanco(e);
        return;
    }
    // After a successful save, esvaziar cancels the dataset's own pending row, since m_regras has
    // already written the record.
    esvaziar();
    AjBtnLotacoes();
}

// ALTERAR corrects the dates, ordinance and situation of the existing code. RELOTAR passes
// m_lotacaoAFechar with the new row. Any other value, INSERIR included, inserts. Date fields pass
// through dataDoCampo, so an empty date arrives as an invalid QDate.
void TForm_CadLotacoes::gravar() {
    const auto valor = [this](const char* campo) {
        return m_qlotacoes.valor(QString::fromLatin1(campo));
    };
    if (m_operacao == operacoes::kAlterar) {
        m_regras.corrigir(valor("CODLOTACAO").toLongLong(),
                          {dataDoCampo(valor("DATAINICIO")), valor("NRPORTARIA").toString(),
                           dataDoCampo(valor("DTPORTARIA")), dataDoCampo(valor("DATAFINAL")),
                           valor("SITUACAO").toString()});
        return;
    }
    const NovaLotacao nova{valor("CODSERVIDOR").toLongLong(), valor("CODSETOR").toLongLong(),
                           dataDoCampo(valor("DATAINICIO")), valor("NRPORTARIA").toString(),
                           dataDoCampo(valor("DTPORTARIA"))};
    if (m_operacao == operacoes::kRelotar)
        m_regras.relotar(m_lotacaoAFechar, nova);
    else
        m_regras.inserir(nova);
}

// A refusal by the rules is shown but still falls through to esvaziar, so the window clears either
// way. Only a database failure returns early, because falhaDoBanco has already cleared the window.
void TForm_CadLotacoes::BtnExcluirClick() {
    if (!m_qlotacoes.ativo() || m_qlotacoes.vazio()) {
        m_contexto.dialogos.informacao(kTabelaVazia);
        return;
    }
    if (!m_contexto.dialogos.confirmar(kConfirmaExclusao)) return;
    try {
        m_regras.excluir(m_qlotacoes.valor(kCodLotacao).toLongLong());
    } catch (const ErroLotacao& recusa) {
        m_contexto.dialogos.informacao(recusa.mensagem());
    } catch (const db::ErroBanco& e) {
        falhaDoBanco(e);
        return;
    }
    esvaziar();
    AjBtnLotacoes();
}

// The window is cleared before the search, so a cancelled search leaves it empty. The chosen code
// opens both queries, and an empty editable row means the assignment was not found. The view query
// is closed at the end, also on the branch where MostraLotacao did not run.
void TForm_CadLotacoes::BtnPesquisarClick() {
    try {
        esvaziar();
        AjBtnLotacoes();
        db::Dataset& modelo = m_contexto.dm.QruConsLotacoes;
        if (!modelo.ativo()) modelo.abrir();
        const framework::EscolhaPesquisa escolha = framework::PesquisaTabela(
            m_contexto, modelo, QStringLiteral("RECH_VW_LOTACOES"),
            QStringLiteral("CONSULTA LOTACOES"), kCodLotacao, QStringLiteral("NOMESERVIDOR"),
            QStringLiteral("NOMESERVIDOR"));
        if (!escolha.escolhido) return;
        m_qryPesqLotacoes.defineParametro(kCodLotacao, double(escolha.chave));
        m_qlotacoes.defineParametro(kCodLotacao, double(escolha.chave));
        m_qryPesqLotacoes.abrir();
        m_qlotacoes.abrir();
        if (m_qlotacoes.vazio())
            m_contexto.dialogos.informacao(kNaoLotado);
        else
            MostraLotacao();
        m_qryPesqLotacoes.fechar();
    } catch (const db::ErroBanco& e) {
        falhaDoBanco(e);
    }
}

// Discards any insert or edit. Nothing has reached the database, since writes happen only in
// gravar and excluir.
void TForm_CadLotacoes::BtnCancelarClick() {
    esvaziar();
    AjBtnLotacoes();
}

}  // namespace rh::assignments
