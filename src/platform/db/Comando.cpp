/*
 * Produces the display text of a statement: its SQL followed by one comment line per parameter
 * with its value.
 */
#include "platform/db/Comando.h"

#include <QDate>

namespace rh::db {

QString Comando::texto() const {
    QString s = sql;
    if (parametros.isEmpty()) return s;
    s += QStringLiteral("\n\n-- parâmetros");
    for (auto it = parametros.constBegin(); it != parametros.constEnd(); ++it) {
        const QVariant& v = it.value();
        // Null shows as null and dates as dd/MM/yyyy, while only strings are quoted, so a
        // parameter NOME holding abc shows as "-- :NOME = 'abc'".
        QString valor = v.isNull() ? QStringLiteral("null")
                        : v.typeId() == QMetaType::QDate
                            ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                            : v.toString();
        if (v.typeId() == QMetaType::QString) valor = QLatin1Char('\'') + valor + QLatin1Char('\'');
        s += QStringLiteral("\n-- :") + it.key() + QStringLiteral(" = ") + valor;
    }
    return s;
}

}  // namespace rh::db
