// The program's help: the manual has a section for every window the
// registry knows (so a window added without one fails here) and every
// picture it shows; F1 in a window, pressed as the user presses it, opens
// the manual's viewer at that window's section; the main window's "Ajuda"
// menu offers the manual and the about window; without a manual the user is
// told, and nothing else happens.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <functional>
#include <memory>

#include "app/AplicacaoCadastro.h"
#include "app/JanelasDoPrograma.h"
#include "app/ManualDoPrograma.h"
#include "app/comum/Percurso.h"
#include "app/comum/ProgramaEmTeste.h"
#include "app/demo/InicializacaoBanco.h"
#include "app/login/TForm_SelecionaUnidade.h"
#include "app/login/TFrmSenha.h"
#include "app/principal/TForm_MudarUnidade.h"
#include "app/principal/TForm_Principal.h"
#include "framework/cadastro/TFSobre.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/RegistroJanelas.h"
#include "nucleo/TDM.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Ajuda.h"
#include "platform/ui/ExecutorJanelas.h"
#include "servants/cadastro/TForm_CadServidores.h"
#include "support/BancoDeTeste.h"

using namespace rh;

namespace {

QString nomeDaClasse(const QWidget& w) {
    return QString::fromLatin1(w.metaObject()->className()).section(QStringLiteral("::"), -1);
}

// The manual's pages as the program finds them from the build.
QString indiceDoManual() {
    return ui::Ajuda::localizarManual(app::pastasDoManual(nucleo::Configuracao::padrao(),
                                                          QCoreApplication::applicationDirPath()));
}

// The anchors the viewer's document offers (what scrollToAnchor can reach).
QSet<QString> ancorasDoDocumento(const QTextDocument& doc) {
    QSet<QString> ancoras;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            for (const QString& a : it.fragment().charFormat().anchorNames()) ancoras.insert(a);
    return ancoras;
}

class AjudaTest : public teste::ProgramaEmTeste {
protected:
    AjudaTest() : ProgramaEmTeste({QStringLiteral("A"), 8, false}) {}
    void SetUp() override {
        ProgramaEmTeste::SetUp();
        if (IsSkipped()) return;
        m_ajuda =
            std::make_unique<ui::Ajuda>(indiceDoManual(), QStringList(), m_dialogos, m_executor);
        m_ajuda->instalarTeclaF1(*qApp);
        abrirPrincipal();
    }
    void TearDown() override {
        m_executor.defineInterceptador({});
        m_principal.reset();
        m_ajuda.reset();
        ProgramaEmTeste::TearDown();
    }

    // The viewer shows the manual's first page at `topico`, a section the
    // page really has.
    void esperarManualEm(const QString& topico) {
        ui::VisualizadorAjuda* v = m_ajuda->visualizador();
        ASSERT_TRUE(v) << "no help viewer for " << topico.toStdString();
        EXPECT_TRUE(v->isVisible());
        const QUrl fonte = v->navegador()->source();
        EXPECT_EQ(fonte.toLocalFile(), m_ajuda->indice());
        EXPECT_EQ(fonte.fragment(), topico);
        EXPECT_TRUE(ancorasDoDocumento(*v->navegador()->document()).contains(topico))
            << "the manual has no section " << topico.toStdString();
    }

    void fecharVisualizador() {
        if (ui::VisualizadorAjuda* v = m_ajuda->visualizador()) {
            QTest::keyClick(v->navegador(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_FALSE(v->isVisible()) << "Escape did not close the help viewer";
        }
    }

    std::unique_ptr<ui::Ajuda> m_ajuda;
};

// Every window the registry knows (and the main window and login, which it
// does not) has its section; every picture and every link inside the manual
// leads somewhere.
TEST_F(AjudaTest, ManualTemSecaoDeCadaJanelaESuasFigurasExistem) {
    const QString indice = indiceDoManual();
    ASSERT_FALSE(indice.isEmpty()) << "the manual (docs/manual/index.html) was not found";
    const QDir pasta = QFileInfo(indice).dir();
    QSet<QString> ids;
    QList<std::pair<QString, QString>> figuras, links;  // (page, target)
    for (const QString& nome : pasta.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        const QString html = QString::fromUtf8(f.readAll());
        static const QRegularExpression id(QStringLiteral(R"(\bid="([^"]+)\")"));
        static const QRegularExpression src(QStringLiteral(R"(<img[^>]*\bsrc="([^"]+)\")"));
        static const QRegularExpression href(QStringLiteral(R"(\bhref="#([^"]+)\")"));
        for (auto it = id.globalMatch(html); it.hasNext();) ids.insert(it.next().captured(1));
        for (auto it = src.globalMatch(html); it.hasNext();)
            figuras.append({nome, it.next().captured(1)});
        for (auto it = href.globalMatch(html); it.hasNext();)
            links.append({nome, it.next().captured(1)});
    }
    QStringList janelas = m_registro.classes();
    janelas << QStringLiteral("TForm_Principal") << QStringLiteral("TFrmSenha")
            << QStringLiteral("TForm_SelecionaUnidade") << QStringLiteral("TForm_MudarUnidade")
            << QStringLiteral("TFSobre");
    for (const QString& classe : janelas)
        EXPECT_TRUE(ids.contains(classe))
            << "the manual has no section id=\"" << classe.toStdString() << "\"";
    EXPECT_FALSE(figuras.isEmpty());
    for (const auto& [pagina, figura] : figuras)
        EXPECT_TRUE(QFileInfo(pasta.filePath(figura)).isFile())
            << pagina.toStdString() << " shows " << figura.toStdString() << ", which is missing";
    for (const auto& [pagina, alvo] : links)
        EXPECT_TRUE(ids.contains(alvo))
            << pagina.toStdString() << " links to #" << alvo.toStdString() << ", which is missing";
}

// F1 pressed in a window opens the manual at its section: a sub-window of
// the main window, registry windows with their own "Tópicos da Ajuda",
// report windows that have none, a window of its own; each opened from the
// menu as the user opens it.
TEST_F(AjudaTest, F1AbreOManualNaSecaoDaJanela) {
    ASSERT_FALSE(m_ajuda->indice().isEmpty());
    const char* classes[] = {
        "TForm_CadServidores",       // the main window's sub-window
        "TFormCadCargos",            // registration master: its own F1 command
        "TFormCadAtividadesMaster",  // paged registry: its own F1 command
        "TFormRelDepend",            // report window: the program's F1
        "TFrmAlteraLotacaoCompleta",
        "TFrmConsultaLotacoes",
    };
    QList<QPointer<QWidget>> mostradas;
    QObject::connect(&m_executor, &ui::ExecutorJanelas::janelaMostrada, &m_executor,
                     [&](QWidget* w) { mostradas << w; });
    // The window at hand: the one a modal run received, else the one shown.
    auto apertarF1 = [&](QWidget& janela, const QString& classe) {
        SCOPED_TRACE(classe.toStdString());
        EXPECT_EQ(nomeDaClasse(janela), classe);
        if (!janela.isVisible()) janela.show();
        janela.activateWindow();
        QCoreApplication::processEvents();
        QWidget* foco = janela.focusWidget() ? janela.focusWidget() : &janela;
        const bool tinhaOTeclado = QApplication::focusWidget() == foco;
        QTest::keyClick(foco, Qt::Key_F1);
        QCoreApplication::processEvents();
        esperarManualEm(classe);
        fecharVisualizador();
        // Closing the manual gives the keyboard back to the control it left.
        if (tinhaOTeclado) {
            EXPECT_EQ(QApplication::focusWidget(), foco);
        }
    };
    for (const char* c : classes) {
        const QString classe = QString::fromLatin1(c);
        mostradas.clear();
        bool visto = false;
        m_executor.defineInterceptador([&](QWidget& w) {
            if (nomeDaClasse(w) == classe && !visto) {
                visto = true;
                apertarF1(w, classe);
            }
            return int(QDialog::Rejected);
        });
        m_principal->AbrirJanelaFilha(classe);
        QCoreApplication::processEvents();
        for (const QPointer<QWidget>& w : QList<QPointer<QWidget>>(mostradas))
            if (w && !visto && nomeDaClasse(*w) == classe) {
                visto = true;
                apertarF1(*w, classe);
            }
        EXPECT_TRUE(visto) << classe.toStdString() << " was not opened";
        m_executor.defineInterceptador({});
        m_principal->areaFilhas()->closeAllSubWindows();
        for (const QPointer<QWidget>& w : QList<QPointer<QWidget>>(mostradas))
            if (w && w != m_ajuda->visualizador()) delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(m_dialogos.mensagens.isEmpty()) << m_dialogos.todas().toStdString();
}

// The main window's "Ajuda": "Tópicos da Ajuda" (shown with F1) opens the
// manual at the main window's section, or at the section of the sub-window
// in use; "Sobre ..." shows the about window; F1 on the main window itself
// works as well.
TEST_F(AjudaTest, MenuAjudaOfereceTopicosESobre) {
    const QString menu = QStringLiteral("&Ajuda      /");
    QAction* topicos = m_principal->acaoDoMenu(menu + QStringLiteral("Tópicos da Ajuda"));
    QAction* sobre = m_principal->acaoDoMenu(menu + QStringLiteral("Sobre ..."));
    ASSERT_TRUE(topicos);
    ASSERT_TRUE(sobre);
    EXPECT_EQ(topicos->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_TRUE(topicos->isEnabled());

    topicos->trigger();
    QCoreApplication::processEvents();
    esperarManualEm(QStringLiteral("TForm_Principal"));
    fecharVisualizador();

    m_principal->activateWindow();
    QTest::keyClick(m_principal->menuBar(), Qt::Key_F1);
    QCoreApplication::processEvents();
    esperarManualEm(QStringLiteral("TForm_Principal"));
    fecharVisualizador();

    m_principal->AbrirJanelaFilha(QStringLiteral("TForm_CadServidores"));
    QCoreApplication::processEvents();
    topicos->trigger();
    QCoreApplication::processEvents();
    esperarManualEm(QStringLiteral("TForm_CadServidores"));
    fecharVisualizador();

    QString aberta, titulo;
    m_executor.defineInterceptador([&](QWidget& w) {
        aberta = nomeDaClasse(w);
        titulo = w.windowTitle();
        return int(QDialog::Accepted);
    });
    sobre->trigger();
    EXPECT_EQ(aberta, QStringLiteral("TFSobre"));
    EXPECT_EQ(titulo, m_config.textos.nomeOrganizacao);
}

// The windows the registry does not open: the main window, the login and
// its campus choice, the campus change and the about window. F1 in each opens its section; with
// RH_CAPTURAS set their screens are written there for the manual, as the
// window walk writes the others'.
TEST_F(AjudaTest, JanelasForaDoRegistroAbremSuaSecao) {
    const QString capturas = qEnvironmentVariable("RH_CAPTURAS");
    auto capturar = [&](QWidget& janela, bool comPrincipal) {
        if (capturas.isEmpty()) return;
        QImage tela(1366, 768, QImage::Format_RGB32);
        tela.fill(QColor(0x30, 0x30, 0x30));
        QPainter p(&tela);
        if (comPrincipal) p.drawPixmap(m_principal->geometry().topLeft(), m_principal->grab());
        if (&janela != m_principal.get()) p.drawPixmap(janela.geometry().topLeft(), janela.grab());
        p.end();
        QDir().mkpath(capturas);
        tela.save(QDir(capturas).filePath(nomeDaClasse(janela) + QStringLiteral(".png")));
    };
    auto apertarF1 = [&](QWidget& janela) {
        janela.activateWindow();
        QCoreApplication::processEvents();
        QTest::keyClick(janela.focusWidget() ? janela.focusWidget() : &janela, Qt::Key_F1);
        QCoreApplication::processEvents();
        esperarManualEm(nomeDaClasse(janela));
        fecharVisualizador();
    };

    // The main window first: the login and the campus change open over it.
    capturar(*m_principal, true);
    apertarF1(*m_principal);

    app::TFrmSenha login(m_dm->novaConexaoPrivada(), m_dialogos, m_executor, app::OpcoesLogin{});
    m_principal->hide();
    login.show();
    login.move((1366 - login.frameGeometry().width()) / 2,
               (768 - login.frameGeometry().height()) / 2);
    QCoreApplication::processEvents();
    capturar(login, false);
    apertarF1(login);
    login.close();
    // The campus a profile "A" user chooses at the end of the login.
    {
        auto conexaoLogin = m_dm->novaConexaoPrivada();
        db::Dataset unidades(*conexaoLogin);
        unidades.defineSql(
            QStringLiteral("SELECT CODUNIDADE, SIGLA FROM VORK_UNIDADES ORDER BY CODUNIDADE"));
        unidades.abrir();
        app::TForm_SelecionaUnidade escolha(unidades, QStringLiteral("ADMINISTRADOR"),
                                            app::TForm_SelecionaUnidade::Modo::Escolher);
        escolha.show();
        escolha.move((1366 - escolha.frameGeometry().width()) / 2,
                     (768 - escolha.frameGeometry().height()) / 2);
        QCoreApplication::processEvents();
        capturar(escolha, false);
        apertarF1(escolha);
        escolha.close();
    }
    m_principal->maximizar();
    QCoreApplication::processEvents();

    auto conexao = m_dm->novaConexaoPrivada();
    app::TForm_MudarUnidade campus(*conexao, m_sessao.CodUnidade, m_principal.get());
    m_executor.mostrar(campus);
    QCoreApplication::processEvents();
    capturar(campus, true);
    apertarF1(campus);
    campus.close();

    framework::TFSobre sobre(m_config.textos.nomeOrganizacao, m_config.textos.tituloDepartamento,
                             m_principal.get());
    m_executor.mostrar(sobre);
    QCoreApplication::processEvents();
    capturar(sobre, true);
    apertarF1(sobre);
    sobre.close();
    EXPECT_TRUE(m_dialogos.mensagens.isEmpty()) << m_dialogos.todas().toStdString();
}

// The servant window with a servant loaded, on every page: F1 on any page
// opens the window's section. With RH_CAPTURAS set the pages are written
// there, with their data, for the manual (over the empty ones of the walk).
TEST_F(AjudaTest, F1EmCadaPaginaDoServidor) {
    const qlonglong codigo =
        m_dm->ADOConnecOracle()
            .valor(QStringLiteral("SELECT MIN(CODSERVIDOR) FROM VORK_DEPENDENTES"))
            .toLongLong();
    ASSERT_GT(codigo, 0) << "the demo has no servant with dependents";
    m_principal->AbrirJanelaFilha(QStringLiteral("TForm_CadServidores"));
    QCoreApplication::processEvents();
    ASSERT_EQ(m_principal->areaFilhas()->subWindowList().size(), 1);
    auto* janela = qobject_cast<servants::TForm_CadServidores*>(
        m_principal->areaFilhas()->subWindowList().first()->widget());
    ASSERT_TRUE(janela);
    ASSERT_TRUE(janela->carregar(codigo));
    const QString capturas = qEnvironmentVariable("RH_CAPTURAS");
    auto capturar = [&](const QString& pagina) {
        if (capturas.isEmpty()) return;
        QString limpo;
        for (const QChar c : pagina.normalized(QString::NormalizationForm_D))
            if (c.category() != QChar::Mark_NonSpacing && c != QLatin1Char('&')) limpo += c;
        limpo.replace(QRegularExpression(QStringLiteral("[^\\w]+")), QStringLiteral("_"));
        QDir().mkpath(capturas);
        m_principal->grab().save(QDir(capturas).filePath(
            QStringLiteral("TForm_CadServidores%1.png")
                .arg(limpo.isEmpty() ? QString() : QLatin1Char('-') + limpo)));
    };
    capturar({});
    int paginas = 0;
    // Every page, nested ones on their parent's pages, as the user reaches them.
    QSet<QTabWidget*> vistas;
    std::function<void()> visitar = [&] {
        for (QTabWidget* abas : janela->findChildren<QTabWidget*>()) {
            if (vistas.contains(abas) || !abas->isVisible()) continue;
            vistas.insert(abas);
            for (int i = 0; i < abas->count(); ++i) {
                if (!abas->isTabEnabled(i)) continue;
                abas->setCurrentIndex(i);
                QCoreApplication::processEvents();
                SCOPED_TRACE(abas->tabText(i).toStdString());
                ++paginas;
                capturar(abas->tabText(i));
                QWidget* pagina = abas->currentWidget();
                QTest::keyClick(pagina->focusWidget() ? pagina->focusWidget() : pagina, Qt::Key_F1);
                QCoreApplication::processEvents();
                esperarManualEm(QStringLiteral("TForm_CadServidores"));
                fecharVisualizador();
                visitar();
            }
            abas->setCurrentIndex(0);
        }
    };
    visitar();
    EXPECT_GT(paginas, 1);
    EXPECT_TRUE(m_dialogos.mensagens.isEmpty()) << m_dialogos.todas().toStdString();
}

// Without a manual F1 says where it was looked for and opens nothing; the
// manual is looked for first where the configuration says, then installed
// beside the program, then in the sources.
TEST_F(AjudaTest, SemManualAvisaEProcuraNaOrdemDocumentada) {
    QTemporaryDir vazia, outra;
    ui::Ajuda semManual(ui::Ajuda::localizarManual({vazia.path()}), {vazia.path()}, m_dialogos,
                        m_executor);
    EXPECT_TRUE(semManual.indice().isEmpty());
    semManual.instalarTeclaF1(*qApp);
    m_principal->activateWindow();
    QTest::keyClick(m_principal->menuBar(), Qt::Key_F1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(semManual.visualizador());
    const QStringList avisos = m_dialogos.textos(ui::Dialogos::TipoMensagem::Aviso);
    ASSERT_EQ(avisos.size(), 1) << m_dialogos.todas().toStdString();
    EXPECT_TRUE(
        avisos.first().startsWith(QStringLiteral("O manual do usuário não foi encontrado.")));
    EXPECT_TRUE(avisos.first().contains(vazia.path()));

    // The configuration's folder first, when it has the manual.
    QFile pagina(QDir(outra.path()).filePath(QStringLiteral("index.html")));
    ASSERT_TRUE(pagina.open(QIODevice::WriteOnly));
    pagina.write("<html><body><h1 id=\"TForm_Principal\">x</h1></body></html>");
    pagina.close();

    struct Caso {
        const char* quando;
        QString pasta;  // [instalacao] manual=
        bool daPasta;   // the configuration's folder wins
    };
    const Caso casos[] = {
        {"pasta configurada com o manual", outra.path(), true},
        {"pasta configurada sem o manual", vazia.path(), false},
        {"nenhuma pasta configurada", QString(), false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quando);
        // A file of its own per case: the settings of a file read once are
        // kept for the run.
        const QString ini = QDir(vazia.path()).filePath(QStringLiteral("rh-%1.ini").arg(++n));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (!c.pasta.isEmpty()) f.write(("[instalacao]\nmanual=" + c.pasta + "\n").toUtf8());
        f.close();
        nucleo::Configuracao config = nucleo::Configuracao::padrao();
        config.arquivo = ini;
        const QStringList pastas =
            app::pastasDoManual(config, QCoreApplication::applicationDirPath());
        const QString achado = ui::Ajuda::localizarManual(pastas);
        if (c.daPasta)
            EXPECT_EQ(achado, QFileInfo(pagina).absoluteFilePath());
        else
            EXPECT_EQ(achado, indiceDoManual());
        // Installed beside the program comes before the sources.
        EXPECT_EQ(pastas.last(), QFileInfo(indiceDoManual()).absolutePath());
        EXPECT_EQ(pastas.at(pastas.size() - 2),
                  QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                  QStringLiteral("/../share/doc/cadastro-rh/manual")));
    }
}

}  // namespace
