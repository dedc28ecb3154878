/*
 * Sets up a test database and environment for running command-line tasks, either in the same
 * process or as a separate program. SetUp sets the known user's password, grants a profile and
 * exports the user and password variables, and TearDown removes those variables before the base
 * teardown. executar runs a task in the same process and captures its output and errors into saida
 * and erros. rodarPrograma writes an ini file for the test database once, then runs the built
 * executable with it and no display.
 */
#include "FixtureLinhaComando.h"

#include <QProcess>
#include <QSettings>

#include "app/demo/Demo.h"

namespace rh::teste {

void FixtureLinhaComando::SetUp() {
    FixtureExames::SetUp();
    if (IsSkipped()) return;
    // The password is stored as the digest of "segredo1", the same text definirAmbiente exports,
    // so the login from the environment matches it.
    conexao().executar(QStringLiteral("UPDATE VORK_USUARIOS SET SENHA = :S WHERE CODUSUARIO = :C"),
                       {{QStringLiteral("S"), app::digestoSenha(QStringLiteral("segredo1"))},
                        {QStringLiteral("C"), kUsuario}});
    autorizar(QStringLiteral("U"));
    definirAmbiente();
}

void FixtureLinhaComando::definirAmbiente() {
    // The user variable is kUsuario offset by 1000000; for example, user 7 is exported as
    // "1000007".
    qputenv(app::kVariavelUsuario, QByteArray::number(1000000 + kUsuario));
    qputenv(app::kVariavelSenha, "segredo1");
}

void FixtureLinhaComando::TearDown() {
    qunsetenv(app::kVariavelUsuario);
    qunsetenv(app::kVariavelSenha);
    FixtureExames::TearDown();
}

void FixtureLinhaComando::autorizar(const QString& perfil) {
    // Every authorization is deleted first, so the user holds only the given profile and a later
    // call replaces an earlier one.
    conexao().executar(QStringLiteral("DELETE FROM VORK_AUTAPLICACOES"));
    conexao().executar(QStringLiteral("INSERT INTO VORK_AUTAPLICACOES (CODAPLICACAO, "
                                      "CODUSUARIO, PERFIL) VALUES (:A, :C, :P)"),
                       {{QStringLiteral("A"), app::kCodAplicacaoDemo},
                        {QStringLiteral("C"), kUsuario},
                        {QStringLiteral("P"), perfil}});
}

int FixtureLinhaComando::executar(const std::function<void(app::ContextoTarefa&)>& tarefa) {
    // Cleared first so that each call's text holds only this task's output.
    saida.clear();
    erros.clear();
    QTextStream s(&saida), e(&erros);
    app::SaidaLinhaComando canal(s, e, false);
    return app::executarTarefa(m_config, catalogo(), {QStringLiteral("/usr/bin/cadastro-rh"), {}},
                               canal, tarefa);
}

int FixtureLinhaComando::rodarPrograma(const QStringList& argumentos) {
    // The ini is written on the first call only and reused by later calls.
    if (m_ini.isEmpty()) {
        // The configuration of the test database, as an installation writes it.
        m_ini = pasta.filePath(QStringLiteral("rh.ini"));
        QSettings s(m_ini, QSettings::IniFormat);
        const db::ConfiguracaoConexao& c = banco().configuracao();
        s.setValue(QStringLiteral("banco/driver"), c.driver);
        s.setValue(QStringLiteral("banco/banco"), c.banco);
        s.setValue(QStringLiteral("banco/servidor"), c.servidor);
        s.setValue(QStringLiteral("banco/porta"), c.porta);
        s.setValue(QStringLiteral("banco/usuario"), c.usuario);
        s.setValue(QStringLiteral("banco/senha"), c.senha);
    }
    QProcess p;
    // As a scheduled job runs it: no display at all.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("QT_QPA_PLATFORM"));
    ambiente.remove(QStringLiteral("DISPLAY"));
    ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(RH_EXECUTAVEL),
            QStringList{QStringLiteral("--config"), m_ini} + argumentos);
    // A run longer than 60 seconds fails this expectation, but the output and exit code are still
    // read afterwards.
    EXPECT_TRUE(p.waitForFinished(60000));
    saida = QString::fromUtf8(p.readAllStandardOutput());
    erros = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
}

}  // namespace rh::teste
