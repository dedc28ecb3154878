#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QVariantMap>

namespace rh::db {

// The "rh.db" log for the support staff: every statement that failed, with
// its bound values and the driver's message. Off unless switched on, e.g.
// QT_LOGGING_RULES="rh.db=true"; written where Qt writes its messages
// (standard error).
Q_DECLARE_LOGGING_CATEGORY(logBanco)

// Writes one failure to the log: the driver's message, the statement and its
// values. Values of parameters named after a password ("SENHA", "PASSWORD")
// never reach the log; long texts are cut.
void registrarFalha(const QString& erro, const QString& comando, const QVariantMap& valores = {});

// The values as the log shows them: "NOME='Ana', NASC=1985-03-15, SENHA=***".
QString descreverValores(const QVariantMap& valores);

}  // namespace rh::db
