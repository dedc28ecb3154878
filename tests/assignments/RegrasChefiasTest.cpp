// The sector-head rules on a real database: appointment refusals with the
// current head's name, the hand-over dated on the new head's first day,
// relief with its exit date, what a "DESLIGADO" record still allows, and a
// race between two clients appointing heads to one sector (PostgreSQL).
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "assignments/FixtureLotacoes.h"
#include "assignments/regras/ErroLotacao.h"
#include "assignments/regras/RegrasChefias.h"

using namespace rh;
using namespace rh::assignments;

namespace {

// Adds two helpers on top of the assignment fixture: one captures refusal messages, the other
// dumps the head records of a sector.
class RegrasChefiasTest : public teste::FixtureLotacoes {
protected:
    // Returns the message of the ErroLotacao the operation throws. If the operation returns
    // normally, it records a non-fatal failure and returns an empty string, so the caller's
    // comparison fails as well.
    template <typename F>
    QString recusa(F&& operacao) {
        try {
            operacao();
        } catch (const ErroLotacao& e) {
            return e.mensagem();
        }
        ADD_FAILURE() << "a operação não foi recusada";
        return {};
    }
    // "SERVIDOR|INCLUSAO|EXCLUSAO|SITUACAO" of the sector's records, oldest first.
    QStringList chefias(qlonglong setor) {
        // Rows come in CODRESPONSAVEL order. A null DATAEXCLUSAO becomes an empty middle field, as
        // in "901|2009-01-05||ATIVO".
        QSqlQuery q = conexao().executar(
            QStringLiteral("SELECT CODUSUARIO, DATAINCLUSAO, DATAEXCLUSAO, SITUACAO FROM "
                           "RECH_RESPONSAVEIS WHERE CODSETOR = :S ORDER BY CODRESPONSAVEL"),
            {{QStringLiteral("S"), setor}});
        QStringList r;
        // The three-argument arg() fills %2, %3 and %4 in one pass. Both dates are formatted as
        // ISO yyyy-MM-dd.
        while (q.next())
            r << QStringLiteral("%1|%2|%3|%4")
                     .arg(q.value(0).toLongLong())
                     .arg(q.value(1).toDate().toString(Qt::ISODate),
                          q.value(2).toDate().toString(Qt::ISODate), q.value(3).toString());
        return r;
    }
};

TEST_F(RegrasChefiasTest, NomeacaoRecusadaDizQuemEhOChefe) {
    RegrasChefias regras(conexao());
    // Ana heads sector A first. That makes the third case meet an occupied sector and the fourth
    // find Ana already a head.
    regras.nomear({kSetorA, kAna, QDate(2009, 1, 5), QStringLiteral("10/2009"), {}});
    struct Caso {
        const char* nome;
        NomeacaoChefia nomeacao;
        QString mensagem;
    };
    // The occupied-sector text ends with the current head's name after a carriage return. The race
    // test builds it as kSetorComChefia + "ANA MARIA", so kSetorComChefia must be exactly the text
    // before the name.
    const Caso casos[] = {
        {"sem setor", {0, kBruno, QDate(2010, 1, 1), {}, {}}, mensagens::kChefiaSetorObrigatorio},
        {"sem servidor",
         {kSetorB, 0, QDate(2010, 1, 1), {}, {}},
         mensagens::kChefiaServidorObrigatorio},
        {"setor com chefe",
         {kSetorA, kBruno, QDate(2010, 1, 1), {}, {}},
         QStringLiteral(
             "Este setor possui chefia ativa. Verifique!\rChefe deste setor: ANA MARIA")},
        {"servidor já chefe",
         {kSetorB, kAna, QDate(2010, 1, 1), {}, {}},
         mensagens::kServidorJaChefe},
    };
    // Every case must be refused. The check that follows confirms that none of them wrote a
    // record.
    for (const auto& caso : casos)
        EXPECT_EQ(recusa([&] { regras.nomear(caso.nomeacao); }), caso.mensagem) << caso.nome;
    EXPECT_EQ(chefias(kSetorA), QStringList{QStringLiteral("901|2009-01-05||ATIVO")});
    EXPECT_TRUE(chefias(kSetorB).isEmpty());
}

TEST_F(RegrasChefiasTest, DesignacaoDesligaNoPrimeiroDiaDoNovoChefe) {
    RegrasChefias regras(conexao());
    const qlonglong ana = regras.nomear({kSetorA, kAna, QDate(2005, 3, 1), {}, {}});
    // The sector field is 0, so the new record takes its sector from Ana's record. Ana's exit and
    // Bruno's start are the same day, 2009-02-01, as the expected rows show.
    regras.designar(ana, {0, kBruno, QDate(2009, 2, 1), QStringLiteral("5/2009"), {}});
    EXPECT_EQ(chefias(kSetorA), (QStringList{QStringLiteral("901|2005-03-01|2009-02-01|DESLIGADO"),
                                             QStringLiteral("902|2009-02-01||ATIVO")}));
    EXPECT_EQ(regras.chefeDoSetor(kSetorA), QStringLiteral("BRUNO"));

    // Refusals leave both records as they are.
    const qlonglong bruno = contar(
        "SELECT CODRESPONSAVEL FROM RECH_RESPONSAVEIS WHERE "
        "SITUACAO = 'ATIVO' AND CODSETOR = :S",
        {{"S", kSetorA}});
    // Carla heads sector B so that the "sucessor já chefe" case has a successor who already heads
    // another sector.
    regras.nomear({kSetorB, kCarla, QDate(2008, 1, 1), {}, {}});
    // Snapshot taken after Carla's appointment, which touches only sector B. Every refusal below
    // must leave sector A equal to it.
    const QStringList antes = chefias(kSetorA);
    struct Caso {
        const char* nome;
        qlonglong registro;
        NomeacaoChefia nova;
        QString mensagem;
    };
    // The cases are: designating from Ana's relieved record, an empty start, a start of 2009-01-31
    // (one day before Bruno's 2009-02-01), Carla who is already a head, and successor 0.
    const Caso casos[] = {
        {"registro desligado",
         ana,
         {0, kDavi, QDate(2010, 1, 1), {}, {}},
         mensagens::kSemDesignacao},
        {"sem data de início",
         bruno,
         {0, kDavi, QDate(), {}, {}},
         mensagens::kChefiaInicioObrigatorio},
        {"antes do início atual",
         bruno,
         {0, kDavi, QDate(2009, 1, 31), {}, {}},
         mensagens::kDesignacaoAntesDoInicio},
        {"sucessor já chefe",
         bruno,
         {0, kCarla, QDate(2010, 1, 1), {}, {}},
         mensagens::kServidorJaChefe},
        {"sem sucessor",
         bruno,
         {0, 0, QDate(2010, 1, 1), {}, {}},
         mensagens::kChefiaServidorObrigatorio},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(recusa([&] { regras.designar(caso.registro, caso.nova); }), caso.mensagem)
            << caso.nome;
        // Checks the rows after each case, so a partial write by any single refusal is caught.
        EXPECT_EQ(chefias(kSetorA), antes) << caso.nome;
    }
}

TEST_F(RegrasChefiasTest, DesligamentoERegistrosDesligados) {
    RegrasChefias regras(conexao());
    const qlonglong ana = regras.nomear({kSetorA, kAna, QDate(2005, 3, 1), {}, {}});
    // Relief needs an exit date. An empty correction object is refused before anything is written.
    EXPECT_EQ(recusa([&] { regras.desativar(ana, {}); }), mensagens::kChefiaSaidaObrigatoria);
    // Exit data can be corrected only on a relieved record. Ana's record is still active here.
    EXPECT_EQ(recusa([&] {
                  regras.corrigirSaida(ana, {QDate(2009, 1, 1), {}, {}});
              }),
              mensagens::kChefiaAtivaSemSaida);
    // The fields are exit date, ordinance number and ordinance date. The exit, 2009-06-30, becomes
    // DATAEXCLUSAO and the status becomes DESLIGADO.
    regras.desativar(ana, {QDate(2009, 6, 30), QStringLiteral("88/2009"), QDate(2009, 6, 29)});
    EXPECT_EQ(chefias(kSetorA), QStringList{QStringLiteral("901|2005-03-01|2009-06-30|DESLIGADO")});
    // With no active record the sector has no head, and chefeDoSetor returns an empty string.
    EXPECT_TRUE(regras.chefeDoSetor(kSetorA).isEmpty());

    // A relieved record: its relief data can be corrected, nothing else.
    regras.corrigirSaida(ana, {QDate(2009, 7, 1), QStringLiteral("89/2009"), {}});
    // The correction's empty ordinance date is stored as null, and the new number replaces
    // "88/2009".
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_RESPONSAVEIS WHERE CODRESPONSAVEL = :C AND "
                     "NUMPORTARIASAIDA = '89/2009' AND DATAPORTARIASAIDA IS NULL",
                     {{"C", ana}}),
              1);
    struct Caso {
        const char* nome;
        std::function<void()> operacao;
        QString mensagem;
    };
    // Each operation below, except the exit correction with a valid date, is refused on a relieved
    // record.
    const Caso casos[] = {
        {"designar",
         [&] {
             regras.designar(ana, {0, kBruno, QDate(2010, 1, 1), {}, {}});
         },
         mensagens::kSemDesignacao},
        {"desativar de novo",
         [&] {
             regras.desativar(ana, {QDate(2010, 1, 1), {}, {}});
         },
         mensagens::kNaoDesativa},
        {"excluir", [&] { regras.excluir(ana); }, mensagens::kNaoExclui},
        {"corrigir entrada",
         [&] {
             // Start data of a relieved record is frozen. Even a start correction with servant and
             // sector 0 is refused with kChefiaSoSaida.
             regras.corrigirEntrada(ana, {0, 0, QDate(2004, 1, 1), {}, {}});
         },
         mensagens::kChefiaSoSaida},
        {"saída antes do início",
         [&] {
             // The exit 2005-02-01 comes before the record's start of 2005-03-01.
             regras.corrigirSaida(ana, {QDate(2005, 2, 1), {}, {}});
         },
         mensagens::kChefiaSaidaAntesDoInicio},
    };
    for (const auto& caso : casos) EXPECT_EQ(recusa(caso.operacao), caso.mensagem) << caso.nome;
    // After all the refusals the record still carries the exit that was corrected to 2009-07-01.
    EXPECT_EQ(chefias(kSetorA), QStringList{QStringLiteral("901|2005-03-01|2009-07-01|DESLIGADO")});

    // The sector is free again; an active record can be corrected and deleted.
    const qlonglong bruno = regras.nomear({kSetorA, kBruno, QDate(2009, 7, 2), {}, {}});
    // Servant and sector are passed as 0 and the record keeps its own (902, sector A). Only the
    // start and the ordinance change.
    regras.corrigirEntrada(bruno, {0, 0, QDate(2009, 7, 3), QStringLiteral("90/2009"), {}});
    EXPECT_EQ(chefias(kSetorA).last(), QStringLiteral("902|2009-07-03||ATIVO"));
    // Deleting an active record is allowed, unlike deleting the relieved one above. Only Ana's
    // record is left.
    regras.excluir(bruno);
    EXPECT_EQ(chefias(kSetorA).size(), 1);
}

TEST_F(RegrasChefiasTest, VisoesDasChefiasListamOHistoricoEOChefeAtivo) {
    RegrasChefias regras(conexao());
    const qlonglong ana = regras.nomear({kSetorA, kAna, QDate(2005, 3, 1), {}, {}});
    regras.designar(ana, {0, kBruno, QDate(2009, 2, 1), {}, {}});
    // The unfiltered view lists the relieved record and the active one: 2 rows.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_VW_RESPONSAVEIS_SEMFILTRO WHERE CODSETOR = :S",
                     {{"S", kSetorA}}),
              2);
    // The sector window's sub-query: the active head's name, one row.
    EXPECT_EQ(conexao()
                  .valor(QStringLiteral("SELECT (select NOMESERVIDOR from RECH_VW_RESPONSAVEIS "
                                        "where CODSETOR = ES.CODSETOR and SITUACAO = 'ATIVO') "
                                        "FROM VORK_VW_SETORES ES WHERE ES.CODSETOR = :S"),
                         {{QStringLiteral("S"), kSetorA}})
                  .toString(),
              QStringLiteral("BRUNO"));
    // Reads Ana's relieved record through the unfiltered view, with the servant and sector names
    // joined in.
    QSqlQuery q = conexao().executar(
        QStringLiteral("SELECT NOMESERVIDOR, MATRICULA, NOMESETOR, DATAEXCLUSAO, SITUACAO FROM "
                       "RECH_VW_RESPONSAVEIS_SEMFILTRO WHERE CODRESPONSAVEL = :C"),
        {{QStringLiteral("C"), ana}});
    // ASSERT stops the test here so the value reads below never run on an absent row.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("ANA MARIA"));
    EXPECT_EQ(q.value(1).toLongLong(), 1000901);
    EXPECT_FALSE(q.value(2).toString().isEmpty());
    // Ana's exit is Bruno's start day, set by designar.
    EXPECT_EQ(q.value(3).toDate(), QDate(2009, 2, 1));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("DESLIGADO"));
}

TEST_F(RegrasChefiasTest, DuasNomeacoesParaOMesmoSetorAoMesmoTempo) {
    // Two live clients are needed, so the test runs only on PostgreSQL.
    if (!ehPostgres()) GTEST_SKIP() << "dois clientes ao mesmo tempo: só no PostgreSQL";
    std::atomic<bool> primeiraGravou{false};
    QString recusaDoSegundo;
    // The second client opens its own connection and waits until the first has written Ana's
    // record inside a transaction that is still open.
    std::thread outro([&] {
        auto c = banco().conectar();
        while (!primeiraGravou) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        try {
            // This call runs while the first transaction is still uncommitted. The expectation
            // below holds only if the call ends up seeing Ana's record rather than a free sector.
            RegrasChefias(*c).nomear({kSetorA, kBruno, QDate(2010, 1, 4), {}, {}});
        } catch (const ErroLotacao& e) {
            recusaDoSegundo = e.mensagem();
        }
    });
    {
        auto c = banco().conectar();
        // Opens a transaction, so Ana's record stays uncommitted until confirmar().
        c->iniciar();
        RegrasChefias(*c).nomear({kSetorA, kAna, QDate(2010, 1, 4), {}, {}});
        // Set only after the write, so the other thread starts its appointment with Ana's record
        // already written.
        primeiraGravou = true;
        // Keeps the transaction open for 300 ms while the second appointment runs against it.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        c->confirmar();
    }
    // Joins before the checks, so recusaDoSegundo, written on the other thread, is read only after
    // that thread has finished.
    outro.join();
    EXPECT_EQ(recusaDoSegundo, mensagens::kSetorComChefia + QStringLiteral("ANA MARIA"));
    // Only Ana's record exists: the second appointment wrote nothing.
    EXPECT_EQ(chefias(kSetorA), QStringList{QStringLiteral("901|2010-01-04||ATIVO")});
}

}  // namespace
