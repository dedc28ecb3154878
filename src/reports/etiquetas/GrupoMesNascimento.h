#pragma once

#include <QGroupBox>

#include "platform/db/Comando.h"

class QSpinBox;

namespace rh::ui {
class Dialogos;
}

namespace rh::reports {

// "MÊS DE NASCIMENTO:": a first and a last month (0 = not used) that limit
// a run to the birthdays between them (the rows' MESNASC).
class GrupoMesNascimento : public QGroupBox {
    Q_OBJECT
public:
    explicit GrupoMesNascimento(QWidget* parent = nullptr);

    QSpinBox& mesInicial() const { return *m_inicial; }
    QSpinBox& mesFinal() const { return *m_final; }

    // Appends the month condition to a filter's extra condition when both
    // months are chosen (the months as bound parameters). A first month
    // after the last is refused with a message and the focus on the first
    // month; then nothing is appended and the result is false.
    bool acrescentarCondicao(QString& where, db::Parametros& parametros,
                             ui::Dialogos& dialogos) const;

    static const QString kMesesInvertidos;

private:
    QSpinBox* m_inicial = nullptr;
    QSpinBox* m_final = nullptr;
};

}  // namespace rh::reports
