#pragma once

#include <QString>
#include <QVariantMap>

namespace rh::db {

// Named statement parameters (":NAME" in the text, "NAME" here).
using Parametros = QVariantMap;

// A statement with the values of its parameters: what the searches, the report
// filter and the card print build, and what a dataset is opened with
// (Dataset::defineComando). A value typed by a user only ever travels in
// `parametros`.
struct Comando {
    QString sql;
    Parametros parametros;

    // The statement followed by its parameter values, one per line, for the
    // boxes that show what ran.
    QString texto() const;

    bool operator==(const Comando&) const = default;
};

}  // namespace rh::db
