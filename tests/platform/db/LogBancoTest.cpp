/*
 * Tests the "rh.db" database log: descreverValores turns bound values into one line,
 * parametrosDeSenha finds the parameters that feed password columns, and each failed statement is
 * logged when the category is on. CapturaLog swaps in a Qt message handler for its lifetime; it
 * keeps "rh.db" messages and hands all others to the previous handler. The fixture provides table
 * T with one row. The last test reruns this executable as a child process, with QT_LOGGING_RULES
 * set or removed, and inspects its standard error.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QLoggingCategory>
#include <QProcess>

#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/LogBanco.h"
#include "platform/db/Migracoes.h"
#include "support/BancoDeTeste.h"

using namespace rh::db;

namespace {

// Collects what reaches the "rh.db" log while it lives; with `regras` it
// switches the log on the way QT_LOGGING_RULES does.
class CapturaLog {
public:
    // s_linhas is set before the handler goes in, so the first message already has a list to land
    // in. The non-empty rules switch categories on through QLoggingCategory::setFilterRules.
    explicit CapturaLog(const QString& regras = {}) {
        s_linhas = &m_linhas;
        s_anterior = qInstallMessageHandler(&receber);
        if (!regras.isEmpty()) QLoggingCategory::setFilterRules(regras);
    }
    // Undoes the constructor: clears the filter rules, puts the previous handler back, and nulls
    // the list pointer so that late messages are forwarded, not stored.
    ~CapturaLog() {
        QLoggingCategory::setFilterRules({});
        qInstallMessageHandler(s_anterior);
        s_linhas = nullptr;
    }
    const QStringList& linhas() const { return m_linhas; }

private:
    // Keeps only messages whose category is exactly "rh.db", and only while a capture is live.
    // Everything else goes to the handler that was installed before, or is dropped if there was
    // none.
    static void receber(QtMsgType tipo, const QMessageLogContext& contexto,
                        const QString& mensagem) {
        if (s_linhas && contexto.category && qstrcmp(contexto.category, "rh.db") == 0)
            s_linhas->append(mensagem);
        else if (s_anterior)
            s_anterior(tipo, contexto, mensagem);
    }
    // Static because a QtMessageHandler is a plain function pointer with no object, so captures
    // cannot nest: a second live instance takes over both statics.
    static inline QStringList* s_linhas = nullptr;
    static inline QtMessageHandler s_anterior = nullptr;
    QStringList m_linhas;
};

// The SENHA column lets a failing insert carry a password that the log must mask.
DefTabela tabelaT() {
    return {"T", {chave(inteiro("ID")), texto("NOME", 40), texto("SENHA", 32)}};
}

class LogBancoTest : public rh::teste::TesteComBanco {
protected:
    std::shared_ptr<const Catalogo> catalogo() override {
        auto c = std::make_shared<Catalogo>();
        c->registrar(tabelaT());
        return c;
    }
    // The single row (1, 'Ana') gives the dataset case a record to edit.
    void prepararEsquema(Conexao& c) override {
        criarTabela(c, tabelaT());
        c.executar("INSERT INTO T (ID, NOME) VALUES (1, 'Ana')");
    }
};

// Strings are shown in single quotes, with an inner apostrophe left as is. Dates use ISO form and
// a null prints as NULL. Keys come out in QVariantMap order, so "Password" (upper case) precedes
// "novaSenha". Any key containing senha or password in any case becomes ***. Bytes show only their
// size. A 250-character text is cut to 200 followed by "...".
TEST(LogBanco, ValoresComoOSuporteOsLe) {
    struct Caso {
        QVariantMap valores;
        QString linha;
    };
    const Caso casos[] = {
        {{{"ID", 7}, {"NOME", QStringLiteral("D'Ávila")}}, QStringLiteral("ID=7, NOME='D'Ávila'")},
        {{{"NASC", QDate(1985, 3, 15)}, {"VAZIO", QVariant()}}, "NASC=1985-03-15, VAZIO=NULL"},
        {{{"pSENHA", "0123abcd"}, {"Password", "segredo"}, {"novaSenha", "x"}},
         "Password=***, novaSenha=***, pSENHA=***"},
        {{{"FOTO", QByteArray(1000, 'x')}}, "FOTO=<1000 bytes>"},
        {{{"OBS", QString(250, 'a')}}, "OBS='" + QString(200, 'a') + "'..."},
    };
    for (const auto& c : casos) EXPECT_EQ(descreverValores(c.valores), c.linha);
}

// A password is masked by the column it goes to, whatever its parameter's
// name: the academic export and every dataset save bind numbered
// parameters (":P1"), which no name check would catch.
TEST(LogBanco, SenhaMascaradaPelaColunaDoComando) {
    // The command decides. In an INSERT the value list lines up with the column list, so SENHA in
    // second place masks :P1. Every compared or assigned column containing SENHA or PASSWORD
    // counts, on either side of "=", so DTSENHA and SENHALANCNOTAS are masked too. CPF is not.
    struct Caso {
        const char* comando;
        QStringList mascarados;
    };
    const Caso casos[] = {
        {"INSERT INTO FW_USUARIOS (LOGIN, SENHA, NOME_USUARIO) VALUES (:P0, :P1, :P2)", {"P1"}},
        {"INSERT INTO VORK_USUARIOS (NOME, PASSWORD) VALUES (:P3, :P7) RETURNING CODUSUARIO",
         {"P7"}},
        {"UPDATE VORK_USUARIOS SET NOME = :P2, SENHA = :P5, DTSENHA = :P6 WHERE CODUSUARIO = :K0",
         {"P5", "P6"}},
        {"UPDATE PROFESSORES SET SENHALANCNOTAS=:P4 WHERE ID_FUNCIONARIO = :CHAVE", {"P4"}},
        {"SELECT A.CODUSUARIO FROM VORK_USUARIOS A WHERE A.NUMMATRIC = :M AND A.SENHA = :D", {"D"}},
        {"SELECT 1 FROM VORK_USUARIOS WHERE :X = PASSWORD", {"X"}},
        {"INSERT INTO PESSOAS (NOME_PESSOA, CPF) VALUES (:P0, :P1)", {}},
        {"UPDATE RECH_CARGOS SET DESCRICAO = :P1 WHERE CODCARGO = :K0", {}},
    };
    for (const Caso& c : casos) EXPECT_EQ(parametrosDeSenha(c.comando), c.mascarados) << c.comando;
    // Given the command, P1 is masked although its name says nothing; P0 and P2 are shown.
    EXPECT_EQ(descreverValores({{"P0", "ana.silva"}, {"P1", "0DEC0DE0DEC0"}, {"P2", "Ana"}},
                               "INSERT INTO FW_USUARIOS (LOGIN, SENHA, NOME_USUARIO) VALUES "
                               "(:P0, :P1, :P2)"),
              "P0='ana.silva', P1=***, P2='Ana'");
}

// Off unless switched on: nothing reaches the log by default.
TEST_F(LogBancoTest, DesligadoPorPadrao) {
    // Skipped when the variable is set, since an inherited rule could switch the category on and
    // make "off" untestable.
    if (qEnvironmentVariableIsSet("QT_LOGGING_RULES")) GTEST_SKIP() << "QT_LOGGING_RULES definido";
    CapturaLog log;
    EXPECT_FALSE(logBanco().isWarningEnabled());
    EXPECT_THROW(conexao().executar("SELECT * FROM NAO_EXISTE"), ErroBanco);
    EXPECT_TRUE(log.linhas().isEmpty());
}

// Switched on, every failed statement is logged once with its values and the
// driver's message; a password never is.
TEST_F(LogBancoTest, ComandoQueFalhaVaiAoLogComSeusValores) {
    // Turns the category on for this test only; the destructor clears the rule again.
    CapturaLog log(QStringLiteral("rh.db=true"));
    struct Caso {
        const char* nome;
        std::function<void()> falhar;
        QStringList trechos;
    };
    const Caso casos[] = {
        {"execucao",
         [&] {
             conexao().executar("SELECT * FROM NAO_EXISTE WHERE ID = :ID AND SENHA = :SENHA",
                                {{"ID", 42}, {"SENHA", "segredo"}});
         },
         {"falhou:", "comando: SELECT * FROM NAO_EXISTE WHERE ID = :ID AND SENHA = :SENHA",
          "valores: ID=42, SENHA=***"}},
        {"parametro sem valor",
         [&] {
             // The given OUTRO is logged even though :ID is the one left without a value.
             conexao().executar("SELECT * FROM T WHERE ID = :ID", {{"OUTRO", 1}});
         },
         {"Parâmetro sem valor: ID", "comando: SELECT * FROM T WHERE ID = :ID",
          "valores: OUTRO=1"}},
        {"senha em parâmetro numerado",
         [&] {
             // The password sits in P2 only because SENHA is third in the column list.
             conexao().executar("INSERT INTO T (ID, NOME, SENHA) VALUES (:P0, :P1, :P2)",
                                {{"P0", 1}, {"P1", "Ana"}, {"P2", "segredo"}});
         },
         {"comando: INSERT INTO T (ID, NOME, SENHA)", "P0=1", "P1='Ana'", "P2=***"}},
        {"registro que sumiu",
         [&] {
             // The row is deleted behind the dataset's back, so the UPDATE in gravar finds
             // nothing. The error still logs the UPDATE with the typed 'Bia'.
             Dataset ds(conexao());
             ds.defineSql("SELECT * FROM T");
             ds.defineTabelaAtualizacao("T");
             ds.abrir();
             ds.editar();
             ds.campo("NOME").defineValor("Bia");
             conexao().executar("DELETE FROM T");
             ds.gravar();
         },
         {"O registro não existe mais no banco de dados.", "comando: UPDATE T SET NOME", "'Bia'"}},
    };
    for (const auto& c : casos) {
        const qsizetype antes = log.linhas().size();
        EXPECT_THROW(c.falhar(), ErroBanco) << c.nome;
        // Exactly one new line per failure: a failure must not be logged twice.
        ASSERT_EQ(log.linhas().size(), antes + 1) << c.nome;
        const QString linha = log.linhas().last();
        for (const QString& t : c.trechos)
            EXPECT_TRUE(linha.contains(t)) << c.nome << ": " << linha.toStdString();
        // No case may let the password text through, whatever column or parameter carried it.
        EXPECT_FALSE(linha.contains("segredo")) << linha.toStdString();
    }
}

// QT_LOGGING_RULES switches the log on for a whole run: this executable runs
// again with it and the failure shows on its standard error.
TEST(LogBanco, QtLoggingRulesLigaOLogDeUmaExecucao) {
    // Child side: it uses its own in-memory SQLite connection instead of the fixture, so that only
    // this one failure reaches standard error.
    if (qEnvironmentVariableIsSet("RH_TESTE_LOG_FILHO")) {
        // The run started below: one failing statement on a private database.
        ConfiguracaoConexao config;
        config.driver = "sqlite";
        config.banco = ":memory:";
        Conexao c(config, {});
        c.abrir();
        EXPECT_THROW(c.executar("SELECT * FROM NAO_EXISTE WHERE ID = :ID", {{"ID", 42}}),
                     ErroBanco);
        return;
    }
    auto executar = [](const QString& regras) {
        QProcess filho;
        auto ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert("RH_TESTE_LOG_FILHO", "1");
        // Prefixes each log line with its category, so the parent can tell "rh.db|" lines from any
        // other output.
        ambiente.insert("QT_MESSAGE_PATTERN", "%{category}|%{message}");
        // An inherited rule is removed so the run without rules really has the category off.
        ambiente.remove("QT_LOGGING_RULES");
        if (!regras.isEmpty()) ambiente.insert("QT_LOGGING_RULES", regras);
        filho.setProcessEnvironment(ambiente);
        // Reruns this same executable, filtered to this one test, which then takes the child
        // branch above.
        filho.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=LogBanco.QtLoggingRulesLigaOLogDeUmaExecucao"});
        EXPECT_TRUE(filho.waitForFinished(60000));
        EXPECT_EQ(filho.exitCode(), 0);
        return QString::fromUtf8(filho.readAllStandardError());
    };
    const QString ligado = executar("rh.db=true");
    // The line is "falhou: " then the driver's message, followed by "comando: <sql> | valores:
    // <values>".
    EXPECT_TRUE(ligado.contains("rh.db|falhou: ")) << ligado.toStdString();
    EXPECT_TRUE(
        ligado.contains("comando: SELECT * FROM NAO_EXISTE WHERE ID = :ID | valores: ID=42"))
        << ligado.toStdString();
    const QString desligado = executar({});
    EXPECT_FALSE(desligado.contains("rh.db|")) << desligado.toStdString();
}

}  // namespace
