/*
 * Implements the procedure-group window: its query has no filter, so it loads every group. It
 * hides the generated CODGRUPO key and shows one description edit over a grid of the same query.
 * The editor and the grid share the query, so the grid's current row is the record being edited.
 */
#include "medical/janelas/TFormCadProcedimentosGrupos.h"

#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/GradeDataset.h"

namespace rh::medical {

TFormCadProcedimentosGrupos::TFormCadProcedimentosGrupos(nucleo::ContextoJanela& contexto,
                                                         QWidget* parent)
    : TMasterCad(contexto, parent) {
    setWindowTitle(QStringLiteral("Cadastro de Grupos de Procedimentos"));
    Query().defineSql(QStringLiteral("select * from RECH_PROCEDIMENTOSGRUPOS"));
    Query().defineTabelaAtualizacao(QStringLiteral("RECH_PROCEDIMENTOSGRUPOS"));
    // CODGRUPO is a generated key, so it is not shown.
    Query().definirCampo(QStringLiteral("CODGRUPO")).visivel = false;
    Query().definirCampo(QStringLiteral("DESCRICAO")).tag = 3;
    defineParametrosPesquisa(QStringLiteral("RECH_PROCEDIMENTOSGRUPOS"),
                             QStringLiteral("CONSULTA GRUPOS DE PROCEDIMENTOS"));

    framework::ConstrutorFormulario f(*areaDados(), &contexto.dialogos);
    m_descricao =
        f.campo(QStringLiteral("Descrição do Grupo:"), Query(), QStringLiteral("DESCRICAO"));
    m_grade =
        f.grade(Query(), {{QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Grupo")}});
}

// Focus moves to the description before the base class starts the new record.
void TFormCadProcedimentosGrupos::novo() {
    m_descricao->setFocus();
    TMasterCad::novo();
}

// Focus moves to the description after the base class enters edit mode.
void TFormCadProcedimentosGrupos::editar() {
    TMasterCad::editar();
    m_descricao->setFocus();
}

}  // namespace rh::medical
