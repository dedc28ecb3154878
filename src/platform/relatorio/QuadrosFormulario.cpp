/*
 * Builds form rows on a band: each box becomes a frame, a small caption strip at its top and, when
 * it has fields, a value area below that wraps and shrinks to fit. Rows and titles stack downward
 * from the starting top, each advancing it by its own height, so they lay out in the order the
 * calls are made.
 */
#include "platform/relatorio/QuadrosFormulario.h"

#include "platform/relatorio/Banda.h"
#include "platform/relatorio/ItemCampo.h"
#include "platform/relatorio/ItemRetangulo.h"
#include "platform/relatorio/Linha.h"
#include "platform/texto/FormatoExibicao.h"

namespace rh::relatorio {

namespace {

constexpr double kFolga = 0.6;  // mm between a box's frame and its texts

// The values of several fields in one box, separated by a blank; a field
// without a value adds nothing.
class ItemCampos : public ItemTexto {
public:
    ItemCampos(const QRectF& retanguloMm, QStringList campos)
        : ItemTexto(retanguloMm), m_campos(std::move(campos)) {}

    // Each field is formatted on its own and blank results are dropped before joining, so fields
    // A, empty and B give "A B" with no double blank.
    QString textoAtual(const Linha& linha) const override {
        QStringList valores;
        for (const QString& campo : m_campos) {
            const QString v = texto::FormatoExibicao::formatar(linha.valor(campo), formato());
            if (!v.trimmed().isEmpty()) valores << v;
        }
        return valores.join(QLatin1Char(' '));
    }
    QStringList camposUsados() const override { return m_campos; }

private:
    QStringList m_campos;
};

}  // namespace

QuadrosFormulario::QuadrosFormulario(Banda& banda, double esquerda, double topo, double largura)
    : m_banda(banda), m_esquerda(esquerda), m_topo(topo), m_largura(largura) {
    m_estiloRotulo.tamanho = 6;
    m_estiloRotulo.negrito = true;
    m_estiloValor.tamanho = 9;
}

// Widths are shares of the form's width by weight: weights 1, 2 and 1 across 180 mm give boxes of
// 45, 90 and 45 mm, placed left to right with no gap between them.
void QuadrosFormulario::linha(const QList<Quadro>& quadros, double altura) {
    double pesos = 0;
    for (const Quadro& q : quadros) pesos += q.peso;
    double esquerda = m_esquerda;
    for (const Quadro& q : quadros) {
        const double largura = m_largura * q.peso / pesos;
        const QRectF caixa(esquerda, m_topo, largura, altura);
        m_banda.adicionar<ItemRetangulo>(caixa);

        EstiloTexto rotulo = m_estiloRotulo;
        rotulo.encolheParaCaber = true;
        auto& r = m_banda.adicionar<ItemTexto>(
            QRectF(esquerda + kFolga, m_topo + 0.3, largura - 2 * kFolga, kAlturaRotulo), q.rotulo);
        r.setEstilo(rotulo);

        // A box without fields keeps only its frame and caption, left blank to be filled by hand.
        if (!q.campos.isEmpty()) {
            EstiloTexto valor = m_estiloValor;
            valor.quebraLinha = QuebraLinha::Sim;
            valor.encolheParaCaber = true;
            valor.alinhamentoVertical = AlinhamentoVertical::Centro;
            valor.maiusculas = q.maiusculas;
            // The value area starts under the caption strip and stops half a margin above the
            // frame's bottom.
            const double topoValor = m_topo + 0.3 + kAlturaRotulo;
            auto& v = m_banda.adicionar<ItemCampos>(
                QRectF(esquerda + kFolga, topoValor, largura - 2 * kFolga,
                       m_topo + altura - kFolga / 2 - topoValor),
                q.campos);
            v.setNome(q.campos.join(QLatin1Char('+')));
            v.setEstilo(valor);
            v.setFormato(q.formato);
        }
        esquerda += largura;
    }
    m_topo += altura;
}

void QuadrosFormulario::titulo(const QString& texto, double altura, const EstiloTexto& estilo) {
    auto& t = m_banda.adicionar<ItemTexto>(QRectF(m_esquerda, m_topo, m_largura, altura), texto);
    EstiloTexto e = estilo;
    e.encolheParaCaber = true;
    e.alinhamentoVertical = AlinhamentoVertical::Centro;
    t.setEstilo(e);
    m_topo += altura;
}

}  // namespace rh::relatorio
