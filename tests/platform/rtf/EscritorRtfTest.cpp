/*
 * Checks that escreverRtf output reads back through lerRtf unchanged, comparing the document
 * summaries from DescricaoDocumento. It covers the sample document's formatting and tab stops, how
 * characters are escaped, block counts for empty input, and an embedded image. Each case builds
 * its own QTextDocument, writes it, and reads the bytes back.
 */
#include "DescricaoDocumento.h"
#include "platform/rtf/Rtf.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>

namespace {

using rh::rtf::escreverRtf;
using rh::rtf::lerRtf;
using rh::testes::descrever;

// What the writer writes, the reader reads back: paragraphs, alignment,
// indents, spacing, runs, sizes, fonts, colours, lists, tab stops.
TEST(EscritorRtf, RelidoComOMesmoTextoEFormatacao) {
    QTextDocument original;
    rh::testes::preencherDocumentoFormatado(original);
    const QByteArray rtf = escreverRtf(original);
    const auto relido = lerRtf(rtf);
    EXPECT_EQ(relido->toPlainText().toStdString(), original.toPlainText().toStdString());
    // On a mismatch the RTF written is printed, to show which control words were lost.
    EXPECT_EQ(descrever(*relido), descrever(original)) << rtf.toStdString();
    // Tab stops are not part of Paragrafo, so they are checked here on the last block, the tabbed
    // one.
    const QList<QTextOption::Tab> tabs = relido->lastBlock().blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_EQ(tabs[0].position, 96);
}

// Windows-1252 characters as \'hh, the others as \uN with a '?' fallback;
// the characters RTF reserves escaped.
TEST(EscritorRtf, CaracteresEscapados) {
    struct Caso {
        QString texto;
        std::string trecho;
    };
    const Caso casos[] = {
        {QStringLiteral("Conceição"), R"(Concei\'e7\'e3o)"},
        {QStringLiteral("€ “x”"), R"(\'80 \'93x\'94)"},
        {QStringLiteral("日Ω"), R"(\u26085?\u937?)"},
        {QStringLiteral("\U0001F600"), R"(\u-10179?\u-8704?)"},
        {QStringLiteral("{a}\\b"), R"(\{a\}\\b)"},
        {QStringLiteral("a\tb"), R"(a\tab b)"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.trecho);
        QTextDocument documento;
        documento.setPlainText(caso.texto);
        const QByteArray rtf = escreverRtf(documento);
        EXPECT_NE(rtf.indexOf(caso.trecho.c_str()), -1) << rtf.toStdString();
        EXPECT_EQ(lerRtf(rtf)->toPlainText(), caso.texto);
    }
}

TEST(EscritorRtf, ParagrafosVaziosEDocumentoVazio) {
    // setPlainText makes one block more than there are newlines: 1, 2 and 4 blocks here.
    for (const QString& texto : {QString(), QStringLiteral("\n"), QStringLiteral("a\n\nb\n")}) {
        QTextDocument documento;
        documento.setPlainText(texto);
        EXPECT_EQ(lerRtf(escreverRtf(documento))->blockCount(), documento.blockCount())
            << texto.toStdString();
    }
}

TEST(EscritorRtf, ImagemDoDocumentoVaiComoPng) {
    QImage figura(6, 2, QImage::Format_ARGB32);
    figura.fill(Qt::red);
    QTextDocument documento;
    documento.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo")), figura);
    QTextCursor cursor(&documento);
    QTextImageFormat imagem;
    imagem.setName(QStringLiteral("logo"));
    imagem.setWidth(60);
    imagem.setHeight(20);
    cursor.insertText(QStringLiteral("A"));
    cursor.insertImage(imagem);
    const QByteArray rtf = escreverRtf(documento);
    EXPECT_NE(rtf.indexOf("\\pngblip"), -1);
    // 60 by 20 px at 15 twips per pixel is 900 by 300 twips.
    EXPECT_NE(rtf.indexOf("\\picwgoal900\\pichgoal300"), -1);
    const auto relido = lerRtf(rtf);
    auto it = relido->begin().begin();
    // The first fragment is the "A"; the image is the next one.
    ++it;
    const QTextImageFormat lido = it.fragment().charFormat().toImageFormat();
    ASSERT_TRUE(lido.isValid());
    EXPECT_EQ(lido.width(), 60);
    // The image is looked up under the name the reader gave it, not "logo".
    const QImage lida =
        relido->resource(QTextDocument::ImageResource, QUrl(lido.name())).value<QImage>();
    EXPECT_EQ(lida.size(), QSize(6, 2));
    EXPECT_EQ(lida.pixelColor(0, 0), QColor(Qt::red));
}

}  // namespace
