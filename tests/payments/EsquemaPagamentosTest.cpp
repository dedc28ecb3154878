// The activity-payment tables on each backend: amounts read back exactly as
// written, the invariants the database keeps (one active highest salary,
// payments of an existing activity and servant, one per servant and
// activity), and demo payments that recompute exactly from their inputs.
#include <gtest/gtest.h>

#include "app/demo/Demo.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "payments/esquema/EsquemaPagamentos.h"
#include "payments/regras/CalculoPagamento.h"
#include "payments/regras/GravacaoMaiorVencimento.h"
#include "platform/db/Conexao.h"
#include "support/BancoDeTeste.h"

using namespace rh;
using numero::Decimal;

namespace {

const nucleo::RegistroEsquemas& esquemasPagamentos() {
    static const nucleo::RegistroEsquemas r = [] {
        nucleo::RegistroEsquemas e;
        e.adicionar(nucleo::moduloCentral());
        e.adicionar(payments::moduloPagamentos());
        return e;
    }();
    return r;
}

class EsquemaPagamentosTest : public teste::TesteComBanco {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override {
        return esquemasPagamentos().catalogo();
    }
    void prepararEsquema(db::Conexao& c) override {
        esquemasPagamentos().aplicarMigracoes(c);
        app::preencherDemo(c, 200, &esquemasPagamentos());
    }
    qlonglong contar(const QString& sql) { return conexao().valor(sql).toLongLong(); }
    Decimal decimal(const QVariant& v) {
        const auto d = Decimal::lerBanco(v.toString());
        EXPECT_TRUE(d.has_value()) << v.toString().toStdString();
        return d.value_or(Decimal());
    }
};

TEST_F(EsquemaPagamentosTest, DemoPreencheTodasAsTabelas) {
    for (const char* tabela : {"RECH_DECRETOS", "RECH_PORTARIAS", "RECH_ATIVIDADES_MASTER",
                               "RECH_PERCENTUAIS_ATIVIDADES", "RECH_MAIORVENCIMENTO",
                               "RECH_ATIVIDADES", "RECH_PGTO_ATIVIDADES"})
        EXPECT_GT(contar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)), 0)
            << tabela;
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_MAIORVENCIMENTO WHERE SITUACAO = 'A'"), 1);
    // New rows get the keys after the demo's.
    conexao().executar(QStringLiteral(
        "INSERT INTO RECH_MAIORVENCIMENTO (VENCIMENTO, SITUACAO) VALUES ('11000.00', 'I')"));
    EXPECT_EQ(contar("SELECT MAX(CODMAIORVENCIMENTO) FROM RECH_MAIORVENCIMENTO"), 4);
}

TEST_F(EsquemaPagamentosTest, CadaValorGravadoRecalculaExatamente) {
    // One query: every payment with the inputs that valued it.
    auto q = conexao().executar(QStringLiteral(
        "SELECT CAST(P.QTDEHORAS AS VARCHAR(30)), CAST(R.PERCENTUAL AS VARCHAR(30)), "
        "CAST(R.VALORMINIMO AS VARCHAR(30)), CAST(M.VENCIMENTO AS VARCHAR(30)), "
        "CAST(P.HORAMAXTRABALHADA AS VARCHAR(30)), CAST(P.VALOR AS VARCHAR(30)) "
        "FROM RECH_PGTO_ATIVIDADES P "
        "JOIN RECH_ATIVIDADES A ON A.CODATIVIDADE = P.CODATIVIDADE "
        "JOIN RECH_PERCENTUAIS_ATIVIDADES R ON R.CODPERCENTUAL_ATIVIDADE = "
        "A.CODPERCENTUAL_ATIVIDADE "
        "JOIN RECH_MAIORVENCIMENTO M ON M.CODMAIORVENCIMENTO = P.CODMAIORVENCIMENTO"));
    int pagamentos = 0;
    while (q.next()) {
        ++pagamentos;
        payments::EntradaPagamento e{decimal(q.value(1)), decimal(q.value(3)), decimal(q.value(0)),
                                     std::nullopt};
        if (!q.value(2).isNull()) e.valorMinimo = decimal(q.value(2));
        const auto r = payments::CalculoPagamento::calcular(e);
        EXPECT_EQ(r.horaMaxTrabalhadaGravada, decimal(q.value(4)));
        EXPECT_EQ(r.valorGravado, decimal(q.value(5)));
    }
    EXPECT_EQ(pagamentos, contar("SELECT COUNT(*) FROM RECH_PGTO_ATIVIDADES"));
    EXPECT_GT(pagamentos, 0);
}

TEST_F(EsquemaPagamentosTest, ValoresDecimaisVoltamComoForamGravados) {
    for (const char* valor : {"99999999.99", "0.01", "12345678.91", "0.10"}) {
        conexao().executar(QStringLiteral("UPDATE RECH_PGTO_ATIVIDADES SET VALOR = :V"),
                           {{QStringLiteral("V"), QString::fromLatin1(valor)}});
        const QVariant lido =
            conexao().valor(QStringLiteral("SELECT CAST(MAX(VALOR) AS VARCHAR(30)) FROM "
                                           "RECH_PGTO_ATIVIDADES"));
        EXPECT_EQ(lido.toString(), QString::fromLatin1(valor));
    }
}

TEST_F(EsquemaPagamentosTest, BancoRecusaOQueQuebraAsRegras) {
    const char* recusados[] = {
        // a second active highest salary
        "INSERT INTO RECH_MAIORVENCIMENTO (VENCIMENTO, SITUACAO) VALUES ('12000.00', 'A')",
        // a payment of an activity or a servant that does not exist
        "INSERT INTO RECH_PGTO_ATIVIDADES (CODATIVIDADE, CODSERVIDOR, QTDEHORAS, VALOR) "
        "SELECT 999, MIN(CODUSUARIO), '1.00', '1.00' FROM VORK_USUARIOS",
        "INSERT INTO RECH_PGTO_ATIVIDADES (CODATIVIDADE, CODSERVIDOR, QTDEHORAS, VALOR) "
        "VALUES (1, 987654321, '1.00', '1.00')",
        // a second payment of the same servant in the same activity
        "INSERT INTO RECH_PGTO_ATIVIDADES (CODATIVIDADE, CODSERVIDOR, QTDEHORAS, VALOR) "
        "SELECT CODATIVIDADE, CODSERVIDOR, '1.00', '1.00' FROM RECH_PGTO_ATIVIDADES "
        "WHERE CODATIVIDADE = 1 AND CODSERVIDOR = (SELECT MIN(CODSERVIDOR) FROM "
        "RECH_PGTO_ATIVIDADES WHERE CODATIVIDADE = 1)",
        // a decree that still has ordinances, an activity that still has payments
        "DELETE FROM RECH_DECRETOS WHERE CODDECRETO = 2",
        "DELETE FROM RECH_ATIVIDADES WHERE CODATIVIDADE = 1",
    };
    for (const char* sql : recusados)
        EXPECT_ANY_THROW(conexao().executar(QString::fromLatin1(sql))) << sql;
    // Inactive rows are free.
    EXPECT_NO_THROW(conexao().executar(QStringLiteral(
        "INSERT INTO RECH_MAIORVENCIMENTO (VENCIMENTO, SITUACAO) VALUES ('12000.00', 'I')")));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_MAIORVENCIMENTO WHERE SITUACAO = 'A'"), 1);
}

TEST_F(EsquemaPagamentosTest, MaiorVencimentoAtivoFicaUnico) {
    payments::GravacaoMaiorVencimento gravacao(conexao());
    const auto ativos = [this] {
        return contar("SELECT CODMAIORVENCIMENTO FROM RECH_MAIORVENCIMENTO WHERE SITUACAO = 'A'");
    };
    const Decimal vencimento = *Decimal::lerDigitado(QStringLiteral("11.234,56"));
    // A new inactive row changes no other row; its code comes from the database.
    EXPECT_EQ(gravacao.gravar({std::nullopt, vencimento, QDate(2027, 1, 1), {}, "I"}), 4);
    EXPECT_EQ(ativos(), 3);
    // A new active row leaves itself the only active one.
    EXPECT_EQ(gravacao.gravar({std::nullopt, vencimento, {}, {}, "A"}), 5);
    EXPECT_EQ(ativos(), 5);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_MAIORVENCIMENTO WHERE SITUACAO = 'A'"), 1);
    EXPECT_EQ(conexao()
                  .valor(QStringLiteral("SELECT CAST(VENCIMENTO AS VARCHAR(30)) FROM "
                                        "RECH_MAIORVENCIMENTO WHERE CODMAIORVENCIMENTO = 5"))
                  .toString(),
              QStringLiteral("11234.56"));
    // An existing row made active again.
    gravacao.gravar({1, *Decimal::lerBanco(QStringLiteral("9867.34")), {}, {}, "A"});
    EXPECT_EQ(ativos(), 1);
}

TEST_F(EsquemaPagamentosTest, MaiorVencimentoRecusadoNaoDeixaNadaPendente) {
    payments::GravacaoMaiorVencimento gravacao(conexao());
    // The window holds its edit transaction; a save refused for a missing
    // field must not leave the other rows deactivated in it.
    conexao().iniciarNivel();
    try {
        gravacao.gravar({std::nullopt, std::nullopt, {}, {}, "A"});
        ADD_FAILURE() << "deveria recusar";
    } catch (const erros::ErroValidacao& e) {
        EXPECT_EQ(e.mensagem(),
                  QStringLiteral("O campo VENCIMENTO deve ser preenchido obrigatoriamente!"));
    }
    EXPECT_THROW(gravacao.gravar({std::nullopt, Decimal::deInteiro(1), {}, {}, ""}),
                 erros::ErroValidacao);
    conexao().confirmarNivel();
    EXPECT_EQ(contar("SELECT CODMAIORVENCIMENTO FROM RECH_MAIORVENCIMENTO WHERE SITUACAO = 'A'"),
              3);
}

}  // namespace
