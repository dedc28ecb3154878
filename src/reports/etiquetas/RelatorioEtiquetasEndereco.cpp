/*
 * Builds an address-labels report for one of three sheets from a table of positions in
 * millimetres. It applies the sheet's geometry, puts a hidden caption in the page header and
 * places six fields in the detail band. Each field's width is derived so that it ends 1 mm before
 * the next field on its line, or kFolga before the column's right edge.
 */
#include "reports/etiquetas/RelatorioEtiquetasEndereco.h"

#include <QStringList>

#include "platform/relatorio/ErroRelatorio.h"
#include "platform/relatorio/ItemCampo.h"
#include "platform/relatorio/ItemTexto.h"
#include "reports/etiquetas/RelatoriosEtiquetasNome.h"

namespace rh::reports {

namespace {

// Where each text stands, in mm from the label's top-left corner.
struct PosicoesEndereco {
    // The two-element arrays hold {left, top}. CIDADE, ESTADO and CEP share topoCidade, and their
    // lefts also mark where the previous field ends.
    Folha folha;
    int etiquetasPorColuna;
    double nome[2], endereco[2], bairro[2];
    double topoCidade, cidade, estado, cep;
};

// The lookup takes the first matching entry, so each sheet should appear once.
const PosicoesEndereco kPosicoes[] = {
    {Folha::Endereco7x2, 7, {6.35, 9.26}, {6.35, 14.29}, {6.35, 19.32}, 25.14, 6.35, 65.09, 75.94},
    {Folha::Endereco8x2, 8, {3.70, 4.50}, {3.97, 10.32}, {3.70, 16.14}, 21.96, 3.70, 62.18, 71.97},
    {Folha::Endereco10x2, 10, {2.91, 4.50}, {2.91, 9.00}, {2.91, 13.49}, 17.73, 2.91, 71.44, 77.52},
};

constexpr double kAlturaTexto = 4.0;  // one line of Arial 9
constexpr double kFolga = 1.0;        // kept free at the label's right edge

// Any sheet not in the table throws, and the message names the sheet.
const PosicoesEndereco& posicoes(Folha folha) {
    for (const PosicoesEndereco& p : kPosicoes)
        if (p.folha == folha) return p;
    throw relatorio::ErroRelatorio(QStringLiteral("A folha \"%1\" não é de etiquetas de endereço.")
                                       .arg(reports::folha(folha).nome));
}

}  // namespace

RelatorioEtiquetasEndereco::RelatorioEtiquetasEndereco(Folha qual) : m_folha(qual) {
    const relatorio::FolhaEtiquetas& geometria = reports::folha(qual);
    const PosicoesEndereco& p = posicoes(qual);
    m_relatorio.setNome(QStringLiteral("Etiquetas para Mala Direta"));
    geometria.aplicar(m_relatorio);

    // The caption spans the whole column width, one text line high, at the header's top-left
    // corner.
    auto& legenda = m_relatorio.cabecalhoPagina().adicionar<relatorio::ItemTexto>(
        QRectF(0, 0, geometria.larguraColuna, kAlturaTexto),
        QStringLiteral("impressão de etiquetas em formulário de %1 etiquetas por 2 carreiras")
            .arg(p.etiquetasPorColuna));
    legenda.setNome(QStringLiteral("Legenda"));
    legenda.setVisivel(false);

    relatorio::EstiloTexto estilo;
    estilo.familia = QStringLiteral("Arial");
    estilo.tamanho = 9;
    const double direita = geometria.larguraColuna - kFolga;
    relatorio::Banda& etiqueta = m_relatorio.detalhe();
    const auto campo = [&](const char* nome, double esquerda, double topo, double largura) {
        auto& item = etiqueta.adicionar<relatorio::ItemCampo>(
            QRectF(esquerda, topo, largura, kAlturaTexto), QString::fromLatin1(nome));
        item.setNome(QString::fromLatin1(nome));
        item.setEstilo(estilo);
        manterNaCaixa(item);
    };
    // NOME, ENDERECO and BAIRRO run from their left edge to the right limit.
    campo("NOME", p.nome[0], p.nome[1], direita - p.nome[0]);
    campo("ENDERECO", p.endereco[0], p.endereco[1], direita - p.endereco[0]);
    campo("BAIRRO", p.bairro[0], p.bairro[1], direita - p.bairro[0]);
    // On the 7 x 2 sheet, CIDADE is 65.09 - 6.35 - 1 = 57.74 mm wide and ESTADO is 75.94 - 65.09 -
    // 1 = 9.85 mm; CEP takes what is left up to the right limit.
    campo("CIDADE", p.cidade, p.topoCidade, p.estado - p.cidade - 1);
    campo("ESTADO", p.estado, p.topoCidade, p.cep - p.estado - 1);
    campo("CEP", p.cep, p.topoCidade, direita - p.cep);
}

}  // namespace rh::reports
