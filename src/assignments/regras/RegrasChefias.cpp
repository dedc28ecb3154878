/*
 * Applies the head rules to RECH_RESPONSAVEIS through one db::Conexao. Each writing operation
 * first checks the request by reading the current record or the sector's and servant's active
 * heads, then writes inside a db::GuardaTransacao that is confirmed only at the end. The writes
 * carry SITUACAO = 'ATIVO' in their WHERE and count the changed rows, so a record another client
 * changed after the check is refused instead of overwritten. When an insert fails on the database,
 * traduzirConflito turns a lost race into the window's message; otherwise the original ErroBanco
 * is rethrown.
 */
#include "assignments/regras/RegrasChefias.h"

#include <QSqlQuery>

#include "assignments/regras/ErroLotacao.h"
#include "assignments/regras/RegrasLotacoes.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"

namespace rh::assignments {

using namespace mensagens;

namespace {

// Blank text becomes a typed NULL, anything else is stored trimmed: "  12 " is written as "12", "
// " as NULL.
QVariant textoOuNulo(const QString& texto) {
    return texto.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>())
                                     : QVariant(texto.trimmed());
}

// The sector is checked first, so with both codes missing the message and focus go to the sector.
void exigirSetorEServidor(const NomeacaoChefia& n) {
    if (n.codSetor <= 0) throw ErroLotacao(kChefiaSetorObrigatorio, CampoLotacao::Setor);
    if (n.codUsuario <= 0) throw ErroLotacao(kChefiaServidorObrigatorio, CampoLotacao::Servidor);
}

}  // namespace

RegrasChefias::RegrasChefias(db::Conexao& conexao) : m_conexao(conexao) {}

// Joins the sector's ATIVO record to VORK_USUARIOS for the servant's name; with one active head
// per sector at most one row matches.
QString RegrasChefias::chefeDoSetor(qlonglong codSetor) {
    return m_conexao
        .valor(QStringLiteral("SELECT U.NOME FROM RECH_RESPONSAVEIS R JOIN VORK_USUARIOS U ON "
                              "U.CODUSUARIO = R.CODUSUARIO WHERE R.CODSETOR = :CODSETOR AND "
                              "R.SITUACAO = 'ATIVO'"),
               {{QStringLiteral("CODSETOR"), codSetor}})
        .toString();
}

// Counts the servant's ATIVO records in any sector, so heading any sector makes this true.
bool RegrasChefias::servidorEhChefe(qlonglong codUsuario) {
    return m_conexao
               .valor(QStringLiteral("SELECT COUNT(*) FROM RECH_RESPONSAVEIS WHERE CODUSUARIO = "
                                     ":CODUSUARIO AND SITUACAO = 'ATIVO'"),
                      {{QStringLiteral("CODUSUARIO"), codUsuario}})
               .toLongLong() > 0;
}

// A plain read without lock; an unknown code is refused with kNaoLotado and no field.
RegrasChefias::Registro RegrasChefias::ler(qlonglong codResponsavel) {
    QSqlQuery q = m_conexao.executar(
        QStringLiteral("SELECT CODSETOR, SITUACAO, DATAINCLUSAO FROM RECH_RESPONSAVEIS WHERE "
                       "CODRESPONSAVEL = :CODRESPONSAVEL"),
        {{QStringLiteral("CODRESPONSAVEL"), codResponsavel}});
    if (!q.next()) throw ErroLotacao(kNaoLotado);
    return {q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDate()};
}

// The no-op UPDATE takes the row's write lock; zero changed rows means no such record. It must run
// inside the caller's transaction so the lock lasts while the decision is made.
RegrasChefias::Registro RegrasChefias::lerTravado(qlonglong codResponsavel) {
    QSqlQuery q = m_conexao.executar(
        QStringLiteral("UPDATE RECH_RESPONSAVEIS SET CODRESPONSAVEL = CODRESPONSAVEL WHERE "
                       "CODRESPONSAVEL = :CODRESPONSAVEL"),
        {{QStringLiteral("CODRESPONSAVEL"), codResponsavel}});
    if (q.numRowsAffected() != 1) throw ErroLotacao(kNaoLotado);
    return ler(codResponsavel);
}

// Checked before any transaction opens: an occupied sector is reported with its head's name, then
// a servant heading another sector.
void RegrasChefias::exigirLivres(const NomeacaoChefia& n) {
    const QString chefe = chefeDoSetor(n.codSetor);
    if (!chefe.isEmpty()) throw ErroLotacao(kSetorComChefia + chefe, CampoLotacao::Setor);
    if (servidorEhChefe(n.codUsuario)) throw ErroLotacao(kServidorJaChefe, CampoLotacao::Servidor);
}

// Reading fails when this client's own transaction is aborted, so a read error here is swallowed
// and the caller rethrows the original error.
void RegrasChefias::traduzirConflito(const NomeacaoChefia& n, qlonglong codDesligado) {
    // Another client won the race: the unique indexes refused this write.
    // Inside an enclosing transaction PostgreSQL reads nothing more. The
    // record a failed hand-over meant to relieve is still active after the
    // rollback and is no conflict.
    if (m_conexao.emTransacao()) return;
    try {
        QSqlQuery q = m_conexao.executar(
            QStringLiteral("SELECT U.NOME FROM RECH_RESPONSAVEIS R JOIN VORK_USUARIOS U ON "
                           "U.CODUSUARIO = R.CODUSUARIO WHERE R.CODSETOR = :CODSETOR AND "
                           "R.SITUACAO = 'ATIVO' AND R.CODRESPONSAVEL <> :CODRESPONSAVEL"),
            {{QStringLiteral("CODSETOR"), n.codSetor},
             {QStringLiteral("CODRESPONSAVEL"), codDesligado}});
        // Excluding codDesligado matters only for designar: with it omitted, the head it failed to
        // relieve would be named as the conflict.
        if (q.next())
            throw ErroLotacao(kSetorComChefia + q.value(0).toString(), CampoLotacao::Setor);
        if (servidorEhChefe(n.codUsuario))
            throw ErroLotacao(kServidorJaChefe, CampoLotacao::Servidor);
    } catch (const db::ErroBanco&) {
    }
}

// The insert always starts an ATIVO record; the dialect's returning clause makes the statement
// yield the new CODRESPONSAVEL as its first row.
qlonglong RegrasChefias::inserirAtivo(const NomeacaoChefia& n) {
    QSqlQuery q = m_conexao.executar(
        QStringLiteral("INSERT INTO RECH_RESPONSAVEIS (CODSETOR, CODUSUARIO, NUMPORTARIA, "
                       "DATAPORTARIA, DATAINCLUSAO, SITUACAO) VALUES (:CODSETOR, :CODUSUARIO, "
                       ":NUMPORTARIA, :DATAPORTARIA, :DATAINCLUSAO, 'ATIVO')") +
            m_conexao.dialeto().retornando(QStringLiteral("CODRESPONSAVEL")),
        {{QStringLiteral("CODSETOR"), n.codSetor},
         {QStringLiteral("CODUSUARIO"), n.codUsuario},
         {QStringLiteral("NUMPORTARIA"), textoOuNulo(n.numPortaria)},
         {QStringLiteral("DATAPORTARIA"), dataOuNulo(n.dataPortaria)},
         {QStringLiteral("DATAINCLUSAO"), dataOuNulo(n.inclusao)}});
    if (!q.next()) throw db::ErroBanco(QStringLiteral("a nova chefia não devolveu sua chave"));
    return q.value(0).toLongLong();
}

// The checks run outside the transaction; if another client appoints between them and the insert,
// the unique indexes refuse the write and the handler reports the winner.
qlonglong RegrasChefias::nomear(const NomeacaoChefia& n) {
    exigirSetorEServidor(n);
    exigirLivres(n);
    try {
        db::GuardaTransacao guarda(m_conexao);
        const qlonglong codigo = inserirAtivo(n);
        guarda.confirmar();
        return codigo;
    } catch (const db::ErroBanco&) {
        // The guard was destroyed unconfirmed before this handler runs; with no record excluded,
        // any other ATIVO head of the sector counts as the conflict.
        traduzirConflito(n);
        throw;
    }
}

// A hand-over keeps the sector: whatever sector `nova` names is replaced by the current record's.
qlonglong RegrasChefias::designar(qlonglong codAtual, const NomeacaoChefia& nova) {
    const Registro atual = ler(codAtual);
    if (atual.situacao != QLatin1String("ATIVO")) throw ErroLotacao(kSemDesignacao);
    NomeacaoChefia proxima = nova;
    proxima.codSetor = atual.codSetor;
    exigirSetorEServidor(proxima);
    // The relieved head's last day is the new head's first: without it the
    // hand-over cannot be dated, and nothing is written.
    if (!proxima.inclusao.isValid())
        throw ErroLotacao(kChefiaInicioObrigatorio, CampoLotacao::DataInicio);
    // The same day as the current start is accepted; a day before it is refused. A current record
    // without a start date skips the comparison.
    if (atual.inclusao.isValid() && proxima.inclusao < atual.inclusao)
        throw ErroLotacao(kDesignacaoAntesDoInicio, CampoLotacao::DataInicio);
    // Any servant heading a sector is refused, including the current head himself, whose record is
    // still ATIVO at this point.
    if (servidorEhChefe(proxima.codUsuario))
        throw ErroLotacao(kServidorJaChefe, CampoLotacao::Servidor);
    try {
        db::GuardaTransacao guarda(m_conexao);
        // Relieving before inserting keeps the unique index from ever seeing two ATIVO heads for
        // the sector inside the transaction.
        QSqlQuery desligar = m_conexao.executar(
            QStringLiteral("UPDATE RECH_RESPONSAVEIS SET DATAEXCLUSAO = :DATAEXCLUSAO, SITUACAO = "
                           "'DESLIGADO' WHERE CODRESPONSAVEL = :CODRESPONSAVEL AND SITUACAO = "
                           "'ATIVO'"),
            {{QStringLiteral("DATAEXCLUSAO"), proxima.inclusao},
             {QStringLiteral("CODRESPONSAVEL"), codAtual}});
        // No row changed means another client relieved or removed the record meanwhile; this
        // ErroLotacao is not caught by the ErroBanco handler, so it leaves with the guard
        // unconfirmed.
        if (desligar.numRowsAffected() != 1) throw ErroLotacao(kSemDesignacao);
        const qlonglong codigo = inserirAtivo(proxima);
        guarda.confirmar();
        return codigo;
    } catch (const db::ErroBanco&) {
        traduzirConflito(proxima, codAtual);
        throw;
    }
}

// The record is read without lock; the final WHERE SITUACAO = 'ATIVO' catches a relief by another
// client in between.
void RegrasChefias::desativar(qlonglong codResponsavel, const DesligamentoChefia& saida) {
    const Registro atual = ler(codResponsavel);
    if (atual.situacao != QLatin1String("ATIVO")) throw ErroLotacao(kNaoDesativa);
    if (!saida.exclusao.isValid())
        throw ErroLotacao(kChefiaSaidaObrigatoria, CampoLotacao::DataSaida);
    // Equal dates pass; a record without a start date skips the comparison.
    if (atual.inclusao.isValid() && saida.exclusao < atual.inclusao)
        throw ErroLotacao(kChefiaSaidaAntesDoInicio, CampoLotacao::DataSaida);
    db::GuardaTransacao guarda(m_conexao);
    QSqlQuery q = m_conexao.executar(
        QStringLiteral("UPDATE RECH_RESPONSAVEIS SET SITUACAO = 'DESLIGADO', DATAEXCLUSAO = "
                       ":DATAEXCLUSAO, NUMPORTARIASAIDA = :NUMPORTARIASAIDA, DATAPORTARIASAIDA = "
                       ":DATAPORTARIASAIDA WHERE CODRESPONSAVEL = :CODRESPONSAVEL AND SITUACAO = "
                       "'ATIVO'"),
        {{QStringLiteral("DATAEXCLUSAO"), saida.exclusao},
         {QStringLiteral("NUMPORTARIASAIDA"), textoOuNulo(saida.numPortariaSaida)},
         {QStringLiteral("DATAPORTARIASAIDA"), dataOuNulo(saida.dataPortariaSaida)},
         {QStringLiteral("CODRESPONSAVEL"), codResponsavel}});
    if (q.numRowsAffected() != 1) throw ErroLotacao(kNaoDesativa);
    guarda.confirmar();
}

// Only the appointment data change: sector, servant and SITUACAO stay, and a blank number or
// invalid date is written as NULL.
void RegrasChefias::corrigirEntrada(qlonglong codResponsavel, const NomeacaoChefia& entrada) {
    db::GuardaTransacao guarda(m_conexao);
    // Decided under the record's lock, as the assignment correction is.
    if (lerTravado(codResponsavel).situacao != QLatin1String("ATIVO"))
        throw ErroLotacao(kChefiaSoSaida);
    m_conexao.executar(
        QStringLiteral("UPDATE RECH_RESPONSAVEIS SET DATAINCLUSAO = :DATAINCLUSAO, NUMPORTARIA = "
                       ":NUMPORTARIA, DATAPORTARIA = :DATAPORTARIA WHERE CODRESPONSAVEL = "
                       ":CODRESPONSAVEL"),
        {{QStringLiteral("DATAINCLUSAO"), dataOuNulo(entrada.inclusao)},
         {QStringLiteral("NUMPORTARIA"), textoOuNulo(entrada.numPortaria)},
         {QStringLiteral("DATAPORTARIA"), dataOuNulo(entrada.dataPortaria)},
         {QStringLiteral("CODRESPONSAVEL"), codResponsavel}});
    guarda.confirmar();
}

// Accepts any SITUACAO other than ATIVO; the lock keeps the record from being reopened while the
// exit is checked and written.
void RegrasChefias::corrigirSaida(qlonglong codResponsavel, const DesligamentoChefia& saida) {
    db::GuardaTransacao guarda(m_conexao);
    const Registro atual = lerTravado(codResponsavel);
    if (atual.situacao == QLatin1String("ATIVO")) throw ErroLotacao(kChefiaAtivaSemSaida);
    if (!saida.exclusao.isValid())
        throw ErroLotacao(kChefiaSaidaObrigatoria, CampoLotacao::DataSaida);
    if (atual.inclusao.isValid() && saida.exclusao < atual.inclusao)
        throw ErroLotacao(kChefiaSaidaAntesDoInicio, CampoLotacao::DataSaida);
    // SITUACAO is left as it is; only the exit date and exit act change.
    m_conexao.executar(QStringLiteral("UPDATE RECH_RESPONSAVEIS SET DATAEXCLUSAO = :DATAEXCLUSAO, "
                                      "NUMPORTARIASAIDA = :NUMPORTARIASAIDA, DATAPORTARIASAIDA = "
                                      ":DATAPORTARIASAIDA WHERE CODRESPONSAVEL = :CODRESPONSAVEL"),
                       {{QStringLiteral("DATAEXCLUSAO"), saida.exclusao},
                        {QStringLiteral("NUMPORTARIASAIDA"), textoOuNulo(saida.numPortariaSaida)},
                        {QStringLiteral("DATAPORTARIASAIDA"), dataOuNulo(saida.dataPortariaSaida)},
                        {QStringLiteral("CODRESPONSAVEL"), codResponsavel}});
    guarda.confirmar();
}

// Checked unlocked first for the window's message, then the DELETE repeats the condition so a
// record relieved meanwhile is kept.
void RegrasChefias::excluir(qlonglong codResponsavel) {
    if (ler(codResponsavel).situacao != QLatin1String("ATIVO")) throw ErroLotacao(kNaoExclui);
    db::GuardaTransacao guarda(m_conexao);
    QSqlQuery q = m_conexao.executar(
        QStringLiteral("DELETE FROM RECH_RESPONSAVEIS WHERE CODRESPONSAVEL = :CODRESPONSAVEL AND "
                       "SITUACAO = 'ATIVO'"),
        {{QStringLiteral("CODRESPONSAVEL"), codResponsavel}});
    if (q.numRowsAffected() != 1) throw ErroLotacao(kNaoExclui);
    guarda.confirmar();
}

}  // namespace rh::assignments
