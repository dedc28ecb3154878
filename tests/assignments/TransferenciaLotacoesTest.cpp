// The transfer of several servants at once: dates (the new assignment
// starts the day after), the servant's unit, closed assignments skipped
// and named, the refusals, and all or nothing when the database fails.
#include <gtest/gtest.h>

#include "assignments/FixtureLotacoes.h"
#include "assignments/regras/ErroLotacao.h"
#include "assignments/regras/RegrasLotacoes.h"
#include "assignments/regras/TransferenciaLotacoes.h"
#include "platform/db/ErroBanco.h"

using namespace rh;
using namespace rh::assignments;

namespace {

// The fixture gives each test open assignments in kSetorA for ANA and BRUNO, plus CARLA's first
// assignment, which is already closed because she was reassigned to kSetorB.
class TransferenciaLotacoesTest : public teste::FixtureLotacoes {
protected:
    void SetUp() override {
        FixtureLotacoes::SetUp();
        // A skip in the base SetUp ends this SetUp too, so no rows are inserted when the base
        // fixture gave up.
        if (IsSkipped()) return;
        RegrasLotacoes regras(conexao());
        // The returned assignment codes are kept so that tests can select these rows by code.
        m_ana = regras.inserir({kAna, kSetorA, QDate(2005, 3, 1), {}, {}});
        m_bruno = regras.inserir({kBruno, kSetorA, QDate(2006, 4, 2), {}, {}});
        // CARLA's row in the sector is history: she moved on in 2007.
        m_carlaAntiga = regras.inserir({kCarla, kSetorA, QDate(2004, 1, 5), {}, {}});
        // Reassigning CARLA closes m_carlaAntiga, so that every transfer test has a closed row to
        // select.
        regras.relotar(m_carlaAntiga, {0, kSetorB, QDate(2007, 6, 1), {}, {}});
    }
    // Builds a request to kSetorB for the given selection and unit, with transfer date 2008-03-10
    // and ordinance "77/2008" dated 2008-03-05. The tests expect the old row to end on 2008-03-10
    // and the new one to start on 2008-03-11.
    PedidoTransferencia pedido(std::vector<qlonglong> lotacoes, int unidade) {
        return {std::move(lotacoes),       kSetorB,          unidade, QDate(2008, 3, 10),
                QStringLiteral("77/2008"), QDate(2008, 3, 5)};
    }
    // contar returns the query's single number, here the servant's CODUNIDADE.
    qlonglong unidadeDe(int servidor) {
        return contar("SELECT CODUNIDADE FROM VORK_SERVIDORES WHERE CODSERVIDOR = :S",
                      {{"S", servidor}});
    }
    qlonglong m_ana = 0, m_bruno = 0, m_carlaAntiga = 0;
};

// Three selected, one of them closed: two move, CARLA is named as skipped, and her history and
// unit stay as they were.
TEST_F(TransferenciaLotacoesTest, MoveAsAbertasEPulaAsEncerradas) {
    const QStringList carlaAntes = historico(kCarla);
    const ResultadoTransferencia r = TransferenciaLotacoes(conexao()).transferir(
        pedido({m_ana, m_bruno, m_carlaAntiga}, kUnidadeB));
    EXPECT_EQ(r.transferidos, 2);
    EXPECT_EQ(r.encerradas, QStringList{QStringLiteral("CARLA")});
    EXPECT_TRUE(r.mensagem().startsWith(mensagens::kTransferidos));
    EXPECT_TRUE(r.mensagem().contains(QStringLiteral("CARLA")));
    // ANA's old row ends on the transfer date and is marked I. The new row in kSetorB starts a day
    // later and is marked A.
    EXPECT_EQ(historico(kAna),
              (QStringList{QStringLiteral("%1|2005-03-01|2008-03-10|I").arg(kSetorA),
                           QStringLiteral("%1|2008-03-11||A").arg(kSetorB)}));
    EXPECT_EQ(historico(kCarla), carlaAntes);
    EXPECT_EQ(unidadeDe(kAna), kUnidadeB);
    EXPECT_EQ(unidadeDe(kBruno), kUnidadeB);
    EXPECT_EQ(unidadeDe(kCarla), 1);
    // Exactly two rows carry the ordinance number with a date, one for each servant moved, so the
    // skipped CARLA got none.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_LOTACOES WHERE NRPORTARIA = '77/2008' AND "
                     "DTPORTARIA IS NOT NULL"),
              2);
}

// The servants are named in the order of the selection; an assignment
// selected twice moves once (the second time it is already closed), and one
// new assignment per servant moved, in that order.
TEST_F(TransferenciaLotacoesTest, OrdemDaSelecaoEUmaLotacaoEscolhidaDuasVezes) {
    // BRUNO is selected first and again last. ANA is in between.
    const ResultadoTransferencia r =
        TransferenciaLotacoes(conexao()).transferir(pedido({m_bruno, m_ana, m_bruno}, kUnidadeB));
    EXPECT_EQ(r.transferidos, 2);
    EXPECT_EQ(r.nomesTransferidos,
              (QStringList{QStringLiteral("BRUNO"), QStringLiteral("ANA MARIA")}));
    EXPECT_EQ(r.encerradas, QStringList{QStringLiteral("BRUNO")});
    EXPECT_EQ(historico(kBruno),
              (QStringList{QStringLiteral("%1|2006-04-02|2008-03-10|I").arg(kSetorA),
                           QStringLiteral("%1|2008-03-11||A").arg(kSetorB)}));
    // BRUNO's new active row has the smaller code, so it was inserted before ANA's, following the
    // selection order.
    EXPECT_LT(contar("SELECT CODLOTACAO FROM RECH_LOTACOES WHERE CODSERVIDOR = :S AND "
                     "SITUACAO = 'A'",
                     {{"S", kBruno}}),
              contar("SELECT CODLOTACAO FROM RECH_LOTACOES WHERE CODSERVIDOR = :S AND "
                     "SITUACAO = 'A'",
                     {{"S", kAna}}));
}

// Nobody moved: the result says so and why, never "COM SUCESSO".
TEST_F(TransferenciaLotacoesTest, NinguemTransferidoNaoEhSucesso) {
    // DAVI's assignment starts on 2008-03-11, after the transfer date 2008-03-10, so it is
    // reported under posteriores and not moved.
    const qlonglong davi =
        RegrasLotacoes(conexao()).inserir({kDavi, kSetorA, QDate(2008, 3, 11), {}, {}});
    const ResultadoTransferencia r = TransferenciaLotacoes(conexao()).transferir(
        pedido({m_carlaAntiga, davi, 987654}, kUnidadeB));
    EXPECT_EQ(r.transferidos, 0);
    EXPECT_EQ(r.encerradas, QStringList{QStringLiteral("CARLA")});
    EXPECT_EQ(r.posteriores, QStringList{QStringLiteral("DAVI")});
    EXPECT_EQ(r.inexistentes, QStringList{QStringLiteral("987654")});
    EXPECT_TRUE(r.mensagem().startsWith(mensagens::kNenhumTransferido));
    EXPECT_FALSE(r.mensagem().contains(QStringLiteral("SUCESSO")));
    // A refused servant's unit is not touched either.
    EXPECT_EQ(unidadeDe(kDavi), 1);
}

// With kTodasAsUnidades as the unit, the servant gets the unit of the destination sector.
TEST_F(TransferenciaLotacoesTest, TodasAsUnidadesGravaACampusDoSetorDeDestino) {
    TransferenciaLotacoes(conexao()).transferir(pedido({m_ana}, kTodasAsUnidades));
    EXPECT_EQ(unidadeDe(kAna), kUnidadeB);
    // Keeps the first check meaningful: if the two constants were equal, it would pass without
    // proving anything.
    EXPECT_NE(kUnidadeB, kTodasAsUnidades);
}

// Each invalid request raises ErroLotacao with its own message and changes neither the assignment
// rows nor ANA's unit.
TEST_F(TransferenciaLotacoesTest, RecusasNaoGravamNada) {
    const qlonglong linhas = contar("SELECT COUNT(*) FROM RECH_LOTACOES");
    struct Caso {
        const char* nome;
        PedidoTransferencia pedido;
        QString mensagem;
    };
    PedidoTransferencia semDestino = pedido({m_ana}, kUnidadeB);
    semDestino.codSetorDestino = 0;
    PedidoTransferencia semData = pedido({m_ana}, kUnidadeB);
    semData.data = QDate();
    const Caso casos[] = {
        {"nenhum selecionado", pedido({}, kUnidadeB), mensagens::kNenhumSelecionado},
        {"sem destino", semDestino, mensagens::kDestinoNaoSelecionado},
        {"sem data", semData, mensagens::kInicioObrigatorio},
    };
    for (const auto& caso : casos) {
        try {
            TransferenciaLotacoes(conexao()).transferir(caso.pedido);
            // Reached only when transferir returns instead of throwing.
            ADD_FAILURE() << caso.nome;
        } catch (const ErroLotacao& e) {
            EXPECT_EQ(e.mensagem(), caso.mensagem) << caso.nome;
        }
        // Checked after both the throwing and the non-throwing path.
        EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_LOTACOES"), linhas) << caso.nome;
        EXPECT_EQ(unidadeDe(kAna), 1) << caso.nome;
    }
}

TEST_F(TransferenciaLotacoesTest, FalhaDoBancoDesfazTodosOsServidores) {
    // A destination unit that does not exist fails on the last statement of
    // the first servant; the whole batch rolls back.
    const QStringList anaAntes = historico(kAna), brunoAntes = historico(kBruno);
    // The whole call throws db::ErroBanco instead of returning a partial result.
    EXPECT_THROW(TransferenciaLotacoes(conexao()).transferir(pedido({m_ana, m_bruno}, 987654)),
                 db::ErroBanco);
    EXPECT_EQ(historico(kAna), anaAntes);
    EXPECT_EQ(historico(kBruno), brunoAntes);
    // No transaction is left open on the shared connection after the failure.
    EXPECT_FALSE(conexao().emTransacao());
}

}  // namespace
