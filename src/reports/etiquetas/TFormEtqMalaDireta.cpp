/*
 * Mail-label window: it places a birth-month group and the label-type group side by side in the
 * extra area. At each run it rebuilds the condition from the months and, when printing, picks the
 * report of the chosen sheet before the base run.
 */
#include "reports/etiquetas/TFormEtqMalaDireta.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace rh::reports {

TFormEtqMalaDireta::TFormEtqMalaDireta(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterEtiquetas(contexto,
                       {QStringLiteral("ETIQUETAS PARA MALA DIRETA"), QSize(537, 518),
                        QStringLiteral("select NUMMATRIC, NOME, ENDERECO, BAIRRO, CIDADE, ESTADO, "
                                       "CEP  from VORK_VW_SERVIDORES where 0 = 0")},
                       parent) {
    auto* linha = new QHBoxLayout;
    m_meses = new GrupoMesNascimento(this);
    m_tipos = new GrupoTipoEtiqueta(QStringLiteral("Etiquetas para Mala Direta"), this);
    linha->addWidget(m_meses);
    linha->addWidget(m_tipos);
    areaExtra().addLayout(linha);
}

TFormEtqMalaDireta::~TFormEtqMalaDireta() = default;

void TFormEtqMalaDireta::executar(Destino destino) {
    // Rebuilt at every run, so an earlier run's months never linger.
    Where.clear();
    ParametrosWhere.clear();
    // When the month group returns false the run stops before anything is queried.
    if (!m_meses->acrescentarCondicao(Where, ParametrosWhere, m_contexto.dialogos)) return;
    // Only printing swaps the report; other destinations keep whatever ppReport already points to.
    if (destino == Destino::Imprimir) ppReport = &m_tipos->relatorioEscolhido();
    TMasterRelatorio::executar(destino);
}

}  // namespace rh::reports
