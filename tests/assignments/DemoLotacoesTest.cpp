// The demo history of assignments and heads read through the views of this
// subsystem: relocations and relieved heads are there, and the invariants
// the windows rely on hold in the demo too.
#include <gtest/gtest.h>

#include "app/demo/Demo.h"
#include "assignments/esquema/EsquemaLotacoes.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "support/BancoDeTeste.h"

using namespace rh;

namespace {

const nucleo::RegistroEsquemas& esquemas() {
    static const nucleo::RegistroEsquemas r = [] {
        nucleo::RegistroEsquemas e;
        e.adicionar(nucleo::moduloCentral());
        e.adicionar(assignments::moduloLotacoes());
        return e;
    }();
    return r;
}

class DemoLotacoesTest : public teste::TesteComBanco {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override { return esquemas().catalogo(); }
    void prepararEsquema(db::Conexao& c) override {
        esquemas().aplicarMigracoes(c);
        app::preencherDemo(c, 600, &esquemas());
    }
    qlonglong contar(const char* sql) {
        return conexao().valor(QString::fromLatin1(sql)).toLongLong();
    }
};

TEST_F(DemoLotacoesTest, HistoricoComRelotacoesEChefiasDesligadas) {
    EXPECT_GT(contar("SELECT COUNT(*) FROM RECH_VW_LOTACOES WHERE SITUACAO = 'I'"), 50);
    EXPECT_GT(contar("SELECT COUNT(*) FROM RECH_VW_RESPONSAVEIS_SEMFILTRO WHERE SITUACAO = "
                     "'DESLIGADO'"),
              5);
    EXPECT_GT(contar("SELECT COUNT(*) FROM RECH_VW_RESPONSAVEIS WHERE SITUACAO = 'ATIVO'"), 5);
    // Every head record has its servant and sector in the view.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_VW_RESPONSAVEIS_SEMFILTRO WHERE NOMESERVIDOR IS "
                     "NULL OR NOMESETOR IS NULL"),
              0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_LOTACOES WHERE (SITUACAO = 'A') <> (DATAFINAL IS "
                     "NULL) OR DATAFINAL < DATAINICIO"),
              0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_RESPONSAVEIS WHERE SITUACAO = 'DESLIGADO' AND "
                     "DATAEXCLUSAO IS NULL"),
              0);
}

}  // namespace
