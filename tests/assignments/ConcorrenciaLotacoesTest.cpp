// Two clients relocate (or insert for, or correct) the same servant at
// once, on PostgreSQL: the first holds its transaction open while the
// second runs; exactly one succeeds, the other reads the window's message,
// and the servant's history has no gap, no overlap and one active row.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "assignments/FixtureLotacoes.h"
#include "assignments/regras/ErroLotacao.h"
#include "assignments/regras/RegrasLotacoes.h"

using namespace rh;
using namespace rh::assignments;

namespace {

class ConcorrenciaLotacoesTest : public teste::FixtureLotacoes {
protected:
    void SetUp() override {
        FixtureLotacoes::SetUp();
        if (IsSkipped()) return;
        if (!ehPostgres()) GTEST_SKIP() << "dois clientes ao mesmo tempo: só no PostgreSQL";
    }

    // The first client runs `primeira` in a transaction it keeps open for a
    // moment after the second client has started `segunda` on its own
    // connection; returns the second client's refusal (empty when none).
    QString corrida(const std::function<void(RegrasLotacoes&)>& primeira,
                    const std::function<void(RegrasLotacoes&)>& segunda) {
        std::atomic<bool> primeiraGravou{false};
        QString recusa, falha;
        std::thread outro([&] {
            auto c = banco().conectar();
            RegrasLotacoes regras(*c);
            while (!primeiraGravou) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            try {
                segunda(regras);
            } catch (const ErroLotacao& e) {
                recusa = e.mensagem();
            } catch (const std::exception& e) {
                falha = QString::fromUtf8(e.what());
            }
        });
        {
            auto c = banco().conectar();
            RegrasLotacoes regras(*c);
            c->iniciar();
            primeira(regras);
            primeiraGravou = true;
            // The second client is now blocked on our rows.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            c->confirmar();
        }
        outro.join();
        EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
        return recusa;
    }

    // No gap, no overlap: each closed row ends on the day the next starts.
    void esperarHistoricoContinuo(int servidor) {
        const QStringList linhas = historico(servidor);
        ASSERT_FALSE(linhas.isEmpty());
        for (int i = 0; i + 1 < linhas.size(); ++i)
            EXPECT_EQ(linhas[i].section('|', 2, 2), linhas[i + 1].section('|', 1, 1))
                << linhas.join(' ').toStdString();
        EXPECT_EQ(linhas.filter(QStringLiteral("|A")).size(), 1);
        EXPECT_TRUE(linhas.last().endsWith(QStringLiteral("||A")));
    }
};

TEST_F(ConcorrenciaLotacoesTest, DuasRelotacoesDoMesmoServidor) {
    const qlonglong atual =
        RegrasLotacoes(conexao()).inserir({kAna, kSetorA, QDate(2005, 3, 1), {}, {}});
    const QString recusa = corrida(
        [&](RegrasLotacoes& r) {
            r.relotar(atual, {0, kSetorB, QDate(2008, 3, 10), {}, {}});
        },
        [&](RegrasLotacoes& r) {
            r.relotar(atual, {0, kSetorA, QDate(2009, 1, 2), {}, {}});
        });
    EXPECT_EQ(recusa, mensagens::kLotacaoEncerrada);
    esperarHistoricoContinuo(kAna);
    EXPECT_EQ(historico(kAna).size(), 2);
}

// The correction of the row shown as active, while another client closes
// it by a relocation: the correction decides from the row it has locked,
// finds it closed and is refused; the closed row keeps its end date (it
// was left a closed row without one, and neither client was told).
TEST_F(ConcorrenciaLotacoesTest, CorrecaoDuranteRelotacaoNaoApagaOFimDaLinhaEncerrada) {
    const qlonglong atual =
        RegrasLotacoes(conexao()).inserir({kAna, kSetorA, QDate(2005, 3, 1), {}, {}});
    const QString recusa = corrida(
        [&](RegrasLotacoes& r) {
            r.relotar(atual, {0, kSetorB, QDate(2008, 3, 10), {}, {}});
        },
        [&](RegrasLotacoes& r) {
            r.corrigir(atual,
                       {QDate(2005, 3, 2), QStringLiteral("5/2005"), {}, {}, QStringLiteral("A")});
        });
    EXPECT_EQ(recusa, mensagens::kLotacaoAlterada);
    esperarHistoricoContinuo(kAna);
    EXPECT_EQ(historico(kAna).first(), QStringLiteral("%1|2005-03-01|2008-03-10|I").arg(kSetorA));
}

TEST_F(ConcorrenciaLotacoesTest, DuasInsercoesDoMesmoServidor) {
    const QString recusa = corrida(
        [&](RegrasLotacoes& r) {
            r.inserir({kBruno, kSetorA, QDate(2010, 1, 4), {}, {}});
        },
        [&](RegrasLotacoes& r) {
            r.inserir({kBruno, kSetorB, QDate(2010, 1, 4), {}, {}});
        });
    EXPECT_EQ(recusa, mensagens::kJaLotado);
    esperarHistoricoContinuo(kBruno);
    EXPECT_EQ(historico(kBruno), QStringList{QStringLiteral("%1|2010-01-04||A").arg(kSetorA)});
}

}  // namespace
