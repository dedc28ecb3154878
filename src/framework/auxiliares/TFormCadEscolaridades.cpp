/*
 * Builds the schooling levels window on RECH_ESCOLARIDADES. Rows are read ordered alphabetically
 * by description through the dialect, and saves go to the same table. Only DESCRICAO gets an
 * editor.
 */
#include "framework/auxiliares/TFormCadEscolaridades.h"

#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"

namespace rh::framework {

TFormCadEscolaridades::TFormCadEscolaridades(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterCad(contexto, parent) {
    setWindowTitle(QStringLiteral("CADASTRO DE ESCOLARIDADES"));
    Query().defineSql(QStringLiteral("select * from rech_escolaridades order by ") +
                      Query().conexao().dialeto().ordemAlfabetica(QStringLiteral("descricao")));
    Query().defineTabelaAtualizacao(QStringLiteral("RECH_ESCOLARIDADES"));
    Query().definirCampo(QStringLiteral("DESCRICAO")).tag = 3;
    Query().definirCampo(QStringLiteral("ORDEM")).visivel = false;
    // The key is hidden as well; it is neither shown nor typed here.
    Query().definirCampo(QStringLiteral("CODESCOLARIDADE")).visivel = false;
    defineParametrosPesquisa(QStringLiteral("RECH_ESCOLARIDADES"),
                             QStringLiteral("TABELA DE ESCOLARIDADES"));

    // Only the description editor is built, so ORDEM never reaches the form.
    ConstrutorFormulario f(*areaDados(), &contexto.dialogos);
    m_descricao = f.campo(QStringLiteral("Descrição*"), Query(), QStringLiteral("DESCRICAO"));
    f.esticar();
}

}  // namespace rh::framework
