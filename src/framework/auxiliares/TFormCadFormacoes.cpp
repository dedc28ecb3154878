/*
 * Builds the academic backgrounds window on RECH_FORMACOES. Rows are read alphabetically by
 * description through the dialect, and saves go to the same table. Only a DESCRICAO editor is
 * shown; the key CODFORMACAO is hidden.
 */
#include "framework/auxiliares/TFormCadFormacoes.h"

#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"

namespace rh::framework {

TFormCadFormacoes::TFormCadFormacoes(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterCad(contexto, parent) {
    setWindowTitle(QStringLiteral("CADASTRO DE FORMAÇÕES"));
    Query().defineSql(QStringLiteral("select * from rech_formacoes order by ") +
                      Query().conexao().dialeto().ordemAlfabetica(QStringLiteral("descricao")));
    Query().defineTabelaAtualizacao(QStringLiteral("RECH_FORMACOES"));
    Query().definirCampo(QStringLiteral("DESCRICAO")).tag = 3;
    Query().definirCampo(QStringLiteral("CODFORMACAO")).visivel = false;
    defineParametrosPesquisa(QStringLiteral("RECH_FORMACOES"),
                             QStringLiteral("TABELA DE FORMACOES"));

    // The single editor fills the data area, and esticar follows the last field.
    ConstrutorFormulario f(*areaDados(), &contexto.dialogos);
    m_descricao = f.campo(QStringLiteral("Descrição*"), Query(), QStringLiteral("DESCRICAO"));
    f.esticar();
}

}  // namespace rh::framework
