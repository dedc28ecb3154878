#pragma once

#include "framework/cadastro/TMasterCad.h"
#include "platform/db/Dataset.h"

class QGroupBox;

namespace rh::nucleo {
class RegistroJanelas;
}
namespace rh::ui {
class ComboLookup;
class ComboValores;
}  // namespace rh::ui

namespace rh::servants {

// The pensioners' registry "CADASTRO DE PENSIONISTAS": personal data,
// documents, address, the founding servant, the pension and its end, the
// health plan. Imprimir prints the pensioner's registration sheet through
// the command the reports register (disabled while none is registered).
class TFormCadPensionistas : public framework::TMasterCad {
    Q_OBJECT
public:
    TFormCadPensionistas(nucleo::ContextoJanela& contexto, const nucleo::RegistroJanelas& registro,
                         QWidget* parent = nullptr);
    ~TFormCadPensionistas() override;

    void salvar() override;
    void localizar() override;
    void imprimir() override;

    // For the tests.
    db::Dataset& QryInstituidor() { return m_qryInstituidor; }
    db::Dataset& QryPlanosSaude() { return m_qryPlanosSaude; }
    QGroupBox* grupoTermino() const { return m_termino; }
    ui::ComboValores* cbSituacao() const { return m_situacao; }
    ui::ComboLookup* cbPlanoSaude() const { return m_planoSaude; }
    ui::ComboLookup* cbInstituidor() const { return m_instituidor; }

    // Marker of the window's search, for its tests.
    static constexpr const char* kTabela = "RECH_PENSIONISTAS";

protected:
    void aoFechar() override;

private:
    void montarTela();
    // The end-of-pension group is enabled exactly while Situação shows "Inativo".
    void aplicarSituacao();

    const nucleo::RegistroJanelas& m_registro;
    db::Dataset m_qryInstituidor;
    db::Dataset m_qryPlanosSaude;
    QGroupBox* m_termino = nullptr;
    ui::ComboValores* m_situacao = nullptr;
    ui::ComboLookup* m_planoSaude = nullptr;
    ui::ComboLookup* m_instituidor = nullptr;
};

}  // namespace rh::servants
