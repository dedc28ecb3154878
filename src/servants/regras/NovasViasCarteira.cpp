/*
 * Records a new card copy for each registration number in list order, confirming the transaction
 * guard only once every call has succeeded.
 */
#include "servants/regras/NovasViasCarteira.h"

#include "nucleo/esquema/FuncoesCentrais.h"
#include "platform/db/GuardaTransacao.h"

namespace rh::servants {

void NovasViasCarteira::registrar(const QList<qlonglong>& matriculas) {
    db::GuardaTransacao guarda(m_conexao, db::ModoGuarda::PontoDeSalvamento);
    for (int i = 0; i < matriculas.size(); ++i) {
        try {
            nucleo::chamarNovaVia(m_conexao, QStringLiteral("I"), QStringLiteral("S"),
                                  matriculas.at(i));
        } catch (const db::ErroBanco& e) {
            // The position tells the caller which registration number the database refused. The
            // guard stays unconfirmed.
            throw FalhaNovaVia(e, i);
        }
    }
    guarda.confirmar();
}

}  // namespace rh::servants
