#pragma once

#include <array>
#include <memory>

#include "reports/etiquetas/RelatorioEtiquetasEndereco.h"
#include "reports/etiquetas/TMasterEtiquetas.h"

class QButtonGroup;
class QSpinBox;

namespace rh::reports {

// "ETIQUETAS PARA MALA DIRETA": the filtered servants' addresses on one of
// three label sheets, optionally only those born between two months.
class TFormEtqMalaDireta : public TMasterEtiquetas {
    Q_OBJECT
public:
    // Index of the radio buttons of "Tipo da Etiqueta".
    enum TipoEtiqueta { Etiqueta7x2 = 0, Etiqueta8x2 = 1, Etiqueta10x2 = 2 };

    explicit TFormEtqMalaDireta(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormEtqMalaDireta() override;

    void executar(Destino destino) override;

    QSpinBox& mesInicial() const { return *m_mesInicial; }
    QSpinBox& mesFinal() const { return *m_mesFinal; }
    QButtonGroup& tipoEtiqueta() const { return *m_tipos; }
    void escolherTipo(TipoEtiqueta tipo);
    relatorio::Relatorio& relatorioDoTipo(TipoEtiqueta tipo) const;

private:
    QSpinBox* m_mesInicial = nullptr;
    QSpinBox* m_mesFinal = nullptr;
    QButtonGroup* m_tipos = nullptr;
    std::array<std::unique_ptr<RelatorioEtiquetasEndereco>, 3> m_relatorios;
};

}  // namespace rh::reports
