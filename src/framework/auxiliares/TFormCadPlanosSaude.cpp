/*
 * Builds the health-plan registry window. The constructor points the base class's query at
 * RECH_PLANOSSAUDE, hides the key column and sets the search parameters. It then lays out the
 * plan-name editor above a grid that shows only that name. novo and editar both put the focus on
 * the name editor, around the base class's own handling.
 */
#include "framework/auxiliares/TFormCadPlanosSaude.h"

#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"

namespace rh::framework {

TFormCadPlanosSaude::TFormCadPlanosSaude(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterCad(contexto, parent) {
    setWindowTitle(QStringLiteral("PLANOS DE SAÚDE"));
    Query().defineSql(QStringLiteral("select * from RECH_PLANOSSAUDE"));
    Query().defineTabelaAtualizacao(QStringLiteral("RECH_PLANOSSAUDE"));
    Query().definirCampo(QStringLiteral("NOMEPLANO")).tag = 3;
    // The grid below lists only NOMEPLANO, so the key never reaches the screen.
    Query().definirCampo(QStringLiteral("CODPLANOSAUDE")).visivel = false;
    defineParametrosPesquisa(QStringLiteral("RECH_PLANOSSAUDE"),
                             QStringLiteral("CADASTRO DE PLANOS DE SAÚDE"));

    ConstrutorFormulario f(*areaDados(), &contexto.dialogos);
    m_nome =
        f.campo(QStringLiteral("Nome do Plano de Saúde"), Query(), QStringLiteral("NOMEPLANO"));
    m_grade = f.grade(Query(), {{QStringLiteral("NOMEPLANO"), QStringLiteral("NOME DO PLANO")}});
}

void TFormCadPlanosSaude::novo() {
    // Here the focus is set before the base novo runs, whereas editar sets it after the base call.
    m_nome->setFocus();
    TMasterCad::novo();
}

void TFormCadPlanosSaude::editar() {
    TMasterCad::editar();
    m_nome->setFocus();
}

}  // namespace rh::framework
