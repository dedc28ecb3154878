// The identity card's calculated texts and the condition of its print query.
#include "servants/carteira/CodigoCarteira.h"

#include <gtest/gtest.h>

namespace rh::servants {
namespace {

// Each case feeds one matriculation and copy to both functions. The bar code is "2", then the
// matriculation padded to seven digits, then the copy padded to two, cut to ten characters: 123456
// and 3 give 2 + 0123456 + 03. 12345678 and 5 give 21234567805, and the cut drops the final 5.
// 123456 and 123 give 20123456123, which becomes 2012345612. The caption is the copy and "ª VIA",
// cut to seven characters, so "123ª VIA" loses its A.
TEST(CodigoCarteira, CodigoDeBarrasEDescricaoDaVia) {
    const QVariant nulo;
    const struct {
        QVariant matricula, via;
        const char* codigo;
        const char* descricao;
    } casos[] = {
        {123456, 3, "2012345603", "3ª VIA"},
        {1234567, 12, "2123456712", "12ª VIA"},
        {42, nulo, "2000004200", "ª VIA"},       // no copy yet counts as 0
        {42, QString(), "2000004200", "ª VIA"},  // an empty text is no copy either
        {0, 0, "2000000000", "0ª VIA"},
        {12345678, 5, "2123456780", "5ª VIA"},   // eight digits: the copy's last digit is cut
        {123456, 123, "2012345612", "123ª VI"},  // both texts keep their first characters
        {QStringLiteral("7654321"), QStringLiteral("1"), "2765432101",
         "1ª VIA"},               // values read as text
        {nulo, 3, "", "3ª VIA"},  // no matriculation: no bar code
    };
    for (const auto& c : casos) {
        // The table has no case names, so each failure prints the two inputs as text to say which
        // row broke.
        const QString onde = c.matricula.toString() + QStringLiteral(" / ") + c.via.toString();
        EXPECT_EQ(codigoBarraCarteira(c.matricula, c.via), QString::fromUtf8(c.codigo))
            << onde.toStdString();
        EXPECT_EQ(descricaoViaCarteira(c.via), QString::fromUtf8(c.descricao))
            << onde.toStdString();
    }
}

// Each code gets its own named parameter, COD0, COD1 and so on, numbered in list order. The print
// command embeds that condition text and carries the same parameters unchanged.
TEST(CodigoCarteira, CondicaoDaImpressaoTemUmParametroPorServidor) {
    const db::Comando tres = condicaoListaCarteira({12, 40, 7});
    EXPECT_EQ(tres.sql, QStringLiteral("CODUSUARIO IN (:COD0, :COD1, :COD2) "));
    EXPECT_EQ(tres.parametros, (QVariantMap{{"COD0", 12}, {"COD1", 40}, {"COD2", 7}}));
    EXPECT_EQ(comandoImpressaoCarteira(tres).parametros, tres.parametros);
    EXPECT_EQ(
        comandoImpressaoCarteira(tres).sql,
        QStringLiteral(
            "SELECT VORK_VW_SERVIDORES.*, VORK_FuncCategoriaServidor(CATEGSERVIDOR) NomeCategoria, "
            "VORK_FuncSituaServidor(SITUACAO) NomeSituacao FROM VORK_VW_SERVIDORES WHERE "
            "CODUSUARIO IN (:COD0, :COD1, :COD2)  ORDER BY NUMMATRIC"));

    // An empty list gives no parameters, and the print command ends in WHERE 0=1. The query stays
    // valid SQL but returns no rows.
    const db::Comando nenhuma = condicaoListaCarteira({});
    EXPECT_TRUE(nenhuma.parametros.isEmpty());
    EXPECT_TRUE(comandoImpressaoCarteira(nenhuma).sql.contains(
        QStringLiteral("WHERE 0=1 ORDER BY NUMMATRIC")));
}

// The warning agrees in number with the servants left without a card and
// says why each one was left out.
TEST(CodigoCarteira, AvisoDosServidoresSemCarteira) {
    // IVO has category I, ANA has P, and RUI has no matriculation, so the cases cover both reasons
    // and both ways of showing the matriculation.
    const ServidorSemCarteira ivo{QStringLiteral("IVO"), 9000001, QStringLiteral("I")};
    const ServidorSemCarteira ana{QStringLiteral("ANA"), 42, QStringLiteral("P")};
    const ServidorSemCarteira rui{QStringLiteral("RUI"), QVariant(), QStringLiteral("I")};
    const QString instituidor =
        QStringLiteral(": a categoria INSTITUIDOR DE PENSÃO não tem carteira funcional.");
    const QString ausente =
        QStringLiteral(": não consta do cadastro de servidores usado na impressão.");
    const struct {
        QList<ServidorSemCarteira> semCarteira;
        int selecionados;
        QString aviso;
    } casos[] = {
        {{ivo},
         1,
         "O servidor selecionado ficou sem carteira:\nIVO (matrícula 9000001)" + instituidor},
        {{ivo},
         2,
         "1 dos 2 servidores selecionados ficou sem carteira:\nIVO (matrícula 9000001)" +
             instituidor},
        {{ivo, ana},
         5,
         "2 dos 5 servidores selecionados ficaram sem carteira:\nIVO (matrícula 9000001)" +
             instituidor + "\nANA (matrícula 0000042)" + ausente},
        {{ana, rui},
         2,
         "Os 2 servidores selecionados ficaram sem carteira:\nANA (matrícula 0000042)" + ausente +
             "\nRUI (sem matrícula)" + instituidor},
    };
    for (const auto& c : casos)
        EXPECT_EQ(avisoServidoresSemCarteira(c.semCarteira, c.selecionados), c.aviso)
            << c.aviso.toStdString();
}

}  // namespace
}  // namespace rh::servants
