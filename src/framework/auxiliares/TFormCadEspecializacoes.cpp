/*
 * Builds the specialisations window on RECH_ESPECIALIZACOES. Rows are read alphabetically by
 * description using the dialect's ordering, and saves go to the same table. A single editor bound
 * to DESCRICAO is shown and the key is hidden.
 */
#include "framework/auxiliares/TFormCadEspecializacoes.h"

#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"

namespace rh::framework {

TFormCadEspecializacoes::TFormCadEspecializacoes(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterCad(contexto, parent) {
    setWindowTitle(QStringLiteral("CADASTRO DE ESPECIALIZAÇÕES"));
    Query().defineSql(QStringLiteral("select * from rech_especializacoes order by ") +
                      Query().conexao().dialeto().ordemAlfabetica(QStringLiteral("descricao")));
    Query().defineTabelaAtualizacao(QStringLiteral("RECH_ESPECIALIZACOES"));
    Query().definirCampo(QStringLiteral("DESCRICAO")).tag = 3;
    // The key is hidden, so the user never sees or types it.
    Query().definirCampo(QStringLiteral("CODESPECIALIZACAO")).visivel = false;
    defineParametrosPesquisa(QStringLiteral("RECH_ESPECIALIZACOES"),
                             QStringLiteral("TABELA DE ESPECIALIZACOES"));

    ConstrutorFormulario f(*areaDados(), &contexto.dialogos);
    m_descricao = f.campo(QStringLiteral("Descrição*"), Query(), QStringLiteral("DESCRICAO"));
    f.esticar();
}

}  // namespace rh::framework
