/*
 * Text layout for report items: montar turns the item's style into a text primitive, wrapping the
 * text to the box, shrinking the font to fit a fixed box when asked, growing the box when
 * stretching is allowed, dropping lines that do not fit and placing the block vertically. gerar
 * emits that primitive and returns the height added to the band; derived items reuse montar and
 * comPrefixoESufixo.
 */
#include "platform/relatorio/ItemTexto.h"

#include "platform/relatorio/Fontes.h"
#include "platform/relatorio/MedidorTexto.h"

#include <algorithm>

namespace rh::relatorio {

namespace {

// The width of the widest word of `texto` (words between white space).
double larguraDaMaiorPalavra(const QString& texto, const QFont& fonte) {
    // i runs one past the end so the last word is measured too; inicio is -1 between words. For
    // "ab  cde" the words "ab" and "cde" are measured.
    double maior = 0;
    qsizetype inicio = -1;
    for (qsizetype i = 0; i <= texto.size(); ++i) {
        const bool espaco = i == texto.size() || texto.at(i).isSpace();
        if (!espaco && inicio < 0) inicio = i;
        if (espaco && inicio >= 0) {
            maior = std::max(maior, MedidorTexto::largura(texto.mid(inicio, i - inicio), fonte));
            inicio = -1;
        }
    }
    return maior;
}

}  // namespace

ItemTexto::ItemTexto(const QRectF& retanguloMm, const QString& texto)
    : Item(retanguloMm), m_texto(texto) {}

QString ItemTexto::comPrefixoESufixo(const QString& valor) const {
    // Empty values stay empty, so a blank value prints no lone prefix or suffix.
    return valor.isEmpty() ? valor : m_prefixo + valor + m_sufixo;
}

QString ItemTexto::textoAtual(const Linha&) const {
    return comPrefixoESufixo(m_texto);
}

PrimitivaTexto ItemTexto::montar(const ContextoItem& contexto, const QString& texto,
                                 double& crescimento) const {
    PrimitivaTexto p;
    p.retangulo = retanguloReferencia(contexto);
    p.fonte = Fontes::fonteReferencia(m_estilo);
    p.cor = m_estilo.cor;
    p.girado90 = m_estilo.rotacao == Rotacao::Graus90;
    p.maiusculas = m_estilo.maiusculas;
    switch (m_estilo.alinhamento) {
        case Alinhamento::Centro:
            p.alinhamento = Qt::AlignHCenter;
            break;
        case Alinhamento::Direita:
            p.alinhamento = Qt::AlignRight;
            break;
        default:
            p.alinhamento = Qt::AlignLeft;
            break;
    }
    p.alturaLinha = MedidorTexto::alturaLinha(p.fonte);
    // For 90-degree text the lines run along the box height and stack across its width.
    const double larguraLinha = p.girado90 ? p.retangulo.height() : p.retangulo.width();
    const double alturaDisponivel = p.girado90 ? p.retangulo.width() : p.retangulo.height();
    const QString final = m_estilo.maiusculas ? texto.toUpper() : texto;
    LinhasTexto quebra = MedidorTexto::quebrar(final, p.fonte, larguraLinha, m_estilo.quebraLinha);
    // Only horizontal text grows, and only when both the style and the context allow it; shrinking
    // applies only when the box does not grow.
    const bool cresce = m_estilo.estica && contexto.podeEsticar && !p.girado90;
    if (m_estilo.encolheParaCaber && !cresce) {
        // Wrapped text fits when its lines fit the box and no word of it had
        // to be cut: a smaller font keeps every word whole.
        const bool palavrasInteiras = m_estilo.quebraLinha == QuebraLinha::Sim;
        const auto cabe = [&] {
            if (quebra.linhas.size() * p.alturaLinha > alturaDisponivel + 0.01) return false;
            for (const QString& l : quebra.linhas)
                if (MedidorTexto::largura(l, p.fonte) > larguraLinha + 0.01) return false;
            return !palavrasInteiras ||
                   larguraDaMaiorPalavra(final, p.fonte) <= larguraLinha + 0.01;
        };
        // The font shrinks by one twentieth of its size (at least 1 pixel) per step, never below
        // 40 % of the start: from 30 px the minimum is 12 and the first step gives 29.
        const int minimo = std::max(1, qRound(p.fonte.pixelSize() * 0.4));
        while (!cabe() && p.fonte.pixelSize() > minimo) {
            p.fonte.setPixelSize(
                std::max(minimo, p.fonte.pixelSize() - std::max(1, p.fonte.pixelSize() / 20)));
            p.alturaLinha = MedidorTexto::alturaLinha(p.fonte);
            quebra = MedidorTexto::quebrar(final, p.fonte, larguraLinha, m_estilo.quebraLinha);
        }
    }
    if (cresce && m_estilo.quebraLinha == QuebraLinha::Sim && quebra.linhas.size() > 1) {
        // A cell that grows keeps its words whole: a word wider than the
        // column ("EEEMPC" under SIGLA) prints in a smaller letter, down to
        // three quarters of the column's, rather than cut in two.
        const double maisLarga = larguraDaMaiorPalavra(final, p.fonte);
        if (maisLarga > larguraLinha + 0.01) {
            const int tamanho = p.fonte.pixelSize();
            // Example: 20 px, a 100-unit column and a 120-unit widest word give 16 px, used since
            // it is at least 15; a 140-unit word would give 14 and the font stays.
            const int reduzido = int(tamanho * larguraLinha / maisLarga);
            if (reduzido >= qRound(tamanho * 0.75) && reduzido < tamanho) {
                p.fonte.setPixelSize(reduzido);
                p.alturaLinha = MedidorTexto::alturaLinha(p.fonte);
                quebra = MedidorTexto::quebrar(final, p.fonte, larguraLinha, m_estilo.quebraLinha);
            }
        }
    }
    p.linhas = quebra.linhas;
    for (int i = 0; i < quebra.linhas.size(); ++i) {
        // Justified text spreads every line except the last line of each paragraph.
        p.justificar << (m_estilo.alinhamento == Alinhamento::Justificado &&
                         !quebra.fimParagrafo.at(i));
    }
    crescimento = 0;
    double alturaTexto = p.linhas.size() * p.alturaLinha;
    // A growing box takes the full text height and reports the excess as growth; a fixed box keeps
    // its height.
    if (cresce && alturaTexto > alturaDisponivel) {
        crescimento = alturaTexto - alturaDisponivel;
        p.retangulo.setHeight(alturaTexto);
    } else if (alturaTexto > alturaDisponivel + 0.5) {
        // A fixed box shows the lines that fit, and always the first one.
        const int cabem = std::max(1, static_cast<int>((alturaDisponivel + 0.5) / p.alturaLinha));
        while (p.linhas.size() > cabem) {
            p.linhas.removeLast();
            p.justificar.removeLast();
        }
        alturaTexto = p.linhas.size() * p.alturaLinha;
    }
    // folga is the unused height across the lines' direction, never negative, and sets the
    // vertical offset.
    const double folga =
        std::max(0.0, (p.girado90 ? p.retangulo.width() : p.retangulo.height()) - alturaTexto);
    switch (m_estilo.alinhamentoVertical) {
        case AlinhamentoVertical::Centro:
            p.topoTexto = folga / 2;
            break;
        case AlinhamentoVertical::Base:
            p.topoTexto = folga;
            break;
        case AlinhamentoVertical::Topo:
            p.topoTexto = 0;
            break;
    }
    return p;
}

double ItemTexto::gerar(const ContextoItem& contexto, const QString& texto,
                        std::vector<Primitiva>& saida) const {
    double crescimento = 0;
    PrimitivaTexto p = montar(contexto, texto, crescimento);
    saida.emplace_back(std::move(p));
    return crescimento;
}

}  // namespace rh::relatorio
