#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

namespace rh::relatorio::teste {

// A word of a PDF as poppler's pdftotext -bbox reports it, in millimetres
// from the page's top-left corner.
struct PalavraPdf {
    int pagina;  // 0-based
    QString texto;
    double esquerda, topo, direita, base;
};

struct PaginaPdf {
    double largura, altura;  // mm
};

// The text with every run of white space (line breaks included) made one space.
QString normal(QString texto);

// The parts appear in this order in the text, each one after the end of the
// one before. Runs of blanks (spaces, tabs) count as one space, as the
// columns of pdftotext -layout are padded with them; line breaks stay, so a
// part may end in "\n". A failure names the part missing and shows the text.
::testing::AssertionResult emOrdem(const QString& texto, const QStringList& partes);

QString textoPdf(const QString& caminho);             // pdftotext -layout
QStringList paginasTextoPdf(const QString& caminho);  // one text per page (form feed)
std::vector<PalavraPdf> palavrasPdf(const QString& caminho,
                                    std::vector<PaginaPdf>* paginas = nullptr);
// Words equal to `texto`, in reading order.
std::vector<PalavraPdf> encontrar(const std::vector<PalavraPdf>& palavras, const QString& texto);
// The words that overlap another word of their page ("A / B" per pair): text
// printed over text, which a form must never do.
QStringList sobreposicoes(const std::vector<PalavraPdf>& palavras);

}  // namespace rh::relatorio::teste
