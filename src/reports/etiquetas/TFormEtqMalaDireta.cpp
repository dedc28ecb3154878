#include "reports/etiquetas/TFormEtqMalaDireta.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace rh::reports {

namespace {

QSpinBox* caixaMes(QWidget* pai) {
    auto* caixa = new QSpinBox(pai);
    caixa->setRange(0, 12);  // 0: not used
    caixa->setValue(0);
    return caixa;
}

}  // namespace

TFormEtqMalaDireta::TFormEtqMalaDireta(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterEtiquetas(contexto,
                       {QStringLiteral("ETIQUETAS PARA MALA DIRETA"), QSize(537, 518),
                        QStringLiteral("select NUMMATRIC, NOME, ENDERECO, BAIRRO, CIDADE, ESTADO, "
                                       "CEP  from VORK_VW_SERVIDORES where 0 = 0")},
                       parent),
      m_relatorios{std::make_unique<RelatorioEtiquetasEndereco>(Folha::Endereco7x2),
                   std::make_unique<RelatorioEtiquetasEndereco>(Folha::Endereco8x2),
                   std::make_unique<RelatorioEtiquetasEndereco>(Folha::Endereco10x2)} {
    auto* linha = new QHBoxLayout;
    auto* meses = new QGroupBox(QStringLiteral("MÊS DE NASCIMENTO:"), this);
    auto* layoutMeses = new QHBoxLayout(meses);
    m_mesInicial = caixaMes(meses);
    m_mesFinal = caixaMes(meses);
    auto* rotuloInicial = new QLabel(QStringLiteral("Mês Inicial:"), meses);
    rotuloInicial->setBuddy(m_mesInicial);
    auto* rotuloFinal = new QLabel(QStringLiteral("Mês Final:"), meses);
    rotuloFinal->setBuddy(m_mesFinal);
    layoutMeses->addWidget(rotuloInicial);
    layoutMeses->addWidget(m_mesInicial);
    layoutMeses->addWidget(rotuloFinal);
    layoutMeses->addWidget(m_mesFinal);
    linha->addWidget(meses);

    auto* grupoTipos = new QGroupBox(QStringLiteral("Tipo da Etiqueta"), this);
    auto* layoutTipos = new QVBoxLayout(grupoTipos);
    m_tipos = new QButtonGroup(this);
    const QStringList nomes = {QStringLiteral("Etiqueta 7 x 2"), QStringLiteral("Etiqueta 8 x 2"),
                               QStringLiteral("Etiqueta 10 x 2")};
    for (int i = 0; i < nomes.size(); ++i) {
        auto* b = new QRadioButton(nomes.at(i), grupoTipos);
        m_tipos->addButton(b, i);
        layoutTipos->addWidget(b);
    }
    escolherTipo(Etiqueta8x2);
    linha->addWidget(grupoTipos);
    areaExtra().addLayout(linha);
}

TFormEtqMalaDireta::~TFormEtqMalaDireta() = default;

void TFormEtqMalaDireta::escolherTipo(TipoEtiqueta tipo) {
    m_tipos->button(int(tipo))->setChecked(true);
}

relatorio::Relatorio& TFormEtqMalaDireta::relatorioDoTipo(TipoEtiqueta tipo) const {
    return m_relatorios.at(std::size_t(tipo))->relatorio();
}

void TFormEtqMalaDireta::executar(Destino destino) {
    // Rebuilt at every run, so an earlier run's months never linger.
    Where.clear();
    ParametrosWhere.clear();
    const int inicial = m_mesInicial->value();
    const int final = m_mesFinal->value();
    if (inicial != 0 && final != 0) {
        Where = QStringLiteral(" AND MESNASC >= :MESINICIAL AND MESNASC <= :MESFINAL");
        ParametrosWhere.insert(QStringLiteral("MESINICIAL"), inicial);
        ParametrosWhere.insert(QStringLiteral("MESFINAL"), final);
    }
    if (destino == Destino::Imprimir) {
        const int tipo = m_tipos->checkedId();
        ppReport = &relatorioDoTipo(tipo < 0 ? Etiqueta8x2 : TipoEtiqueta(tipo));
    }
    TMasterRelatorio::executar(destino);
}

}  // namespace rh::reports
