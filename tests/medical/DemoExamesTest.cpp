// The demo rows of the medical-exam batches: every table filled, a small
// periodic batch and a general one, and a file that can be written from
// them.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "app/demo/Demo.h"
#include "medical/FixtureExames.h"
#include "medical/arquivo/GeradorArquivoRemessa.h"
#include "support/BancoDeTeste.h"

using namespace rh;

namespace {

class DemoExamesTest : public teste::TesteComBanco {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override {
        return teste::esquemasExames().catalogo();
    }
    void prepararEsquema(db::Conexao& c) override {
        teste::esquemasExames().aplicarMigracoes(c);
        app::preencherDemo(c, 1000, &teste::esquemasExames());
    }
    qlonglong contar(const QString& sql) { return conexao().valor(sql).toLongLong(); }
};

TEST_F(DemoExamesTest, TabelasPreenchidasEArquivoDaRemessaPeriodica) {
    for (const char* tabela : {"RECH_REMESSAS", "RECH_PROCEDIMENTOSGRUPOS", "RECH_PROCEDIMENTOS",
                               "RECH_REMESSASSERVIDORES", "RECH_REMESSASPROCEDIMENTOS"})
        EXPECT_GT(contar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)), 0)
            << tabela;
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_REMESSAS WHERE SEQ_ENVIO = 0"), 2);
    // The general batch: every active servant of the view, one exam each.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_REMESSASPROCEDIMENTOS WHERE CODREMESSA = 2"),
              contar("SELECT COUNT(*) FROM VORK_VW_SERVIDORES WHERE SITUACAO = 'A'"));
    // A new batch gets the next key after the demo's.
    conexao().executar(QStringLiteral("INSERT INTO RECH_REMESSAS (DESCRICAO) VALUES ('NOVA')"));
    EXPECT_EQ(contar("SELECT CODREMESSA FROM RECH_REMESSAS WHERE DESCRICAO = 'NOVA'"), 3);

    QTemporaryDir pasta;
    const medical::ResultadoArquivoRemessa r = medical::GeradorArquivoRemessa(conexao()).gerar(
        {1, pasta.path(), QDate(2026, 3, 1), QStringLiteral("PA")});
    const qint64 registros = r.servidores + r.procedimentos + 2;
    EXPECT_GE(registros, 100);
    EXPECT_LE(registros, 1000);
    EXPECT_EQ(teste::FixtureExames::lerArquivo(r.arquivos[0]).size(),
              registros * 205 + (registros - 1) * 2);
}

}  // namespace
