#pragma once

#include <array>
#include <memory>

#include "reports/base/JanelaRelatorioAvulso.h"
#include "reports/base/MolduraRelatorio.h"

class QButtonGroup;
class QLabel;
class QPushButton;

namespace rh::ui {
class ComboLista;
}

namespace rh::reports {

// "7) Lotações": the servants assigned to each sector, in four layouts,
// for every sector or one.
class TFormRelLotacoes : public JanelaRelatorioAvulso {
    Q_OBJECT
public:
    enum Emissao { Geral = 0, PorSetor = 1 };
    enum Modelo { Modelo1 = 0, Modelo2 = 1, Modelo3 = 2, Email = 3 };

    explicit TFormRelLotacoes(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormRelLotacoes() override;

    QButtonGroup& tipoEmissao() const { return *m_emissao; }
    QButtonGroup& tipoRelatorio() const { return *m_modelos; }
    ui::ComboLista& setor() const { return *m_setor; }
    QPushButton& botaoImprimir() const { return *m_imprimir; }
    QPushButton& botaoExportar() const { return *m_exportar; }
    QPushButton& botaoFechar() const { return *m_fechar; }
    MolduraRelatorio& modelo(Modelo m) const { return *m_relatorios.at(m); }

private:
    // The statement of the chosen emission; false (and the user told) when
    // a sector is to be chosen first.
    bool prepararConsulta();
    void imprimir();
    void exportarLinhas();
    void fechar();

    QButtonGroup* m_emissao = nullptr;
    QButtonGroup* m_modelos = nullptr;
    QLabel* m_rotuloSetor = nullptr;
    ui::ComboLista* m_setor = nullptr;
    QPushButton* m_imprimir = nullptr;
    QPushButton* m_exportar = nullptr;
    QPushButton* m_fechar = nullptr;
    std::array<std::unique_ptr<MolduraRelatorio>, 4> m_relatorios;
};

}  // namespace rh::reports
