#pragma once

#include <memory>

#include "reports/base/TMasterRelatorio.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace rh::reports {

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

    QComboBox* cbMesInicial() const { return m_mesInicial; }
    QComboBox* cbMesFinal() const { return m_mesFinal; }
    QLineEdit* edtDataInicial() const { return m_dataInicial; }
    QLineEdit* edtDataFinal() const { return m_dataFinal; }
    QPushButton* btnEmBranco() const { return m_emBranco; }
    FormularioRecadastramento& formulario() { return *m_formulario; }

private:
    // The months' and dates' checks; false after telling the user.
    bool periodoValido();
    void escreverCarta();

    std::unique_ptr<FormularioRecadastramento> m_formulario;
    QComboBox* m_mesInicial = nullptr;
    QComboBox* m_mesFinal = nullptr;
    QLineEdit* m_dataInicial = nullptr;
    QLineEdit* m_dataFinal = nullptr;
    QPushButton* m_emBranco = nullptr;
};

}  // namespace rh::reports
