/*
 * Barcode item: takes its fixed text or the row's field value, encodes it with CodigoBarras39 at
 * the configured narrow width and wide ratio, and emits one primitive of black bars aligned inside
 * the item's box.
 */
#include "platform/relatorio/ItemCodigoBarras.h"

#include "platform/relatorio/CodigoBarras39.h"
#include "platform/relatorio/Linha.h"
#include "platform/relatorio/Unidades.h"
#include "platform/texto/FormatoExibicao.h"

namespace rh::relatorio {

ItemCodigoBarras::ItemCodigoBarras(const QRectF& retanguloMm, const QString& campo)
    : Item(retanguloMm), m_campo(campo) {}

QString ItemCodigoBarras::textoAtual(const Linha& linha) const {
    return m_campo.isEmpty() ? m_texto : texto::FormatoExibicao::formatar(linha.valor(m_campo));
}

QStringList ItemCodigoBarras::camposUsados() const {
    return m_campo.isEmpty() ? QStringList{} : QStringList{m_campo};
}

double ItemCodigoBarras::gerar(const ContextoItem& contexto, const QString& texto,
                               std::vector<Primitiva>& saida) const {
    if (texto.isEmpty()) return 0;  // nothing to encode on this row (a blank form)
    const QRectF r = retanguloReferencia(contexto);
    const CodigoBarras39::Resultado codigo =
        CodigoBarras39::codificar(texto, Unidades::referenciaDeMm(m_larguraEstreita), m_razaoLarga);
    // An encoding error skips this barcode and adds a warning instead of stopping the report.
    if (!codigo.erro.isEmpty()) {
        contexto.avisos
            << QStringLiteral("Código de barras \"%1\" não impresso: %2").arg(texto, codigo.erro);
        return 0;
    }
    double x = r.left();
    // Centering example: a 100-unit box and a 60-unit code start the bars 20 units in.
    if (m_alinhamento == Alinhamento::Centro) x += (r.width() - codigo.larguraTotal) / 2;
    if (m_alinhamento == Alinhamento::Direita) x += r.width() - codigo.larguraTotal;
    // A positive m_altura sets the bar height in millimetres; zero or less uses the box height.
    const double altura = m_altura > 0 ? Unidades::referenciaDeMm(m_altura) : r.height();
    PrimitivaBarras p;
    p.cor = Qt::black;
    for (const CodigoBarras39::Barra& barra : codigo.barras) {
        p.barras << QRectF(x + barra.inicio, r.top(), barra.largura, altura);
    }
    saida.emplace_back(std::move(p));
    // Bars never grow the band, so the growth returned is 0.
    return 0;
}

}  // namespace rh::relatorio
