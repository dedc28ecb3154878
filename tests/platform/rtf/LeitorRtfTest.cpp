/*
 * Checks lerRtf against hand-written RTF: block text, code pages, error messages, limits on size,
 * nesting and time, character and paragraph formatting, style sheets, lists, tab stops, page
 * breaks and pictures. Most cases parse a literal and compare either the block texts via ler or
 * the descrever summary with expected values. Invalid input must throw ErroRtf with an exact
 * message.
 */
#include "DescricaoDocumento.h"
#include "platform/rtf/Rtf.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextList>

namespace {

using rh::rtf::ErroRtf;
using rh::rtf::lerRtf;
using rh::testes::descrever;
using rh::testes::Paragrafo;
using rh::testes::textos;
using rh::testes::Trecho;

// Parses the RTF and returns the text of each block.
std::vector<std::string> ler(const char* rtf) {
    return textos(*lerRtf(QByteArray(rtf)));
}

// Expected strings are written as UTF-16 literals and turned into UTF-8, the same encoding textos
// produces.
std::string u8(const char16_t* texto) {
    return QString::fromUtf16(texto).toStdString();
}

// The text of each paragraph, for what templates hold: escapes, code page,
// Unicode with its fallback, destinations kept or skipped, table cells.
TEST(LeitorRtf, TextoDosParagrafos) {
    struct Caso {
        const char* rtf;
        std::vector<std::string> esperado;
    };
    const Caso casos[] = {
        {R"({\rtf1 Ol\'e1 mundo})", {u8(u"Olá mundo")}},
        {R"({\rtf1\ansi\ansicpg1252 a\par b\par })", {"a", "b"}},
        {R"({\rtf1 a\par\par })", {"a", ""}},
        {R"({\rtf1 a\par b})", {"a", "b"}},
        {"{\\rtf1 linha\r\n quebrada}", {"linha quebrada"}},
        {R"({\rtf1 a\line b\tab c})", {u8(u"a\u2028b\tc")}},
        {R"({\rtf1 \'80 \'e7\'e3o \'93x\'94})", {u8(u"€ ção “x”")}},
        {R"({\rtf1\uc1 \u26085?\u-3913?x})", {u8(u"日\uF0B7x")}},
        {R"({\rtf1\uc2 \u233 XYz})", {u8(u"éz")}},
        {R"({\rtf1\uc0\u233 e})", {u8(u"ée")}},
        {R"({\rtf1 \u233\'e9x{\uc2\u231\'e7\'e7y}\u227?})", {u8(u"éxçyã")}},
        {R"({\rtf1 \{chave\} \\barra})", {R"({chave} \barra)"}},
        {R"({\rtf1 a\~b\emdash c\endash d\bullet\lquote\rquote\ldblquote\rdblquote})",
         {u8(u"a\u00A0b—c–d•‘’“”")}},
        {R"({\rtf1 {\*\desconhecido ignorado {aninhado}}fica})", {"fica"}},
        {R"({\rtf1 \palavradesconhecida texto})", {"texto"}},
        {R"({\rtf1 {\info{\title T}{\author A}}{\header H}{\footer F}{\footnote N}corpo})",
         {"corpo"}},
        {R"({\rtf1 {\field{\*\fldinst HYPERLINK "x"}{\fldrslt liga\'e7\'e3o}}})", {u8(u"ligação")}},
        {R"({\rtf1 vis{\v oculto}\v0 ivel})", {"visivel"}},
        {R"({\rtf1 {\pict\wmetafile8\picw10\pich10 0102}{\pict\bin3 }{}}x})", {"x"}},
        {R"({\rtf1 {\*\shppict{\pict\emfblip 00}}{\nonshppict{\pict\wmetafile8 00}}y})", {"y"}},
        {R"({\rtf1\trowd\cellx1000\cellx2000\intbl A1\cell B1\cell\row\trowd\cellx1000\intbl A2\cell\row\pard fim\par})",
         {"A1", "B1", "A2", "fim"}},
        {R"({\rtf1 {\upr{ansi}{\*\ud{unic\u243?de}}}})", {u8(u"unicóde")}},
        {R"({\rtf1 {\listtext\'95\tab}item\par})", {"item"}},
        {R"({\rtf1 \'zz \'4})", {"zz 4"}},
        {"{\\rtf1 controle\x01\\'00 zero\\u-1?}", {u8(u"controle zero\uFFFF")}},
        {R"({\rtf1 fim} depois})", {"fim"}},
    };
    // The raw RTF is traced so that a failing case can be identified.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.rtf);
        EXPECT_EQ(ler(caso.rtf), caso.esperado);
    }
}

// \'hh in the code page the document declares; without one, Windows-1252.
TEST(LeitorRtf, PaginaDeCodigoDoDocumento) {
    EXPECT_EQ(ler(R"({\rtf1\ansi \'c9}\par)"), std::vector<std::string>{u8(u"É")});
    EXPECT_EQ(ler(R"({\rtf1\mac \'8e})"), std::vector<std::string>{u8(u"é")});
    EXPECT_EQ(ler(R"({\rtf1\pc \'87})"), std::vector<std::string>{u8(u"ç")});
    // \ansicpg1250 makes the same byte values decode under code page 1250 instead of 1252.
    EXPECT_EQ(ler(R"({\rtf1\ansi\ansicpg1250 \'e8\'b9})"), std::vector<std::string>{u8(u"čą")});
    // A font's charset wins over the document's code page for the text in it.
    EXPECT_EQ(
        ler(R"({\rtf1{\fonttbl{\f0 Arial;}{\f1\fcharset204 Arial Cyr;}}\f1 \'cf\'f0\'e8\f0 \'e9})"),
        std::vector<std::string>{u8(u"Приé")});
}

TEST(LeitorRtf, EntradaInvalidaDizPorQue) {
    struct Caso {
        QByteArray rtf;
        QString mensagem;
    };
    const QString naoRtf = QStringLiteral("O arquivo não é um documento RTF.");
    const QString incompleto = QStringLiteral(
        "O documento RTF está incompleto: o arquivo termina antes de fechar todos os grupos.");
    const QString memoria = QStringLiteral(
        "O documento RTF é grande demais para ser aberto: precisaria de mais de 128 MB de "
        "memória.");
    // The 2000 opening braces go past the 1000-level limit; the 64 MB case is the maximum size
    // plus the prefix and closing brace. "\par " is 5 bytes, so 3,600,000 of them make 18 MB.
    const Caso casos[] = {
        {QByteArray(), naoRtf},
        {QByteArray("Texto simples"), naoRtf},
        {QByteArray("{\\rt"), naoRtf},
        {QByteArray("PK\x03\x04 {\\rtf1}"), naoRtf},
        {QByteArray("{\\rtf1 texto"), incompleto},
        {QByteArray("{\\rtf1 {\\b negrito}\\par"), incompleto},
        {QByteArray("{\\rtf1 \\u"), incompleto},
        {QByteArray("{\\rtf1 ") + QByteArray(2000, '{') + QByteArray(2000, '}') + '}',
         QStringLiteral("O documento RTF tem grupos aninhados demais (mais de 1000 níveis).")},
        {QByteArray("{\\rtf1 ") + QByteArray(rh::rtf::kTamanhoMaximoRtf, 'a') + '}',
         QStringLiteral("O documento RTF é grande demais (mais de 64 MB).")},
        // 18 MB of empty paragraphs: small on disk, gigabytes as a document.
        {QByteArray("{\\rtf1 ") + QByteArray("\\par ").repeated(3'600'000) + '}', memoria},
        // A picture whose header declares 40,000 x 40,000 pixels (6.4 GB).
        {QByteArray("{\\rtf1 {\\pict\\pngblip "
                    "89504e470d0a1a0a0000000d4948445200009c4000009c400806000000510c0e050000000b4944"
                    "4154789c63604005000010000139bd8f650000000049454e44ae426082}}"),
         memoria},
    };
    // The test fails if a case returns a document instead of throwing.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.rtf.left(40).toStdString());
        try {
            lerRtf(caso.rtf);
            ADD_FAILURE() << "lido sem erro";
        } catch (const ErroRtf& e) {
            EXPECT_EQ(e.mensagem().toStdString(), caso.mensagem.toStdString());
        }
    }
}

// Broken \\'h escapes one after the other are dropped in constant stack
// (a run of some hundred kilobytes once exhausted it); the bytes after a
// broken escape read as text.
TEST(LeitorRtf, EscapesQuebradosEmSequenciaNaoEsgotamAPilha) {
    // Two million two-byte "\'" pairs, 4 MB with no valid escape among them.
    const QByteArray longa =
        QByteArray("{\\rtf1 a") + QByteArray("\\'").repeated(2'000'000) + QByteArray("b}");
    EXPECT_EQ(lerRtf(longa)->toPlainText(), "ab");
    // \'z and \'4 are broken, so "zy" and "4" read as text, and only \'41 decodes, as 'A'.
    EXPECT_EQ(lerRtf("{\\rtf1 x\\'zy\\'4\\'41}")->toPlainText(), "xzy4A");
}

// A paragraph of a hundred thousand runs of text, each with a format of its
// own, reads in linear time (it once took the time of their number squared:
// forty thousand runs, two minutes, a hang as far as the user could tell).
TEST(LeitorRtf, ParagrafoDeMuitosTrechosComFormatos) {
    // Fifty thousand repeats of two groups make a hundred thousand runs, alternating bold and
    // italic, in a single block.
    const QByteArray rtf = "{\\rtf1 " + QByteArray("{\\b a}{\\i b}").repeated(50'000) + "}";
    const auto documento = lerRtf(rtf);
    EXPECT_EQ(documento->blockCount(), 1);
    EXPECT_EQ(documento->toPlainText(), QString("ab").repeated(50'000));
}

TEST(LeitorRtf, PareceRtf) {
    EXPECT_TRUE(rh::rtf::pareceRtf("{\\rtf1\\ansi}"));
    // A byte order mark and whitespace before the opening brace are accepted; any other text
    // before it is not.
    EXPECT_TRUE(rh::rtf::pareceRtf("\xEF\xBB\xBF \r\n{\\rtf1}"));
    EXPECT_FALSE(rh::rtf::pareceRtf("Prezado {\\rtf1}"));
    EXPECT_FALSE(rh::rtf::pareceRtf(""));
}

// Fonts, sizes, bold/italic/underline, colours, alignment, indents and
// spacing, as a word processor writes them (property changes inside groups
// end with the group; \plain and \pard reset).
TEST(LeitorRtf, FormatacaoDeCaracteresEParagrafos) {
    // \fs counts half-points, so \fs32 is 16 pt and \fs20 is 10 pt. \deff1 makes Times New Roman
    // the default font, and \falt does not replace that family name. Colour table index 0 is the
    // automatic colour, so \cf1 and \cf2 are the first and second explicit entries.
    const char* rtf = R"({\rtf1\ansi\deff1
{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman Times New Roman{\*\falt Liberation Serif};}}
{\colortbl;\red255\green0\blue0;\red0\green0\blue128;}
\pard\qc\sb240\sa120 {\b\fs32 T\'cdTULO}\par
\pard\qj\fi567\li1134\ri567 Normal {\i it\'e1lico} {\ul sublinhado\ulnone  fim} {\f0\cf1 vermelho}\par
\pard\qr\plain\fs20\cf2 direita {\b0 sem}\b  negrito\par
})";
    const std::vector<Paragrafo> esperado = {
        {"centro",
         0,
         0,
         0,
         240,
         120,
         "",
         {{u8(u"TÍTULO"), true, false, false, 16, "Times New Roman", ""}}},
        {"justificado",
         570,
         1130,
         570,
         0,
         0,
         "",
         {{"Normal ", false, false, false, 12, "Times New Roman", ""},
          {u8(u"itálico"), false, true, false, 12, "Times New Roman", ""},
          {" ", false, false, false, 12, "Times New Roman", ""},
          {"sublinhado", false, false, true, 12, "Times New Roman", ""},
          {" fim ", false, false, false, 12, "Times New Roman", ""},
          {"vermelho", false, false, false, 12, "Arial", "#ff0000"}}},
        {"direita",
         0,
         0,
         0,
         0,
         0,
         "",
         {{"direita sem", false, false, false, 10, "Times New Roman", "#000080"},
          {" negrito", true, false, false, 10, "Times New Roman", "#000080"}}},
    };
    EXPECT_EQ(descrever(*lerRtf(QByteArray(rtf))), esperado);
}

// A paragraph style carries its formats to the paragraphs that name it.
TEST(LeitorRtf, FolhaDeEstilos) {
    const char* rtf =
        R"({\rtf1{\stylesheet{\s0 Normal;}{\s1\qc\sa200\b\fs36 Titulo;}{\*\cs2\i\fs20 Enfase;}}
\pard\plain\s1 T\par\pard\plain\s0 a{\cs2 e}\par})";
    // \fs36 is 18 pt; the character style \cs2 applies italic and 10 pt only to "e".
    const std::vector<Paragrafo> p = descrever(*lerRtf(QByteArray(rtf)));
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].alinhamento, "centro");
    EXPECT_EQ(p[0].espacoDepois, 200);
    EXPECT_EQ(p[0].trechos.at(0).pontos, 18);
    EXPECT_TRUE(p[0].trechos.at(0).negrito);
    ASSERT_EQ(p[1].trechos.size(), 2u);
    EXPECT_TRUE(p[1].trechos[1].italico);
    EXPECT_EQ(p[1].trechos[1].pontos, 10);
}

// Bullets and numbers from a list table, from the old \pn paragraphs and,
// without either, from the marker text; tab stops; a page break.
TEST(LeitorRtf, ListasTabulacoesEQuebraDePagina) {
    // Two paragraphs use a list table, two use old \pn groups, and \ls5 has no entry in the
    // tables, so the marker "a)" decides its type. \tqr makes the following \tx5000 a right tab,
    // and \page starts the last paragraph on a new page.
    const char* rtf = R"({\rtf1
{\*\listtable{\list{\listlevel\levelnfc23{\leveltext\'01\u8226 ?;}}\listid7}{\list{\listlevel\levelnfc0}\listid9}}
{\listoverridetable{\listoverride\listid7\ls1}{\listoverride\listid9\listoverridecount0\ls2}}
\pard\ls1\ilvl0\li720\fi-360{\listtext\'95\tab}um\par
\pard\ls1\ilvl0\li720\fi-360 dois\par
\pard\ls2\li720\fi-360{\listtext 1.\tab}primeiro\par
\pard{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1{\pntxtb\'b7}}\li720\fi-360 antigo\par
\pard{\pntext 1.\tab}{\*\pn\pnlvlbody\pndec}antigo numerado\par
\pard\ls5{\listtext a)\tab}sem tabela\par
\pard\tx1440\tqr\tx5000 a\tab b\tab c\par
\page depois\par})";
    const auto documento = lerRtf(QByteArray(rtf));
    const std::vector<Paragrafo> p = descrever(*documento);
    ASSERT_EQ(p.size(), 8u);
    const std::string listas[] = {"marcadores", "marcadores", "numerada", "marcadores",
                                  "numerada",   "numerada",   "",         ""};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(p[i].lista, listas[i]) << p[i];
    }
    EXPECT_EQ(p[0].recuoEsquerdo, 720);
    EXPECT_EQ(p[0].recuoPrimeira, -360);
    QTextBlock bloco = documento->begin();
    // Both \ls1 paragraphs must share one QTextList, not two lists of the same style.
    EXPECT_EQ(bloco.textList(), bloco.next().textList()) << "um e dois na mesma lista";
    // Six steps from the first block reach the seventh, the one with tab stops.
    for (int i = 0; i < 6; ++i) bloco = bloco.next();
    const QList<QTextOption::Tab> tabs = bloco.blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    // \tx1440 is 1440 twips, i.e. 96 px.
    EXPECT_EQ(tabs[0].position, 96);
    EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
    EXPECT_EQ(bloco.next().blockFormat().pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
}

TEST(LeitorRtf, ImagemPngEmHexadecimal) {
    QImage figura(4, 3, QImage::Format_RGB32);
    figura.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(figura.save(&buffer, "PNG"));
    const QByteArray rtf =
        "{\\rtf1 antes{\\*\\shppict{\\pict\\pngblip\\picwgoal1500\\pichgoal750 " + png.toHex() +
        "}}depois}";
    const auto documento = lerRtf(rtf);
    const QTextBlock bloco = documento->begin();
    // "antes" has five characters, so the picture's object replacement character is at index 5,
    // and "depois" adds six more for twelve in all.
    ASSERT_EQ(bloco.text().size(), 12);
    EXPECT_EQ(bloco.text()[5], QChar::ObjectReplacementCharacter);
    auto it = bloco.begin();
    ++it;
    const QTextImageFormat formato = it.fragment().charFormat().toImageFormat();
    ASSERT_TRUE(formato.isValid());
    // 1500 and 750 twips at 15 twips per pixel are 100 by 50 px.
    EXPECT_EQ(formato.width(), 100);
    EXPECT_EQ(formato.height(), 50);
    const QImage lida =
        documento->resource(QTextDocument::ImageResource, QUrl(formato.name())).value<QImage>();
    EXPECT_EQ(lida.size(), QSize(4, 3));
}

}  // namespace

namespace {

// A template as the Windows rich-edit control writes it (the editor the
// department's existing templates come from): no style sheet, properties
// switched on and off inside the text, \pn bullets.
TEST(LeitorRtf, ModeloDoControleRichEdit) {
    // Bold and italic are switched on and off with \b0 and \i0 rather than groups: \fs28 gives 14
    // pt for the title and \fs20 gives 10 pt afterwards. The final \pard\par adds an empty fourth
    // paragraph.
    const char* rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fswiss\\fcharset0 "
        "Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
        "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs28 "
        "DECLARA\\'c7\\'c3O\\b0\\fs20\\par\r\n"
        "\\pard\\qj\\fi720 Declaro que <nome>, matr\\'edcula <matricula>, \\i lotado\\i0  no "
        "<setor>.\\par\r\n"
        "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}"
        "\\fi-720\\li720 item\\par\r\n"
        "\\pard\\par\r\n}\r\n\0";
    const std::vector<Paragrafo> p = descrever(*lerRtf(QByteArray(rtf)));
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].alinhamento, "centro");
    EXPECT_EQ(p[0].trechos,
              (std::vector<Trecho>{{u8(u"DECLARAÇÃO"), true, false, false, 14, "Arial", ""}}));
    EXPECT_EQ(p[1].alinhamento, "justificado");
    EXPECT_EQ(p[1].recuoPrimeira, 720);
    EXPECT_EQ(p[1].texto(), u8(u"Declaro que <nome>, matrícula <matricula>, lotado no <setor>."));
    // The second run is "lotado" between \i and \i0, at the 10 pt set after the title.
    EXPECT_TRUE(p[1].trechos.at(1).italico);
    EXPECT_EQ(p[1].trechos.at(1).pontos, 10);
    EXPECT_EQ(p[2].lista, "marcadores");
    EXPECT_EQ(p[2].texto(), "item");
    EXPECT_EQ(p[3].texto(), "");
}

}  // namespace
