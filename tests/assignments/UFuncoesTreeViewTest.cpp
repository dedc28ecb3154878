/*
 * Tests the tree of sector level codes that ArvoreNiveis builds under a root, and the string
 * helpers it relies on. A parameterized suite inserts codes in row order and compares descrever(),
 * which writes one line per node, indented two spaces per depth. Before each insert it also checks
 * that the two parent lookups agree. Plain tests cover Separa, ListasIguais and PrimeiraPalavra on
 * tables of cases. A last test ties node indices to the items that PreencheArvore puts in a
 * QTreeWidget.
 */
#include <gtest/gtest.h>

#include <QTreeWidget>

#include "assignments/organograma/UFuncoesTreeView.h"

namespace rh::assignments {
namespace {

// One placement case: the name doubles as the test's suffix.
struct CasoPlacement {
    const char* nome;
    QStringList niveis;  // in the order the rows come (by NIVEL)
    QStringList arvore;  // the tree as indented lines, under the root "R"
};

class Colocacao : public testing::TestWithParam<CasoPlacement> {};

// Each case inserts its codes with the same name "S", so only the codes and the indentation tell
// the nodes apart.
TEST_P(Colocacao, PoeCadaSetorSobSeuPai) {
    const CasoPlacement& caso = GetParam();
    ArvoreNiveis arvore(QStringLiteral("R"));
    for (const QString& nivel : caso.niveis) {
        // The walk over every node must agree with the map before each insert.
        EXPECT_EQ(arvore.LocalizaPai(nivel), arvore.LocalizaPaiVarrendo(nivel))
            << nivel.toStdString();
        arvore.AdicionaNo(nivel, QStringLiteral("S"));
    }
    EXPECT_EQ(arvore.descrever(), QStringList{"R"} + caso.arvore);
}

// Worked case: in "sem_ponto_final_no_terceiro_nivel", "1.2.3" has no final dot, yet it still
// lands under "1.2.", at depth two.
INSTANTIATE_TEST_SUITE_P(
    Niveis, Colocacao,
    testing::Values(
        CasoPlacement{"hierarquia",
                      {"1.", "1.1.", "1.1.1.", "1.2.", "2."},
                      {"  1. S", "    1.1. S", "      1.1.1. S", "    1.2. S", "  2. S"}},
        CasoPlacement{"pai_ausente", {"3.1."}, {"  3.1. S"}},
        CasoPlacement{"ordem_de_caracteres", {"10.", "2."}, {"  10. S", "  2. S"}},
        CasoPlacement{"sem_ponto_final_no_segundo_nivel", {"1.", "1.2"}, {"  1. S", "  1.2 S"}},
        CasoPlacement{"sem_ponto_final_no_terceiro_nivel",
                      {"1.", "1.2.", "1.2.3"},
                      {"  1. S", "    1.2. S", "    1.2.3 S"}},
        // Without a code: under the root, by its name alone.
        CasoPlacement{"sem_codigo", {"1.", "", "1.1."}, {"  1. S", "    1.1. S", "  S"}},
        // The same code twice: children go under the first in tree order.
        CasoPlacement{"codigo_repetido", {"1.", "1.", "1.1."}, {"  1. S", "    1.1. S", "  1. S"}},
        CasoPlacement{"filho_antes_do_pai", {"1.1.", "1."}, {"  1. S", "  1.1. S"}}),
    [](const testing::TestParamInfo<CasoPlacement>& i) { return std::string(i.param.nome); });

// A trailing separator yields an empty last piece, and a lone "." yields two empty pieces. Empty
// text gives no pieces, and so does an empty separator.
TEST(Separa, CortaEmCadaSeparador) {
    const struct {
        QString separador, texto;
        QStringList pecas;
    } casos[] = {
        {".", "1.2.", {"1", "2", ""}},
        {".", "1.2", {"1", "2"}},
        {".", "", {}},
        {"", "1.2.", {}},
        {".", ".", {"", ""}},
        {"::", "a::b:c", {"a", "b:c"}},
        {" ", "1.2. DIREÇÃO GERAL", {"1.2.", "DIREÇÃO", "GERAL"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Separa(c.separador, c.texto), c.pecas) << c.texto.toStdString();
}

// In these cases, a candidate matches only when it equals the child's pieces minus the last one.
// An equal list, or an empty candidate, does not match.
TEST(ListasIguais, ComparaOPaiPecaAPeca) {
    const struct {
        QStringList filho, candidato;
        bool iguais;
    } casos[] = {
        {{"1", "2"}, {"1"}, true},
        {{"1", "2", "3"}, {"1", "2"}, true},
        {{"1", "2", "3"}, {"1", "3"}, false},
        {{"1"}, {}, false},  // a top-level code has no parent
        {{"1", "2"}, {"1", "2"}, false},
        {{"a", "b"}, {"A"}, false},  // case-sensitive
    };
    for (const auto& c : casos)
        EXPECT_EQ(ListasIguais(c.filho, c.candidato), c.iguais) << c.filho.join('.').toStdString();
}

TEST(PrimeiraPalavra, AteOPrimeiroBranco) {
    EXPECT_EQ(PrimeiraPalavra(QStringLiteral("1.2. DIREÇÃO GERAL")), QStringLiteral("1.2."));
    EXPECT_EQ(PrimeiraPalavra(QStringLiteral("1.2.")), QStringLiteral("1.2."));
    // A leading blank makes the first word empty.
    EXPECT_EQ(PrimeiraPalavra(QStringLiteral(" X")), QString());
}

// LocalizaIndice reads the code before the first blank and returns that node's position in tree
// order, counting the root as 0. A code with no node gives 0.
TEST(LocalizaIndice, SelecionaOSetorZeroOuARaiz) {
    ArvoreNiveis arvore(QStringLiteral("R"));
    arvore.AdicionaNo(QStringLiteral("1."), QStringLiteral("A"));
    arvore.AdicionaNo(QStringLiteral("1.1."), QStringLiteral("B"));
    EXPECT_EQ(arvore.LocalizaIndice(QStringLiteral("0. nada")), 0);
    // Root is 0, "1." is 1 and "1.1." is 2.
    EXPECT_EQ(arvore.LocalizaIndice(QStringLiteral("1.1. qualquer")), 2);
    arvore.AdicionaNo(QStringLiteral("0."), QStringLiteral("Z"));
    EXPECT_EQ(arvore.LocalizaIndice(QStringLiteral("0. nada")), 1);  // "0." sorts first

    QTreeWidget widget;
    PreencheArvore(widget, arvore);
    QTreeWidgetItemIterator it(&widget);
    QStringList textos;
    for (; *it; ++it) textos << (*it)->text(0);
    // The widget's items, walked depth-first, come in the same order that LocalizaIndice counts,
    // so ItemDoNo can map an index to its item.
    EXPECT_EQ(textos, (QStringList{"R", "0. Z", "1. A", "1.1. B"}));
    EXPECT_EQ(ItemDoNo(widget, 2)->text(0), QStringLiteral("1.1. B"));
}

}  // namespace
}  // namespace rh::assignments
