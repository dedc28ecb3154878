/*
 * Builds the leave types window on RECH_LICENCAS, unsorted, with one editor bound to DESCLICENCA.
 * After the base class starts an insert or edit, focus is placed on that editor.
 */
#include "framework/auxiliares/TFormCadLicencas.h"

#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"

namespace rh::framework {

TFormCadLicencas::TFormCadLicencas(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterCad(contexto, parent) {
    setWindowTitle(QStringLiteral("Cadastro de Licenças"));
    Query().defineSql(QStringLiteral("select * from RECH_LICENCAS"));
    Query().defineTabelaAtualizacao(QStringLiteral("RECH_LICENCAS"));
    Query().definirCampo(QStringLiteral("DESCLICENCA")).tag = 3;
    Query().definirCampo(QStringLiteral("CODLICENCA")).visivel = false;
    defineParametrosPesquisa(QStringLiteral("RECH_LICENCAS"), QStringLiteral("CONSULTA LICENÇAS"));

    ConstrutorFormulario f(*areaDados(), &contexto.dialogos);
    // This table's description column is DESCLICENCA, not DESCRICAO as in the other registries.
    m_descricao = f.campo(QStringLiteral("Descrição*"), Query(), QStringLiteral("DESCLICENCA"));
    f.esticar();
}

// The base call runs first, and focus goes to the description editor afterwards.
void TFormCadLicencas::novo() {
    TMasterCad::novo();
    m_descricao->setFocus();
}

void TFormCadLicencas::editar() {
    TMasterCad::editar();
    m_descricao->setFocus();
}

}  // namespace rh::framework
