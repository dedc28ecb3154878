/*
 * Edits one servant's leaves in a master-detail registry. The master query lists
 * RECH_LICENCASSERVIDORES rows filtered by the servant code. Two side queries supply the servant's
 * name and matriculation for read-only display, and the leave types for the Motivo lookup. Novo
 * refuses to start while a leave is in progress and pre-fills the servant and the in-progress
 * situation; Finalizar hands the current row to RegrasLicencas and then rereads the list. The
 * Finalizar command's state is refreshed through regraFinalizar after each step that can change
 * the dataset: opening, saving, cancelling, deleting and activating.
 */
#include "servants/licencas/TFormCadLicencasServidores.h"

#include <QAction>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

#include "framework/auxiliares/TFormCadLicencas.h"
#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/ComboLookup.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/EditorData.h"
#include "platform/ui/ExecutorJanelas.h"
#include "platform/ui/GradeDataset.h"
#include "servants/cadastro/EsquemaCadastroServidores.h"
#include "servants/regras/RegrasLicencas.h"

namespace rh::servants {

namespace {
// Column names used as dataset field names; CODUSUARIO is also the name of the query parameter in
// both parameterised queries.
const QString kSituacao = QStringLiteral("SITUACAO");
const QString kCodUsuario = QStringLiteral("CODUSUARIO");
}  // namespace

TFormCadLicencasServidores::TFormCadLicencasServidores(nucleo::ContextoJanela& contexto,
                                                       qlonglong codigoServidor, QWidget* parent)
    : TMasterCad(contexto, parent),
      m_qryUsuarios(contexto.dm.ADOConnecOracle()),
      m_qryLicencas(contexto.dm.ADOConnecOracle()),
      m_codigoServidor(codigoServidor) {
    setWindowTitle(QStringLiteral("Cadastro de Licenças de Servidores"));
    // The filter on CODUSUARIO keeps only this servant's leaves, grouped by SITUACAO and then
    // ordered by start date.
    db::Dataset& q = Query();
    q.defineSql(QStringLiteral(
        "select * from RECH_LICENCASSERVIDORES where RECH_LICENCASSERVIDORES.CODUSUARIO = "
        ":CODUSUARIO order by SITUACAO, DATALICENCA"));
    q.defineTabelaAtualizacao(QStringLiteral("RECH_LICENCASSERVIDORES"));
    // The parameter is set only here, so the window never shows another servant's leaves.
    q.defineParametro(kCodUsuario, codigoServidor);
    // Searchable, none required by the save check.
    for (const char* c : {"CODUSUARIO", "NUMPORTARIA", "DATALICENCA", "DATATERMINO", "SITUACAO"})
        q.definirCampo(QString::fromLatin1(c)).tag = 2;
    // RegrasLicencas::antesDeGravar is registered as this dataset's before-save hook.
    q.aoAntesDeGravar(&RegrasLicencas::antesDeGravar);

    // The ordering expression for DESCLICENCA comes from the connection's dialect instead of being
    // written into the SQL.
    m_qryLicencas.defineSql(
        QStringLiteral("select * from RECH_LICENCAS order by ") +
        m_qryLicencas.conexao().dialeto().ordemAlfabetica(QStringLiteral("DESCLICENCA")));
    m_qryLicencas.abrir();
    // Reads only this servant's identification. If the code matches no user, the matriculation and
    // name boxes below stay empty.
    m_qryUsuarios.defineSql(QStringLiteral(
        "select CODUSUARIO, NOME, NUMMATRIC from VORK_USUARIOS where CODUSUARIO = :CODUSUARIO"));
    m_qryUsuarios.defineParametro(kCodUsuario, codigoServidor);
    m_qryUsuarios.abrir();

    framework::ConstrutorFormulario f(*areaDados(), &contexto.dialogos);
    f.grupo(QStringLiteral("SERVIDOR:"));
    // The text is copied into the box once, at construction. The box is not bound to a dataset and
    // does not follow later changes.
    auto* matricula = new QLineEdit(m_qryUsuarios.vazio()
                                        ? QString()
                                        : m_qryUsuarios.campo(QStringLiteral("NUMMATRIC")).texto());
    matricula->setReadOnly(true);
    matricula->setObjectName(QStringLiteral("Matricula"));
    auto* nome = new QLineEdit(
        m_qryUsuarios.vazio() ? QString() : m_qryUsuarios.valor(QStringLiteral("NOME")).toString());
    nome->setReadOnly(true);
    nome->setObjectName(QStringLiteral("Nome"));
    f.linha(QStringLiteral("Matrícula:"), matricula, QStringLiteral("Nome:"), nome);
    f.fechar();
    f.grupo(QStringLiteral("LICENÇAS DO SERVIDOR"));
    m_grade = f.grade(q, {{QStringLiteral("NUMPORTARIA"), QStringLiteral("Nº Portaria")},
                          {QStringLiteral("DATALICENCA"), QStringLiteral("Data Início")},
                          {QStringLiteral("DATATERMINO"), QStringLiteral("Data término")},
                          {kSituacao, QStringLiteral("Situação")}});
    f.fechar();
    f.grupo(QStringLiteral("DADOS DA LICENÇA:"));
    // The lookup writes the chosen leave type's CODLICENCA into the master row and shows its
    // DESCLICENCA.
    m_motivo = f.lookup(QStringLiteral("Motivo:"), q, QStringLiteral("CODLICENCA"), m_qryLicencas,
                        QStringLiteral("CODLICENCA"), QStringLiteral("DESCLICENCA"));
    // Placed next to the lookup because InserirMotivo rereads m_qryLicencas afterwards, so newly
    // added types appear in it.
    f.botao(adicionarComando({.id = kInserirMotivo,
                              .texto = QStringLiteral("Inserir Motivo"),
                              .dica = QStringLiteral("Inserir Outro Motivo"),
                              .executar = [this] { InserirMotivo(); }}));
    f.campo(QStringLiteral("Nº Portaria:"), q, QStringLiteral("NUMPORTARIA"),
            {ui::Caixa::Maiusculas, false, 0});
    // Start and end dates are bound to the master row through date editors rather than plain text
    // boxes.
    auto* inicio = new ui::EditorData(contexto.dialogos);
    inicio->vincular(q, QStringLiteral("DATALICENCA"));
    auto* termino = new ui::EditorData(contexto.dialogos);
    termino->vincular(q, QStringLiteral("DATATERMINO"));
    f.linha(QStringLiteral("Data Início:"), inicio, QStringLiteral("Data Término:"), termino);
    // Novo and Finalizar set the situation; the user never types it (the
    // binding would make a read-only box typable while editing).
    auto* situacao = f.campo(QStringLiteral("Situação:"), q, kSituacao);
    situacao->setObjectName(QStringLiteral("Situacao"));
    situacao->setEnabled(false);
    situacao->setFocusPolicy(Qt::NoFocus);
    f.fechar();

    // No search in this window; Finalizar instead.
    acao(framework::AcaoCadastro::Localizar)->setVisible(false);
    // Finalizar carries the Gravacao effect, and its enabled state comes from podeFinalizar
    // whenever the commands are refreshed.
    m_finalizar = adicionarComando({.id = kFinalizar,
                                    .texto = QStringLiteral("Finalizar"),
                                    .dica = QStringLiteral("Finalizar a licença"),
                                    .efeito = ui::Efeito::Gravacao,
                                    .executar = [this] { Finalizar(); },
                                    .habilitado = [this] { return podeFinalizar(); }});
    m_finalizar->setObjectName(QStringLiteral("Finalizar"));
    // The same QAction is also added to the dock panel, so enabling or disabling it affects both
    // places.
    PainelDock()->addAction(m_finalizar);
    // Each reopen, including Finalizar's reabrir, refreshes the command. The direct call covers
    // the state at construction.
    connect(&q, &db::Dataset::aposAbrir, this, &TFormCadLicencasServidores::regraFinalizar);
    regraFinalizar();
}

TFormCadLicencasServidores::~TFormCadLicencasServidores() = default;

// Closes the two side queries before the base class runs its own closing steps.
void TFormCadLicencasServidores::aoFechar() {
    m_qryLicencas.fechar();
    m_qryUsuarios.fechar();
    TMasterCad::aoFechar();
}

// Requires a session whose profile is not "C", and an open, non-empty list that is not being
// edited. A finalised current row still passes here; Finalizar rejects it itself.
bool TFormCadLicencasServidores::podeFinalizar() {
    const bool consulta = contexto().sessao.Perfil == QLatin1String("C");
    return !consulta && Query().ativo() && !Query().vazio() && !Query().editando();
}

void TFormCadLicencasServidores::regraFinalizar() {
    atualizarComandos();
}

// Activation refreshes the commands too, so Finalizar reflects the list and session as they stand
// when the window comes back.
void TFormCadLicencasServidores::ativar() {
    TMasterCad::ativar();
    regraFinalizar();
}

// Asks the database rather than the loaded list. Both sides of the situation comparison are
// upper-cased, so a stored value differing only in letter case still counts. Example: one row
// holding kLicencaEmCurso in lower case gives COUNT 1, and Novo is blocked.
bool TFormCadLicencasServidores::temLicencaEmCurso() {
    return contexto()
               .dm.ADOConnecOracle()
               .valor(QStringLiteral("SELECT COUNT(*) FROM RECH_LICENCASSERVIDORES WHERE "
                                     "CODUSUARIO = :C AND UPPER(SITUACAO) = :S"),
                      {{QStringLiteral("C"), m_codigoServidor},
                       {QStringLiteral("S"), QString::fromUtf8(kLicencaEmCurso).toUpper()}})
               .toInt() > 0;
}

// Checks the current row only, and compares the text exactly, unlike the case-insensitive count in
// temLicencaEmCurso.
bool TFormCadLicencasServidores::licencaAtualFinalizada() {
    return !Query().vazio() &&
           Query().valor(kSituacao).toString() == QLatin1String(kLicencaFinalizada);
}

// The in-progress check runs before any insert starts. If it raises a database error, the error is
// shown and no row is added.
void TFormCadLicencasServidores::novo() {
    try {
        if (temLicencaEmCurso()) {
            contexto().dialogos.erro(QStringLiteral(
                "Este servidor possui uma licença ativa! Você deve finalizá-la antes "
                "de cadastrar uma nova licença!"));
            return;
        }
    } catch (const db::ErroBanco& e) {
        contexto().dialogos.erroDeBanco(QString(), e);
        return;
    }
    m_motivo->setFocus();
    TMasterCad::novo();
    // If the base class did not enter insert mode, nothing is pre-filled and Finalizar keeps its
    // current state.
    if (Query().estado() != db::EstadoDataset::Inserindo) return;
    // Each new row belongs to this servant and starts in progress. The disabled Situação box keeps
    // the user from changing this.
    Query().campo(kCodUsuario).defineValor(m_codigoServidor);
    Query().campo(kSituacao).defineValor(QString::fromUtf8(kLicencaEmCurso));
    // Disabled directly while the row is unsaved; salvar and cancelar recompute it through
    // regraFinalizar.
    m_finalizar->setEnabled(false);
}

void TFormCadLicencasServidores::editar() {
    TMasterCad::editar();
    m_motivo->setFocus();
    m_finalizar->setEnabled(false);
}

// A finalised leave cannot be deleted. The check uses the situation already loaded for the current
// row.
void TFormCadLicencasServidores::excluir() {
    if (licencaAtualFinalizada()) {
        contexto().dialogos.erro(QStringLiteral("Esta licença já está finalizada!"));
        return;
    }
    TMasterCad::excluir();
    regraFinalizar();
}

void TFormCadLicencasServidores::salvar() {
    TMasterCad::salvar();
    regraFinalizar();
}

void TFormCadLicencasServidores::cancelar() {
    TMasterCad::cancelar();
    regraFinalizar();
}

// The enabled and editing checks make a direct call behave like the disabled command would.
void TFormCadLicencasServidores::Finalizar() {
    db::Dataset& q = Query();
    if (!m_finalizar->isEnabled() || q.editando()) return;
    auto& dialogos = contexto().dialogos;
    if (!dialogos.confirmar(QStringLiteral("Deseja finalizar esta licença?"))) return;
    if (q.vazio()) {
        dialogos.erro(QStringLiteral("Não há registro de licença para ser finalizado!"));
        return;
    }
    if (licencaAtualFinalizada()) {
        dialogos.erro(QStringLiteral("Esta licença já está finalizada!"));
        return;
    }
    // The key is read before the reopen, so the same leave can be located again afterwards.
    const qlonglong licenca = q.campo(QStringLiteral("CODLICENCASERVIDOR")).comoInteiro();
    try {
        // RecusaLicenca carries a message for the user and is shown as a plain error. Database
        // errors get the generic failure message instead.
        RegrasLicencas(contexto().dm.ADOConnecOracle()).finalizar(licenca);
    } catch (const RecusaLicenca& recusa) {
        dialogos.erro(recusa.mensagem());
    } catch (const db::ErroBanco& e) {
        dialogos.erroDeBanco(QStringLiteral("Não foi possível finalizar a licença!"), e);
    }
    // The list shows what the database holds, on the same leave.
    try {
        // Runs even after a refusal or an error, since neither catch block above returns.
        q.reabrir();
        q.localizar(QStringLiteral("CODLICENCASERVIDOR"), licenca);
    } catch (const db::ErroBanco& e) {
        dialogos.erroDeBanco(QStringLiteral("Não foi possível ler as licenças."), e);
    }
    regraFinalizar();
}

// The inner scope destroys the leave-type registry window before the types are reread.
void TFormCadLicencasServidores::InserirMotivo() {
    {
        framework::TFormCadLicencas janela(contexto());
        contexto().executor.exibirModal(janela);
    }
    try {
        // Closing and reopening rereads RECH_LICENCAS for the Motivo lookup. A read error is only
        // reported.
        m_qryLicencas.fechar();
        m_qryLicencas.abrir();
    } catch (const db::ErroBanco& e) {
        contexto().dialogos.erroDeBanco(QString(), e);
    }
}

}  // namespace rh::servants
