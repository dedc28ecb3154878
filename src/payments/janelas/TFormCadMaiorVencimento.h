#pragma once

#include "framework/cadastro/TMasterCad.h"

namespace rh::ui {
class EditorData;
class EditorDecimal;
class GrupoOpcoes;
}  // namespace rh::ui

namespace rh::payments {

// "Cadastro de Maior Vencimento": the history of the highest salary, of
// which exactly one row is active. The code of a new row comes from the
// database; saving a row as active makes every other row inactive in the
// same transaction, only once the save's own checks passed, so a refused
// save leaves nothing behind.
class TFormCadMaiorVencimento : public framework::TMasterCad {
    Q_OBJECT
public:
    explicit TFormCadMaiorVencimento(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);

    void novo() override;

    ui::EditorDecimal* edtVencimento() const { return m_vencimento; }
    ui::EditorData* edtDataInicio() const { return m_dataInicio; }
    ui::EditorData* edtDataFim() const { return m_dataFim; }
    ui::GrupoOpcoes* rgSituacao() const { return m_situacao; }

private:
    ui::EditorDecimal* m_vencimento = nullptr;
    ui::EditorData* m_dataInicio = nullptr;
    ui::EditorData* m_dataFim = nullptr;
    ui::GrupoOpcoes* m_situacao = nullptr;
};

}  // namespace rh::payments
