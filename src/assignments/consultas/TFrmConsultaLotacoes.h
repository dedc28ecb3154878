#pragma once

#include <QWidget>

#include "platform/db/Dataset.h"
#include "platform/ui/Comandos.h"

class QPushButton;

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::ui {
class ComboLista;
class GradeDataset;
}  // namespace rh::ui

namespace rh::assignments {

// "Consulta Lotação do Servidor": the assignments, current and past, of the
// servants (situations "A" and "T") of one sector, chosen by campus and
// sector. Read-only; every profile but "A" is held to its own campus.
// "&Exportar" (enabled when rows were read) and "Sai&r" are a command table
// run through the window's protected action.
class TFrmConsultaLotacoes : public QWidget {
    Q_OBJECT
public:
    explicit TFrmConsultaLotacoes(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFrmConsultaLotacoes() override;

    ui::ComboLista* cbUnidade() const { return m_cbUnidade; }
    ui::ComboLista* cbSetor() const { return m_cbSetor; }
    ui::GradeDataset* grdResultado() const { return m_grdResultado; }
    QPushButton* btnExportar() const { return m_btnExportar; }
    db::Dataset& QSetores() { return m_qSetores; }
    db::Dataset& qryLotacoes() { return m_qryLotacoes; }

public Q_SLOTS:
    // A campus chosen: its active sectors fill the sector list; the result closes.
    void CbUnidadeClick();
    // A sector chosen: its assignments.
    void CbSetorClick();
    void BtnExportarClick();

private:
    nucleo::ContextoJanela& m_contexto;
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    db::Dataset m_qSetores;
    db::Dataset m_qryLotacoes;
    ui::ComboLista* m_cbUnidade = nullptr;
    ui::ComboLista* m_cbSetor = nullptr;
    ui::GradeDataset* m_grdResultado = nullptr;
    QPushButton* m_btnExportar = nullptr;
};

}  // namespace rh::assignments
