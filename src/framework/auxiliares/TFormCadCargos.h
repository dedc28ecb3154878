/*
 * Declares the job positions window, which exposes the two field editors its constructor creates.
 */
#pragma once

#include "framework/cadastro/TMasterCad.h"

namespace rh::ui {
class EditorCampo;
}

namespace rh::framework {

// Job positions (RECH_CARGOS): description and the position's code.
class TFormCadCargos : public TMasterCad {
    Q_OBJECT
public:
    explicit TFormCadCargos(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);

    // Both editors are created by the constructor's form builder and stay valid while the window
    // exists.
    ui::EditorCampo* editorDescricao() const { return m_descricao; }
    ui::EditorCampo* editorCodigo() const { return m_codigo; }

private:
    ui::EditorCampo* m_descricao;
    ui::EditorCampo* m_codigo;
};

}  // namespace rh::framework
