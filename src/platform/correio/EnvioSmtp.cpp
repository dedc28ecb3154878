/*
 * Sends one composed message through libcurl's SMTP client. enviarEmail checks the sender and
 * recipients, builds the RFC 5322 text with comporMensagem, streams it to curl through lerMensagem
 * and a Leitura cursor, and maps the server settings to curl options. The handle and the recipient
 * list are released by unique_ptr deleters on every exit, throws included; a curl failure becomes
 * an ErroEmail with curl's text and the server's reply code.
 */
#include "platform/correio/EnvioSmtp.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QSysInfo>
#include <QUuid>
#include <cstring>
#include <memory>
#include <mutex>

namespace rh::correio {

namespace {

// curl_global_init runs once per process, on the first send, even when several threads send at the
// same time.
void iniciarCurl() {
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Leitura {
    QByteArray dados;
    qsizetype posicao = 0;
};

// curl's read callback: copies up to size×count bytes from the cursor and advances it; returning 0
// once the message is used up ends the upload.
size_t lerMensagem(char* destino, size_t tamanho, size_t quantidade, void* usuario) {
    auto* l = static_cast<Leitura*>(usuario);
    const size_t cabe = tamanho * quantidade;
    const size_t resta = size_t(l->dados.size() - l->posicao);
    const size_t n = std::min(cabe, resta);
    std::memcpy(destino, l->dados.constData() + l->posicao, n);
    l->posicao += qsizetype(n);
    return n;
}

struct LiberaCurl {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberaLista {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

QByteArray entreSinais(const QString& endereco) {
    return '<' + enderecoSimples(endereco).toUtf8() + '>';
}

// SeOferecido falls through to CURLUSESSL_TRY, which uses STARTTLS only when the server offers it.
curl_usessl nivelTls(TlsSmtp tls) {
    switch (tls) {
        case TlsSmtp::Exigido:
            return CURLUSESSL_ALL;
        case TlsSmtp::Nunca:
            return CURLUSESSL_NONE;
        case TlsSmtp::SeOferecido:
            break;
    }
    return CURLUSESSL_TRY;
}

}  // namespace

void enviarEmail(const ServidorSmtp& servidor, const MensagemEmail& mensagem) {
    iniciarCurl();
    const QString remetente = enderecoSimples(mensagem.remetente);
    if (remetente.isEmpty()) throw ErroEmail(QStringLiteral("A mensagem não tem remetente."));
    std::unique_ptr<curl_slist, LiberaLista> destinatarios;
    // To, Cc and blind copies all become envelope recipients; release/reset keeps ownership in the
    // unique_ptr while curl_slist_append returns the list's head.
    for (const QStringList* lista : {&mensagem.para, &mensagem.copia, &mensagem.copiaOculta})
        for (const QString& e : *lista)
            destinatarios.reset(
                curl_slist_append(destinatarios.release(), entreSinais(e).constData()));
    if (!destinatarios) throw ErroEmail(QStringLiteral("A mensagem não tem destinatário."));

    const QString dominio = remetente.section(u'@', 1).isEmpty() ? QSysInfo::machineHostName()
                                                                 : remetente.section(u'@', 1);
    Leitura leitura{
        comporMensagem(mensagem, QDateTime::currentDateTime(),
                       QUuid::createUuid().toString(QUuid::WithoutBraces) + u'@' + dominio)};

    std::unique_ptr<CURL, LiberaCurl> curl(curl_easy_init());
    if (!curl) throw ErroEmail(QStringLiteral("Não foi possível iniciar o envio de e-mail."));
    CURL* c = curl.get();
    // curl fills this with its detailed error text; when it stays empty, curl_easy_strerror's
    // generic text is used.
    char erro[CURL_ERROR_SIZE] = {};
    const QByteArray url =
        QStringLiteral("smtp://%1:%2").arg(servidor.host).arg(servidor.porta).toUtf8();
    const QByteArray de = entreSinais(remetente);
    const QByteArray usuario = servidor.usuario.toUtf8();
    const QByteArray senha = servidor.senha.toUtf8();
    const QByteArray certificados = servidor.arquivoCertificados.toLocal8Bit();
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinatarios.get());
    curl_easy_setopt(c, CURLOPT_READFUNCTION, lerMensagem);
    curl_easy_setopt(c, CURLOPT_READDATA, &leitura);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(nivelTls(servidor.tls)));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(servidor.tempoLimiteSegundos));
    // The whole transfer may take twice the connect limit: with the default 60 s, 60 to connect
    // and 120 in all.
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(servidor.tempoLimiteSegundos) * 2);
    // Timeouts without signals, as curl requires when handles run outside the main thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    if (!certificados.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, certificados.constData());
    if (servidor.autenticacao == AutenticacaoSmtp::Login) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    const CURLcode r = curl_easy_perform(c);
    if (r != CURLE_OK) {
        long codigo = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &codigo);
        QString texto = QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(r));
        // The SMTP reply code is added only when the server answered, e.g. " (resposta do
        // servidor: 535)".
        if (codigo > 0) texto += QStringLiteral(" (resposta do servidor: %1)").arg(codigo);
        throw ErroEmail(QStringLiteral("Falha no envio pelo servidor %1:%2: %3")
                            .arg(servidor.host)
                            .arg(servidor.porta)
                            .arg(texto));
    }
}

}  // namespace rh::correio
