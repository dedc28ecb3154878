#pragma once

#include <QDialog>

#include "nucleo/ServicoEmail.h"
#include "platform/correio/EnvioSmtp.h"
#include "platform/ui/Comandos.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace rh::nucleo {
struct ContextoJanela;
}

namespace rh::reports {

// "Envio de Emails": composes and sends one plain-text message through the
// SMTP server whose host, port and authentication type the rectorate's unit
// row (unit 8) holds; the sender, account and password are the department's
// mailbox from the configuration. One instance lives for the whole run
// without being shown; a window that sends a message does it through a
// fresh instance (enviar), filled and sent without being shown. The window
// can also be shown and used by hand; its two buttons are a command table
// run through the window's protected action.
class TFEnviaEmail : public QDialog, public nucleo::ServicoEmail {
    Q_OBJECT
public:
    explicit TFEnviaEmail(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);

    // Sends the message of a fresh instance filled with the request.
    void enviar(const nucleo::PedidoEmail& pedido) override;

    // What "Enviar Email" sends. Throws correio::ErroEmail when nothing was
    // sent: a setting missing, a port that is not a number, or a refusal by
    // the server.
    void enviarEmail();
    // The message the boxes describe.
    correio::MensagemEmail mensagem() const;
    // The server the boxes describe (with the configured STARTTLS rule).
    correio::ServidorSmtp servidor() const;

    QLineEdit* edtTo() const { return m_para; }
    QLineEdit* edtSubject() const { return m_assunto; }
    QLineEdit* edtCC() const { return m_copia; }
    QLineEdit* edtBCC() const { return m_copiaOculta; }
    QTextEdit* MemoEnviar() const { return m_texto; }
    QComboBox* cbTipo() const { return m_tipo; }
    QLineEdit* edtConta() const { return m_conta; }
    QLineEdit* edtSenha() const { return m_senha; }
    QLineEdit* edtServidor() const { return m_servidor; }
    QLineEdit* edtPorta() const { return m_porta; }
    QLineEdit* edtSeuEmail() const { return m_seuEmail; }
    QComboBox* cbPrioridade() const { return m_prioridade; }
    QCheckBox* chkConfirmacao() const { return m_confirmacao; }
    QPushButton* btEnviaEmail() const { return m_enviar; }

private Q_SLOTS:
    // The button used by hand: sends and says how it went.
    void btEnviaEmailClick();

private:
    void montarTela();
    void lerConfiguracaoSmtp();

    nucleo::ContextoJanela& m_contexto;
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    QTextEdit* m_texto = nullptr;
    QComboBox* m_tipo = nullptr;
    QLineEdit* m_conta = nullptr;
    QLineEdit* m_senha = nullptr;
    QLineEdit* m_servidor = nullptr;
    QLineEdit* m_porta = nullptr;
    QLineEdit* m_seuEmail = nullptr;
    QLineEdit* m_para = nullptr;
    QLineEdit* m_assunto = nullptr;
    QLineEdit* m_copia = nullptr;
    QLineEdit* m_copiaOculta = nullptr;
    QComboBox* m_prioridade = nullptr;
    QCheckBox* m_confirmacao = nullptr;
    QPushButton* m_enviar = nullptr;
};

}  // namespace rh::reports
