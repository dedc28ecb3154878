/*
 * Reads today's date from the database server. When the query fails or returns nothing usable, it
 * falls back to this computer's date.
 */
#include "reports/declaracoes/DataDoBanco.h"

#include <QSqlQuery>

#include "nucleo/ContextoJanela.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/Dialogos.h"

namespace rh::reports {

QDate lerDataDoBanco(nucleo::ContextoJanela& contexto) {
    db::Conexao& c = contexto.dm.ADOConnecOracle();
    try {
        // The dialect supplies the current-date expression, and the select reads it from DUAL.
        QSqlQuery q = c.executar(QStringLiteral("select ") + c.dialeto().hoje() +
                                 QStringLiteral(" DATAATUAL from DUAL"));
        // The value is accepted as a QDate, as a QDateTime cut to its date, or as text whose first
        // ten characters parse as an ISO YYYY-MM-DD date.
        if (q.next()) {
            const QVariant v = q.value(0);
            if (v.typeId() == QMetaType::QDate) return v.toDate();
            if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
            const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
            if (d.isValid()) return d;
        }
    } catch (const db::ErroBanco& e) {
        contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível ler a data do banco de dados; a declaração usa a data "
                           "deste computador."),
            e);
    }
    return QDate::currentDate();
}

}  // namespace rh::reports
