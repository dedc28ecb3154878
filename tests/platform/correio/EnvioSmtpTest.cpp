/*
 * Sends messages with enviarEmail to a test SMTP server and then reads back what that server
 * stored. Each test is skipped when servidorSmtpDeTeste finds no server. Every message body ends
 * with a fresh UUID mark, and mensagemGuardada returns the stored message carrying that mark as a
 * JSON object. The tests check its recipient lists, envelope, priority, body and authentication
 * flag. The failure cases expect ErroEmail and look for a stored message with the current mark,
 * expecting none.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

#include "platform/correio/EnvioSmtp.h"
#include "support/CorreioDeTeste.h"

using namespace rh::correio;

namespace {

class EnvioSmtpTest : public ::testing::Test {
protected:
    // A skip in SetUp ends the test before its body runs. The mark is new for each test, so
    // messages stored by earlier runs cannot match.
    void SetUp() override {
        const auto s = rh::teste::servidorSmtpDeTeste();
        if (!s) GTEST_SKIP() << rh::teste::kSemServidorSmtp;
        m_servidor = *s;
        m_marca = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }

    // Only host and port are copied, so every other setting starts at ServidorSmtp's defaults,
    // with no authentication.
    ServidorSmtp servidor() const {
        ServidorSmtp s;
        s.host = m_servidor.host;
        s.porta = m_servidor.porta;
        return s;
    }

    MensagemEmail mensagem() const {
        MensagemEmail m;
        m.remetente = QStringLiteral("Gestão de Pessoas <rh@escola.br>");
        m.para = {QStringLiteral("João Conceição <joao@x.br>"), QStringLiteral("ana@x.br")};
        m.assunto = QStringLiteral("Email Institucional – ação");
        // The mark finds this test's message among those the server stored.
        m.linhas = {QStringLiteral("Prezado Servidor: JOÃO,"), QString(),
                    QStringLiteral("Matrícula: 1234567"), m_marca};
        return m;
    }

    // The stored message that carries this test's mark.
    QJsonObject lida() const { return rh::teste::mensagemGuardada(m_servidor, m_marca); }
    // True when the server stored any message carrying the current mark.
    bool algumaGuardada() const { return !lida().isEmpty(); }

    rh::teste::ServidorSmtpDeTeste m_servidor;
    QString m_marca;
};

// Turns a JSON array of strings into a list; a value that is not an array gives an empty list.
QStringList lista(const QJsonValue& v) {
    QStringList r;
    for (const auto& e : v.toArray()) r << e.toString();
    return r;
}

}  // namespace

TEST_F(EnvioSmtpTest, EntregaATodosOsDestinatariosSemExporACopiaOculta) {
    MensagemEmail m = mensagem();
    m.copia = {QStringLiteral("chefe@x.br")};
    m.copiaOculta = {QStringLiteral("oculto1@x.br"), QStringLiteral("oculto2@x.br")};
    m.prioridade = Prioridade::Alta;
    m.confirmacaoLeitura = true;
    enviarEmail(servidor(), m);

    const QJsonObject r = lida();
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r["assunto"].toString(), m.assunto);
    // The To list holds bare addresses; the display name is reported separately, in nomesPara.
    EXPECT_EQ(lista(r["para"]), QStringList({"joao@x.br", "ana@x.br"}));
    EXPECT_EQ(lista(r["nomesPara"]).first(), QStringLiteral("João Conceição"));
    EXPECT_EQ(lista(r["cc"]), QStringList({"chefe@x.br"}));
    // The blind-copy addresses reach the server only through the envelope, never as a header of
    // the stored message.
    EXPECT_FALSE(r["temBcc"].toBool());
    EXPECT_EQ(lista(r["envelope"]),
              QStringList({"joao@x.br", "ana@x.br", "chefe@x.br", "oculto1@x.br", "oculto2@x.br"}));
    EXPECT_EQ(r["prioridade"].toString(), QStringLiteral("2 (High)"));
    EXPECT_TRUE(r["confirmacao"].toString().contains(QStringLiteral("rh@escola.br")));
    EXPECT_EQ(r["corpo"].toString(),
              QStringLiteral("Prezado Servidor: JOÃO,\n\nMatrícula: 1234567\n") + m_marca + u'\n');
    // A ServidorSmtp with no authentication set sends without logging in.
    EXPECT_FALSE(r["autenticado"].toBool());
}

TEST_F(EnvioSmtpTest, AutenticacaoPorLogin) {
    ServidorSmtp s = servidor();
    s.autenticacao = AutenticacaoSmtp::Login;
    s.usuario = QStringLiteral("rh");
    s.senha = QStringLiteral("abc123");
    enviarEmail(s, mensagem());
    EXPECT_TRUE(lida()["autenticado"].toBool());

    s.senha = QStringLiteral("errada");
    // A fresh mark makes the check look only for the second attempt, not the message already
    // stored by the first.
    m_marca = QUuid::createUuid().toString(QUuid::WithoutBraces);
    EXPECT_THROW(enviarEmail(s, mensagem()), ErroEmail);
    EXPECT_FALSE(algumaGuardada());
}

TEST_F(EnvioSmtpTest, FalhasChegamAoChamadorENadaEEnviado) {
    MensagemEmail recusada = mensagem();
    recusada.copiaOculta = {QStringLiteral("recusado@x.br")};
    // One recipient refused by the server fails the whole send, and no copy reaches anyone.
    EXPECT_THROW(enviarEmail(servidor(), recusada), ErroEmail);
    EXPECT_FALSE(algumaGuardada());

    ServidorSmtp fora = servidor();
    fora.porta = 1;  // nothing listens there
    // The timeout bounds how long the test waits if the connection attempt hangs.
    fora.tempoLimiteSegundos = 5;
    try {
        enviarEmail(fora, mensagem());
        ADD_FAILURE() << "o envio a um servidor fora do ar deveria falhar";
    } catch (const ErroEmail& e) {
        // The error text includes the port, written as ":1:".
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral(":1:"))) << e.mensagem().toStdString();
    }

    ServidorSmtp exigeTls = servidor();
    exigeTls.tls = TlsSmtp::Exigido;  // the test server offers no STARTTLS
    EXPECT_THROW(enviarEmail(exigeTls, mensagem()), ErroEmail);
    EXPECT_FALSE(algumaGuardada());
}
