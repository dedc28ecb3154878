#pragma once

#include "framework/cadastro/TMasterCad.h"

namespace rh::ui {
class ComboLookup;
class EditorCampo;
class EditorDecimal;
}  // namespace rh::ui

namespace rh::payments {

// "Cadastro de Percentuais das Atividades Principais": the percentage rows
// of each main activity (percentage of the highest salary, optional value
// that replaces the computed hourly rate).
class TFormCadAtividadesPercentuais : public framework::TMasterCad {
    Q_OBJECT
public:
    explicit TFormCadAtividadesPercentuais(nucleo::ContextoJanela& contexto,
                                           QWidget* parent = nullptr);

    void ativar() override;

    db::Dataset& QryAtividadesMaster() { return m_qryAtividadesMaster; }
    ui::ComboLookup* cbAtividadeMaster() const { return m_atividadeMaster; }
    ui::EditorCampo* edtDescricao() const { return m_descricao; }
    ui::EditorDecimal* edtPercentual() const { return m_percentual; }
    ui::EditorDecimal* edtValorMinimo() const { return m_valorMinimo; }

protected:
    void aoFechar() override;

private:
    db::Dataset m_qryAtividadesMaster;
    ui::ComboLookup* m_atividadeMaster = nullptr;
    ui::EditorCampo* m_descricao = nullptr;
    ui::EditorDecimal* m_percentual = nullptr;
    ui::EditorDecimal* m_valorMinimo = nullptr;
};

}  // namespace rh::payments
