/*
 * Lays out an organisation chart and turns it into a printable page. Starting from one node of the
 * tree, it builds one box per active node; an inactive node gets no box, and its active
 * descendants take its place under its parent. Boxes, their parent indices and their child lists
 * are parallel vectors indexed by box number, filled depth first, so the root is box 0. Each box
 * is measured from its wrapped name and head text. The upper levels are placed as a top-down tree
 * and everything below as indented lists, with geometry in millimetres. documento converts that
 * geometry into one page of line, rectangle and text primitives sized to the drawing, and
 * salvarSvg paints such a page into an SVG file.
 */
#include "assignments/organograma/DesenhoOrganograma.h"

#include <QBuffer>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>
#include <functional>

#include "platform/erros/ErroSistema.h"
#include "platform/relatorio/Documento.h"
#include "platform/relatorio/Fontes.h"
#include "platform/relatorio/MedidorTexto.h"
#include "platform/relatorio/PintorPagina.h"
#include "platform/relatorio/Unidades.h"

namespace rh::assignments {

using relatorio::Unidades;

namespace {

constexpr double kPadding = 1.5;  // mm inside a box
// Line widths in millimetres, converted to reference units when the page is built.
constexpr double kEspessuraCaixa = 0.3;
constexpr double kEspessuraConector = 0.25;

// The root box's name is set one point larger than the others; all names are bold and centred.
relatorio::EstiloTexto estiloNome(int profundidade) {
    relatorio::EstiloTexto e;
    e.tamanho = profundidade == 0 ? 8 : 7;
    e.negrito = true;
    e.alinhamento = relatorio::Alinhamento::Centro;
    return e;
}

relatorio::EstiloTexto estiloChefe() {
    relatorio::EstiloTexto e;
    e.tamanho = 6.5;
    e.italico = true;
    e.alinhamento = relatorio::Alinhamento::Centro;
    return e;
}

// MedidorTexto measures in reference units; the layout needs millimetres.
double alturaLinhaMm(const QFont& fonte) {
    return Unidades::mmDeReferencia(relatorio::MedidorTexto::alturaLinha(fonte));
}

// Converts each field separately, so a rectangle in millimetres keeps its shape in reference
// units.
QRectF emReferencia(const QRectF& mm) {
    return {Unidades::referenciaDeMm(mm.x()), Unidades::referenciaDeMm(mm.y()),
            Unidades::referenciaDeMm(mm.width()), Unidades::referenciaDeMm(mm.height())};
}

}  // namespace

DesenhoOrganograma::DesenhoOrganograma(const ArvoreNiveis& arvore, int inicio,
                                       const QHash<QString, QString>& chefes)
    : DesenhoOrganograma(arvore, inicio, chefes, Opcoes{}) {}

DesenhoOrganograma::DesenhoOrganograma(const ArvoreNiveis& arvore, int inicio,
                                       const QHash<QString, QString>& chefes, const Opcoes& opcoes)
    : m_arvore(arvore), m_chefes(chefes), m_opcoes(opcoes) {
    // Called before any text is measured, so measuring and drawing use the same fonts.
    relatorio::Fontes::registrarSubstitutos();
    // The root must be box 0: montarSubarvore, larguraSubarvore and posicionar are all started on
    // index 0.
    adicionarCaixa(inicio, 0, -1);
    montarSubarvore(0);
    // Every box is measured before layout, because widths of subtrees and row heights depend on
    // the measured heights.
    for (Caixa& c : m_caixas) medir(c);

    // As many levels top-down as fit in the widest paper the chart allows.
    m_niveisHorizontais = std::max(1, m_opcoes.niveisHorizontais);
    // The loop stops at one level even when that is still wider than larguraMaxima. For example,
    // with niveisHorizontais 3, a three-level width of 600 mm and a maximum of 420 mm, two levels
    // are tried; if they need 380 mm, the chart keeps 2.
    while (m_niveisHorizontais > 1 &&
           larguraSubarvore(0, m_niveisHorizontais) > m_opcoes.larguraMaxima)
        --m_niveisHorizontais;
    posicionar(0, m_opcoes.margem, m_opcoes.margem, m_niveisHorizontais);

    double direita = 0, base = 0;
    for (const Caixa& c : m_caixas) {
        direita = std::max(direita, c.retangulo.right());
        base = std::max(base, c.retangulo.bottom());
    }
    // The margin is added again on the right and at the bottom, because the boxes were placed
    // starting at one margin from the top-left.
    m_tamanho = QSizeF(direita + m_opcoes.margem, base + m_opcoes.margem);
}

// Walks down through inactive nodes. For a node with children B (inactive, with active D and E)
// and C, the result is D, E, C, so B's children take B's place in the sibling order.
std::vector<int> DesenhoOrganograma::filhosAtivos(int no) const {
    std::vector<int> filhos;
    for (int f : m_arvore.no(no).filhos) {
        if (m_arvore.no(f).ativo) {
            filhos.push_back(f);
        } else {
            const std::vector<int> netos = filhosAtivos(f);
            filhos.insert(filhos.end(), netos.begin(), netos.end());
        }
    }
    return filhos;
}

// The three vectors grow together, so one index names the box, its parent and its child list. A
// node with a null key gets no head, and a key missing from the chefes hash gives an empty head.
int DesenhoOrganograma::adicionarCaixa(int no, int profundidade, int pai) {
    Caixa c;
    c.no = no;
    c.profundidade = profundidade;
    const QVariant chave = m_arvore.no(no).chave;
    if (!chave.isNull()) c.chefe = m_chefes.value(chave.toString());
    m_caixas.push_back(c);
    m_filhos.emplace_back();
    m_caixaPai.push_back(pai);
    const int indice = static_cast<int>(m_caixas.size()) - 1;
    // The root passes -1 and is nobody's child.
    if (pai >= 0) m_filhos[static_cast<std::size_t>(pai)].push_back(indice);
    return indice;
}

// Each child's whole subtree is added before its next sibling, so box indices follow a preorder
// walk.
void DesenhoOrganograma::montarSubarvore(int caixa) {
    const int no = m_caixas[static_cast<std::size_t>(caixa)].no;
    const int profundidade = m_caixas[static_cast<std::size_t>(caixa)].profundidade;
    for (int filho : filhosAtivos(no))
        montarSubarvore(adicionarCaixa(filho, profundidade + 1, caixa));
}

// Text wraps to the box width minus the padding on both sides. Height is both paddings, plus the
// name lines, plus the head lines, plus a 0.8 mm gap when there is a head. For example, if there
// are 2 name lines of 3 mm and 1 head line of 2.5 mm, the height is 3 + 6 + 2.5 + 0.8 = 12.3 mm.
void DesenhoOrganograma::medir(Caixa& c) const {
    const double largura = Unidades::referenciaDeMm(m_opcoes.larguraCaixa - 2 * kPadding);
    const QFont nome = relatorio::Fontes::fonteReferencia(estiloNome(c.profundidade));
    const QFont chefe = relatorio::Fontes::fonteReferencia(estiloChefe());
    c.linhasNome = relatorio::MedidorTexto::quebrar(m_arvore.no(c.no).nome, nome, largura,
                                                    relatorio::QuebraLinha::Sim)
                       .linhas;
    if (!c.chefe.isEmpty())
        c.linhasChefe =
            relatorio::MedidorTexto::quebrar(c.chefe, chefe, largura, relatorio::QuebraLinha::Sim)
                .linhas;
    const double altura = 2 * kPadding + c.linhasNome.size() * alturaLinhaMm(nome) +
                          c.linhasChefe.size() * alturaLinhaMm(chefe) +
                          (c.linhasChefe.isEmpty() ? 0 : 0.8);
    c.retangulo = QRectF(0, 0, m_opcoes.larguraCaixa, altura);
}

// Width of the band a box's subtree needs when the top niveis levels are laid out as a tree.
double DesenhoOrganograma::larguraSubarvore(int caixa, int niveis) const {
    const Caixa& c = m_caixas[static_cast<std::size_t>(caixa)];
    const auto& filhos = m_filhos[static_cast<std::size_t>(caixa)];
    // A box on the last tree row, or one without children, heads an indented list. That list is
    // one box wide plus one indent per level below it. For example, a depth-1 box with descendants
    // down to depth 3, a 40 mm box and a 6 mm indent gives 52 mm.
    if (c.profundidade >= niveis - 1 || filhos.empty()) {
        // An indented list: as wide as its deepest line.
        int maisFundo = c.profundidade;
        std::vector<int> pendentes(filhos.begin(), filhos.end());
        while (!pendentes.empty()) {
            const int p = pendentes.back();
            pendentes.pop_back();
            maisFundo = std::max(maisFundo, m_caixas[static_cast<std::size_t>(p)].profundidade);
            const auto& f = m_filhos[static_cast<std::size_t>(p)];
            pendentes.insert(pendentes.end(), f.begin(), f.end());
        }
        return m_opcoes.larguraCaixa + (maisFundo - c.profundidade) * m_opcoes.recuoLista;
    }
    // Otherwise the width is the children's bands plus the gaps between them, and never less than
    // one box. For example, children of 40, 40 and 60 mm with 5 mm gaps give 150 mm.
    double soma = 0;
    for (int f : filhos) soma += larguraSubarvore(f, niveis);
    soma += m_opcoes.espacoHorizontal * double(filhos.size() - 1);
    return std::max(m_opcoes.larguraCaixa, soma);
}

// Row heights and tops are computed first, from the boxes on the tree rows only. For example, with
// niveis 3, topo 10, row heights 12 and 15 and an 8 mm vertical gap, the row tops are 10, 30 and
// 53.
void DesenhoOrganograma::posicionar(int raiz, double esquerda, double topo, int niveis) {
    // The rows of the top-down part are as tall as their tallest box.
    std::vector<double> alturas(static_cast<std::size_t>(niveis), 0.0);
    for (const Caixa& c : m_caixas)
        if (c.profundidade < niveis)
            alturas[static_cast<std::size_t>(c.profundidade)] =
                std::max(alturas[static_cast<std::size_t>(c.profundidade)], c.retangulo.height());
    std::vector<double> topos(static_cast<std::size_t>(niveis), topo);
    for (std::size_t d = 1; d < topos.size(); ++d)
        topos[d] = topos[d - 1] + alturas[d - 1] + m_opcoes.espacoVertical;

    // Places a subtree in the band [esquerda, esquerda + its width).
    std::function<void(int, double)> colocar = [&](int indice, double x) {
        Caixa& c = m_caixas[static_cast<std::size_t>(indice)];
        const auto& filhos = m_filhos[static_cast<std::size_t>(indice)];
        const double y = topos[static_cast<std::size_t>(std::min(c.profundidade, niveis - 1))];
        // A list head sits at the top of its row, and its descendants are stacked below it.
        if (c.profundidade >= niveis - 1 || filhos.empty()) {
            c.retangulo.moveTo(x, y);
            posicionarLista(indice, x, c.retangulo.bottom() + m_opcoes.espacoLista);
            return;
        }
        double soma = m_opcoes.espacoHorizontal * double(filhos.size() - 1);
        for (int f : filhos) soma += larguraSubarvore(f, niveis);
        double xf = x + std::max(0.0, (m_opcoes.larguraCaixa - soma) / 2);
        // Children go left to right, each in a band as wide as its own subtree needs, with
        // espacoHorizontal between bands.
        for (int f : filhos) {
            colocar(f, xf);
            xf += larguraSubarvore(f, niveis) + m_opcoes.espacoHorizontal;
        }
        const QRectF& primeiro = m_caixas[static_cast<std::size_t>(filhos.front())].retangulo;
        const QRectF& ultimo = m_caixas[static_cast<std::size_t>(filhos.back())].retangulo;
        // The parent is centred between its first and last child's centres, not over the middle of
        // the band.
        const double centro = (primeiro.center().x() + ultimo.center().x()) / 2;
        c.retangulo.moveTo(centro - m_opcoes.larguraCaixa / 2, y);

        // Connectors: down from the parent, along a bus, down to each child.
        const double barramento =
            topos[static_cast<std::size_t>(c.profundidade) + 1] - m_opcoes.espacoVertical / 2;
        m_conectores.emplace_back(centro, c.retangulo.bottom(), centro, barramento);
        m_conectores.emplace_back(std::min(centro, primeiro.center().x()), barramento,
                                  std::max(centro, ultimo.center().x()), barramento);
        for (int f : filhos) {
            const QRectF& r = m_caixas[static_cast<std::size_t>(f)].retangulo;
            m_conectores.emplace_back(r.center().x(), barramento, r.center().x(), r.top());
        }
    };
    colocar(raiz, esquerda);
}

// Stacks a box's descendants one indent to the right, each below the previous child's whole
// sublist. It returns the y where the next sibling may start, which is topo unchanged when there
// are no children.
double DesenhoOrganograma::posicionarLista(int indice, double esquerda, double topo) {
    const auto& filhos = m_filhos[static_cast<std::size_t>(indice)];
    if (filhos.empty()) return topo;
    const double x = esquerda + m_opcoes.recuoLista;
    double y = topo;
    double ultimoMeio = topo;
    for (int f : filhos) {
        Caixa& c = m_caixas[static_cast<std::size_t>(f)];
        c.retangulo.moveTo(x, y);
        ultimoMeio = c.retangulo.center().y();
        // A short horizontal stub runs from half an indent in to the child's left edge, at the
        // child's vertical middle. For example, with esquerda 10 and an indent of 6, the child
        // sits at x 16 and the spine at x 13.
        m_conectores.emplace_back(esquerda + m_opcoes.recuoLista / 2, ultimoMeio, x, ultimoMeio);
        y = posicionarLista(f, x, c.retangulo.bottom() + m_opcoes.espacoLista);
    }
    const QRectF& pai = m_caixas[static_cast<std::size_t>(indice)].retangulo;
    // One vertical spine runs from the parent's bottom down to the last child's stub.
    m_conectores.emplace_back(esquerda + m_opcoes.recuoLista / 2, pai.bottom(),
                              esquerda + m_opcoes.recuoLista / 2, ultimoMeio);
    return y;
}

std::shared_ptr<relatorio::Documento> DesenhoOrganograma::documento(const QString& titulo) const {
    auto doc = std::make_shared<relatorio::Documento>();
    doc->nome = titulo;
    doc->momento = QDateTime::currentDateTime();
    // A page exactly as large as the drawing, turned when it is wider than tall.
    if (m_tamanho.width() > m_tamanho.height()) {
        doc->configuracao.setTamanhoPersonalizado(m_tamanho.transposed());
        doc->configuracao.setOrientacao(relatorio::Orientacao::Paisagem);
    } else {
        doc->configuracao.setTamanhoPersonalizado(m_tamanho);
    }
    doc->configuracao.setMargens({0, 0, 0, 0});
    relatorio::Pagina pagina;
    const QColor tinta(0x1f, 0x3a, 0x5f);
    // The connectors are added before the boxes, so any painter that follows the list order draws
    // the boxes over the line ends.
    for (const QLineF& l : m_conectores) {
        relatorio::PrimitivaLinha linha;
        // Each end point goes through emReferencia as a rectangle of zero size, so it is converted
        // the same way as the boxes.
        linha.linha = QLineF(emReferencia(QRectF(l.p1(), QSizeF())).topLeft(),
                             emReferencia(QRectF(l.p2(), QSizeF())).topLeft());
        linha.espessura = Unidades::referenciaDeMm(kEspessuraConector);
        linha.cor = tinta;
        pagina.primitivas.emplace_back(linha);
    }
    const QFont chefe = relatorio::Fontes::fonteReferencia(estiloChefe());
    for (const Caixa& c : m_caixas) {
        relatorio::PrimitivaRetangulo caixa;
        caixa.retangulo = emReferencia(c.retangulo);
        caixa.espessura = Unidades::referenciaDeMm(kEspessuraCaixa);
        caixa.cor = tinta;
        // Only the root box is tinted; every other box is white.
        caixa.preenchimento = c.profundidade == 0 ? QColor(0xdc, 0xe8, 0xf5) : QColor(Qt::white);
        pagina.primitivas.emplace_back(caixa);

        const QFont nome = relatorio::Fontes::fonteReferencia(estiloNome(c.profundidade));
        const QRectF area = c.retangulo.adjusted(kPadding, kPadding, -kPadding, -kPadding);
        relatorio::PrimitivaTexto textoNome;
        textoNome.retangulo = emReferencia(area);
        textoNome.fonte = nome;
        textoNome.cor = Qt::black;
        textoNome.linhas = c.linhasNome;
        textoNome.alinhamento = Qt::AlignHCenter;
        textoNome.alturaLinha = relatorio::MedidorTexto::alturaLinha(nome);
        pagina.primitivas.emplace_back(textoNome);
        if (c.linhasChefe.isEmpty()) continue;
        // The head text copies the name primitive, keeping its centring. It is pushed down by the
        // name lines plus the same 0.8 mm gap medir added to the height.
        relatorio::PrimitivaTexto textoChefe = textoNome;
        const double alturaNome = c.linhasNome.size() * alturaLinhaMm(nome) + 0.8;
        textoChefe.retangulo = emReferencia(area.adjusted(0, alturaNome, 0, 0));
        textoChefe.fonte = chefe;
        textoChefe.cor = QColor(0x33, 0x33, 0x33);
        textoChefe.linhas = c.linhasChefe;
        textoChefe.alturaLinha = relatorio::MedidorTexto::alturaLinha(chefe);
        pagina.primitivas.emplace_back(textoChefe);
    }
    doc->paginas.push_back(std::move(pagina));
    return doc;
}

// Returns an empty string on success and otherwise a message for the user. The SVG is first
// painted into memory and only then written through QSaveFile.
QString salvarSvg(const relatorio::Documento& documento, const QString& caminho) {
    if (documento.paginas.empty()) return QStringLiteral("O organograma está vazio.");
    constexpr double kDpi = 96.0;
    const QSizeF mm = documento.configuracao.tamanhoMm();
    // Millimetres times 96 divided by millimetres per inch; with 25.4 mm per inch, 297 mm gives
    // about 1122 px.
    const QSizeF px(mm.width() * kDpi / Unidades::kMmPorPolegada,
                    mm.height() * kDpi / Unidades::kMmPorPolegada);
    QBuffer conteudo;
    conteudo.open(QIODevice::WriteOnly);
    {
        QSvgGenerator svg;
        svg.setOutputDevice(&conteudo);
        svg.setResolution(static_cast<int>(kDpi));
        svg.setSize(px.toSize());
        svg.setViewBox(QRectF(QPointF(0, 0), px));
        svg.setTitle(documento.nome);
        QPainter painter;
        if (!painter.begin(&svg))
            return QStringLiteral("Não foi possível desenhar o SVG \"%1\".").arg(caminho);
        // Scaled by pixels per millimetre, because the page was sized in millimetres.
        painter.scale(kDpi / Unidades::kMmPorPolegada, kDpi / Unidades::kMmPorPolegada);
        // Page 0 is the only page documento builds.
        relatorio::PintorPagina::pintar(painter, documento, 0);
        painter.end();
    }
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
            .arg(caminho, arquivo.errorString());
    // A write failure is reported first. confirmArquivo is consulted only when the whole content
    // was written.
    QString falha = erros::gravarTudo(arquivo, conteudo.data());
    if (falha.isEmpty()) falha = erros::confirmarArquivo(arquivo);
    if (!falha.isEmpty())
        return QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(caminho, falha);
    return {};
}

}  // namespace rh::assignments
