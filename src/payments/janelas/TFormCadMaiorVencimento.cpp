/*
 * Builds the highest-salary registration form on the master form's single dataset over
 * RECH_MAIORVENCIMENTO. The amount is read as text and edited through a decimal editor, and the
 * dates and situation are bound to their own editors. The dataset's before-save hook is set to
 * RegrasMaiorVencimento::antesDeGravar. A new record starts as active, with focus on the amount.
 */
#include "payments/janelas/TFormCadMaiorVencimento.h"

#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"
#include "payments/janelas/ListasPagamentos.h"
#include "payments/regras/RegrasMaiorVencimento.h"
#include "platform/db/Conexao.h"
#include "platform/ui/EditorData.h"
#include "platform/ui/EditorDecimal.h"
#include "platform/ui/GrupoOpcoes.h"

namespace rh::payments {

TFormCadMaiorVencimento::TFormCadMaiorVencimento(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterCad(contexto, parent) {
    setWindowTitle(QStringLiteral("Cadastro de Maior Vencimento"));
    db::Dataset& q = Query();
    q.defineSql(primeirasLinhas(
        q.conexao(),
        QStringLiteral("select CODMAIORVENCIMENTO, CAST(VENCIMENTO AS VARCHAR(30)) VENCIMENTO, "
                       "DATAINICIO, DATAFIM, SITUACAO from RECH_MAIORVENCIMENTO"),
        QStringLiteral("1")));
    // Writes go to RECH_MAIORVENCIMENTO, the same table the select reads.
    q.defineTabelaAtualizacao(QStringLiteral("RECH_MAIORVENCIMENTO"));
    // Displays and edits the amount with the "#,##0.00" mask. The field itself holds the cast text
    // from the select.
    ui::EditorDecimal::prepararCampo(q, QStringLiteral("VENCIMENTO"), QStringLiteral("#,##0.00"));
    q.definirCampo(QStringLiteral("VENCIMENTO")).tag = 3;
    // The amount is read as its exact text; the search compares that text.
    q.definirCampo(QStringLiteral("VENCIMENTO")).origem =
        QStringLiteral("CAST(VENCIMENTO AS VARCHAR(30))");
    q.definirCampo(QStringLiteral("DATAINICIO")).tag = 2;
    q.definirCampo(QStringLiteral("DATAFIM")).tag = 2;
    q.definirCampo(QStringLiteral("SITUACAO")).tag = 3;
    // The last argument is put before the user's search condition. It limits the search to 200
    // rows through Oracle's rownum and joins the user's condition with "and".
    defineParametrosPesquisa(QStringLiteral("RECH_MAIORVENCIMENTO"),
                             QStringLiteral("TABELA DE MAIOR VENCIMENTO"), QString(),
                             QStringLiteral("rownum <= 200 and"));

    // Every editor is created with f.pai() as its parent, so the builder places them inside the
    // data area.
    framework::ConstrutorFormulario f(*areaDados(), &contexto.dialogos);
    m_vencimento = new ui::EditorDecimal(contexto.dialogos, 9, 2, f.pai());
    m_vencimento->vincular(q, QStringLiteral("VENCIMENTO"));
    f.linha(QStringLiteral("Maior Vencimento*:"), m_vencimento);
    m_dataInicio = new ui::EditorData(contexto.dialogos, f.pai());
    m_dataInicio->vincular(q, QStringLiteral("DATAINICIO"));
    m_dataFim = new ui::EditorData(contexto.dialogos, f.pai());
    m_dataFim->vincular(q, QStringLiteral("DATAFIM"));
    f.linha(QStringLiteral("Data Início:"), m_dataInicio, QStringLiteral("Data Final:"), m_dataFim);
    m_situacao = new ui::GrupoOpcoes(contexto.dialogos, QStringLiteral("Situação*:"), f.pai());
    // The stored codes are "A" and "I". The labels are only what the user sees.
    m_situacao->defineItens({{QStringLiteral("Ativo"), QStringLiteral("A")},
                             {QStringLiteral("Inativo"), QStringLiteral("I")}},
                            2);
    m_situacao->vincular(q, QStringLiteral("SITUACAO"));
    f.largo(m_situacao);
    f.esticar();
    resize(560, 300);

    // Inside the save's transaction, after the required fields were checked.
    q.aoAntesDeGravar(&RegrasMaiorVencimento::antesDeGravar);
}

// Opens a new record through the master form and then applies the defaults.
void TFormCadMaiorVencimento::novo() {
    TMasterCad::novo();
    // TMasterCad::novo may leave the dataset out of edit. In that case no default is written and
    // focus stays where it was.
    if (!Query().editando()) return;
    // A new row defaults to active. Saving it as active makes every other row inactive.
    Query().campo(QStringLiteral("SITUACAO")).defineValor(QStringLiteral("A"));
    m_vencimento->setFocus();
}

}  // namespace rh::payments
