#pragma once

#include <memory>

#include "reports/base/TMasterRelatorio.h"

class QPushButton;

namespace rh::reports {

class CamposRecadastramento;
class FormularioRecadastramento;

// "Recadastramento de Aposentados": the yearly re-registration form of the
// servants chosen by the report filter and by their birthday months, each
// with the covering letter for the period of the re-registration; "em
// &Branco" prints the form with no data.
class TFormRelRecadastramento : public TMasterRelatorio {
    Q_OBJECT
public:
    explicit TFormRelRecadastramento(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormRelRecadastramento() override;

    void executar(Destino destino) override;
    void imprimirEmBranco();

    CamposRecadastramento& periodo() const { return *m_periodo; }
    QPushButton* btnEmBranco() const { return m_emBranco; }
    FormularioRecadastramento& formulario() { return *m_formulario; }

private:
    void escreverCarta();

    std::unique_ptr<FormularioRecadastramento> m_formulario;
    CamposRecadastramento* m_periodo = nullptr;
    QPushButton* m_emBranco = nullptr;
};

}  // namespace rh::reports
