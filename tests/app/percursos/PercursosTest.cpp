// Proven by walks, not by examples. Both walks go over the program's window
// registry and each window's command tables, so a window or a command added
// later is walked without a new test.
//
// Read-only: as a profile-"C" user, every registered window (and every
// window the servant window's named commands open) is shown and every
// command it offers, action or button, is triggered with plausible input and
// every question answered Sim; no row of the database may change.
//
// Refused saves: as a profile-"A" user, for every command that writes (its
// effect ui::Efeito::Gravacao), reached the way a user reaches it (the
// command that starts an edit, plausible input), the database refuses the
// write, on the statement or at the commit. Nothing may be written, no
// transaction stay open, an error be told and nothing be said saved; the
// window either still edits what was typed or shows exactly what the
// database holds. With the refusal gone, the same command must then write:
// the window's rules and commands still work.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QLoggingCategory>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <memory>
#include <optional>

#include "app/AplicacaoCadastro.h"
#include "app/JanelasDoPrograma.h"
#include "app/comum/Percurso.h"
#include "app/comum/ProgramaEmTeste.h"
#include "app/demo/Demo.h"
#include "app/demo/InicializacaoBanco.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/RegistroJanelas.h"
#include "nucleo/TDM.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ExecutorJanelas.h"
#include "servants/academico/EsquemaAcademico.h"
#include "support/BancoDeTeste.h"
#include "support/RecusaDoBanco.h"
#include "support/nucleo/PapeisDeTeste.h"

using namespace rh;
using Tipo = ui::Dialogos::TipoMensagem;

namespace {

constexpr int kServidoresDemo = 80;  // servants on every campus, as the campus walk has

// Commands that end the window: triggered last, if at all.
bool fechaAJanela(const QString& texto) {
    QString t = texto;
    t.remove(QLatin1Char('&'));
    t = t.trimmed().toLower();
    return t == QLatin1String("fechar") || t == QLatin1String("sair") ||
           t == QLatin1String("exit") || t == QLatin1String("retornar texto");
}

class PercursoTest : public teste::ProgramaEmTeste {
protected:
    PercursoTest() : ProgramaEmTeste({QStringLiteral("C"), kServidoresDemo, true}) {}
    void SetUp() override {
        ProgramaEmTeste::SetUp();
        if (IsSkipped()) return;
        m_executor.defineInterceptador([this](QWidget& w) { return modal(w); });
    }
    void TearDown() override {
        m_executor.defineInterceptador({});
        fecharJanela();
        ProgramaEmTeste::TearDown();
    }

    // As a read-only user no command of any window changes a row: every
    // action and button is triggered, with plausible input, every question
    // answered Sim.
    void percorrerComoConsulta() {
        m_sessao.Perfil = QStringLiteral("C");
        m_andarNasModais = true;
        QStringList classes = m_registro.classes();
        classes.sort();
        QByteArray antes = resumoDosBancos();
        for (const QString& classe : classes) {
            SCOPED_TRACE(classe.toStdString());
            QWidget* janela = abrirJanela(classe);
            ASSERT_TRUE(janela);
            acionarTudo(*janela, classe);
            fecharJanela();
            const QByteArray depois = resumoDosBancos();
            EXPECT_EQ(depois, antes) << classe.toStdString() << " changed the database";
            antes = depois;
        }
        // The windows the servant window opens for its loaded servant, by name.
        const qlonglong servidor =
            conexao()
                .valor(QStringLiteral("SELECT MIN(S.CODSERVIDOR) FROM VORK_SERVIDORES S JOIN "
                                      "RECH_LOTACOES L ON L.CODSERVIDOR = S.CODSERVIDOR AND "
                                      "L.SITUACAO = 'A' WHERE S.CODUNIDADE = 2"))
                .toLongLong();
        ASSERT_GT(servidor, 0);
        for (const QString& nome : m_registro.acoes()) {
            SCOPED_TRACE(nome.toStdString());
            m_dialogos.limpar();
            m_registro.executarAcao(nome, *m_contexto, {nullptr, servidor});
            EXPECT_EQ(resumoDosBancos(), antes) << nome.toStdString() << " changed the database";
        }
        EXPECT_GE(m_acionados, 300) << "the walk stopped triggering commands";
    }

    db::Conexao& principal() { return m_dm->ADOConnecOracle(); }
    // The program's database and the academic system's.
    QByteArray resumoDosBancos() {
        return teste::resumoDoBanco(conexao()) + teste::resumoDoBanco(*m_academico);
    }

    QWidget* abrirJanela(const QString& classe) {
        fecharJanela();
        m_dialogos.limpar();
        m_janela = m_registro.criar(classe, *m_contexto);
        if (!m_janela) return nullptr;
        m_janela->setAttribute(Qt::WA_DeleteOnClose, false);
        m_janela->show();
        QCoreApplication::processEvents();
        return m_janela;
    }
    void fecharJanela() {
        if (!m_janela) return;
        m_dialogos.respostaTresVias = ui::Dialogos::Resposta::Nao;
        m_janela->close();
        delete m_janela.data();
        m_dialogos.respostaTresVias = ui::Dialogos::Resposta::Sim;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A window a command opens modally: searches answer; while walking
    // read-only, another window has its own commands walked too.
    int modal(QWidget& w) {
        if (m_andarNasModais && !qobject_cast<QDialog*>(&w) && m_profundidadeModal == 0) {
            ++m_profundidadeModal;
            acionarTudo(w, QString::fromLatin1(w.metaObject()->className()));
            --m_profundidadeModal;
            return 0;
        }
        return teste::responderModal(w);
    }

    // Every command the window offers, actions and buttons, once each, with
    // plausible input; the ones that close the window last.
    void acionarTudo(QWidget& janela, const QString& onde) {
        QPointer<QWidget> alvo = &janela;
        QList<QPointer<QObject>> comandos, ultimos;
        for (QAction* a : janela.findChildren<QAction*>()) {
            if (a->isSeparator() || a->menu()) continue;
            (fechaAJanela(a->text()) ? ultimos : comandos) << a;
        }
        for (QAbstractButton* b : janela.findChildren<QAbstractButton*>()) {
            auto* ferramenta = qobject_cast<QToolButton*>(b);
            if (ferramenta && ferramenta->defaultAction()) continue;  // its action is walked
            if (auto* p = qobject_cast<QPushButton*>(b); p && p->menu()) continue;
            // The toolkit's own parts: a tool bar's overflow button opens a
            // menu of the actions walked above.
            if (b->objectName().startsWith(QLatin1String("qt_"))) continue;
            (fechaAJanela(b->text()) ? ultimos : comandos) << b;
        }
        // Twice: the choices the first round made (report kinds, options)
        // are in force for the second.
        for (const QPointer<QObject>& o : comandos + comandos + ultimos) {
            if (!alvo) break;
            if (!o) continue;
            QString nome;
            if (auto* a = qobject_cast<QAction*>(o.data())) {
                if (!a->isEnabled() || !a->isVisible()) continue;
                nome = a->text();
                teste::preencherRegistros(*alvo);
                a->trigger();
            } else if (auto* b = qobject_cast<QAbstractButton*>(o.data())) {
                if (!b->isEnabled() || !b->isVisible()) continue;
                nome = b->text();
                teste::preencherRegistros(*alvo);
                b->click();
            }
            QCoreApplication::processEvents();
            ++m_acionados;
            if (qEnvironmentVariableIsSet("RH_PERCURSO_MOSTRAR"))
                qInfo().noquote() << onde << "/" << nome << "->" << m_dialogos.todas().left(200);
            if (principal().emTransacao() || principal().ProfundidadeTransacao() != 0)
                ADD_FAILURE() << onde.toStdString() << " / " << nome.toStdString()
                              << ": a transaction stays open after the command";
            // A read-only session can neither start an edit nor write.
            if (alvo && m_sessao.somenteConsulta())
                for (ui::Efeito e : {ui::Efeito::Edicao, ui::Efeito::Gravacao})
                    for (QAction* a : teste::comandosComEfeito(*alvo, e))
                        if (a->isEnabled())
                            ADD_FAILURE()
                                << onde.toStdString() << ": "
                                << teste::nomeDoComando(a).toStdString()
                                << " is enabled for profile C (after " << nome.toStdString() << ")";
        }
    }

    QPointer<QWidget> m_janela;
    bool m_andarNasModais = false;
    int m_profundidadeModal = 0;
    int m_acionados = 0;
};

// ---------------------------------------------------------------- read-only

// As a read-only user no command of any window changes a row: every action
// and button is triggered, with plausible input, every question answered Sim.
TEST_F(PercursoTest, PerfilConsultaNaoMudaNenhumaLinhaEmNenhumaJanela) {
    percorrerComoConsulta();
}

// The same as a profile-"C" user logged in as a PostgreSQL role of their own
// (autenticacao=por_usuario): every window works through the server's grants,
// and still nothing changes.
TEST_F(PercursoTest, PerfilConsultaComPapelProprioNaoMudaNenhumaLinha) {
    if (!ehPostgres()) GTEST_SKIP() << "papéis por usuário existem somente no PostgreSQL";
    const int consulta =
        conexao()
            .valor(QStringLiteral(
                "SELECT MIN(S.CODSERVIDOR) FROM VORK_SERVIDORES S WHERE S.CODUNIDADE = 2 AND NOT "
                "EXISTS (SELECT 1 FROM VORK_AUTAPLICACOES A WHERE A.CODUSUARIO = S.CODSERVIDOR)"))
            .toInt();
    conexao().executar(
        QStringLiteral("INSERT INTO VORK_AUTAPLICACOES (CODAPLICACAO, CODUSUARIO, "
                       "PERFIL) VALUES (:A, :C, 'C')"),
        {{QStringLiteral("A"), app::kCodAplicacaoDemo}, {QStringLiteral("C"), consulta}});
    const teste::PapeisDeTeste papeis(conexao(), app::kExecutavelDemo, QStringLiteral("senha-1"));
    m_sessao.CodUsuario = consulta;
    m_config.usarPapelDoUsuario(papeis.papel(consulta), papeis.senha());
    m_contexto.reset();
    m_dm = std::make_unique<nucleo::TDM>(m_config, catalogo());
    m_contexto = std::make_unique<nucleo::ContextoJanela>(
        nucleo::ContextoJanela{*m_dm, m_sessao, m_dialogos, m_executor, m_config, m_campoNome});
    EXPECT_EQ(principal().valor(QStringLiteral("SELECT session_user")).toString(),
              papeis.papel(consulta));
    percorrerComoConsulta();
    fecharJanela();
    m_contexto.reset();
    m_dm.reset();
}

// ---------------------------------------------------------------- refused saves

namespace {

// Every statement the database refuses is written to the "rh.db" log: the
// walk counts them to know that a command reached the database (a window
// may tell a refusal in its own words, without the driver's text).
int g_falhasDoBanco = 0;
QtMessageHandler g_registroAnterior = nullptr;
void contarFalhasDoBanco(QtMsgType tipo, const QMessageLogContext& contexto,
                         const QString& mensagem) {
    if (contexto.category && qstrcmp(contexto.category, "rh.db") == 0) {
        ++g_falhasDoBanco;
        return;
    }
    if (g_registroAnterior) g_registroAnterior(tipo, contexto, mensagem);
}

// A command found again in a new window of the same class.
struct Marca {
    int id;
    QString texto;
    QString lugar;  // where its table sits in the window (teste::lugarDoComando)
    bool operator==(const Marca&) const = default;
};

Marca marcar(const QAction* a) {
    return {a->property(ui::kPropriedadeComando).toInt(), a->text(), teste::lugarDoComando(a)};
}

QAction* achar(QWidget& janela, const Marca& m) {
    for (QAction* a : janela.findChildren<QAction*>())
        if (a->property(ui::kPropriedadeComando).isValid() && marcar(a) == m) return a;
    return nullptr;
}

}  // namespace

class RecusaTest : public PercursoTest {
protected:
    void SetUp() override {
        PercursoTest::SetUp();
        if (IsSkipped()) return;
        m_sessao.Perfil = QStringLiteral("A");
        m_sessao.CodUnidade = 1;
        // The demo makes nearly every servant the head of a sector: half of
        // them are relieved, so that a new head record and a hand-over find
        // servants who head nothing and sectors without a head.
        conexao().executar(QStringLiteral(
            "UPDATE RECH_RESPONSAVEIS SET SITUACAO = 'DESLIGADO', DATAEXCLUSAO = DATAINCLUSAO "
            "WHERE SITUACAO = 'ATIVO' AND CODRESPONSAVEL % 2 = 0"));
        QLoggingCategory::setFilterRules(QStringLiteral("rh.db=true"));
        g_registroAnterior = qInstallMessageHandler(contarFalhasDoBanco);
    }
    void TearDown() override {
        if (g_registroAnterior) qInstallMessageHandler(g_registroAnterior);
        g_registroAnterior = nullptr;
        QLoggingCategory::setFilterRules(QStringLiteral("rh.db=false"));
        PercursoTest::TearDown();
    }

    // What a user does before a window's writing commands are reachable: a
    // window that searches its records first loads one (the search picks its
    // first row); the servant window is also edited once (its dependents'
    // buttons wait for that).
    void preparar(QWidget& janela) {
        const auto disparar = [&janela](const QString& texto) {
            for (QAction* a : janela.findChildren<QAction*>())
                if (a->parent() == &janela && a->text().remove(QLatin1Char('&')) == texto &&
                    a->isEnabled()) {
                    a->trigger();
                    return;
                }
        };
        disparar(QStringLiteral("Pesquisar"));
        if (QString::fromLatin1(janela.metaObject()->className()).endsWith("TForm_CadServidores")) {
            disparar(QStringLiteral("Editar"));
            disparar(QStringLiteral("Cancelar"));
        }
        m_dialogos.limpar();
    }

    // Starts an edit as a user does: the command, plausible input, then the
    // choices the edit opened (the searches that fill a servant, a sector, a
    // city: commands that read and were disabled before), then input again.
    void editarComoUsuario(QWidget& janela, QAction* editar) {
        QList<QAction*> antes;
        for (QAction* a : teste::comandosComEfeito(janela, ui::Efeito::Consulta))
            if (a->isEnabled()) antes << a;
        editar->trigger();
        // A new record gets every input; a stored one a changed text, its
        // empty fields left as they were (an exit date would close it).
        bool novo = false;
        for (const db::Dataset* d : principal().datasets())
            novo = novo || d->estado() == db::EstadoDataset::Inserindo;
        teste::preencherPlausivel(
            janela, novo ? teste::Preenchimento::VaziosEUmTexto : teste::Preenchimento::UmTexto);
        for (QAction* a : teste::comandosComEfeito(janela, ui::Efeito::Consulta))
            if (a->isEnabled() && !antes.contains(a) && !fechaAJanela(a->text())) {
                a->trigger();
                if (qEnvironmentVariableIsSet("RH_PERCURSO_MOSTRAR"))
                    qInfo().noquote() << "escolha:" << a->text();
            }
        teste::preencherPlausivel(
            janela, novo ? teste::Preenchimento::Vazios : teste::Preenchimento::UmTexto);
    }

    // How the walk gets a window to act on: it opens one, hands it to the
    // visitor and closes it. A registered class is created through the
    // registry; a named command (the servant window's Lotação, Chefias,
    // Licenças) opens its window modally for a servant.
    using Visitante = std::function<void(QWidget&)>;
    using Origem = std::function<void(const Visitante&)>;

    Origem daClasse(const QString& classe) {
        return [this, classe](const Visitante& visitar) {
            QWidget* j = abrirJanela(classe);
            ASSERT_TRUE(j) << classe.toStdString();
            preparar(*j);
            visitar(*j);
            fecharJanela();
        };
    }
    Origem daAcao(const QString& nome, qlonglong servidor) {
        return [this, nome, servidor](const Visitante& visitar) {
            bool visitada = false;
            m_executor.defineInterceptador([&](QWidget& w) {
                if (visitada || qobject_cast<QDialog*>(&w)) return teste::responderModal(w);
                visitada = true;
                w.show();
                QCoreApplication::processEvents();
                m_dialogos.limpar();
                visitar(w);
                m_dialogos.respostaTresVias = ui::Dialogos::Resposta::Nao;
                w.close();
                m_dialogos.respostaTresVias = ui::Dialogos::Resposta::Sim;
                return 0;
            });
            m_registro.executarAcao(nome, *m_contexto, {nullptr, servidor});
            m_executor.defineInterceptador([this](QWidget& w) { return modal(w); });
        };
    }
    // Every origin of windows: the registered classes, then the named
    // commands for a servant with an assignment on the session's campus.
    QList<QPair<QString, Origem>> origens() {
        QList<QPair<QString, Origem>> r;
        // RH_PERCURSO_JANELA=<name> walks only that window (while mending one).
        const QString so = qEnvironmentVariable("RH_PERCURSO_JANELA");
        QStringList classes = m_registro.classes();
        classes.sort();
        for (const QString& c : classes)
            if (so.isEmpty() || c == so) r.append({c, daClasse(c)});
        const qlonglong servidor =
            conexao()
                .valor(QStringLiteral(
                           "SELECT MIN(S.CODSERVIDOR) FROM VORK_SERVIDORES S JOIN RECH_LOTACOES L "
                           "ON L.CODSERVIDOR = S.CODSERVIDOR AND L.SITUACAO = 'A' WHERE "
                           "S.CODUNIDADE = :U"),
                       {{QStringLiteral("U"), m_sessao.CodUnidade}})
                .toLongLong();
        QStringList acoes = m_registro.acoes();
        acoes.sort();
        for (const QString& a : acoes)
            if (so.isEmpty() || a == so) r.append({a, daAcao(a, servidor)});
        return r;
    }

    // The database refuses the write of `gravar` (reached from `editar`, when
    // given); then, without the refusal, the same command must write.
    // Returns whether the retried command wrote. When the window's own
    // checks stop the command before it writes (the rows the searches
    // picked do not fit: a servant who already heads a sector), the walk
    // tries again with the searches picking the next rows.
    bool provarRecusa(const QString& onde, const Origem& origem, const std::optional<Marca>& editar,
                      const Marca& gravar, teste::MomentoRecusa momento) {
        SCOPED_TRACE(
            QString(onde + " / " + (editar ? editar->texto + " + " : QString()) + gravar.texto)
                .toStdString());
        bool gravou = false, alcancou = false, repetiu = false;
        const int tentativas = editar ? 10 : 3;
        for (int tentativa = 0; tentativa < tentativas && !alcancou; ++tentativa) {
            teste::defineLinhaDasPesquisas(tentativa);
            origem([&](QWidget& janela) {
                alcancou =
                    provarRecusaNaJanela(onde, janela, editar, gravar, momento, gravou, repetiu);
            });
            // A window opened on one record (the servant's assignment) that
            // dropped the edit is opened again, as the user would.
            if (alcancou && !repetiu)
                origem([&](QWidget& janela) {
                    const QByteArray antes = resumoDosBancos();
                    QAction* g = alcancar(janela, editar, gravar);
                    if (!g) return;
                    m_dialogos.limpar();
                    g->trigger();
                    QCoreApplication::processEvents();
                    gravou = resumoDosBancos() != antes;
                });
        }
        teste::defineLinhaDasPesquisas(0);
        return gravou;
    }

    // The writing command, reached the way a user reaches it (the edit that
    // leads to it first, when there is one); null when it is not enabled.
    QAction* alcancar(QWidget& janela, const std::optional<Marca>& editar, const Marca& gravar) {
        if (editar) {
            QAction* e = achar(janela, *editar);
            if (!e || !e->isEnabled()) return nullptr;
            editarComoUsuario(janela, e);
        }
        QAction* g = achar(janela, gravar);
        return g && g->isEnabled() ? g : nullptr;
    }

    bool provarRecusaNaJanela(const QString& onde, QWidget& janela,
                              const std::optional<Marca>& editar, const Marca& gravar,
                              teste::MomentoRecusa momento, bool& gravou, bool& repetiu) {
        QPointer<QWidget> viva = &janela;
        repetiu = false;
        QAction* g = alcancar(janela, editar, gravar);
        if (!g && qEnvironmentVariableIsSet("RH_PERCURSO_MOSTRAR"))
            qInfo().noquote() << "comando não habilitado:" << onde << gravar.texto
                              << m_dialogos.todas().left(300);
        if (!g) return false;
        const teste::Digitado digitado = teste::registrosEmEdicao(principal());
        const QByteArray antes = resumoDosBancos();
        bool alcancou = false;
        {
            teste::RecusaDoBanco recusa(conexao());
            recusa.recusarTodas(momento);
            teste::RecusaDoBanco recusaAcademica(*m_academico);
            recusaAcademica.recusarTodas(momento);
            m_dialogos.limpar();
            const int falhasAntes = g_falhasDoBanco;
            g->trigger();
            QCoreApplication::processEvents();
            const bool recusado = g_falhasDoBanco > falhasAntes;
            EXPECT_EQ(resumoDosBancos(), antes) << "written although refused";
            EXPECT_FALSE(principal().emTransacao()) << "a transaction stays open";
            EXPECT_EQ(principal().ProfundidadeTransacao(), 0);
            // The window's own checks may stop the command before it writes
            // (a required field, nothing selected): then there is no refusal
            // to tell. A refused statement in the log says it was reached.
            const QString todas = m_dialogos.todas();
            alcancou = recusado;
            if (alcancou) {
                EXPECT_FALSE(m_dialogos.textos(Tipo::Erro).isEmpty())
                    << "the refusal was not told as an error: " << todas.toStdString();
                EXPECT_TRUE(m_dialogos.textos(Tipo::Informacao).isEmpty())
                    << "told as if done: " << todas.toStdString();
                ++m_recusas;
            }
            const QString diferencas = teste::divergencias(principal(), digitado);
            EXPECT_TRUE(diferencas.isEmpty()) << diferencas.toStdString();
        }
        if (!alcancou && qEnvironmentVariableIsSet("RH_PERCURSO_MOSTRAR"))
            qInfo().noquote() << "não alcançou o banco:" << onde << gravar.texto
                              << m_dialogos.todas().left(300);
        if (!alcancou || !viva) return alcancou;
        // The database accepts again: the same command (reached again if the
        // window gave the edit up) writes.
        m_dialogos.limpar();
        QAction* deNovo = achar(janela, gravar);
        if (!deNovo || !deNovo->isEnabled()) {
            // The window dropped the edit: the user loads the record and
            // edits it again.
            preparar(janela);
            deNovo = alcancar(janela, editar, gravar);
        }
        if (!deNovo) return alcancou;
        repetiu = true;
        deNovo->trigger();
        QCoreApplication::processEvents();
        gravou = resumoDosBancos() != antes;
        if (qEnvironmentVariableIsSet("RH_PERCURSO_MOSTRAR"))
            qInfo().noquote() << "recusa provada:" << onde << "/"
                              << (editar ? editar->texto + " + " : QString()) + gravar.texto
                              << (gravou ? "(gravou depois)" : "(nada gravado depois)")
                              << m_dialogos.todas().left(300);
        if (gravou) {
            EXPECT_TRUE(m_dialogos.textos(Tipo::Erro).isEmpty())
                << m_dialogos.todas().toStdString();
        }
        return alcancou;
    }

    void percorrer(teste::MomentoRecusa momento) {
        QStringList semGravacao;
        for (const auto& [onde, origem] : origens()) {
            // Commands that write from browsing, and the edits that lead to
            // the others.
            QList<Marca> diretas, edicoes;
            origem([&](QWidget& janela) {
                for (QAction* a : teste::comandosComEfeito(janela, ui::Efeito::Gravacao))
                    if (a->isEnabled()) diretas << marcar(a);
                for (QAction* a : teste::comandosComEfeito(janela, ui::Efeito::Edicao))
                    if (a->isEnabled()) edicoes << marcar(a);
            });
            for (const Marca& e : edicoes) {
                // Which writing commands the edit enables.
                QList<Marca> gravacoes;
                origem([&](QWidget& janela) {
                    QAction* acao = achar(janela, e);
                    if (!acao || !acao->isEnabled()) return;
                    editarComoUsuario(janela, acao);
                    for (QAction* a : teste::comandosComEfeito(janela, ui::Efeito::Gravacao))
                        if (a->isEnabled() && !diretas.contains(marcar(a))) gravacoes << marcar(a);
                    if (qEnvironmentVariableIsSet("RH_PERCURSO_MOSTRAR"))
                        for (const Marca& g : gravacoes)
                            qInfo().noquote()
                                << "depois de" << e.texto << e.lugar << ":" << g.texto << g.lugar;
                });
                bool algumaGravou = false;
                for (const Marca& g : gravacoes)
                    algumaGravou = provarRecusa(onde, origem, e, g, momento) || algumaGravou;
                if (!gravacoes.isEmpty() && !algumaGravou) semGravacao << onde + " / " + e.texto;
            }
            for (const Marca& g : diretas) provarRecusa(onde, origem, std::nullopt, g, momento);
        }
        EXPECT_TRUE(semGravacao.isEmpty())
            << "with plausible input these edits never reached the database, so their refusal "
               "proves nothing: "
            << semGravacao.join(", ").toStdString();
        EXPECT_GE(m_recusas, 20) << "the walk stopped reaching writing commands";
    }

    int m_recusas = 0;
};

TEST_F(RecusaTest, GravacaoRecusadaNoComandoNaoGravaNemDizQueGravou) {
    percorrer(teste::MomentoRecusa::Comando);
}

TEST_F(RecusaTest, GravacaoRecusadaNoCommitNaoGravaNemDizQueGravou) {
    percorrer(teste::MomentoRecusa::Commit);
}

// ---------------------------------------------------------------- writes during a servant's edit

// While a servant is being edited, every other window that writes (the
// menu's registries, the servant's own tabs, the windows its buttons open)
// commits its own work: the servant's Cancelar undoes none of it. The
// digests are read on the windows' own connection, which sees what its
// windows wrote whether or not it was committed, so a write that joined the
// servant's edit and was rolled back with it shows as undone.
class EdicaoDoServidorTest : public RecusaTest {
protected:
    // The servant window, loaded and in edit, beside the walked windows.
    QWidget* servidorEmEdicao() {
        m_servidor = m_registro.criar(QStringLiteral("TForm_CadServidores"), *m_contexto);
        m_servidor->setAttribute(Qt::WA_DeleteOnClose, false);
        m_servidor->show();
        preparar(*m_servidor);
        for (QAction* a : m_servidor->findChildren<QAction*>())
            if (a->text() == QLatin1String("Editar") && a->isEnabled()) {
                a->trigger();
                break;
            }
        return m_servidor;
    }
    void cancelarServidor() {
        for (QAction* a : m_servidor->findChildren<QAction*>())
            if (a->text() == QLatin1String("Cancelar") && a->isEnabled() &&
                a->parent() == m_servidor) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "the servant's Cancelar is not enabled";
    }
    void fecharServidor() {
        if (!m_servidor) return;
        m_dialogos.respostaTresVias = ui::Dialogos::Resposta::Nao;
        m_servidor->close();
        delete m_servidor.data();
        m_dialogos.respostaTresVias = ui::Dialogos::Resposta::Sim;
    }
    void TearDown() override {
        fecharServidor();
        RecusaTest::TearDown();
    }
    QPointer<QWidget> m_servidor;
};

TEST_F(EdicaoDoServidorTest, GravacoesDeOutrasJanelasSobrevivemAoCancelarDoServidor) {
    QStringList desfeitas;
    int provadas = 0;
    for (const auto& [onde, origem] : origens()) {
        if (onde == QLatin1String("TForm_CadServidores")) continue;
        QList<Marca> edicoes;
        origem([&](QWidget& janela) {
            for (QAction* a : teste::comandosComEfeito(janela, ui::Efeito::Edicao))
                if (a->isEnabled()) edicoes << marcar(a);
        });
        for (const Marca& e : edicoes) {
            SCOPED_TRACE(QString(onde + " / " + e.texto).toStdString());
            servidorEmEdicao();
            EXPECT_FALSE(principal().emTransacao()) << "the servant's edit holds a transaction";
            QByteArray gravado;
            origem([&](QWidget& janela) {
                QAction* acao = achar(janela, e);
                if (!acao || !acao->isEnabled()) return;
                const QByteArray antes = teste::resumoDoBanco(principal());
                editarComoUsuario(janela, acao);
                for (QAction* g : teste::comandosComEfeito(janela, ui::Efeito::Gravacao)) {
                    if (!g->isEnabled()) continue;
                    g->trigger();
                    break;
                }
                const QByteArray depois = teste::resumoDoBanco(principal());
                if (depois != antes) gravado = depois;
            });
            if (!gravado.isEmpty()) {
                ++provadas;
                cancelarServidor();
                if (teste::resumoDoBanco(principal()) != gravado)
                    desfeitas << onde + " / " + e.texto;
            }
            fecharServidor();
        }
    }
    EXPECT_TRUE(desfeitas.isEmpty())
        << "undone by the servant's Cancelar: " << desfeitas.join(", ").toStdString();
    EXPECT_GE(provadas, 10);
}

// The servant's own tabs: a dependent, a process and a degree saved during
// the servant's edit stay saved after its Cancelar.
TEST_F(EdicaoDoServidorTest, SubRegistrosSalvosDuranteAEdicaoSobrevivemAoCancelar) {
    QWidget* servidor = servidorEmEdicao();
    QStringList desfeitas;
    int provadas = 0;
    for (QAction* e : teste::comandosComEfeito(*servidor, ui::Efeito::Edicao)) {
        if (e->parent() == servidor || !e->isEnabled()) continue;  // the tabs' own commands
        SCOPED_TRACE(teste::nomeDoComando(e).toStdString());
        const QByteArray antes = teste::resumoDoBanco(principal());
        e->trigger();
        teste::preencherPlausivel(*servidor, teste::Preenchimento::VaziosEUmTexto);
        for (QAction* g : teste::comandosComEfeito(*servidor, ui::Efeito::Gravacao))
            if (g->parent() == e->parent() && g->isEnabled() &&
                !g->text().contains(QLatin1String("xcluir"))) {
                g->trigger();
                break;
            }
        const QByteArray gravado = teste::resumoDoBanco(principal());
        if (gravado == antes) continue;
        ++provadas;
        cancelarServidor();
        if (teste::resumoDoBanco(principal()) != gravado) desfeitas << teste::nomeDoComando(e);
        // Editing again for the next tab.
        for (QAction* a : servidor->findChildren<QAction*>())
            if (a->text() == QLatin1String("Editar") && a->parent() == servidor && a->isEnabled())
                a->trigger();
    }
    EXPECT_TRUE(desfeitas.isEmpty()) << desfeitas.join(", ").toStdString();
    EXPECT_GE(provadas, 3) << "dependents, processes and degrees";
}

}  // namespace
