#pragma once

#include <QString>

#include "platform/correio/MensagemEmail.h"
#include "platform/erros/Erro.h"

namespace rh::correio {

enum class AutenticacaoSmtp { Nenhuma, Login };

// Encryption of the connection: STARTTLS when the server offers it (the
// default), always (a server without it is refused), or never.
enum class TlsSmtp { SeOferecido, Exigido, Nunca };

struct ServidorSmtp {
    QString host;
    int porta = 25;
    AutenticacaoSmtp autenticacao = AutenticacaoSmtp::Nenhuma;
    QString usuario;
    QString senha;
    TlsSmtp tls = TlsSmtp::SeOferecido;
    QString arquivoCertificados;  // CA bundle to trust besides the system's; empty: the system's
    int tempoLimiteSegundos = 60;
};

// A send that did not happen: the connection, the authentication or a
// recipient was refused. Carries the client's and the server's texts.
class ErroEmail : public erros::Erro {
public:
    using erros::Erro::Erro;
};

// Sends one message: connects, authenticates when asked, hands the message
// to every recipient (To, Cc and the blind copies) and disconnects, also on
// failure. Throws ErroEmail when the server refuses anything; nothing is
// sent then.
void enviarEmail(const ServidorSmtp& servidor, const MensagemEmail& mensagem);

}  // namespace rh::correio
