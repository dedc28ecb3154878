/*
 * Runs the login dialog. The constructor builds the matriculation and password form, the hidden
 * password-change group and the machine, date and time panels, then wires buttons and Enter keys
 * to the handlers. BtnOKClick checks the fields, gets the attempt's connection through conectar,
 * looks up the user and the authorisation through ServicoLogin, settles the campus, writes the
 * usage audit and closes through encerrar. BtnAlterarSenhaClick checks the same credentials before
 * opening the change group, whose OK stores the new password. Failures on both paths share one
 * counter, and the third closes the dialog rejected.
 */
#include "app/login/TFrmSenha.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QTime>
#include <QVBoxLayout>

#include "app/login/TForm_SelecionaUnidade.h"
#include "nucleo/esquema/AcessoPorUsuario.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/Dimensionamento.h"
#include "platform/ui/ExecutorJanelas.h"

namespace rh::app {

using namespace rh::nucleo;

namespace {
// Same read-only, unfocusable field as the campus window uses, for the machine, date and time
// panels.
QLineEdit* painel(const QString& texto) {
    auto* e = new QLineEdit(texto);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}
// Without auto-default, the focused button never becomes the dialog's default, so Enter is handled
// only by the returnPressed connections below and does not press a button as well.
QPushButton* botao(const QString& texto) {
    auto* b = new QPushButton(texto);
    b->setAutoDefault(false);
    return b;
}
}  // namespace

TFrmSenha::TFrmSenha(std::unique_ptr<db::Conexao> conexao, ui::Dialogos& dialogos,
                     ui::ExecutorJanelas& executor, OpcoesLogin opcoes, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_conexao(std::move(conexao)),
      m_dialogos(dialogos),
      m_executor(executor),
      m_opcoes(std::move(opcoes)) {
    setWindowTitle(QStringLiteral("Controle de Acesso de Sistemas"));
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Autenticação de Usuários"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titulo->setFont(f);
    layout->addWidget(titulo, 0, Qt::AlignHCenter);

    auto* campos = new QFormLayout;
    EdtMatricula = new QLineEdit;
    EdtMatricula->setObjectName(QStringLiteral("EdtMatricula"));
    // Only the digits reach the field; everything else typed is discarded.
    EdtMatricula->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), EdtMatricula));
    EdtSenha = new QLineEdit;
    EdtSenha->setObjectName(QStringLiteral("EdtSenha"));
    ui::mascararSenha(*EdtSenha);
    campos->addRow(QStringLiteral("&Matrícula"), EdtMatricula);
    campos->addRow(QStringLiteral("&Senha"), EdtSenha);
    layout->addLayout(campos);

    auto* botoes = new QHBoxLayout;
    BtnOK = botao(QStringLiteral("OK"));
    BtnCancelar = botao(QStringLiteral("Cancelar"));
    BtnAlterarSenha = botao(QStringLiteral("Alterar Senha"));
    botoes->addWidget(BtnOK);
    botoes->addWidget(BtnCancelar);
    botoes->addWidget(BtnAlterarSenha);
    layout->addLayout(botoes);

    GrpAlteracaoSenha = new QGroupBox(QStringLiteral("Alteração de Senha"));
    auto* alteracao = new QFormLayout(GrpAlteracaoSenha);
    EdtNovaSenha = new QLineEdit;
    ui::mascararSenha(*EdtNovaSenha);
    EdtConfirmacao = new QLineEdit;
    ui::mascararSenha(*EdtConfirmacao);
    alteracao->addRow(QStringLiteral("Nova Senha"), EdtNovaSenha);
    alteracao->addRow(QStringLiteral("Confirmação da Senha"), EdtConfirmacao);
    auto* botoesAlteracao = new QHBoxLayout;
    BtnOKAlteracao = botao(QStringLiteral("OK"));
    BtnCancelarAlteracao = botao(QStringLiteral("Cancelar"));
    botoesAlteracao->addWidget(BtnOKAlteracao);
    botoesAlteracao->addWidget(BtnCancelarAlteracao);
    alteracao->addRow(botoesAlteracao);
    // Hidden until BtnAlterarSenhaClick has checked the current matriculation and password.
    GrpAlteracaoSenha->setVisible(false);
    layout->addWidget(GrpAlteracaoSenha);

    auto* paineis = new QHBoxLayout;
    PnlMaquina = painel(m_opcoes.nomeMaquina());
    // Date and time are read once, when the window is built; the panels are not refreshed
    // afterwards.
    PnlData = painel(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    PnlHora = painel(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    paineis->addWidget(new QLabel(QStringLiteral(" Máquina:")));
    paineis->addWidget(PnlMaquina);
    paineis->addWidget(new QLabel(QStringLiteral(" Data:")));
    paineis->addWidget(PnlData);
    paineis->addWidget(new QLabel(QStringLiteral(" Hora:")));
    paineis->addWidget(PnlHora);
    layout->addLayout(paineis);

    connect(BtnOK, &QPushButton::clicked, this, &TFrmSenha::BtnOKClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmSenha::BtnCancelarClick);
    connect(BtnAlterarSenha, &QPushButton::clicked, this, &TFrmSenha::BtnAlterarSenhaClick);
    connect(BtnOKAlteracao, &QPushButton::clicked, this, &TFrmSenha::BtnOKAlteracaoClick);
    connect(BtnCancelarAlteracao, &QPushButton::clicked, this,
            &TFrmSenha::BtnCancelarAlteracaoClick);
    // Enter in either login field acts as OK; the isEnabled guard in BtnOKClick makes it do
    // nothing while the change group has the login buttons disabled.
    connect(EdtMatricula, &QLineEdit::returnPressed, this, &TFrmSenha::BtnOKClick);
    connect(EdtSenha, &QLineEdit::returnPressed, this, &TFrmSenha::BtnOKClick);
    connect(EdtNovaSenha, &QLineEdit::returnPressed, this, &TFrmSenha::BtnOKAlteracaoClick);
    connect(EdtConfirmacao, &QLineEdit::returnPressed, this, &TFrmSenha::BtnOKAlteracaoClick);
    EdtMatricula->setFocus();
}

TFrmSenha::~TFrmSenha() = default;

// Touches only the three login buttons; the change group's buttons stay usable while these are
// off.
void TFrmSenha::Habilita(bool habilitar) {
    BtnOK->setEnabled(habilitar);
    BtnCancelar->setEnabled(habilitar);
    BtnAlterarSenha->setEnabled(habilitar);
}

// The result is stored before done so resultado() can be read once the modal run returns; the
// disabled OK also turns any queued Enter into a no-op.
void TFrmSenha::encerrar(bool ok) {
    m_resultado = ok;
    Habilita(false);
    done(ok ? QDialog::Accepted : QDialog::Rejected);
}

// While the change group is open, Escape only closes that group; otherwise it cancels the login
// and the dialog ends rejected.
void TFrmSenha::reject() {
    if (m_alterandoSenha)
        BtnCancelarAlteracaoClick();
    else
        BtnCancelarClick();
}

// Checks matriculation first, then password, stopping at the first empty one with a message and
// focus on it. Text is not trimmed, so a password of spaces counts as filled.
bool TFrmSenha::camposPreenchidos() {
    if (EdtMatricula->text().isEmpty()) {
        m_dialogos.informacao(QStringLiteral("A Matrícula não foi Informada!"));
        EdtMatricula->setFocus();
        return false;
    }
    if (EdtSenha->text().isEmpty()) {
        m_dialogos.informacao(QStringLiteral("A Senha não foi Informada!"));
        EdtSenha->setFocus();
        return false;
    }
    return true;
}

// Trace: the counter goes 0→1 and 1→2 with a message and a new try; 2→3 closes the dialog rejected
// without a message.
void TFrmSenha::falhaContada() {
    ++m_tentativas;
    if (m_tentativas < 3)
        m_dialogos.informacao(QStringLiteral("Matrícula / Senha Inválida!"));
    else
        encerrar(false);
}

// A new ServicoLogin is built on each call over whatever m_conexao holds at that moment, so once
// conectar has swapped in the role connection, the look-ups run on it.
ServicoLogin TFrmSenha::servico() {
    return ServicoLogin(*m_conexao, m_opcoes.conectarComoUsuario
                                        ? ServicoLogin::Autenticacao::PorUsuario
                                        : ServicoLogin::Autenticacao::ContaCompartilhada);
}

// In per-user mode the matriculation must parse as a qlonglong. The validator lets only digits in,
// but a digit string too long for 64 bits fails to parse and counts as a failed attempt. On
// success the role connection replaces the one held before, and the role and typed password are
// kept for ResultadoLogin.
bool TFrmSenha::conectar() {
    // The window's own connection was opened when the button was pressed.
    if (!m_opcoes.conectarComoUsuario) return true;
    bool numero = false;
    const qlonglong matricula = EdtMatricula->text().toLongLong(&numero);
    if (!numero) return false;
    auto conexao = m_opcoes.conectarComoUsuario(papelDoUsuario(matricula), EdtSenha->text());
    if (!conexao) return false;
    m_conexao = std::move(conexao);
    m_papel = papelDoUsuario(matricula);
    m_senhaDoPapel = EdtSenha->text();
    return true;
}

void TFrmSenha::BtnOKClick() {
    if (!BtnOK->isEnabled()) return;
    // In shared-account mode the window's connection is opened on the first press. In per-user
    // mode m_conexao may still be null, which is why the mode test comes first in the condition.
    if (!m_opcoes.conectarComoUsuario && !m_conexao->aberta()) m_conexao->abrir();
    if (!camposPreenchidos()) return;
    const QString maquina = m_opcoes.nomeMaquina();
    // Without a machine name the dialog ends at once, and the failure counter is not touched.
    if (maquina.isEmpty()) {
        m_dialogos.informacao(
            QStringLiteral("O sistema não achou o Nome da Máquina.\rA Aplicação será finalizada!"));
        encerrar(false);
        return;
    }
    if (!conectar()) {
        falhaContada();
        return;
    }
    const auto usuario = servico().buscarUsuario(EdtMatricula->text(), EdtSenha->text());
    if (!usuario) {
        falhaContada();
        return;
    }
    const QString executavel =
        ServicoLogin::nomeExecutavel(m_opcoes.caminhoExecutavel, m_opcoes.argumentos);
    const auto autorizacao = servico().buscarAutorizacao(usuario->CODUSUARIO, executavel);
    // Reset before the branches, so a profile escolherUnidade does not handle leaves the session
    // without a campus (-1).
    m_sessao.CodUnidade = -1;
    if (!autorizacao) {
        m_dialogos.informacao(QStringLiteral("O usuário ") + usuario->NOME +
                              QStringLiteral("\rnão está autorizado a utilizar aplicação!"));
        // Set to 3 so tentativasFalhas reports the attempts used up; an unauthorised user gets no
        // retry.
        m_tentativas = 3;
        encerrar(false);
        return;
    }
    escolherUnidade(*usuario, *autorizacao);
    m_sessao.CodUsuario = usuario->CODUSUARIO;
    m_sessao.CodAplicacao = autorizacao->CODAPLICACAO;
    m_sessao.Perfil = autorizacao->PERFIL;
    m_sessao.Versao = autorizacao->VERSAO;
    m_sessao.NomeMaquina = maquina;
    // An earlier unfinished use only produces a warning with its start date; the login still
    // succeeds below.
    if (const auto anterior =
            servico().IniciaUsoAplicacao(m_sessao.CodUsuario, m_sessao.CodAplicacao, maquina))
        m_dialogos.informacao(QStringLiteral("O usuário ") + usuario->NOME +
                              QStringLiteral("\rnão finalizou esta aplicação no dia (") +
                              anterior->inicio.date().toString(QStringLiteral("dd/MM/yyyy")) +
                              QStringLiteral(")."));
    encerrar(true);
}

// Profiles C, G and D take the servant row's campus without showing anything. A opens the window
// to choose and U opens it to confirm. Any other profile keeps -1.
void TFrmSenha::escolherUnidade(const UsuarioLogin& usuario, const AutorizacaoLogin& autorizacao) {
    const QString& perfil = autorizacao.PERFIL;
    if (perfil == QLatin1String("C") || perfil == QLatin1String("G") ||
        perfil == QLatin1String("D")) {
        m_sessao.CodUnidade = usuario.CODUNIDADE;
        return;
    }
    if (perfil != QLatin1String("A") && perfil != QLatin1String("U")) return;  // no campus: -1
    db::Dataset unidades(*m_conexao);
    unidades.defineSql(
        QStringLiteral("SELECT CODUNIDADE, SIGLA FROM VORK_UNIDADES ORDER BY CODUNIDADE"));
    unidades.abrir();
    // Puts the dataset on the user's own campus, so the window opens showing it.
    unidades.localizar(QStringLiteral("CODUNIDADE"), usuario.CODUNIDADE);
    const bool escolher = perfil == QLatin1String("A");
    TForm_SelecionaUnidade janela(
        unidades, usuario.NOME,
        escolher ? TForm_SelecionaUnidade::Modo::Escolher : TForm_SelecionaUnidade::Modo::Confirmar,
        this);
    m_executor.exibirModal(janela);
    // In choose mode the dataset's current row after the window closes is the choice. In confirm
    // mode, or with no campuses at all, the user's own CODUNIDADE is kept.
    m_sessao.CodUnidade = escolher && !unidades.vazio()
                              ? int(unidades.campo(QStringLiteral("CODUNIDADE")).comoInteiro())
                              : usuario.CODUNIDADE;
    unidades.fechar();
    // The server keeps the campus of a user's own role.
    if (escolher && m_opcoes.conectarComoUsuario)
        mudarUnidadeDoPapel(*m_conexao, m_sessao.CodUnidade);
}

void TFrmSenha::BtnCancelarClick() {
    encerrar(false);
}

// The current password must pass the same checks as a login before the change group opens, and
// failures here count toward the same three attempts.
void TFrmSenha::BtnAlterarSenhaClick() {
    if (!BtnAlterarSenha->isEnabled()) return;
    if (!m_opcoes.conectarComoUsuario && !m_conexao->aberta()) m_conexao->abrir();
    if (!camposPreenchidos()) return;
    if (!conectar()) {
        falhaContada();
        return;
    }
    const auto usuario = servico().buscarUsuario(EdtMatricula->text(), EdtSenha->text());
    if (!usuario) {
        falhaContada();
        return;
    }
    // Kept because the login fields are cleared next, leaving only this code to say whose password
    // is changed.
    m_usuarioEmAlteracao = usuario->CODUSUARIO;
    EdtMatricula->clear();
    EdtSenha->clear();
    EdtNovaSenha->clear();
    EdtConfirmacao->clear();
    Habilita(false);
    m_alterandoSenha = true;
    ui::mostrarGrupo(*GrpAlteracaoSenha, true);
    EdtNovaSenha->setFocus();
}

void TFrmSenha::BtnOKAlteracaoClick() {
    if (!m_alterandoSenha) return;
    const QString nova = EdtNovaSenha->text();
    // size() counts UTF-16 units: "abc12" has 5 and is refused.
    if (nova.size() < 6) {
        m_dialogos.informacao(QStringLiteral("A Senha deve conter no mínimo 6 caracteres!"));
        return;
    }
    if (nova != EdtConfirmacao->text()) {
        m_dialogos.informacao(QStringLiteral("A Nova Senha e sua Confirmação não Conferem!"));
        return;
    }
    // Runs only after the length and confirmation pass, and refuses characters the password digest
    // cannot hold.
    if (const auto recusa = ServicoLogin::recusaDaNovaSenha(nova)) {
        m_dialogos.informacao(*recusa);
        EdtNovaSenha->setFocus();
        return;
    }
    // After storing, the group closes and the login buttons come back, so the user then logs in
    // with the new password.
    servico().alterarSenha(m_usuarioEmAlteracao, nova, m_opcoes.senhaEmClaro);
    m_alterandoSenha = false;
    ui::mostrarGrupo(*GrpAlteracaoSenha, false);
    Habilita(true);
    EdtMatricula->setFocus();
}

// Drops the user being changed and returns to the login state without saving anything.
void TFrmSenha::BtnCancelarAlteracaoClick() {
    m_usuarioEmAlteracao = 0;
    m_alterandoSenha = false;
    EdtNovaSenha->clear();
    EdtConfirmacao->clear();
    Habilita(true);
    ui::mostrarGrupo(*GrpAlteracaoSenha, false);
    EdtMatricula->setFocus();
}

// The dialog owns the connection it is given, or the role connection that replaced it, and
// releases it when it goes out of scope at return. Only the result, the session, the role and the
// password reach the caller.
ResultadoLogin ExecutarLogin(std::unique_ptr<db::Conexao> conexao, ui::Dialogos& dialogos,
                             ui::ExecutorJanelas& executor, OpcoesLogin opcoes) {
    TFrmSenha janela(std::move(conexao), dialogos, executor, std::move(opcoes));
    executor.exibirModal(janela);
    return {janela.resultado(), janela.sessao(), janela.papel(), janela.senhaDoPapel()};
}

}  // namespace rh::app
