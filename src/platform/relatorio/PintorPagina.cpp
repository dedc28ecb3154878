/*
 * Paints one generated page onto a QPainter by walking its primitives in order and drawing each
 * kind with its own pen, brush and clip. The public entry scales reference units to the
 * millimetres the caller's painter uses, so primitives keep the positions they were laid out with.
 * Text goes through a helper that resolves page numbers and the printing moment at paint time,
 * rotates vertical boxes, and aligns or justifies each line. Each change to the painter's state is
 * undone before returning, so the caller's transform survives.
 */
#include "platform/relatorio/PintorPagina.h"

#include "platform/relatorio/Documento.h"
#include "platform/relatorio/ItemSistema.h"
#include "platform/relatorio/MedidorTexto.h"
#include "platform/relatorio/Unidades.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace rh::relatorio {

namespace {

// Draws each word at its own position so the line spans the full width, splitting the leftover
// width evenly across the gaps: three words measuring 40 in total in a width of 100 leave 60, so
// each of the two gaps gets 30. A line of fewer than two words has no gap to stretch and is drawn
// as it is.
void pintarLinhaJustificada(QPainter& painter, const QString& linha, const QFont& fonte, double x,
                            double largura, double base) {
    const QStringList palavras = linha.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (palavras.size() < 2) {
        painter.drawText(QPointF(x, base), linha);
        return;
    }
    double ocupado = 0;
    for (const QString& palavra : palavras) ocupado += MedidorTexto::largura(palavra, fonte);
    const double espaco = (largura - ocupado) / (palavras.size() - 1);
    double posicao = x;
    for (const QString& palavra : palavras) {
        painter.drawText(QPointF(posicao, base), palavra);
        posicao += MedidorTexto::largura(palavra, fonte) + espaco;
    }
}

// Lines are placed by baseline, one alturaLinha apart starting at topoTexto, plus the font's
// ascent so the first line's top sits at topoTexto.
void pintarTexto(QPainter& painter, const PrimitivaTexto& t, const Documento& documento,
                 const Pagina& pagina) {
    QStringList linhas = t.linhas;
    if (t.sistema) {
        const QString valor = ItemSistema::resolver(*t.sistema, t.formato, pagina.numero,
                                                    pagina.total, documento.momento);
        // An empty system value drops the prefix and suffix too, so nothing prints rather than a
        // lone label.
        QString texto = valor.isEmpty() ? valor : t.prefixo + valor + t.sufixo;
        if (t.maiusculas) texto = texto.toUpper();
        linhas = QStringList{texto};
    }
    painter.save();
    painter.setFont(t.fonte);
    painter.setPen(t.cor);
    QRectF caixa = t.retangulo;
    // Turning the painter about the box's bottom-left corner makes the text run upward; width and
    // height swap so the loop below works in the rotated frame.
    if (t.girado90) {
        painter.translate(caixa.left(), caixa.bottom());
        painter.rotate(-90);
        caixa = QRectF(0, 0, t.retangulo.height(), t.retangulo.width());
    }
    const double ascendente = MedidorTexto::ascendente(t.fonte);
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& linha = linhas.at(i);
        // An empty line still holds its slot, because the baseline is computed from the index.
        if (linha.isEmpty()) continue;
        const double base = caixa.top() + t.topoTexto + i * t.alturaLinha + ascendente;
        if (i < t.justificar.size() && t.justificar.at(i)) {
            pintarLinhaJustificada(painter, linha, t.fonte, caixa.left(), caixa.width(), base);
            continue;
        }
        double x = caixa.left();
        const double largura = MedidorTexto::largura(linha, t.fonte);
        // Centring adds half the slack and right alignment adds all of it: with a width of 100 and
        // a line of 60, x moves by 20 or by 40.
        if (t.alinhamento & Qt::AlignHCenter) x += (caixa.width() - largura) / 2;
        if (t.alinhamento & Qt::AlignRight) x += caixa.width() - largura;
        painter.drawText(QPointF(x, base), linha);
    }
    painter.restore();
}

}  // namespace

void PintorPagina::pintar(QPainter& painter, const Documento& documento, int indicePagina) {
    // An index outside the document's pages paints nothing.
    if (indicePagina < 0 || indicePagina >= static_cast<int>(documento.paginas.size())) return;
    pintar(painter, documento, documento.paginas[static_cast<std::size_t>(indicePagina)]);
}

void PintorPagina::pintar(QPainter& painter, const Documento& documento, const Pagina& pagina) {
    painter.save();
    // Primitives hold reference units; this scale turns them into the millimetres the caller's
    // painter expects.
    const double escala = Unidades::kMmPorPolegada / Unidades::kDpiReferencia;
    painter.scale(escala, escala);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    for (const Primitiva& primitiva : pagina.primitivas) {
        std::visit(
            [&](const auto& p) {
                using T = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<T, PrimitivaTexto>) {
                    pintarTexto(painter, p, documento, pagina);
                } else if constexpr (std::is_same_v<T, PrimitivaLinha>) {
                    QPen caneta(p.cor, p.espessura);
                    caneta.setCapStyle(Qt::FlatCap);
                    painter.setPen(caneta);
                    painter.drawLine(p.linha);
                } else if constexpr (std::is_same_v<T, PrimitivaRetangulo>) {
                    // A thickness of zero or less draws no frame, and an invalid fill colour
                    // leaves the inside empty.
                    painter.setPen(p.espessura > 0 ? QPen(p.cor, p.espessura) : QPen(Qt::NoPen));
                    painter.setBrush(p.preenchimento.isValid() ? QBrush(p.preenchimento)
                                                               : QBrush());
                    painter.drawRect(p.retangulo);
                    painter.setBrush(QBrush());
                } else if constexpr (std::is_same_v<T, PrimitivaImagem>) {
                    painter.drawImage(p.retangulo, p.imagem);
                } else if constexpr (std::is_same_v<T, PrimitivaTextoRico>) {
                    painter.save();
                    // The document is shifted up by deslocamento so its part printed on earlier
                    // pages falls above the rectangle; the clip, in the document's own
                    // coordinates, keeps only the slice this page shows.
                    painter.translate(p.retangulo.topLeft() - QPointF(0, p.deslocamento));
                    const QRectF recorte(0, p.deslocamento, p.retangulo.width(),
                                         p.retangulo.height());
                    painter.setClipRect(recorte);
                    QAbstractTextDocumentLayout::PaintContext contexto;
                    // Lines that only touch the cut of a text split between pages
                    // belong to the other page: keep them out of this one.
                    contexto.clip = recorte.adjusted(0, 2, 0, -2);
                    p.documento->documentLayout()->draw(&painter, contexto);
                    painter.restore();
                } else if constexpr (std::is_same_v<T, PrimitivaBarras>) {
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(p.cor);
                    // Without antialiasing the bars keep crisp edges on bitmaps.
                    painter.setRenderHint(QPainter::Antialiasing, false);
                    for (const QRectF& barra : p.barras) painter.drawRect(barra);
                    // Antialiasing goes back on because the page was set to use it at the start.
                    painter.setRenderHint(QPainter::Antialiasing, true);
                    painter.setBrush(QBrush());
                }
            },
            primitiva);
    }
    painter.restore();
}

}  // namespace rh::relatorio
