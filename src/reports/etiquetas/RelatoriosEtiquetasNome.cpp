/*
 * Builds the two name-label reports and the helper that keeps a text inside its box. Each report
 * is named, has its sheet applied and then gets a bold Arial 16 NOME field in the detail band from
 * one shared helper; the folder report adds a frame before that field.
 */
#include "reports/etiquetas/RelatoriosEtiquetasNome.h"

#include "platform/relatorio/ItemCampo.h"
#include "platform/relatorio/ItemRetangulo.h"
#include "reports/etiquetas/FolhasEtiquetas.h"

namespace rh::reports {

using namespace relatorio;

namespace {

// The rectangle is in millimetres; only the position and the alignment differ between the two
// reports.
ItemCampo& nomeEmNegrito(Banda& etiqueta, const QRectF& mm, Alinhamento alinhamento) {
    auto& nome = etiqueta.adicionar<ItemCampo>(mm, QStringLiteral("NOME"));
    nome.setNome(QStringLiteral("NOME"));
    EstiloTexto e;
    e.familia = QStringLiteral("Arial");
    e.tamanho = 16;
    e.negrito = true;
    e.alinhamento = alinhamento;
    nome.setEstilo(e);
    manterNaCaixa(nome);
    return nome;
}

}  // namespace

void manterNaCaixa(ItemTexto& item) {
    // Wrapping is turned on and stretching off, so extra lines are cut by the box height instead
    // of growing the band.
    item.estilo().quebraLinha = QuebraLinha::Sim;
    item.estilo().estica = false;
}

std::unique_ptr<Relatorio> relatorioEtiquetasNome() {
    auto r = std::make_unique<Relatorio>();
    r->setNome(QStringLiteral("ETIQUETAS COM NOME DOS SERVIDORES"));
    folha(Folha::NomeServidor).aplicar(*r);
    nomeEmNegrito(r->detalhe(), QRectF(5.03, 5.29, 93.66, 14.29), Alinhamento::Esquerda);
    return r;
}

std::unique_ptr<Relatorio> relatorioEtiquetasPasta() {
    auto r = std::make_unique<Relatorio>();
    r->setNome(QStringLiteral("ETIQUETAS PARA PASTAS COM NOME DOS SERVIDORES"));
    folha(Folha::Pasta).aplicar(*r);
    // The frame spans 1.06 to 50.27 mm across, and the name box from 2.12 to 49.48 mm sits inside
    // it with about 1 mm to spare on each side.
    r->detalhe().adicionar<ItemRetangulo>(QRectF(1.06, 1.85, 49.21, 24.87));
    nomeEmNegrito(r->detalhe(), QRectF(2.12, 3.70, 47.36, 21.96), Alinhamento::Centro);
    return r;
}

}  // namespace rh::reports
