/*
 * Checks a label sheet printed to PDF by reading back each word with its page and box. The page
 * count must be the names divided by labels per sheet, rounded up. The first word of each name
 * must lie inside the rectangle and on the page that the sheet gives that label index. Every word
 * on every page must also fit some label position of one sheet. dentro supplies the
 * tolerance-widened containment, and primeiraPalavra picks the word to look for.
 */
#include "VerificacaoEtiquetas.h"

#include <gtest/gtest.h>

namespace rh::teste {

using relatorio::teste::PaginaPdf;
using relatorio::teste::PalavraPdf;

namespace {

// Each side of the rectangle is pushed out by this amount, so a glyph box that touches a label
// edge still counts as inside.
constexpr double kTolerancia = 0.3;  // mm: glyph boxes of the PDF reader

}  // namespace

QString primeiraPalavra(const QString& nome) {
    return nome.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
}

bool dentro(const PalavraPdf& p, const QRectF& r) {
    return p.esquerda >= r.left() - kTolerancia && p.direita <= r.right() + kTolerancia &&
           p.topo >= r.top() - kTolerancia && p.base <= r.bottom() + kTolerancia;
}

void verificarFolha(const QString& pdf, const relatorio::FolhaEtiquetas& folha,
                    const QStringList& nomes, const QString& rotulo) {
    std::vector<PaginaPdf> paginas;
    const auto palavras = relatorio::teste::palavrasPdf(pdf, &paginas);
    const int porFolha = folha.etiquetasPorFolha();
    ASSERT_GT(porFolha, 0);
    // Rounds up: 25 names at 10 per sheet give (25 + 9) / 10 = 3 pages.
    ASSERT_EQ(int(paginas.size()), (int(nomes.size()) + porFolha - 1) / porFolha)
        << rotulo.toStdString();
    for (int i = 0; i < nomes.size(); ++i) {
        const QRectF etiqueta = folha.retanguloEtiqueta(i);
        const QString palavra = primeiraPalavra(nomes.at(i));
        bool achou = false;
        // The word may appear several times; one occurrence on the right page and inside the right
        // rectangle is enough.
        for (const PalavraPdf& p : relatorio::teste::encontrar(palavras, palavra))
            achou = achou || (p.pagina == folha.paginaDaEtiqueta(i) && dentro(p, etiqueta));
        EXPECT_TRUE(achou) << rotulo.toStdString() << ": label " << i + 1 << " ("
                           << nomes.at(i).toStdString() << ") not in its place";
    }
    for (const PalavraPdf& p : palavras) {
        bool emAlguma = false;
        // Only indices 0 to porFolha-1 are tried, whatever the word's page, so every page is
        // checked against the positions of a single sheet.
        for (int i = 0; i < porFolha && !emAlguma; ++i)
            emAlguma = dentro(p, folha.retanguloEtiqueta(i));
        EXPECT_TRUE(emAlguma) << rotulo.toStdString() << ": \"" << p.texto.toStdString()
                              << "\" outside every label, page " << p.pagina + 1 << " at "
                              << p.esquerda << ", " << p.topo;
    }
}

}  // namespace rh::teste
