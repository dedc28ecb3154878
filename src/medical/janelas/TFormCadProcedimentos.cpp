/*
 * Implements the procedure registration window on TMasterCad. The main query starts on an
 * always-false condition, so it opens empty until a search loads records. A second dataset on the
 * same connection lists the groups for the group lookup; it is opened once in the constructor and
 * closed in aoFechar before the base close. novo presets the first group of that list.
 */
#include "medical/janelas/TFormCadProcedimentos.h"

#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/ComboLookup.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/EditorCampo.h"

namespace rh::medical {

// The group list shares the main query's connection.
TFormCadProcedimentos::TFormCadProcedimentos(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterCad(contexto, parent), m_qryGrupos(contexto.dm.ADOConnecOracle()) {
    setWindowTitle(QStringLiteral("Cadastro de Procedimentos"));
    db::Dataset& q = Query();
    // "0 = 1" gives the field structure with no rows.
    q.defineSql(QStringLiteral("select * from RECH_PROCEDIMENTOS where 0 = 1"));
    q.defineTabelaAtualizacao(QStringLiteral("RECH_PROCEDIMENTOS"));
    db::DefCampo& codigo = q.definirCampo(QStringLiteral("CODPROCEDIMENTO"));
    codigo.rotulo = QStringLiteral("Código");
    codigo.tag = 3;
    db::DefCampo& descricao = q.definirCampo(QStringLiteral("DESCRICAO"));
    descricao.rotulo = QStringLiteral("Descrição");
    descricao.tag = 3;
    q.definirCampo(QStringLiteral("CODGRUPO")).tag = 1;
    defineParametrosPesquisa(QStringLiteral("rech_procedimentos"),
                             QStringLiteral("CONSULTA PROCEDIMENTOS"));

    // The dialect supplies the ORDER BY expression, so "first group" in novo means first by
    // description on any backend.
    m_qryGrupos.defineSql(
        QStringLiteral("select * from RECH_PROCEDIMENTOSGRUPOS order by ") +
        m_qryGrupos.conexao().dialeto().ordemAlfabetica(QStringLiteral("DESCRICAO")));
    // A failure to read the groups is reported and the window is still built; the lookup then has
    // no list, and novo leaves CODGRUPO empty.
    try {
        m_qryGrupos.abrir();
    } catch (const db::ErroBanco& e) {
        contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler os grupos."), e);
    }

    framework::ConstrutorFormulario f(*areaDados(), &contexto.dialogos);
    m_codigo = f.campo(QStringLiteral("Código:"), q, QStringLiteral("CODPROCEDIMENTO"),
                       {ui::Caixa::Normal, true});
    f.campo(QStringLiteral("Descrição:"), q, QStringLiteral("DESCRICAO"));
    m_grupo = f.lookup(QStringLiteral("Grupo:"), q, QStringLiteral("CODGRUPO"), m_qryGrupos,
                       QStringLiteral("CODGRUPO"), QStringLiteral("DESCRICAO"));
    f.esticar();
}

void TFormCadProcedimentos::novo() {
    TMasterCad::novo();
    // If the base class did not enter edit mode, no default is written.
    if (!Query().editando()) return;
    // primeiro() moves the group list to its first row, and that row's code is stored in the
    // record, so the lookup shows it at once.
    if (m_qryGrupos.ativo() && !m_qryGrupos.vazio()) {
        m_qryGrupos.primeiro();
        Query()
            .campo(QStringLiteral("CODGRUPO"))
            .defineValor(m_qryGrupos.valor(QStringLiteral("CODGRUPO")));
    }
    m_codigo->setFocus();
}

// Closes the group list before the base close runs.
void TFormCadProcedimentos::aoFechar() {
    m_qryGrupos.fechar();
    TMasterCad::aoFechar();
}

}  // namespace rh::medical
