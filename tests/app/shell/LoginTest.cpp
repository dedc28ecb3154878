/*
 * Tests the login window and the service behind it. A fixture builds the password window over the
 * test database with recorded dialogs and a window executor. A test fills the registration and
 * password boxes and presses OK, then checks the session, the texts shown, the failure count and
 * the usage-audit rows. The cases cover the digest and executable-name rules, the three-failure
 * limit and the password-change group (validation, stored digest, clear-text option, history,
 * height). They also cover database errors the window survives and, on PostgreSQL only, a mode
 * where each user connects through a server role of their own.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QSqlQuery>
#include <QTest>

#include "ShellFixture.h"
#include "app/login/TForm_SelecionaUnidade.h"
#include "app/login/TFrmSenha.h"
#include "nucleo/esquema/AcessoPorUsuario.h"
#include "platform/erros/Erro.h"

using namespace rh;
using rh::app::ServicoLogin;
using rh::app::TFrmSenha;

namespace {

// Windows are built from two fields, so a test sets m_emClaro or m_porUsuario before calling
// janela to change how the next window behaves.
class LoginTest : public teste::ShellFixture {
protected:
    // Builds a window with a fixed executable path plus the given arguments and machine name. In
    // per-user mode the window gets no shared connection and a callback that opens one for the
    // typed role and password; otherwise it gets a connection to the test database.
    std::unique_ptr<TFrmSenha> janela(QStringList argumentos = {},
                                      const QString& maquina = "ESTACAO01") {
        app::OpcoesLogin o;
        o.caminhoExecutavel = "/usr/bin/cadastro-rh";
        o.argumentos = std::move(argumentos);
        // Captured by value so the callback stays valid after janela returns; an empty QString
        // reaches the window as the machine name.
        o.nomeMaquina = [maquina] { return maquina; };
        o.senhaEmClaro = m_emClaro;
        if (m_porUsuario) {
            // Captures this, so the window must be destroyed before the fixture, which holds for
            // windows kept in a test's local variables.
            o.conectarComoUsuario = [this](const QString& papel, const QString& senha) {
                return app::conectarComoUsuario(banco().configuracao(), catalogo(), papel, senha);
            };
            return std::make_unique<TFrmSenha>(nullptr, dialogos, executor, o);
        }
        return std::make_unique<TFrmSenha>(banco().conectar(), dialogos, executor, o);
    }
    // Calls the OK handler directly rather than clicking, so it works on a window never shown;
    // each call is one attempt the window may count.
    void entrar(TFrmSenha& j, int matricula, const QString& senha) {
        j.EdtMatricula->setText(QString::number(matricula));
        j.EdtSenha->setText(senha);
        j.BtnOKClick();
    }
    // AlteracaoDeSenhaGravaSoODigest switches this to Gravar for its second pass before building
    // that pass's window.
    ServicoLogin::SenhaEmClaro m_emClaro = ServicoLogin::SenhaEmClaro::Apagar;
    bool m_porUsuario = false;  // each user logs in with a role of their own
};

// The digest strings are fixed expected values, one of them over characters present in
// Windows-1252. The executable name is the path's base name, except that a first argument of
// exactly "//FBBOMY" gives "CADAEXE"; the lowercase form does not match and falls back to the base
// name.
TEST(ServicoLoginRegras, DigestEmWindows1252ENomeDoExecutavel) {
    EXPECT_EQ(ServicoLogin::digestSenha("senha1"), "92f20dafc5e5ac1c66820903c492cc04");
    EXPECT_EQ(ServicoLogin::digestSenha(QStringLiteral("ação€")),
              "dbf0d32cc3d450218920f3b009a1ee48");
    EXPECT_EQ(ServicoLogin::nomeExecutavel("/opt/rh/cadastro-rh", {}), "cadastro-rh");
    EXPECT_EQ(ServicoLogin::nomeExecutavel("/opt/rh/cadastro-rh", {"//FBBOMY"}), "CADAEXE");
    EXPECT_EQ(ServicoLogin::nomeExecutavel("/opt/rh/cadastro-rh", {"//fbbomy"}), "cadastro-rh");
    // Runs on the real host, so whatever its name, the value given to the session is at most 15
    // characters.
    EXPECT_LE(ServicoLogin::ObterNomeMaquina().size(), 15);
}

// Profile A gets the unit window with a usable list and picks the second entry, unit 2. U gets it
// with its own unit and the list hidden. C keeps unit 1 with no unit window, and X logs in with
// unit -1. Each of the four logins adds one audit row.
TEST_F(LoginTest, CadaPerfilEntraComSuaUnidade) {
    struct Caso {
        int matricula;
        const char* senha;
        bool janelaDeUnidade;
        int unidade;
        const char* perfil;
    };
    const Caso casos[] = {{kAdmin, "senha1", true, 2, "A"},
                          {kUsuario, "senha1", true, 1, "U"},
                          {kConsulta, "senha1", false, 1, "C"},
                          {kOutro, "Senha1x", false, -1, "X"}};
    for (const auto& c : casos) {
        bool viuUnidade = false;
        // Stands in for the user: any widget other than the unit window returns 0 untouched, and
        // the unit window is checked and returns 1.
        executor.defineInterceptador([&](QWidget& w) {
            auto* u = qobject_cast<app::TForm_SelecionaUnidade*>(&w);
            if (!u) return 0;
            viuUnidade = true;
            if (c.perfil == QStringLiteral("A")) {
                EXPECT_EQ(u->GroupBoxUnidades->title(), "SELECIONE A UNIDADE");
                EXPECT_EQ(u->DBLookupComboBoxUnidades->currentText(),
                          "CENTRO");  // starts on the user's own
                // Index 0 is CENTRO, where the list starts; index 1 is NORTE, which the sigla
                // check below expects for A.
                u->DBLookupComboBoxUnidades->setCurrentIndex(1);
            } else {
                EXPECT_EQ(u->GroupBoxUnidades->title(), "VOCÊ ESTÁ NA UNIDADE");
                EXPECT_FALSE(u->DBLookupComboBoxUnidades->isVisibleTo(u));
            }
            EXPECT_EQ(u->EdtSigla->text(), c.perfil == QStringLiteral("A") ? "NORTE" : "CENTRO");
            return 1;
        });
        // A new window per case, so failure counts of one case never reach the next.
        auto j = janela();
        entrar(*j, c.matricula, c.senha);
        EXPECT_TRUE(j->resultado()) << c.perfil;
        EXPECT_EQ(viuUnidade, c.janelaDeUnidade) << c.perfil;
        EXPECT_EQ(j->sessao().CodUnidade, c.unidade) << c.perfil;
        EXPECT_EQ(j->sessao().Perfil, c.perfil);
        EXPECT_EQ(j->sessao().Versao, "2");
        EXPECT_EQ(j->sessao().NomeMaquina, "ESTACAO01");
        EXPECT_EQ(j->sessao().CodAplicacao, kAplicacao);
    }
    // Across all four logins not one message is expected.
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(auditorias(), 4);
}

// Passwords compare with case: "SENHA1" fails where "senha1" is stored. An unknown registration
// also counts as a failure, and the third failure ends the login with OK disabled and no audit
// row.
TEST_F(LoginTest, TerceiraFalhaEncerraEMaiusculasContam) {
    auto j = janela();
    entrar(*j, kConsulta, "SENHA1");  // differs only in case
    entrar(*j, 999999, "senha1");
    EXPECT_EQ(dialogos.textos(),
              (QStringList{"Matrícula / Senha Inválida!", "Matrícula / Senha Inválida!"}));
    EXPECT_TRUE(j->BtnOK->isEnabled());
    entrar(*j, kConsulta, "senha2");
    EXPECT_EQ(dialogos.textos().size(), 2);  // the third failure closes without a message
    EXPECT_FALSE(j->resultado());
    EXPECT_FALSE(j->BtnOK->isEnabled());
    EXPECT_EQ(auditorias(), 0);
}

// Two failed logins and a wrong password at "Alterar Senha" add up to three, so the change is
// refused and the window ends.
TEST_F(LoginTest, FalhaNaAlteracaoDeSenhaContaJunto) {
    auto j = janela();
    entrar(*j, kConsulta, "x");
    entrar(*j, kConsulta, "y");
    j->EdtMatricula->setText(QString::number(kConsulta));
    j->EdtSenha->setText("z");
    j->BtnAlterarSenhaClick();
    EXPECT_FALSE(j->resultado());
    EXPECT_EQ(j->tentativasFalhas(), 3);
    EXPECT_TRUE(j->GrpAlteracaoSenha->isHidden());
}

// Empty registration and empty password each show a message and count nothing. An existing user
// without authorisation for the application sets the count straight to 3, ending the login at the
// first such attempt.
TEST_F(LoginTest, CamposVaziosNaoContamENaoAutorizadoEncerra) {
    auto j = janela();
    // Both boxes empty: only the registration message is expected, so that check comes first.
    j->BtnOKClick();
    j->EdtMatricula->setText(QString::number(kSemAutorizacao));
    j->BtnOKClick();
    EXPECT_EQ(j->tentativasFalhas(), 0);
    j->EdtSenha->setText("senha1");
    j->BtnOKClick();
    EXPECT_EQ(dialogos.textos(),
              (QStringList{
                  "A Matrícula não foi Informada!", "A Senha não foi Informada!",
                  QStringLiteral(
                      "O usuário Sérgio Sem Acesso\rnão está autorizado a utilizar aplicação!")}));
    EXPECT_FALSE(j->resultado());
    EXPECT_EQ(j->tentativasFalhas(), 3);
}

// The empty machine name is noticed at OK, after the credentials, with its own message and no
// result.
TEST_F(LoginTest, SemNomeDeMaquinaAAplicacaoEFinalizada) {
    auto j = janela({}, QString());
    entrar(*j, kConsulta, "senha1");
    EXPECT_EQ(dialogos.textos(),
              (QStringList{QStringLiteral(
                  "O sistema não achou o Nome da Máquina.\rA Aplicação será finalizada!")}));
    EXPECT_FALSE(j->resultado());
}

// An open usage row from an earlier day for the same user, application and machine gives a warning
// with that day as dd/MM/yyyy. The login still succeeds, and one row remains, starting today.
TEST_F(LoginTest, UsoNaoFinalizadoAvisaEContinua) {
    conexao().executar(
        "INSERT INTO VORK_AUDITUSOS (CODUSUARIO, CODAPLICACAO, DTINICIOUSO, MAQUINA) "
        "VALUES (3, :A, :D, 'ESTACAO01')",
        {{"A", kAplicacao}, {"D", QDateTime(QDate(2026, 3, 4), QTime(9, 0))}});
    auto j = janela();
    entrar(*j, kConsulta, "senha1");
    EXPECT_TRUE(j->resultado());
    EXPECT_EQ(
        dialogos.textos(),
        (QStringList{QStringLiteral(
            "O usuário Carlos Consulta\rnão finalizou esta aplicação no dia (04/03/2026).")}));
    EXPECT_EQ(auditorias(), 1);
    const QDateTime inicio = conexao().valor("SELECT DTINICIOUSO FROM VORK_AUDITUSOS").toDateTime();
    EXPECT_EQ(inicio.date(), QDate::currentDate());
}

// The stored name is lowercase, yet the argument-derived "CADAEXE" finds the row. The plain base
// name "cadastro-rh" then no longer matches any application, so the second window's login fails.
TEST_F(LoginTest, NomeTransformadoPeloPrimeiroArgumento) {
    conexao().executar("UPDATE VORK_APLICACOES SET EXECUTAVEL = 'cadaexe'");
    auto j = janela({"//FBBOMY"});
    entrar(*j, kConsulta, "senha1");
    EXPECT_TRUE(j->resultado());
    auto k = janela();
    entrar(*k, kConsulta, "senha1");
    EXPECT_FALSE(k->resultado());
}

TEST_F(LoginTest, AlteracaoDeSenhaGravaSoODigest) {
    // With DTSENHA null, the first change moves it from null to today and leaves one history row.
    // The second pass sets today again, and only one row is expected in all.
    conexao().executar("UPDATE VORK_USUARIOS SET DTSENHA = NULL WHERE CODUSUARIO = 3");
    // History rows with a higher code than this were written by this test.
    const qlonglong inicio =
        conexao().valor("SELECT MAX(CODHISTORICO) FROM RECH_HISTORICOSERVIDORES").toLongLong();
    // The Apagar pass starts from "senha1" and sets "nová123". The Gravar pass starts from that
    // new password and sets it again.
    for (auto emClaro : {ServicoLogin::SenhaEmClaro::Apagar, ServicoLogin::SenhaEmClaro::Gravar}) {
        m_emClaro = emClaro;
        dialogos.limpar();
        auto j = janela();
        j->EdtMatricula->setText(QString::number(kConsulta));
        j->EdtSenha->setText(
            emClaro == ServicoLogin::SenhaEmClaro::Apagar ? "senha1" : QStringLiteral("nová123"));
        j->BtnAlterarSenhaClick();
        // ASSERT because every step below needs the open group.
        ASSERT_FALSE(j->GrpAlteracaoSenha->isHidden());
        EXPECT_FALSE(j->BtnOK->isEnabled());
        // Five characters fail the six-character minimum. Then the confirmation lacks the accent,
        // so the pair differs. The third OK, with both equal, saves without a message, giving
        // exactly the two texts below.
        j->EdtNovaSenha->setText("curta");
        j->BtnOKAlteracaoClick();
        j->EdtNovaSenha->setText(QStringLiteral("nová123"));
        j->EdtConfirmacao->setText(QStringLiteral("nova123"));
        j->BtnOKAlteracaoClick();
        j->EdtConfirmacao->setText(QStringLiteral("nová123"));
        j->BtnOKAlteracaoClick();
        EXPECT_EQ(dialogos.textos(),
                  (QStringList{"A Senha deve conter no mínimo 6 caracteres!",
                               QStringLiteral("A Nova Senha e sua Confirmação não Conferem!")}));
        EXPECT_TRUE(j->BtnOK->isEnabled());
        const QString senha =
            conexao().valor("SELECT SENHA FROM VORK_USUARIOS WHERE CODUSUARIO = 3").toString();
        EXPECT_EQ(senha, ServicoLogin::digestSenha(QStringLiteral("nová123")));
        // Only a 32-digit lowercase hex digest is stored in SENHA.
        EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(senha).hasMatch());
        const QVariant claro =
            conexao().valor("SELECT PASSWORD FROM VORK_USUARIOS WHERE CODUSUARIO = 3");
        // Apagar leaves PASSWORD null or empty; Gravar stores the typed text there.
        if (emClaro == ServicoLogin::SenhaEmClaro::Apagar)
            EXPECT_TRUE(claro.isNull() || claro.toString().isEmpty());
        else
            EXPECT_EQ(claro.toString(), QStringLiteral("nová123"));
        // The same window logs in afterwards with the new password.
        entrar(*j, kConsulta, QStringLiteral("nová123"));
        EXPECT_TRUE(j->resultado());
    }
    // The servant's history names who changed the password and where; the
    // digests and the clear text never reach it.
    QSqlQuery q = conexao().executar(
        "SELECT COLUNA, VALORNOVO, USUARIO, MAQUINA FROM RECH_HISTORICOSERVIDORES WHERE "
        "CODHISTORICO > :D AND CODSERVIDOR = 3",
        {{"D", inicio}});
    QStringList linhas;
    // Each row becomes one space-joined line and lines are joined by '|', so the comparison holds
    // only for exactly one row.
    while (q.next())
        linhas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString()}
                      .join(' ');
    // The history user is the registration number and the machine is the real host's name, not
    // "ESTACAO01" given to the window.
    const QStringList esperada = {"DTSENHA", QDate::currentDate().toString(Qt::ISODate),
                                  QString::number(kConsulta), ServicoLogin::ObterNomeMaquina()};
    EXPECT_EQ(linhas.join('|').toStdString(), esperada.join(' ').toStdString());
}

// A database error at "OK" (the user, the authorisation or the usage audit
// cannot be read) is shown with the driver's text; the login window stays
// open, the attempt is not counted, and the next try logs in.
TEST_F(LoginTest, ErroDeBancoNoOKEMostradoEALoginContinua) {
    // Each pass removes one table, clicks OK through the shown window so the real signal path
    // runs, and restores the table before checking. Each pass therefore fails at a different read
    // while the typed values stay in place.
    auto j = janela();
    j->show();
    j->EdtMatricula->setText(QString::number(kConsulta));
    j->EdtSenha->setText("senha1");
    for (const char* tabela : {"VORK_USUARIOS", "VORK_AUTAPLICACOES", "VORK_AUDITUSOS"}) {
        dialogos.limpar();
        tirarTabela(tabela);
        QTest::mouseClick(j->BtnOK, Qt::LeftButton);
        devolverTabela(tabela);
        ASSERT_EQ(errosMostrados().size(), 1) << tabela;
        EXPECT_TRUE(errosMostrados().first().contains(tabela, Qt::CaseInsensitive))
            << errosMostrados().first().toStdString();
        EXPECT_TRUE(j->isVisible()) << tabela;
        EXPECT_FALSE(j->resultado()) << tabela;
        EXPECT_EQ(j->tentativasFalhas(), 0) << tabela;
        EXPECT_TRUE(j->BtnOK->isEnabled()) << tabela;
    }
    EXPECT_EQ(auditorias(), 0);
    dialogos.limpar();
    // Return in the password box acts as OK, and the same typed values now log in.
    QTest::keyClick(j->EdtSenha, Qt::Key_Return);
    EXPECT_TRUE(j->resultado());
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(auditorias(), 1);
}

// A database error at "Alterar Senha" or at the change's "OK" is shown; the
// window stays in the state it was in and the password is changed only by a
// later "OK" that works.
TEST_F(LoginTest, ErroDeBancoNaAlteracaoDeSenhaEMostradoEAJanelaContinua) {
    // Reads the digest stored for user 3, so the test can tell when the change really took effect.
    auto senhaGravada = [this] {
        return conexao().valor("SELECT SENHA FROM VORK_USUARIOS WHERE CODUSUARIO = 3").toString();
    };
    auto j = janela();
    j->show();
    j->EdtMatricula->setText(QString::number(kConsulta));
    j->EdtSenha->setText("senha1");
    // A failure at "Alterar Senha" leaves the group hidden, the button enabled and no failure
    // counted.
    tirarTabela("VORK_USUARIOS");
    QTest::mouseClick(j->BtnAlterarSenha, Qt::LeftButton);
    devolverTabela("VORK_USUARIOS");
    ASSERT_EQ(errosMostrados().size(), 1);
    EXPECT_TRUE(errosMostrados().first().contains("VORK_USUARIOS", Qt::CaseInsensitive));
    EXPECT_TRUE(j->GrpAlteracaoSenha->isHidden());
    EXPECT_TRUE(j->BtnAlterarSenha->isEnabled());
    EXPECT_EQ(j->tentativasFalhas(), 0);

    QTest::mouseClick(j->BtnAlterarSenha, Qt::LeftButton);
    ASSERT_FALSE(j->GrpAlteracaoSenha->isHidden());
    j->EdtNovaSenha->setText("nova123");
    j->EdtConfirmacao->setText("nova123");
    // The failure at the change's OK keeps the group open with its typed values, and the stored
    // digest is still that of "senha1".
    tirarTabela("VORK_USUARIOS");
    QTest::keyClick(j->EdtConfirmacao,
                    Qt::Key_Return);  // Enter acts as the change's "OK"
    devolverTabela("VORK_USUARIOS");
    ASSERT_EQ(errosMostrados().size(), 2);
    EXPECT_TRUE(errosMostrados().last().contains("VORK_USUARIOS", Qt::CaseInsensitive));
    EXPECT_FALSE(j->GrpAlteracaoSenha->isHidden());
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(senhaGravada(), ServicoLogin::digestSenha("senha1"));

    // The same values, saved with the table back, close the group and store the new digest without
    // another error.
    QTest::mouseClick(j->BtnOKAlteracao, Qt::LeftButton);
    EXPECT_TRUE(j->GrpAlteracaoSenha->isHidden());
    EXPECT_EQ(senhaGravada(), ServicoLogin::digestSenha("nova123"));
    EXPECT_EQ(errosMostrados().size(), 2);
}

// The digest is taken over Windows-1252 bytes: a character the code page has
// not would enter it as "?", and different passwords would open one account.
TEST_F(LoginTest, SenhaComCaracteresForaDaPaginaDeCodigoNaoEntraNemEGravada) {
    // Storing the digest of six '?' makes any password whose characters would become '?' match, if
    // such characters reached the digest.
    conexao().executar("UPDATE VORK_USUARIOS SET SENHA = :S WHERE CODUSUARIO = 3",
                       {{"S", ServicoLogin::digestSenha("??????")}});
    // One emoji is one code point but two UTF-16 units; six of them still do not log in.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80").repeated(6);
    // A new window per password, so each fails on its own as the first failure.
    for (const QString& parecida : {QString::fromUtf8("ЖЖЖЖЖЖ"), emoji}) {
        auto j = janela();
        entrar(*j, kConsulta, parecida);
        EXPECT_FALSE(j->resultado()) << parecida.toStdString();
        EXPECT_EQ(j->tentativasFalhas(), 1);
    }
    auto j = janela();
    entrar(*j, kConsulta, "??????");
    EXPECT_TRUE(j->resultado());

    struct Caso {
        QString nova;
        QString mensagem;  // empty: accepted
    };
    // Refused characters are listed once each, in order of first appearance: the emoji before Ж in
    // the mixed case. Accented Latin letters and € are accepted.
    const Caso casos[] = {
        {QString::fromUtf8("ЖЖЖЖЖЖ"),
         QString::fromUtf8("A Senha não pode conter os caracteres \"Ж\". Use letras (com ou sem "
                           "acento), números e símbolos do teclado.")},
        {QString::fromUtf8("abc\xF0\x9F\x98\x80"
                           "d\xF0\x9F\x98\x80"
                           "Ж"),
         QString::fromUtf8("A Senha não pode conter os caracteres \"\xF0\x9F\x98\x80Ж\". Use "
                           "letras (com ou sem acento), números e símbolos do teclado.")},
        {QString::fromUtf8("ação€ç1"), {}},
    };
    for (const auto& c : casos) {
        dialogos.limpar();
        auto a = janela();
        // Picks the current password from the stored digest, so "Alterar Senha" accepts it
        // whatever an earlier case left.
        const QString antes =
            conexao().valor("SELECT SENHA FROM VORK_USUARIOS WHERE CODUSUARIO = 3").toString();
        a->EdtMatricula->setText(QString::number(kConsulta));
        a->EdtSenha->setText(antes == ServicoLogin::digestSenha("??????")
                                 ? QStringLiteral("??????")
                                 : QString::fromUtf8("ação€ç1"));
        a->BtnAlterarSenhaClick();
        ASSERT_FALSE(a->GrpAlteracaoSenha->isHidden()) << c.nova.toStdString();
        a->EdtNovaSenha->setText(c.nova);
        a->EdtConfirmacao->setText(c.nova);
        a->BtnOKAlteracaoClick();
        const QString depois =
            conexao().valor("SELECT SENHA FROM VORK_USUARIOS WHERE CODUSUARIO = 3").toString();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(dialogos.textos().isEmpty()) << dialogos.textos().join('|').toStdString();
            EXPECT_EQ(depois, ServicoLogin::digestSenha(c.nova));
        } else {
            EXPECT_EQ(dialogos.textos(), QStringList{c.mensagem});
            EXPECT_FALSE(a->GrpAlteracaoSenha->isHidden()) << "the change stays open";
            EXPECT_EQ(depois, antes);
        }
    }
    // The rule holds for any caller of the service, not only the window.
    ServicoLogin servico(conexao());
    EXPECT_THROW(
        servico.alterarSenha(3, QString::fromUtf8("ЖЖЖЖЖЖ"), ServicoLogin::SenhaEmClaro::Apagar),
        erros::ErroValidacao);
}

// The first reject closes only the change group, and the typed new password is dropped. The second
// ends the login.
TEST_F(LoginTest, CancelarAlteracaoNaoMudaNada) {
    auto j = janela();
    j->EdtMatricula->setText(QString::number(kConsulta));
    j->EdtSenha->setText("senha1");
    j->BtnAlterarSenhaClick();
    j->EdtNovaSenha->setText("outra123");
    j->reject();  // Escape in the change group cancels the change only
    EXPECT_TRUE(j->GrpAlteracaoSenha->isHidden());
    EXPECT_TRUE(j->BtnOK->isEnabled());
    EXPECT_EQ(conexao().valor("SELECT SENHA FROM VORK_USUARIOS WHERE CODUSUARIO = 3").toString(),
              ServicoLogin::digestSenha("senha1"));
    j->reject();  // Escape again cancels the login
    EXPECT_FALSE(j->resultado());
}

// The password change group makes the window taller while it shows; the
// window is back to its height when the group hides (cancelled or done).
// Every password box shows "*".
TEST_F(LoginTest, GrupoDeAlteracaoDevolveAAlturaESenhasAparecemComAsteriscos) {
    // Waits for exposure so the recorded height is the laid-out one.
    auto j = janela();
    j->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(j.get()));
    const int altura = j->height();
    const auto abrirGrupo = [&] {
        j->EdtMatricula->setText(QString::number(kConsulta));
        j->EdtSenha->setText("senha1");
        EXPECT_EQ(j->EdtSenha->displayText(), "******");
        j->BtnAlterarSenhaClick();
        // Lets the layout resize the window before the height is compared.
        QApplication::processEvents();
        EXPECT_GT(j->height(), altura);
    };
    abrirGrupo();
    j->BtnCancelarAlteracaoClick();
    QApplication::processEvents();
    EXPECT_EQ(j->height(), altura);

    abrirGrupo();
    for (QLineEdit* caixa : {j->EdtNovaSenha, j->EdtConfirmacao}) {
        caixa->setText("outra123");
        // Eight characters typed show as eight asterisks.
        EXPECT_EQ(caixa->displayText(), "********");
    }
    j->BtnOKAlteracaoClick();
    QApplication::processEvents();
    EXPECT_TRUE(j->GrpAlteracaoSenha->isHidden());
    EXPECT_EQ(j->height(), altura);
    EXPECT_TRUE(dialogos.textos().isEmpty()) << dialogos.textos().join('|').toStdString();
}

// Each user logs in with a PostgreSQL role of their own (autenticacao=
// por_usuario): the server checks the password (SCRAM on the test server),
// the window the rest as before.
class LoginPorUsuarioTest : public LoginTest {
protected:
    // Skips before the base SetUp when not on PostgreSQL, and checks IsSkipped after it because
    // the base may skip too. The roles are created with "senha1", and only then does per-user mode
    // turn on for later windows.
    void SetUp() override {
        if (!ehPostgres()) GTEST_SKIP() << "papéis por usuário existem somente no PostgreSQL";
        LoginTest::SetUp();
        if (IsSkipped()) return;
        nucleo::sincronizarUsuarios(conexao(), "cadastro-rh", QStringLiteral("senha1"));
        m_porUsuario = true;
    }
    // Drops the role of each fixture user; IF EXISTS covers users without one, such as the
    // unauthorised user.
    void TearDown() override {
        if (!IsSkipped())
            for (int m : {kAdmin, kUsuario, kConsulta, kOutro, kSemAutorizacao})
                conexao().executar("DROP ROLE IF EXISTS " + nucleo::papelDoUsuario(m));
        LoginTest::TearDown();
    }
    // True when a connection can be opened as the user's role with that password.
    bool entraComoPapel(int matricula, const QString& senha) {
        return app::conectarComoUsuario(banco().configuracao(), catalogo(),
                                        nucleo::papelDoUsuario(matricula), senha) != nullptr;
    }
};

// Admin picks the second unit. The chosen unit is read back from the roles table on the server,
// not only from the session. The window keeps the role name and its password after login.
TEST_F(LoginPorUsuarioTest, CadaPerfilEntraComOProprioPapelEAUnidadeDoAFicaNoServidor) {
    const std::pair<int, const char*> casos[] = {{kAdmin, "A"}, {kUsuario, "U"}, {kConsulta, "C"}};
    executor.defineInterceptador([](QWidget& w) {
        auto* u = qobject_cast<app::TForm_SelecionaUnidade*>(&w);
        if (!u) return 0;
        if (u->DBLookupComboBoxUnidades->isVisibleTo(u))
            u->DBLookupComboBoxUnidades->setCurrentIndex(1);
        return 1;
    });
    for (const auto& [matricula, perfil] : casos) {
        auto j = janela();
        entrar(*j, matricula, "senha1");
        EXPECT_TRUE(j->resultado()) << perfil << dialogos.textos().join("|").toStdString();
        EXPECT_EQ(j->sessao().Perfil, perfil);
        EXPECT_EQ(j->papel(), nucleo::papelDoUsuario(matricula));
        EXPECT_EQ(j->senhaDoPapel(), "senha1");
    }
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(auditorias(), 3);
    EXPECT_EQ(conexao()
                  .valor("SELECT CODUNIDADE FROM RECH_PAPEIS_USUARIOS WHERE PAPEL = :P",
                         {{"P", nucleo::papelDoUsuario(kAdmin)}})
                  .toInt(),
              2);
}

// A refused password, a user without a role and a profile the program does not handle each count
// as one failure. The third ends the login with no further message.
TEST_F(LoginPorUsuarioTest, SenhaRecusadaPeloServidorContaComoInvalida) {
    auto j = janela();
    entrar(*j, kConsulta, "SENHA1");        // the server refuses the password
    entrar(*j, kSemAutorizacao, "senha1");  // no role for who is not authorised
    EXPECT_EQ(dialogos.textos(),
              (QStringList{"Matrícula / Senha Inválida!", "Matrícula / Senha Inválida!"}));
    entrar(*j, kOutro, "Senha1x");  // nor for a profile the program does not know
    EXPECT_FALSE(j->resultado());
    EXPECT_EQ(dialogos.textos().size(), 2);
    EXPECT_EQ(auditorias(), 0);
}

// The new password contains a quote. Afterwards the role accepts only the new password, the digest
// matches it, and the same window logs in with it.
TEST_F(LoginPorUsuarioTest, AlterarSenhaMudaASenhaDoPapelEODigestJuntos) {
    auto j = janela();
    j->EdtMatricula->setText(QString::number(kUsuario));
    j->EdtSenha->setText("senha1");
    j->BtnAlterarSenhaClick();
    ASSERT_TRUE(j->GrpAlteracaoSenha->isVisibleTo(j.get()));
    j->EdtNovaSenha->setText("Nova'senha2");
    j->EdtConfirmacao->setText("Nova'senha2");
    j->BtnOKAlteracaoClick();
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
    EXPECT_FALSE(entraComoPapel(kUsuario, "senha1"));
    EXPECT_TRUE(entraComoPapel(kUsuario, "Nova'senha2"));
    EXPECT_EQ(
        conexao().valor("SELECT SENHA FROM VORK_USUARIOS WHERE NUMMATRIC = :M", {{"M", kUsuario}}),
        ServicoLogin::digestSenha("Nova'senha2"));
    executor.defineInterceptador(
        [](QWidget& w) { return qobject_cast<app::TForm_SelecionaUnidade*>(&w) ? 1 : 0; });
    entrar(*j, kUsuario, "Nova'senha2");
    EXPECT_TRUE(j->resultado());
}

}  // namespace
