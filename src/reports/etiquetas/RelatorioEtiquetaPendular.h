#pragma once

#include <array>

#include "platform/relatorio/Relatorio.h"

namespace rh::relatorio {
class ItemTexto;
struct EventoBanda;
}  // namespace rh::relatorio

namespace rh::reports {

// The adjustable values of a pendular print: tops of the three lines and the
// left shift in screen units (1/96 inch), the top margin in millimetres.
struct LayoutPendular {
    int deslocamentoEsquerda = 2;
    int linha1 = 24;
    int linha2 = 83;
    int linha3 = 100;
    int margemSuperior = 0;
};

// Pendular labels: four columns of 46 mm on A4, eight labels a column. Each
// label holds the name twice (word-wrapping, Tahoma 9) and its first twelve
// letters in thirteen character boxes turned to read upwards. The sheet is
// not quite even, so positions change along it: the first column stands 5
// units right, the last 3 units left, and the last three labels of each
// column 5 units lower than the rest. The counter and the positions start
// again with every generation, so a preview and a print from it agree.
class RelatorioEtiquetaPendular {
public:
    static constexpr int kCaixas = 13;
    static constexpr int kItens = kCaixas + 2;

    RelatorioEtiquetaPendular();

    relatorio::Relatorio& relatorio() { return m_relatorio; }
    // Takes the values for the next generations, the top margin included.
    void defineLayout(const LayoutPendular& layout);
    const LayoutPendular& layout() const { return m_layout; }

    relatorio::ItemTexto& nome1() const { return *m_itens[0]; }
    relatorio::ItemTexto& nome2() const { return *m_itens[1]; }
    relatorio::ItemTexto& caixa(int i) const { return *m_itens.at(std::size_t(i) + 1); }  // 1..13

    // Design positions, screen units.
    static constexpr int kEsquerdaNome = 8;
    static constexpr int kEsquerdaCaixa1 = 8;
    static constexpr int kPassoCaixas = 12;

private:
    void iniciarExecucao();
    void antesDaEtiqueta(relatorio::EventoBanda& evento);
    void deslocar(double unidades);

    relatorio::Relatorio m_relatorio;
    std::array<relatorio::ItemTexto*, kItens> m_itens{};
    std::array<double, kItens> m_esquerdasProjeto{};
    double m_esquerdaCaixa1 = 0;
    int m_contador = 1;
    LayoutPendular m_layout;
};

}  // namespace rh::reports
