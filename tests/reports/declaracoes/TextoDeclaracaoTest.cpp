// Placeholders of the declaration templates and the date line, as tables of cases.
#include <gtest/gtest.h>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "nucleo/configuracao/Configuracao.h"
#include "reports/declaracoes/TextoDeclaracao.h"

namespace rh::reports {
namespace {

// Keys are matched exactly as written. The third key holds "nº" while its value holds "n°", which
// gives the decree case below.
const Substituicoes kValores = {{QStringLiteral("<nome do servidor>"), QStringLiteral("ANA")},
                                {QStringLiteral("<cargo>"), QStringLiteral("PROFESSOR")},
                                {QStringLiteral("decreto nº < >"), QStringLiteral("decreto n° 7")}};

// Each template is loaded as plain text, filled, and compared as plain text. A placeholder counts
// only when all of it lies on one line of one block.
TEST(PreencherMarcadores, LinhaALinhaSoMarcadoresInteiros) {
    // A line separator breaks the line inside a single block, while "\n" in setPlainText starts a
    // new block; both keep the placeholder from matching.
    const QChar quebra = QChar::LineSeparator;
    const struct {
        QString modelo;
        QString esperado;
        const char* porque;
    } casos[] = {
        {"<nome do servidor> e <nome do servidor>", "ANA e ANA", "every occurrence in a line"},
        {"<NOME DO SERVIDOR>, <Cargo>", "<NOME DO SERVIDOR>, <Cargo>", "case-sensitive"},
        {"<nome do\nservidor> <cargo>", "<nome do\nservidor> PROFESSOR", "split by a paragraph"},
        // (the plain text shows the line end as "\n")
        {QStringLiteral("<nome do") + quebra + "servidor>", "<nome do\nservidor>",
         "split by a line end inside a paragraph"},
        {"a\n<cargo>\n\n<cargo>", "a\nPROFESSOR\n\nPROFESSOR", "every line"},
        {"no decreto nº < >, de 2007", "no decreto n° 7, de 2007", "the decree: º becomes °"},
        {"sem marcadores", "sem marcadores", "nothing to replace"},
        {"", "", "empty template"},
    };
    for (const auto& c : casos) {
        QTextDocument d;
        d.setPlainText(c.modelo);
        preencherMarcadores(d, kValores);
        EXPECT_EQ(d.toPlainText(), c.esperado) << c.porque;
    }
}

// Replacement is one pass over the template: the "<cargo>" brought in by the first value is not
// filled again, while the template's own <cargo> is.
TEST(PreencherMarcadores, ValorComTextoDeMarcadorNaoEhTrocadoDeNovo) {
    QTextDocument d;
    d.setPlainText(QStringLiteral("<nome do servidor> / <cargo>"));
    preencherMarcadores(d, {{QStringLiteral("<nome do servidor>"), QStringLiteral("X <cargo> Y")},
                            {QStringLiteral("<cargo>"), QStringLiteral("PROFESSOR")}});
    EXPECT_EQ(d.toPlainText(), QStringLiteral("X <cargo> Y / PROFESSOR"));
}

// The value takes the character format of the placeholder it replaces, not the format of the text
// around it.
TEST(PreencherMarcadores, OValorTomaOFormatoDoMarcador) {
    QTextDocument d;
    QTextCursor c(&d);
    QTextCharFormat normal, negrito;
    negrito.setFontWeight(QFont::Bold);
    negrito.setFontPointSize(14);
    c.insertText(QStringLiteral("Eu, "), normal);
    c.insertText(QStringLiteral("<nome do servidor>"), negrito);
    c.insertText(QStringLiteral(", declaro."), normal);
    preencherMarcadores(d, kValores);
    EXPECT_EQ(d.toPlainText(), QStringLiteral("Eu, ANA, declaro."));
    QTextCursor l(&d);
    // A cursor reports the format of the character before it. "Eu, " is 4 characters, so position
    // 5 reads the 'A' of ANA, which must be bold at 14 pt.
    l.setPosition(5);
    EXPECT_TRUE(l.charFormat().font().bold());
    EXPECT_EQ(l.charFormat().fontPointSize(), 14);
    // Position 9 reads index 8 of "Eu, ANA, declaro.", the blank after the comma, which keeps the
    // normal format.
    l.setPosition(9);
    EXPECT_FALSE(l.charFormat().font().bold());
}

// Gives city, comma, day without a leading zero, "de", month in lowercase words, "de", year;
// 2026-01-05 gives "5 de janeiro".
TEST(LocalEData, DiaSemZeroEMesPorExtenso) {
    const struct {
        QDate data;
        const char* esperado;
    } casos[] = {{QDate(2026, 1, 5), "Belém, 5 de janeiro de 2026"},
                 {QDate(2026, 3, 31), "Belém, 31 de março de 2026"},
                 {QDate(2027, 12, 1), "Belém, 1 de dezembro de 2027"}};
    for (const auto& c : casos)
        EXPECT_EQ(localEData(QStringLiteral("Belém"), c.data), QString::fromUtf8(c.esperado));
}

// The installation texts are put into the written template: department/short name, full name, city
// with date, director. Formats are checked too: a centred bold title, a body in 14 pt Tahoma
// neither bold nor centred, and a centred last line.
TEST(ModelosDeclaracao, TextosDaInstalacaoEFormatacao) {
    nucleo::TextosInstalacao t;
    t.tituloDepartamento = QStringLiteral("Coordenação de Gestão de Pessoas");
    t.nomeOrganizacaoResumido = QStringLiteral("IFMV");
    t.nomeOrganizacao = QStringLiteral("INSTITUTO FEDERAL MARVEN");
    t.cidade = QStringLiteral("Belém");
    t.diretor = QStringLiteral("MARIA DIRETORA");
    QTextDocument d;
    escreverModeloDeclaracao(d, t, QDate(2026, 3, 9));
    const QStringList linhas = d.toPlainText().split('\n');
    // Fifteen lines in total: the title at 0, the body paragraph at 4, the closing at 7, the date
    // at 10, the name and post at 13 and 14.
    ASSERT_EQ(linhas.size(), 15);
    EXPECT_EQ(linhas.at(0), QStringLiteral("DECLARAÇÃO DE EXECUÇÃO DE ATIVIDADES"));
    EXPECT_TRUE(linhas.at(4).startsWith(
        QStringLiteral("        Coordenação de Gestão de Pessoas/IFMV declara, para os devidos "
                       "fins, que <nome do servidor>, matrícula SIAPE n° <nº da matricula>")));
    EXPECT_TRUE(
        linhas.at(4).endsWith(QStringLiteral("é servidor do INSTITUTO FEDERAL MARVEN, no "
                                             "<unidade>, lotado no(a) <lotação do servidor>.")));
    EXPECT_EQ(linhas.at(7),
              QStringLiteral("        Por ser verdade, firmo  a presente declaração."));
    EXPECT_EQ(linhas.at(10), QStringLiteral("        Belém, 9 de março de 2026"));
    EXPECT_EQ(linhas.at(13), QStringLiteral("MARIA DIRETORA"));
    EXPECT_EQ(linhas.at(14), QStringLiteral("DIRETOR"));
    const QTextBlock titulo = d.firstBlock();
    EXPECT_TRUE(titulo.blockFormat().alignment() & Qt::AlignHCenter);
    // Either the block's character format or its first fragment may carry the title's bold.
    EXPECT_TRUE(titulo.charFormat().font().bold() ||
                titulo.begin().fragment().charFormat().font().bold());
    const QTextBlock corpo = d.findBlockByNumber(4);
    EXPECT_FALSE(corpo.blockFormat().alignment() & Qt::AlignHCenter);
    const QTextCharFormat f = corpo.begin().fragment().charFormat();
    EXPECT_FALSE(f.font().bold());
    EXPECT_EQ(f.fontPointSize(), 14);
    EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("Tahoma"));
    EXPECT_TRUE(d.lastBlock().blockFormat().alignment() & Qt::AlignHCenter);
    // Writing the template leaves the document marked unmodified.
    EXPECT_FALSE(d.isModified());

    // The footer replaces the whole content: the plain text afterwards holds only the footer,
    // ending in a 37-underscore signature line.
    escreverRodapeAtividades(d, t, QDate(2026, 3, 9));
    EXPECT_EQ(d.toPlainText(),
              QStringLiteral("Declaro, sob minha inteira responsabilidade, serem exatas e "
                             "verdadeiras as informações aqui prestadas, sob pena de "
                             "responsabilidades administrativa, civil e penal.\n\nBelém, 9 de "
                             "março de 2026\n\n") +
                  QString(37, '_'));
    EXPECT_TRUE(d.lastBlock().blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(d.firstBlock().blockFormat().alignment() & Qt::AlignHCenter);
}

}  // namespace
}  // namespace rh::reports
