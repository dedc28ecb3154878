#pragma once

#include "framework/cadastro/TMasterCad.h"

namespace rh::ui {
class EditorCampo;
class GradeDataset;
}  // namespace rh::ui

namespace rh::medical {

// "Cadastro de Grupos de Procedimentos": every group, its description over
// a grid of all groups.
class TFormCadProcedimentosGrupos : public framework::TMasterCad {
    Q_OBJECT
public:
    explicit TFormCadProcedimentosGrupos(nucleo::ContextoJanela& contexto,
                                         QWidget* parent = nullptr);

    void novo() override;
    void editar() override;

    ui::EditorCampo* edtDescricao() const { return m_descricao; }
    ui::GradeDataset* grade() const { return m_grade; }

private:
    ui::EditorCampo* m_descricao = nullptr;
    ui::GradeDataset* m_grade = nullptr;
};

}  // namespace rh::medical
