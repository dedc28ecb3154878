/*
 * Applies the assignment rules to RECH_LOTACOES, where SITUACAO 'A' marks a servant's active row
 * and 'I' a closed one. inserir and relotar check the request by reading, then write inside a
 * db::GuardaTransacao confirmed only at the end, with a unique index of active rows as the last
 * guard against a concurrent client. corrigir locks the row before reading it so its decision
 * matches what it overwrites. A failed write passes through traduzirConflito, which throws
 * kJaLotado when another active row now exists and otherwise lets the caller rethrow the database
 * error.
 */
#include "assignments/regras/RegrasLotacoes.h"

#include <QSqlQuery>

#include "assignments/regras/ErroLotacao.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"

namespace rh::assignments {

using namespace mensagens;

// Shared with RegrasChefias: an invalid date is bound as a NULL of date type rather than as an
// invalid QDate.
QVariant dataOuNulo(const QDate& data) {
    return data.isValid() ? QVariant(data) : QVariant(QMetaType::fromType<QDate>());
}

namespace {

// The sector is checked before the start date, so with both missing the focus goes to the sector.
void exigirSetorEInicio(const NovaLotacao& nova) {
    if (nova.codSetor <= 0) throw ErroLotacao(kSetorObrigatorio, CampoLotacao::Setor);
    if (!nova.inicio.isValid()) throw ErroLotacao(kInicioObrigatorio, CampoLotacao::DataInicio);
}

}  // namespace

RegrasLotacoes::RegrasLotacoes(db::Conexao& conexao) : m_conexao(conexao) {}

// True when the servant has at least one row with SITUACAO 'A'.
bool RegrasLotacoes::servidorLotado(qlonglong codServidor) {
    return m_conexao
               .valor(QStringLiteral("SELECT COUNT(*) FROM RECH_LOTACOES WHERE SITUACAO = 'A' AND "
                                     "CODSERVIDOR = :CODSERVIDOR"),
                      {{QStringLiteral("CODSERVIDOR"), codServidor}})
               .toLongLong() > 0;
}

// A plain read without lock; an unknown code is refused with kNaoLotado.
RegrasLotacoes::Linha RegrasLotacoes::ler(qlonglong codLotacao) {
    QSqlQuery q = m_conexao.executar(
        QStringLiteral("SELECT CODSERVIDOR, SITUACAO, DATAINICIO, DATAFINAL FROM RECH_LOTACOES "
                       "WHERE CODLOTACAO = :CODLOTACAO"),
        {{QStringLiteral("CODLOTACAO"), codLotacao}});
    if (!q.next()) throw ErroLotacao(kNaoLotado);
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDate(),
            q.value(3).toDate()};
}

// Every new row starts active with no DATAFINAL; the dialect's returning clause yields the new
// CODLOTACAO as the first row of the result.
qlonglong RegrasLotacoes::inserirLinha(const NovaLotacao& nova) {
    QSqlQuery q = m_conexao.executar(
        QStringLiteral("INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, DATAINICIO, SITUACAO, "
                       "NRPORTARIA, DTPORTARIA) VALUES (:CODSERVIDOR, :CODSETOR, :DATAINICIO, "
                       "'A', :NRPORTARIA, :DTPORTARIA)") +
            m_conexao.dialeto().retornando(QStringLiteral("CODLOTACAO")),
        {{QStringLiteral("CODSERVIDOR"), nova.codServidor},
         {QStringLiteral("CODSETOR"), nova.codSetor},
         {QStringLiteral("DATAINICIO"), nova.inicio},
         {QStringLiteral("NRPORTARIA"), nova.nrPortaria.trimmed().isEmpty()
                                            ? QVariant(QMetaType::fromType<QString>())
                                            : QVariant(nova.nrPortaria.trimmed())},
         {QStringLiteral("DTPORTARIA"), dataOuNulo(nova.dtPortaria)}});
    if (!q.next()) throw db::ErroBanco(QStringLiteral("a nova lotação não devolveu sua chave"));
    return q.value(0).toLongLong();
}

// Any other active row of the servant means another client placed it first; inserir calls this
// with only the servant.
void RegrasLotacoes::traduzirConflito(qlonglong codServidor, qlonglong codFechada) {
    // On PostgreSQL a failed statement aborts an enclosing transaction, and
    // then nothing can be read: the original error is the one to show.
    if (m_conexao.emTransacao()) return;
    bool lotado = false;
    try {
        // The row a failed relocation meant to close is still active after
        // the rollback: only another active row means another client won.
        lotado = m_conexao
                     .valor(QStringLiteral("SELECT COUNT(*) FROM RECH_LOTACOES WHERE SITUACAO = "
                                           "'A' AND CODSERVIDOR = :CODSERVIDOR AND CODLOTACAO <> "
                                           ":CODLOTACAO"),
                            {{QStringLiteral("CODSERVIDOR"), codServidor},
                             {QStringLiteral("CODLOTACAO"), codFechada}})
                     .toLongLong() > 0;
    } catch (const db::ErroBanco&) {
        // A failed read leaves the original database error to be rethrown.
        return;
    }
    if (lotado) throw ErroLotacao(kJaLotado, CampoLotacao::Servidor);
}

// Checks in order servant, sector, start date and existing active row, so the first missing item
// decides the message and the focus.
qlonglong RegrasLotacoes::inserir(const NovaLotacao& nova) {
    if (nova.codServidor <= 0) throw ErroLotacao(kServidorObrigatorio, CampoLotacao::Servidor);
    exigirSetorEInicio(nova);
    // Another client can place the servant after this check; the unique index then refuses the
    // insert and traduzirConflito reports kJaLotado.
    if (servidorLotado(nova.codServidor)) throw ErroLotacao(kJaLotado, CampoLotacao::Servidor);
    try {
        db::GuardaTransacao guarda(m_conexao);
        const qlonglong codigo = inserirLinha(nova);
        guarda.confirmar();
        return codigo;
    } catch (const db::ErroBanco&) {
        traduzirConflito(nova.codServidor);
        throw;
    }
}

// A relocation closes the current row on the new row's start date and opens the new row for the
// same servant, all or nothing.
qlonglong RegrasLotacoes::relotar(qlonglong codAtual, const NovaLotacao& nova) {
    const Linha atual = ler(codAtual);
    // The search lists closed assignments too: closing one again would
    // overwrite its history and leave the active one open.
    if (atual.situacao != QLatin1String("A") || atual.final_.isValid())
        throw ErroLotacao(kLotacaoEncerrada);
    exigirSetorEInicio(nova);
    // Starting on the current row's start date is accepted; a day before it is refused.
    if (nova.inicio < atual.inicio)
        throw ErroLotacao(kRelotacaoAntesDoInicio, CampoLotacao::DataInicio);

    NovaLotacao proxima = nova;
    // The servant comes from the row being closed, whatever `nova` carries.
    proxima.codServidor = atual.codServidor;
    try {
        db::GuardaTransacao guarda(m_conexao);
        // The active row is closed first, so that the unique index of active
        // rows never sees two; a row another client closed meanwhile is
        // left untouched (no row changes) and the relocation is refused.
        QSqlQuery fechar = m_conexao.executar(
            QStringLiteral("UPDATE RECH_LOTACOES SET DATAFINAL = :DATAFINAL, SITUACAO = 'I' "
                           "WHERE CODLOTACAO = :CODLOTACAO AND SITUACAO = 'A'"),
            {{QStringLiteral("DATAFINAL"), nova.inicio}, {QStringLiteral("CODLOTACAO"), codAtual}});
        // Thrown inside the try but not caught by the ErroBanco handler, so it leaves with the
        // guard unconfirmed and nothing written.
        if (fechar.numRowsAffected() != 1) throw ErroLotacao(kLotacaoEncerrada);
        const qlonglong codigo = inserirLinha(proxima);
        guarda.confirmar();
        return codigo;
    } catch (const db::ErroBanco&) {
        // Passing codAtual keeps the row this relocation failed to close from counting as the
        // conflict.
        traduzirConflito(proxima.codServidor, codAtual);
        throw;
    }
}

// The no-op UPDATE takes the row's write lock for the rest of the transaction; zero changed rows
// means no such row.
void RegrasLotacoes::travar(qlonglong codLotacao) {
    QSqlQuery q = m_conexao.executar(
        QStringLiteral("UPDATE RECH_LOTACOES SET CODLOTACAO = CODLOTACAO WHERE CODLOTACAO = "
                       ":CODLOTACAO"),
        {{QStringLiteral("CODLOTACAO"), codLotacao}});
    if (q.numRowsAffected() != 1) throw ErroLotacao(kNaoLotado);
}

// The start date is required before any transaction opens; every other check needs the locked row.
void RegrasLotacoes::corrigir(qlonglong codLotacao, const CorrecaoLotacao& correcao) {
    if (!correcao.inicio.isValid()) throw ErroLotacao(kInicioObrigatorio, CampoLotacao::DataInicio);
    db::GuardaTransacao guarda(m_conexao);
    // Locked first, then read: what decides is the row as it stands now, and
    // no other client changes it before this transaction ends.
    travar(codLotacao);
    const Linha atual = ler(codLotacao);
    const bool ativa = atual.situacao == QLatin1String("A");
    // An empty situacaoMostrada skips the comparison, so only a caller that sends the situation it
    // showed detects a concurrent close or reopen.
    if (!correcao.situacaoMostrada.isEmpty() && correcao.situacaoMostrada != atual.situacao)
        throw ErroLotacao(kLotacaoAlterada);
    if (ativa && correcao.saida.isValid())
        throw ErroLotacao(kSaidaDeLotacaoAtiva, CampoLotacao::DataSaida);
    if (!ativa && !correcao.saida.isValid())
        throw ErroLotacao(kSaidaObrigatoria, CampoLotacao::DataSaida);
    // The exit is compared with the corrected start: with start on day 10, an exit on day 5 is
    // refused and an exit on day 10 is accepted.
    if (!ativa && correcao.saida < correcao.inicio)
        throw ErroLotacao(kSaidaAntesDoInicio, CampoLotacao::DataSaida);

    // An active row always gets DATAFINAL NULL; SITUACAO itself is never changed by a correction.
    m_conexao.executar(
        QStringLiteral("UPDATE RECH_LOTACOES SET DATAINICIO = :DATAINICIO, NRPORTARIA = "
                       ":NRPORTARIA, DTPORTARIA = :DTPORTARIA, DATAFINAL = :DATAFINAL WHERE "
                       "CODLOTACAO = :CODLOTACAO"),
        {{QStringLiteral("DATAINICIO"), correcao.inicio},
         {QStringLiteral("NRPORTARIA"), correcao.nrPortaria.trimmed().isEmpty()
                                            ? QVariant(QMetaType::fromType<QString>())
                                            : QVariant(correcao.nrPortaria.trimmed())},
         {QStringLiteral("DTPORTARIA"), dataOuNulo(correcao.dtPortaria)},
         {QStringLiteral("DATAFINAL"), ativa ? dataOuNulo(QDate()) : QVariant(correcao.saida)},
         {QStringLiteral("CODLOTACAO"), codLotacao}});
    guarda.confirmar();
}

// Deletes the row whatever its situation; zero deleted rows means the code matched nothing, and
// the guard is left unconfirmed.
void RegrasLotacoes::excluir(qlonglong codLotacao) {
    db::GuardaTransacao guarda(m_conexao);
    QSqlQuery q = m_conexao.executar(
        QStringLiteral("DELETE FROM RECH_LOTACOES WHERE CODLOTACAO = :CODLOTACAO"),
        {{QStringLiteral("CODLOTACAO"), codLotacao}});
    if (q.numRowsAffected() != 1) throw ErroLotacao(kNaoLotado);
    guarda.confirmar();
}

}  // namespace rh::assignments
