/*
 * Carries out the batch rules on one connection, each write in a GuardaTransacao opened as a
 * savepoint and confirmed only after its last statement, so a refusal or a failing statement
 * leaves the guard unconfirmed. Repeats are kept out by the SQL itself: every insert runs through
 * NOT EXISTS, so calling an operation twice writes nothing the second time. Counts come from the
 * rows each statement reports. The checks of acrescentarProcedimentos and exigirLancavel run
 * before any transaction opens.
 */
#include "medical/regras/RegrasRemessas.h"

#include <QSet>
#include <QSqlQuery>
#include <algorithm>

#include "platform/db/Conexao.h"
#include "platform/db/GuardaTransacao.h"

namespace rh::medical {

using namespace mensagens;

int RegrasRemessas::inscrever(qlonglong remessa, const QList<qlonglong>& servidores) {
    // The batch is checked before the guard exists, so this refusal opens no transaction. An empty
    // list of servants still opens and confirms one, and returns 0.
    if (remessa <= 0) throw RecusaRemessa(kInformeARemessa);
    db::GuardaTransacao guarda(m_conexao, db::ModoGuarda::PontoDeSalvamento);
    int inscritos = 0;
    for (qlonglong servidor : servidores) {
        // Each placeholder has its own name, so the batch and the servant are bound twice. The
        // statement inserts one row or none. A servant listed twice finds, on the second pass, the
        // row written by the first pass in this transaction, and adds 0.
        QSqlQuery q = m_conexao.executar(
            QStringLiteral("INSERT INTO RECH_REMESSASSERVIDORES (CODREMESSA, CODUSUARIO) SELECT "
                           ":R1, :U1 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM "
                           "RECH_REMESSASSERVIDORES WHERE CODREMESSA = :R2 AND CODUSUARIO = :U2)"),
            {{QStringLiteral("R1"), remessa},
             {QStringLiteral("U1"), servidor},
             {QStringLiteral("R2"), remessa},
             {QStringLiteral("U2"), servidor}});
        // Qt gives -1 when the driver cannot tell the count, and that counts as 0 here. For
        // example, {5, 7, 5} with 7 already enrolled returns 1.
        inscritos += std::max(0, q.numRowsAffected());
    }
    guarda.confirmar();
    return inscritos;
}

// Nothing is validated. A pair that is not enrolled deletes no rows, and the transaction is still
// confirmed.
void RegrasRemessas::retirar(qlonglong remessa, qlonglong servidor) {
    const db::Parametros chave{{QStringLiteral("CODREMESSA"), remessa},
                               {QStringLiteral("CODUSUARIO"), servidor}};
    db::GuardaTransacao guarda(m_conexao, db::ModoGuarda::PontoDeSalvamento);
    // The procedures first: they belong to the enrolment.
    m_conexao.executar(QStringLiteral("DELETE FROM RECH_REMESSASPROCEDIMENTOS WHERE CODREMESSA = "
                                      ":CODREMESSA AND CODUSUARIO = :CODUSUARIO"),
                       chave);
    m_conexao.executar(QStringLiteral("DELETE FROM RECH_REMESSASSERVIDORES WHERE CODREMESSA = "
                                      ":CODREMESSA AND CODUSUARIO = :CODUSUARIO"),
                       chave);
    guarda.confirmar();
}

int RegrasRemessas::acrescentarProcedimentos(qlonglong remessa,
                                             const QList<qlonglong>& procedimentos) {
    // A batch of 0 or less skips the query and counts as having no servants. It is refused with
    // kRemessaSemServidores, not kInformeARemessa.
    const qlonglong inscritos =
        remessa <= 0 ? 0
                     : m_conexao
                           .valor(QStringLiteral("SELECT COUNT(*) FROM RECH_REMESSASSERVIDORES "
                                                 "WHERE CODREMESSA = :R"),
                                  {{QStringLiteral("R"), remessa}})
                           .toLongLong();
    if (inscritos == 0) throw RecusaRemessa(kRemessaSemServidores);
    // The batch is checked before the list, so an empty list for an empty batch reports the batch.
    if (procedimentos.isEmpty()) throw RecusaRemessa(kSelecioneProcedimentos);
    db::GuardaTransacao guarda(m_conexao, db::ModoGuarda::PontoDeSalvamento);
    QSet<qlonglong> feitos;
    int linhas = 0;
    for (qlonglong procedimento : procedimentos) {
        // The set keeps a procedure listed twice from running its insert again.
        if (feitos.contains(procedimento)) continue;
        feitos.insert(procedimento);
        // One row per enrolled servant who lacks the procedure. For example, with 3 servants
        // enrolled, one of whom already has procedure 10, the list {10, 10, 11} writes 2 + 3 = 5
        // rows.
        QSqlQuery q = m_conexao.executar(
            QStringLiteral("INSERT INTO RECH_REMESSASPROCEDIMENTOS (CODREMESSA, CODUSUARIO, "
                           "CODPROCEDIMENTO) SELECT RS.CODREMESSA, RS.CODUSUARIO, :P1 FROM "
                           "RECH_REMESSASSERVIDORES RS WHERE RS.CODREMESSA = :R AND NOT EXISTS "
                           "(SELECT 1 FROM RECH_REMESSASPROCEDIMENTOS RP WHERE RP.CODREMESSA = "
                           "RS.CODREMESSA AND RP.CODUSUARIO = RS.CODUSUARIO AND "
                           "RP.CODPROCEDIMENTO = :P2)"),
            {{QStringLiteral("P1"), procedimento},
             {QStringLiteral("P2"), procedimento},
             {QStringLiteral("R"), remessa}});
        linhas += std::max(0, q.numRowsAffected());
    }
    guarda.confirmar();
    return linhas;
}

// No check of the batch. One with no procedures deletes nothing and confirms.
void RegrasRemessas::excluirProcedimentos(qlonglong remessa) {
    db::GuardaTransacao guarda(m_conexao, db::ModoGuarda::PontoDeSalvamento);
    m_conexao.executar(
        QStringLiteral("DELETE FROM RECH_REMESSASPROCEDIMENTOS WHERE CODREMESSA = :CODREMESSA"),
        {{QStringLiteral("CODREMESSA"), remessa}});
    guarda.confirmar();
}

// Matches the whole triple, so at most one row goes.
void RegrasRemessas::excluirProcedimento(const ProcedimentoDaRemessa& p) {
    db::GuardaTransacao guarda(m_conexao, db::ModoGuarda::PontoDeSalvamento);
    m_conexao.executar(
        QStringLiteral("DELETE FROM RECH_REMESSASPROCEDIMENTOS WHERE CODREMESSA = :CODREMESSA "
                       "AND CODUSUARIO = :CODUSUARIO AND CODPROCEDIMENTO = :CODPROCEDIMENTO"),
        {{QStringLiteral("CODREMESSA"), p.remessa},
         {QStringLiteral("CODUSUARIO"), p.servidor},
         {QStringLiteral("CODPROCEDIMENTO"), p.procedimento}});
    guarda.confirmar();
}

// Only reads and throws, with no transaction. Enrolment is checked first, even when the row is
// unchanged. With atual null, every triple already stored is refused. Editing (1,2,3) into (1,2,4)
// when (1,2,4) exists is refused.
void RegrasRemessas::exigirLancavel(const ProcedimentoDaRemessa& novo,
                                    const ProcedimentoDaRemessa* atual) {
    const bool inscrito =
        m_conexao
            .valor(QStringLiteral("SELECT COUNT(*) FROM RECH_REMESSASSERVIDORES WHERE CODREMESSA "
                                  "= :CODREMESSA AND CODUSUARIO = :CODUSUARIO"),
                   {{QStringLiteral("CODREMESSA"), novo.remessa},
                    {QStringLiteral("CODUSUARIO"), novo.servidor}})
            .toLongLong() > 0;
    if (!inscrito) throw RecusaRemessa(kServidorForaDaRemessa);
    // The row being edited is itself, unless its key changed.
    if (atual && atual->remessa == novo.remessa && atual->servidor == novo.servidor &&
        atual->procedimento == novo.procedimento)
        return;
    if (m_conexao
            .valor(QStringLiteral("SELECT COUNT(*) FROM RECH_REMESSASPROCEDIMENTOS WHERE "
                                  "CODREMESSA = :CODREMESSA AND CODUSUARIO = :CODUSUARIO AND "
                                  "CODPROCEDIMENTO = :CODPROCEDIMENTO"),
                   {{QStringLiteral("CODREMESSA"), novo.remessa},
                    {QStringLiteral("CODUSUARIO"), novo.servidor},
                    {QStringLiteral("CODPROCEDIMENTO"), novo.procedimento}})
            .toLongLong() > 0)
        throw RecusaRemessa(kProcedimentoJaLancado);
}

}  // namespace rh::medical
