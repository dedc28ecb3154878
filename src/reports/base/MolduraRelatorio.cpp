/*
 * Builds a list report's whole layout in the constructor from OpcoesMoldura: page setup, a fixed
 * page header (heading variant, title, filter captions, column titles), optional unit and other
 * groups, a stretching detail row, a summary and a page footer. The build keeps pointers to the
 * items a window fills later (logo, heading lines, title, captions, count), so the setters only
 * write into items that exist and skip those a variant did not create.
 */
#include "reports/base/MolduraRelatorio.h"

#include "nucleo/TDM.h"
#include "platform/db/Dataset.h"
#include "platform/relatorio/Grupo.h"
#include "platform/relatorio/ItemAgregado.h"
#include "platform/relatorio/ItemCampo.h"
#include "platform/relatorio/ItemImagem.h"
#include "platform/relatorio/ItemLinha.h"
#include "platform/relatorio/ItemSistema.h"
#include "platform/relatorio/ItemTexto.h"
#include "platform/relatorio/Relatorio.h"

namespace rh::reports {

using namespace relatorio;

namespace {

// Every text in the frame uses Arial; only size, weight and alignment vary.
EstiloTexto estilo(double tamanho, bool negrito, Alinhamento alinhamento = Alinhamento::Esquerda) {
    EstiloTexto e;
    e.familia = QStringLiteral("Arial");
    e.tamanho = tamanho;
    e.negrito = negrito;
    e.alinhamento = alinhamento;
    return e;
}

ItemTexto& texto(Banda& banda, const QRectF& mm, const QString& conteudo, const EstiloTexto& e) {
    auto& item = banda.adicionar<ItemTexto>(mm, conteudo);
    item.setEstilo(e);
    return item;
}

// Empty when the dataset is closed, has no rows or lacks the field, so a missing heading value
// prints blank instead of failing.
QString textoCampo(db::Dataset& d, const char* nome) {
    if (!d.ativo() || d.vazio()) return QString();
    const db::Campo* c = d.procurarCampo(QString::fromLatin1(nome));
    return c ? c->valor().toString() : QString();
}

}  // namespace

MolduraRelatorio::MolduraRelatorio(const OpcoesMoldura& o)
    : m_relatorio(std::make_unique<Relatorio>()) {
    Relatorio& r = *m_relatorio;
    r.setNome(o.nome);
    r.pagina().setTamanho(o.papel);
    r.pagina().setOrientacao(o.orientacao);
    r.pagina().setMargens(o.margens);
    // Every width below is measured against this usable width, in mm.
    m_largura = r.pagina().larguraUtilMm();

    Banda& cab = r.cabecalhoPagina();
    cab.setAjuste(AjusteAltura::Fixa);
    double y = montarCabecalho(o);
    // y is where the heading part ends; the column titles start there and the band ends 1 mm below
    // their lower rule. E.g. with captions the heading ends at 35.5, the titles run from 36.3 to
    // 40.5 (default height 4.2) and the band is 41.5 mm high.
    if (o.titulosNaPagina) y = montarTitulosColunas(cab, y, o);
    cab.setAltura(y + 1);

    // The unit group of the servant lists.
    if (o.grupoUnidade) {
        // The fixed name is what the ORD count below is scoped to when this group exists.
        m_grupo =
            &r.adicionarGrupo(QString::fromLatin1(kNomeGrupoUnidade), QStringLiteral("UNIDADE"));
        m_grupo->setRepeteCabecalho(true);
        Banda& g = m_grupo->cabecalho();
        g.setAltura(6);
        g.setAjuste(AjusteAltura::Fixa);
        texto(g, QRectF(0, 1, 15, 4.5), QStringLiteral("Unidade:"), estilo(8, true));
        g.adicionar<ItemCampo>(QRectF(15, 1, 80, 4.5), QStringLiteral("UNIDADE"))
            .setEstilo(estilo(8, true));
    }
    for (const GrupoMoldura& gm : o.grupos) {
        Grupo& g = r.adicionarGrupo(gm.nome, gm.campo);
        g.setRepeteCabecalho(true);
        g.setNovaPagina(gm.novaPagina);
        Banda& cabecalho = g.cabecalho();
        cabecalho.setAjuste(AjusteAltura::Fixa);
        // A group with neither head pieces nor column titles gets a zero-height head; with pieces
        // they take 6 mm and any column titles start at 6, the head ending 1 mm below their lower
        // rule.
        double altura = 0;
        if (!gm.cabecalho.isEmpty()) {
            montarFaixa(cabecalho, 1, gm.cabecalho, gm.nome);
            altura = 6;
        }
        if (gm.titulosColunas) altura = montarTitulosColunas(cabecalho, altura, o) + 1;
        cabecalho.setAltura(altura);
        if (!gm.rodape.isEmpty()) {
            g.rodape().setAjuste(AjusteAltura::Fixa);
            g.rodape().setAltura(6);
            montarFaixa(g.rodape(), 1, gm.rodape, gm.nome);
        }
    }

    // Detail: the columns, wrapping long values within the row.
    Banda& det = r.detalhe();
    det.setAltura(kAlturaDetalhe);
    det.setAjuste(AjusteAltura::Estica);
    EstiloTexto celula = estilo(o.tamanhoFonte, false);
    celula.quebraLinha = QuebraLinha::Sim;
    celula.estica = true;
    // With a unit group the ORD count restarts per unit and grupoContagem is ignored; otherwise
    // the count follows grupoContagem.
    const QString grupoContagem =
        m_grupo ? QString::fromLatin1(kNomeGrupoUnidade) : o.grupoContagem;
    for (int i = 0; i < o.colunas.size(); ++i) {
        const ColunaMoldura& c = o.colunas.at(i);
        EstiloTexto e = celula;
        e.alinhamento = c.alinhamento;
        // Left edges come from m_esquerdas, filled by the first montarTitulosColunas call, so the
        // page header or a group head must build the column titles; each cell starts 0.3 mm down
        // within the 3.8 mm row.
        const QRectF onde(m_esquerdas.at(i), 0.3, c.largura, kAlturaDetalhe - 0.3);
        ItemTexto* item = nullptr;
        if (c.contagem) {
            m_contagem = &det.adicionar<ItemAgregado>(onde, TipoAgregado::Contagem);
            m_contagem->setGrupo(grupoContagem);
            item = m_contagem;
        } else if (!c.campo.isEmpty()) {
            item = &det.adicionar<ItemCampo>(onde, c.campo);
        }
        if (item) {
            item->setEstilo(e);
            item->setFormato(c.formato);
        }
        // One entry per column, null where a column has neither count nor field, so itemColuna(i)
        // stays indexed like the columns.
        m_itens << item;
    }

    // The summary's aggregates get no group name, so they run over the whole report.
    if (!o.sumario.isEmpty()) {
        Banda& sumario = r.sumario();
        sumario.setAjuste(AjusteAltura::Fixa);
        sumario.setAltura(7);
        sumario.adicionar<ItemLinha>(QRectF(0, 0.5, m_largura, 0), OrientacaoLinha::Horizontal,
                                     0.3);
        montarFaixa(sumario, 1.5, o.sumario, {});
    }

    // Only these three variants get the footer date and page; UnidadeSedeComDataEPagina prints
    // them in its header and Nenhum prints neither.
    if (o.cabecalho == CabecalhoMoldura::UnidadeSede ||
        o.cabecalho == CabecalhoMoldura::UnidadeSedeCompleta ||
        o.cabecalho == CabecalhoMoldura::TextosFixos)
        montarRodape(o.horaNoRodape);
}

// Lays out the heading variant and returns the y, in mm, where column titles may start: 7 for
// Nenhum, 30.5 otherwise, or 35.5 with the filter captions.
double MolduraRelatorio::montarCabecalho(const OpcoesMoldura& o) {
    Banda& cab = m_relatorio->cabecalhoPagina();
    const double w = m_largura;
    // Nenhum gets only the title, so the logo, every heading line and the caption labels stay null
    // and their setters do nothing.
    if (o.cabecalho == CabecalhoMoldura::Nenhum) {
        m_titulo = &texto(cab, QRectF(0, 0, w, 5.5), {}, estilo(10, true, Alinhamento::Centro));
        return 7;
    }
    m_logotipo = &cab.adicionar<ItemImagem>(
        QRectF(0, 0, nucleo::TDM::larguraLogotipoMm, nucleo::TDM::alturaLogotipoMm));
    m_logotipo->setAjuste(AjusteImagem::Esticar);
    const double xTexto = nucleo::TDM::larguraLogotipoMm + 2;
    // The text lines leave the logo's width plus 2 mm free on both sides, so centred text is
    // centred on the page; e.g. were the logo 20 mm on a 190 mm width, lines would start at 22 mm
    // and be 146 mm wide.
    const double wTexto = w - 2 * xTexto;
    const auto linha = [&](double topo, double altura, double tamanho, bool negrito) {
        EstiloTexto e = estilo(tamanho, negrito, Alinhamento::Centro);
        e.quebraLinha = QuebraLinha::Sim;
        return &texto(cab, QRectF(xTexto, topo, wTexto, altura), {}, e);
    };
    switch (o.cabecalho) {
        case CabecalhoMoldura::TextosFixos:
            // Four stacked 4.5 mm lines from 0.5 mm, the first at 9 pt and the rest at 8 pt,
            // filled at once from textosFixos.
            for (int i = 0; i < 4; ++i) m_textosFixos << linha(0.5 + 4.5 * i, 4.5, i ? 8 : 9, true);
            defineTextosFixos(o.textosFixos);
            break;
        case CabecalhoMoldura::UnidadeSedeComDataEPagina: {
            m_departamento = linha(0.5, 4, 8, true);
            m_ministerio = linha(4.5, 3.8, 7, true);
            m_secretaria = linha(8.3, 3.8, 7, false);
            m_unidade = linha(12.1, 3.8, 7, true);
            m_endereco = linha(15.9, 3.8, 6.5, false);
            m_faxUrl = linha(19.7, 3.8, 6.5, false);
            texto(cab, QRectF(w - 34, 1, 9, 4), QStringLiteral("Data:"), estilo(7, true));
            auto& data =
                cab.adicionar<ItemSistema>(QRectF(w - 25, 1, 25, 4), ValorSistema::DataImpressao);
            data.setEstilo(estilo(7, false));
            data.setFormato(QStringLiteral("dd/mm/yyyy"));
            texto(cab, QRectF(w - 34, 5, 9, 4), QStringLiteral("Pág.:"), estilo(7, true));
            cab.adicionar<ItemSistema>(QRectF(w - 25, 5, 25, 4), ValorSistema::NumeroPagina)
                .setEstilo(estilo(7, false));
            break;
        }
        case CabecalhoMoldura::UnidadeSedeCompleta:
            m_ministerio = linha(0.5, 4.5, 9, true);
            m_secretaria = linha(5, 4.5, 8, true);
            m_unidade = linha(9.5, 4.5, 8, true);
            m_endereco = linha(14, 4.5, 6.5, true);
            m_faxUrl = linha(18.5, 4.5, 6.5, true);
            break;
        default:
            m_ministerio = linha(0.5, 4.5, 9, true);
            m_secretaria = linha(5, 4.5, 8, true);
            m_unidade = linha(9.5, 4.5, 8, true);
            m_endereco = linha(14, 7, 6.5, false);
            break;
    }
    // The title sits at 24 mm, below the lowest heading line, which ends at 23.5 mm.
    m_titulo = &texto(cab, QRectF(0, 24, w, 5.5), {}, estilo(10, true, Alinhamento::Centro));
    double y = 30.5;
    if (o.legendasFiltro) {
        const EstiloTexto rotulo = estilo(7, true), valor = estilo(7, false);
        if (o.legendaCategoria) {
            texto(cab, QRectF(0, y, 14, 4), QStringLiteral("Categoria:"), rotulo);
            m_categoria = &texto(cab, QRectF(14, y, 64, 4), {}, valor);
        }
        // Caption positions are absolute mm from the left, not scaled to the usable width; without
        // legendaCategoria that slot stays empty and m_categoria null.
        texto(cab, QRectF(80, y, 13, 4), o.legendaSituacao, rotulo);
        m_situacao = &texto(cab, QRectF(93, y, 55, 4), {}, valor);
        texto(cab, QRectF(150, y, 8, 4), QStringLiteral("Sexo:"), rotulo);
        m_sexo = &texto(cab, QRectF(158, y, 30, 4), {}, valor);
        y += 5;
    }
    return y;
}

// Draws a rule, the column titles 0.8 mm below it and a rule under them, returning the y of that
// lower rule.
double MolduraRelatorio::montarTitulosColunas(Banda& banda, double y, const OpcoesMoldura& o) {
    const double w = m_largura;
    banda.adicionar<ItemLinha>(QRectF(0, y, w, 0), OrientacaoLinha::Horizontal, 0.3);
    y += 0.8;
    EstiloTexto tituloColuna = estilo(o.tamanhoFonte, true);
    tituloColuna.quebraLinha = QuebraLinha::Sim;
    // A title word wider than its column takes a smaller letter rather than
    // a cut inside it.
    tituloColuna.encolheParaCaber = true;
    // Only the first call records the title items and left edges; later calls for group heads draw
    // copies while tituloColuna and esquerdaColuna keep pointing at the first set.
    const bool primeiraVez = m_esquerdas.isEmpty();
    double x = 0;
    for (const ColunaMoldura& c : o.colunas) {
        EstiloTexto e = tituloColuna;
        e.alinhamento = c.alinhamento;
        ItemTexto& t = texto(banda, QRectF(x, y, c.largura, o.alturaTitulos), c.titulo, e);
        if (primeiraVez) {
            m_titulos << &t;
            m_esquerdas << x;
        }
        // Each column starts after the previous width plus espaco: widths 10 and 60 with espaco 1
        // give left edges 0 and 11 mm.
        x += c.largura + o.espaco;
    }
    y += o.alturaTitulos;
    banda.adicionar<ItemLinha>(QRectF(0, y, w, 0), OrientacaoLinha::Horizontal, 0.3);
    return y;
}

// Places the pieces edge to edge from x 0 at the given y, each 4.5 mm high in 8 pt with its own
// bold and uppercase flags; counts and sums are scoped to the named group, or to the whole report
// when grupo is empty.
void MolduraRelatorio::montarFaixa(Banda& banda, double y, const QList<PecaFaixa>& pecas,
                                   const QString& grupo) {
    double x = 0;
    for (const PecaFaixa& p : pecas) {
        const QRectF onde(x, y, p.largura, 4.5);
        ItemTexto* item = nullptr;
        switch (p.tipo) {
            case PecaFaixa::Tipo::Texto:
                item = &banda.adicionar<ItemTexto>(onde, p.valor);
                break;
            case PecaFaixa::Tipo::Campo:
                item = &banda.adicionar<ItemCampo>(onde, p.valor);
                break;
            case PecaFaixa::Tipo::Contagem:
            case PecaFaixa::Tipo::Soma: {
                auto& agregado = banda.adicionar<ItemAgregado>(
                    onde,
                    p.tipo == PecaFaixa::Tipo::Soma ? TipoAgregado::Soma : TipoAgregado::Contagem,
                    p.valor);
                agregado.setGrupo(grupo);
                item = &agregado;
                break;
            }
        }
        EstiloTexto e = estilo(8, p.negrito);
        e.maiusculas = p.maiusculas;
        item->setEstilo(e);
        x += p.largura;
    }
}

// A 6 mm footer: a rule, the print date (with the time when comHora) at the left and the page
// number flush with the right edge.
void MolduraRelatorio::montarRodape(bool comHora) {
    const double w = m_largura;
    Banda& rod = m_relatorio->rodapePagina();
    rod.setAltura(6);
    rod.setAjuste(AjusteAltura::Fixa);
    rod.adicionar<ItemLinha>(QRectF(0, 0.5, w, 0), OrientacaoLinha::Horizontal, 0.3);
    texto(rod, QRectF(0, 1.5, 9, 4), QStringLiteral("Data:"), estilo(7, true));
    auto& momento =
        rod.adicionar<ItemSistema>(QRectF(9, 1.5, 40, 4), comHora ? ValorSistema::DataHoraImpressao
                                                                  : ValorSistema::DataImpressao);
    momento.setEstilo(estilo(7, false));
    momento.setFormato(comHora ? QStringLiteral("dd/mm/yyyy hh:nn") : QStringLiteral("dd/mm/yyyy"));
    texto(rod, QRectF(w - 22, 1.5, 9, 4), QStringLiteral("Pág.:"), estilo(7, true));
    rod.adicionar<ItemSistema>(QRectF(w - 13, 1.5, 13, 4), ValorSistema::NumeroPagina)
        .setEstilo(estilo(7, false));
}

MolduraRelatorio::~MolduraRelatorio() = default;

// Does nothing under the Nenhum header, which has no logo item.
void MolduraRelatorio::aplicarLogotipo(const QImage& logotipo) {
    if (m_logotipo) m_logotipo->setImagem(logotipo);
}

void MolduraRelatorio::aplicarUnidadeSede(db::Dataset& unidadeSede) {
    // Each heading line is paired with its field; lines the variant did not create are null and
    // skipped, so FAX_URL is only written where a fax/site line exists.
    const std::pair<ItemTexto*, const char*> campos[] = {{m_ministerio, "NOMEMINISTERIO"},
                                                         {m_secretaria, "NOMESECRETARIA"},
                                                         {m_unidade, "NOME"},
                                                         {m_endereco, "ENDERECO"},
                                                         {m_faxUrl, "FAX_URL"}};
    for (const auto& [item, campo] : campos) {
        if (item) item->setTexto(textoCampo(unidadeSede, campo));
    }
}

void MolduraRelatorio::defineTextosFixos(const QStringList& textos) {
    // Only the lines built for TextosFixos are written; a missing text leaves its line blank and
    // extra texts are ignored.
    for (int i = 0; i < m_textosFixos.size(); ++i) m_textosFixos.at(i)->setTexto(textos.value(i));
}

void MolduraRelatorio::defineDepartamento(const QString& titulo) {
    if (m_departamento) m_departamento->setTexto(titulo);
}

relatorio::Grupo* MolduraRelatorio::grupo(const QString& nome) const {
    return m_relatorio->grupo(nome);
}

void MolduraRelatorio::defineTitulo(const QString& titulo) {
    m_titulo->setTexto(titulo);
}

}  // namespace rh::reports
