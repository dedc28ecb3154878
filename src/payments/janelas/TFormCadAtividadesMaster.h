#pragma once

#include "framework/cadastro/TMasterCad.h"

namespace rh::ui {
class CaixaMarcacao;
class ComboLookup;
class EditorMemo;
}  // namespace rh::ui

namespace rh::payments {

// "Cadastro de Atividades Principais": the main activities with the decree
// and the ordinance that regulate them. A new activity stores 0 for a list
// left untouched and null for "<NÃO HÁ>".
class TFormCadAtividadesMaster : public framework::TMasterCad {
    Q_OBJECT
public:
    explicit TFormCadAtividadesMaster(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);

    void novo() override;
    void editar() override;

    db::Dataset& QryDecretos() { return m_qryDecretos; }
    db::Dataset& QryPortarias() { return m_qryPortarias; }
    ui::EditorMemo* mmDescricao() const { return m_descricao; }
    ui::ComboLookup* cbDecreto() const { return m_decreto; }
    ui::ComboLookup* cbPortaria() const { return m_portaria; }
    ui::CaixaMarcacao* ckEmVigor() const { return m_emVigor; }

protected:
    void aoFechar() override;

private:
    db::Dataset m_qryDecretos;
    db::Dataset m_qryPortarias;
    ui::EditorMemo* m_descricao = nullptr;
    ui::ComboLookup* m_decreto = nullptr;
    ui::ComboLookup* m_portaria = nullptr;
    ui::CaixaMarcacao* m_emVigor = nullptr;
};

}  // namespace rh::payments
