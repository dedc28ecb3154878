/*
 * Builds the job positions window. Its dataset reads RECH_CARGOS ordered alphabetically by
 * description and saves back to the same table. The form shows editors for DESCRICAO and CODIGO,
 * while the key CODCARGO stays hidden.
 */
#include "framework/auxiliares/TFormCadCargos.h"

#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"

namespace rh::framework {

TFormCadCargos::TFormCadCargos(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterCad(contexto, parent) {
    setWindowTitle(QStringLiteral("CADASTRO DE CARGOS"));
    // The ordering expression comes from the connection's dialect, so the alphabetical order
    // follows the database in use.
    Query().defineSql(QStringLiteral("select * from rech_cargos order by ") +
                      Query().conexao().dialeto().ordemAlfabetica(QStringLiteral("descricao")));
    Query().defineTabelaAtualizacao(QStringLiteral("RECH_CARGOS"));
    Query().definirCampo(QStringLiteral("DESCRICAO")).tag = 3;
    Query().definirCampo(QStringLiteral("CODIGO")).tag = 0;
    Query().definirCampo(QStringLiteral("CODCARGO")).visivel = false;
    defineParametrosPesquisa(QStringLiteral("RECH_CARGOS"), QStringLiteral("TABELA DE CARGOS"));

    // Fields are laid out in the data area in the order they are added.
    ConstrutorFormulario f(*areaDados(), &contexto.dialogos);
    m_descricao = f.campo(QStringLiteral("Descrição*"), Query(), QStringLiteral("DESCRICAO"));
    m_codigo = f.campo(QStringLiteral("Código do Cargo"), Query(), QStringLiteral("CODIGO"),
                       {ui::Caixa::Normal, true});
    f.esticar();
}

}  // namespace rh::framework
