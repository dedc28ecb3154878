/*
 * Keeps the rules of activities and their payments. It saves and deletes activities, and it
 * includes, alters and deletes a servant's payment in an activity. A payment's figures come from
 * CalculoPagamento, fed with the activity's percentage row, a highest-salary row and the hours as
 * stored. Each write runs in a transaction guard that is confirmed only at its end. Refusals are
 * RecusaPagamento with the window's messages. A database error on a payment write is translated
 * into kJaTemPagamento when the payment it would duplicate is found afterwards.
 */
#include "payments/regras/RegrasAtividades.h"

#include <QSqlQuery>

#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"

namespace rh::payments {

using namespace mensagens;
using numero::Decimal;

namespace {

// Blank text, including text of spaces only, becomes a null typed as QString. Other text is stored
// trimmed.
QVariant textoOuNulo(const QString& texto) {
    const QString t = texto.trimmed();
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

QVariant dataOuNulo(const QDate& data) {
    return data.isValid() ? QVariant(data) : QVariant(QMetaType::fromType<QDate>());
}

// The queries cast numbers to VARCHAR, so decimals are parsed from exact text. A null or blank
// value gives nullopt.
std::optional<Decimal> decimalLido(const QVariant& v) {
    if (v.isNull() || v.toString().trimmed().isEmpty()) return std::nullopt;
    return Decimal::lerBanco(v.toString().trimmed());
}

db::Parametros chaveDe(const ChavePagamento& c) {
    return {{QStringLiteral("A"), c.codAtividade}, {QStringLiteral("S"), c.codServidor}};
}

// The hours as the column keeps them (two places): the amount is computed
// from exactly what is stored.
Decimal horasGravadas(const Decimal& horas) {
    // Brings the hours to the two places the column keeps through textoBanco(2). The amount is
    // then computed from the stored figure, and the original is used when the text does not parse
    // back.
    return Decimal::lerBanco(horas.textoBanco(2)).value_or(horas);
}

}  // namespace

// ---- activities ----------------------------------------------------------------------

qlonglong RegrasAtividades::gravarAtividade(const Atividade& a) {
    // A percentage row code of zero or less is refused before any transaction opens.
    if (a.codPercentual <= 0) throw RecusaPagamento(kPercentualObrigatorio);
    db::Parametros valores{{QStringLiteral("P"), a.codPercentual},
                           {QStringLiteral("D"), textoOuNulo(a.descricao)},
                           {QStringLiteral("E"), textoOuNulo(a.nrEdital)},
                           {QStringLiteral("DT"), dataOuNulo(a.data)},
                           {QStringLiteral("N"), textoOuNulo(a.nrProcesso)}};
    db::GuardaTransacao guarda(m_conexao, db::ModoGuarda::PontoDeSalvamento);
    qlonglong codigo = 0;
    if (a.codigo) {
        valores.insert(QStringLiteral("C"), *a.codigo);
        QSqlQuery q = m_conexao.executar(
            QStringLiteral("UPDATE RECH_ATIVIDADES SET CODPERCENTUAL_ATIVIDADE = :P, "
                           "DESCRATIVIDADE = :D, NREDITAL = :E, DATA = :DT, NRPROCESSO = :N "
                           "WHERE CODATIVIDADE = :C"),
            valores);
        // Updating no row means the code does not exist. The guard is left unconfirmed.
        if (q.numRowsAffected() != 1) throw RecusaPagamento(kAtividadeNaoExiste);
        codigo = *a.codigo;
    } else {
        const QString sql =
            QStringLiteral(
                "INSERT INTO RECH_ATIVIDADES (CODPERCENTUAL_ATIVIDADE, DESCRATIVIDADE, "
                "NREDITAL, DATA, NRPROCESSO) VALUES (:P, :D, :E, :DT, :N)") +
            m_conexao.dialeto().retornando(QStringLiteral("CODATIVIDADE"));
        QSqlQuery q = m_conexao.executar(sql, valores);
        if (!q.next())
            throw db::ErroBanco(QStringLiteral("O banco não devolveu a chave da nova atividade."),
                                sql);
        codigo = q.value(0).toLongLong();
    }
    guarda.confirmar();
    return codigo;
}

void RegrasAtividades::excluirAtividade(qlonglong codAtividade) {
    const db::Parametros chave{{QStringLiteral("A"), codAtividade}};
    db::GuardaTransacao guarda(m_conexao, db::ModoGuarda::PontoDeSalvamento);
    // Said in the window's words; the foreign key refuses it anyway.
    if (m_conexao
            .valor(QStringLiteral("SELECT COUNT(*) FROM RECH_PGTO_ATIVIDADES WHERE CODATIVIDADE "
                                  "= :A"),
                   chave)
            .toLongLong() > 0)
        throw RecusaPagamento(kAtividadeComPagamentos);
    QSqlQuery q = m_conexao.executar(
        QStringLiteral("DELETE FROM RECH_ATIVIDADES WHERE CODATIVIDADE = :A"), chave);
    // No deleted row means the activity no longer exists.
    if (q.numRowsAffected() != 1) throw RecusaPagamento(kAtividadeNaoExiste);
    guarda.confirmar();
}

// ---- payments ------------------------------------------------------------------------

bool RegrasAtividades::existePagamento(const ChavePagamento& chave) {
    return m_conexao
               .valor(QStringLiteral("SELECT COUNT(*) FROM RECH_PGTO_ATIVIDADES WHERE "
                                     "CODATIVIDADE = :A AND CODSERVIDOR = :S"),
                      chaveDe(chave))
               .toLongLong() > 0;
}

// Checks the servant first, then that hours were given, then that they are not negative. Zero
// hours pass.
void RegrasAtividades::exigirServidorEHoras(const Pagamento& p) {
    if (p.codServidor <= 0) throw RecusaPagamento(kServidorObrigatorio);
    if (!p.horas) throw RecusaPagamento(kHorasObrigatorias);
    if (*p.horas < Decimal()) throw RecusaPagamento(kHorasNegativas);
}

// Chooses the highest-salary row that values the payment. The payment's own code wins. Otherwise,
// when altering, the code stored on the original payment row is used. When including, none is
// found and the caller refuses with kValorObrigatorio.
std::optional<qlonglong> RegrasAtividades::salarioDe(
    const Pagamento& p, const std::optional<ChavePagamento>& original) {
    if (p.codMaiorVencimento) return p.codMaiorVencimento;
    if (!original) return std::nullopt;
    const QVariant gravado = m_conexao.valor(
        QStringLiteral("SELECT CODMAIORVENCIMENTO FROM RECH_PGTO_ATIVIDADES WHERE CODATIVIDADE = "
                       ":A AND CODSERVIDOR = :S"),
        chaveDe(*original));
    // A missing row or a null stored code gives no salary.
    if (gravado.isNull()) return std::nullopt;
    return gravado.toLongLong();
}

// Reads the percentage and minimum of the activity's percentage row in one inner join. No row
// means the activity or its percentage row is missing.
ResultadoPagamento RegrasAtividades::valorarCom(const Pagamento& p, qlonglong codMaiorVencimento) {
    QSqlQuery q = m_conexao.executar(
        QStringLiteral("SELECT CAST(P.PERCENTUAL AS VARCHAR(30)), CAST(P.VALORMINIMO AS "
                       "VARCHAR(30)) FROM RECH_ATIVIDADES A JOIN RECH_PERCENTUAIS_ATIVIDADES P ON "
                       "P.CODPERCENTUAL_ATIVIDADE = A.CODPERCENTUAL_ATIVIDADE WHERE "
                       "A.CODATIVIDADE = :A"),
        {{QStringLiteral("A"), p.codAtividade}});
    if (!q.next()) throw RecusaPagamento(kAtividadeNaoExiste);
    const std::optional<Decimal> percentual = decimalLido(q.value(0));
    const std::optional<Decimal> minimo = decimalLido(q.value(1));
    // An unknown highest-salary code returns nothing, which decimalLido turns into nullopt.
    const std::optional<Decimal> vencimento = decimalLido(m_conexao.valor(
        QStringLiteral("SELECT CAST(VENCIMENTO AS VARCHAR(30)) FROM RECH_MAIORVENCIMENTO WHERE "
                       "CODMAIORVENCIMENTO = :M"),
        {{QStringLiteral("M"), codMaiorVencimento}}));
    // The percentage is checked before the salary, so an activity without a percentage reports
    // that first.
    if (!percentual) throw RecusaPagamento(kPercentualObrigatorio);
    if (!vencimento) throw RecusaPagamento(kValorObrigatorio);
    return CalculoPagamento::calcular({*percentual, *vencimento, horasGravadas(*p.horas), minimo});
}

// A preview requires the payment's own salary code and does not fall back to a stored one.
ResultadoPagamento RegrasAtividades::valorar(const Pagamento& p) {
    exigirServidorEHoras(p);
    if (!p.codMaiorVencimento) throw RecusaPagamento(kValorObrigatorio);
    return valorarCom(p, *p.codMaiorVencimento);
}

namespace {

// Binds the stored figures, each as two-place text. The hours go through horasGravadas, so
// QTDEHORAS is the figure the amount was computed from.
db::Parametros valoresDoPagamento(const Pagamento& p, const ResultadoPagamento& r,
                                  qlonglong codMaiorVencimento) {
    return {{QStringLiteral("H"), horasGravadas(*p.horas).textoBanco(2)},
            {QStringLiteral("HM"), r.horaMaxTrabalhadaGravada.textoBanco(2)},
            {QStringLiteral("V"), r.valorGravado.textoBanco(2)},
            {QStringLiteral("M"), codMaiorVencimento}};
}

}  // namespace

// The value is computed before the transaction opens. Inside the guard, an existing payment for
// the same activity and servant is refused before the insert.
void RegrasAtividades::incluirPagamento(const Pagamento& p) {
    exigirServidorEHoras(p);
    const std::optional<qlonglong> salario = salarioDe(p, std::nullopt);
    if (!salario) throw RecusaPagamento(kValorObrigatorio);
    const ResultadoPagamento r = valorarCom(p, *salario);
    const ChavePagamento chave{p.codAtividade, p.codServidor};
    try {
        db::GuardaTransacao guarda(m_conexao, db::ModoGuarda::PontoDeSalvamento);
        if (existePagamento(chave)) throw RecusaPagamento(kJaTemPagamento);
        db::Parametros valores = valoresDoPagamento(p, r, *salario);
        valores.insert(chaveDe(chave));
        m_conexao.executar(
            QStringLiteral("INSERT INTO RECH_PGTO_ATIVIDADES (CODATIVIDADE, CODSERVIDOR, "
                           "QTDEHORAS, HORAMAXTRABALHADA, VALOR, CODMAIORVENCIMENTO) VALUES (:A, "
                           ":S, :H, :HM, :V, :M)"),
            valores);
        guarda.confirmar();
    } catch (const db::ErroBanco&) {
        // Another client paid the servant in between: the key refused it.
        if (conflitoDePagamento(chave)) throw RecusaPagamento(kJaTemPagamento);
        throw;
    }
}

// The activity always comes from the original key, while the servant may change. The update finds
// the row by the original key and writes the new servant as :NS.
void RegrasAtividades::alterarPagamento(const ChavePagamento& original,
                                        const Pagamento& pagamento) {
    Pagamento p = pagamento;
    p.codAtividade = original.codAtividade;  // a payment stays in its activity
    exigirServidorEHoras(p);
    const std::optional<qlonglong> salario = salarioDe(p, original);
    if (!salario) throw RecusaPagamento(kValorObrigatorio);
    const ResultadoPagamento r = valorarCom(p, *salario);
    const ChavePagamento nova{original.codAtividade, p.codServidor};
    const bool outroServidor = nova.codServidor != original.codServidor;
    try {
        db::GuardaTransacao guarda(m_conexao, db::ModoGuarda::PontoDeSalvamento);
        // Another servant's payment is never written through this one.
        if (outroServidor && existePagamento(nova)) throw RecusaPagamento(kJaTemPagamento);
        db::Parametros valores = valoresDoPagamento(p, r, *salario);
        valores.insert(chaveDe(original));
        valores.insert(QStringLiteral("NS"), nova.codServidor);
        QSqlQuery q = m_conexao.executar(
            QStringLiteral("UPDATE RECH_PGTO_ATIVIDADES SET CODSERVIDOR = :NS, QTDEHORAS = :H, "
                           "HORAMAXTRABALHADA = :HM, VALOR = :V, CODMAIORVENCIMENTO = :M WHERE "
                           "CODATIVIDADE = :A AND CODSERVIDOR = :S"),
            valores);
        // No row updated means the original payment no longer exists.
        if (q.numRowsAffected() != 1) throw RecusaPagamento(kPagamentoNaoExiste);
        guarda.confirmar();
    } catch (const db::ErroBanco&) {
        // As in incluirPagamento, a key refusal is reported as a duplicate only when the servant
        // changed and the new key now has a payment.
        if (outroServidor && conflitoDePagamento(nova)) throw RecusaPagamento(kJaTemPagamento);
        throw;
    }
}

void RegrasAtividades::excluirPagamento(const ChavePagamento& chave) {
    db::GuardaTransacao guarda(m_conexao, db::ModoGuarda::PontoDeSalvamento);
    QSqlQuery q = m_conexao.executar(QStringLiteral("DELETE FROM RECH_PGTO_ATIVIDADES WHERE "
                                                    "CODATIVIDADE = :A AND CODSERVIDOR = :S"),
                                     chaveDe(chave));
    // Deleting no row means the payment no longer exists, and the guard is left unconfirmed.
    if (q.numRowsAffected() != 1) throw RecusaPagamento(kPagamentoNaoExiste);
    guarda.confirmar();
}

// Returns whether a payment exists under the key, or false when that read throws ErroBanco.
bool RegrasAtividades::conflitoDePagamento(const ChavePagamento& chave) {
    // After the failed write was undone; when even reading fails, the
    // original error is the one to show.
    try {
        return existePagamento(chave);
    } catch (const db::ErroBanco&) {
        return false;
    }
}

}  // namespace rh::payments
