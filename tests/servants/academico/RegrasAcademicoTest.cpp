// The text and code rules of the export to the academic system.
#include <gtest/gtest.h>

#include "servants/academico/RegrasAcademico.h"

using namespace rh::servants;

namespace {

// Pairs an input with its expected output so that each rule's table is checked by one loop.
struct Caso {
    QString entrada, esperado;
};

TEST(RegrasAcademicoTest, ChaveDeBuscaDoNomeSemAcentosNemParticulas) {
    // The cases expect spaces to go and the whole words DE, DA, DO, DU, DI and E to go, while DOS
    // stays. Accented letters of either case become plain letters, so "ANA DO Ó DU PRÉ DI LÚ"
    // gives "ANAOPRELU".
    const Caso casos[] = {
        {"FULANO DE TAL", "FULANOTAL"},
        {"MARIA DA CONCEIÇÃO E SOUZA", "MARIACONCEICAOSOUZA"},
        {"JOÃO DOS SANTOS", "JOAODOSSANTOS"},  // "DOS" is not a particle
        {"ANA DO Ó DU PRÉ DI LÚ", "ANAOPRELU"},
        {"ÀÂÊÔÛÃÕÁÉÍÓÚÇÜ", "AAEOUAOAEIOUCU"},
        {"àâêôûãõáéíóúçü", "aaeouaoaeioucu"},
        {"RENÈ", "RENÈ"},  // only the letters of the list are replaced
        {"", ""},
    };
    // Streaming the input after the check makes a failing case name itself.
    for (const auto& c : casos)
        EXPECT_EQ(RetiraAcentos(c.entrada), c.esperado) << c.entrada.toStdString();
}

TEST(RegrasAcademicoTest, SemVogaisNemCedilha) {
    // C goes along with the vowels, so "BCDC" keeps only "BD". Accented vowels and ç of either
    // case go as well.
    const Caso casos[] = {
        {"FULANOTAL", "FLNTL"},
        {"MARIACONCEICAOSOUZA", "MRNSZ"},
        {"àÉçxYz", "xYz"},
        {"BCDC", "BD"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RetiraVogal(c.entrada), c.esperado) << c.entrada.toStdString();
}

TEST(RegrasAcademicoTest, ChavesDaPessoaTomamONomeEmMaiusculasDeAAZ) {
    EXPECT_EQ(textoSemAcento("Fulano de Tal"), "FULANOTAL");
    // Upper-casing stops at z: an accented lower-case letter becomes its
    // plain lower-case letter.
    EXPECT_EQ(textoSemAcento("José da Silva"), "JOSeSILVA");
    // Gives the same result as RetiraVogal applied to the RetiraAcentos output: "FULANO DE TAL"
    // becomes "FULANOTAL", then "FLNTL".
    EXPECT_EQ(textoCodificado("FULANO DE TAL"), "FLNTL");
    // Only a to z are raised, so ç and ã stay lower-case.
    EXPECT_EQ(maiusculasAscii("ação b"), "AçãO B");
}

TEST(RegrasAcademicoTest, NomeFormatadoParaExibicao) {
    // After formatting, each word is capitalised, including the letter after an apostrophe or an
    // opening parenthesis. Particles stay lower-case, "II" stays upper-case, runs of spaces shrink
    // to one, and the ends are trimmed.
    const Caso casos[] = {
        {"FULANO DE TAL E BELTRANO", "Fulano de Tal e Beltrano"},
        {"FULANO DE TAL II", "Fulano de Tal II"},
        {"FULANO D'ÁVILA", "Fulano D'Ávila"},
        {"  ÂNGELA   DOS  SANTOS  ", "Ângela dos Santos"},
        {"JOSÉ (ZÉ) DAS COUVES", "José (Zé) das Couves"},
        {"MARIA A SOUZA", "Maria a Souza"},  // "a" is found inside "da"
        {"ANA", "Ana"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatarNome(c.entrada), c.esperado) << c.entrada.toStdString();
}

TEST(RegrasAcademicoTest, CpfENomesUsuais) {
    // Eleven digits get dots and a dash; input of any other shape, such as "1234", comes back
    // unchanged.
    EXPECT_EQ(cpfFormatado("12345678909"), "123.456.789-09");
    EXPECT_EQ(cpfFormatado("1234"), "1234");
    // The professor's usual name is the first word even when the name has only one word. For a
    // servant it is empty unless a second word exists. A leading space makes the first word empty,
    // so both results are empty.
    const struct {
        QString nome, professor, funcionario;
    } casos[] = {
        {"MARIA DA SILVA", "MARIA", "MARIA"},
        {"MARIA", "MARIA", ""},
        {" MARIA SILVA", "", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(nomeUsualProfessor(c.nome), c.professor) << c.nome.toStdString();
        EXPECT_EQ(nomeUsualFuncionario(c.nome), c.funcionario) << c.nome.toStdString();
    }
}

TEST(RegrasAcademicoTest, CodigosDoAcademico) {
    // Only loads 20, 30, 40 and 99 map to a regime code; 25 and a null load give no code.
    const struct {
        QVariant carga;
        std::optional<int> regime;
    } regimes[] = {
        {20, 0}, {30, 3}, {40, 2}, {99, 1}, {25, std::nullopt}, {QVariant(), std::nullopt}};
    for (const auto& r : regimes)
        EXPECT_EQ(regimeTrabalhoProfessor(r.carga), r.regime) << r.carga.toInt();
    const struct {
        QVariant escolaridade, titularidade;
    } titulos[] = {{5, 1}, {6, 3},  {7, 5},          {8, 7},
                   {9, 2}, {10, 8}, {4, QVariant()}, {QVariant(), QVariant()}};
    for (const auto& t : titulos)
        EXPECT_EQ(titularidade(t.escolaridade), t.titularidade) << t.escolaridade.toInt();
    // Months 1 to 6 fall in period 1 and months 7 to 12 in period 2.
    for (int mes = 1; mes <= 12; ++mes) EXPECT_EQ(periodoLetivo(mes), mes <= 6 ? 1 : 2) << mes;
}

}  // namespace
