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

protected:
    // A message of the program's own for the user; the driver's text and the
    // statement stay in what() for the log.
    ErroBanco(const QString& mensagem, const QString& erroDriver, QString comando);

private:
    QString m_comando;
};

// The connection to the server broke (a network drop, a restart of the
// server, a backend ended by the administrator). By the time this is thrown
// the connection has been restored (restabelecida()) or has given up after
// its bounded attempts; either way a transaction that was open is gone on the
// server (transacaoDesfeita()): nothing of it was written, and whoever held it
// keeps what the user typed so that it can be saved again.
class ErroConexaoPerdida : public ErroBanco {
public:
    enum class Situacao { Restabelecida, NaoRestabelecida };
    enum class Transacao { Nenhuma, Desfeita };

    ErroConexaoPerdida(Situacao situacao, Transacao transacao, const QString& banco,
                       const QString& erroDriver, QString comando = {});

    bool restabelecida() const { return m_situacao == Situacao::Restabelecida; }
    bool transacaoDesfeita() const { return m_transacao == Transacao::Desfeita; }

    static QString mensagemPara(Situacao situacao, Transacao transacao, const QString& banco);

private:
    Situacao m_situacao;
    Transacao m_transacao;
};

// Another user holds the row (or, on the embedded database, the file) and
// did not release it within the configured wait. The statement did nothing.
class ErroRegistroEmUso : public ErroBanco {
public:
    ErroRegistroEmUso(const QString& erroDriver, QString comando = {});

    static QString mensagemPadrao();
};

}  // namespace rh::db
