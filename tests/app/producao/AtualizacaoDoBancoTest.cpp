// An upgrade of a database that an earlier release created and filled keeps
// every row, on both backends.

#include <gtest/gtest.h>

#include "EsquemaAnterior.h"
#include "app/JanelasDoPrograma.h"
#include "app/demo/InicializacaoBanco.h"
#include "platform/db/Conexao.h"
#include "support/BancoDeTeste.h"

namespace rh::teste {
namespace {

class AtualizacaoDoBancoTest : public TesteComBanco {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override {
        return app::esquemasDoPrograma().catalogo();
    }
};

TEST_F(AtualizacaoDoBancoTest, AtualizacaoDeUmBancoAnteriorPreservaCadaLinha) {
    // The earlier release's database, in use: demo servants with their
    // assignments, schooling, exams, payments and history.
    const auto anterior = esquemasDaVersaoAnterior();
    anterior.registrarFuncoesLocais(conexao());
    const app::ResultadoInicializacao criado = app::inicializarBanco(conexao(), anterior, 60);
    ASSERT_GT(criado.servidoresCriados, 0);
    const auto antes = linhasDasTabelas(conexao());
    int tabelasComLinhas = 0;
    for (const auto& [tabela, linhas] : antes) tabelasComLinhas += linhas.isEmpty() ? 0 : 1;
    for (const char* tabela : {"VORK_USUARIOS", "VORK_SERVIDORES", "RECH_LOTACOES",
                               "RECH_HISTORICOSERVIDORES", "RECH_PENSIONISTAS"})
        ASSERT_FALSE(antes.at(QString::fromLatin1(tabela)).isEmpty()) << tabela;
    EXPECT_GE(tabelasComLinhas, 25);

    // This release's upgrade: the steps the earlier one lacked, nothing else.
    const auto& atual = app::esquemasDoPrograma();
    const app::ResultadoInicializacao atualizado = app::inicializarBanco(conexao(), atual, {});
    int passosNovos = 0;
    for (const auto& m : atual.modulos()) passosNovos += int(m.migracoes().size());
    for (const auto& m : anterior.modulos()) passosNovos -= int(m.migracoes().size());
    EXPECT_EQ(atualizado.migracoesAplicadas, passosNovos);
    EXPECT_GT(passosNovos, 0);
    EXPECT_EQ(linhasPerdidas(antes, linhasDasTabelas(conexao())), QString());
    EXPECT_EQ(app::inicializarBanco(conexao(), atual, {}).migracoesAplicadas, 0);

    // The upgraded database takes the program's writes and records them.
    conexao().definirIdentidade(QStringLiteral("1000001"), QStringLiteral("RH-ESTACAO-01"));
    const qlonglong ultimo =
        conexao()
            .valor(QStringLiteral("SELECT MAX(CODHISTORICO) FROM RECH_HISTORICOSERVIDORES"))
            .toLongLong();
    conexao().executar(QStringLiteral(
        "UPDATE VORK_USUARIOS SET CELULAR = '(91) 90000-0000' WHERE CODUSUARIO = (SELECT "
        "MAX(CODSERVIDOR) FROM VORK_SERVIDORES)"));
    EXPECT_EQ(conexao()
                  .valor(QStringLiteral("SELECT COLUNA || ' ' || USUARIO FROM "
                                        "RECH_HISTORICOSERVIDORES WHERE CODHISTORICO > :U"),
                         {{QStringLiteral("U"), ultimo}})
                  .toString(),
              "CELULAR 1000001");
}

}  // namespace
}  // namespace rh::teste
