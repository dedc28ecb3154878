#pragma once

#include "framework/cadastro/TMasterCad.h"

namespace rh::ui {
class ComboLookup;
class EditorCampo;
class GrupoOpcoes;
}  // namespace rh::ui

namespace rh::medical {

// "Cadastro de Remessas": the batches (RECH_REMESSAS) with the header data
// of their file. Opens empty; records come in through the search. A new
// batch gets the sponsoring organisation 152, the periodic exam type and
// the server's current year.
class TFormCadRemessas : public framework::TMasterCad {
    Q_OBJECT
public:
    explicit TFormCadRemessas(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);

    void salvar() override;

    db::Dataset& QryEstados() { return m_qryEstados; }
    db::Dataset& QryConveniada() { return m_qryConveniada; }
    ui::EditorCampo* edtDescricao() const { return m_descricao; }
    ui::EditorCampo* edtAno() const { return m_ano; }
    ui::ComboLookup* cbConveniada() const { return m_conveniada; }
    ui::ComboLookup* cbUF() const { return m_uf; }
    ui::GrupoOpcoes* rgTipoExame() const { return m_tipoExame; }

protected:
    void aoFechar() override;

private:
    void aposInserir();

    db::Dataset m_qryEstados;
    db::Dataset m_qryConveniada;
    ui::EditorCampo* m_descricao = nullptr;
    ui::EditorCampo* m_ano = nullptr;
    ui::ComboLookup* m_conveniada = nullptr;
    ui::ComboLookup* m_uf = nullptr;
    ui::GrupoOpcoes* m_tipoExame = nullptr;
};

}  // namespace rh::medical
