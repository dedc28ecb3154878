#pragma once

#include "framework/cadastro/TMasterCad.h"

class QAction;
class QLineEdit;

namespace rh::ui {
class ComboLookup;
class GradeDataset;
}  // namespace rh::ui

namespace rh::servants {

// "Cadastro de Licenças de Servidores": the leaves of one servant, the one
// loaded in the servant window when this window was created. A leave goes
// from "EM LICENÇA" (Novo) to "FINALIZADA" (Finalizar) and never back; a
// servant has at most one in progress (also a partial unique index), and a
// finalised leave is neither deleted nor finalised again. Finalizar also
// sets the end date, to the server's date, when none was typed.
class TFormCadLicencasServidores : public framework::TMasterCad {
    Q_OBJECT
public:
    TFormCadLicencasServidores(nucleo::ContextoJanela& contexto, qlonglong codigoServidor,
                               QWidget* parent = nullptr);
    ~TFormCadLicencasServidores() override;

    void novo() override;
    void editar() override;
    void excluir() override;
    void salvar() override;
    void cancelar() override;
    void ativar() override;
    // Finalizar (hint "Finalizar a licença").
    void Finalizar();
    // "Inserir Motivo": the leave-type registry, modally; the types are read
    // again afterwards.
    void InserirMotivo();

    QAction* acaoFinalizar() const { return m_finalizar; }
    ui::GradeDataset* grade() const { return m_grade; }
    ui::ComboLookup* motivo() const { return m_motivo; }
    db::Dataset& QryLicencas() { return m_qryLicencas; }

protected:
    void aoFechar() override;

private:
    void regraFinalizar();
    bool podeFinalizar();
    static constexpr int kInserirMotivo = kPrimeiroComandoProprio;
    static constexpr int kFinalizar = kPrimeiroComandoProprio + 1;
    bool temLicencaEmCurso();
    bool licencaAtualFinalizada();

    db::Dataset m_qryUsuarios;
    db::Dataset m_qryLicencas;
    qlonglong m_codigoServidor;
    QAction* m_finalizar = nullptr;
    ui::GradeDataset* m_grade = nullptr;
    ui::ComboLookup* m_motivo = nullptr;
};

}  // namespace rh::servants
