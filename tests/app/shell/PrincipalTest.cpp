/*
 * Tests the main window and program-wide parts over the test database. A fixture builds the data
 * module and the window context with a session chosen per test, and registers two plain Qt widgets
 * as window classes. Each test then builds TForm_Principal and checks the status bar, menu
 * captions and enabled items, and how opened windows are hosted. Other cases cover the campus
 * change, the usage row deleted on close, database errors that are shown and recovered from, and
 * the whole menu-to-registry mapping. Further groups check the start-up migration, the shared
 * datasets' pseudo-rows, clock and master-detail link, the wrong-version message and the program
 * icon.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QTest>

#include "ShellFixture.h"
#include "app/IconePrograma.h"
#include "app/Inicializacao.h"
#include "app/JanelasDoPrograma.h"
#include "app/demo/InicializacaoBanco.h"
#include "app/principal/TForm_MudarUnidade.h"
#include "app/principal/TForm_Principal.h"
#include "nucleo/TDM.h"

using namespace rh;
using nucleo::ModoAbertura;

namespace {

class PrincipalTest : public teste::ShellFixture {
protected:
    // The data module is built from the configuration pointed at the test database, and the
    // context from the data module, session, dialogs, executor, configuration and m_campoNome.
    // "QLabel" is registered to be hosted as the area's single child; "QLineEdit" uses the default
    // hosting.
    void SetUp() override {
        ShellFixture::SetUp();
        if (IsSkipped()) return;
        m_config = nucleo::Configuracao::padrao();
        m_config.banco = banco().configuracao();
        m_dm = std::make_unique<nucleo::TDM>(m_config, catalogo());
        m_contexto = std::make_unique<nucleo::ContextoJanela>(
            nucleo::ContextoJanela{*m_dm, m_sessao, dialogos, executor, m_config, m_campoNome});
        m_registro.registrar(
            "QLabel", [](nucleo::ContextoJanela&) { return new QLabel("filha"); },
            nucleo::Hospedagem::FilhaUnica);
        m_registro.registrar("QLineEdit", [](nucleo::ContextoJanela&) { return new QLineEdit; });
    }
    void TearDown() override {
        // Windows of this test that closed themselves are destroyed now,
        // while the data module their datasets use still exists (not during
        // a later test's event processing).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Destroyed in reverse of creation: the window, then the context, then the data module.
        m_principal.reset();
        m_contexto.reset();
        m_dm.reset();
        ShellFixture::TearDown();
    }
    // Sets the session fields (user 3, application, unit, machine, profile, version "2") before
    // building, and replaces any window an earlier call built.
    app::TForm_Principal& principal(const QString& perfil, int unidade) {
        m_sessao = {3, kAplicacao, unidade, "ESTACAO01", perfil, "2"};
        m_principal = std::make_unique<app::TForm_Principal>(*m_contexto, m_registro);
        return *m_principal;
    }

    nucleo::Configuracao m_config;
    std::unique_ptr<nucleo::TDM> m_dm;
    nucleo::Sessao m_sessao;
    // Starts as "resto" so the first test can see that building the main window empties it.
    QString m_campoNome = "resto";
    nucleo::RegistroJanelas m_registro;
    std::unique_ptr<nucleo::ContextoJanela> m_contexto;
    std::unique_ptr<app::TForm_Principal> m_principal;
};

// Panel 0 reads "Unidade:" until the first show and then the sigla of unit 2. Panel 1 holds the
// version and today's short Brazilian date, and panel 2 is empty. "Mudar Campus" is visible only
// for A.
TEST_F(PrincipalTest, PrimeiraExibicaoPreencheABarraEMudarCampusSoParaA) {
    for (const char* perfil : {"A", "U", "C"}) {
        auto& p = principal(perfil, 2);
        EXPECT_TRUE(m_campoNome.isEmpty());
        EXPECT_EQ(p.painelStatus(0)->text(), "Unidade:");
        p.showMaximized();
        EXPECT_EQ(p.painelStatus(0)->text(), "NORTE");
        EXPECT_EQ(p.painelStatus(1)->text(),
                  "Versao: 2  " + QLocale(QLocale::Portuguese, QLocale::Brazil)
                                      .toString(QDate::currentDate(), QLocale::ShortFormat));
        EXPECT_TRUE(p.painelStatus(2)->text().isEmpty());
        EXPECT_EQ(p.acaoMudarCampus()->isVisible(), QString(perfil) == "A") << perfil;
    }
}

// With unit -1 there is no sigla to show.
TEST_F(PrincipalTest, SemUnidadeNaoMostraSigla) {
    auto& p = principal("X", -1);
    p.show();
    EXPECT_TRUE(p.painelStatus(0)->text().isEmpty());
}

// Captions keep their trailing spaces exactly, as acaoDoMenu paths use them. "Servidores" and
// "Rubricas" are disabled because this registry only knows the two Qt classes.
TEST_F(PrincipalTest, MenuComLegendasExatasEJanelasAindaInexistentesDesabilitadas) {
    auto& p = principal("A", 1);
    QStringList titulos;
    for (QAction* a : p.menuBar()->actions()) titulos << a->text();
    EXPECT_EQ(titulos,
              (QStringList{"&Cadastros       ", "&Atualizações      ", "C&onsultas      ",
                           "&Relatórios      ", "Mudar Campus", "Auxiliares", "&Ajuda      "}));
    QAction* servidores = p.acaoDoMenu("&Cadastros       /Servidores");
    ASSERT_TRUE(servidores);
    EXPECT_TRUE(servidores->isVisible());
    EXPECT_FALSE(servidores->isEnabled());
    QAction* fechar = p.acaoDoMenu("&Cadastros       /&Fechar");
    ASSERT_TRUE(fechar);
    EXPECT_EQ(fechar->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
    EXPECT_FALSE(p.acaoDoMenu("&Cadastros       /Rubricas")->isEnabled());
}

// Only a class registered as the area's child lives in the area, once; every
// other class opened the same way gets a new window of its own.
TEST_F(PrincipalTest, SoAFilhaRegistradaFicaNaAreaAsOutrasSaoJanelasNovas) {
    // Records every window the executor reports as shown.
    auto& p = principal("A", 1);
    p.show();
    QList<QWidget*> mostradas;
    QObject::connect(&executor, &ui::ExecutorJanelas::janelaMostrada,
                     [&](QWidget* w) { mostradas << w; });
    QPixmap desenho(16, 16);
    desenho.fill(Qt::darkGreen);
    const QIcon icone(desenho);
    // A known icon is set on the application so the frame's icon can be compared by cache key.
    QApplication::setWindowIcon(icone);
    p.AbrirJanelaFilha("QLabel");
    p.AbrirJanelaFilha("QLabel");
    // The second open of the single child adds no frame and shows nothing new.
    ASSERT_EQ(p.areaFilhas()->subWindowList().size(), 1);
    EXPECT_EQ(mostradas.size(), 1);
    // The frame in the area shows the program's icon, not the toolkit's.
    const QMdiSubWindow* quadro = p.areaFilhas()->subWindowList().first();
    EXPECT_TRUE(quadro->testAttribute(Qt::WA_SetWindowIcon));
    EXPECT_EQ(quadro->windowIcon().cacheKey(), icone.cacheKey());
    QApplication::setWindowIcon(QIcon());
    p.AbrirJanelaFilha("QLineEdit");
    p.AbrirJanelaFilha("QLineEdit");
    // Three more opens of the other class give three distinct top-level windows, and the area
    // still holds one frame.
    p.abrir("QLineEdit", ModoAbertura::CriadaMostrada);
    EXPECT_EQ(p.areaFilhas()->subWindowList().size(), 1);
    ASSERT_EQ(mostradas.size(), 4);
    EXPECT_EQ(QSet<QWidget*>(mostradas.begin(), mostradas.end()).size(), 4);
    // The first shown widget lives in the area, so only the later ones are checked as windows.
    for (QWidget* w : mostradas.mid(1)) {
        EXPECT_TRUE(w->isWindow());
        EXPECT_TRUE(w->isVisible());
    }
    // Closes everything so no window reaches the next test.
    QApplication::closeAllWindows();
}

// The identity card from the menu: a new window of its own on every command,
// never a child of the main window.
TEST_F(PrincipalTest, CarteiraFuncionalAbreUmaJanelaPropriaACadaComando) {
    // Uses the program's full registry so the menu item is enabled.
    app::registrarJanelasDoPrograma(m_registro);
    auto& p = principal("A", 1);
    p.show();
    // QPointer turns a destroyed window into null instead of a dangling pointer.
    QList<QPointer<QWidget>> mostradas;
    QObject::connect(&executor, &ui::ExecutorJanelas::janelaMostrada,
                     [&](QWidget* w) { mostradas << w; });
    QAction* item = p.acaoDoMenu(QStringLiteral("&Relatórios      /2) Imprime Carteira Funcional"));
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    item->trigger();
    EXPECT_TRUE(p.areaFilhas()->subWindowList().isEmpty());
    ASSERT_EQ(mostradas.size(), 2);
    EXPECT_NE(mostradas[0], mostradas[1]);
    for (const auto& w : mostradas) {
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isWindow());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Usuários"));
    }
    mostradas[0]->close();  // each closes on its own and is destroyed
    // Polled with a GoogleTest check: a failed QTRY_VERIFY outside a Qt Test run
    // would pass unnoticed.
    EXPECT_TRUE(QTest::qWaitFor([&mostradas] { return mostradas[0].isNull(); }));
    EXPECT_TRUE(mostradas[1] && mostradas[1]->isVisible());
    QApplication::closeAllWindows();
}

// Every window class the menu names, under its item, in menu order.
const QList<QPair<QString, QString>>& classesDoMenu() {
    // Order matters: the test compares it with the window's items in menu order.
    static const QList<QPair<QString, QString>> l = {
        {"&Cadastros       /Servidores", "TForm_CadServidores"},
        {"&Cadastros       /Escolaridade", "TFormCadEscolaridades"},
        {"&Cadastros       /Formações", "TFormCadFormacoes"},
        {"&Cadastros       /Cargo/Emprego", "TFormCadCargos"},
        {"&Cadastros       /Licenças", "TFormCadLicencas"},
        {"&Cadastros       /Pós-Graduações", "TFormCadEspecializacoes"},
        {"&Cadastros       /Pensionistas", "TFormCadPensionistas"},
        {"Atividades/Atividades Principais", "TFormCadAtividadesMaster"},
        {"Atividades/Percentuais das Atividades Principais", "TFormCadAtividadesPercentuais"},
        {"Atividades/Maior Vencimento", "TFormCadMaiorVencimento"},
        {"Atividades/Atividades e Pagamento", "TFormCadAtividadesEPgtoAtiv"},
        {"Atividades/Decretos e Portarias", "TFormCadPortariasEDecretos"},
        {"Exames Médicos/Cadastro de Remessas", "TFormCadRemessas"},
        {"Exames Médicos/Lançamento de Servidores nas Remessas", "TFormCadRemessasServidores"},
        {"Exames Médicos/Lançamento de Procedimentos dos Servidores",
         "TFormCadRemessasProcedimentos"},
        {"Exames Médicos/Cria Arquivo para Envio da Remessa", "TFormEnvioArquivoRemessa"},
        {"Exames Médicos/Cadastro de Grupos de Procedimentos", "TFormCadProcedimentosGrupos"},
        {"Exames Médicos/Cadastro de Procedimentos", "TFormCadProcedimentos"},
        {"&Cadastros       /Plano de Saúde", "TFormCadPlanosSaude"},
        {"&Cadastros       /Instituições de Ensino", "TFormCadInstituicoesEnsino"},
        {"&Atualizações      /Atualiza Lotações", "TForm_CadLotacoes"},
        {"&Atualizações      /Atualiza Chefias", "TForm_ChefiasSetor"},
        {"&Atualizações      /Altera Lotação Completa", "TFrmAlteraLotacaoCompleta"},
        {"C&onsultas      /Organograma", "TFOrganograma"},
        {"C&onsultas      /Consulta Lotações", "TFrmConsultaLotacoes"},
        {"C&onsultas      /Consulta Chefias", "TFrmConsultaChefias"},
        {"&Relatórios      /1) Ficha Financeira", "TFormRelFichaFinanceira"},
        {"&Relatórios      /2) Imprime Carteira Funcional", "TFormImpCarteiraServ"},
        {"&Relatórios      /3) Imprime Ficha Cadastral", "TFormRelFichaCadastral"},
        {"&Relatórios      /4) Imprime Ficha Cadastral Pensionistas",
         "TFormRelFichaCadastralPension"},
        {"&Relatórios      /5) Imprime Recadastramento de Aposentados", "TFormRelRecadastramento"},
        {"&Relatórios      /6) Imprime Recadastramento de Pensionistas",
         "TFormRelRecadastramentoPension"},
        {"&Relatórios      /7) Lotações", "TFormRelLotacoes"},
        {"&Relatórios      /8) Relação de Servidores e Funções", "TFormResponsaveis"},
        {"&Relatórios      /9) Relação dos Servidores por Idade", "TFormRelIdadeServidor"},
        {"&Relatórios      /10) Relatório Geral de Servidores", "TFormRelCadServidores"},
        {"&Relatórios      /11) Relatório de Cadastros", "TFormRelCad"},
        {"&Relatórios      /12) Relatório de Escolaridades", "TFormRelEscolaridade"},
        {"&Relatórios      /13) Relatório de Carga Horária", "TFormRelCargaHoraria"},
        {"&Relatórios      /14) Relatório de Formação", "TFormRelRelFormacao"},
        {"&Relatórios      /15) Relatório de Dependentes", "TFormRelDepend"},
        {"&Relatórios      /16) Declaração", "TFormRelDeclaracao"},
        {"&Relatórios      /17) Declaração de Execução de Atividades", "TFormRelDeclaraAtiv"},
        {"&Relatórios      /18) Relatório de Processos", "TFormRelProcessos"},
        {"19) Relatório de Atividades/Atividades Desenvolvidas", "TFormRelAtivDesenv"},
        {"19) Relatório de Atividades/Processos de Atividades", "TFormRelProcessosAtividades"},
        {"20) Etiquetas/1) Etiqueta com nome do servidor", "TFormEtqNomeServidores"},
        {"20) Etiquetas/2) Etiqueta para Pasta", "TFormEtiquetaPasta"},
        {"20) Etiquetas/3) Etiquetas para Mala Direta", "TFormEtqMalaDireta"},
        {"20) Etiquetas/4) Etiquetas Pendular", "TFrmRelEtqPendular"},
        {"Auxiliares/Geral Lista p/ Ponto", "TFormListaPonto"},
    };
    return l;
}

// Windows the program registers that no menu item names: another window opens
// them through the window registry.
const QStringList kAbertasPorOutraJanela = {
    "TFcadTiposProcesso",  // from the servant window's processes page
};

// Menu classes whose windows are not built yet; their items stay disabled.
// A window that gets registered leaves this list.
const QStringList kAindaAConstruir = {};

// A class name misspelt in the menu or in a registration would leave an item
// silently disabled: the menu names the department's classes, each of them
// is registered or still to be built, and each registered window is reachable.
TEST_F(PrincipalTest, ClassesDoMenuSaoJanelasRegistradasOuAindaAConstruir) {
    // A separate registry holding the program's windows; the session is set here because
    // principal() would use the fixture's registry.
    nucleo::RegistroJanelas programa;
    app::registrarJanelasDoPrograma(programa);
    m_sessao = {3, kAplicacao, 1, "ESTACAO01", "A", "2"};
    app::TForm_Principal p(*m_contexto, programa);

    QList<QPair<QString, QString>> menu;
    for (const auto& i : p.itensDeJanela()) menu.append({i.caminho, i.classe});
    // Paths and class names must match the list exactly and in order.
    EXPECT_EQ(menu, classesDoMenu());

    QStringList noMenu;
    for (const auto& [caminho, classe] : classesDoMenu()) {
        noMenu << classe;
        const bool registrada = programa.conhece(classe);
        // Comparing two bools with NE requires exactly one: registered, or still to be built.
        EXPECT_NE(registrada, kAindaAConstruir.contains(classe))
            << classe.toStdString()
            << (registrada ? " is registered: take it off the list of windows still to be built"
                           : " is neither registered nor on the list of windows to be built");
        QAction* acao = p.acaoDoMenu(caminho);
        ASSERT_TRUE(acao) << caminho.toStdString();
        // An item is enabled exactly when its class is registered.
        EXPECT_EQ(acao->isEnabled(), registrada) << caminho.toStdString();
    }
    // Every entry still to be built must appear in the menu.
    for (const QString& classe : kAindaAConstruir)
        EXPECT_TRUE(noMenu.contains(classe)) << classe.toStdString();
    // A registered class must be reachable from the menu or from another window.
    for (const QString& classe : programa.classes()) {
        EXPECT_TRUE(noMenu.contains(classe) || kAbertasPorOutraJanela.contains(classe))
            << classe.toStdString() << " is registered but neither in the menu nor opened by "
            << "another window";
        // Only the servant registry is the main window's child.
        EXPECT_EQ(programa.hospedagem(classe) == nucleo::Hospedagem::FilhaUnica,
                  classe == QLatin1String("TForm_CadServidores"))
            << classe.toStdString();
    }
}

// Leaving the maximized state is expected to bring it back.
TEST_F(PrincipalTest, VoltaSempreAoEstadoMaximizado) {
    auto& p = principal("C", 1);
    p.showMaximized();
    p.showNormal();
    // Polls until the window is back (a queued state change), never longer than needed.
    EXPECT_TRUE(QTest::qWaitFor([&p] { return bool(p.windowState() & Qt::WindowMaximized); }));
}

// An open usage row for user 3 today is deleted when the main window closes.
TEST_F(PrincipalTest, FecharApagaARegistroDeUso) {
    conexao().executar(
        "INSERT INTO VORK_AUDITUSOS (CODUSUARIO, CODAPLICACAO, DTINICIOUSO, MAQUINA) "
        "VALUES (3, :A, :D, 'ESTACAO01')",
        {{"A", kAplicacao}, {"D", QDate::currentDate()}});
    auto& p = principal("C", 1);
    p.show();
    p.close();
    EXPECT_EQ(auditorias(), 0);
}

// dynamic_cast on a reference throws if another widget reaches the interceptor. The list starts on
// the current campus, CENTRO, and Enter accepts the second entry.
TEST_F(PrincipalTest, MudarCampusTrocaASessaoEABarra) {
    auto& p = principal("A", 1);
    p.show();
    executor.defineInterceptador([](QWidget& w) {
        auto& j = dynamic_cast<app::TForm_MudarUnidade&>(w);
        EXPECT_EQ(j.windowTitle(), "Mudar Unidade de Ensino");
        EXPECT_EQ(j.DBLookupComboBoxUnidades->currentText(), "CENTRO");
        j.DBLookupComboBoxUnidades->setCurrentIndex(1);
        QTest::keyClick(j.DBLookupComboBoxUnidades, Qt::Key_Return);  // Enter acts as OK
        EXPECT_EQ(j.result(), QDialog::Accepted);
        return 1;
    });
    p.MudarUnidade1Click();
    EXPECT_EQ(m_sessao.CodUnidade, 2);
    EXPECT_EQ(p.painelStatus(0)->text(), "NORTE");
    executor.defineInterceptador([](QWidget&) { return 1; });  // "OK" at once keeps the campus
    p.MudarUnidade1Click();
    EXPECT_EQ(m_sessao.CodUnidade, 2);
}

// A database error at "Mudar Campus" (the campus list cannot be read) is
// shown with the driver's text; the session keeps its campus and goes on to
// a later change and to its end.
TEST_F(PrincipalTest, ErroDeBancoAoMudarCampusEMostradoEASessaoContinua) {
    // The usage row lets the end of the session be checked at close.
    conexao().executar(
        "INSERT INTO VORK_AUDITUSOS (CODUSUARIO, CODAPLICACAO, DTINICIOUSO, MAQUINA) "
        "VALUES (3, :A, :D, 'ESTACAO01')",
        {{"A", kAplicacao}, {"D", QDate::currentDate()}});
    auto& p = principal("A", 1);
    p.show();
    // The click goes through the menu bar at the action's centre, as a user's would.
    const QPoint mudarCampus = p.menuBar()->actionGeometry(p.acaoMudarCampus()).center();
    tirarTabela("VORK_UNIDADES");
    QTest::mouseClick(p.menuBar(), Qt::LeftButton, {}, mudarCampus);
    devolverTabela("VORK_UNIDADES");
    ASSERT_EQ(errosMostrados().size(), 1);
    EXPECT_TRUE(errosMostrados().first().contains("VORK_UNIDADES", Qt::CaseInsensitive))
        << errosMostrados().first().toStdString();
    // After the failed read the session keeps unit 1 and the bar still shows CENTRO.
    EXPECT_EQ(m_sessao.CodUnidade, 1);
    EXPECT_EQ(p.painelStatus(0)->text(), "CENTRO");
    EXPECT_TRUE(p.isVisible());

    // With the table back, picking the second entry changes the campus as usual.
    executor.defineInterceptador([](QWidget& w) {
        dynamic_cast<app::TForm_MudarUnidade&>(w).DBLookupComboBoxUnidades->setCurrentIndex(1);
        return 1;
    });
    QTest::mouseClick(p.menuBar(), Qt::LeftButton, {}, mudarCampus);
    EXPECT_EQ(m_sessao.CodUnidade, 2);
    EXPECT_EQ(p.painelStatus(0)->text(), "NORTE");
    p.close();
    EXPECT_EQ(auditorias(), 0);
    // Closing deletes the usage row and shows no further error.
    EXPECT_EQ(errosMostrados().size(), 1);
}

// A window of the menu whose lists cannot be read: the error is shown with
// the driver's text, the window and the program stay usable, and the next
// command finds the lists again.
TEST_F(PrincipalTest, ErroDeBancoAoAbrirAsListasDeUmaJanelaDoMenuEMostrado) {
    // The general servants report reads VORK_UNIDADES when shown, so removing that table fails its
    // lists.
    app::registrarJanelasDoPrograma(m_registro);
    auto& p = principal("A", 1);
    p.show();
    QAction* item =
        p.acaoDoMenu(QStringLiteral("&Relatórios      /10) Relatório Geral de Servidores"));
    ASSERT_TRUE(item && item->isEnabled());
    // Counts executor runs, each one opening of the report window.
    int execucoes = 0;
    executor.defineInterceptador([&](QWidget& w) {
        ++execucoes;
        w.show();  // its lists open as it is shown
        EXPECT_TRUE(w.isVisible());
        w.close();
        return 0;
    });
    tirarTabela("VORK_UNIDADES");
    // Queued, so the trigger runs inside qWaitFor's event processing and the wait ends once the
    // interceptor has run, within 5000 ms.
    QMetaObject::invokeMethod(item, &QAction::trigger, Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return execucoes == 1; }, 5000));
    devolverTabela("VORK_UNIDADES");
    ASSERT_EQ(errosMostrados().size(), 1);
    EXPECT_TRUE(errosMostrados().first().contains("VORK_UNIDADES", Qt::CaseInsensitive))
        << errosMostrados().first().toStdString();

    QMetaObject::invokeMethod(item, &QAction::trigger, Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return execucoes == 2; }, 5000));
    EXPECT_EQ(errosMostrados().size(), 1);
    // The second open reads the list again, so the unit list is active once more.
    EXPECT_TRUE(m_dm->QryUnidades.ativo());
    EXPECT_TRUE(p.isVisible());
}

// Lines are separated by \r, and the given version and download location are placed into fixed
// text.
TEST(VersaoIncorreta, MensagemExata) {
    EXPECT_EQ(app::mensagemVersaoIncorreta("3", "https://x/d"),
              QStringLiteral(
                  "<<<<<   VERSÃO  INCORRETA   >>>>>>\rÉ necessário atualizar o programa.\r"
                  "Versão correta: 3\rBaixar nova versão em: https://x/d em Download - Sistemas"));
}

}  // namespace

namespace {

// Uses the program's full catalogue instead of the default one.
class EsquemasDoProgramaTest : public rh::teste::TesteComBanco {
protected:
    std::shared_ptr<const rh::db::Catalogo> catalogo() override {
        return rh::app::esquemasDoPrograma().catalogo();
    }
};

// The first start over a central-only database applies at least one migration and creates
// RECH_PENSIONISTAS empty. A second start applies none.
TEST_F(EsquemasDoProgramaTest, IniciarAtualizaUmBancoComSoOEsquemaCentral) {
    rh::nucleo::aplicarMigracoes(conexao());  // a database of an earlier version of the program
    const auto r =
        rh::app::inicializarBanco(conexao(), rh::app::esquemasDoPrograma(), std::nullopt);
    EXPECT_GE(r.migracoesAplicadas, 1);
    EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM RECH_PENSIONISTAS").toInt(), 0);
    EXPECT_EQ(rh::app::inicializarBanco(conexao(), rh::app::esquemasDoPrograma(), std::nullopt)
                  .migracoesAplicadas,
              0);
}

}  // namespace

namespace {

using DadosCompartilhadosTest = PrincipalTest;

// Unit and servant lists begin with a pseudo-row of code -1 followed by the real rows. The unit
// count of 3 includes the pseudo-row, and the two servant lists differ in their first real row.
TEST_F(DadosCompartilhadosTest, ListasComPseudoLinhaPrimeiroERelogioDoServidor) {
    auto& dm = *m_dm;
    dm.QryUnidades.abrir();
    EXPECT_EQ(dm.QryUnidades.campo("CODUNIDADE").comoInteiro(), -1);
    EXPECT_EQ(dm.QryUnidades.campo("SIGLA").comoTexto(), "TODAS AS UNIDADES");
    dm.QryUnidades.proximo();
    EXPECT_EQ(dm.QryUnidades.campo("SIGLA").comoTexto(), "CENTRO");
    EXPECT_EQ(dm.QryUnidades.contagem(), 3);

    for (rh::db::Dataset* lista : {&dm.qryServidoresOrd, &dm.QryServidoresDesc}) {
        lista->abrir();
        EXPECT_EQ(lista->campo("NUMMATRIC").comoInteiro(), -1);
        EXPECT_EQ(lista->campo("NOME").comoTexto(), "TODOS OS SERVIDORES");
        lista->proximo();
        EXPECT_EQ(lista->campo("NOME").comoTexto(), lista == &dm.qryServidoresOrd
                                                        ? "Ana Administradora"
                                                        : QStringLiteral("Úrsula Usuária"));
    }

    // The clock is the server's: within 120 seconds of local time, with the year matching and the
    // month name nine characters long.
    dm.Data.abrir();
    const QDateTime agora = dm.Data.campo("SYSDATE").comoDataHora();
    EXPECT_LE(std::abs(agora.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(dm.Data.campo("YYYY").comoInteiro(), agora.date().year());
    EXPECT_EQ(dm.Data.campo("MES").comoTexto().size(), 9);

    // Null parts of the address become empty text, so the address starts with " - ".
    dm.abrirUnidadeSede(2);
    EXPECT_EQ(dm.QryUnidadeSEDE.campo("SIGLA").comoTexto(), "NORTE");
    EXPECT_TRUE(
        dm.QryUnidadeSEDE.campo("ENDERECO").comoTexto().startsWith(" - "));  // null parts are empty
}

// The clock's parts as the server's date formats give them: HH is the hour
// on the 12-hour clock (01 to 12), MES the month's name in Portuguese padded
// to nine characters. The clock is pinned by replacing the statement.
TEST_F(DadosCompartilhadosTest, RelogioEmHorasDeDozeEMesComNoveLetras) {
    // Worked hours: 00:05 gives HH 12, 12:30 gives 12, 13:00 gives 1 and 23:59 gives 11. "Maio" is
    // padded with five spaces to nine characters.
    const struct {
        const char* momento;
        int hh, mi, ss, dd, mm;
        const char* mes;
    } casos[] = {
        {"2024-12-01T00:05:09", 12, 5, 9, 1, 12, "Dezembro "},
        {"2024-05-15T12:30:00", 12, 30, 0, 15, 5, "Maio     "},
        {"2024-03-15T13:00:00", 1, 0, 0, 15, 3, "Março    "},
        {"2024-02-29T23:59:59", 11, 59, 59, 29, 2, "Fevereiro"},
        {"2024-07-04T09:01:02", 9, 1, 2, 4, 7, "Julho    "},
    };
    auto& relogio = m_dm->Data;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.momento);
        // Closed before the statement is replaced; the literal instant becomes SYSDATE, and the
        // derived columns follow it when reopened.
        relogio.fechar();
        relogio.defineSql(QStringLiteral("select '%1' SYSDATE from DUAL").arg(c.momento));
        relogio.abrir();
        EXPECT_EQ(relogio.campo("HH").comoInteiro(), c.hh);
        EXPECT_EQ(relogio.campo("MI").comoInteiro(), c.mi);
        EXPECT_EQ(relogio.campo("SS").comoInteiro(), c.ss);
        EXPECT_EQ(relogio.campo("DD").comoInteiro(), c.dd);
        EXPECT_EQ(relogio.campo("MM").comoInteiro(), c.mm);
        EXPECT_EQ(relogio.campo("YYYY").comoInteiro(), 2024);
        EXPECT_EQ(relogio.campo("MES").comoTexto(), QString::fromUtf8(c.mes));
    }
}

// One dependant is added for servant 3; the master holds servants 1 and 3 in that order.
TEST_F(DadosCompartilhadosTest, DependentesAcompanhamOServidorDaFicha) {
    conexao().executar(
        "INSERT INTO VORK_DEPENDENTES (CODSERVIDOR, NOMEDEPENDENTE, DATANASCIMENTO) VALUES (3, "
        "'FILHA', :D)",
        {{"D", QDate(2010, 5, 1)}});
    auto& dm = *m_dm;
    dm.QryServidores.defineSql(
        "SELECT * FROM VORK_VW_SERVIDORES WHERE CODUSUARIO IN (1, 3) ORDER BY CODUSUARIO");
    dm.QryServidores.abrir();
    // On the first row, servant 1, the detail is open but empty.
    EXPECT_TRUE(dm.qryDependentes.ativo());
    EXPECT_TRUE(dm.qryDependentes.vazio());
    dm.QryServidores.proximo();
    ASSERT_FALSE(dm.qryDependentes.vazio());
    EXPECT_EQ(dm.qryDependentes.campo("NOMEDEPENDENTE").comoTexto(), "FILHA");
    // Closing the master closes the detail as well.
    dm.QryServidores.fechar();
    EXPECT_FALSE(dm.qryDependentes.ativo());
}

}  // namespace

// The program's own icon, drawn at every usual size: not empty, and not the
// toolkit's (windows take the application's icon, set at start-up).
TEST(IconePrograma, DesenhadoEmCadaTamanho) {
    // Sizes 16, 32, 48 and 256 are each drawn at their exact size.
    const QIcon icone = rh::app::iconeDoPrograma();
    ASSERT_FALSE(icone.isNull());
    for (const int lado : {16, 32, 48, 256}) {
        SCOPED_TRACE(lado);
        const QImage imagem = icone.pixmap(lado, lado).toImage();
        EXPECT_EQ(imagem.size(), QSize(lado, lado));
        // The centre pixel is opaque at every size.
        EXPECT_EQ(imagem.pixelColor(lado / 2, lado / 2).alpha(), 255);
        if (lado < 48) continue;  // too few pixels for exact colours
        // The teal background beside the card, the white card below the
        // person: the drawing, not a blank square.
        EXPECT_EQ(imagem.pixelColor(lado * 20 / 256, lado / 2).name(), QStringLiteral("#0f6b6b"));
        EXPECT_EQ(imagem.pixelColor(lado / 2, lado * 184 / 256).name(), QStringLiteral("#ffffff"));
    }
}
