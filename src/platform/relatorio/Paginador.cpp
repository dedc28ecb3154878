/*
 * Lays generated bands onto pages: consumir places bands from the front of a SequenciaBandas as
 * soon as each can be decided, and concluir places the rest and closes the last page. Each band is
 * placed whole, moved to a new page, split with CorteBanda or flowed into detail columns, while
 * page header and footer, repeated group headers and per-section page counts live in shared state.
 * Pages go to DestinoPaginas with a total only when totaisConhecidos covers their section;
 * aplicarTotais fills totals in afterwards.
 */
#include "platform/relatorio/Paginador.h"

#include "platform/relatorio/CorteBanda.h"
#include "platform/relatorio/ErroRelatorio.h"
#include "platform/relatorio/Gerador.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/relatorio/Unidades.h"

#include <algorithm>

namespace rh::relatorio {

namespace {
constexpr double kTolerancia = 0.5;  // reference units; rounding of millimetre designs
}

Paginador::Paginador(Relatorio& relatorio, Gerador& gerador, QStringList& avisos,
                     DestinoPaginas& destino, std::vector<int> totaisConhecidos)
    : m_relatorio(relatorio),
      m_gerador(gerador),
      m_avisos(avisos),
      m_destino(destino),
      m_totaisConhecidos(std::move(totaisConhecidos)) {
    const ConfiguracaoPagina& pagina = relatorio.pagina();
    m_alturaPapel = Unidades::referenciaDeMm(pagina.tamanhoMm().height());
    m_margemEsquerda = Unidades::referenciaDeMm(pagina.margens().esquerda);
    m_margemSuperior = Unidades::referenciaDeMm(pagina.margens().superior);
    m_margemInferior = Unidades::referenciaDeMm(pagina.margens().inferior);
    const ColunasDetalhe& colunas = relatorio.colunas();
    // Column settings are checked up front and throw ErroRelatorio before any page is made.
    if (colunas.quantidade < 1) {
        throw ErroRelatorio(QStringLiteral("O detalhe deve ter ao menos uma coluna."));
    }
    if (!colunas.inicios.isEmpty() && colunas.inicios.size() != colunas.quantidade) {
        throw ErroRelatorio(QStringLiteral("O detalhe tem %1 colunas, mas %2 posições de início.")
                                .arg(colunas.quantidade)
                                .arg(colunas.inicios.size()));
    }
    if (colunas.largura < 0 || colunas.espacamento < 0 || colunas.alturaEtiqueta < 0) {
        throw ErroRelatorio(
            QStringLiteral("As medidas das colunas do detalhe não podem ser negativas."));
    }
    // Width zero shares the usable width: 190 mm, 3 columns and 5 mm spacing give (190 - 10) / 3 =
    // 60 mm each.
    const double largura =
        colunas.largura > 0
            ? colunas.largura
            : (pagina.larguraUtilMm() - colunas.espacamento * (colunas.quantidade - 1)) /
                  colunas.quantidade;
    m_larguraColuna = Unidades::referenciaDeMm(largura);
}

// A band is ready once nothing after it can change where it goes: a keep-together marker waits for
// its block to close, and a band kept with the next waits until a non-marker band follows it.
bool Paginador::pronta(const SequenciaBandas& sequencia, std::size_t i) const {
    const BandaGerada& banda = sequencia[i];
    if (banda.marcador) return !banda.manterJunto || banda.blocoFechado;
    if (banda.emColunas || !banda.manterComProxima) return true;
    for (std::size_t j = i + 1; j < sequencia.tamanho(); ++j)
        if (!sequencia[j].marcador) return true;
    return false;
}

void Paginador::consumir(SequenciaBandas& sequencia) {
    while (sequencia.inicio() < sequencia.tamanho() && pronta(sequencia, sequencia.inicio())) {
        processar(sequencia, sequencia.inicio());
        sequencia.descartarPrimeira();
    }
}

void Paginador::concluir(SequenciaBandas& sequencia) {
    while (sequencia.inicio() < sequencia.tamanho()) {
        processar(sequencia, sequencia.inicio());
        sequencia.descartarPrimeira();
    }
    // A report with no bands still yields one page, its header and footer built from an empty row.
    if (!m_aberta) abrirPagina(std::make_shared<const Linha>());
    fecharPagina();
}

void Paginador::processar(const SequenciaBandas& sequencia, std::size_t i) {
    const BandaGerada& banda = sequencia[i];
    if (!m_aberta) abrirPagina(banda.linha);
    if (banda.marcador) {
        // A group starting closes the deeper ones and its own previous run.
        if (banda.nivelGrupo >= 0) fecharCabecalhos(banda.nivelGrupo);
        // A new page or numbering restart breaks the page only when it already has content;
        // otherwise the current page is reused.
        if ((banda.novaPagina || banda.reiniciaNumeracao) && m_conteudo) {
            abrirPagina(banda.linha, banda.reiniciaNumeracao);
        } else if (banda.reiniciaNumeracao && m_pagina.numero != 1) {
            // Nothing printed on this page yet: it becomes page 1 of the new run.
            m_pagina.numero = 1;
            m_numero = 1;
            // The page leaves the old section's count and starts a new section of one page.
            --m_paginasPorSecao.back();
            iniciarSecao();
        }
        if (banda.manterJunto && m_conteudo) {
            encerrarColunas();
            const double altura = alturaBloco(sequencia, i + 1, banda.fimBloco);
            // The block moves only if it overflows here and would fit an empty page body; a taller
            // block starts here.
            if (m_y + altura > m_limite + kTolerancia && altura <= m_limite - m_topoCorpo) {
                abrirPagina(banda.linha);
            }
        }
        return;
    }
    if (banda.emColunas) {
        colocarEmColunas(banda);
        return;
    }
    encerrarColunas();
    double necessario = banda.altura;
    if (banda.manterComProxima) {
        for (std::size_t j = i + 1; j < sequencia.tamanho(); ++j) {
            if (sequencia[j].marcador) continue;
            // The space needed includes the next non-marker band, or one column step if that band
            // flows in columns.
            necessario += sequencia[j].emColunas ? passoColuna(sequencia[j]) : sequencia[j].altura;
            break;
        }
    }
    // A band that fills the remaining space is not moved whole first; it starts here and splits.
    const bool preencheResto =
        banda.divisao == DivisaoBanda::EspacoRestante && !banda.manterComProxima;
    // A band that fits an empty page moves there whole; a taller one
    // starts here and continues.
    if (m_y + necessario > m_limite + kTolerancia && m_conteudo && !preencheResto &&
        banda.altura <= m_limite - m_topoCorpo + kTolerancia) {
        abrirPagina(banda.linha);
    }
    colocarDividindo(banda);
    acompanharGrupos(banda);
}

void Paginador::iniciarSecao() {
    m_paginasPorSecao.push_back(1);
}

void Paginador::aplicarTotais(std::vector<Pagina>& paginas, const std::vector<int>& totais) {
    std::size_t p = 0;
    for (const int total : totais) {
        // Totals are consumed in order: {2, 3} give pages 0–1 a total of 2 and pages 2–4 a total
        // of 3; extra pages keep theirs.
        for (int k = 0; k < total && p < paginas.size(); ++k) paginas[p++].total = total;
    }
}

void Paginador::abrirPagina(const std::shared_ptr<const Linha>& linha, bool reiniciaNumeracao) {
    if (m_aberta) fecharPagina();
    // The first page, or a restart once pages exist, begins a new section numbered from 1.
    if ((reiniciaNumeracao && m_quantidade > 0) || m_paginasPorSecao.empty()) {
        m_numero = 0;
        iniciarSecao();
    } else {
        ++m_paginasPorSecao.back();
    }
    m_pagina = Pagina();
    m_pagina.numero = ++m_numero;
    ++m_quantidade;
    m_aberta = true;
    m_conteudo = false;
    m_colunasAbertas = false;
    m_coluna = 0;
    m_ultimaLinha = linha;

    m_y = m_margemSuperior;
    const BandaGerada cabecalho = m_gerador.gerarBandaPagina(m_relatorio.cabecalhoPagina(), linha);
    colocar(cabecalho, m_margemEsquerda, m_y);
    m_y += cabecalho.altura;
    // m_topoCorpo is taken before the repeated group headers, so the checks against an empty page
    // body include their space.
    m_topoCorpo = m_y;
    // The heads of the groups that continue on this page.
    for (const std::optional<BandaGerada>& repetido : m_cabecalhosAbertos) {
        if (!repetido) continue;
        colocar(*repetido, repetido->x, m_y);
        m_y += repetido->altura;
    }
    // Restored because placing repeated group headers sets m_ultimaLinha to their rows.
    m_ultimaLinha = linha;
    Banda& rodape = m_relatorio.rodapePagina();
    const double alturaRodape = rodape.ativa() ? Unidades::referenciaDeMm(rodape.altura()) : 0.0;
    // The body limit reserves the footer's height; the footer itself is placed when the page
    // closes.
    m_limite = m_alturaPapel - m_margemInferior - alturaRodape;
}

void Paginador::colocarDividindo(const BandaGerada& inteira) {
    BandaGerada banda = inteira;
    // Each pass cuts the band where CorteBanda allows in the space left, places the top part and
    // continues the rest on a new page.
    while (m_y + banda.altura > m_limite + kTolerancia) {
        const double corte = CorteBanda::pontoDeCorte(banda, m_limite - m_y);
        if (corte <= kTolerancia) {
            // Not even one line fits here: the band starts on the next page,
            // unless this page holds nothing to make room for.
            if (!m_conteudo) break;
            abrirPagina(banda.linha);
            continue;
        }
        auto [acima, abaixo] = CorteBanda::dividir(banda, corte);
        colocar(acima, acima.x, m_y);
        m_conteudo = true;
        abrirPagina(banda.linha);
        banda = std::move(abaixo);
    }
    // A band still too tall, with nothing left to cut, is placed anyway and reported by
    // verificarAltura.
    verificarAltura(banda, m_y);
    colocar(banda, banda.x, m_y);
    m_y += banda.altura;
    // A title alone does not count as content, so a page break or numbering restart right after it
    // stays on the same page.
    if (banda.tipo != TipoBanda::Titulo) m_conteudo = true;
}

void Paginador::acompanharGrupos(const BandaGerada& banda) {
    // A summary ends all groups; a group footer closes its level and deeper ones; a group header
    // drops deeper levels and is kept for repeating only when it asks to be.
    if (banda.tipo == TipoBanda::Sumario) {
        m_cabecalhosAbertos.clear();
    } else if (banda.nivelGrupo >= 0 && banda.tipo == TipoBanda::RodapeGrupo) {
        fecharCabecalhos(banda.nivelGrupo);
    } else if (banda.nivelGrupo >= 0 && banda.tipo == TipoBanda::CabecalhoGrupo) {
        const auto nivel = static_cast<std::size_t>(banda.nivelGrupo);
        m_cabecalhosAbertos.resize(nivel + 1);
        if (banda.repeteCabecalho) m_cabecalhosAbertos[nivel] = banda;
    }
}

void Paginador::fecharCabecalhos(int nivel) {
    // Keeps levels 0 to nivel - 1: closing level 1 of three leaves only level 0.
    if (m_cabecalhosAbertos.size() > static_cast<std::size_t>(nivel))
        m_cabecalhosAbertos.resize(static_cast<std::size_t>(nivel));
}

void Paginador::fecharPagina() {
    Banda& rodape = m_relatorio.rodapePagina();
    if (rodape.ativa()) {
        const BandaGerada gerada = m_gerador.gerarBandaPagina(rodape, m_ultimaLinha);
        // The footer sits on the bottom margin and uses the last body row placed on the page.
        colocar(gerada, m_margemEsquerda, m_alturaPapel - m_margemInferior - gerada.altura);
    }
    m_aberta = false;
    const std::size_t secao = m_paginasPorSecao.size() - 1;
    // Sections beyond the known totals keep the page's default total.
    if (secao < m_totaisConhecidos.size()) m_pagina.total = m_totaisConhecidos[secao];
    m_destino.receber(std::move(m_pagina));
    m_pagina = Pagina();
}

void Paginador::colocar(const BandaGerada& banda, double x, double y) {
    std::vector<Primitiva>& destino = m_pagina.primitivas;
    for (const Primitiva& primitiva : banda.primitivas) {
        Primitiva copia = primitiva;
        deslocar(copia, QPointF(x, y));
        destino.push_back(std::move(copia));
    }
    // Page header and footer rows never become the last row, so the footer follows the body rows.
    if (banda.linha && banda.tipo != TipoBanda::CabecalhoPagina &&
        banda.tipo != TipoBanda::RodapePagina) {
        m_ultimaLinha = banda.linha;
    }
}

double Paginador::passoColuna(const BandaGerada& banda) const {
    const double etiqueta = m_relatorio.colunas().alturaEtiqueta;
    // A fixed label height is the step between column rows; zero uses each band's own height.
    return etiqueta > 0 ? Unidades::referenciaDeMm(etiqueta) : banda.altura;
}

double Paginador::inicioColuna(int coluna) const {
    const ColunasDetalhe& colunas = m_relatorio.colunas();
    // Explicit starts are converted as given, without adding the left margin.
    if (!colunas.inicios.isEmpty()) return Unidades::referenciaDeMm(colunas.inicios.at(coluna));
    return m_margemEsquerda +
           coluna * (m_larguraColuna + Unidades::referenciaDeMm(colunas.espacamento));
}

void Paginador::colocarEmColunas(const BandaGerada& banda) {
    const ColunasDetalhe& colunas = m_relatorio.colunas();
    const double passo = passoColuna(banda);
    // Across then down: bands fill a row left to right, the row is as tall as its largest step,
    // and it closes after the last column.
    if (colunas.ordem == OrdemColunas::AtravesDepoisAbaixo) {
        if (!m_colunasAbertas) {
            if (m_y + passo > m_limite + kTolerancia && m_conteudo) abrirPagina(banda.linha);
            m_colunasAbertas = true;
            m_coluna = 0;
            m_yLinhaColunas = m_y;
            m_alturaLinhaColunas = 0;
        }
        verificarAltura(banda, m_yLinhaColunas);
        colocar(banda, inicioColuna(m_coluna), m_yLinhaColunas);
        m_alturaLinhaColunas = std::max(m_alturaLinhaColunas, passo);
        m_conteudo = true;
        if (++m_coluna == colunas.quantidade) encerrarColunas();
        return;
    }
    // Down then across: bands stack in a column until the next would overflow, then go to the top
    // of the next column; after the last column a new page starts.
    if (!m_colunasAbertas) {
        m_colunasAbertas = true;
        m_coluna = 0;
        m_topoColunas = m_yColuna = m_fundoColunas = m_y;
    }
    // Requiring m_yColuna above the top keeps at least one band per column, so a band taller than
    // the page cannot skip columns endlessly.
    if (m_yColuna + passo > m_limite + kTolerancia && m_yColuna > m_topoColunas) {
        m_yColuna = m_topoColunas;
        if (++m_coluna == colunas.quantidade) {
            abrirPagina(banda.linha);
            m_colunasAbertas = true;
            m_coluna = 0;
            m_topoColunas = m_yColuna = m_fundoColunas = m_y;
        }
    }
    verificarAltura(banda, m_yColuna);
    colocar(banda, inicioColuna(m_coluna), m_yColuna);
    m_yColuna += passo;
    m_fundoColunas = std::max(m_fundoColunas, m_yColuna);
    m_conteudo = true;
}

void Paginador::encerrarColunas() {
    if (!m_colunasAbertas) return;
    m_y = m_relatorio.colunas().ordem == OrdemColunas::AtravesDepoisAbaixo
              ? m_yLinhaColunas + m_alturaLinhaColunas
              : m_fundoColunas;
    m_colunasAbertas = false;
    m_coluna = 0;
}

double Paginador::alturaBloco(const SequenciaBandas& sequencia, std::size_t inicio,
                              std::size_t fim) const {
    double altura = 0;
    for (std::size_t i = inicio; i <= fim && i < sequencia.tamanho(); ++i) {
        if (sequencia[i].marcador) continue;
        // A column band counts one step divided by the column count, an estimate of the height it
        // shares.
        altura += sequencia[i].emColunas
                      ? passoColuna(sequencia[i]) / m_relatorio.colunas().quantidade
                      : sequencia[i].altura;
    }
    return altura;
}

void Paginador::verificarAltura(const BandaGerada& banda, double y) {
    // Only the first overflowing band is reported, with its height in millimetres to one decimal
    // and the running page count.
    if (m_avisouAltura || y + banda.altura <= m_limite + kTolerancia) return;
    m_avisouAltura = true;
    m_avisos << QStringLiteral("Uma banda de %1 mm passa do fim da área impressa da página %2.")
                    .arg(Unidades::mmDeReferencia(banda.altura), 0, 'f', 1)
                    .arg(m_quantidade);
}

}  // namespace rh::relatorio
