/*
 * Runs the retirees' re-registration form through TMasterRelatorio. The base query reads the
 * servants' view, and executar adds a birthday-month condition with bound month values before the
 * base class runs the FormularioRecadastramento report. Only printing writes the covering letter
 * for the chosen period first. The blank form reruns the same select with a condition that matches
 * no row, so the report prints its layout without data.
 */
#include "reports/fichas/TFormRelRecadastramento.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "nucleo/ContextoJanela.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/Dialogos.h"
#include "reports/base/FiltroRelatorio.h"
#include "reports/fichas/CamposRecadastramento.h"
#include "reports/fichas/CartaRecadastramento.h"
#include "reports/fichas/FormularioRecadastramento.h"

namespace rh::reports {

namespace {

// The where 1 = 1 lets every appended condition begin with and.
const QString kSql = QStringLiteral(
    "select NOME, COALESCE(MAE, '') ||' e '|| COALESCE(PAI, '') FILIACAO, NUMMATRIC, DTNASC, "
    "CASE WHEN SEXO = 'F' THEN 'FEMININO' ELSE 'MASCULINO' END SEXO, ESTADOCIVIL, CPF, "
    "TITELEITOR, IDENTIDADE, ORGAOEMISSOR, DTEMISSAO, BANCO, AGENCIA, CONTA, ENDERECO, BAIRRO, "
    "FONERES, CIDADE, ESTADO, CEP,ZONAELEITORAL, SECAOELEITORAL, DTEMISTITELEITORAL, "
    "TIPOSANGUINEO, CIDADEELEITORAL, CODUSUARIO, EMAIL, EMAIL_ALTERNATIVO, CELULAR from "
    "VORK_VW_SERVIDORES where 1 = 1");

}  // namespace

TFormRelRecadastramento::TFormRelRecadastramento(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterRelatorio(contexto, parent),
      m_formulario(std::make_unique<FormularioRecadastramento>(
          contexto, FormularioRecadastramento::Publico::Aposentados)) {
    setWindowTitle(QStringLiteral("Recadastramento de Aposentados"));
    Query.defineSql(kSql);

    m_periodo = new CamposRecadastramento(this, false);
    ui::Comando emBranco;
    emBranco.id = 1 << 8;  // past the base window's commands
    emBranco.texto = QStringLiteral("em &Branco");
    emBranco.executar = [this] { imprimirEmBranco(); };
    m_emBranco = ui::botaoDaAcao(adicionarComando(std::move(emBranco)), this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(m_periodo->grupoAniversario());
    linha->addWidget(m_periodo->grupoPeriodo());
    areaExtra().addLayout(linha);
    areaExtra().addWidget(m_emBranco, 0, Qt::AlignRight);
}

TFormRelRecadastramento::~TFormRelRecadastramento() = default;

void TFormRelRecadastramento::escreverCarta() {
    m_formulario->definirCarta(
        cartaRecadastramento(m_contexto.configuracao.textos, m_periodo->periodo(), false));
}

void TFormRelRecadastramento::executar(Destino destino) {
    // An invalid period stops here, before Where, ParametrosWhere or ppReport are touched.
    if (!m_periodo->valido(m_contexto.dialogos)) return;
    // The birthday months, as bound values.
    Where = QStringLiteral("and ") + Query.conexao().dialeto().mes(QStringLiteral("DTNASC")) +
            QStringLiteral(" between :MES_INICIAL and :MES_FINAL");
    const PeriodoRecadastramento p = m_periodo->periodo();
    ParametrosWhere = {{QStringLiteral("MES_INICIAL"), p.mesInicial},
                       {QStringLiteral("MES_FINAL"), p.mesFinal}};
    // Only printing gets the letter, but ppReport is pointed at the form's report on every run so
    // the base executar uses it.
    if (destino == Destino::Imprimir) escreverCarta();
    ppReport = &m_formulario->relatorio();
    TMasterRelatorio::executar(destino);
}

void TFormRelRecadastramento::imprimirEmBranco() {
    escreverCarta();
    // comMarcadores gives the select its where marker, which is replaced by a condition that is
    // always false, so the query opens with all its columns and no rows.
    QString sql = FiltroRelatorio::comMarcadores(kSql);
    sql.replace(kMarcadorWhere, QStringLiteral(" and 0 = 1"));
    Query.fechar();
    Query.defineComando({sql, {}});
    try {
        Query.abrir();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível ler os dados do relatório."), e);
        return;
    }
    // The letter was set at the start, so the blank form still carries the period's text.
    imprimirRelatorio(m_formulario->relatorio());
}

}  // namespace rh::reports
