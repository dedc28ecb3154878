/*
 * Tests the e-mail window against a database whose unit 8 row points at the test SMTP server, with
 * the sender, account and password taken from configuration. Each test draws a fresh random marker
 * and puts it in the message body, so guardada() returns only the message that test sent, or an
 * empty object when nothing arrived or there is no server. Tests that need a real delivery skip
 * when servidorSmtpDeTeste() gives nothing. The test of broken settings runs without a server and
 * expects ErroEmail to be thrown before anything is stored.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QUuid>

#include "app/demo/Demo.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "reports/email/TFEnviaEmail.h"
#include "support/CorreioDeTeste.h"
#include "support/nucleo/TesteComContexto.h"

using namespace rh;
using reports::TFEnviaEmail;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

// Turns a JSON array of strings into a QStringList. A value that is not an array gives an empty
// list, because QJsonValue::toArray returns an empty array for it.
QStringList lista(const QJsonValue& v) {
    QStringList r;
    for (const auto& e : v.toArray()) r << e.toString();
    return r;
}

// The e-mail window over a database whose rectorate row points at the
// throwaway SMTP server, with the department's mailbox configured.
class TFEnviaEmailTest : public teste::TesteComContexto {
protected:
    void configurar(nucleo::Configuracao& c) override {
        c.email.remetenteNome = QStringLiteral("Gestão de Pessoas");
        c.email.remetenteEmail = QStringLiteral("rh@escola.br");
        c.email.conta = QStringLiteral("rh");
        c.email.senha = QStringLiteral("abc123");
    }
    void prepararEsquema(db::Conexao& c) override {
        nucleo::aplicarMigracoes(c);
        app::preencherReferencias(c);
        const auto smtp = teste::servidorSmtpDeTeste();
        c.executar(QStringLiteral("UPDATE VORK_UNIDADES SET EMAIL_SERVIDOR_SMTP = :H, "
                                  "EMAIL_PORTA_SMTP = :P, EMAIL_TIPO_AUTENTICACAO = 'Simple Login' "
                                  "WHERE CODUNIDADE = 8"),
                   {{"H", smtp ? smtp->host : QStringLiteral("127.0.0.1")},
                    {"P", QString::number(smtp ? smtp->porta : 1)}});
    }
    void SetUp() override {
        TesteComContexto::SetUp();
        if (IsSkipped()) return;
        // The marker is a brace-less UUID, unique to each test. It is the key mensagemGuardada
        // uses, so a message left by another test is never mistaken for this one.
        m_marca = QUuid::createUuid().toString(QUuid::WithoutBraces);
    }

    // The recipients are written with a space after the comma and the copies without one; the
    // expected "para" and "envelope" lists show both split and trimmed. The body is two lines: a
    // greeting and the marker.
    nucleo::PedidoEmail pedido() const {
        return {QStringLiteral("ana@x.br, bia@x.br"),
                {},
                QStringLiteral("chefe@x.br,copia@x.br"),
                QStringLiteral("Email Institucional do QOZ"),
                {QStringLiteral("Prezada Servidora: ANA,"), m_marca}};
    }
    QJsonObject guardada() const {
        const auto smtp = teste::servidorSmtpDeTeste();
        return smtp ? teste::mensagemGuardada(*smtp, m_marca) : QJsonObject{};
    }

    QString m_marca;
};

}  // namespace

// The server comes from the unit row and the account from configuration. An authentication type
// the combo does not offer, here Kerberos, leaves a new window's cbTipo blank.
TEST_F(TFEnviaEmailTest, LeOServidorDaReitoriaEAContaDaConfiguracao) {
    TFEnviaEmail janela(contexto());
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Envio de Emails"));
    EXPECT_FALSE(janela.edtServidor()->text().isEmpty());
    EXPECT_EQ(janela.cbTipo()->currentText(), QStringLiteral("Simple Login"));
    EXPECT_EQ(janela.edtSeuEmail()->text(), QStringLiteral("rh@escola.br"));
    EXPECT_EQ(janela.edtConta()->text(), QStringLiteral("rh"));
    EXPECT_EQ(janela.edtSenha()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(janela.cbPrioridade()->currentText(), QStringLiteral("Normal"));

    conexao().executar(QStringLiteral(
        "UPDATE VORK_UNIDADES SET EMAIL_TIPO_AUTENTICACAO = 'Kerberos' WHERE CODUNIDADE = 8"));
    TFEnviaEmail desconhecido(contexto());
    EXPECT_EQ(desconhecido.cbTipo()->currentText(), QString());
}

// enviar() on an existing window must leave that window's edtTo empty, so the request goes out
// through another instance. The envelope is the recipients followed by the copies, while "para"
// holds only the recipients and no Bcc header appears.
TEST_F(TFEnviaEmailTest, PedidoDeOutraJanelaSaiPorUmaInstanciaNova) {
    if (!teste::servidorSmtpDeTeste()) GTEST_SKIP() << teste::kSemServidorSmtp;
    TFEnviaEmail longaVida(contexto());
    longaVida.enviar(pedido());
    const QJsonObject r = guardada();
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r["assunto"].toString(), QStringLiteral("Email Institucional do QOZ"));
    EXPECT_EQ(lista(r["para"]), QStringList({"ana@x.br", "bia@x.br"}));
    EXPECT_FALSE(r["temBcc"].toBool());
    EXPECT_EQ(lista(r["envelope"]),
              QStringList({"ana@x.br", "bia@x.br", "chefe@x.br", "copia@x.br"}));
    EXPECT_TRUE(r["de"].toString().contains(QStringLiteral("rh@escola.br")));
    EXPECT_TRUE(r["autenticado"].toBool());
    // Each body line is sent followed by a newline, the last one included.
    EXPECT_EQ(r["corpo"].toString(), QStringLiteral("Prezada Servidora: ANA,\n") + m_marca + u'\n');
    EXPECT_TRUE(longaVida.edtTo()->text().isEmpty()) << "a instância de longa vida não é usada";
}

// With type "None" the session is not authenticated. The priority "Lowest" is stored as "5
// (Lowest)", and the read receipt goes to the sender's address.
TEST_F(TFEnviaEmailTest, SemAutenticacaoQuandoOTipoENone) {
    if (!teste::servidorSmtpDeTeste()) GTEST_SKIP() << teste::kSemServidorSmtp;
    TFEnviaEmail janela(contexto());
    janela.cbTipo()->setCurrentText(QStringLiteral("None"));
    janela.edtTo()->setText(QStringLiteral("ana@x.br"));
    janela.cbPrioridade()->setCurrentText(QStringLiteral("Lowest"));
    janela.chkConfirmacao()->setChecked(true);
    janela.MemoEnviar()->setPlainText(m_marca);
    janela.enviarEmail();
    const QJsonObject r = guardada();
    EXPECT_FALSE(r["autenticado"].toBool());
    EXPECT_EQ(r["prioridade"].toString(), QStringLiteral("5 (Lowest)"));
    EXPECT_TRUE(r["confirmacao"].toString().contains(QStringLiteral("rh@escola.br")));
}

// Each case breaks one setting on a fresh window and expects ErroEmail. The port "25a" is not a
// number, and a server of spaces alone counts as missing.
TEST_F(TFEnviaEmailTest, ConfiguracaoIncompletaOuPortaInvalidaNaoEnviaEAvisaQuemPediu) {
    struct Caso {
        const char* descricao;
        std::function<void(TFEnviaEmail&)> estragar;
    };
    const Caso casos[] = {
        {"porta 25a", [](TFEnviaEmail& j) { j.edtPorta()->setText(QStringLiteral("25a")); }},
        {"sem servidor", [](TFEnviaEmail& j) { j.edtServidor()->setText(QStringLiteral("  ")); }},
        {"sem conta", [](TFEnviaEmail& j) { j.edtConta()->clear(); }},
        {"sem remetente", [](TFEnviaEmail& j) { j.edtSeuEmail()->clear(); }},
    };
    for (const auto& c : casos) {
        TFEnviaEmail janela(contexto());
        janela.edtTo()->setText(QStringLiteral("ana@x.br"));
        janela.MemoEnviar()->setPlainText(m_marca);
        c.estragar(janela);
        EXPECT_THROW(janela.enviarEmail(), correio::ErroEmail) << c.descricao;
    }
    // No case may have stored a message carrying the marker. Without a server this holds
    // trivially, since guardada() is then empty.
    EXPECT_TRUE(guardada().isEmpty());
}

TEST_F(TFEnviaEmailTest, UsoAMaoMostraOResultado) {
    if (!teste::servidorSmtpDeTeste()) GTEST_SKIP() << teste::kSemServidorSmtp;
    TFEnviaEmail janela(contexto());
    janela.edtTo()->setText(QStringLiteral("recusado@x.br"));
    janela.MemoEnviar()->setPlainText(m_marca);
    janela.btEnviaEmail()->click();
    ASSERT_EQ(dialogos.textos(Tipo::Erro).size(), 1);
    EXPECT_TRUE(guardada().isEmpty());

    dialogos.limpar();
    janela.edtTo()->setText(QStringLiteral("ana@x.br"));
    janela.btEnviaEmail()->click();
    EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList{QStringLiteral("Email enviado!")});
    EXPECT_FALSE(guardada().isEmpty());
}
