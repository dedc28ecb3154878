#pragma once

#include <QObject>

#include "reports/fichas/CartaRecadastramento.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace rh::ui {
class Dialogos;
}

namespace rh::reports {

// The controls both re-registration windows share: the group "Período de
// Aniversário (Mês)" with its two month lists (and, for the pensioners, the
// box that also takes those without a birth date) and the group "Período de
// Recadastramento" with its two dates.
class CamposRecadastramento : public QObject {
    Q_OBJECT
public:
    CamposRecadastramento(QWidget* pai, bool comNascimentoNulo);

    QGroupBox* grupoAniversario() const { return m_aniversario; }
    QGroupBox* grupoPeriodo() const { return m_periodo; }
    QComboBox* mesInicial() const { return m_mesInicial; }
    QComboBox* mesFinal() const { return m_mesFinal; }
    QCheckBox* nascimentoNulo() const { return m_nascimentoNulo; }  // null without the box
    QLineEdit* dataInicial() const { return m_dataInicial; }
    QLineEdit* dataFinal() const { return m_dataFinal; }

    // The months run forward and both dates are real dates; otherwise the
    // message for the first fault, the focus on its control, and false.
    bool valido(ui::Dialogos& dialogos) const;
    PeriodoRecadastramento periodo() const;

private:
    QGroupBox* m_aniversario = nullptr;
    QGroupBox* m_periodo = nullptr;
    QComboBox* m_mesInicial = nullptr;
    QComboBox* m_mesFinal = nullptr;
    QCheckBox* m_nascimentoNulo = nullptr;
    QLineEdit* m_dataInicial = nullptr;
    QLineEdit* m_dataFinal = nullptr;
};

}  // namespace rh::reports
