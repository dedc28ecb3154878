#pragma once

#include "platform/relatorio/BandaGerada.h"
#include "platform/relatorio/DestinoPaginas.h"
#include "platform/relatorio/Documento.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace rh::relatorio {

class Gerador;
class Relatorio;

// Places generated bands on pages: page header at the top margin, page footer
// at the bottom margin, new pages where bands no longer fit or groups ask for
// them, detail columns, kept-together groups, page numbering runs. Each page
// goes to the destination when the next one opens (the last one at the end).
//
// A page's `total` (pages in its numbering run) is known only at the end:
// given the totals of an earlier pass (`totaisConhecidos`), pages carry them as
// they leave; otherwise the destination that keeps the pages sets them from
// totaisSecoes() afterwards.
class Paginador {
public:
    Paginador(Relatorio& relatorio, Gerador& gerador, QStringList& avisos, DestinoPaginas& destino,
              std::vector<int> totaisConhecidos = {});

    // Places the bands at the front of the sequence that need no band still to come.
    void consumir(SequenciaBandas& sequencia);
    // Places the rest and closes the last page.
    void concluir(SequenciaBandas& sequencia);

    int paginas() const { return m_quantidade; }
    // Pages in each numbering run, in order.
    const std::vector<int>& totaisSecoes() const { return m_paginasPorSecao; }
    // The document's pages numbered in runs of these sizes get their totals.
    static void aplicarTotais(std::vector<Pagina>& paginas, const std::vector<int>& totais);

private:
    bool pronta(const SequenciaBandas& sequencia, std::size_t i) const;
    void processar(const SequenciaBandas& sequencia, std::size_t i);
    void iniciarSecao();
    void abrirPagina(const std::shared_ptr<const Linha>& linha, bool reiniciaNumeracao = false);
    void fecharPagina();
    void colocar(const BandaGerada& banda, double x, double y);
    // Places a band, continuing what does not fit on the following pages.
    void colocarDividindo(const BandaGerada& banda);
    // Keeps the heads of the open groups that repeat on continuation pages.
    void acompanharGrupos(const BandaGerada& banda);
    void fecharCabecalhos(int nivel);
    void colocarEmColunas(const BandaGerada& banda);
    void encerrarColunas();
    double passoColuna(const BandaGerada& banda) const;
    double inicioColuna(int coluna) const;
    double alturaBloco(const SequenciaBandas& sequencia, std::size_t inicio, std::size_t fim) const;
    void verificarAltura(const BandaGerada& banda, double y);

    Relatorio& m_relatorio;
    Gerador& m_gerador;
    QStringList& m_avisos;
    double m_alturaPapel, m_margemEsquerda, m_margemSuperior, m_margemInferior;
    double m_larguraColuna;

    DestinoPaginas& m_destino;
    std::vector<int> m_totaisConhecidos;
    Pagina m_pagina;       // the page being laid out
    int m_quantidade = 0;  // pages opened so far
    std::vector<int> m_paginasPorSecao;
    bool m_aberta = false;
    bool m_conteudo = false;
    bool m_avisouAltura = false;
    int m_numero = 0;
    double m_y = 0, m_topoCorpo = 0, m_limite = 0;
    std::shared_ptr<const Linha> m_ultimaLinha;
    std::vector<std::optional<BandaGerada>> m_cabecalhosAbertos;  // by group level

    bool m_colunasAbertas = false;
    int m_coluna = 0;
    double m_yLinhaColunas = 0, m_alturaLinhaColunas = 0;         // across, then down
    double m_topoColunas = 0, m_yColuna = 0, m_fundoColunas = 0;  // down, then across
};

}  // namespace rh::relatorio
