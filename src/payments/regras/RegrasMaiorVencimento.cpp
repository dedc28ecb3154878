/*
 * Keeps a single highest-salary row active: saving an active row first makes every other active
 * row inactive, within the save's transaction.
 */
#include "payments/regras/RegrasMaiorVencimento.h"

#include "platform/db/Campo.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dataset.h"

namespace rh::payments {

void RegrasMaiorVencimento::antesDeGravar(db::Dataset& linha) {
    if (linha.valor(QStringLiteral("SITUACAO")).toString() != QLatin1String("A")) return;
    const db::Campo& codigo = linha.campo(QStringLiteral("CODMAIORVENCIMENTO"));
    // A new row's code is still null; comparing against -1 deactivates every active row.
    linha.conexao().executar(
        QStringLiteral("UPDATE RECH_MAIORVENCIMENTO SET SITUACAO = 'I' WHERE SITUACAO = 'A' AND "
                       "CODMAIORVENCIMENTO <> :CODMAIORVENCIMENTO"),
        {{QStringLiteral("CODMAIORVENCIMENTO"), codigo.nulo() ? -1 : codigo.comoInteiro()}});
}

}  // namespace rh::payments
