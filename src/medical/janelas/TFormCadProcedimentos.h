#pragma once

#include "framework/cadastro/TMasterCad.h"

namespace rh::ui {
class ComboLookup;
class EditorCampo;
}  // namespace rh::ui

namespace rh::medical {

// "Cadastro de Procedimentos": the operator's procedure codes with their
// description and group. Opens empty; records come in through the search.
class TFormCadProcedimentos : public framework::TMasterCad {
    Q_OBJECT
public:
    explicit TFormCadProcedimentos(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);

    // A new procedure starts in the first group (description order), shown
    // and stored, with the focus on the code.
    void novo() override;

    db::Dataset& QryGrupos() { return m_qryGrupos; }
    ui::EditorCampo* edtCodigo() const { return m_codigo; }
    ui::ComboLookup* cbGrupo() const { return m_grupo; }

protected:
    void aoFechar() override;

private:
    db::Dataset m_qryGrupos;
    ui::EditorCampo* m_codigo = nullptr;
    ui::ComboLookup* m_grupo = nullptr;
};

}  // namespace rh::medical
