// Profiles other than "A" work on the session's campus only. This test opens
// every window the program registers as a profile-"U" user of one campus, on
// a demo database with servants on every campus, and reads every row the
// window holds: its lists and grids when shown, the result of each search it
// offers, the rows its reports would print and export. Any row that belongs
// to another campus fails the test. Every mode of a window is walked: each
// of its option buttons and pages is chosen in turn, with plausible input
// in the name range and registration number boxes, and the read-only
// commands run again in it. The walk goes over the window registry, so a
// new window is checked as soon as it is registered.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTabWidget>
#include <functional>
#include <memory>

#include "app/AplicacaoCadastro.h"
#include "app/JanelasDoPrograma.h"
#include "app/comum/Percurso.h"
#include "app/demo/Demo.h"
#include "app/demo/InicializacaoBanco.h"
#include "framework/pesquisa/TFpesqPadrao.h"
#include "framework/pesquisa/TfrmPesquisaTabelas.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/RegistroJanelas.h"
#include "nucleo/TDM.h"
#include "nucleo/esquema/AcessoPorUsuario.h"
#include "platform/db/Campo.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DialogosSemTela.h"
#include "platform/ui/ExecutorJanelas.h"
#include "platform/ui/GrupoOpcoes.h"
#include "reports/base/TMasterRelatorio.h"
#include "support/BancoDeTeste.h"
#include "support/nucleo/PapeisDeTeste.h"

using namespace rh;

namespace {

// Small enough to be quick, large enough that every campus has servants
// (checked below).
constexpr int kServidoresDemo = 80;
// The session: a profile-"U" user of campus 2.
constexpr int kUnidadeDaSessao = 2;

// Windows that show other campuses on purpose, with the reason. They are
// walked like the others (an error still fails the test); only the rows of
// other campuses are allowed.
const QHash<QString, QString>& excecoes() {
    static const QHash<QString, QString> e = {
        {"TFOrganograma",
         "the org chart is the organisation's one tree of sectors: a campus's sectors hang under "
         "the rectorate's"},
        {"TFormCadPensionistas",
         "pensioners belong to no campus (the report filter lists them without one); the "
         "institutor is any servant of the organisation"},
        {"TFormCadAtividadesEPgtoAtiv",
         "an activity's payments are one sheet for the whole activity, whose servants may come "
         "from any campus"},
        {"TFormCadRemessasServidores",
         "a medical-exam batch is the organisation's: the enrolment chooses the campus, "
         "\"TODAS AS UNIDADES\" included"},
        {"TFormCadRemessasProcedimentos", "the procedures of the organisation's batches"},
        {"TFormEnvioArquivoRemessa",
         "the batch file for the health-plan operator holds every servant of the batch"},
    };
    return e;
}

// The message service of the walk: nothing is answered yes or chosen (so
// nothing is deleted or written), and each error is kept with its window.
class DialogosDoPercurso : public ui::DialogosSemTela {
public:
    QString janela;  // the class being walked, named in each error
    QStringList erros;

protected:
    void mostrar(TipoMensagem tipo, const QString& texto, const QString&) override {
        if (tipo == TipoMensagem::Erro) erros << janela + ": " + texto;
    }
};

// The export window of the walk: the rows handed to it are read by the scan
// of every dataset, like any other; it only counts the hand-overs.
class ExportacaoDoPercurso : public nucleo::ServicoExportacao {
public:
    std::function<void(db::Dataset&)> aoExportar;
    void exportar(db::Dataset& dataset) override {
        if (aoExportar) aoExportar(dataset);
    }
};

// The campus of each servant (by code and by registration number) and of
// each sector, read straight from the tables.
struct MapaUnidades {
    QHash<qlonglong, int> porServidor, porMatricula, porSetor;

    explicit MapaUnidades(db::Conexao& c) {
        QSqlQuery q = c.executar(
            "SELECT S.CODSERVIDOR, U.NUMMATRIC, S.CODUNIDADE FROM VORK_SERVIDORES S "
            "JOIN VORK_USUARIOS U ON U.CODUSUARIO = S.CODSERVIDOR");
        while (q.next()) {
            porServidor.insert(q.value(0).toLongLong(), q.value(2).toInt());
            if (!q.isNull(1)) porMatricula.insert(q.value(1).toLongLong(), q.value(2).toInt());
        }
        q = c.executar("SELECT CODSETOR, CODUNIDADE FROM VORK_SETORES");
        while (q.next()) porSetor.insert(q.value(0).toLongLong(), q.value(1).toInt());
    }
};

// The columns that tie a row to a campus, and how.
enum class Vinculo { Unidade, Servidor, Matricula, Setor };
const QList<QPair<QString, Vinculo>>& colunasDeUnidade() {
    static const QList<QPair<QString, Vinculo>> l = {
        {"CODUNIDADE", Vinculo::Unidade},  {"CODSERVIDOR", Vinculo::Servidor},
        {"CODUSUARIO", Vinculo::Servidor}, {"NUMMATRIC", Vinculo::Matricula},
        {"CODSETOR", Vinculo::Setor},
    };
    return l;
}

class EscopoUnidadeTest : public teste::TesteComBanco {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override {
        return app::esquemasDoPrograma().catalogo();
    }
    void prepararEsquema(db::Conexao& c) override {
        app::inicializarBanco(c, app::esquemasDoPrograma(), kServidoresDemo);
    }
    void SetUp() override {
        TesteComBanco::SetUp();
        if (IsSkipped()) return;
        if (auto* a = qobject_cast<app::AplicacaoCadastro*>(qApp)) a->defineDialogos(&m_dialogos);
        m_config = nucleo::Configuracao::padrao();
        m_config.banco = banco().configuracao();
        m_mapa = std::make_unique<MapaUnidades>(conexao());
        for (auto it = m_mapa->porMatricula.cbegin(); it != m_mapa->porMatricula.cend(); ++it)
            if (it.value() != kUnidadeDaSessao) {
                m_matriculaDeOutraUnidade = it.key();
                break;
            }
    }
    void TearDown() override {
        if (auto* a = qobject_cast<app::AplicacaoCadastro*>(qApp)) a->defineDialogos(nullptr);
        TesteComBanco::TearDown();
    }

    // The campus a value of a tying column points to; 0 when it names no
    // servant or sector (a pensioner's registration, a pseudo-row).
    int unidadeDe(Vinculo vinculo, const QVariant& valor) const {
        if (valor.isNull()) return 0;
        bool ok = false;
        const qlonglong v = valor.toLongLong(&ok);
        if (!ok || v <= 0) return 0;
        switch (vinculo) {
            case Vinculo::Unidade:
                return int(v);
            case Vinculo::Servidor:
                return m_mapa->porServidor.value(v);
            case Vinculo::Matricula:
                return m_mapa->porMatricula.value(v);
            case Vinculo::Setor:
                return m_mapa->porSetor.value(v);
        }
        return 0;
    }

    // Reads every row of every open dataset of the main connection and notes
    // each row of another campus (once per dataset and column).
    void verificarDatasets(const QString& momento) {
        for (db::Dataset* d : m_dm->ADOConnecOracle().datasets()) {
            if (!d->ativo()) continue;
            try {
                d->contagem();
            } catch (const std::exception& e) {
                m_vazamentos << m_sessao.Perfil + ": " + m_classe + " (" + momento +
                                    "): reading failed: " + e.what();
                continue;
            }
            for (const auto& [coluna, vinculo] : colunasDeUnidade()) {
                db::Campo* campo = d->procurarCampo(coluna);
                if (!campo) continue;
                const int indice = campo->indice();
                int fora = 0;
                QVariant exemplo;
                for (int linha = 0; linha < d->linhasLidas(); ++linha) {
                    const QVariant v = d->valorNaLinha(linha, indice);
                    const int unidade = unidadeDe(vinculo, v);
                    if (unidade != 0 && unidade != kUnidadeDaSessao) {
                        if (fora++ == 0) exemplo = v;
                    }
                }
                const QString onde =
                    m_sessao.Perfil + '|' + m_classe + '|' + coluna + '|' + d->sql();
                if (fora > 0 && !excecoes().contains(m_classe) && !m_vistos.contains(onde)) {
                    m_vistos.insert(onde);
                    m_vazamentos << QStringLiteral(
                                        "%1 (%2): %3 row(s) of other campuses by %4 "
                                        "(e.g. %5) in: %6")
                                        .arg(m_classe, momento)
                                        .arg(fora)
                                        .arg(coluna, exemplo.toString(),
                                             d->sql().simplified().left(160));
                }
            }
        }
    }

    // What a modal window opened from the window under test does in the walk:
    // a search runs with its defaults (which find every record), then every
    // dataset is read; any other window (preview, export, question) is read
    // as it stands and closed.
    int percorrerModal(QWidget& w) {
        if (auto* p = qobject_cast<framework::TfrmPesquisaTabelas*>(&w)) {
            p->pesquisar();
            ++m_pesquisasEmTabela;
            verificarDatasets("table search " + w.windowTitle());
            return 0;
        }
        if (auto* p = qobject_cast<framework::TFpesqPadrao*>(&w)) {
            teste::localizarTodos(*p);
            ++m_pesquisasPadrao;
            verificarDatasets("standard search " + w.windowTitle());
            p->fechar();
            return 0;
        }
        ++m_outrasModais;
        verificarDatasets("modal " + QString::fromLatin1(w.metaObject()->className()));
        return 0;
    }

    // The modes of a window: what its option buttons (not those that edit a
    // record's field) and its pages choose. Each is named for the report of
    // what was walked, and chosen by the function beside it.
    static QList<QPair<QString, std::function<void()>>> modos(QWidget& janela) {
        QList<QPair<QString, std::function<void()>>> r{{QStringLiteral("inicial"), [] {}}};
        for (QRadioButton* b : janela.findChildren<QRadioButton*>()) {
            bool deCampo = false;
            for (QObject* o = b->parent(); o && o != &janela; o = o->parent())
                deCampo = deCampo || qobject_cast<ui::GrupoOpcoes*>(o) != nullptr;
            if (deCampo) continue;
            QPointer<QRadioButton> p = b;
            r.append({b->text(), [p] {
                          if (p && p->isEnabled()) p->click();
                      }});
        }
        for (QTabWidget* t : janela.findChildren<QTabWidget*>())
            for (int i = 0; i < t->count(); ++i) {
                QPointer<QTabWidget> p = t;
                r.append({t->tabText(i), [p, i] {
                              if (p && p->isTabEnabled(i)) p->setCurrentIndex(i);
                          }});
            }
        return r;
    }

    // What a box asks for, by its label (a label whose buddy it is) or by the
    // group it is alone in.
    static QString rotuloDe(QLineEdit& caixa) {
        for (QLabel* l : caixa.window()->findChildren<QLabel*>())
            if (l->buddy() == &caixa) return l->text();
        if (auto* grupo = qobject_cast<QGroupBox*>(caixa.parentWidget());
            grupo && grupo->findChildren<QLineEdit*>().size() == 1)
            return grupo->title();
        return {};
    }

    // Plausible input in the empty boxes of a name range ("A" to "ZZZ", which
    // holds every name) and of a registration number (a servant of another
    // campus, who must not be found).
    void preencherEntradas(QWidget& janela) {
        for (QLineEdit* caixa : janela.findChildren<QLineEdit*>()) {
            if (!caixa->isVisibleTo(&janela) || !caixa->isEnabled() || caixa->isReadOnly() ||
                !caixa->text().isEmpty())
                continue;
            QString rotulo = rotuloDe(*caixa).toLower();
            rotulo.remove('&');
            if (rotulo.contains(QStringLiteral("nome")) &&
                rotulo.contains(QStringLiteral("inicial")))
                caixa->setText(QStringLiteral("A"));
            else if (rotulo.contains(QStringLiteral("nome")) &&
                     rotulo.contains(QStringLiteral("final")))
                caixa->setText(QStringLiteral("ZZZ"));
            else if (rotulo.contains(QStringLiteral("matr")))
                caixa->setText(QString::number(m_matriculaDeOutraUnidade));
        }
    }

    // Buttons and actions of a window that only read: searches, reports,
    // exports.
    static bool soLeitura(const QString& texto) {
        static const QRegularExpression r(
            QStringLiteral("^(pesq|localizar|consult|imprim|export|visualiz|gerar|mostrar)"),
            QRegularExpression::CaseInsensitiveOption);
        QString t = texto;
        t.remove('&');
        return r.match(t.trimmed()).hasMatch();
    }

    void percorrerJanela(const QString& classe, const nucleo::RegistroJanelas& registro) {
        m_classe = classe;
        m_dialogos.janela = m_sessao.Perfil + ": " + classe;
        m_dm = std::make_unique<nucleo::TDM>(m_config, catalogo());
        nucleo::ContextoJanela contexto{*m_dm,      m_sessao, m_dialogos,
                                        m_executor, m_config, m_campoNome};
        ExportacaoDoPercurso exportacao;
        exportacao.aoExportar = [&](db::Dataset&) {
            ++m_exportacoes;
            verificarDatasets("export");
        };
        contexto.exportacao = &exportacao;
        m_executor.defineInterceptador([this](QWidget& w) { return percorrerModal(w); });

        QPointer<QWidget> janela = registro.criar(classe, contexto);
        ASSERT_TRUE(janela) << classe.toStdString();
        janela->show();
        QCoreApplication::processEvents();
        verificarDatasets("shown");

        for (const auto& [modo, escolher] : modos(*janela)) {
            if (!janela) break;
            escolher();
            QCoreApplication::processEvents();
            if (!janela) break;
            preencherEntradas(*janela);
            m_modosPercorridos.insert(classe + '|' + modo);
            percorrerComandos(*janela, modo);
        }
        m_executor.defineInterceptador({});
        if (janela) {
            janela->close();
            delete janela.data();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_dm.reset();
    }

    // The read-only commands of a window in its current mode.
    void percorrerComandos(QWidget& janela, const QString& modo) {
        QPointer<QWidget> viva = &janela;
        if (auto* filtro = qobject_cast<reports::TMasterRelatorio*>(&janela)) {
            for (auto destino : {reports::TMasterRelatorio::Destino::Exportar,
                                 reports::TMasterRelatorio::Destino::Imprimir}) {
                if (!viva) break;
                filtro->executar(destino);
                verificarDatasets("report run (" + modo + ")");
            }
            return;
        }
        QList<QObject*> comandos;
        for (QAbstractButton* b : janela.findChildren<QAbstractButton*>())
            if (soLeitura(b->text()) || soLeitura(b->toolTip())) comandos << b;
        for (QAction* a : janela.findChildren<QAction*>())
            if (soLeitura(a->text())) comandos << a;
        for (QObject* o : comandos) {
            QPointer<QObject> alvo = o;
            if (!viva || !alvo) break;
            if (auto* b = qobject_cast<QAbstractButton*>(o); b && b->isEnabled()) b->click();
            if (auto* a = qobject_cast<QAction*>(o); a && a->isEnabled()) a->trigger();
            QCoreApplication::processEvents();
            if (!alvo) continue;
            verificarDatasets("after " +
                              (qobject_cast<QAbstractButton*>(o)
                                   ? qobject_cast<QAbstractButton*>(o)->text()
                                   : qobject_cast<QAction*>(o)->text()) +
                              " (" + modo + ")");
        }
    }

    // Walks every registered window as a "U" and then a "C" user of the
    // session's campus (`entrarComo`, when given, logs each profile in).
    void percorrerTodasAsJanelas(const std::function<void(const QString& perfil)>& entrarComo);

    DialogosDoPercurso m_dialogos;
    ui::ExecutorJanelas m_executor;
    nucleo::Configuracao m_config;
    nucleo::Sessao m_sessao{2, 1, kUnidadeDaSessao, "ESTACAO01", "U", "2"};
    QString m_campoNome;
    std::unique_ptr<nucleo::TDM> m_dm;
    std::unique_ptr<MapaUnidades> m_mapa;
    QString m_classe;
    QStringList m_vazamentos;
    QSet<QString> m_vistos;            // class, column and statement already reported
    QSet<QString> m_modosPercorridos;  // "class|mode"
    qlonglong m_matriculaDeOutraUnidade = 0;
    // What the walk did, so that it cannot silently stop doing it.
    int m_pesquisasEmTabela = 0, m_pesquisasPadrao = 0, m_exportacoes = 0, m_outrasModais = 0;
};

TEST_F(EscopoUnidadeTest, DemoTemServidoresEmTodasAsUnidades) {
    const int unidades = conexao().valor("SELECT COUNT(*) FROM VORK_UNIDADES").toInt();
    const int comServidores =
        conexao().valor("SELECT COUNT(DISTINCT CODUNIDADE) FROM VORK_SERVIDORES").toInt();
    EXPECT_GE(unidades, 3);
    EXPECT_EQ(comServidores, unidades);
}

// As a profile-"U" user, and as a read-only "C" user (held to the campus
// alike), of campus 2.
TEST_F(EscopoUnidadeTest, PerfilUNaoVeLinhasDeOutrasUnidadesEmNenhumaJanela) {
    percorrerTodasAsJanelas({});
}

// The same walk with each user logged in as a PostgreSQL role of their own
// (autenticacao=por_usuario): the server's grants, row security and views
// let every window work, and hold it to the campus as well.
TEST_F(EscopoUnidadeTest, PerfilUNaoVeLinhasDeOutrasUnidadesComPapelProprio) {
    if (!ehPostgres()) GTEST_SKIP() << "papéis por usuário existem somente no PostgreSQL";
    // A servant of the session's campus for each profile, authorised and
    // given a role by the DBA's synchronisation.
    QHash<QString, int> usuarios;  // profile: person
    QSqlQuery q = conexao().executar(
        "SELECT U.CODUSUARIO FROM VORK_USUARIOS U JOIN VORK_SERVIDORES S ON S.CODSERVIDOR = "
        "U.CODUSUARIO WHERE S.CODUNIDADE = :U AND NOT EXISTS (SELECT 1 FROM VORK_AUTAPLICACOES A "
        "WHERE A.CODUSUARIO = U.CODUSUARIO) ORDER BY U.CODUSUARIO LIMIT 2",
        {{"U", kUnidadeDaSessao}});
    for (const char* perfil : {"U", "C"}) {
        ASSERT_TRUE(q.next());
        conexao().executar(
            "INSERT INTO VORK_AUTAPLICACOES (CODAPLICACAO, CODUSUARIO, PERFIL) VALUES (:A, :C, :P)",
            {{"A", app::kCodAplicacaoDemo}, {"C", q.value(0)}, {"P", QString::fromLatin1(perfil)}});
        usuarios.insert(perfil, q.value(0).toInt());
    }
    const teste::PapeisDeTeste papeis(conexao(), app::kExecutavelDemo, QStringLiteral("senha-1"));
    percorrerTodasAsJanelas([&](const QString& perfil) {
        m_sessao.CodUsuario = usuarios.value(perfil);
        m_config.usarPapelDoUsuario(papeis.papel(m_sessao.CodUsuario), papeis.senha());
    });
}

void EscopoUnidadeTest::percorrerTodasAsJanelas(
    const std::function<void(const QString& perfil)>& entrarComo) {
    nucleo::RegistroJanelas registro;
    app::registrarJanelasDoPrograma(registro);
    QStringList classes = registro.classes();
    classes.sort();
    ASSERT_FALSE(classes.isEmpty());
    for (auto it = excecoes().cbegin(); it != excecoes().cend(); ++it)
        EXPECT_TRUE(registro.conhece(it.key())) << it.key().toStdString() << " is not registered";
    for (const char* perfil : {"U", "C"}) {
        m_sessao.Perfil = QString::fromLatin1(perfil);
        if (entrarComo) entrarComo(m_sessao.Perfil);
        for (const QString& classe : classes) {
            SCOPED_TRACE(std::string(perfil) + ": " + classe.toStdString());
            percorrerJanela(classe, registro);
        }
    }
    EXPECT_TRUE(m_vazamentos.isEmpty()) << m_vazamentos.join("\n").toStdString();
    // Searches of both kinds ran, reports were exported and previewed.
    EXPECT_GE(m_pesquisasEmTabela, 3);
    EXPECT_GE(m_pesquisasPadrao, 10);
    EXPECT_GE(m_exportacoes, 10);
    EXPECT_GE(m_outrasModais, 10);
    // Every mode was reached: the sheet by name, the batch's consultation page.
    for (const char* modo :
         {"TFormRelFichaCadastral|Por Nome  (GERAL)",
          "TFormRelFichaCadastralPension|Por Nome  (GERAL)", "TFormCadRemessasServidores|CONSULTA"})
        EXPECT_TRUE(m_modosPercorridos.contains(QString::fromUtf8(modo))) << modo;
    EXPECT_TRUE(m_dialogos.erros.isEmpty()) << m_dialogos.erros.join("\n").toStdString();
}

}  // namespace

namespace {

// The shared lists of the data module as each profile opens them: "A" sees
// every campus, its servants and sectors; the other profiles only their own.
TEST_F(EscopoUnidadeTest, ListasCompartilhadasPorPerfil) {
    const int unidades = conexao().valor("SELECT COUNT(*) FROM VORK_UNIDADES").toInt();
    const int servidores = conexao().valor("SELECT COUNT(*) FROM RECH_VW_SERVIDORES").toInt();
    const int setores =
        conexao().valor("SELECT COUNT(*) FROM VORK_VW_SETORES WHERE SITUACAO='ATIVO'").toInt();
    const int servidoresDaUnidade =
        conexao()
            .valor(
                "SELECT COUNT(*) FROM RECH_VW_SERVIDORES V JOIN VORK_SERVIDORES S ON "
                "S.CODSERVIDOR = V.CODUSUARIO WHERE S.CODUNIDADE = :U",
                {{"U", kUnidadeDaSessao}})
            .toInt();
    const int setoresDaUnidade =
        conexao()
            .valor(
                "SELECT COUNT(*) FROM VORK_VW_SETORES WHERE SITUACAO='ATIVO' AND "
                "CODUNIDADE = :U",
                {{"U", kUnidadeDaSessao}})
            .toInt();
    ASSERT_GT(servidoresDaUnidade, 0);
    ASSERT_LT(servidoresDaUnidade, servidores);
    const struct {
        const char* perfil;
        int unidades, nomes, setores;  // rows, pseudo-rows included
    } casos[] = {
        {"A", unidades + 1, servidores + 1, setores},
        {"U", 1, servidoresDaUnidade + 1, setoresDaUnidade},
        {"C", 1, servidoresDaUnidade + 1, setoresDaUnidade},
        {"X", 1, servidoresDaUnidade + 1, setoresDaUnidade},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.perfil);
        nucleo::TDM dm(m_config, catalogo());
        const nucleo::Sessao sessao{2, 1, kUnidadeDaSessao, "ESTACAO01", c.perfil, "2"};
        dm.abrirUnidades(sessao);
        dm.abrirNomesServidores(sessao);
        dm.abrirSetores(sessao);
        EXPECT_EQ(dm.QryUnidades.contagem(), c.unidades);
        EXPECT_EQ(dm.qryServidoresOrd.contagem(), c.nomes);
        EXPECT_EQ(dm.QryServidoresDesc.contagem(), c.nomes);
        EXPECT_EQ(dm.QSetores.contagem(), c.setores);
        // The pseudo-row first, then the names in opposite orders.
        EXPECT_EQ(dm.qryServidoresOrd.valor("NUMMATRIC").toInt(), -1);
        EXPECT_EQ(dm.QryServidoresDesc.valor("NUMMATRIC").toInt(), -1);
        dm.qryServidoresOrd.irPara(1);
        dm.QryServidoresDesc.irPara(c.nomes - 1);
        EXPECT_EQ(dm.qryServidoresOrd.valor("NOME"), dm.QryServidoresDesc.valor("NOME"));
    }
}

}  // namespace
