#pragma once

#include <QString>
#include <stdexcept>

namespace rh::erros {

// The base of every error the program reports to its user: database,
// export, report, e-mail and validation errors. A caller that only needs to
// tell the user catches this once; the program's last resort (the error
// boundary of the application object) shows mensagem() and keeps running.
class Erro : public std::runtime_error {
public:
    explicit Erro(const QString& mensagem);
    // `descricao` is the longer text of what() (for example the message and
    // the statement that failed); mensagem() stays the text for the user.
    Erro(QString mensagem, const QString& descricao);

    // Ready to be shown: in the program's own words or the driver's.
    const QString& mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// A value or a request the program refuses before anything reaches the
// database: a typed value that does not convert to its field's type, or a
// command with no record to act on. Not a database error: nothing was sent,
// so there is nothing to roll back.
class ErroValidacao : public Erro {
public:
    using Erro::Erro;
};

}  // namespace rh::erros
