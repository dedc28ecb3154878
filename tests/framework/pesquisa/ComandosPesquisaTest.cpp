/*
 * Checks the search-command builders against exact expectations: comandoLocalizar turns a
 * PedidoLocalizar into SQL plus bound parameters, and comandoPesquisaTabela does the same for a
 * PedidoPesquisaTabela that also carries a profile and a unit code. Most tests walk a table of
 * cases through one builder or helper (verificarValor, separarLimiteDeLinhas,
 * tipoInicialPorTitulo, restringeUnidade). They compare the full SQL text and the values bound
 * under kParametroValor and kParametroUnidade. Dialects are made by name with db::Dialeto::criar,
 * and the expected strings copy the builders' spacing exactly, so any whitespace change in the
 * builders fails these tests.
 */
#include <gtest/gtest.h>

#include "framework/pesquisa/ComandosPesquisa.h"
#include "platform/db/Dialeto.h"

using namespace rh;
using namespace rh::framework;
using db::TipoDado;

namespace {

// Returns the bound search value as text, for tests that only need to see that the value travels
// as a parameter.
QString valorLigado(const db::Comando& c) {
    return c.parametros.value(kParametroValor).toString();
}

// Sends every case through sqlite against GER_CIDADES with no column list and no base condition.
// Texto and Memo use equality or LIKE depending on the search kind, and wrap both sides in UPPER
// when the search is case-insensitive. The bound value gets a trailing '%' for Aproximada and '%'
// on both sides for QueContem. Other types always compare with " = " and bind a typed value, so
// "0042" as Inteiro binds 42.
TEST(ComandosPesquisa, CondicaoDoLocalizarPorTipoDeCampoTipoECaixa) {
    struct Caso {
        TipoDado tipoCampo;
        TipoBusca tipo;
        bool sensivel;
        QString valor;
        QString condicao;  // what follows " WHERE " before " ORDER BY "
        QVariant ligado;
    };
    // In the cases, '%' and '_' in "a%b_c" pass through unescaped and act as wildcards. The single
    // backslash of c:\x is bound doubled because ESCAPE '\\' makes it the escape character. Dates
    // also accept d/m/yy, so "5/3/80" reads as 5 March 1980.
    const QList<Caso> casos{
        {TipoDado::Texto, TipoBusca::Exata, true, "Ana", " NOME=:PESQ_VALOR", "Ana"},
        {TipoDado::Texto, TipoBusca::Exata, false, "Ana", " UPPER(NOME) = UPPER(:PESQ_VALOR)",
         "Ana"},
        {TipoDado::Texto, TipoBusca::Aproximada, true, "an", " NOME LIKE :PESQ_VALOR ESCAPE '\\'",
         "an%"},
        {TipoDado::Texto, TipoBusca::Aproximada, false, "an",
         " UPPER(NOME) LIKE UPPER(:PESQ_VALOR) ESCAPE '\\'", "an%"},
        {TipoDado::Texto, TipoBusca::QueContem, true, "an", "NOME LIKE :PESQ_VALOR ESCAPE '\\'",
         "%an%"},
        {TipoDado::Memo, TipoBusca::QueContem, false, "an",
         " UPPER(NOME) LIKE UPPER(:PESQ_VALOR) ESCAPE '\\'", "%an%"},
        // Pattern characters keep their meaning; a backslash is a character.
        {TipoDado::Texto, TipoBusca::Aproximada, false, "a%b_c",
         " UPPER(NOME) LIKE UPPER(:PESQ_VALOR) ESCAPE '\\'", "a%b_c%"},
        {TipoDado::Texto, TipoBusca::QueContem, true, "c:\\x", "NOME LIKE :PESQ_VALOR ESCAPE '\\'",
         "%c:\\\\x%"},
        // Empty value with a pattern search matches every record.
        {TipoDado::Texto, TipoBusca::Aproximada, false, "",
         " UPPER(NOME) LIKE UPPER(:PESQ_VALOR) ESCAPE '\\'", "%"},
        // "Tipo" and the case box do not matter for other types.
        {TipoDado::Inteiro, TipoBusca::QueContem, true, "0042", " NOME = :PESQ_VALOR",
         qlonglong(42)},
        {TipoDado::Numero, TipoBusca::Exata, false, "12", " NOME = :PESQ_VALOR", 12.0},
        {TipoDado::Data, TipoBusca::Aproximada, false, "05/03/1980", " NOME = :PESQ_VALOR",
         QDate(1980, 3, 5)},
        {TipoDado::Data, TipoBusca::Aproximada, false, "5/3/80", " NOME = :PESQ_VALOR",
         QDate(1980, 3, 5)},
        {TipoDado::DataHora, TipoBusca::Exata, false, "05/03/2020", " NOME = :PESQ_VALOR",
         QDateTime(QDate(2020, 3, 5), QTime(0, 0))},
        {TipoDado::Hora, TipoBusca::Exata, false, "7:30", " NOME = :PESQ_VALOR", QTime(7, 30)},
    };
    const auto dialeto = db::Dialeto::criar("sqlite");
    for (const auto& c : casos) {
        // Positional fields are table, column list, base condition, origin field, field type,
        // value, search kind and the case-sensitive flag.
        PedidoLocalizar p{"GER_CIDADES", "", "", "NOME", c.tipoCampo, c.valor, c.tipo, c.sensivel};
        const auto comando = comandoLocalizar(p, *dialeto);
        // ASSERT ends the test at the first rejected case, since the lines below dereference the
        // command.
        ASSERT_TRUE(comando) << c.valor.toStdString();
        // Texts in alphabetical order; other types keep their own.
        const bool texto = c.tipoCampo == TipoDado::Texto || c.tipoCampo == TipoDado::Memo;
        // The extra spaces around "*" are the builder's spacing around an empty column list.
        EXPECT_EQ(comando->sql, "SELECT  *   FROM GER_CIDADES WHERE " + c.condicao +
                                    (texto ? " ORDER BY NOME COLLATE PORTUGUES" : " ORDER BY NOME"))
            << c.valor.toStdString();
        EXPECT_EQ(comando->parametros.value(kParametroValor), c.ligado) << c.condicao.toStdString();
    }
}

// Feeds values containing quotes and SQL text through every search kind on postgres, with a row
// limit in the base condition. The checks are that the SQL never holds the value and the bound
// parameter does. For example, "x' OR '1'='1" must not appear as "'x'".
TEST(ComandosPesquisa, ValorTipadoNuncaEntraNoTextoDoComando) {
    const auto dialeto = db::Dialeto::criar("postgres");
    for (const QString& hostil :
         {QStringLiteral("x' OR '1'='1"), QStringLiteral("'; DROP TABLE VORK_USUARIOS; --"),
          QStringLiteral("D'Ávila")}) {
        for (TipoBusca tipo : {TipoBusca::Exata, TipoBusca::Aproximada, TipoBusca::QueContem}) {
            PedidoLocalizar p{"VORK_USUARIOS",
                              "CODUSUARIO, NOME",
                              "rownum <= 200 and ",
                              "NOME",
                              TipoDado::Texto,
                              hostil,
                              tipo,
                              false};
            const auto comando = comandoLocalizar(p, *dialeto);
            ASSERT_TRUE(comando);
            // Looks for a quote followed by the value's first two characters, which would show the
            // value pasted inline.
            EXPECT_FALSE(comando->sql.contains('\'' + hostil.left(2)))
                << comando->sql.toStdString();
            EXPECT_FALSE(comando->sql.contains(QStringLiteral("DROP")));
            EXPECT_TRUE(valorLigado(*comando).contains(hostil));
        }
        // Positional fields are columns, table, profile, unit code, field, type and value; profile
        // "U" on this view also adds the unit filter.
        PedidoPesquisaTabela t{
            {"CODUSUARIO", "NOME"}, "VORK_VW_SERVIDORES", "U", 3, "NOME", TipoDado::Texto, hostil};
        const auto comando = comandoPesquisaTabela(t, *dialeto);
        ASSERT_TRUE(comando);
        EXPECT_FALSE(comando->sql.contains(QStringLiteral("DROP")));
        EXPECT_FALSE(comando->sql.contains(QStringLiteral("'1'")));
        // The table search binds the value uppercased between '%', so "D'Ávila" becomes
        // "%D'ÁVILA%".
        EXPECT_EQ(valorLigado(*comando), "%" + hostil.toUpper() + "%");
    }
}

// An empty value is Vazio for Exata on any type, allowed for pattern searches on text, and
// Invalido for pattern searches on other types. Integers must parse whole and fit, so 23 digits
// fail. Decimals use a comma. Dates need dd/mm/yyyy and a real day, so 31/02 fails and leap-year
// 29/02/2020 passes. Times must be valid.
TEST(ComandosPesquisa, VerificacaoDoValor) {
    struct Caso {
        TipoDado tipoCampo;
        TipoBusca tipo;
        QString valor;
        ProblemaValor esperado;
    };
    const QList<Caso> casos{
        {TipoDado::Texto, TipoBusca::Exata, "", ProblemaValor::Vazio},
        {TipoDado::Inteiro, TipoBusca::Exata, "", ProblemaValor::Vazio},
        {TipoDado::Texto, TipoBusca::Aproximada, "", ProblemaValor::Nenhum},
        {TipoDado::Texto, TipoBusca::QueContem, "", ProblemaValor::Nenhum},
        {TipoDado::Inteiro, TipoBusca::Aproximada, "", ProblemaValor::Invalido},
        {TipoDado::Inteiro, TipoBusca::Aproximada, "12a", ProblemaValor::Invalido},
        {TipoDado::Inteiro, TipoBusca::Aproximada, "99999999999999999999999",
         ProblemaValor::Invalido},
        {TipoDado::Inteiro, TipoBusca::Aproximada, "123", ProblemaValor::Nenhum},
        {TipoDado::Numero, TipoBusca::Aproximada, "1,5", ProblemaValor::Nenhum},
        {TipoDado::Numero, TipoBusca::Aproximada, "1,5x", ProblemaValor::Invalido},
        {TipoDado::Data, TipoBusca::Exata, "31/02/2020", ProblemaValor::Invalido},
        {TipoDado::Data, TipoBusca::Exata, "2020-02-01", ProblemaValor::Invalido},
        {TipoDado::Data, TipoBusca::Aproximada, "", ProblemaValor::Invalido},
        {TipoDado::Data, TipoBusca::Exata, "29/02/2020", ProblemaValor::Nenhum},
        {TipoDado::DataHora, TipoBusca::Exata, "abc", ProblemaValor::Invalido},
        {TipoDado::Hora, TipoBusca::Exata, "25:00", ProblemaValor::Invalido},
        {TipoDado::Texto, TipoBusca::Exata, "qualquer coisa '%", ProblemaValor::Nenhum},
    };
    const auto dialeto = db::Dialeto::criar("sqlite");
    for (const auto& c : casos) {
        PedidoLocalizar p{"T", "", "", "C", c.tipoCampo, c.valor, c.tipo, false};
        EXPECT_EQ(verificarValor(p), c.esperado) << c.valor.toStdString();
        // A command is produced exactly when the check reports Nenhum.
        EXPECT_EQ(comandoLocalizar(p, *dialeto).has_value(), c.esperado == ProblemaValor::Nenhum);
    }
}

// separarLimiteDeLinhas removes a "rownum <= N and " or "rownum < N and " clause, in any letter
// case and anywhere in the base condition. It returns the remaining text and N. A strict "< 201"
// becomes the inclusive limit 200. "XROWNUM" is not matched, so the text stays whole and there is
// no limit.
TEST(ComandosPesquisa, LimiteDeLinhasDaCondicaoBase) {
    struct Caso {
        QString base;
        QString resto;
        std::optional<int> limite;
    };
    const QList<Caso> casos{
        {"rownum <= 200 and ", "", 200},
        {"ROWNUM<=50 AND ", "", 50},
        {"rownum < 201 and ", "", 200},
        {"U.CODUSUARIO = S.CODSERVIDOR and rownum <= 200 and ", "U.CODUSUARIO = S.CODSERVIDOR and ",
         200},
        {"rownum <= 200 and S.SITUACAO = 'A' and ", "S.SITUACAO = 'A' and ", 200},
        {"U.CODUSUARIO = S.CODSERVIDOR and ", "U.CODUSUARIO = S.CODSERVIDOR and ", std::nullopt},
        {"", "", std::nullopt},
        {"XROWNUM <= 3 and ", "XROWNUM <= 3 and ", std::nullopt},
    };
    for (const auto& c : casos) {
        const auto r = separarLimiteDeLinhas(c.base);
        EXPECT_EQ(r.condicao, c.resto) << c.base.toStdString();
        EXPECT_EQ(r.limite, c.limite) << c.base.toStdString();
    }
}

// When the base condition holds a limit, the inner select keeps the rest of the condition plus the
// search. The dialect's limitarLinhas wraps it with 200, and ORDER BY goes after the wrapper, on
// NOME without the U. qualifier. The double space before UPPER is where the rownum clause was cut
// out.
TEST(ComandosPesquisa, LimiteVemAntesDaOrdenacaoEmCadaDialeto) {
    for (const char* nome : {"sqlite", "postgres"}) {
        const auto dialeto = db::Dialeto::criar(nome);
        PedidoLocalizar p{"VORK_USUARIOS U, VORK_SERVIDORES S",
                          "U.CODUSUARIO, U.NOME",
                          "S.CODSERVIDOR = U.CODUSUARIO and rownum <= 200 and ",
                          "U.NOME",
                          TipoDado::Texto,
                          "a",
                          TipoBusca::Aproximada,
                          false};
        const auto comando = comandoLocalizar(p, *dialeto);
        ASSERT_TRUE(comando);
        const QString interna =
            "SELECT  U.CODUSUARIO, U.NOME  FROM VORK_USUARIOS U, VORK_SERVIDORES S WHERE "
            "S.CODSERVIDOR = "
            "U.CODUSUARIO and  UPPER(U.NOME) LIKE UPPER(:PESQ_VALOR) ESCAPE '\\'";
        EXPECT_EQ(comando->sql,
                  dialeto->limitarLinhas(interna, 200) + " ORDER BY NOME COLLATE PORTUGUES")
            << nome;
    }
}

// An origin that is an expression over the relations of the inner select
// (an amount read as text) is ordered outside by the field's name.
TEST(ComandosPesquisa, LimiteComOrigemCalculadaOrdenaPeloNomeDoCampo) {
    const auto dialeto = db::Dialeto::criar("postgres");
    // The ninth field names the column that the outer ORDER BY uses when the origin is an
    // expression.
    PedidoLocalizar p{"RECH_PGTO_ATIVIDADES RP",
                      "RP.CODATIVIDADE, CAST(RP.VALOR AS VARCHAR(30)) VALOR",
                      "rownum <= 200 and ",
                      "CAST(RP.VALOR AS VARCHAR(30))",
                      TipoDado::Texto,
                      "12",
                      TipoBusca::Aproximada,
                      false,
                      "VALOR"};
    const auto comando = comandoLocalizar(p, *dialeto);
    ASSERT_TRUE(comando);
    // Either ending is accepted, so the test does not depend on whether the dialect's wrapper
    // closes with the LIMITADA alias.
    EXPECT_TRUE(comando->sql.endsWith(") LIMITADA ORDER BY VALOR COLLATE PORTUGUES") ||
                comando->sql.endsWith(" ORDER BY VALOR COLLATE PORTUGUES"))
        << comando->sql.toStdString();
    // Inside, the search still applies UPPER to the whole expression and not to the alias.
    EXPECT_TRUE(comando->sql.contains("UPPER(CAST(RP.VALOR AS VARCHAR(30))) LIKE"))
        << comando->sql.toStdString();
    // Without a select list of its own the column keeps the origin's name.
    p.colunas.clear();
    p.origem = "RP.VALOR";
    EXPECT_TRUE(comandoLocalizar(p, *dialeto)->sql.endsWith(" ORDER BY VALOR COLLATE PORTUGUES"));
}

// Only three exact titles start with QueContem: the two spelled with a zero in "C0NSULTA" and
// "CONSULTA PROCESSOS". Matching is case-sensitive, so the lowercase title falls back to
// Aproximada, as does an empty title.
TEST(ComandosPesquisa, TipoInicialPeloTitulo) {
    const QList<std::pair<QString, TipoBusca>> casos{
        {"C0NSULTA INSTITUIÇÃO", TipoBusca::QueContem},
        {"C0NSULTA ÁREA", TipoBusca::QueContem},
        {"CONSULTA PROCESSOS", TipoBusca::QueContem},
        {"CONSULTA INSTITUIÇÃO", TipoBusca::Aproximada},
        {"CONSULTA ÁREA", TipoBusca::Aproximada},
        {"C0NSULTA CIDADES", TipoBusca::Aproximada},
        {"consulta processos", TipoBusca::Aproximada},
        {"", TipoBusca::Aproximada},
    };
    for (const auto& [titulo, tipo] : casos)
        EXPECT_EQ(tipoInicialPorTitulo(titulo), tipo) << titulo.toStdString();
}

// Profile "A" never restricts. Every other profile in the cases, the empty one included, restricts
// on the listed _VW_ views whatever their letter case, but not on VORK_USUARIOS. RECH_VW_LOTACOES
// filters through a subquery on VORK_SETORES, while the other views compare CODUNIDADE directly.
TEST(ComandosPesquisa, RestricaoDeUnidadeDaPesquisaEmTabela) {
    struct Caso {
        QString perfil;
        QString tabela;
        bool restringe;
    };
    const QList<Caso> casos{
        {"A", "VORK_VW_SERVIDORES", false}, {"U", "VORK_VW_SERVIDORES", true},
        {"C", "VORK_VW_SETORES", true},     {"G", "PRAX_VW_SERVIDORES", true},
        {"U", "vork_vw_setores", true},     {"U", "RECH_VW_LOTACOES", true},
        {"U", "VORK_USUARIOS", false},      {"", "VORK_VW_SERVIDORES", true},
    };
    const auto dialeto = db::Dialeto::criar("sqlite");
    for (const auto& c : casos) {
        EXPECT_EQ(restringeUnidade(c.perfil, c.tabela), c.restringe)
            << c.perfil.toStdString() << c.tabela.toStdString();
        // Unit code 7 must appear under kParametroUnidade only when the filter is applied; text
        // "X" binds as "%X%".
        PedidoPesquisaTabela p{{"CODSETOR", "DESCRICAO"}, c.tabela, c.perfil, 7, "DESCRICAO",
                               TipoDado::Texto,           "X"};
        const auto comando = comandoPesquisaTabela(p, *dialeto);
        ASSERT_TRUE(comando);
        const QString filtro =
            !c.restringe ? ""
            : c.tabela == "RECH_VW_LOTACOES"
                ? "CODSETOR IN (SELECT CODSETOR FROM VORK_SETORES WHERE CODUNIDADE = "
                  ":PESQ_CODUNIDADE) AND "
                : "CODUNIDADE = :PESQ_CODUNIDADE AND ";
        EXPECT_EQ(comando->sql, "SELECT CODSETOR,DESCRICAO\n  FROM " + c.tabela + "\n WHERE " +
                                    filtro +
                                    "UPPER(DESCRICAO)  LIKE :PESQ_VALOR ESCAPE '\\'\n ORDER BY "
                                    "DESCRICAO COLLATE PORTUGUES");
        EXPECT_EQ(comando->parametros.contains(kParametroUnidade), c.restringe);
        if (c.restringe) {
            EXPECT_EQ(comando->parametros.value(kParametroUnidade).toInt(), 7);
        }
    }
}

// In the table search, Inteiro compares with >= and binds the parsed number, and empty or
// non-numeric input yields no command. Texto uppercases the value and wraps it in '%' without
// escaping, so "são_%" binds "%SÃO_%%" and an empty value binds "%%". Other types such as Data are
// cast to VARCHAR(4000) and matched as text.
TEST(ComandosPesquisa, CondicaoDaPesquisaEmTabelaPorTipoDeCampo) {
    struct Caso {
        TipoDado tipo;
        QString valor;
        std::optional<QString> condicao;
        QVariant ligado;
    };
    const QList<Caso> casos{
        {TipoDado::Inteiro, "15", QString("CODSETOR >= :PESQ_VALOR"), qlonglong(15)},
        {TipoDado::Inteiro, "", std::nullopt, {}},
        {TipoDado::Inteiro, "ABC", std::nullopt, {}},
        {TipoDado::Texto, "são_%", QString("UPPER(CODSETOR)  LIKE :PESQ_VALOR ESCAPE '\\'"),
         "%SÃO_%%"},
        {TipoDado::Texto, "", QString("UPPER(CODSETOR)  LIKE :PESQ_VALOR ESCAPE '\\'"), "%%"},
        {TipoDado::Data, "2020",
         QString("UPPER(CAST(CODSETOR AS VARCHAR(4000)))  LIKE :PESQ_VALOR ESCAPE '\\'"), "%2020%"},
    };
    const auto dialeto = db::Dialeto::criar("postgres");
    for (const auto& c : casos) {
        PedidoPesquisaTabela p{{"CODSETOR"}, "VORK_SETORES", "A", 1, "CODSETOR", c.tipo, c.valor};
        const auto comando = comandoPesquisaTabela(p, *dialeto);
        // ASSERT_EQ stops the test when a command's presence disagrees with the case, so the
        // dereference of condicao below always has a value.
        ASSERT_EQ(comando.has_value(), c.condicao.has_value()) << c.valor.toStdString();
        if (!comando) continue;
        // A collation applies to texts only (the server refuses one on numbers).
        const QString ordem = c.tipo == TipoDado::Texto ? "CODSETOR COLLATE PORTUGUES" : "CODSETOR";
        EXPECT_EQ(comando->sql, "SELECT CODSETOR\n  FROM VORK_SETORES\n WHERE " + *c.condicao +
                                    "\n ORDER BY " + ordem);
        EXPECT_EQ(comando->parametros.value(kParametroValor), c.ligado);
    }
}

}  // namespace
