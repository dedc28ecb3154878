#pragma once

#include "reports/fichas/JanelaFicha.h"

class QComboBox;

namespace rh::reports {

// "IMPRIME A FICHA CADASTRAL DO SERVIDOR": the registration sheet of one
// servant by registration number (of the user's campus unless the profile
// is "A"), of a range of names filtered by category and situation, or blank.
class TFormRelFichaCadastral : public JanelaFicha {
    Q_OBJECT
public:
    explicit TFormRelFichaCadastral(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);

    QComboBox* cbCategoria() const { return m_categoria; }
    QComboBox* cbSituacao() const { return m_situacao; }

protected:
    void imprimir() override;
    void imprimirEmBranco() override;
    void aoEscolherNomes() override;

private:
    QComboBox* m_categoria = nullptr;
    QComboBox* m_situacao = nullptr;
};

}  // namespace rh::reports
