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
#include "reports/fichas/CartaRecadastramento.h"
#include "reports/fichas/FormularioRecadastramento.h"

namespace rh::reports {

namespace {

const QString kSql = QStringLiteral(
    "select NOME, COALESCE(MAE, '') ||' e '|| COALESCE(PAI, '') FILIACAO, NUMMATRIC, DTNASC, "
    "CASE WHEN SEXO = 'F' THEN 'FEMININO' ELSE 'MASCULINO' END SEXO, ESTADOCIVIL, CPF, "
    "TITELEITOR, IDENTIDADE, ORGAOEMISSOR, DTEMISSAO, BANCO, AGENCIA, CONTA, ENDERECO, BAIRRO, "
    "FONERES, CIDADE, ESTADO, CEP,ZONAELEITORAL, SECAOELEITORAL, DTEMISTITELEITORAL, "
    "TIPOSANGUINEO, CIDADEELEITORAL, CODUSUARIO, EMAIL, EMAIL_ALTERNATIVO, CELULAR from "
    "VORK_VW_SERVIDORES where 1 = 1");

QComboBox* listaDeMeses(QWidget* pai) {
    auto* c = new QComboBox(pai);
    for (int m = 1; m <= 12; ++m) c->addItem(nomeDoMes(m), m);
    return c;
}

QLineEdit* editorData(QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setInputMask(QStringLiteral("99/99/9999"));
    return e;
}

}  // namespace

TFormRelRecadastramento::TFormRelRecadastramento(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterRelatorio(contexto, parent),
      m_formulario(std::make_unique<FormularioRecadastramento>(
          contexto, FormularioRecadastramento::Publico::Aposentados)) {
    setWindowTitle(QStringLiteral("Recadastramento de Aposentados"));
    Query.defineSql(kSql);

    auto* aniversario = new QGroupBox(QStringLiteral("Período de Aniversário (Mês)"), this);
    auto* la = new QHBoxLayout(aniversario);
    m_mesInicial = listaDeMeses(aniversario);
    m_mesFinal = listaDeMeses(aniversario);
    la->addWidget(m_mesInicial);
    la->addWidget(m_mesFinal);
    auto* periodo = new QGroupBox(QStringLiteral("Período de Recadastramento"), this);
    auto* lp = new QHBoxLayout(periodo);
    m_dataInicial = editorData(periodo);
    m_dataFinal = editorData(periodo);
    lp->addWidget(m_dataInicial);
    lp->addWidget(m_dataFinal);
    m_emBranco = new QPushButton(QStringLiteral("em &Branco"), this);
    auto* linha = new QHBoxLayout;
    linha->addWidget(aniversario);
    linha->addWidget(periodo);
    areaExtra().addLayout(linha);
    areaExtra().addWidget(m_emBranco, 0, Qt::AlignRight);
    connect(m_emBranco, &QPushButton::clicked, this, &TFormRelRecadastramento::imprimirEmBranco);
}

TFormRelRecadastramento::~TFormRelRecadastramento() = default;

bool TFormRelRecadastramento::periodoValido() {
    if (m_mesFinal->currentIndex() < m_mesInicial->currentIndex()) {
        m_contexto.dialogos.aviso(QStringLiteral("Período de Aniversário está inválido!"));
        m_mesInicial->setFocus();
        return false;
    }
    const auto valida = [](const QLineEdit* e) {
        const auto d = FiltroRelatorio::lerData(e->text());
        return d && d->isValid();
    };
    if (!valida(m_dataInicial)) {
        m_contexto.dialogos.aviso(QStringLiteral("Data Inicial do Recadastramento está inválido!"));
        m_dataInicial->setFocus();
        return false;
    }
    if (!valida(m_dataFinal)) {
        m_contexto.dialogos.aviso(QStringLiteral("Data Final do Recadastramento está inválido!"));
        m_dataFinal->setFocus();
        return false;
    }
    return true;
}

void TFormRelRecadastramento::escreverCarta() {
    m_formulario->definirCarta(cartaRecadastramento(
        m_contexto.configuracao.textos,
        {m_mesInicial->currentData().toInt(), m_mesFinal->currentData().toInt(),
         m_dataInicial->text(), m_dataFinal->text()},
        false));
}

void TFormRelRecadastramento::executar(Destino destino) {
    if (!periodoValido()) return;
    // The birthday months, as bound values.
    Where = QStringLiteral("and ") + Query.conexao().dialeto().mes(QStringLiteral("DTNASC")) +
            QStringLiteral(" between :MES_INICIAL and :MES_FINAL");
    ParametrosWhere = {{QStringLiteral("MES_INICIAL"), m_mesInicial->currentData().toInt()},
                       {QStringLiteral("MES_FINAL"), m_mesFinal->currentData().toInt()}};
    if (destino == Destino::Imprimir) escreverCarta();
    ppReport = &m_formulario->relatorio();
    TMasterRelatorio::executar(destino);
}

void TFormRelRecadastramento::imprimirEmBranco() {
    escreverCarta();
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
    imprimirRelatorio(m_formulario->relatorio());
}

}  // namespace rh::reports
