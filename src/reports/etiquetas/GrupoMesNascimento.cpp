/*
 * Offers two month spin boxes, 0 meaning unused, and turns a chosen range into an extra SQL
 * condition on MESNASC with bound parameters.
 */
#include "reports/etiquetas/GrupoMesNascimento.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include "platform/ui/Dialogos.h"

namespace rh::reports {

const QString GrupoMesNascimento::kMesesInvertidos =
    QStringLiteral("O Mês Inicial não pode ser maior que o Mês Final!");

namespace {

QSpinBox* caixaMes(QWidget* pai) {
    auto* caixa = new QSpinBox(pai);
    caixa->setRange(0, 12);  // 0: not used
    caixa->setValue(0);
    return caixa;
}

}  // namespace

GrupoMesNascimento::GrupoMesNascimento(QWidget* parent)
    : QGroupBox(QStringLiteral("MÊS DE NASCIMENTO:"), parent) {
    auto* layout = new QHBoxLayout(this);
    m_inicial = caixaMes(this);
    m_final = caixaMes(this);
    auto* rotuloInicial = new QLabel(QStringLiteral("Mês Inicial:"), this);
    rotuloInicial->setBuddy(m_inicial);
    auto* rotuloFinal = new QLabel(QStringLiteral("Mês Final:"), this);
    rotuloFinal->setBuddy(m_final);
    layout->addWidget(rotuloInicial);
    layout->addWidget(m_inicial);
    layout->addWidget(rotuloFinal);
    layout->addWidget(m_final);
}

bool GrupoMesNascimento::acrescentarCondicao(QString& where, db::Parametros& parametros,
                                             ui::Dialogos& dialogos) const {
    const int inicial = m_inicial->value();
    const int final = m_final->value();
    // Either month left at 0 drops the filter and counts as success: 3 and 0 add nothing.
    if (inicial == 0 || final == 0) return true;
    // Equal months pass, so 5 and 5 select month 5 only.
    if (inicial > final) {
        dialogos.aviso(kMesesInvertidos);
        m_inicial->setFocus();
        return false;
    }
    where += QStringLiteral(" AND MESNASC >= :MESINICIAL AND MESNASC <= :MESFINAL");
    parametros.insert(QStringLiteral("MESINICIAL"), inicial);
    parametros.insert(QStringLiteral("MESFINAL"), final);
    return true;
}

}  // namespace rh::reports
