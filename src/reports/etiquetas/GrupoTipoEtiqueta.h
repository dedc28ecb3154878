#pragma once

#include <QGroupBox>
#include <array>
#include <memory>

#include "reports/etiquetas/RelatorioEtiquetasEndereco.h"

class QButtonGroup;

namespace rh::reports {

// "Tipo da Etiqueta": the three address-label sheets, "Etiqueta 8 x 2"
// chosen at start, each with its labels report.
class GrupoTipoEtiqueta : public QGroupBox {
    Q_OBJECT
public:
    // Index of the radio buttons.
    enum Tipo { Etiqueta7x2 = 0, Etiqueta8x2 = 1, Etiqueta10x2 = 2 };

    // The reports carry `nomeRelatorio` as their job and PDF title.
    explicit GrupoTipoEtiqueta(const QString& nomeRelatorio, QWidget* parent = nullptr);
    ~GrupoTipoEtiqueta() override;

    QButtonGroup& botoes() const { return *m_tipos; }
    void escolher(Tipo tipo);
    Tipo escolhido() const;
    relatorio::Relatorio& relatorioDoTipo(Tipo tipo) const;
    relatorio::Relatorio& relatorioEscolhido() const { return relatorioDoTipo(escolhido()); }

private:
    QButtonGroup* m_tipos = nullptr;
    std::array<std::unique_ptr<RelatorioEtiquetasEndereco>, 3> m_relatorios;
};

}  // namespace rh::reports
