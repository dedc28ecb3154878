// The assignment rules on a real database: the refusals of Inserir with
// the field they point to, the relocation that closes the active row on the
// new start day, corrections, deletion, and relocations that must be refused
// because they would rewrite history.
#include <gtest/gtest.h>

#include "assignments/FixtureLotacoes.h"
#include "assignments/regras/ErroLotacao.h"
#include "assignments/regras/RegrasLotacoes.h"

using namespace rh;
using namespace rh::assignments;

namespace {

// Adds a request builder and a refusal helper on top of the assignment fixture.
class RegrasLotacoesTest : public teste::FixtureLotacoes {
protected:
    // Fields are servant, sector, start, ordinance number and ordinance date. The fixed ordinance
    // lets the success paths check that ordinance data is stored.
    NovaLotacao nova(qlonglong servidor, qlonglong setor, QDate inicio) {
        return {servidor, setor, inicio, QStringLiteral("123/2008"), QDate(2008, 3, 1)};
    }
    // Runs an operation that must be refused; returns the refusal.
    template <typename F>
    ErroLotacao recusa(F&& operacao) {
        try {
            operacao();
        } catch (const ErroLotacao& e) {
            return e;
        }
        ADD_FAILURE() << "a operação não foi recusada";
        return ErroLotacao(QString());
    }
};

TEST_F(RegrasLotacoesTest, InserirRecusaCamposVaziosEServidorJaLotado) {
    RegrasLotacoes regras(conexao());
    // Bruno's active row makes the last case hit "já lotado".
    regras.inserir(nova(kBruno, kSetorA, QDate(2010, 1, 4)));
    struct Caso {
        const char* nome;
        NovaLotacao lotacao;
        QString mensagem;
        CampoLotacao campo;
    };
    // Each refusal names the field it points to. "já lotado" points to Servidor, the same field as
    // an empty servant.
    const Caso casos[] = {
        {"sem servidor", nova(0, kSetorA, QDate(2010, 1, 4)), mensagens::kServidorObrigatorio,
         CampoLotacao::Servidor},
        {"sem setor", nova(kAna, 0, QDate(2010, 1, 4)), mensagens::kSetorObrigatorio,
         CampoLotacao::Setor},
        {"sem data", nova(kAna, kSetorA, QDate()), mensagens::kInicioObrigatorio,
         CampoLotacao::DataInicio},
        {"já lotado", nova(kBruno, kSetorB, QDate(2011, 1, 4)), mensagens::kJaLotado,
         CampoLotacao::Servidor},
    };
    for (const auto& caso : casos) {
        const ErroLotacao e = recusa([&] { regras.inserir(caso.lotacao); });
        EXPECT_EQ(e.mensagem(), caso.mensagem) << caso.nome;
        EXPECT_EQ(e.campo(), caso.campo) << caso.nome;
    }
    // Only Bruno's first row exists: no refused insert wrote anything.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_LOTACOES"), 1);
    // Pins the exact text, including the carriage return, which the window test also expects to
    // see.
    EXPECT_EQ(mensagens::kJaLotado,
              QStringLiteral("ESTE SERVIDOR(A) JÁ ESTÁ LOTADO.\rDeve ser feita a RELOTAÇÃO."));
}

TEST_F(RegrasLotacoesTest, RelotacaoFechaNoMesmoDiaEAbreANova) {
    RegrasLotacoes regras(conexao());
    const qlonglong antiga = regras.inserir(nova(kAna, kSetorA, QDate(2005, 3, 1)));
    // Passes kBruno, yet the new row belongs to Ana. The closed row ends on 2008-03-10, the same
    // day the new row starts.
    const qlonglong nova_ = regras.relotar(antiga, nova(kBruno, kSetorB, QDate(2008, 3, 10)));
    EXPECT_NE(nova_, antiga);
    // The servant is the closed row's, whatever the caller passed.
    EXPECT_EQ(historico(kAna),
              (QStringList{QStringLiteral("%1|2005-03-01|2008-03-10|I").arg(kSetorA),
                           QStringLiteral("%1|2008-03-10||A").arg(kSetorB)}));
    EXPECT_TRUE(historico(kBruno).isEmpty());
    // The new row keeps the request's ordinance number and date.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_LOTACOES WHERE CODLOTACAO = :C AND NRPORTARIA = "
                     "'123/2008' AND DTPORTARIA IS NOT NULL",
                     {{"C", nova_}}),
              1);
}

TEST_F(RegrasLotacoesTest, RelotacaoRecusadaNaoMexeNoHistorico) {
    RegrasLotacoes regras(conexao());
    const qlonglong primeira = regras.inserir(nova(kAna, kSetorA, QDate(2005, 3, 1)));
    const qlonglong segunda = regras.relotar(primeira, nova(kAna, kSetorB, QDate(2008, 3, 10)));
    const QStringList antes = historico(kAna);
    struct Caso {
        const char* nome;
        qlonglong lotacao;
        NovaLotacao pedido;
        QString mensagem;
    };
    // Cases: relocating from a closed row, a start of 2008-03-09 (one day before the current
    // 2008-03-10), an empty sector, an empty date, and a code no row has.
    const Caso casos[] = {
        {"a partir de lotação encerrada", primeira, nova(kAna, kSetorB, QDate(2012, 1, 2)),
         mensagens::kLotacaoEncerrada},
        {"antes do início da atual", segunda, nova(kAna, kSetorA, QDate(2008, 3, 9)),
         mensagens::kRelotacaoAntesDoInicio},
        {"sem setor", segunda, nova(kAna, 0, QDate(2012, 1, 2)), mensagens::kSetorObrigatorio},
        {"sem data", segunda, nova(kAna, kSetorA, QDate()), mensagens::kInicioObrigatorio},
        {"lotação que não existe", 999999, nova(kAna, kSetorA, QDate(2012, 1, 2)),
         mensagens::kNaoLotado},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(recusa([&] { regras.relotar(caso.lotacao, caso.pedido); }).mensagem(),
                  caso.mensagem)
            << caso.nome;
        // Checked after each case, so any partial write by a refused relocation shows up.
        EXPECT_EQ(historico(kAna), antes) << caso.nome;
    }
}

TEST_F(RegrasLotacoesTest, CorrecaoGuardaNulosERespeitaAsDatas) {
    RegrasLotacoes regras(conexao());
    const qlonglong primeira = regras.inserir(nova(kAna, kSetorA, QDate(2005, 3, 1)));
    const qlonglong atual = regras.relotar(primeira, nova(kAna, kSetorB, QDate(2008, 3, 10)));

    // Clearing the ordinance date stores null, not a zero date.
    regras.corrigir(atual, {QDate(2008, 3, 11), QString(), QDate(), QDate()});
    // Correcting the active row with empty number, ordinance date and exit leaves all three null
    // and the row still active.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_LOTACOES WHERE CODLOTACAO = :C AND DTPORTARIA IS "
                     "NULL AND NRPORTARIA IS NULL AND DATAFINAL IS NULL AND SITUACAO = 'A'",
                     {{"C", atual}}),
              1);
    // The closed row moves to start 2005-03-02 and end 2008-03-11, matching the active row's
    // corrected start.
    regras.corrigir(primeira, {QDate(2005, 3, 2), QStringLiteral("9/2005"), QDate(2005, 2, 20),
                               QDate(2008, 3, 11)});
    EXPECT_EQ(historico(kAna).first(), QStringLiteral("%1|2005-03-02|2008-03-11|I").arg(kSetorA));

    struct Caso {
        const char* nome;
        qlonglong lotacao;
        CorrecaoLotacao correcao;
        QString mensagem;
    };
    // "saída antes do início" ends on 2005-03-01, one day before that row's start of 2005-03-02.
    const Caso casos[] = {
        {"sem início", atual, {QDate(), {}, {}, {}}, mensagens::kInicioObrigatorio},
        {"saída na lotação ativa",
         atual,
         {QDate(2008, 3, 11), {}, {}, QDate(2009, 1, 1)},
         mensagens::kSaidaDeLotacaoAtiva},
        {"saída antes do início",
         primeira,
         {QDate(2005, 3, 2), {}, {}, QDate(2005, 3, 1)},
         mensagens::kSaidaAntesDoInicio},
        {"encerrada sem saída",
         primeira,
         {QDate(2005, 3, 2), {}, {}, QDate()},
         mensagens::kSaidaObrigatoria},
    };
    // Snapshot taken after both corrections. Each refusal must leave it unchanged.
    const QStringList antes = historico(kAna);
    for (const auto& caso : casos) {
        EXPECT_EQ(recusa([&] { regras.corrigir(caso.lotacao, caso.correcao); }).mensagem(),
                  caso.mensagem)
            << caso.nome;
        EXPECT_EQ(historico(kAna), antes) << caso.nome;
    }
}

// The window shows an active row; another client closes it before the
// correction is saved. The correction decides from the row as it stands
// under its lock: refused, and the closed row keeps its end date.
TEST_F(RegrasLotacoesTest, CorrecaoDeLinhaEncerradaDepoisDeMostradaERecusada) {
    RegrasLotacoes regras(conexao());
    // The row is active when the window would have shown it.
    const qlonglong atual = regras.inserir(nova(kAna, kSetorA, QDate(2005, 3, 1)));
    // A second connection relocates and commits before the correction runs, which closes the row.
    auto outro = banco().conectar();
    RegrasLotacoes(*outro).relotar(atual, nova(kAna, kSetorB, QDate(2008, 3, 10)));
    const QStringList antes = historico(kAna);
    EXPECT_EQ(recusa([&] {
                  // The fifth field "A" is the status the window last saw. The row is now closed,
                  // so the correction is refused with kLotacaoAlterada.
                  regras.corrigir(
                      atual,
                      {QDate(2005, 3, 2), QStringLiteral("5/2005"), {}, {}, QStringLiteral("A")});
              }).mensagem(),
              mensagens::kLotacaoAlterada);
    EXPECT_EQ(historico(kAna), antes);
    // The refusal does not leave a transaction open on this connection.
    EXPECT_FALSE(conexao().emTransacao());
}

TEST_F(RegrasLotacoesTest, ExclusaoDaUltimaNaoReabreAAnterior) {
    RegrasLotacoes regras(conexao());
    const qlonglong primeira = regras.inserir(nova(kAna, kSetorA, QDate(2005, 3, 1)));
    const qlonglong atual = regras.relotar(primeira, nova(kAna, kSetorB, QDate(2008, 3, 10)));
    // Deleting the active row leaves the earlier row closed, with its 2008-03-10 end date.
    regras.excluir(atual);
    EXPECT_EQ(historico(kAna),
              QStringList{QStringLiteral("%1|2005-03-01|2008-03-10|I").arg(kSetorA)});
    EXPECT_FALSE(regras.servidorLotado(kAna));
    // Deleting the same code again is refused with kNaoLotado.
    EXPECT_EQ(recusa([&] { regras.excluir(atual); }).mensagem(), mensagens::kNaoLotado);
    // With no active row the servant can be given a new one.
    regras.inserir(nova(kAna, kSetorB, QDate(2012, 5, 2)));
    EXPECT_TRUE(regras.servidorLotado(kAna));
}

TEST_F(RegrasLotacoesTest, LotacaoAtivaGravadaPorOutroClienteRecusaAInsercao) {
    // Another client wrote an active row directly: the insert is refused
    // with the window's message and nothing more is written.
    RegrasLotacoes regras(conexao());
    // A raw insert that goes around RegrasLotacoes, standing for a write made by another client.
    conexao().executar(
        QStringLiteral("INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, DATAINICIO, SITUACAO) "
                       "VALUES (:S, :T, :D, 'A')"),
        {{"S", kCarla}, {"T", kSetorA}, {"D", QDate(2010, 1, 1)}});
    // The refusal uses the same text that the rule-checked path uses.
    EXPECT_EQ(recusa([&] { regras.inserir(nova(kCarla, kSetorB, QDate(2011, 1, 1))); }).mensagem(),
              mensagens::kJaLotado);
    // For this count to see the raw insert, servant 903 must be kCarla. The count stays 1 because
    // the refused insert wrote nothing.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_LOTACOES WHERE CODSERVIDOR = 903"), 1);
}

}  // namespace
