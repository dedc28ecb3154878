#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

namespace rh::teste {

// The throwaway SMTP server that ./scripts/test starts (RH_TEST_SMTP =
// host:port, RH_TEST_SMTP_PASTA = the folder where it stores each message it
// accepts). Without it the mail tests skip.
struct ServidorSmtpDeTeste {
    QString host;
    int porta = 0;
    QString pasta;
};
std::optional<ServidorSmtpDeTeste> servidorSmtpDeTeste();
// The reason a mail test gives when it skips for want of that server, so that
// the run's output says what was not tried.
inline constexpr const char* kSemServidorSmtp =
    "sem servidor SMTP de teste: RH_TEST_SMTP não indica nenhum (./scripts/test o fornece); "
    "nenhuma mensagem foi enviada";

// The stored message whose text contains `marca`, read back by Python's own
// e-mail parser: "assunto" (decoded), "de", "para", "nomesPara", "cc" (address
// lists), "temBcc", "prioridade", "confirmacao", "corpo" (decoded text, LF line
// ends), "envelope" (the recipients the server accepted) and "autenticado".
// Empty when no stored message holds the mark.
QJsonObject mensagemGuardada(const ServidorSmtpDeTeste& servidor, const QString& marca);

}  // namespace rh::teste
