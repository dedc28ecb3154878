#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

#include "platform/correio/EnvioSmtp.h"
#include "platform/exportacao/LeituraExterna.h"

using namespace rh::correio;

namespace {

// The throwaway server of ./scripts/test: RH_TEST_SMTP=host:port and the
// folder where it stores what it accepts.
struct ServidorDeTeste {
    QString host;
    int porta = 0;
    QString pasta;
};

std::optional<ServidorDeTeste> servidorDeTeste() {
    const QString endereco = qEnvironmentVariable("RH_TEST_SMTP");
    const QString pasta = qEnvironmentVariable("RH_TEST_SMTP_PASTA");
    if (endereco.isEmpty() || pasta.isEmpty()) return std::nullopt;
    return ServidorDeTeste{endereco.section(u':', 0, 0), endereco.section(u':', 1).toInt(), pasta};
}

// Python's own e-mail parser reads the stored message back: decoded subject
// and body, the headers, and the envelope the server recorded.
const char* kLeitor = R"(
import json, sys, email
from email import policy
base = sys.argv[1]
m = email.message_from_bytes(open(base + '.eml', 'rb').read(), policy=policy.default)
env = json.load(open(base + '.json'))
print(json.dumps({
  'assunto': str(m['Subject']), 'de': str(m['From']),
  'para': [a.addr_spec for a in m['To'].addresses] if m['To'] else [],
  'cc': [a.addr_spec for a in m['Cc'].addresses] if m['Cc'] else [],
  'nomesPara': [a.display_name for a in m['To'].addresses] if m['To'] else [],
  'temBcc': m['Bcc'] is not None, 'prioridade': str(m['X-Priority']),
  'confirmacao': str(m['Disposition-Notification-To']),
  'corpo': m.get_content(), 'envelope': env['para'], 'autenticado': env['autenticado']}))
)";

class EnvioSmtpTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto s = servidorDeTeste();
        if (!s) GTEST_SKIP() << "RH_TEST_SMTP não indica servidor SMTP de teste";
        m_servidor = *s;
        m_marca = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }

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

    // The stored message whose subject carries this test's mark.
    QJsonObject lida() const {
        QDir pasta(m_servidor.pasta);
        for (const QString& nome : pasta.entryList({QStringLiteral("*.eml")}, QDir::Files)) {
            QFile f(pasta.filePath(nome));
            if (!f.open(QIODevice::ReadOnly) || !f.readAll().contains(m_marca.toLatin1())) continue;
            const QString base = pasta.filePath(nome.chopped(4));
            return rh::testes::lerComPython(kLeitor, base).object();
        }
        return {};
    }

    bool algumaGuardada() const {
        QDir pasta(m_servidor.pasta);
        for (const QString& nome : pasta.entryList({QStringLiteral("*.eml")}, QDir::Files)) {
            QFile f(pasta.filePath(nome));
            if (f.open(QIODevice::ReadOnly) && f.readAll().contains(m_marca.toLatin1()))
                return true;
        }
        return false;
    }

    ServidorDeTeste m_servidor;
    QString m_marca;
};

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
    EXPECT_EQ(lista(r["para"]), QStringList({"joao@x.br", "ana@x.br"}));
    EXPECT_EQ(lista(r["nomesPara"]).first(), QStringLiteral("João Conceição"));
    EXPECT_EQ(lista(r["cc"]), QStringList({"chefe@x.br"}));
    EXPECT_FALSE(r["temBcc"].toBool());
    EXPECT_EQ(lista(r["envelope"]),
              QStringList({"joao@x.br", "ana@x.br", "chefe@x.br", "oculto1@x.br", "oculto2@x.br"}));
    EXPECT_EQ(r["prioridade"].toString(), QStringLiteral("2 (High)"));
    EXPECT_TRUE(r["confirmacao"].toString().contains(QStringLiteral("rh@escola.br")));
    EXPECT_EQ(r["corpo"].toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              QStringLiteral("Prezado Servidor: JOÃO,\n\nMatrícula: 1234567\n") + m_marca + u'\n');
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
    m_marca = QUuid::createUuid().toString(QUuid::WithoutBraces);
    EXPECT_THROW(enviarEmail(s, mensagem()), ErroEmail);
    EXPECT_FALSE(algumaGuardada());
}

TEST_F(EnvioSmtpTest, FalhasChegamAoChamadorENadaEEnviado) {
    MensagemEmail recusada = mensagem();
    recusada.copiaOculta = {QStringLiteral("recusado@x.br")};
    EXPECT_THROW(enviarEmail(servidor(), recusada), ErroEmail);
    EXPECT_FALSE(algumaGuardada());

    ServidorSmtp fora = servidor();
    fora.porta = 1;  // nothing listens there
    fora.tempoLimiteSegundos = 5;
    try {
        enviarEmail(fora, mensagem());
        ADD_FAILURE() << "o envio a um servidor fora do ar deveria falhar";
    } catch (const ErroEmail& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral(":1:"))) << e.mensagem().toStdString();
    }

    ServidorSmtp exigeTls = servidor();
    exigeTls.tls = TlsSmtp::Exigido;  // the test server offers no STARTTLS
    EXPECT_THROW(enviarEmail(exigeTls, mensagem()), ErroEmail);
    EXPECT_FALSE(algumaGuardada());
}
