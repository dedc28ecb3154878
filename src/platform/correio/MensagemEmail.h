#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace rh::correio {

// The five priority levels a message may carry, from the highest down.
enum class Prioridade { Altissima, Alta, Normal, Baixa, Baixissima };

// One plain-text message. Addresses are written as users type them: a bare
// address ("ana@escola.br") or a display name with the address in angle
// brackets ("Ana Souza <ana@escola.br>", "\"Souza, Ana\" <ana@escola.br>").
struct MensagemEmail {
    QString remetente;
    QStringList para;
    QStringList copia;
    QStringList copiaOculta;  // envelope recipients only, never a header
    QString assunto;
    Prioridade prioridade = Prioridade::Normal;
    bool confirmacaoLeitura = false;  // asks the reader's program to notify the sender
    QStringList linhas;               // the body, one entry per line
};

// Splits an address list at the commas that are not inside double quotes;
// each non-blank piece, trimmed, is one address. A semicolon separates
// nothing.
QStringList dividirEnderecos(const QString& texto);

// The address proper of "Nome <a@b>" ("a@b"); a bare address is returned
// trimmed.
QString enderecoSimples(const QString& endereco);

// The message as sent over SMTP (RFC 5322, CRLF line ends): Date, From, To,
// Cc, Subject, Message-ID, the priority headers, the read-receipt request
// when asked, and a UTF-8 text body in quoted-printable. Texts outside ASCII
// in the subject and in display names travel as RFC 2047 encoded words. The
// blind copies appear nowhere in it.
QByteArray comporMensagem(const MensagemEmail& mensagem, const QDateTime& data,
                          const QString& idMensagem);

// Header text in RFC 2047 encoded words ("=?UTF-8?B?...?="), each at most 75
// characters, joined by a folding space; plain ASCII is returned as is.
QByteArray codificarCabecalho(const QString& texto);

// The body in quoted-printable (RFC 2045), lines of at most 76 characters.
QByteArray quotedPrintable(const QByteArray& utf8);

}  // namespace rh::correio
