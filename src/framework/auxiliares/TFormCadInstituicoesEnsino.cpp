/*
 * Builds the teaching institutions window on GER_IES. It has editors for name, MEC code and
 * initials, a country lookup, and a type combo. A second dataset of countries, opened in the
 * constructor and closed in aoFechar, feeds the lookup.
 */
#include "framework/auxiliares/TFormCadInstituicoesEnsino.h"

#include "framework/cadastro/ComboTexto.h"
#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"

namespace rh::framework {

TFormCadInstituicoesEnsino::TFormCadInstituicoesEnsino(nucleo::ContextoJanela& contexto,
                                                       QWidget* parent)
    : TMasterCad(contexto, parent), m_paises(contexto.dm.ADOConnecOracle()) {
    setWindowTitle(QStringLiteral("Cadastro de Instituições de Ensino"));
    // There is no ORDER BY, so institutions come in whatever order the database returns them.
    Query().defineSql(QStringLiteral("select  * from    GER_IES"));
    Query().defineTabelaAtualizacao(QStringLiteral("GER_IES"));
    Query().definirCampo(QStringLiteral("NOME")).tag = 3;
    Query().definirCampo(QStringLiteral("CODMEC")).tag = 3;
    Query().definirCampo(QStringLiteral("SIGLA")).tag = 2;
    Query().definirCampo(QStringLiteral("CODPAIS")).tag = 1;
    Query().definirCampo(QStringLiteral("TIPO")).tag = 1;
    Query().definirCampo(QStringLiteral("CODIES")).visivel = false;
    defineParametrosPesquisa(QStringLiteral("GER_IES"),
                             QStringLiteral("CONSULTA INSTITUIÇÕES DE ENSINO"));

    // Countries are sorted by name through the dialect, and the lookup lists them in that order.
    m_paises.defineSql(QStringLiteral("select CODPAIS, NOME  from ger_paises  order by ") +
                       m_paises.conexao().dialeto().ordemAlfabetica(QStringLiteral("NOME")));
    m_paises.abrir();

    ConstrutorFormulario f(*areaDados(), &contexto.dialogos);
    m_nome = f.campo(QStringLiteral("Descrição:"), Query(), QStringLiteral("NOME"));
    m_codMec = f.campo(QStringLiteral("Código MEC:"), Query(), QStringLiteral("CODMEC"),
                       {ui::Caixa::Normal, true});
    m_sigla = f.campo(QStringLiteral("Sigla:"), Query(), QStringLiteral("SIGLA"));
    // The lookup saves the chosen country's CODPAIS in the institution and shows its NOME.
    m_pais = f.lookup(QStringLiteral("País:"), Query(), QStringLiteral("CODPAIS"), m_paises,
                      QStringLiteral("CODPAIS"), QStringLiteral("NOME"));
    m_pais->defineLinhasVisiveis(12);
    // The four items are set before the combo is bound to TIPO.
    m_tipo = f.linha(QStringLiteral("Tipo:"), new ComboTexto(contexto.dialogos));
    m_tipo->defineItens({QStringLiteral("Estrangeiro"), QStringLiteral("Graduação"),
                         QStringLiteral("Pós-Graduação"), QStringLiteral("Ensino Médio")});
    m_tipo->vincular(Query(), QStringLiteral("TIPO"));
    f.esticar();
}

// The countries dataset, opened only by this window, is closed before the base class's own closing
// steps run.
void TFormCadInstituicoesEnsino::aoFechar() {
    m_paises.fechar();
    TMasterCad::aoFechar();
}

}  // namespace rh::framework
