#pragma once

#include <QString>
#include <QStringList>

namespace rh::nucleo {

// One message a window asks to send, as it would be typed into the e-mail
// window: address lists as texts separated by commas.
struct PedidoEmail {
    QString para;
    QString copia;
    QString copiaOculta;
    QString assunto;
    QStringList linhas;
};

// The e-mail window, created once at start-up and never shown by itself. A
// window that sends a message hands it over here; the message goes out
// through a fresh instance of the window, filled and sent without being
// shown, with the SMTP settings and the department's sender identity.
class ServicoEmail {
public:
    virtual ~ServicoEmail() = default;
    // Throws correio::ErroEmail when nothing was sent: settings missing, a
    // port that is not a number, or the server refused the connection, the
    // login or a recipient.
    virtual void enviar(const PedidoEmail& pedido) = 0;
};

}  // namespace rh::nucleo
