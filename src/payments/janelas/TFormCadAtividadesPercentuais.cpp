/*
 * Registers the percentage rows of the main activities in RECH_PERCENTUAIS_ATIVIDADES on top of
 * TMasterCad. The inherited dataset reads each row together with its main activity's description,
 * pulled in by a subquery. The form binds a lookup, a text field and two decimal editors to that
 * dataset. The lookup's list of main activities is a second dataset that the constructor only
 * defines; ativar reopens it on every activation and aoFechar closes it, so the list is filled
 * only once the window is activated.
 */
#include "payments/janelas/TFormCadAtividadesPercentuais.h"

#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"
#include "payments/janelas/ListasPagamentos.h"
#include "platform/ui/ComboLookup.h"
#include "platform/ui/EditorDecimal.h"

namespace rh::payments {

TFormCadAtividadesPercentuais::TFormCadAtividadesPercentuais(nucleo::ContextoJanela& contexto,
                                                             QWidget* parent)
    : TMasterCad(contexto, parent), m_qryAtividadesMaster(contexto.dm.ADOConnecOracle()) {
    setWindowTitle(QStringLiteral("Cadastro de Percentuais das Atividades Principais"));
    db::Dataset& q = Query();
    // The exact decimals arrive as the server's text.
    q.defineSql(primeirasLinhas(
        q.conexao(),
        QStringLiteral("Select RECH_PERCENTUAIS_ATIVIDADES.CODPERCENTUAL_ATIVIDADE, "
                       "RECH_PERCENTUAIS_ATIVIDADES.CODATIVIDADEMASTER, "
                       "RECH_PERCENTUAIS_ATIVIDADES.DESCRPERCENTUAL_ATIVIDADE, "
                       "CAST(RECH_PERCENTUAIS_ATIVIDADES.PERCENTUAL AS VARCHAR(30)) PERCENTUAL, "
                       "CAST(RECH_PERCENTUAIS_ATIVIDADES.VALORMINIMO AS VARCHAR(30)) VALORMINIMO, "
                       "(select RA.DESCRATIVMASTER from RECH_ATIVIDADES_MASTER RA where "
                       "RECH_PERCENTUAIS_ATIVIDADES.CODATIVIDADEMASTER = RA.CODATIVMASTER) as "
                       "DESCRATIVMASTER from RECH_PERCENTUAIS_ATIVIDADES"),
        QStringLiteral("DESCRPERCENTUAL_ATIVIDADE")));
    q.defineTabelaAtualizacao(QStringLiteral("RECH_PERCENTUAIS_ATIVIDADES"));
    q.definirCampo(QStringLiteral("CODATIVIDADEMASTER")).tag = 1;
    q.definirCampo(QStringLiteral("DESCRPERCENTUAL_ATIVIDADE")).tag = 3;
    // Each decimal column gets its editor setup on the dataset before its tag is set. VALORMINIMO
    // is also given an extra format string.
    ui::EditorDecimal::prepararCampo(q, QStringLiteral("PERCENTUAL"));
    q.definirCampo(QStringLiteral("PERCENTUAL")).tag = 1;
    ui::EditorDecimal::prepararCampo(q, QStringLiteral("VALORMINIMO"), QStringLiteral("#,##0.00"));
    q.definirCampo(QStringLiteral("VALORMINIMO")).tag = 2;
    // DESCRATIVMASTER comes from the subquery rather than from the update table. It is therefore
    // declared as read-only text of up to 500 characters.
    db::DefCampo& master = q.definirCampo(QStringLiteral("DESCRATIVMASTER"));
    master.somenteLeitura = true;
    master.tipo = db::TipoDado::Texto;
    master.tamanho = 500;
    defineParametrosPesquisa(
        QStringLiteral("RECH_PERCENTUAIS_ATIVIDADES"),
        QStringLiteral("TABELA DE PERCENTUAIS DAS ATIV.PRINCIPAIS"),
        QStringLiteral("RECH_PERCENTUAIS_ATIVIDADES.*, (select RA.DESCRATIVMASTER from "
                       "RECH_ATIVIDADES_MASTER RA where "
                       "RECH_PERCENTUAIS_ATIVIDADES.CODATIVIDADEMASTER = RA.CODATIVMASTER) as "
                       "DESCRATIVMASTER "),
        QStringLiteral("rownum <= 200 and "));

    // The list is sorted by description using the connection dialect's alphabetical ordering. It
    // is not opened here; ativar opens it.
    m_qryAtividadesMaster.defineSql(
        QStringLiteral(
            "Select DESCRATIVMASTER, CODATIVMASTER from RECH_ATIVIDADES_MASTER order by ") +
        q.conexao().dialeto().ordemAlfabetica(QStringLiteral("DESCRATIVMASTER")));

    framework::ConstrutorFormulario f(*areaDados(), &contexto.dialogos);
    m_atividadeMaster = f.lookup(
        QStringLiteral("Atividade Principal*:"), q, QStringLiteral("CODATIVIDADEMASTER"),
        m_qryAtividadesMaster, QStringLiteral("CODATIVMASTER"), QStringLiteral("DESCRATIVMASTER"));
    m_descricao = f.campo(QStringLiteral("Descrição Percentual*:"), q,
                          QStringLiteral("DESCRPERCENTUAL_ATIVIDADE"));
    m_percentual = new ui::EditorDecimal(contexto.dialogos, 6, 4, f.pai());
    m_percentual->vincular(q, QStringLiteral("PERCENTUAL"));
    f.linha(QStringLiteral("Percentual*:"), m_percentual);
    m_valorMinimo = new ui::EditorDecimal(contexto.dialogos, 9, 2, f.pai());
    m_valorMinimo->vincular(q, QStringLiteral("VALORMINIMO"));
    f.linha(QStringLiteral("Valor Mínimo:"), m_valorMinimo);
    f.esticar();
    resize(620, 300);
}

void TFormCadAtividadesPercentuais::ativar() {
    // Main activities registered meanwhile appear in the list.
    m_qryAtividadesMaster.fechar();
    m_qryAtividadesMaster.abrir();
    TMasterCad::ativar();
}

void TFormCadAtividadesPercentuais::aoFechar() {
    // Closing the list here balances the open done by each ativar.
    m_qryAtividadesMaster.fechar();
    TMasterCad::aoFechar();
}

}  // namespace rh::payments
