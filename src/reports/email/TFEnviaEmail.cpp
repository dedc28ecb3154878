/*
 * Builds the mail dialog, fills its server boxes from the unit-8 row of VORK_UNIDADES and its
 * sender, account and password from the configuration, and turns the boxes into a correio server
 * and message when sending. enviarEmail checks the required boxes, then hands servidor() and
 * mensagem() to correio::enviarEmail, and every failure it raises leaves as correio::ErroEmail.
 * The button path (btEnviaEmailClick) turns that exception into a message, while enviar fills a
 * fresh unshown instance from a request and lets the exception reach its caller. The boxes must
 * exist before the database row and the configuration are written into them.
 */
#include "reports/email/TFEnviaEmail.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Dimensionamento.h"

namespace rh::reports {

namespace {

// These texts are both the combo's items and the values compared against: a stored authentication
// type is selected only on an exact match, and only kLoginSimples turns on login in servidor().
const QString kSemAutenticacao = QStringLiteral("None");
const QString kLoginSimples = QStringLiteral("Simple Login");
// The rectorate's row holds the organisation's outgoing mail settings.
const char* kConfiguracaoSmtp =
    "SELECT CODUNIDADE, EMAIL_SERVIDOR_SMTP, EMAIL_PORTA_SMTP, EMAIL_TIPO_AUTENTICACAO "
    "FROM VORK_UNIDADES WHERE CODUNIDADE = 8";

// Display texts of the priorities, from the highest down.
const QStringList& nomesPrioridade() {
    // The position in this list is the priority sent, because mensagem() converts the index
    // directly: Highest is 0, Normal 2, Lowest 4.
    static const QStringList nomes = {QStringLiteral("Highest"), QStringLiteral("High"),
                                      QStringLiteral("Normal"), QStringLiteral("Low"),
                                      QStringLiteral("Lowest")};
    return nomes;
}

// Only the exact words "exigido" and "nunca" pick a fixed rule; any other value, an empty one
// included, means STARTTLS when the server offers it.
correio::TlsSmtp regraTls(const QString& configurada) {
    if (configurada == QLatin1String("exigido")) return correio::TlsSmtp::Exigido;
    if (configurada == QLatin1String("nunca")) return correio::TlsSmtp::Nunca;
    return correio::TlsSmtp::SeOferecido;
}

QLineEdit* caixa(const QString& texto = {}) {
    auto* e = new QLineEdit;
    e->setText(texto);
    return e;
}

}  // namespace

TFEnviaEmail::TFEnviaEmail(nucleo::ContextoJanela& contexto, QWidget* parent)
    : QDialog(parent), m_contexto(contexto), m_protecao(*this, contexto.dialogos) {
    setWindowTitle(QStringLiteral("Envio de Emails"));
    // Closing does not delete the window, so an instance shown and closed by hand is not
    // destroyed.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Must run first: lerConfiguracaoSmtp and the lines below write into the boxes it creates.
    montarTela();
    lerConfiguracaoSmtp();
    // Sender, password and account come only from the configuration; server, port and type came
    // from the database row just read.
    const auto& email = m_contexto.configuracao.email;
    m_seuEmail->setText(email.remetenteEmail);
    m_senha->setText(email.senha);
    m_conta->setText(email.conta);
}

void TFEnviaEmail::montarTela() {
    auto* principal = new QVBoxLayout(this);

    auto* grupoMensagem = new QGroupBox(QStringLiteral("Mensagem a ser enviada:"), this);
    auto* layoutMensagem = new QVBoxLayout(grupoMensagem);
    m_texto = new QTextEdit(grupoMensagem);
    // No soft wrapping, so each line on screen is one line of the message that mensagem() splits
    // on newlines.
    m_texto->setLineWrapMode(QTextEdit::NoWrap);
    layoutMensagem->addWidget(m_texto);

    auto* paginas = new QTabWidget(this);
    auto* smtp = new QWidget(paginas);
    framework::ConstrutorFormulario fs(*smtp);
    m_tipo = fs.linha(QStringLiteral("Tipo:"), new QComboBox);
    m_tipo->addItems({kSemAutenticacao, kLoginSimples});
    // Kept only when no database row is found; otherwise lerConfiguracaoSmtp replaces the choice.
    m_tipo->setCurrentText(kLoginSimples);
    m_conta = fs.linha(QStringLiteral("Conta de Usuário:"), caixa());
    m_senha = fs.linha(QStringLiteral("Senha:"), caixa());
    ui::mascararSenha(*m_senha);
    m_servidor = fs.linha(QStringLiteral("Servidor de e-mail (SMTP):"), caixa());
    // Port 25 likewise stays only when the configuration row is missing.
    m_porta = fs.linha(QStringLiteral("Porta:"), caixa(QStringLiteral("25")));
    fs.esticar();
    paginas->addTab(smtp, QStringLiteral("Configuração SMTP"));

    auto* pop = new QWidget(paginas);
    framework::ConstrutorFormulario fp(*pop);
    m_seuEmail = fp.linha(QStringLiteral("Seu e-mail:"), caixa());
    // Incoming mail is never read: its settings stay hidden and disabled.
    for (QLineEdit* oculta : {caixa(), caixa(QStringLiteral("110")), caixa(), caixa()}) {
        // The four incoming-mail boxes are placed but hidden and disabled, and no pointer to them
        // is kept, so nothing reads them.
        fp.largo(oculta);
        oculta->setEnabled(false);
        oculta->hide();
    }
    fp.esticar();
    paginas->addTab(pop, QStringLiteral("Configuração Pop"));

    auto* enderecos = new QWidget(this);
    framework::ConstrutorFormulario fe(*enderecos);
    m_para = fe.linha(QStringLiteral("&Para:"), caixa());
    m_assunto = fe.linha(QStringLiteral("&Assunto:"), caixa());
    m_copia = fe.linha(QStringLiteral("&CC:"), caixa());
    m_copiaOculta = fe.linha(QStringLiteral("BCC:"), caixa());
    m_prioridade = fe.linha(QStringLiteral("&Prioridade:"), new QComboBox);
    m_prioridade->addItems(nomesPrioridade());
    m_prioridade->setCurrentText(QStringLiteral("Normal"));
    m_confirmacao = fe.largo(new QCheckBox(QStringLiteral("Return &Reciept")));

    auto* botoes = new QHBoxLayout;
    // Command 0 sends through btEnviaEmailClick and command 1 rejects the dialog; the buttons
    // below are made from those same actions, so a click runs through the protected action.
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    m_comandos->adicionar({
        {.id = 0,
         .texto = QStringLiteral("Enviar Email"),
         .executar = [this] { btEnviaEmailClick(); }},
        {.id = 1, .texto = QStringLiteral("Sair"), .executar = [this] { reject(); }},
    });
    m_enviar = ui::botaoDaAcao(m_comandos->acao(0), this);
    auto* sair = ui::botaoDaAcao(m_comandos->acao(1), this);
    botoes->addStretch();
    botoes->addWidget(m_enviar);
    botoes->addWidget(sair);

    principal->addWidget(enderecos);
    // Stretch 1 gives the message box all the extra height.
    principal->addWidget(grupoMensagem, 1);
    principal->addWidget(paginas);
    principal->addLayout(botoes);
    resize(560, 560);
}

void TFEnviaEmail::lerConfiguracaoSmtp() {
    // Columns 1 to 3 are server, port and authentication type; column 0, the unit code, only
    // matches the filter.
    QSqlQuery q = m_contexto.dm.ADOConnecOracle().executar(QString::fromLatin1(kConfiguracaoSmtp));
    // With no row the boxes keep their defaults: empty server, port 25, Simple Login.
    if (!q.next()) return;
    m_servidor->setText(q.value(1).toString());
    m_porta->setText(q.value(2).toString());
    const QString tipo = q.value(3).toString();
    // A type the list does not know leaves the choice empty.
    m_tipo->setCurrentIndex(m_tipo->findText(tipo));
}

correio::ServidorSmtp TFEnviaEmail::servidor() const {
    correio::ServidorSmtp s;
    s.host = m_servidor->text().trimmed();
    // toInt gives 0 for text that is not a number; enviarEmail refuses such a port before calling
    // this.
    s.porta = m_porta->text().trimmed().toInt();
    // Login only for the exact text Simple Login; None or an empty choice send without
    // authentication.
    s.autenticacao = m_tipo->currentText() == kLoginSimples ? correio::AutenticacaoSmtp::Login
                                                            : correio::AutenticacaoSmtp::Nenhuma;
    s.usuario = m_conta->text();
    s.senha = m_senha->text();
    // The STARTTLS rule and the certificate file come from the configuration, not from any box.
    s.tls = regraTls(m_contexto.configuracao.email.tls);
    s.arquivoCertificados = m_contexto.configuracao.email.certificados;
    return s;
}

correio::MensagemEmail TFEnviaEmail::mensagem() const {
    correio::MensagemEmail m;
    const QString nome = m_contexto.configuracao.email.remetenteNome.trimmed();
    const QString endereco = m_seuEmail->text().trimmed();
    // A configured name N and address A give "N <A>"; with no name the bare address is the sender.
    m.remetente = nome.isEmpty() ? endereco : nome + QStringLiteral(" <") + endereco + u'>';
    m.para = correio::dividirEnderecos(m_para->text());
    m.copia = correio::dividirEnderecos(m_copia->text());
    m.copiaOculta = correio::dividirEnderecos(m_copiaOculta->text());
    m.assunto = m_assunto->text();
    // An unknown choice (indexOf gives -1) is clamped to 0, the highest; "Low" gives 3.
    m.prioridade = correio::Prioridade(
        std::max<qsizetype>(0, nomesPrioridade().indexOf(m_prioridade->currentText())));
    m.confirmacaoLeitura = m_confirmacao->isChecked();
    // The inverse of enviar's join; an empty message gives one empty line.
    m.linhas = m_texto->toPlainText().split(u'\n');
    return m;
}

void TFEnviaEmail::enviarEmail() {
    // Nothing goes out without the sender, the authentication type, the
    // account, the server and a numeric port; the caller learns why.
    const QList<QPair<QString, QString>> exigidos = {
        {QStringLiteral("Seu e-mail"), m_seuEmail->text()},
        {QStringLiteral("Tipo"), m_tipo->currentText()},
        {QStringLiteral("Conta de Usuário"), m_conta->text()},
        {QStringLiteral("Servidor de e-mail (SMTP)"), m_servidor->text()},
        {QStringLiteral("Porta"), m_porta->text()}};
    QStringList faltando;
    // Every blank field is collected before throwing, so a blank account and server give "falta
    // Conta de Usuário, Servidor de e-mail (SMTP)"; the password is not required.
    for (const auto& [nome, valor] : exigidos)
        if (valor.trimmed().isEmpty()) faltando << nome;
    if (!faltando.isEmpty())
        throw correio::ErroEmail(QStringLiteral("Configuração de e-mail incompleta: falta %1.")
                                     .arg(faltando.join(QStringLiteral(", "))));
    bool portaNumerica = false;
    // Trimmed first, so " 25 " is accepted while "25a" is not.
    m_porta->text().trimmed().toInt(&portaNumerica);
    if (!portaNumerica)
        throw correio::ErroEmail(
            QStringLiteral("A porta do servidor de e-mail não é um número: \"%1\".")
                .arg(m_porta->text()));
    // Only after both checks does anything go to the server.
    correio::enviarEmail(servidor(), mensagem());
}

void TFEnviaEmail::btEnviaEmailClick() {
    // Only correio::ErroEmail is caught, and it is shown as an error; success is confirmed with a
    // message.
    try {
        enviarEmail();
        m_contexto.dialogos.informacao(QStringLiteral("Email enviado!"));
    } catch (const correio::ErroEmail& e) {
        m_contexto.dialogos.erro(e.mensagem());
    }
}

void TFEnviaEmail::enviar(const nucleo::PedidoEmail& pedido) {
    // A fresh instance rereads the database row and the configuration, so the request sets only
    // recipients, subject and text; priority stays Normal and read confirmation off. It is never
    // shown, and an ErroEmail from enviarEmail reaches the caller.
    TFEnviaEmail janela(m_contexto);
    janela.m_para->setText(pedido.para);
    janela.m_copia->setText(pedido.copia);
    janela.m_copiaOculta->setText(pedido.copiaOculta);
    janela.m_assunto->setText(pedido.assunto);
    janela.m_texto->setPlainText(pedido.linhas.join(u'\n'));
    janela.enviarEmail();
}

}  // namespace rh::reports
