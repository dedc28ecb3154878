/*
 * Turns a report and its source into one flat sequence of generated bands. percorrer walks the
 * rows once and compares each row's group keys with the previous row's to close and reopen groups.
 * emitir builds each band through gerarBanda, then runs nested sub-reports with a child Gerador
 * that writes into the same sequence. Aggregates are zeroed at the start of each walk and are fed
 * only by details that really print. Group markers remember where each group starts, so
 * fecharGrupos can mark where the block ends.
 */
#include "platform/relatorio/Gerador.h"

#include "platform/relatorio/ErroRelatorio.h"
#include "platform/relatorio/FonteDados.h"
#include "platform/relatorio/ItemAgregado.h"
#include "platform/relatorio/ItemSubRelatorio.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/relatorio/Unidades.h"

#include <QSet>
#include <algorithm>

namespace rh::relatorio {

Gerador::Gerador(Relatorio& relatorio, QStringList& avisos)
    : Gerador(relatorio, avisos, Unidades::referenciaDeMm(relatorio.pagina().margens().esquerda),
              false) {}

Gerador::Gerador(Relatorio& relatorio, QStringList& avisos, double x, bool subRelatorio)
    : m_relatorio(relatorio), m_avisos(avisos), m_x(x), m_subRelatorio(subRelatorio) {}

void Gerador::gerar(SequenciaBandas& saida, const std::function<void()>& aposLinha) {
    percorrer(saida, aposLinha);
}

void Gerador::validar(const QStringList& campos) {
    // Upper-casing makes names match regardless of case, and verificar skips empty names.
    QSet<QString> conhecidos;
    for (const QString& campo : campos) conhecidos.insert(campo.toUpper());
    auto verificar = [&](const QString& campo, const QString& onde) {
        if (!campo.isEmpty() && !conhecidos.contains(campo.toUpper())) {
            throw ErroRelatorio(
                QStringLiteral("O campo \"%1\" usado %2 não existe na fonte de dados do relatório.")
                    .arg(campo, onde));
        }
    };
    for (const auto& grupo : m_relatorio.grupos()) {
        verificar(grupo->campoQuebra(),
                  QStringLiteral("na quebra do grupo \"%1\"").arg(grupo->nome()));
    }
    // Every field an item uses is checked as well, so a misspelt field throws before any row is
    // read.
    for (Banda* banda : m_relatorio.bandas()) {
        for (const auto& item : banda->itens()) {
            const QString onde = item->nome().isEmpty()
                                     ? QStringLiteral("num item do relatório")
                                     : QStringLiteral("no item \"%1\"").arg(item->nome());
            for (const QString& campo : item->camposUsados()) verificar(campo, onde);
        }
    }
}

void Gerador::percorrer(SequenciaBandas& saida, const std::function<void()>& aposLinha) {
    FonteDados* fonte = m_relatorio.fonteDados();
    const QStringList campos = fonte ? fonte->campos() : QStringList();
    if (fonte) validar(campos);
    // Aggregates are found again and zeroed on every walk, so totals never carry over from one
    // generation or from one master row's sub-report to the next.
    m_agregados.clear();
    for (Banda* banda : m_relatorio.bandas()) {
        for (const auto& item : banda->itens()) {
            if (auto* agregado = dynamic_cast<ItemAgregado*>(item.get())) {
                agregado->zerar();
                m_agregados.push_back(agregado);
            }
        }
    }
    const std::size_t niveis = m_relatorio.grupos().size();
    m_inicioGrupo.assign(niveis, 0);

    // An empty source still prints the title and summary, over a row built by Linha::vazia from
    // the column names.
    const bool temLinhas = fonte && fonte->primeiro();
    auto atual =
        std::make_shared<const Linha>(temLinhas ? Linha::capturar(*fonte) : Linha::vazia(campos));
    emitir(m_relatorio.titulo(), atual, saida);
    if (!temLinhas) {
        // This prints every group header, one blank detail and every footer.
        if (m_relatorio.quandoVazio() == QuandoVazio::ImprimirDetalheEmBranco) {
            abrirGrupos(0, atual, saida);
            emitir(m_relatorio.detalhe(), atual, saida, [this, &atual] {
                for (ItemAgregado* a : m_agregados) a->acumular(*atual);
            });
            fecharGrupos(0, atual, saida);
        }
        emitir(m_relatorio.sumario(), atual, saida);
        return;
    }
    std::shared_ptr<const Linha> anterior;
    for (;;) {
        // The first row opens every group from level 0. Later rows start at niveis, meaning no
        // group changed, until a differing key lowers it.
        std::size_t nivel = anterior ? niveis : 0;
        if (anterior) {
            for (std::size_t i = 0; i < niveis; ++i) {
                const Grupo& grupo = *m_relatorio.grupos()[i];
                // The outermost changed key decides. With groups by state then city, a new state
                // closes and reopens both levels even when the city name repeats.
                if (grupo.chave(*atual) != grupo.chave(*anterior)) {
                    nivel = i;
                    break;
                }
            }
            // Footers print over the previous row, the last one of the closing group, before the
            // new row's headers.
            if (nivel < niveis) fecharGrupos(nivel, anterior, saida);
        }
        abrirGrupos(nivel, atual, saida);
        emitir(m_relatorio.detalhe(), atual, saida, [this, &atual] {
            for (ItemAgregado* a : m_agregados) a->acumular(*atual);
        });
        anterior = atual;
        if (aposLinha) aposLinha();
        // Each row is captured as its own Linha, so anterior still holds the closing row after the
        // source has moved on.
        if (!fonte->proximo()) break;
        atual = std::make_shared<const Linha>(Linha::capturar(*fonte));
    }
    // Closing from level 0 ends every open group after the last row, and the summary sees that
    // last row.
    fecharGrupos(0, anterior, saida);
    emitir(m_relatorio.sumario(), anterior, saida);
}

void Gerador::abrirGrupos(std::size_t nivel, const std::shared_ptr<const Linha>& linha,
                          SequenciaBandas& saida) {
    const auto& grupos = m_relatorio.grupos();
    for (std::size_t i = nivel; i < grupos.size(); ++i) {
        Grupo& grupo = *grupos[i];
        BandaGerada marcador;
        marcador.marcador = true;
        marcador.tipo = TipoBanda::CabecalhoGrupo;
        marcador.linha = linha;
        marcador.novaPagina = grupo.novaPagina();
        marcador.reiniciaNumeracao = grupo.reiniciaNumeracaoPaginas();
        marcador.manterJunto = grupo.manterJunto();
        // Inside a sub-report the level is -1, so a sub-report's group 0 is not taken for the top
        // report's group 0.
        marcador.nivelGrupo = m_subRelatorio ? -1 : static_cast<int>(i);
        saida.acrescentar(std::move(marcador));
        // The marker's position is kept so fecharGrupos can later record where this group's block
        // ends.
        m_inicioGrupo[i] = saida.tamanho() - 1;
        const std::size_t antes = saida.tamanho();
        emitir(grupo.cabecalho(), linha, saida, {}, true);
        // The level and repeat flag go on the header's first band only if it printed, since its
        // handler may cancel it.
        if (saida.tamanho() > antes && !m_subRelatorio) {
            saida[antes].nivelGrupo = static_cast<int>(i);
            saida[antes].repeteCabecalho = grupo.repeteCabecalho();
        }
    }
}

void Gerador::fecharGrupos(std::size_t nivel, const std::shared_ptr<const Linha>& linha,
                           SequenciaBandas& saida) {
    const auto& grupos = m_relatorio.grupos();
    // The loop closes innermost first. With three levels and nivel 1, the footers of groups 2 and
    // then 1 print.
    for (std::size_t i = grupos.size(); i-- > nivel;) {
        Grupo& grupo = *grupos[i];
        const std::size_t antes = saida.tamanho();
        emitir(grupo.rodape(), linha, saida);
        if (saida.tamanho() > antes && !m_subRelatorio)
            saida[antes].nivelGrupo = static_cast<int>(i);
        // Only aggregates scoped to this group's name are zeroed, after its footer has printed
        // their totals.
        if (grupo.reiniciaContadores()) {
            for (ItemAgregado* agregado : m_agregados) {
                if (agregado->grupo() == grupo.nome()) agregado->zerar();
            }
        }
        // A marker already placed was not kept together: nothing waits for its end.
        if (saida.contem(m_inicioGrupo[i])) {
            BandaGerada& marcador = saida[m_inicioGrupo[i]];
            // The block runs from the marker to the last band appended so far, including any
            // sub-report bands.
            marcador.fimBloco = saida.tamanho() - 1;
            marcador.blocoFechado = true;
        }
    }
}

void Gerador::emitir(Banda& banda, const std::shared_ptr<const Linha>& linha,
                     SequenciaBandas& saida, const std::function<void()>& aoAprovar,
                     bool manterComProxima) {
    if (!banda.ativa()) return;
    std::vector<ItemSubRelatorio*> subRelatorios;
    std::optional<BandaGerada> gerada =
        gerarBanda(banda, linha, banda.ajuste() == AjusteAltura::Estica, aoAprovar, &subRelatorios);
    if (!gerada) return;
    gerada->manterComProxima = manterComProxima;
    gerada->divisao = banda.divisao();
    // Only top-level detail bands flow into the report's columns, and only with more than one
    // column.
    gerada->emColunas = !m_subRelatorio && banda.tipo() == TipoBanda::Detalhe &&
                        m_relatorio.colunas().quantidade > 1;
    saida.acrescentar(std::move(*gerada));
    // Sub-reports print after the band that holds them; the item's function builds the detail
    // source from this row, and a null source skips that sub-report.
    for (ItemSubRelatorio* sub : subRelatorios) {
        FonteDados* fonteDetalhe = sub->fonte() ? sub->fonte()(*linha) : nullptr;
        if (!fonteDetalhe) continue;
        Relatorio& filho = sub->relatorio();
        filho.setFonteDados(fonteDetalhe);
        if (filho.aoIniciar()) filho.aoIniciar()();
        // The child starts at this report's x plus the item's left edge, so nested sub-reports add
        // up their offsets.
        Gerador gerador(filho, m_avisos, m_x + Unidades::referenciaDeMm(sub->retangulo().left()),
                        true);
        // The child gets no aposLinha, so only the main report's rows trigger it.
        gerador.percorrer(saida, {});
    }
}

std::optional<BandaGerada> Gerador::gerarBanda(Banda& banda,
                                               const std::shared_ptr<const Linha>& linha,
                                               bool podeEsticar,
                                               const std::function<void()>& aoAprovar,
                                               std::vector<ItemSubRelatorio*>* subRelatorios) {
    EventoBanda evento{banda, *linha, banda.visivel()};
    // The handler may cancel the band; aoAprovar then never runs, so a cancelled detail adds
    // nothing to the aggregates.
    if (banda.antesImprimir()) banda.antesImprimir()(evento);
    if (!evento.imprimir) return std::nullopt;
    if (aoAprovar) aoAprovar();

    BandaGerada gerada;
    gerada.tipo = banda.tipo();
    gerada.x = m_x;
    gerada.linha = linha;
    ContextoItem contexto{*linha, podeEsticar, 0, m_avisos};
    struct Adiado {
        std::size_t posicao;
        const Item* item;
        QString texto;
    };
    std::vector<Adiado> adiados;
    double crescimento = 0;
    for (const auto& ponteiro : banda.itens()) {
        Item& item = *ponteiro;
        EventoItem eventoItem{item, *linha, item.textoAtual(*linha), item.visivel()};
        if (item.antesImprimir()) item.antesImprimir()(eventoItem);
        if (!eventoItem.imprimir) continue;
        // Sub-report items draw nothing here. They are collected for emitir, or dropped when no
        // list is given, as for page bands.
        if (auto* sub = dynamic_cast<ItemSubRelatorio*>(&item)) {
            if (subRelatorios) subRelatorios->push_back(sub);
            continue;
        }
        // Items that follow the band's height are deferred, with their position among the
        // primitives remembered.
        if (item.acompanhaBanda()) {
            adiados.push_back({gerada.primitivas.size(), &item, eventoItem.texto});
            continue;
        }
        // The band grows by the largest growth any item reports, not by their sum.
        crescimento =
            std::max(crescimento, item.gerar(contexto, eventoItem.texto, gerada.primitivas));
    }
    const double projetada = Unidades::referenciaDeMm(banda.altura());
    // Example: a designed height of 100 whose tallest item needs 40 more becomes 140 when the band
    // stretches, and stays 100 otherwise.
    gerada.altura = projetada + (podeEsticar ? crescimento : 0.0);
    // Frames and rules that follow the band are drawn once its height is known,
    // in their place among the other items.
    contexto.crescimentoBanda = gerada.altura - projetada;
    // Inserting from the last deferred item backwards keeps each earlier saved position valid,
    // because every insertion lands after it.
    for (auto it = adiados.rbegin(); it != adiados.rend(); ++it) {
        std::vector<Primitiva> desenho;
        it->item->gerar(contexto, it->texto, desenho);
        gerada.primitivas.insert(
            gerada.primitivas.begin() + static_cast<std::ptrdiff_t>(it->posicao),
            std::make_move_iterator(desenho.begin()), std::make_move_iterator(desenho.end()));
    }
    return gerada;
}

BandaGerada Gerador::gerarBandaPagina(Banda& banda, const std::shared_ptr<const Linha>& linha) {
    BandaGerada vazia;
    vazia.tipo = banda.tipo();
    vazia.x = m_x;
    // Page bands always return a band, an empty one when the band is inactive or cancelled.
    if (!banda.ativa()) return vazia;
    // Page bands never stretch, and their sub-report items are dropped.
    std::optional<BandaGerada> gerada = gerarBanda(banda, linha, false, {}, nullptr);
    if (!gerada) return vazia;
    gerada->altura = Unidades::referenciaDeMm(banda.altura());
    return std::move(*gerada);
}

}  // namespace rh::relatorio
