#pragma once

#include "platform/relatorio/Banda.h"
#include "platform/relatorio/Linha.h"
#include "platform/relatorio/Primitivas.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace rh::relatorio {

// One print of a band, laid out but not yet placed on a page: its primitives
// are relative to the band's top-left corner. A marker (no drawing) opens a
// group and carries the group's page rules to the paginator.
struct BandaGerada {
    TipoBanda tipo = TipoBanda::Detalhe;
    double x = 0;       // reference units from the paper's left edge
    double altura = 0;  // reference units
    std::vector<Primitiva> primitivas;
    std::shared_ptr<const Linha> linha;
    bool emColunas = false;         // a detail placed into the report's columns
    bool manterComProxima = false;  // a group header is never left alone at a page's foot
    DivisaoBanda divisao = DivisaoBanda::PaginaSeguinte;
    // Group bands and markers: the group's level (0 outermost), -1 for other bands;
    // a header that repeats on the group's continuation pages.
    int nivelGrupo = -1;
    bool repeteCabecalho = false;

    bool marcador = false;
    bool novaPagina = false;
    bool reiniciaNumeracao = false;
    bool manterJunto = false;
    std::size_t fimBloco = 0;   // index of the group's last band
    bool blocoFechado = false;  // the group has ended: fimBloco is known
};

// The bands generated and not yet placed, numbered from the report's first
// band: the generator appends (and completes the group markers it opened),
// the paginator takes them from the front as soon as it can place them, so
// only the bands it still has to look ahead at stay in memory.
class SequenciaBandas {
public:
    std::size_t tamanho() const { return m_inicio + m_bandas.size(); }
    std::size_t inicio() const { return m_inicio; }
    bool contem(std::size_t indice) const { return indice >= m_inicio && indice < tamanho(); }
    BandaGerada& operator[](std::size_t indice) { return m_bandas[indice - m_inicio]; }
    const BandaGerada& operator[](std::size_t indice) const { return m_bandas[indice - m_inicio]; }

    void acrescentar(BandaGerada&& banda) { m_bandas.push_back(std::move(banda)); }
    void descartarPrimeira() {
        m_bandas.pop_front();
        ++m_inicio;
    }

private:
    std::deque<BandaGerada> m_bandas;
    std::size_t m_inicio = 0;
};

}  // namespace rh::relatorio
