// "--gerar-remessa" on a real database: the user from the environment
// checked like the login, the profile rule, the files and counts printed,
// and every failure as a message with a non-zero exit status.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "FixtureLinhaComando.h"
#include "app/demo/Demo.h"
#include "app/linha/GerarRemessaLinhaComando.h"
#include "app/linha/TarefaLinhaComando.h"

using namespace rh;

namespace {

// Runs the batch job through the fixture's job frame, so the user, password and profile are
// whatever SetUp, definirAmbiente and autorizar last left in the environment and the database.
class GerarRemessaLinhaComandoTest : public teste::FixtureLinhaComando {
protected:
    // Both values go in as text, exactly as they come from the command line; the job itself turns
    // the batch code into a number and checks the folder, which is why "um" and a missing folder
    // reach it in the failure table.
    int executar(const QString& remessa, const QString& destino) {
        return FixtureLinhaComando::executar([&](app::ContextoTarefa& c) {
            app::gerarRemessa(c, {remessa, destino});
        });
    }
};

// Batch 1 in the test world holds two servants and four procedures, as the printed counts show.
TEST_F(GerarRemessaLinhaComandoTest, GeraEImprimeArquivosEContagens) {
    ASSERT_EQ(executar(QStringLiteral("1"), pasta.path()), 0) << erros.toStdString();
    // The file name carries the current year and month, so it is built from the clock at run time
    // instead of being written out.
    const QString nome = QStringLiteral("GEAPEP_QOZ_") +
                         QDate::currentDate().toString(QStringLiteral("yyyyMM")) +
                         QStringLiteral("01.TXT");
    EXPECT_EQ(saida, QDir::toNativeSeparators(QDir(pasta.path()).filePath(nome)) +
                         "\nArquivos: 1\nServidores: 2\nProcedimentos: 4\nSequência de envio: 1\n");
    EXPECT_TRUE(erros.isEmpty());
    // Only the size of the written file is compared here, not its content.
    EXPECT_EQ(lerArquivo(QDir(pasta.path()).filePath(nome)).size(), 8 * 205 + 7 * 2);
    // A successful run moves the sending sequence from 0 to 1; the failure tests check that it
    // stays at 0.
    EXPECT_EQ(seqEnvio(), 1);
}

TEST_F(GerarRemessaLinhaComandoTest, FalhasDaoMensagemESaidaDiferenteDeZero) {
    struct Caso {
        const char* descricao;
        std::function<void()> preparar;
        QString remessa;
        QString pasta;
        const char* mensagem;
    };
    const QString ok = pasta.path();
    // Each case breaks one thing on top of a valid setup; the batch code and folder are otherwise
    // the good ones.
    const Caso casos[] = {
        {"no user", [] { qunsetenv(app::kVariavelUsuario); }, "1", ok,
         "A Matrícula não foi Informada! (variável de ambiente RH_USUARIO)"},
        {"no password", [] { qunsetenv(app::kVariavelSenha); }, "1", ok,
         "A Senha não foi Informada! (variável de ambiente RH_SENHA)"},
        {"wrong password", [] { qputenv(app::kVariavelSenha, "errada"); }, "1", ok,
         "Matrícula / Senha Inválida!"},
        {"letters in the matriculation", [] { qputenv(app::kVariavelUsuario, "1000903x"); }, "1",
         ok, "Matrícula / Senha Inválida!"},
        {"not authorised",
         [this] { conexao().executar(QStringLiteral("DELETE FROM VORK_AUTAPLICACOES")); }, "1", ok,
         "O usuário BRUNO não está autorizado a utilizar aplicação!"},
        {"other version",
         [this] { conexao().executar(QStringLiteral("UPDATE VORK_APLICACOES SET VERSAO = '3'")); },
         "1", ok, "VERSÃO INCORRETA: é necessário atualizar o programa. Versão correta: 3"},
        {"consult-only profile", [this] { autorizar(QStringLiteral("C")); }, "1", ok,
         "O perfil de consulta (C) não pode gerar o arquivo para envio da remessa."},
        {"batch not a number", [] {}, "um", ok,
         "Informe a remessa! (código numérico em --gerar-remessa, recebido \"um\")"},
        {"batch missing", [] {}, "77", ok,
         "Não foi possível salvar! Erro: A remessa 77 não existe."},
        {"folder missing", [] {}, "1", ok + "/nao-existe",
         "Não foi possível salvar! Erro: A pasta informada não existe"},
    };
    // The order inside each pass matters: the environment is set again before the case, so an
    // earlier unset or wrong password does not leak in, and afterwards the version goes back to
    // '2' and the profile to "U", undoing the "other version", "not authorised" and "consult-only"
    // cases.
    for (const Caso& c : casos) {
        definirAmbiente();
        c.preparar();
        EXPECT_EQ(executar(c.remessa, c.pasta), 1) << c.descricao;
        // The whole error stream is compared, so a failure writes exactly one line and nothing
        // else.
        EXPECT_EQ(erros, QString::fromUtf8(c.mensagem) + "\n") << c.descricao;
        EXPECT_TRUE(saida.isEmpty()) << c.descricao;
        conexao().executar(QStringLiteral("UPDATE VORK_APLICACOES SET VERSAO = '2'"));
        autorizar(QStringLiteral("U"));
    }
    // No case left a file behind or used up a sending sequence.
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
    EXPECT_EQ(seqEnvio(), 0);
}

TEST_F(GerarRemessaLinhaComandoTest, PastaSomenteLeituraNaoDeixaArquivo) {
    teste::PastaSomenteLeitura bloqueada(pasta.path());
    // When the folder still accepts writes the failure cannot be produced, so the test is skipped
    // instead of failing.
    if (!bloqueada.valida()) GTEST_SKIP() << "esta máquina não impede a escrita na pasta";
    EXPECT_EQ(executar(QStringLiteral("1"), pasta.path()), 1);
    EXPECT_TRUE(erros.startsWith("Não foi possível salvar! Erro: ")) << erros.toStdString();
    // A write that fails must not advance the sending sequence.
    EXPECT_EQ(seqEnvio(), 0);
    EXPECT_TRUE(QDir(pasta.path()).isEmpty());
}

TEST_F(GerarRemessaLinhaComandoTest, OProgramaSaiComZeroOuComAMensagem) {
    const QString destino = pasta.filePath(QStringLiteral("envio"));
    ASSERT_TRUE(QDir().mkpath(destino));
    auto rodar = [&](const QString& remessa) {
        return rodarPrograma(
            {QStringLiteral("--gerar-remessa"), remessa, QStringLiteral("--pasta"), destino});
    };
    EXPECT_EQ(rodar(QStringLiteral("1")), 0) << erros.toStdString();
    // A containment check, not equality, because the first line of output is the file's path.
    EXPECT_TRUE(saida.contains(QStringLiteral("Arquivos: 1\nServidores: 2\nProcedimentos: 4\n")))
        << saida.toStdString();
    EXPECT_TRUE(erros.isEmpty()) << erros.toStdString();  // no terminal: no progress
    EXPECT_EQ(QDir(destino).entryList(QDir::Files).size(), 1);
    // This run fails after the first one succeeded, so the sequence stays at 1 from that first
    // run.
    EXPECT_EQ(rodar(QStringLiteral("77")), 1);
    EXPECT_EQ(erros, "Não foi possível salvar! Erro: A remessa 77 não existe.\n");
    EXPECT_TRUE(saida.isEmpty());
    EXPECT_EQ(seqEnvio(), 1);
}

}  // namespace
