// The command line is read once and strictly: what it accepts (with the job,
// its values and the screen it needs) and what it refuses (a Portuguese
// message naming the argument, status 2, nothing written), as tables of
// cases; then the program itself, run as a scheduled job runs it, without a
// display.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "FixtureLinhaComando.h"
#include "app/linha/LinhaDeComando.h"
#include "platform/versao/VersaoPrograma.h"

using namespace rh;
using app::TarefaPrograma;
using app::TelaPrograma;

namespace {

// Splits on single spaces and drops empty pieces, so "" becomes an empty argument list and no
// value in these tables can hold a space.
QStringList partes(const char* linha) {
    return QString::fromUtf8(linha).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Each case gives a line, the job and screen it must select, and optionally a check of the values
// it must carry.
TEST(LinhaDeComando, AceitaCadaTarefaComSeusValoresEATelaQuePrecisa) {
    struct Caso {
        const char* linha;
        TarefaPrograma tarefa;
        TelaPrograma tela;
        // Left empty when the job and screen are all there is to check; the loop then skips it.
        std::function<void(const app::LinhaDeComando&)> conferir;
    };
    // Written as one table so every accepted form, with "=" or with the value as the next word,
    // goes through the same checks.
    const Caso casos[] = {
        {"", TarefaPrograma::Janelas, TelaPrograma::Real, {}},
        {"--config rh.ini", TarefaPrograma::Janelas, TelaPrograma::Real,
         [](auto& l) { EXPECT_EQ(l.config.value_or(""), "rh.ini"); }},
        {"//FBBOMY --config=rh.ini", TarefaPrograma::Janelas, TelaPrograma::Real,
         [](auto& l) { EXPECT_EQ(l.argumentosLogin, QStringList{"//FBBOMY"}); }},
        {"--help", TarefaPrograma::Ajuda, TelaPrograma::Nenhuma, {}},
        {"-h", TarefaPrograma::Ajuda, TelaPrograma::Nenhuma, {}},
        {"--version", TarefaPrograma::Versao, TelaPrograma::Nenhuma, {}},
        {"--config rh.ini --version", TarefaPrograma::Versao, TelaPrograma::Nenhuma, {}},
        {"--init-db", TarefaPrograma::InicializarBanco, TelaPrograma::Nenhuma,
         [](auto& l) { EXPECT_FALSE(l.servidoresDemo); }},
        {"--init-db --demo=5000", TarefaPrograma::InicializarBanco, TelaPrograma::Nenhuma,
         [](auto& l) { EXPECT_EQ(l.servidoresDemo.value_or(-1), 5000); }},
        {"--sincronizar-usuarios", TarefaPrograma::SincronizarUsuarios, TelaPrograma::Nenhuma,
         [](auto& l) { EXPECT_TRUE(l.arquivoSenhaInicial.isEmpty()); }},
        {"--sincronizar-usuarios --senha-inicial=/root/senha.txt",
         TarefaPrograma::SincronizarUsuarios, TelaPrograma::Nenhuma,
         [](auto& l) { EXPECT_EQ(l.arquivoSenhaInicial, "/root/senha.txt"); }},
        {"--lista-ponto=1 --saida=/tmp/p.txt", TarefaPrograma::ListaPonto, TelaPrograma::Nenhuma,
         [](auto& l) {
             // The campus stays text as written; in the following case "-1", though it starts with
             // a dash, is taken as the value of --lista-ponto and not as an option.
             EXPECT_EQ(l.codUnidadePonto, "1");
             EXPECT_EQ(l.saida, "/tmp/p.txt");
         }},
        {"--saida /tmp/p.txt --lista-ponto -1", TarefaPrograma::ListaPonto, TelaPrograma::Nenhuma,
         [](auto& l) { EXPECT_EQ(l.codUnidadePonto, "-1"); }},
        {"--gerar-remessa=1 --pasta /tmp", TarefaPrograma::GerarRemessa, TelaPrograma::Nenhuma,
         [](auto& l) {
             // The "=" form for the job and the separate-word form for the folder feed the same
             // fields.
             EXPECT_EQ(l.codRemessa, "1");
             EXPECT_EQ(l.pasta, "/tmp");
         }},
        {"--relatorio=idade --pdf=/tmp/i.pdf", TarefaPrograma::Relatorio, TelaPrograma::Invisivel,
         [](auto& l) {
             EXPECT_EQ(l.relatorio, "idade");
             EXPECT_EQ(l.pdf, "/tmp/i.pdf");
             // With no --filtro the filter list is empty, not a list with one empty entry.
             EXPECT_TRUE(l.filtros.isEmpty());
         }},
        {"--relatorio geral-completa --filtro categoria=P --filtro=admissao-de=01/02/2020 "
         "--filtro quebra-unidade=sim --unidade 2 --pdf g.pdf",
         TarefaPrograma::Relatorio, TelaPrograma::Invisivel,
         [](auto& l) {
             // Repeated --filtro options pile up in the order given, whether written with "=" or
             // as a separate word.
             EXPECT_EQ(l.filtros, (QStringList{"categoria=P", "admissao-de=01/02/2020",
                                               "quebra-unidade=sim"}));
             // The unit for a report is kept as text, like the other codes.
             EXPECT_EQ(l.unidade, "2");
         }},
        {"--relatorio dependentes --filtro mes-inicial=0 --filtro mes-final=12 "
         "--filtro matriculas=1000901,1000902 --pdf d.pdf",
         TarefaPrograma::Relatorio,
         TelaPrograma::Invisivel,
         {}},
    };
    for (const Caso& c : casos) {
        // Tags every failure with the line being parsed, since one test covers every case.
        SCOPED_TRACE(c.linha);
        app::LinhaDeComando l;
        // ASSERT stops the whole test at the first line that throws, because the later checks
        // would only read a default LinhaDeComando.
        ASSERT_NO_THROW(l = app::interpretarLinhaDeComando(partes(c.linha)));
        EXPECT_EQ(l.tarefa, c.tarefa);
        // The screen follows from the job: the window job needs the real one, reports an invisible
        // one, the other jobs none.
        EXPECT_EQ(l.tela(), c.tela);
        // Runs only the value checks the case carries.
        if (c.conferir) c.conferir(l);
    }
}

// Each case is a line that must be refused, with the start of the message it must produce.
TEST(LinhaDeComando, RecusaComMensagemQueNomeiaOArgumento) {
    struct Caso {
        const char* linha;
        const char* mensagem;
    };
    // Every refusal ends with this hint, checked on its own below.
    const char* const fim = " Use --help para ver as opções.";
    // The same positional argument accepted before the options in the accepting table is refused
    // here when it comes after them.
    const Caso casos[] = {
        // unknown options and extra arguments
        {"--relatorio idade --filtr categoria=P --pdf i.pdf", "Opção desconhecida: --filtr."},
        {"--lista-ponto 1 --saida p.txt --unidad 2", "Opção desconhecida: --unidad."},
        {"-x", "Opção desconhecida: -x."},
        {"--config rh.ini extra", "Argumento inesperado: \"extra\"."},
        {"--config rh.ini //FBBOMY", "Argumento inesperado: \"//FBBOMY\"."},
        // missing, extra or repeated values
        {"--lista-ponto 1 --saida", "A opção --saida precisa de um valor (ARQUIVO)."},
        {"--lista-ponto --saida p.txt", "A opção --lista-ponto precisa de um valor (CODUNIDADE)."},
        {"--pdf= --relatorio idade", "A opção --pdf precisa de um valor (ARQUIVO)."},
        {"--init-db=sim", "A opção --init-db não aceita valor (recebido \"sim\")."},
        {"--lista-ponto 1 --saida a.txt --saida b.txt",
         "A opção --saida foi informada mais de uma "
         "vez."},
        // one job at a time, each option with its job
        {"--lista-ponto 1 --saida p.txt --gerar-remessa 1 --pasta /tmp",
         "Informe uma tarefa por vez: --gerar-remessa e --lista-ponto."},
        {"--init-db --relatorio idade --pdf i.pdf",
         "Informe uma tarefa por vez: --init-db e "
         "--relatorio."},
        {"--lista-ponto 1 --saida p.txt --pasta /tmp",
         "A opção --pasta só vale com "
         "--gerar-remessa."},
        {"--demo 10", "A opção --demo só vale com --init-db."},
        {"--init-db --senha-inicial s.txt",
         "A opção --senha-inicial só vale com --sincronizar-usuarios."},
        {"--filtro sexo=M", "A opção --filtro só vale com --relatorio."},
        {"--gerar-remessa 1", "Informe a pasta do arquivo para envio! (--pasta)"},
        {"--lista-ponto 1", "INFORME O NOME DO ARQUIVO DE SAÍDA (--saida)"},
        {"--relatorio idade", "Informe o arquivo PDF! (--pdf)"},
        // numbers and dates that are not
        {"--gerar-remessa um --pasta /tmp",
         "Informe a remessa! (código numérico em --gerar-remessa, recebido \"um\")"},
        {"--gerar-remessa 0 --pasta /tmp",
         "Informe a remessa! (código numérico em --gerar-remessa, recebido \"0\")"},
        {"--lista-ponto 1a --saida p.txt",
         "Informe o Campus! (código numérico em --lista-ponto, -1 para todas as unidades; "
         "recebido \"1a\")"},
        {"--init-db --demo muitos",
         "--demo espera um número de servidores (0 ou mais; recebido \"muitos\")."},
        {"--relatorio idade --unidade dois --pdf i.pdf",
         "--unidade espera o código numérico da unidade (recebido \"dois\")."},
        {"--relatorio geral-completa --filtro admissao-de=ontem --pdf g.pdf",
         "Valor \"ontem\" não aceito em --filtro admissao-de=ontem: uma data dd/mm/aaaa."},
        {"--relatorio geral-completa --filtro admissao-ate=31/02/2024 --pdf g.pdf",
         "Valor \"31/02/2024\" não aceito em --filtro admissao-ate=31/02/2024: uma data "
         "dd/mm/aaaa."},
        {"--relatorio dependentes --filtro mes-final=13 --pdf d.pdf",
         "Valor \"13\" não aceito em --filtro mes-final=13: um mês de 1 a 12 (0 para nenhum)."},
        {"--relatorio lotacoes-modelo1 --filtro setor=TI --pdf l.pdf",
         "Valor \"TI\" não aceito em --filtro setor=TI: o código numérico do setor."},
        {"--relatorio idade --filtro matriculas=12,x --pdf i.pdf",
         "Valor \"12,x\" não aceito em --filtro matriculas=12,x: matrículas numéricas separadas "
         "por vírgula."},
        // reports and filters that do not exist
        {"--relatorio idades --pdf i.pdf", "Relatório \"idades\" desconhecido em --relatorio."},
        {"--relatorio idade --filtro quebra-unidade=sim --pdf i.pdf",
         "Filtro \"quebra-unidade=sim\" não aceito por idade em --filtro."},
        {"--relatorio idade --filtro sexo=M --filtro sexo=F --pdf i.pdf",
         "O filtro sexo foi informado mais de uma vez em --filtro."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        try {
            app::interpretarLinhaDeComando(partes(c.linha));
            // Reaching this point means the parser accepted a line it should refuse.
            ADD_FAILURE() << "aceita";
        } catch (const app::ErroLinhaDeComando& e) {
            // The expected messages hold accented text, so they are read as UTF-8.
            const QString esperado = QString::fromUtf8(c.mensagem);
            // The lists of reports and filters follow some messages.
            EXPECT_TRUE(e.mensagem().startsWith(esperado.chopped(1)) ||
                        e.mensagem() == esperado + QString::fromUtf8(fim))
                << e.mensagem().toStdString();
            // Whatever the body looks like, the hint must close it.
            EXPECT_TRUE(e.mensagem().endsWith(QString::fromUtf8(fim)))
                << e.mensagem().toStdString();
        }
    }
}

// The program itself, without a display: the forms with "=" choose no
// screen (they once aborted for want of one), and a refused line exits with
// status 2 before anything is written.
class LinhaDeComandoProgramaTest : public teste::FixtureLinhaComando {};

// Each job is run with option and value in one word; each must exit 0 and leave its file.
TEST_F(LinhaDeComandoProgramaTest, FormasComIgualRodamSemTela) {
    const QString ponto = pasta.filePath(QStringLiteral("ponto.txt"));
    // rodarPrograma puts the --config of the test database ahead of these arguments.
    EXPECT_EQ(rodarPrograma({"--lista-ponto=1", "--saida=" + ponto}), 0) << erros.toStdString();
    EXPECT_TRUE(QFileInfo::exists(ponto));

    const QString destino = pasta.filePath(QStringLiteral("envio"));
    // The batch needs a folder that already exists, so it is created first.
    ASSERT_TRUE(QDir().mkpath(destino));
    EXPECT_EQ(rodarPrograma({"--gerar-remessa=1", "--pasta=" + destino}), 0) << erros.toStdString();
    EXPECT_EQ(QDir(destino).entryList(QDir::Files).size(), 1);

    const QString pdf = pasta.filePath(QStringLiteral("idade.pdf"));
    // A report run with no display still writes its PDF.
    EXPECT_EQ(rodarPrograma({"--relatorio=idade", "--pdf=" + pdf}), 0) << erros.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

// The version and the help need neither a screen nor a database; the
// version is the build's, the one the package is named after.
TEST_F(LinhaDeComandoProgramaTest, VersaoEAjudaSemTelaNemBanco) {
    // The version job prints one line: the program name, a space and the build's version.
    EXPECT_EQ(rodarPrograma({"--version"}), 0) << erros.toStdString();
    EXPECT_EQ(saida, "cadastro-rh " + versao::versaoPrograma() + "\n");
    EXPECT_EQ(rodarPrograma({"--help"}), 0) << erros.toStdString();
    // The help text names the version option.
    EXPECT_TRUE(saida.contains("--version")) << saida.toStdString();
    // Even the version job is refused when another job comes with it, with the invalid-line status
    // instead of 0.
    EXPECT_EQ(rodarPrograma({"--version", "--init-db"}), app::kSaidaLinhaDeComandoInvalida);
    EXPECT_TRUE(erros.contains("uma tarefa por vez")) << erros.toStdString();
}

// The help is the program's own, in Portuguese, on a machine set up in
// English (once it was Qt's "Usage:/Options:").
TEST_F(LinhaDeComandoProgramaTest, AjudaEmPortuguesNumaMaquinaEmIngles) {
    // LC_ALL is saved and put back right after the run, before any check, so the process
    // environment is restored whatever the expectations find; a null value means it was unset, and
    // only then is it removed instead of set again.
    const QByteArray antes = qgetenv("LC_ALL");
    qputenv("LC_ALL", "en_US.UTF-8");
    const int status = rodarPrograma({"--help"});
    if (antes.isNull())
        qunsetenv("LC_ALL");
    else
        qputenv("LC_ALL", antes);
    EXPECT_EQ(status, 0) << erros.toStdString();
    EXPECT_TRUE(saida.startsWith(QStringLiteral("Uso: cadastro-rh"))) << saida.toStdString();
    for (const char* t : {"Opções:", "Mostra esta ajuda e termina", "--gerar-remessa CODREMESSA"})
        EXPECT_TRUE(saida.contains(QString::fromUtf8(t))) << t;
    // None of Qt's English help texts may appear.
    for (const char* t : {"Usage:", "Options:", "Displays help", "Displays version"})
        EXPECT_FALSE(saida.contains(QString::fromUtf8(t))) << t;
}

// Each refused line must leave the program with the invalid-line status, its argument named on the
// error stream, nothing on the output and no file written.
TEST_F(LinhaDeComandoProgramaTest, LinhaRecusadaSaiComDoisSemGravarNada) {
    const QString pdf = pasta.filePath(QStringLiteral("r.pdf"));
    const QString ponto = pasta.filePath(QStringLiteral("p.txt"));
    const QString destino = pasta.path();
    struct Caso {
        QStringList argumentos;
        const char* trecho;
    };
    // Every case names a real output file, so a line accepted by mistake would leave that file
    // behind.
    const Caso casos[] = {
        {{"--relatorio", "idade", "--filtr", "categoria=P", "--pdf", pdf}, "--filtr"},
        {{"--lista-ponto", "1", "--saida", ponto, "--unidad", "2"}, "--unidad"},
        {{"--lista-ponto", "1", "--saida", ponto, "--gerar-remessa", "1", "--pasta", destino},
         "uma tarefa por vez"},
        {{"--relatorio", "geral-completa", "--filtro", "admissao-de=ontem", "--pdf", pdf},
         "admissao-de=ontem"},
        {{"--lista-ponto", "1", "--saida", ponto, "sobrando"}, "\"sobrando\""},
    };
    for (const Caso& c : casos) {
        // Failures are tagged with the argument list joined by spaces.
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        EXPECT_EQ(rodarPrograma(c.argumentos), app::kSaidaLinhaDeComandoInvalida);
        EXPECT_TRUE(erros.contains(QString::fromUtf8(c.trecho))) << erros.toStdString();
        EXPECT_TRUE(saida.isEmpty()) << saida.toStdString();
        // The folder holds only rh.ini: none of the PDF, list or batch files named in the cases
        // was created.
        EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{"rh.ini"});
    }
    // The batch case never ran, so the sending sequence is untouched.
    EXPECT_EQ(seqEnvio(), 0);
}

}  // namespace
