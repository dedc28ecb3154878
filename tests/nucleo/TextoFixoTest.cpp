/*
 * Checks that AdicionaEspacos pads a text with blanks on the right up to a width and cuts it at
 * that width, treating an all-blank text as empty.
 */
#include <gtest/gtest.h>

#include "nucleo/TextoFixo.h"

using rh::nucleo::AdicionaEspacos;

TEST(AdicionaEspacos, CompletaCortaEBrancosContamComoVazio) {
    struct Caso {
        QString texto;
        int largura;
        QString esperado;
    };
    // Widths count characters, not bytes: Ação has four and gets two blanks to reach six.
    const Caso casos[] = {
        {"  ", 5, "     "},  // only blanks: empty, then padded
        {"AB", 5, "AB   "},
        {"ABCDEFG", 5, "ABCDE"},
        {" A ", 5, " A   "},  // a non-blank text keeps its own blanks
        {"", 3, "   "},
        {"ABCDE", 5, "ABCDE"},
        {QStringLiteral("Ação"), 6, QStringLiteral("Ação  ")},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AdicionaEspacos(c.texto, c.largura), c.esperado) << c.texto.toStdString();
}
