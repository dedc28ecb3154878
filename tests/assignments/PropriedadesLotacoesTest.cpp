// Random sequences of insert, relocate, correct, delete and transfer on one
// servant (fixed seed): after every step, whatever was accepted or refused,
// the servant has at most one active assignment, active rows have no end
// date and closed rows end on or after their start.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <random>

#include "assignments/FixtureLotacoes.h"
#include "assignments/regras/ErroLotacao.h"
#include "assignments/regras/RegrasLotacoes.h"
#include "assignments/regras/TransferenciaLotacoes.h"

using namespace rh;
using namespace rh::assignments;

namespace {

class PropriedadesLotacoesTest : public teste::FixtureLotacoes {
protected:
    // Returns the codes of all of kAna's rows in ascending order. Each step picks its target from
    // this list, so operations fall on closed rows as well as the active one.
    std::vector<qlonglong> lotacoes() {
        std::vector<qlonglong> r;
        QSqlQuery q = conexao().executar(
            QStringLiteral("SELECT CODLOTACAO FROM RECH_LOTACOES WHERE CODSERVIDOR = :S ORDER BY "
                           "CODLOTACAO"),
            {{QStringLiteral("S"), kAna}});
        while (q.next()) r.push_back(q.value(0).toLongLong());
        return r;
    }
    // The queries name servant 901 directly, while lotacoes() filters by kAna. Both must mean the
    // same servant for these checks to cover the rows the steps change. The step label goes into
    // every failure message, so a broken run shows its sequence, step and operation.
    void verificarInvariantes(const std::string& passo) {
        EXPECT_LE(contar("SELECT COUNT(*) FROM RECH_LOTACOES WHERE CODSERVIDOR = 901 AND "
                         "SITUACAO = 'A'"),
                  1)
            << passo;
        EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_LOTACOES WHERE CODSERVIDOR = 901 AND "
                         "SITUACAO = 'A' AND DATAFINAL IS NOT NULL"),
                  0)
            << passo;
        EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_LOTACOES WHERE CODSERVIDOR = 901 AND "
                         "SITUACAO <> 'A' AND (DATAFINAL IS NULL OR DATAFINAL < DATAINICIO)"),
                  0)
            << passo;
    }
};

TEST_F(PropriedadesLotacoesTest, SequenciasAleatoriasMantemOHistoricoIntegro) {
    // With a fixed seed every run draws the same operations, so a failure comes back with the same
    // step label.
    std::mt19937 sorteio(20261213);
    // Each sequence has 10 steps, so this is 2000 operations on PostgreSQL and 3000 otherwise.
    const int sequencias = ehPostgres() ? 200 : 300;
    RegrasLotacoes regras(conexao());
    TransferenciaLotacoes transferencia(conexao());
    const QDate base(2000, 1, 1);
    // Offsets run from 0 to 8999 days after 2000-01-01, so drawn days fall between 2000-01-01 and
    // 2024-08-21.
    auto dia = [&] { return base.addDays(int(sorteio() % 9000)); };
    // With only two sectors, about half the relocations and transfers target the sector the row
    // already has.
    auto setor = [&] { return (sorteio() % 2) ? kSetorA : kSetorB; };
    int aceitas = 0;

    // Stops after the first sequence that fails, so one broken step does not pile up follow-on
    // failures.
    for (int s = 0; s < sequencias && !HasFailure(); ++s) {
        // Each sequence starts with no history for the servant.
        conexao().executar(QStringLiteral("DELETE FROM RECH_LOTACOES WHERE CODSERVIDOR = 901"));
        for (int passo = 0; passo < 10; ++passo) {
            const auto existentes = lotacoes();
            // With no rows the target is 999999. The rules tests expect operations on that code to
            // be refused, so these steps take the refusal path.
            const qlonglong alguma =
                existentes.empty() ? 999999 : existentes[sorteio() % existentes.size()];
            // The five operations are equally likely: 0 insert, 1 relocate, 2 correct, 3 delete, 4
            // transfer.
            const int operacao = int(sorteio() % 5);
            try {
                switch (operacao) {
                    case 0:
                        regras.inserir({kAna, setor(), dia(), {}, {}});
                        break;
                    case 1:
                        regras.relotar(alguma, {kAna, setor(), dia(), {}, {}});
                        break;
                    case 2: {
                        const QDate inicio = dia();
                        // Two times in three the exit is 0 to 399 days after the start. Otherwise
                        // it is the day before the start, which a closed row must never keep.
                        const QDate saida = (sorteio() % 3) ? inicio.addDays(int(sorteio() % 400))
                                                            : inicio.addDays(-1);
                        // The exit is sent only half the time. The empty QDate covers both the
                        // active-row case and the closed row whose exit is required.
                        regras.corrigir(alguma,
                                        {inicio, {}, {}, (sorteio() % 2) ? saida : QDate()});
                        break;
                    }
                    case 3:
                        regras.excluir(alguma);
                        break;
                    default:
                        // Transfers the one drawn row to a random sector, with kTodasAsUnidades as
                        // the unit.
                        transferencia.transferir(
                            {{alguma}, setor(), kTodasAsUnidades, dia(), {}, {}});
                        break;
                }
                // Counted only when the call returned without throwing ErroLotacao.
                ++aceitas;
            } catch (const ErroLotacao&) {
                // A refusal is a valid outcome; the invariants must hold either way.
            }
            verificarInvariantes("sequência " + std::to_string(s) + ", passo " +
                                 std::to_string(passo) + ", operação " + std::to_string(operacao));
        }
    }
    // The sequences exercise writes, not only refusals.
    EXPECT_GT(aceitas, sequencias * 3);
}

}  // namespace
