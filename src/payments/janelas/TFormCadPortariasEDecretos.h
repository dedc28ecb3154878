#pragma once

#include "payments/janelas/CadastroEmPaginas.h"
#include "platform/db/Dataset.h"

namespace rh::ui {
class CaixaMarcacao;
class EditorCampo;
class EditorData;
}  // namespace rh::ui

namespace rh::payments {

// "Cadastro de Decretos e Portarias": the page "&Decretos" registers the
// decrees, the page "&Portarias" the ordinances of the decree shown on the
// first page. A decree with ordinances, and a decree or ordinance that main
// activities refer to, cannot be deleted.
class TFormCadPortariasEDecretos : public CadastroEmPaginas {
    Q_OBJECT
public:
    static constexpr int kDecretos = 0;
    static constexpr int kPortarias = 1;

    explicit TFormCadPortariasEDecretos(nucleo::ContextoJanela& contexto,
                                        QWidget* parent = nullptr);

    void novo() override;
    void editar() override;
    void salvar() override;
    void cancelar() override;
    void excluir() override;

    db::Dataset& QryDecretos() { return m_qryDecretos; }
    db::Dataset& QryPortarias() { return m_qryPortarias; }
    ui::EditorCampo* edtNrDecreto() const { return m_nrDecreto; }
    ui::EditorData* edtDataDecreto() const { return m_dataDecreto; }
    ui::CaixaMarcacao* ckEmVigor() const { return m_emVigor; }
    ui::EditorCampo* edtNrPortaria() const { return m_nrPortaria; }
    ui::EditorData* edtDataPortaria() const { return m_dataPortaria; }
    ui::EditorCampo* edtNrDou() const { return m_nrDou; }
    ui::EditorData* edtDataDou() const { return m_dataDou; }

protected:
    db::Comando comandoDaLista(int pagina) const override;
    framework::ParametrosPesquisa parametrosPesquisa(int pagina) const override;

private:
    void montarDecretos(QWidget& pagina);
    void montarPortarias(QWidget& pagina);
    void iniciarEdicao(const QString& status);
    void terminarEdicao();
    // The required fields of the visible page's list, in table order; false
    // (after the warning) at the first empty one.
    bool obrigatoriosPreenchidos();
    // The reason a record cannot be deleted, or an empty text.
    QString impedimentoExclusao();

    db::Dataset m_qryDecretos;
    db::Dataset m_qryPortarias;
    ui::EditorCampo* m_nrDecreto = nullptr;
    ui::EditorData* m_dataDecreto = nullptr;
    ui::CaixaMarcacao* m_emVigor = nullptr;
    ui::EditorCampo* m_nrPortaria = nullptr;
    ui::EditorData* m_dataPortaria = nullptr;
    ui::EditorCampo* m_nrDou = nullptr;
    ui::EditorData* m_dataDou = nullptr;
};

}  // namespace rh::payments
