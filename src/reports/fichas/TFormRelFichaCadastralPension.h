#pragma once

#include "reports/fichas/JanelaFicha.h"

namespace rh::reports {

// "IMPRIME A FICHA CADASTRAL DO PENSIONISTA": the registration sheet of one
// pensioner by registration number, of a range of names, or blank.
class TFormRelFichaCadastralPension : public JanelaFicha {
    Q_OBJECT
public:
    explicit TFormRelFichaCadastralPension(nucleo::ContextoJanela& contexto,
                                           QWidget* parent = nullptr);

protected:
    void imprimir() override;
    void imprimirEmBranco() override;
};

}  // namespace rh::reports
