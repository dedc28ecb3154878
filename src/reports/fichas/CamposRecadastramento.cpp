/*
 * Builds the re-registration inputs on a parent widget: a birthday month range, with an optional
 * box for including a null birth date, and a date range typed through a 99/99/9999 mask. valido
 * checks them in order and stops at the first problem with a message and focus on that input.
 * periodo then reads the months as the numbers 1..12 and the dates as the text that was typed.
 */
#include "reports/fichas/CamposRecadastramento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/ui/Dialogos.h"
#include "reports/base/FiltroRelatorio.h"

namespace rh::reports {

namespace {

QComboBox* listaDeMeses(QWidget* pai) {
    auto* c = new QComboBox(pai);
    // Item data is the month number 1..12, so each index equals the month minus 1.
    for (int m = 1; m <= 12; ++m) c->addItem(nomeDoMes(m), m);
    return c;
}

QLineEdit* editorData(QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setInputMask(QStringLiteral("99/99/9999"));
    return e;
}

bool dataValida(const QLineEdit* e) {
    const auto d = FiltroRelatorio::lerData(e->text());
    // This is false when lerData gives no value or gives a date that is not valid.
    return d && d->isValid();
}

}  // namespace

// Both the QObject and its widgets have pai as parent, so Qt deletes them with it.
// m_nascimentoNulo is created only when comNascimentoNulo is true.
CamposRecadastramento::CamposRecadastramento(QWidget* pai, bool comNascimentoNulo) : QObject(pai) {
    m_aniversario = new QGroupBox(QStringLiteral("Período de Aniversário (Mês)"), pai);
    auto* la = new QVBoxLayout(m_aniversario);
    auto* meses = new QHBoxLayout;
    m_mesInicial = listaDeMeses(m_aniversario);
    m_mesFinal = listaDeMeses(m_aniversario);
    meses->addWidget(m_mesInicial);
    meses->addWidget(m_mesFinal);
    la->addLayout(meses);
    if (comNascimentoNulo) {
        m_nascimentoNulo =
            new QCheckBox(QStringLiteral("Inclusive com Data de Nascimento nulo"), m_aniversario);
        la->addWidget(m_nascimentoNulo);
    }
    m_periodo = new QGroupBox(QStringLiteral("Período de Recadastramento"), pai);
    auto* lp = new QHBoxLayout(m_periodo);
    m_dataInicial = editorData(m_periodo);
    m_dataFinal = editorData(m_periodo);
    lp->addWidget(m_dataInicial);
    lp->addWidget(m_dataFinal);
}

bool CamposRecadastramento::valido(ui::Dialogos& dialogos) const {
    // Indexes follow the months, so January to December passes, equal months pass, and March to
    // February is rejected. No wrap across the year is allowed.
    if (m_mesFinal->currentIndex() < m_mesInicial->currentIndex()) {
        dialogos.aviso(QStringLiteral("Período de Aniversário está inválido!"));
        m_mesInicial->setFocus();
        return false;
    }
    if (!dataValida(m_dataInicial)) {
        dialogos.aviso(QStringLiteral("Data Inicial do Recadastramento está inválido!"));
        m_dataInicial->setFocus();
        return false;
    }
    if (!dataValida(m_dataFinal)) {
        dialogos.aviso(QStringLiteral("Data Final do Recadastramento está inválido!"));
        m_dataFinal->setFocus();
        return false;
    }
    return true;
}

PeriodoRecadastramento CamposRecadastramento::periodo() const {
    // Months come from item data, not from indexes. The dates are returned as typed text,
    // unparsed, and they are meaningful only after valido has returned true.
    return {m_mesInicial->currentData().toInt(), m_mesFinal->currentData().toInt(),
            m_dataInicial->text(), m_dataFinal->text()};
}

}  // namespace rh::reports
