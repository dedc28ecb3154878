/*
 * Prepares the application and the central schema for shell tests. SetUp and TearDown attach and
 * detach the fixture's scripted dialogs on the running application, so each message box raised
 * during a test is recorded in `dialogos`. prepararEsquema seeds campuses, the application and one
 * user per profile after the migrations. tirarTabela and devolverTabela rename a table aside and
 * back, and must be called in pairs with the same name.
 */
#include "ShellFixture.h"

#include <QApplication>

#include "app/AplicacaoCadastro.h"
#include "platform/db/GuardaTransacao.h"

namespace rh::teste {

namespace {
// qobject_cast returns null when qApp is not an AplicacaoCadastro, so SetUp and TearDown then
// leave the dialog hook alone.
app::AplicacaoCadastro* aplicacao() {
    return qobject_cast<app::AplicacaoCadastro*>(qApp);
}
}  // namespace

void ShellFixture::SetUp() {
    TesteComBanco::SetUp();
    if (auto* a = aplicacao()) a->defineDialogos(&dialogos);
}

void ShellFixture::TearDown() {
    // Detached before the base teardown so the application holds no pointer to `dialogos` once the
    // fixture is gone.
    if (auto* a = aplicacao()) a->defineDialogos(nullptr);
    TesteComBanco::TearDown();
}

void ShellFixture::tirarTabela(const QString& tabela) {
    // A connection still reading the table would make the rename wait for
    // ever on PostgreSQL; fail instead.
    if (ehPostgres()) conexao().executar("SET lock_timeout = '10s'");
    // The name is pasted into the statement as given, so "VORK_AUDITUSOS" becomes
    // "VORK_AUDITUSOS_FORA".
    conexao().executar("ALTER TABLE " + tabela + " RENAME TO " + tabela + "_FORA");
}

void ShellFixture::devolverTabela(const QString& tabela) {
    // Only works after tirarTabela with the same name, since it renames the "_FORA" table back.
    conexao().executar("ALTER TABLE " + tabela + "_FORA RENAME TO " + tabela);
}

void ShellFixture::prepararEsquema(db::Conexao& c) {
    nucleo::aplicarMigracoes(c);
    // The seed rows are committed only by confirmar at the end.
    db::GuardaTransacao g(c);
    c.executar(
        "INSERT INTO VORK_UNIDADES (CODUNIDADE, NOME, SIGLA) VALUES (1, 'Campus Centro', "
        "'CENTRO')");
    c.executar(
        "INSERT INTO VORK_UNIDADES (CODUNIDADE, NOME, SIGLA) VALUES (2, 'Campus Norte', 'NORTE')");
    c.executar(
        "INSERT INTO VORK_APLICACOES (CODAPLICACAO, EXECUTAVEL, VERSAO) VALUES (:A, 'cadastro-rh', "
        "'2')",
        {{"A", kAplicacao}});
    struct Pessoa {
        int matricula;
        const char* nome;
        const char* perfil;
        const char* senha;
    };
    const Pessoa pessoas[] = {{kAdmin, "Ana Administradora", "A", "senha1"},
                              {kUsuario, "Úrsula Usuária", "U", "senha1"},
                              {kConsulta, "Carlos Consulta", "C", "senha1"},
                              {kOutro, "Otávio Outro", "X", "Senha1x"},
                              {kSemAutorizacao, "Sérgio Sem Acesso", nullptr, "senha1"}};
    for (const auto& p : pessoas) {
        // The same code serves as user, servant and authorization key: kAdmin 1001 gives
        // CODUSUARIO 1.
        const int cod = p.matricula - 1000;
        c.executar(
            "INSERT INTO VORK_USUARIOS (CODUSUARIO, CATEGORIA, NUMMATRIC, NOME, SENHA) "
            "VALUES (:C, 'S', :M, :N, :S)",
            {{"C", cod},
             {"M", p.matricula},
             {"N", QString::fromUtf8(p.nome)},
             {"S", app::ServicoLogin::digestSenha(QString::fromUtf8(p.senha))}});
        // Every seeded person is an active servant of campus 1.
        c.executar(
            "INSERT INTO VORK_SERVIDORES (CODSERVIDOR, CODUNIDADE, SITUACAO) VALUES (:C, 1, 'A')",
            {{"C", cod}});
        // A null profile, as for kSemAutorizacao, leaves the user with no authorization row for
        // the application.
        if (p.perfil)
            c.executar(
                "INSERT INTO VORK_AUTAPLICACOES (CODAPLICACAO, CODUSUARIO, PERFIL) VALUES (:A, :C, "
                ":P)",
                {{"A", kAplicacao}, {"C", cod}, {"P", QString::fromLatin1(p.perfil)}});
    }
    g.confirmar();
}

}  // namespace rh::teste
