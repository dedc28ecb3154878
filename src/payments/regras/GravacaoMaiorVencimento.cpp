/*
 * Saves a highest-salary row in a transaction guard. The amount and situation are checked before
 * the guard opens. When the row is active, every other active row is made inactive first. The row
 * is then updated by its code, or inserted with the code taken from the database. The code is
 * returned once the guard confirms.
 */
#include "payments/regras/GravacaoMaiorVencimento.h"

#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"

namespace rh::payments {

namespace {

// Throws the validation error naming the column when the condition is false.
void exigir(bool preenchido, const char* campo) {
    if (!preenchido)
        throw erros::ErroValidacao(
            QStringLiteral("O campo %1 deve ser preenchido obrigatoriamente!")
                .arg(QString::fromLatin1(campo)));
}

// An invalid date, such as an empty QDate, is bound as null.
QVariant dataOuNulo(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

}  // namespace

qlonglong GravacaoMaiorVencimento::gravar(const MaiorVencimento& linha) {
    // The amount is checked first, then the situation, which must be exactly "A" or "I". Nothing
    // is written when either check fails.
    exigir(linha.vencimento.has_value(), "VENCIMENTO");
    exigir(linha.situacao == QLatin1String("A") || linha.situacao == QLatin1String("I"),
           "SITUACAO");
    const bool ativo = linha.situacao == QLatin1String("A");

    // An exception thrown before confirmar leaves the guard unconfirmed, and the header describes
    // that work as undone.
    db::GuardaTransacao guarda(m_conexao, db::ModoGuarda::PontoDeSalvamento);
    // The other rows first: the partial unique index admits one active row.
    if (ativo)
        m_conexao.executar(
            QStringLiteral("UPDATE RECH_MAIORVENCIMENTO SET SITUACAO = 'I' WHERE SITUACAO = 'A' "
                           "AND CODMAIORVENCIMENTO <> :C"),
            {{QStringLiteral("C"), linha.codigo.value_or(-1)}});
    // The amount is sent as text with two places, the same form the window reads it in.
    const db::Parametros valores{{QStringLiteral("V"), linha.vencimento->textoBanco(2)},
                                 {QStringLiteral("I"), dataOuNulo(linha.dataInicio)},
                                 {QStringLiteral("F"), dataOuNulo(linha.dataFim)},
                                 {QStringLiteral("S"), linha.situacao}};
    qlonglong codigo = 0;
    if (linha.codigo) {
        db::Parametros p = valores;
        p.insert(QStringLiteral("C"), *linha.codigo);
        m_conexao.executar(QStringLiteral("UPDATE RECH_MAIORVENCIMENTO SET VENCIMENTO = :V, "
                                          "DATAINICIO = :I, DATAFIM = :F, SITUACAO = :S WHERE "
                                          "CODMAIORVENCIMENTO = :C"),
                           p);
        codigo = *linha.codigo;
    } else {
        const QString sql =
            QStringLiteral(
                "INSERT INTO RECH_MAIORVENCIMENTO (VENCIMENTO, DATAINICIO, DATAFIM, "
                "SITUACAO) VALUES (:V, :I, :F, :S)") +
            m_conexao.dialeto().retornando(QStringLiteral("CODMAIORVENCIMENTO"));
        QSqlQuery q = m_conexao.executar(sql, valores);
        // An insert that returns no row is an error. The guard is left unconfirmed.
        if (!q.next())
            throw db::ErroBanco(QStringLiteral("O banco não devolveu a chave do novo registro."),
                                sql);
        codigo = q.value(0).toLongLong();
    }
    guarda.confirmar();
    return codigo;
}

}  // namespace rh::payments
