/*
 * Tests Migrador, which collects numbered steps (module, version, description, function) and
 * applies those not yet recorded, module by module. The applied versions live in the
 * RECH_MIGRACOES table, so a new Migrador on the same connection sees what an earlier one applied.
 * The tests cover running twice, a failing step undone while earlier ones stay, module and version
 * order, refusal of badly numbered steps, and order checks that stop a run before any step
 * executes.
 */
#include <gtest/gtest.h>

#include "platform/db/ErroBanco.h"
#include "platform/db/Migracoes.h"
#include "support/BancoDeTeste.h"

using namespace rh::db;

namespace {

class MigracoesTest : public rh::teste::TesteComBanco {
protected:
    // Builds a fresh Migrador each call with two "teste" steps. Version 2 creates a view over the
    // M1 table created by version 1, so it only works after it.
    Migrador migrador() {
        Migrador m(conexao());
        m.adicionar({"teste", 1, "tabela", [](Conexao& c) {
                         criarTabela(c, {"M1", {chaveGerada("ID"), texto("NOME", 10)}});
                     }});
        m.adicionar({"teste", 2, "visão", [](Conexao& c) {
                         criarVisao(c, {"M1_VW", {}, "SELECT ID, UPPER(NOME) NOME FROM M1", {}});
                     }});
        return m;
    }
};

TEST_F(MigracoesTest, AplicarDuasVezesNaoRepete) {
    EXPECT_EQ(migrador().aplicarPendentes(), 2);
    // A second Migrador applies nothing because both versions are already recorded in the
    // database.
    EXPECT_EQ(migrador().aplicarPendentes(), 0);
    EXPECT_EQ(migrador().versaoAplicada("teste"), 2);
    conexao().executar("INSERT INTO M1 (NOME) VALUES ('a')");
    // The view upper-cases the name: 'a' is inserted and 'A' read back.
    EXPECT_EQ(conexao().valor("SELECT NOME FROM M1_VW").toString(), "A");
}

TEST_F(MigracoesTest, PassoQueFalhaEDesfeitoEOsAnterioresFicam) {
    Migrador m = migrador();
    // Step 3 creates M3 and then fails. The three checks below show the failing step's table
    // creation was undone, no transaction was left open, and versions 1 and 2 stayed applied.
    m.adicionar({"teste", 3, "falha", [](Conexao& c) {
                     criarTabela(c, {"M3", {chaveGerada("ID")}});
                     c.executar("INSERT INTO TABELA_QUE_NAO_EXISTE VALUES (1)");
                 }});
    EXPECT_THROW(m.aplicarPendentes(), ErroBanco);
    EXPECT_EQ(m.versaoAplicada("teste"), 2);
    EXPECT_FALSE(conexao().emTransacao());
    EXPECT_THROW(conexao().executar("SELECT * FROM M3"), ErroBanco);
}

// Modules run in the order they were first added (the core module first),
// each in version order, whatever order the steps were handed in.
TEST_F(MigracoesTest, ModulosNaOrdemEmQueChegaramEVersoesEmOrdem) {
    QStringList executados;
    // Each step only records "module+version", for example "central1", so the order in which steps
    // ran can be compared.
    const auto passo = [&executados](const QString& modulo, int versao) {
        return Migracao{modulo, versao, "passo", [&executados, modulo, versao](Conexao&) {
                            executados << modulo + QString::number(versao);
                        }};
    };
    Migrador m(conexao());
    // Handed in mixed up; first appearance fixes the module order (central, exames, auxiliar), and
    // versions run 1, 2, 3 within each module.
    for (const auto& [modulo, versao] :
         {std::pair("central", 2), std::pair("exames", 2), std::pair("central", 1),
          std::pair("exames", 1), std::pair("central", 3), std::pair("auxiliar", 1)})
        m.adicionar(passo(modulo, versao));
    EXPECT_EQ(m.aplicarPendentes(), 6);
    EXPECT_EQ(executados,
              QStringList({"central1", "central2", "central3", "exames1", "exames2", "auxiliar1"}));
}

TEST_F(MigracoesTest, PassosMalNumeradosSaoRecusados) {
    const auto nada = [](Conexao&) {};
    Migrador m(conexao());
    m.adicionar({"teste", 1, "um", nada});
    // A repeated version, zero, a negative version and an empty module are each refused by
    // adicionar itself, before any run.
    for (const Migracao& recusada :
         {Migracao{"teste", 1, "repetida", nada}, Migracao{"teste", 0, "zero", nada},
          Migracao{"teste", -2, "negativa", nada}, Migracao{"", 2, "sem módulo", nada}}) {
        SCOPED_TRACE(recusada.descricao.toStdString());
        EXPECT_THROW(m.adicionar(recusada), ErroBanco);
    }
    EXPECT_EQ(m.aplicarPendentes(), 1);
}

// A gap in a module's versions, or a pending step below a version the
// database already has, stops the run before anything is applied.
TEST_F(MigracoesTest, ForaDeOrdemNadaEAplicado) {
    struct Caso {
        const char* nome;
        QList<int> versoes;    // steps the program has
        QList<int> jaNoBanco;  // versions recorded before the run
        QString trecho;        // part of the message
    };
    // {1,2,4} lacks 3; {2,3} lacks 1; {1,2,3} with 1 and 3 already recorded leaves 2 pending below
    // an applied version.
    const QList<Caso> casos{
        {"lacuna", {1, 2, 4}, {}, "falta a versão 3 antes da versão 4"},
        {"não começa em 1", {2, 3}, {}, "falta a versão 1 antes da versão 2"},
        {"pendente abaixo da aplicada",
         {1, 2, 3},
         {1, 3},
         "a versão 2 do módulo teste não foi aplicada"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        int executados = 0;
        Migrador m(conexao());
        m.versaoAplicada("teste");  // creates the control table
        // Empties the control table so that each case starts with only its own jaNoBanco rows.
        conexao().executar("DELETE FROM RECH_MIGRACOES");
        // A valid step of another module: it must not run either, so the checks cover every module
        // before any step executes.
        m.adicionar({"outro", 1, "de outro módulo", [&executados](Conexao&) { ++executados; }});
        for (int v : caso.versoes)
            m.adicionar({"teste", v, "passo", [&executados](Conexao&) { ++executados; }});
        for (int v : caso.jaNoBanco)
            conexao().executar("INSERT INTO RECH_MIGRACOES (MODULO, VERSAO) VALUES ('teste', :V)",
                               {{"V", v}});
        try {
            m.aplicarPendentes();
            ADD_FAILURE() << "aplicou fora de ordem";
        } catch (const ErroBanco& e) {
            EXPECT_TRUE(e.mensagem().contains(caso.trecho)) << e.mensagem().toStdString();
        }
        EXPECT_EQ(executados, 0);
        EXPECT_EQ(m.versaoAplicada("outro"), 0);
    }
}

}  // namespace
