/*
 * Holds a report's bands and groups and drives its generation: a Gerador turns data rows into a
 * sequence of bands, and a Paginador places them on pages handed to a destination. The
 * argument-free gerar() generates everything first, collects the pages in the document and fills
 * page totals at the end. The streaming gerar() places bands as each row is generated; when some
 * band prints a page total it first runs a counting pass whose pages are discarded, so the second
 * pass knows the totals as pages leave.
 */
#include "platform/relatorio/Relatorio.h"

#include "platform/relatorio/ErroRelatorio.h"
#include "platform/relatorio/FonteDados.h"
#include "platform/relatorio/Fontes.h"
#include "platform/relatorio/Gerador.h"
#include "platform/relatorio/ItemSistema.h"
#include "platform/relatorio/ItemSubRelatorio.h"
#include "platform/relatorio/Paginador.h"

namespace rh::relatorio {

Relatorio::Relatorio() = default;
Relatorio::~Relatorio() = default;

// Groups are held by pointer, so the returned reference stays valid as more groups are added.
Grupo& Relatorio::adicionarGrupo(const QString& nome, const QString& campoQuebra) {
    m_grupos.push_back(std::make_unique<Grupo>(nome, campoQuebra));
    return *m_grupos.back();
}

Grupo* Relatorio::grupo(const QString& nome) const {
    for (const auto& g : m_grupos) {
        if (g->nome() == nome) return g.get();
    }
    return nullptr;
}

// Bands in print order: title, page header, group headers from first added to last, detail, group
// footers in reverse, page footer, summary; item() searches in this order and returns the first
// match.
std::vector<Banda*> Relatorio::bandas() {
    std::vector<Banda*> lista{&m_titulo, &m_cabecalhoPagina};
    for (auto& g : m_grupos) lista.push_back(&g->cabecalho());
    lista.push_back(&m_detalhe);
    for (auto it = m_grupos.rbegin(); it != m_grupos.rend(); ++it)
        lista.push_back(&(*it)->rodape());
    lista.push_back(&m_rodapePagina);
    lista.push_back(&m_sumario);
    return lista;
}

Item* Relatorio::item(const QString& nome) {
    for (Banda* banda : bandas()) {
        if (Item* encontrado = banda->item(nome)) return encontrado;
    }
    return nullptr;
}

namespace {

// Stops a generation from inside the generator's row loop.
struct Interrupcao {};

class ColetorPaginas : public DestinoPaginas {
public:
    explicit ColetorPaginas(std::vector<Pagina>& paginas) : m_paginas(paginas) {}
    void receber(Pagina&& pagina) override { m_paginas.push_back(std::move(pagina)); }

private:
    std::vector<Pagina>& m_paginas;
};

class DescartePaginas : public DestinoPaginas {
public:
    void receber(Pagina&&) override {}
};

}  // namespace

std::shared_ptr<Documento> Relatorio::iniciarDocumento() const {
    Fontes::registrarSubstitutos();
    // A page configuration with a problem stops generation before any document is made.
    if (const QString problema = m_pagina.problema(); !problema.isEmpty()) {
        throw ErroRelatorio(problema);
    }
    auto documento = std::make_shared<Documento>();
    documento->nome = m_nome;
    documento->configuracao = m_pagina;
    // The moment is taken once, so every page's date and time items show the same value when
    // painted.
    documento->momento = QDateTime::currentDateTime();
    return documento;
}

std::shared_ptr<Documento> Relatorio::gerar() {
    auto documento = iniciarDocumento();
    if (m_aoIniciar) m_aoIniciar();
    // Every band is generated before the first one is placed: page headers and
    // footers see the items as the last row left them, as they always have.
    Gerador gerador(*this, documento->avisos);
    SequenciaBandas sequencia;
    gerador.gerar(sequencia);
    ColetorPaginas coletor(documento->paginas);
    Paginador paginador(*this, gerador, documento->avisos, coletor);
    paginador.concluir(sequencia);
    Paginador::aplicarTotais(documento->paginas, paginador.totaisSecoes());
    return documento;
}

ResumoGeracao Relatorio::gerar(Documento& documento, DestinoPaginas& destino,
                               const Progresso& progresso) {
    const int passagens = imprimeTotalPaginas() ? 2 : 1;
    ResumoGeracao resumo;
    std::vector<int> totais;
    for (int passagem = 1; passagem <= passagens; ++passagem) {
        const bool contagem = passagem < passagens;
        QStringList avisosContagem;
        // The counting pass keeps its own warnings, so the document does not list each warning
        // twice.
        QStringList& avisos = contagem ? avisosContagem : documento.avisos;
        DescartePaginas descarte;
        if (m_aoIniciar) m_aoIniciar();
        Gerador gerador(*this, avisos);
        Paginador paginador(*this, gerador, avisos, contagem ? descarte : destino,
                            contagem ? std::vector<int>() : totais);
        SequenciaBandas sequencia;
        AndamentoRelatorio andamento;
        andamento.passagem = passagem;
        andamento.passagens = passagens;
        try {
            // After each generated row the paginator places the bands that are ready; a refusal
            // from the progress callback throws so the generator's row loop unwinds to the catch
            // below.
            gerador.gerar(sequencia, [&] {
                paginador.consumir(sequencia);
                ++andamento.linhas;
                if (!progresso) return;
                // -1 when the report has no data source.
                andamento.totalLinhas = m_fonte ? m_fonte->totalLinhas() : -1;
                andamento.paginas = paginador.paginas();
                if (!progresso(andamento)) throw Interrupcao{};
            });
        } catch (const Interrupcao&) {
            // Pages already sent to the destination stay there; the summary reports how many were
            // placed before stopping.
            resumo.interrompida = true;
            resumo.paginas = paginador.paginas();
            return resumo;
        }
        paginador.concluir(sequencia);
        totais = paginador.totaisSecoes();
        resumo.paginas = paginador.paginas();
    }
    return resumo;
}

namespace {

// Subreports count too: a total printed inside one makes the whole report need the counting pass.
bool imprimeTotal(Relatorio& relatorio) {
    for (Banda* banda : relatorio.bandas()) {
        for (const auto& item : banda->itens()) {
            if (const auto* sistema = dynamic_cast<const ItemSistema*>(item.get())) {
                if (sistema->valor() == ValorSistema::TotalPaginas ||
                    sistema->valor() == ValorSistema::PaginaDeTotal)
                    return true;
            } else if (auto* sub = dynamic_cast<ItemSubRelatorio*>(item.get())) {
                if (imprimeTotal(sub->relatorio())) return true;
            }
        }
    }
    return false;
}

}  // namespace

bool Relatorio::imprimeTotalPaginas() {
    return imprimeTotal(*this);
}

}  // namespace rh::relatorio
