// The activity-payment tables on each backend: amounts read back exactly as
// written, the invariants the database keeps (one active highest salary,
// payments of an existing activity and servant, one per servant and
// activity), and demo payments that recompute exactly from their inputs.
#include <gtest/gtest.h>

#include "app/demo/Demo.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "payments/esquema/EsquemaPagamentos.h"
#include "payments/regras/CalculoPagamento.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/db/Migracoes.h"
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
        // negative hours, rates, amounts, percentages, minimum or salary
        "UPDATE RECH_PGTO_ATIVIDADES SET QTDEHORAS = '-1.00' WHERE CODATIVIDADE = 1",
        "UPDATE RECH_PGTO_ATIVIDADES SET HORAMAXTRABALHADA = '-0.01' WHERE CODATIVIDADE = 1",
        "UPDATE RECH_PGTO_ATIVIDADES SET VALOR = '-2200.00' WHERE CODATIVIDADE = 1",
        "UPDATE RECH_PERCENTUAIS_ATIVIDADES SET PERCENTUAL = '-2.2000'",
        "UPDATE RECH_PERCENTUAIS_ATIVIDADES SET VALORMINIMO = '-150.00'",
        "INSERT INTO RECH_MAIORVENCIMENTO (VENCIMENTO, SITUACAO) VALUES ('-1.00', 'I')",
        // "em vigor" outside its codes
        "UPDATE RECH_ATIVIDADES_MASTER SET EM_VIGOR = 's'",
    };
    for (const char* sql : recusados) {
        db::GuardaTransacao guarda(conexao());
        EXPECT_ANY_THROW(conexao().executar(QString::fromLatin1(sql))) << sql;
    }
    // Inactive rows are free.
    EXPECT_NO_THROW(conexao().executar(QStringLiteral(
        "INSERT INTO RECH_MAIORVENCIMENTO (VENCIMENTO, SITUACAO) VALUES ('12000.00', 'I')")));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_MAIORVENCIMENTO WHERE SITUACAO = 'A'"), 1);
}

// A database of the earlier version with a negative amount: the migration
// that brings the rules stops, names the table, the rule and the rows, and
// changes nothing.
TEST_F(EsquemaPagamentosTest, MigracaoDasRegrasParaSobreValorNegativo) {
    // The same database as it was before the rules: the triggers or
    // constraints of migration 2 removed and its record with them.
    const auto regras = payments::regrasPagamentos();
    for (const auto& r : regras) {
        if (ehPostgres())
            conexao().executar("ALTER TABLE " + r.tabela + " DROP CONSTRAINT " + r.nome);
        else
            for (const char* s : {"_I", "_A"})
                conexao().executar("DROP TRIGGER TRG_REGRA_" + r.nome + s);
    }
    conexao().executar(
        QStringLiteral("DELETE FROM RECH_MIGRACOES WHERE MODULO = 'pagamentos' AND VERSAO = 2"));
    conexao().executar(
        QStringLiteral("UPDATE RECH_PGTO_ATIVIDADES SET VALOR = '-5.00' WHERE CODATIVIDADE = 1"));
    const qlonglong negativos =
        contar("SELECT COUNT(*) FROM RECH_PGTO_ATIVIDADES WHERE CODATIVIDADE = 1");
    try {
        esquemasPagamentos().aplicarMigracoes(conexao());
        FAIL() << "a migração deveria parar";
    } catch (const db::ErroBanco& e) {
        EXPECT_TRUE(e.mensagem().contains(
            QStringLiteral("RECH_PGTO_ATIVIDADES: %1 linha(s) contra a regra CK_PGTO_VALOR (o "
                           "valor de um pagamento não é negativo)")
                .arg(negativos)))
            << e.mensagem().toStdString();
    }
    EXPECT_EQ(db::Migrador(conexao()).versaoAplicada(payments::kModuloPagamentos), 1);
    EXPECT_NO_THROW(conexao().executar(QStringLiteral(
        "UPDATE RECH_PGTO_ATIVIDADES SET QTDEHORAS = '-1.00' WHERE CODATIVIDADE = 2")));
}

}  // namespace
