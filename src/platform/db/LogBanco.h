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
// values. A password never reaches the log: the values of parameters named
// after one ("SENHA", "PASSWORD") and of parameters the statement binds to a
// column named so (INSERT ... (SENHA) VALUES (:P3), SET PASSWORD = :P4,
// WHERE A.SENHA = :X) are written as ***; long texts are cut.
void registrarFalha(const QString& erro, const QString& comando, const QVariantMap& valores = {});

// The values as the log shows them: "NOME='Ana', NASC=1985-03-15, SENHA=***",
// with the parameters the statement binds to password columns masked too.
QString descreverValores(const QVariantMap& valores, const QString& comando = {});

// The parameters of a statement that it binds to a password column.
QStringList parametrosDeSenha(const QString& comando);

}  // namespace rh::db
