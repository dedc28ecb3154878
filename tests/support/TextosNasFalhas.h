#pragma once

// Readable Qt texts in GoogleTest's failure messages: a text in quotes, a
// list one text per line. Found by GoogleTest beside the Qt types.

#include <QString>
#include <QStringList>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& texto, std::ostream* saida) {
    *saida << '"' << texto.toStdString() << '"';
}
inline void PrintTo(const QStringList& lista, std::ostream* saida) {
    *saida << "\n  " << lista.join(QStringLiteral("\n  ")).toStdString();
}
QT_END_NAMESPACE
