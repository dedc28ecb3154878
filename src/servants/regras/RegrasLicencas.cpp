/*
 * Finishes a servant's leave with one guarded UPDATE and works out from its row count why a
 * refusal happened. It also checks a leave's dates before they are posted.
 */
#include "servants/regras/RegrasLicencas.h"

#include <QDate>
#include <QSqlQuery>

#include "platform/db/Conexao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Dialeto.h"
#include "platform/db/GuardaTransacao.h"
#include "servants/cadastro/EsquemaCadastroServidores.h"

namespace rh::servants {

using namespace mensagens;

void RegrasLicencas::finalizar(qlonglong codLicencaServidor) {
    const db::Parametros chave{{QStringLiteral("C"), codLicencaServidor},
                               {QStringLiteral("F"), QString::fromUtf8(kLicencaFinalizada)}};
    db::GuardaTransacao guarda(m_conexao, db::ModoGuarda::PontoDeSalvamento);
    // Only a leave not yet finished changes; the end date typed stays.
    QSqlQuery q = m_conexao.executar(
        QStringLiteral("UPDATE RECH_LICENCASSERVIDORES SET SITUACAO = :F, DATATERMINO = "
                       "COALESCE(DATATERMINO, ") +
            m_conexao.dialeto().hoje() +
            QStringLiteral(") WHERE CODLICENCASERVIDOR = :C AND (SITUACAO IS NULL OR SITUACAO "
                           "<> :F)"),
        chave);
    // Zero rows changed means the code is unknown or the leave is already finished. A count query
    // tells these apart: for example, an existing finished leave gives kLicencaJaFinalizada.
    if (q.numRowsAffected() != 1) {
        const bool existe =
            m_conexao
                .valor(QStringLiteral("SELECT COUNT(*) FROM RECH_LICENCASSERVIDORES WHERE "
                                      "CODLICENCASERVIDOR = :C"),
                       {{QStringLiteral("C"), codLicencaServidor}})
                .toLongLong() > 0;
        // Throwing before confirmar leaves the guard unconfirmed, so this call keeps nothing.
        throw RecusaLicenca(existe ? kLicencaJaFinalizada : kLicencaInexistente);
    }
    guarda.confirmar();
}

void RegrasLicencas::antesDeGravar(db::Dataset& linha) {
    const QDate inicio = linha.valor(QStringLiteral("DATALICENCA")).toDate();
    const QDate termino = linha.valor(QStringLiteral("DATATERMINO")).toDate();
    // A missing or invalid date on either side skips the check. Equal dates pass, so a one-day
    // leave is accepted.
    if (inicio.isValid() && termino.isValid() && termino < inicio)
        throw RecusaLicenca(kTerminoAntesDoInicio);
}

}  // namespace rh::servants
