// "--relatorio ... --pdf" on the reports' demo database: the user from the
// environment checked like the login, the profile's campus rule, the filters
// as the window's choices, the PDF read back, and every failure as its
// message with a non-zero exit status.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>

#include "app/demo/Demo.h"
#include "app/linha/RelatorioLinhaComando.h"
#include "app/linha/TarefaLinhaComando.h"
#include "reports/base/FixtureRelatorios.h"
#include "support/PdfTexto.h"

using namespace rh;

namespace {

using ::rh::relatorio::teste::normal;

// Builds its own user on the reports' demo database: the first active servant by matriculation,
// given a known password and profile "A".
class RelatorioLinhaComandoTest : public teste::FixtureRelatorios {
protected:
    void SetUp() override {
        FixtureRelatorios::SetUp();
        // Nothing is prepared when the base fixture skipped or failed, as its database may not be
        // usable.
        if (IsSkipped() || HasFatalFailure()) return;
        auto q = conexao().executar(QStringLiteral(
            "SELECT CODUSUARIO, NUMMATRIC, CODUNIDADE FROM VORK_VW_SERVIDORES WHERE SITUACAO = "
            "'A' ORDER BY NUMMATRIC"));
        // The demo database must hold at least one active servant for any of these tests to run.
        ASSERT_TRUE(q.next());
        m_usuario = q.value(0).toInt();
        m_matricula = q.value(1).toString();
        m_unidade = q.value(2).toInt();
        // Stores the digest of "segredo1", the password ambiente() then puts in the environment,
        // so the login check passes.
        conexao().executar(
            QStringLiteral("UPDATE VORK_USUARIOS SET SENHA = :S WHERE CODUSUARIO = :C"),
            {{QStringLiteral("S"), app::digestoSenha(QStringLiteral("segredo1"))},
             {QStringLiteral("C"), m_usuario}});
        // Profile "A" lets the tests choose any campus; the case that needs "U" sets it, and the
        // failure loop sets "A" back.
        autorizar(QStringLiteral("A"));
        ambiente();
    }
    // The environment is cleared so a later test does not inherit this user.
    void TearDown() override {
        qunsetenv(app::kVariavelUsuario);
        qunsetenv(app::kVariavelSenha);
        FixtureRelatorios::TearDown();
    }
    void ambiente() {
        qputenv(app::kVariavelUsuario, m_matricula.toUtf8());
        qputenv(app::kVariavelSenha, "segredo1");
    }
    // Removes every authorisation first, leaving exactly one row: this user with the given
    // profile.
    void autorizar(const QString& perfil) {
        conexao().executar(QStringLiteral("DELETE FROM VORK_AUTAPLICACOES"));
        conexao().executar(QStringLiteral("INSERT INTO VORK_AUTAPLICACOES (CODAPLICACAO, "
                                          "CODUSUARIO, PERFIL) VALUES (:A, :C, :P)"),
                           {{QStringLiteral("A"), app::kCodAplicacaoDemo},
                            {QStringLiteral("C"), m_usuario},
                            {QStringLiteral("P"), perfil}});
    }
    enum class Terminal { Nao, Sim };
    // Runs the report job in this process with its output and errors captured in saida and erros;
    // Terminal::Sim makes the channel act as on a terminal, which turns on the progress line.
    int executar(const QString& nome, const QStringList& filtros, const QString& pdf,
                 const QString& unidade = {}, Terminal terminal = Terminal::Nao) {
        // Cleared first so each run's text is checked on its own.
        saida.clear();
        erros.clear();
        QTextStream s(&saida), e(&erros);
        app::SaidaLinhaComando canal(s, e, terminal == Terminal::Sim);
        return app::executarTarefa(
            m_config, catalogo(), {QStringLiteral("/usr/bin/cadastro-rh"), {}}, canal,
            [&](app::ContextoTarefa& c) {
                app::gerarRelatorio(c, {nome, filtros, pdf, unidade, catalogo()});
            });
    }
    // Counts taken from the database serve as the expected values, so the tests follow whatever
    // the demo data holds.
    qlonglong contar(const QString& sql) { return conexao().valor(sql).toLongLong(); }

    int m_usuario = 0, m_unidade = 0;
    QString m_matricula;
    QString saida, erros;
};

// The filters reach the window as its choices: the campus chosen by a
// profile "A", the category by its code, the unit break of the general list.
TEST_F(RelatorioLinhaComandoTest, GravaOPdfComOsFiltrosDaJanela) {
    const QString pdf = arquivo(QStringLiteral("geral.pdf"));
    ASSERT_EQ(executar(QStringLiteral("geral-resumida"),
                       {QStringLiteral("categoria=P"), QStringLiteral("quebra-unidade=sim")}, pdf,
                       QStringLiteral("2")),
              0)
        << erros.toStdString();
    // On success the output is only the PDF's path.
    EXPECT_EQ(saida, pdf + QLatin1Char('\n'));
    EXPECT_TRUE(erros.isEmpty());
    // The campus's abbreviation is read from the database so the titles can be matched.
    const QString sigla =
        conexao().valor("SELECT SIGLA FROM VORK_UNIDADES WHERE CODUNIDADE = 2").toString();
    const QString texto = normal(relatorio::teste::textoPdf(pdf));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELAÇÃO DOS SERVIDORES - ") + sigla));
    EXPECT_TRUE(texto.contains(QStringLiteral("Categoria: PROFESSOR ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Unidade: ") + sigla));
    // The rows: the campus's professors not in situation "F".
    const qlonglong esperados = contar(
        "SELECT COUNT(*) FROM VORK_VW_SERVIDORES_COM_PENS WHERE SITUACAO <> 'F' AND "
        "CATEGSERVIDOR = 'P' AND CODUNIDADE = 2");
    // A zero count would let the row check pass on an empty report.
    ASSERT_GT(esperados, 0);
    QList<int> ordens;
    // The per-page lists are joined so the total number of rows can be compared.
    for (const auto& p : ordensPorPagina(pdf, 10)) ordens += p;
    EXPECT_EQ(ordens.size(), esperados);

    // Without --unidade a profile "A" lists every campus.
    ASSERT_EQ(executar(QStringLiteral("carga-horaria"), {}, pdf), 0) << erros.toStdString();
    // Profile "A" with no --unidade: the grand total equals every servant not in situation "F",
    // across all campuses.
    EXPECT_TRUE(normal(relatorio::teste::textoPdf(pdf))
                    .contains(QStringLiteral("TOTAL GERAL: %1")
                                  .arg(contar("SELECT COUNT(*) FROM VORK_VW_SERVIDORES_COM_PENS "
                                              "WHERE SITUACAO <> 'F'"))));
}

// The dependents' reports take their own choices: one relationship and the
// dependents' birth months for the list, the sheet for the holders' labels.
TEST_F(RelatorioLinhaComandoTest, DependentesComParentescoMesesEFolha) {
    const QString pdf = arquivo(QStringLiteral("dependentes.pdf"));
    ASSERT_EQ(executar(QStringLiteral("dependentes"),
                       {QStringLiteral("parentesco=FIL"), QStringLiteral("mes-inicial=1"),
                        QStringLiteral("mes-final=6")},
                       pdf),
              0)
        << erros.toStdString();
    const QString texto = normal(relatorio::teste::textoPdf(pdf));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATÓRIO DE DEPENDENTES")));
    const qlonglong filhos = contar(
        "SELECT COUNT(*) FROM VORK_VW_DEPENDENTES WHERE SITUACAO <> 'F' AND "
        "GRAUPARENTESCO = 'FIL' AND MESNASC BETWEEN 1 AND 6");
    ASSERT_GT(filhos, 0);
    // Each child printed shows its relationship once, so the count of occurrences equals the
    // children born from January to June.
    EXPECT_EQ(texto.count(QStringLiteral("filho(a)")), filhos);
    // No spouse appears, so the relationship filter left them out.
    EXPECT_FALSE(texto.contains(QStringLiteral("Conjuge")));

    ASSERT_EQ(
        executar(QStringLiteral("dependentes-etiquetas"), {QStringLiteral("etiqueta=10x2")}, pdf),
        0)
        << erros.toStdString();
    // There is one label per holder, so holders are counted as distinct matriculations.
    const qlonglong titulares = contar(
        "SELECT COUNT(*) FROM (SELECT NUMMATRIC FROM VORK_VW_DEPENDENTES WHERE SITUACAO <> 'F' "
        "GROUP BY NUMMATRIC) T");
    std::vector<relatorio::teste::PaginaPdf> paginas;
    relatorio::teste::palavrasPdf(pdf, &paginas);
    // A 10x2 sheet holds 20 labels, so the page count is holders divided by 20, rounded up; with
    // 41 holders, (41 + 19) / 20 = 3.
    EXPECT_EQ(qlonglong(paginas.size()), (titulares + 19) / 20);
    EXPECT_NEAR(paginas.front().altura, 297, 0.5);
}

// On a terminal the run shows the rows and pages done on one line rewritten
// in place, erased at the end; the file is the same.
TEST_F(RelatorioLinhaComandoTest, NoTerminalMostraAsLinhasEPaginasFeitas) {
    const QString pdf = arquivo(QStringLiteral("completa.pdf"));
    ASSERT_EQ(executar(QStringLiteral("geral-completa"), {}, pdf, {}, Terminal::Sim), 0)
        << erros.toStdString();
    EXPECT_EQ(saida, pdf + QLatin1Char('\n'));
    const qlonglong linhas =
        contar("SELECT COUNT(*) FROM VORK_VW_SERVIDORES_COM_PENS WHERE SITUACAO <> 'F'");
    // The progress line starts with a carriage return and the terminal's erase-to-end-of-line
    // sequence, then row 1 of the total, formatted by %L1 with the locale's digit grouping.
    EXPECT_TRUE(
        erros.startsWith(QStringLiteral("\r\x1b[Klinhas: 1 de %L1, páginas: 1").arg(linhas)))
        << erros.toStdString();
    // Ending with the same erase leaves the terminal line blank.
    EXPECT_TRUE(erros.endsWith(QStringLiteral("\r\x1b[K"))) << erros.toStdString();
    QList<int> ordens;
    for (const auto& p : ordensPorPagina(pdf, 10)) ordens += p;
    // Showing progress does not change the rows written.
    EXPECT_EQ(ordens.size(), linhas);
}

// Each case breaks one thing in the environment, the report name, the filters or the unit, and
// names the start of the message it must produce.
TEST_F(RelatorioLinhaComandoTest, FalhasDaoMensagemESaidaDiferenteDeZero) {
    struct Caso {
        const char* descricao;
        std::function<void()> preparar;
        QString relatorio;
        QStringList filtros;
        QString unidade;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"no password",
         [] { qunsetenv(app::kVariavelSenha); },
         "idade",
         {},
         {},
         "A Senha não foi Informada! (variável de ambiente RH_SENHA)"},
        {"unknown report",
         [] {},
         "inexistente",
         {},
         {},
         "Relatório \"inexistente\" desconhecido. Relatórios: "},
        {"filter of another report",
         [] {},
         "idade",
         {"setor=1"},
         {},
         "Filtro \"setor=1\" não aceito por idade. Filtros: categoria, situacao, sexo, "
         "admissao-de, admissao-ate, ordem, matriculas."},
        {"filter without value",
         [] {},
         "idade",
         {"categoria"},
         {},
         "Filtro \"categoria\" não aceito por idade."},
        {"category not in the list",
         [] {},
         "idade",
         {"categoria=ALUNO"},
         {},
         "Valor \"ALUNO\" não aceito em categoria. Valores: TODAS AS CATEGORIAS (EXCETO "
         "PENSIONISTAS), PROFESSOR, "},
        {"unknown registration number",
         [] {},
         "idade",
         {"matriculas=999"},
         {},
         "Matrícula 999 não encontrada."},
        {"no rows",
         [] {},
         "idade",
         {"admissao-de=01/01/2100"},
         {},
         "NÃO EXISTEM REGISTRO NESTAS CONDIÇÕES"},
        {"campus of a profile U",
         [this] { autorizar(QStringLiteral("U")); },
         "idade",
         {},
         "2",
         "Somente o perfil A escolhe a unidade (--unidade)."},
        {"unknown campus", [] {}, "idade", {}, "99", "A unidade 99 não existe."},
        {"month out of range",
         [] {},
         "dependentes",
         {"mes-inicial=13"},
         {},
         "Valor \"13\" não aceito em mes-inicial: um mês de 1 a 12 (0 para nenhum)."},
        {"first month after the last",
         [] {},
         "dependentes",
         {"mes-inicial=5", "mes-final=3"},
         {},
         "O Mês Inicial não pode ser maior que o Mês Final!"},
        {"unknown relationship",
         [] {},
         "dependentes",
         {"parentesco=XX"},
         {},
         "Valor \"XX\" não aceito em parentesco. Valores: << TODOS >>, filho(a), "},
        {"unknown sheet",
         [] {},
         "dependentes-etiquetas",
         {"etiqueta=9x2"},
         {},
         "Valor \"9x2\" não aceito em etiqueta. Valores: 7x2, 8x2, 10x2."},
        {"sector not active",
         [] {},
         "lotacoes-modelo1",
         {"setor=999999"},
         {},
         "Setor 999999 não existe ou não está ativo."},
    };
    const QString pdf = arquivo(QStringLiteral("falha.pdf"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descricao);
        // The environment is set again before every case, since "no password" unsets it.
        ambiente();
        c.preparar();
        EXPECT_EQ(executar(c.relatorio, c.filtros, pdf, c.unidade), 1);
        // Some messages go on with lists of reports, filters or values, so only the start is
        // compared.
        EXPECT_TRUE(erros.startsWith(QString::fromUtf8(c.mensagem))) << erros.toStdString();
        EXPECT_TRUE(saida.isEmpty());
        // No failing case may leave a PDF behind.
        EXPECT_FALSE(QFileInfo::exists(pdf));
        // Puts profile "A" back after the case that switched to "U".
        autorizar(QStringLiteral("A"));
    }
    // No file named.
    EXPECT_EQ(executar(QStringLiteral("idade"), {}, QString()), 1);
    // Without a PDF path the job refuses with exactly this line.
    EXPECT_EQ(erros, QStringLiteral("Informe o arquivo PDF! (--pdf)\n"));
}

// The program itself, as a scheduled run starts it: exit status, file,
// messages, and the help listing the reports and filters.
TEST_F(RelatorioLinhaComandoTest, OProgramaGravaOPdfOuSaiComAMensagem) {
    // The configuration file gets the fixture's own connection settings, so the child process uses
    // the same database.
    const QString ini = arquivo(QStringLiteral("rh.ini"));
    {
        QSettings s(ini, QSettings::IniFormat);
        const db::ConfiguracaoConexao& c = banco().configuracao();
        s.setValue(QStringLiteral("banco/driver"), c.driver);
        s.setValue(QStringLiteral("banco/banco"), c.banco);
        s.setValue(QStringLiteral("banco/servidor"), c.servidor);
        s.setValue(QStringLiteral("banco/porta"), c.porta);
        s.setValue(QStringLiteral("banco/usuario"), c.usuario);
        s.setValue(QStringLiteral("banco/senha"), c.senha);
    }
    const QString pdf = arquivo(QStringLiteral("lotacoes.pdf"));
    // Starts the built program with --config; the child inherits this process's environment and so
    // logs in with the user and password SetUp placed there.
    auto rodar = [&](const QStringList& argumentos) {
        QProcess p;
        p.start(QStringLiteral(RH_EXECUTAVEL),
                QStringList{QStringLiteral("--config"), ini} + argumentos);
        // Waits two minutes at most; a timeout is recorded as a failure, but the exit code is
        // still read.
        EXPECT_TRUE(p.waitForFinished(120000));
        saida = QString::fromUtf8(p.readAllStandardOutput());
        erros = QString::fromUtf8(p.readAllStandardError());
        return p.exitCode();
    };
    EXPECT_EQ(rodar({QStringLiteral("--relatorio"), QStringLiteral("lotacoes-modelo3"),
                     QStringLiteral("--pdf"), pdf}),
              0)
        << erros.toStdString();
    EXPECT_EQ(saida, pdf + QLatin1Char('\n'));
    EXPECT_TRUE(normal(relatorio::teste::textoPdf(pdf)).contains(QStringLiteral("SETOR:")));
    // Status 1, not the invalid-line status: "sexo=X" passes the parser and is refused by the
    // report's own list of values.
    EXPECT_EQ(
        rodar({QStringLiteral("--relatorio"), QStringLiteral("idade"), QStringLiteral("--filtro"),
               QStringLiteral("sexo=X"), QStringLiteral("--pdf"), pdf}),
        1);
    // (Qt may warn first about the run-time folder of an offscreen run.)
    EXPECT_TRUE(erros.endsWith(
        QStringLiteral("Valor \"X\" não aceito em sexo. Valores: Ambos, Masculino, Feminino.\n")))
        << erros.toStdString();
    // The help must list the reports along with their filters and sample values.
    EXPECT_EQ(rodar({QStringLiteral("--help")}), 0);
    for (const char* t : {"--relatorio", "geral-completa", "escolaridade-detalhado",
                          "lotacoes-email", "quebra-unidade=sim", "matriculas=", "formacao",
                          "dependentes-etiquetas", "parentesco=", "etiqueta=7x2"})
        EXPECT_TRUE(saida.contains(QString::fromUtf8(t))) << t;
}

}  // namespace
