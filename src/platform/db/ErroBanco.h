#pragma once

#include <QString>

#include "platform/erros/Erro.h"

namespace rh::db {

// A failed database call: carries the driver's message and the statement that
// failed. The data layer throws it and never shows anything; windows decide
// what the user sees.
class ErroBanco : public erros::Erro {
public:
    ErroBanco(const QString& mensagem, QString comando = {});

    const QString& comando() const { return m_comando; }

private:
    QString m_comando;
};

}  // namespace rh::db
