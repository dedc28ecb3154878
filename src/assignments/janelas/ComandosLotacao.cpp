/*
 * Helpers shared by the assignment and head windows: the toolbar state for a profile and edit
 * mode, moving the focus to the control of a refused field, and reading a date field's value as a
 * QDate.
 */
#include "assignments/janelas/ComandosLotacao.h"

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QWidget>

namespace rh::assignments {

// The cases are checked in order, so the consultation profile wins even while editing. Any flag
// not named in a case stays false; for example, Sair is off during an edit.
EstadoBotoes estadoBotoes(bool somenteConsulta, bool editando) {
    if (somenteConsulta) return {.pesquisar = true, .sair = true};
    if (editando) return {.salvarCancelar = true, .pesquisasDeCampo = true};
    return {.alteracoes = true, .pesquisar = true, .sair = true};
}

void focarCampo(CampoLotacao campo, const ControlesDosCampos& controles) {
    QWidget* alvo = nullptr;
    switch (campo) {
        case CampoLotacao::Servidor:
            alvo = controles.servidor;
            break;
        case CampoLotacao::Setor:
            alvo = controles.setor;
            break;
        case CampoLotacao::DataInicio:
            alvo = controles.inicio;
            break;
        case CampoLotacao::DataSaida:
            alvo = controles.saida;
            break;
        case CampoLotacao::Nenhum:
            break;
    }
    // Nenhum, or a control left null in ControlesDosCampos, leaves the focus where it is.
    if (alvo) alvo->setFocus();
}

// Accepts a QDateTime (its date part), a QDate, or text whose first ten characters are a
// YYYY-MM-DD date, so a trailing time is ignored. Any other text yields an invalid date.
QDate dataDoCampo(const QVariant& valor) {
    if (valor.isNull()) return {};
    if (valor.typeId() == QMetaType::QDateTime) return valor.toDateTime().date();
    if (valor.typeId() == QMetaType::QDate) return valor.toDate();
    return QDate::fromString(valor.toString().left(10), Qt::ISODate);
}

}  // namespace rh::assignments
