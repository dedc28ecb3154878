// The writes of activities and payments, without windows, on a real
// database with the demo rows: a payment's amount is always its hours times
// its rate, computed from the stored inputs; a payment is written only under
// its own key (a servant already paid in the activity is never written
// over); refusals write nothing; a database failure leaves nothing behind.
#include <gtest/gtest.h>

#include <functional>

#include "payments/FixturePagamentos.h"
#include "payments/regras/RegrasAtividades.h"
#include "platform/db/ErroBanco.h"

using namespace rh;
using namespace rh::payments;
using numero::Decimal;

namespace {

// These helpers turn a stored payment row into one comparable string, and build the same string
// from the stored inputs through CalculoPagamento. Each write is then checked against that
// separate computation rather than against hard-coded figures.
class RegrasAtividadesTest : public teste::FixturePagamentos {
protected:
    static constexpr qlonglong kSalario = 3;  // the demo's active highest salary

    // "QTDEHORAS|HORAMAXTRABALHADA|VALOR|CODMAIORVENCIMENTO", empty when absent.
    QString pagamento(qlonglong atividade, qlonglong servidor) {
        auto q = conexao().executar(
            QStringLiteral("SELECT CAST(QTDEHORAS AS VARCHAR(30)), CAST(HORAMAXTRABALHADA AS "
                           "VARCHAR(30)), CAST(VALOR AS VARCHAR(30)), CODMAIORVENCIMENTO FROM "
                           "RECH_PGTO_ATIVIDADES WHERE CODATIVIDADE = :A AND CODSERVIDOR = :S"),
            {{QStringLiteral("A"), atividade}, {QStringLiteral("S"), servidor}});
        // An absent row gives an empty string, which the tests use to show that a payment was
        // removed or moved.
        if (!q.next()) return {};
        return QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString()}
            .join('|');
    }
    // The figures `horas` get in `atividade` with `salario`, as the window's
    // computation gives them.
    QString esperado(qlonglong atividade, const char* horas, qlonglong salario) {
        // Joins the activity to its percentage row and picks the salary row by code through the
        // cross join. The salary is a parameter so a test can value hours with the row that a
        // stored payment already uses.
        auto q = conexao().executar(
            QStringLiteral("SELECT CAST(P.PERCENTUAL AS VARCHAR(30)), CAST(P.VALORMINIMO AS "
                           "VARCHAR(30)), CAST(M.VENCIMENTO AS VARCHAR(30)) FROM RECH_ATIVIDADES "
                           "A JOIN RECH_PERCENTUAIS_ATIVIDADES P ON P.CODPERCENTUAL_ATIVIDADE = "
                           "A.CODPERCENTUAL_ATIVIDADE, RECH_MAIORVENCIMENTO M WHERE "
                           "A.CODATIVIDADE = :A AND M.CODMAIORVENCIMENTO = :M"),
            {{QStringLiteral("A"), atividade}, {QStringLiteral("M"), salario}});
        EXPECT_TRUE(q.next());
        // The inputs go in the order percentage, salary, hours. There is no minimum unless the
        // percentage row has one.
        EntradaPagamento e{*Decimal::lerBanco(q.value(0).toString()),
                           *Decimal::lerBanco(q.value(2).toString()), dec(horas), std::nullopt};
        if (!q.value(1).isNull()) e.valorMinimo = Decimal::lerBanco(q.value(1).toString());
        const ResultadoPagamento r = CalculoPagamento::calcular(e);
        // Hours are written to two places and the salary code as an integer, so this string can
        // equal pagamento's output column by column.
        return QStringList{dec(horas).textoBanco(2), r.horaMaxTrabalhadaGravada.textoBanco(2),
                           r.valorGravado.textoBanco(2), QString::number(salario)}
            .join('|');
    }
    // Returns the servant code at position n (counting from 0) among those already paid in the
    // activity, in ascending order. n goes into OFFSET as text, not as a bound parameter.
    qlonglong pagos(qlonglong atividade, int n) {
        return contar(QStringLiteral("SELECT CODSERVIDOR FROM RECH_PGTO_ATIVIDADES WHERE "
                                     "CODATIVIDADE = :A ORDER BY CODSERVIDOR LIMIT 1 OFFSET %1")
                          .arg(n),
                      {{QStringLiteral("A"), atividade}});
    }
    // Returns the lowest servant code with no payment in the activity. Called again after an
    // insert, it gives the next unpaid servant.
    qlonglong naoPago(qlonglong atividade) {
        return contar(QStringLiteral(
                          "SELECT MIN(CODUSUARIO) FROM RECH_VW_SERVIDORES WHERE CODUSUARIO NOT IN "
                          "(SELECT CODSERVIDOR FROM RECH_PGTO_ATIVIDADES WHERE CODATIVIDADE = :A)"),
                      {{QStringLiteral("A"), atividade}});
    }
    // Returns the refusal's message, or an empty string when the operation completed. Any other
    // exception, such as ErroBanco, goes on to the test.
    static QString recusa(const std::function<void()>& operacao) {
        try {
            operacao();
        } catch (const RecusaPagamento& e) {
            return e.mensagem();
        }
        return {};
    }
    // The salary defaults to the demo's active row. Passing std::nullopt sends no salary at all.
    static Pagamento pag(qlonglong atividade, qlonglong servidor, const char* horas,
                         std::optional<qlonglong> salario = kSalario) {
        return {atividade, servidor, dec(horas), salario};
    }
};

TEST_F(RegrasAtividadesTest, PagamentoSoPorSuaChaveESempreHorasVezesTaxa) {
    RegrasAtividades r(conexao());
    const qlonglong a = 1, novo = naoPago(a);
    // A first payment for an unpaid servant must be stored with the figures the computation gives
    // for 10 hours.
    r.incluirPagamento(pag(a, novo, "10"));
    EXPECT_EQ(pagamento(a, novo), esperado(a, "10", kSalario));

    // These are the first two paid servants by code. After the insert above, either one could be
    // novo, so the next assertion rules that out for ja.
    const qlonglong ja = pagos(a, 0), outro = pagos(a, 1);
    ASSERT_NE(ja, novo);
    const QString antesJa = pagamento(a, ja), antesOutro = pagamento(a, outro);
    // A second payment of a servant already paid; moving a payment onto one.
    EXPECT_EQ(recusa([&] { r.incluirPagamento(pag(a, ja, "3")); }), mensagens::kJaTemPagamento);
    // Moving novo's payment onto the key of ja is refused in the same way. The next two checks
    // show that neither row changed.
    EXPECT_EQ(recusa([&] {
                  r.alterarPagamento({a, novo}, pag(a, ja, "3"));
              }),
              mensagens::kJaTemPagamento);
    EXPECT_EQ(pagamento(a, ja), antesJa);
    EXPECT_EQ(pagamento(a, novo), esperado(a, "10", kSalario));

    // New hours are valued again; a move keeps the payment one payment.
    r.alterarPagamento({a, novo}, pag(a, novo, "7.5"));
    EXPECT_EQ(pagamento(a, novo), esperado(a, "7.5", kSalario));
    const qlonglong terceiro = naoPago(a);
    // Changing the servant in the key moves the row. The old key disappears, the new one is valued
    // with the new hours, and an unrelated payment stays as it was.
    r.alterarPagamento({a, novo}, pag(a, terceiro, "2"));
    EXPECT_TRUE(pagamento(a, novo).isEmpty());
    EXPECT_EQ(pagamento(a, terceiro), esperado(a, "2", kSalario));
    EXPECT_EQ(pagamento(a, outro), antesOutro);

    r.excluirPagamento({a, terceiro});
    EXPECT_TRUE(pagamento(a, terceiro).isEmpty());
    // A second delete and an edit of the removed key are both refused as a payment that does not
    // exist.
    EXPECT_EQ(recusa([&] { r.excluirPagamento({a, terceiro}); }), mensagens::kPagamentoNaoExiste);
    EXPECT_EQ(recusa([&] {
                  r.alterarPagamento({a, terceiro}, pag(a, terceiro, "1"));
              }),
              mensagens::kPagamentoNaoExiste);
    // After all the writes and refusals, no transaction is left open on the connection.
    EXPECT_FALSE(conexao().emTransacao());
}

// Without a salary row: a new payment cannot be valued; an existing one
// keeps the row it was valued with.
TEST_F(RegrasAtividadesTest, SemSalarioOPagamentoGuardadoUsaOSeu) {
    RegrasAtividades r(conexao());
    const qlonglong a = 2, ja = pagos(a, 0), novo = naoPago(a);
    // The salary code stored with ja's payment, which an edit without a salary must reuse.
    const qlonglong seu = contar(QStringLiteral("SELECT CODMAIORVENCIMENTO FROM "
                                                "RECH_PGTO_ATIVIDADES WHERE CODATIVIDADE = 2 AND "
                                                "CODSERVIDOR = :S"),
                                 {{QStringLiteral("S"), ja}});
    // A new payment sent without a salary cannot be valued, so it is refused before anything is
    // written.
    EXPECT_EQ(recusa([&] { r.incluirPagamento(pag(a, novo, "4", std::nullopt)); }),
              mensagens::kValorObrigatorio);
    // An edit without a salary values the new hours with the stored row seu, not with the active
    // one.
    r.alterarPagamento({a, ja}, pag(a, ja, "4", std::nullopt));
    EXPECT_EQ(pagamento(a, ja), esperado(a, "4", seu));
    EXPECT_EQ(recusa([&] {
                  r.alterarPagamento({a, ja}, pag(a, ja, "-1"));
              }),
              mensagens::kHorasNegativas);
    EXPECT_EQ(recusa([&] {
                  // Servant code 0 counts as no servant.
                  r.incluirPagamento({a, 0, dec("1"), kSalario});
              }),
              mensagens::kServidorObrigatorio);
}

TEST_F(RegrasAtividadesTest, AtividadesGravadasEExcluidas) {
    RegrasAtividades r(conexao());
    // With no code the activity is new. Its percentage row is 5.
    Atividade nova{std::nullopt,
                   5,
                   QStringLiteral("BANCA DE CONCURSO"),
                   QStringLiteral("9/2026"),
                   QDate(2026, 6, 2),
                   QStringLiteral("23000.9/2026")};
    // The code comes from the database and follows the demo's six activities.
    const qlonglong codigo = r.gravarAtividade(nova);
    EXPECT_GT(codigo, 6);  // the database's
    nova.codigo = codigo;
    nova.descricao = QStringLiteral("BANCA DE CONCURSO DOCENTE");
    // With the code set, the same call updates that row and returns the same code.
    EXPECT_EQ(r.gravarAtividade(nova), codigo);
    EXPECT_EQ(conexao()
                  .valor(QStringLiteral("SELECT DESCRATIVIDADE FROM RECH_ATIVIDADES WHERE "
                                        "CODATIVIDADE = :C"),
                         {{QStringLiteral("C"), codigo}})
                  .toString(),
              "BANCA DE CONCURSO DOCENTE");
    // Percentage code 0 counts as missing.
    nova.codPercentual = 0;
    EXPECT_EQ(recusa([&] { r.gravarAtividade(nova); }), mensagens::kPercentualObrigatorio);
    // Activity 1 has demo payments, so deleting it is refused.
    EXPECT_EQ(recusa([&] { r.excluirAtividade(1); }), mensagens::kAtividadeComPagamentos);
    r.excluirAtividade(codigo);
    EXPECT_EQ(recusa([&] { r.excluirAtividade(codigo); }), mensagens::kAtividadeNaoExiste);
    nova.codPercentual = 5;
    // Saving under the deleted code, even with a valid percentage, is refused and does not insert
    // the activity again.
    EXPECT_EQ(recusa([&] { r.gravarAtividade(nova); }), mensagens::kAtividadeNaoExiste);
}

// A failed write inside a transaction already open (the window's edit)
// undoes only itself, and the transaction goes on, on PostgreSQL too.
TEST_F(RegrasAtividadesTest, RecusaDoBancoDentroDaEdicaoDesfazSoAEscrita) {
    // Sets up a trigger on each backend that rejects every insert into the payments table, to
    // force a database error in the middle of a write.
    conexao().executar(
        ehPostgres()
            ? QStringLiteral("CREATE FUNCTION RECUSA() RETURNS trigger AS $$ BEGIN RAISE "
                             "EXCEPTION 'recusada'; END $$ LANGUAGE plpgsql; CREATE TRIGGER "
                             "TR_RECUSA BEFORE INSERT ON RECH_PGTO_ATIVIDADES FOR EACH ROW "
                             "EXECUTE FUNCTION RECUSA()")
            : QStringLiteral("CREATE TRIGGER TR_RECUSA BEFORE INSERT ON RECH_PGTO_ATIVIDADES "
                             "BEGIN SELECT RAISE(ABORT, 'recusada'); END"));
    RegrasAtividades r(conexao());
    const qlonglong pagamentos =
        contar(QStringLiteral("SELECT COUNT(*) FROM RECH_PGTO_ATIVIDADES"));
    // Opens an outer level, as the window's edit does, before the write that will fail.
    conexao().iniciarNivel();
    EXPECT_THROW(r.incluirPagamento(pag(1, naoPago(1), "1")), db::ErroBanco);
    // The count is unchanged while the outer level is still open, so the failed insert was undone
    // by itself.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECH_PGTO_ATIVIDADES")), pagamentos);
    // Abandoning the outer level closes it, and no transaction remains.
    conexao().abandonarNivel();
    EXPECT_FALSE(conexao().emTransacao());
}

}  // namespace
