// The server holds each user's own role to its profile and campus: the
// users connect here through libpq directly, as anyone holding their
// password and a generic client could, never through the program.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QSqlQuery>
#include <map>
#include <memory>

#include "app/JanelasDoPrograma.h"
#include "app/demo/Demo.h"
#include "app/demo/InicializacaoBanco.h"
#include "nucleo/esquema/AcessoPorUsuario.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"
#include "support/BancoDeTeste.h"
#include "support/nucleo/PapeisDeTeste.h"

using namespace rh;
using namespace rh::nucleo;

namespace {

// Password that PapeisDeTeste gives every role it creates, and the one entrar uses unless told
// otherwise. A role whose password was later changed no longer opens with it.
constexpr char kSenhaInicial[] = "Inicial-2026";

// What a statement did on a user's connection.
struct Resultado {
    // True only for PGRES_COMMAND_OK or PGRES_TUPLES_OK. sqlstate and erro are filled only when it
    // is false, and linhas and valor only when it is true.
    bool ok = false;
    QString sqlstate, erro;
    int linhas = 0;  // rows changed, or rows read
    QString valor;   // first column of the first row read
};

// One user's libpq connection.
class ConexaoLibpq {
public:
    ConexaoLibpq(const db::ConfiguracaoConexao& banco, const QString& usuario,
                 const QString& senha) {
        // Builds a keyword=value connection string for libpq. The campus database, host and port
        // come from the admin's own configuration, so every role reaches the same database the
        // fixture prepared.
        const QString pares = QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password=%5")
                                  .arg(banco.servidor)
                                  .arg(banco.porta)
                                  .arg(banco.banco, usuario, senha);
        // A failed connection is kept rather than thrown, so aberta() and erro() can report why,
        // and the destructor still frees it.
        m_conexao = PQconnectdb(pares.toUtf8().constData());
    }
    // Copying is deleted so two objects never call PQfinish on the same PGconn, which this object
    // owns alone.
    ~ConexaoLibpq() { PQfinish(m_conexao); }
    ConexaoLibpq(const ConexaoLibpq&) = delete;
    ConexaoLibpq& operator=(const ConexaoLibpq&) = delete;

    bool aberta() const { return PQstatus(m_conexao) == CONNECTION_OK; }
    QString erro() const { return QString::fromUtf8(PQerrorMessage(m_conexao)); }

    // Runs one statement and copies what the tests need out of the PGresult before freeing it. For
    // "SELECT COUNT(*) ..." this gives ok true, linhas 1 and valor the count as text.
    Resultado executar(const QString& sql) {
        PGresult* r = PQexec(m_conexao, sql.toUtf8().constData());
        Resultado saida;
        const auto estado = PQresultStatus(r);
        saida.ok = estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK;
        if (!saida.ok) {
            // The SQLSTATE and message are kept so failed assertions can print why the server
            // refused.
            saida.sqlstate = QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE));
            saida.erro = QString::fromUtf8(PQresultErrorMessage(r));
        } else if (estado == PGRES_TUPLES_OK) {
            // For a SELECT, linhas is the row count and valor holds only the first column of the
            // first row. An empty result leaves valor empty.
            saida.linhas = PQntuples(r);
            if (saida.linhas > 0 && PQnfields(r) > 0)
                saida.valor = QString::fromUtf8(PQgetvalue(r, 0, 0));
        } else {
            // PQcmdTuples gives the affected-row count as text. It is empty for commands such as
            // BEGIN or SET, and that text converts to 0.
            saida.linhas = QByteArray(PQcmdTuples(r)).toInt();
        }
        PQclear(r);
        return saida;
    }
    // Every row read, each as its columns' text.
    std::vector<QStringList> ler(const QString& sql) {
        // Returns an empty vector when the statement fails, without reporting the error. Callers
        // check the size instead.
        PGresult* r = PQexec(m_conexao, sql.toUtf8().constData());
        std::vector<QStringList> linhas;
        if (PQresultStatus(r) == PGRES_TUPLES_OK)
            for (int i = 0; i < PQntuples(r); ++i) {
                QStringList colunas;
                for (int j = 0; j < PQnfields(r); ++j)
                    colunas << QString::fromUtf8(PQgetvalue(r, i, j));
                linhas.push_back(colunas);
            }
        PQclear(r);
        return linhas;
    }
    // A statement whose effect is undone at once.
    Resultado experimentar(const QString& sql) {
        // Wraps the statement in BEGIN and ROLLBACK so nothing it changes persists. If the
        // statement fails, ROLLBACK still ends the aborted transaction, so the next statement runs
        // cleanly. SET LOCAL effects also end here. The results of BEGIN and ROLLBACK are ignored.
        executar(QStringLiteral("BEGIN"));
        Resultado r = executar(sql);
        executar(QStringLiteral("ROLLBACK"));
        return r;
    }

private:
    PGconn* m_conexao = nullptr;
};

// One authorised person as the tests see them: a one-letter profile, the matricula that names
// their role, and their campus.
struct Usuario {
    QString perfil;
    // Stays 0 until SetUp reads it back from PapeisDeTeste. papel() is meaningful only after that.
    qlonglong matricula = 0;
    int codUnidade = 0;
    // The login role name is derived from the matricula alone, and the history test expects it to
    // be recorded as the role.
    QString papel() const { return papelDoUsuario(matricula); }
};

class AcessoPorUsuarioTest : public teste::TesteComBanco {
protected:
    // The whole program's schema: the subsystems' tables are held too.
    std::shared_ptr<const db::Catalogo> catalogo() override {
        return app::esquemasDoPrograma().catalogo();
    }
    void prepararEsquema(db::Conexao& c) override {
        app::inicializarBanco(c, app::esquemasDoPrograma(), 60);
    }
    // Skips before the base SetUp on other backends, so no database is prepared there. The
    // IsSkipped check covers a skip decided inside the base SetUp.
    void SetUp() override {
        if (!ehPostgres()) GTEST_SKIP() << "papéis por usuário existem somente no PostgreSQL";
        TesteComBanco::SetUp();
        if (IsSkipped()) return;
        auto& c = conexao();
        // pessoas runs parallel to m_usuarios: entry i is the CODUSUARIO of m_usuarios[i]. It is
        // used to look up each role's matricula once the roles exist.
        std::vector<int> pessoas;
        for (const auto& d : app::usuariosDemo()) {
            // Looks up the demo user's CODUSUARIO from the demo's matricula through the admin
            // connection, which sees every campus.
            pessoas.push_back(c.valor(QStringLiteral("SELECT CODUSUARIO FROM VORK_USUARIOS WHERE "
                                                     "NUMMATRIC = :M"),
                                      {{QStringLiteral("M"), d.matricula}})
                                  .toInt());
            m_usuarios.push_back({d.perfil, 0, d.codUnidade});
        }
        // Profiles "G" and "D": two more servants of a campus of their own.
        QSqlQuery q = c.executar(QStringLiteral(
            "SELECT U.CODUSUARIO, S.CODUNIDADE FROM VORK_USUARIOS U JOIN VORK_SERVIDORES S ON "
            "S.CODSERVIDOR = U.CODUSUARIO WHERE S.CODUNIDADE = 3 AND NOT EXISTS (SELECT 1 FROM "
            "VORK_AUTAPLICACOES A WHERE A.CODUSUARIO = U.CODUSUARIO) ORDER BY U.CODUSUARIO LIMIT "
            "2"));
        // Takes the lowest two servants of campus 3 who have no authorisation yet, one each for G
        // and D. EXPECT rather than ASSERT lets SetUp go on and report the rest.
        for (const QString& perfil : {QStringLiteral("G"), QStringLiteral("D")}) {
            EXPECT_TRUE(q.next());
            // Authorises the servant in the demo application under this profile. This must happen
            // before PapeisDeTeste is built, so a role is created for them too.
            c.executar(QStringLiteral("INSERT INTO VORK_AUTAPLICACOES (CODAPLICACAO, CODUSUARIO, "
                                      "PERFIL) VALUES (:A, :U, :P)"),
                       {{QStringLiteral("A"), app::kCodAplicacaoDemo},
                        {QStringLiteral("U"), q.value(0)},
                        {QStringLiteral("P"), perfil}});
            pessoas.push_back(q.value(0).toInt());
            m_usuarios.push_back({perfil, 0, q.value(1).toInt()});
        }
        // Built only after every authorisation exists. The sync test expects it to have created
        // exactly one role per entry of m_usuarios.
        m_papeis = std::make_unique<teste::PapeisDeTeste>(
            c, QString::fromLatin1(app::kExecutavelDemo), QString::fromLatin1(kSenhaInicial));
        for (std::size_t i = 0; i < m_usuarios.size(); ++i)
            m_usuarios[i].matricula = m_papeis->matricula(pessoas[i]);
    }
    // m_papeis was built on conexao(), so it is released before the base class tears the
    // connection down.
    void TearDown() override {
        m_papeis.reset();
        TesteComBanco::TearDown();
    }

    std::unique_ptr<ConexaoLibpq> entrar(
        const Usuario& u, const QString& senha = QString::fromLatin1(kSenhaInicial)) {
        // Each call opens a fresh libpq connection as the user's own role. The connection closes
        // when the returned pointer is dropped, so entrar(u)->aberta() opens and closes in one
        // expression.
        return std::make_unique<ConexaoLibpq>(banco().configuracao(), u.papel(), senha);
    }
    // Returns the first user with that profile and throws ErroBanco when there is none.
    const Usuario& usuario(const QString& perfil) const {
        for (const auto& u : m_usuarios)
            if (u.perfil == perfil) return u;
        throw db::ErroBanco("sem usuário de perfil " + perfil);
    }
    // A servant of the campus, or of any other campus.
    qlonglong servidorDa(int codUnidade, bool mesma) {
        // Runs on the admin connection, so every campus is visible. For campus 3 with mesma false,
        // the condition becomes "CODUNIDADE <> 3". Servants with a NULL campus match neither form,
        // and no match yields NULL, which reads as 0.
        return conexao()
            .valor(QString("SELECT MIN(CODSERVIDOR) FROM VORK_SERVIDORES WHERE CODUNIDADE %1 :U")
                       .arg(mesma ? "=" : "<>"),
                   {{QStringLiteral("U"), codUnidade}})
            .toLongLong();
    }
    // Counts through the admin connection, which sees all rows. It is the reference each user's
    // count is checked against.
    int contar(const QString& sql) { return conexao().valor(sql).toInt(); }

    std::vector<Usuario> m_usuarios;
    std::unique_ptr<teste::PapeisDeTeste> m_papeis;
};

TEST_F(AcessoPorUsuarioTest, CadaPerfilLeSoASuaUnidadeESoOPerfilAVeTodas) {
    // Relation, and the rows of campus %1 as the owner counts them. A
    // person, dependent, assignment or head goes with its servant; a person
    // who is no servant is everyone's.
    const QString deServidores = QStringLiteral(
        " NOT IN (SELECT CODSERVIDOR FROM VORK_SERVIDORES WHERE "
        "COALESCE(CODUNIDADE, -1) <> %1)");
    // Each %1 is filled with the user's campus. The alias X lets the NOT IN subquery's CODSERVIDOR
    // resolve against VORK_SERVIDORES, not against the outer relation.
    const std::pair<const char*, QString> casos[] = {
        {"VORK_SERVIDORES", "CODUNIDADE = %1"},
        {"VORK_SETORES", "CODUNIDADE = %1"},
        {"VORK_USUARIOS", "CODUSUARIO" + deServidores},
        {"VORK_DEPENDENTES", "CODSERVIDOR" + deServidores},
        {"RECH_LOTACOES", "CODSERVIDOR" + deServidores},
        {"RECH_RESPONSAVEIS", "CODUSUARIO" + deServidores},
        // The subsystems': leaves, processes, schooling, pensioners, medical
        // batches, payments, history.
        {"RECH_LICENCASSERVIDORES", "CODUSUARIO" + deServidores},
        {"RECH_PROCESSOSSERVIDORES", "CODSERVIDOR" + deServidores},
        {"RECH_ESCOLARSERVIDORES", "CODSERVIDOR" + deServidores},
        {"RECH_PENSIONISTAS", "CODUSUARIO" + deServidores},
        {"RECH_REMESSASSERVIDORES", "CODUSUARIO" + deServidores},
        {"RECH_REMESSASPROCEDIMENTOS", "CODUSUARIO" + deServidores},
        {"RECH_PGTO_ATIVIDADES", "CODSERVIDOR" + deServidores},
        {"VORK_VW_SERVIDORES", "CODUNIDADE = %1"},
        {"VORK_VW_SERVIDORES_COM_PENS", "CODUNIDADE = %1"},
        {"RECH_VW_SERVIDORES", "CODUSUARIO" + deServidores},
        {"VORK_VW_SETORES", "CODUNIDADE = %1"},
        {"RECH_VW_LOTACOES", "CODSERVIDOR" + deServidores},
        {"VORK_VW_DEPENDENTES", "CODUNIDADE = %1"},
        {"RECH_VW_ESCOLARSERVIDORES", "CODSERVIDOR" + deServidores},
        {"RECH_VW_REMESSASPROCEDIMENTOS", "CODUSUARIO" + deServidores},
        {"RECH_VW_RESPONSAVEIS_SEMFILTRO", "CODUNIDADE = %1"},
    };
    for (const auto& u : m_usuarios) {
        auto c = entrar(u);
        ASSERT_TRUE(c->aberta()) << c->erro().toStdString();
        // Only profile A expects every row. Every other profile expects its campus's share as the
        // admin counts it.
        const bool todas = u.perfil == QLatin1String("A");
        for (const auto& [relacao, daUnidade] : casos) {
            SCOPED_TRACE(u.perfil.toStdString() + " " + relacao);
            const QString tudo = QStringLiteral("SELECT COUNT(*) FROM ") + relacao;
            const int esperado =
                contar(todas ? tudo : tudo + " X WHERE " + daUnidade.arg(u.codUnidade));
            if (!todas) {
                // A relation with nothing outside the campus would make the equality prove
                // nothing, so the admin's filtered count must be below the total.
                EXPECT_LT(esperado, contar(tudo)) << "nada de outra unidade a esconder";
            }
            // Sends the same unfiltered COUNT through the user's own connection. Any hiding must
            // come from the server, not from the statement.
            const Resultado r = c->executar(tudo);
            ASSERT_TRUE(r.ok) << r.erro.toStdString();
            EXPECT_EQ(r.valor.toInt(), esperado);
        }
        // Passwords and digests: nobody's, own included.
        const Resultado senhas = c->executar(QStringLiteral(
            "SELECT COUNT(*) FROM VORK_USUARIOS WHERE SENHA IS NOT NULL OR PASSWORD IS NOT NULL"));
        ASSERT_TRUE(senhas.ok) << senhas.erro.toStdString();
        // The count must be "0" even for A, since no profile may see any password or digest column
        // filled.
        EXPECT_EQ(senhas.valor, QStringLiteral("0")) << u.perfil.toStdString();
    }
}

// Whatever statement a user held to a campus sends: no relation the role may
// read, in either schema, shows a row of another campus or of a servant of
// another campus (a row's campus is its CODUNIDADE, else its servant's by
// CODSERVIDOR, else by CODUSUARIO). The organisation's campus, application
// and authorisation tables are everyone's.
TEST_F(AcessoPorUsuarioTest, NenhumaRelacaoLegivelMostraLinhaDeOutraUnidade) {
    // Relations every campus may see in full, skipped by name whatever their columns.
    const QStringList deTodos{"VORK_UNIDADES", "VORK_APLICACOES", "VORK_AUTAPLICACOES"};
    for (const auto& u : m_usuarios) {
        // Profile A sees every campus, so there is nothing it should be denied.
        if (u.perfil == QLatin1String("A")) continue;
        auto c = entrar(u);
        ASSERT_TRUE(c->aberta()) << c->erro().toStdString();
        QStringList outros;
        // Lists, on the admin connection, the servants of every other campus, NULL campus
        // included. They are joined into a list such as " IN (4,7,9)".
        QSqlQuery q = conexao().executar(
            QStringLiteral("SELECT CODSERVIDOR FROM VORK_SERVIDORES WHERE COALESCE(CODUNIDADE, "
                           "-1) <> :U"),
            {{QStringLiteral("U"), u.codUnidade}});
        while (q.next()) outros << q.value(0).toString();
        // An empty list would make "IN ()" invalid SQL, and the check would prove nothing.
        ASSERT_FALSE(outros.isEmpty());
        const QString deOutros = " IN (" + outros.join(QLatin1Char(',')) + ")";
        // Asks the server, as the user, for every table or view in either schema that has a
        // CODUNIDADE, CODSERVIDOR or CODUSUARIO column the role may SELECT. string_agg lists those
        // columns per relation.
        const auto relacoes = c->ler(QStringLiteral(
            "SELECT table_schema, UPPER(table_name), string_agg(UPPER(column_name), ',') FROM "
            "information_schema.columns WHERE table_schema IN ('public', 'rh_acesso') AND "
            "UPPER(column_name) IN ('CODUNIDADE', 'CODSERVIDOR', 'CODUSUARIO') AND "
            "has_column_privilege(quote_ident(table_schema) || '.' || quote_ident(table_name), "
            "column_name, 'SELECT') GROUP BY 1, 2 ORDER BY 1, 2"));
        // ler returns nothing on error. Requiring more than 20 relations keeps an empty or failed
        // listing from passing silently.
        ASSERT_GT(relacoes.size(), 20U);
        for (const auto& r : relacoes) {
            if (deTodos.contains(r[1])) continue;
            SCOPED_TRACE(u.perfil.toStdString() + " " + r[0].toStdString() + "." +
                         r[1].toStdString());
            const QStringList colunas = r[2].split(QLatin1Char(','));
            // Picks the campus column first, then the servant, then the user. A relation with both
            // CODSERVIDOR and CODUSUARIO is judged by CODSERVIDOR.
            const QString condicao =
                colunas.contains(QStringLiteral("CODUNIDADE"))
                    ? "COALESCE(CODUNIDADE, -1) <> " + QString::number(u.codUnidade)
                : colunas.contains(QStringLiteral("CODSERVIDOR"))
                    ? QString("CODSERVIDOR" + deOutros)
                    : QString("CODUSUARIO" + deOutros);
            const Resultado contagem =
                c->executar("SELECT COUNT(*) FROM " + r[0] + "." + r[1] + " WHERE " + condicao);
            ASSERT_TRUE(contagem.ok) << contagem.erro.toStdString();
            EXPECT_EQ(contagem.valor, QStringLiteral("0"));
        }
    }
}

TEST_F(AcessoPorUsuarioTest, CadaPerfilERecusadoNasEscritasQueNaoLheCabem) {
    // Erro means the refusal must be a failed statement. NenhumaLinha means the server may refuse
    // silently: the statement succeeds but changes no row, while allowed profiles must change at
    // least one.
    enum class Recusa { Erro, NenhumaLinha };
    struct Caso {
        const char* descricao;
        QString sql;  // {proprio}: a servant of the user's campus, {outro}: of another
        // Letters of the profiles allowed to run the statement. An empty string allows none.
        QString permitidos;
        Recusa recusa = Recusa::Erro;
    };
    const Caso casos[] = {
        // Through the users' view of the table, as the servant window writes.
        {"incluir pessoa",
         "INSERT INTO VORK_USUARIOS (CATEGORIA, NOME) VALUES ('S', 'X') RETURNING CODUSUARIO",
         "AUGD"},
        {"alterar servidor da própria unidade",
         "UPDATE VORK_SERVIDORES SET CARGAHORARIA = CARGAHORARIA WHERE CODSERVIDOR = {proprio}",
         "AUGD"},
        {"alterar servidor de outra unidade",
         "UPDATE VORK_SERVIDORES SET CARGAHORARIA = CARGAHORARIA WHERE CODSERVIDOR = {outro}", "A",
         Recusa::NenhumaLinha},
        {"apagar dependentes de servidor de outra unidade",
         "DELETE FROM VORK_DEPENDENTES WHERE CODSERVIDOR IN (SELECT CODSERVIDOR FROM "
         "public.VORK_DEPENDENTES)",
         "AUGD", Recusa::NenhumaLinha},
        {"levar servidor para outra unidade",
         "UPDATE VORK_SERVIDORES SET CODUNIDADE = {outra_unidade} WHERE CODSERVIDOR = {proprio}",
         "A"},
        {"encerrar lotações da própria unidade",
         "UPDATE RECH_LOTACOES SET NRPORTARIA = NRPORTARIA WHERE CODSERVIDOR = {proprio}", "AUGD"},
        {"ler senhas na tabela", "SELECT SENHA FROM public.VORK_USUARIOS", ""},
        {"ler senhas na visão", "SELECT PASSWORD FROM public.VORK_VW_SERVIDORES", ""},
        {"ler a visão de todas as unidades", "SELECT NOME FROM public.VORK_VW_SERVIDORES", ""},
        {"gravar a própria senha na tabela",
         "UPDATE public.VORK_USUARIOS SET SENHA = 'x' WHERE CODUSUARIO = {proprio}", ""},
        {"escrever no histórico",
         "INSERT INTO RECH_HISTORICOSERVIDORES (DTALTERACAO, TABELA, OPERACAO, COLUNA) VALUES "
         "(now(), 'X', 'A', 'X')",
         ""},
        {"ler os papéis", "SELECT * FROM RECH_PAPEIS_USUARIOS", ""},
        {"mudar a própria unidade na tabela",
         "UPDATE RECH_PAPEIS_USUARIOS SET CODUNIDADE = {outra_unidade}", ""},
        {"mudar de unidade pela função", "SELECT RECH_MUDA_UNIDADE({outra_unidade})", "A"},
        {"dar-se o perfil A", "UPDATE VORK_AUTAPLICACOES SET PERFIL = 'A'", ""},
        {"assumir o grupo do perfil A", "SET LOCAL ROLE rh_perfil_a", "A"},
        {"incluir unidade",
         "INSERT INTO VORK_UNIDADES (CODUNIDADE, NOME, SIGLA) VALUES (99, 'X', 'X')", ""},
        {"registrar o uso do programa", "DELETE FROM VORK_AUDITUSOS WHERE CODUSUARIO = {proprio}",
         "ACUGD"},
        {"criar tabela", "CREATE TABLE RECH_INTRUSA (X INTEGER)", ""},
        {"incluir processo de servidor da própria unidade",
         "INSERT INTO RECH_PROCESSOSSERVIDORES (CODSERVIDOR, NUMPROCESSO) VALUES ({proprio}, 'X')",
         "AUGD"},
        {"incluir processo de servidor de outra unidade",
         "INSERT INTO RECH_PROCESSOSSERVIDORES (CODSERVIDOR, NUMPROCESSO) VALUES ({outro}, 'X')",
         "A"},
        {"apagar licenças de servidores de outra unidade",
         "DELETE FROM RECH_LICENCASSERVIDORES WHERE CODUSUARIO NOT IN (SELECT CODSERVIDOR FROM "
         "public.VORK_SERVIDORES)",
         "", Recusa::NenhumaLinha},
    };
    for (const auto& u : m_usuarios) {
        auto c = entrar(u);
        ASSERT_TRUE(c->aberta()) << c->erro().toStdString();
        // Any campus other than the user's own: 1, or 2 when the user is on campus 1.
        const int outraUnidade = u.codUnidade == 1 ? 2 : 1;
        for (const auto& caso : casos) {
            SCOPED_TRACE(u.perfil.toStdString() + ": " + caso.descricao);
            QString sql = caso.sql;
            // Fills the placeholders. servidorDa queries the admin connection for every case, even
            // where the statement has no placeholder.
            sql.replace(QStringLiteral("{proprio}"),
                        QString::number(servidorDa(u.codUnidade, true)))
                .replace(QStringLiteral("{outro}"),
                         QString::number(servidorDa(u.codUnidade, false)))
                .replace(QStringLiteral("{outra_unidade}"), QString::number(outraUnidade));
            // experimentar rolls each statement back, so a case allowed for one user leaves no
            // change behind for the next.
            const Resultado r = c->experimentar(sql);
            // perfil is one letter matched inside permitidos. For example, "AUGD" contains "G",
            // and an empty string contains no profile.
            if (caso.permitidos.contains(u.perfil)) {
                EXPECT_TRUE(r.ok) << r.erro.toStdString();
                // A silent-refusal case that is allowed must really have touched rows. Otherwise
                // the refusal of others would mean nothing.
                if (caso.recusa == Recusa::NenhumaLinha) {
                    EXPECT_GT(r.linhas, 0);
                }
            } else if (caso.recusa == Recusa::NenhumaLinha && r.ok) {
                EXPECT_EQ(r.linhas, 0);
            } else {
                // Everything else refused must fail outright, whatever rows it would have touched.
                EXPECT_FALSE(r.ok) << "aceito";
            }
        }
    }
}

TEST_F(AcessoPorUsuarioTest, OAutorDoHistoricoEODoPapelMesmoComOutroNomeDadoPeloCliente) {
    const Usuario& u = usuario(QStringLiteral("U"));
    const qlonglong servidor = servidorDa(u.codUnidade, true);
    auto c = entrar(u);
    ASSERT_TRUE(c->aberta()) << c->erro().toStdString();
    // The client names the administrator.
    ASSERT_TRUE(
        c->executar(QStringLiteral("SELECT set_config('rh.usuario', '1000001', false)")).ok);
    const Resultado r = c->executar(
        QStringLiteral("UPDATE VORK_SERVIDORES SET CARGAHORARIA = 99 WHERE CODSERVIDOR = %1")
            .arg(servidor));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // Exactly one row shows the user may write a servant of their own campus.
    ASSERT_EQ(r.linhas, 1);
    // On the shared account the program's setting still names the user.
    conexao().definirIdentidade(QStringLiteral("1000003"), QStringLiteral("MAQ"));
    conexao().executar(
        QStringLiteral("UPDATE VORK_SERVIDORES SET CARGAHORARIA = 20 WHERE CODSERVIDOR = :S"),
        {{QStringLiteral("S"), servidor}});
    QSqlQuery q = conexao().executar(
        QStringLiteral("SELECT USUARIO, PAPEL, VALORNOVO FROM RECH_HISTORICOSERVIDORES WHERE "
                       "CODSERVIDOR = :S AND COLUNA = 'CARGAHORARIA' ORDER BY CODHISTORICO"),
        {{QStringLiteral("S"), servidor}});
    std::vector<std::vector<QString>> linhas;
    while (q.next())
        linhas.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    const QString admin = conexao().valor(QStringLiteral("SELECT session_user")).toString();
    // Rows are ordered by CODHISTORICO, so the user's change of 99 comes before the admin's change
    // of 20.
    const std::vector<std::vector<QString>> esperadas{
        {QString::number(u.matricula), u.papel(), QStringLiteral("99")},
        {QStringLiteral("1000003"), admin, QStringLiteral("20")}};
    EXPECT_EQ(linhas, esperadas);
}

TEST_F(AcessoPorUsuarioTest, SincronizacaoCriaDesativaEASenhaEDoPapel) {
    // The first sync, run by PapeisDeTeste in SetUp, created one role per authorised user.
    EXPECT_EQ(m_papeis->relatorio().criados.size(), qsizetype(m_usuarios.size()));
    for (const auto& u : m_usuarios) {
        SCOPED_TRACE(u.perfil.toStdString());
        // SCRAM: the server keeps a verifier, and a wrong password is refused.
        EXPECT_TRUE(conexao()
                        .valor(QStringLiteral("SELECT rolpassword LIKE 'SCRAM-SHA-256$%' FROM "
                                              "pg_authid WHERE rolname = :R"),
                               {{QStringLiteral("R"), u.papel()}})
                        .toBool());
        EXPECT_FALSE(entrar(u, QStringLiteral("errada"))->aberta());
        EXPECT_TRUE(entrar(u)->aberta());
    }
    // The user changes the own password with the program's connection.
    const Usuario& g = usuario(QStringLiteral("G"));
    {
        db::ConfiguracaoConexao cfg = banco().configuracao();
        cfg.usuario = g.papel();
        cfg.senha = QString::fromLatin1(kSenhaInicial);
        db::Conexao propria(cfg, catalogo());
        propria.abrir();
        // The new password holds both quote characters, so it is set only if alterarSenhaDoPapel
        // quotes it correctly.
        alterarSenhaDoPapel(propria, QStringLiteral("Nova'Senha\"2026"));
    }
    EXPECT_FALSE(entrar(g)->aberta());
    EXPECT_TRUE(entrar(g, QStringLiteral("Nova'Senha\"2026"))->aberta());

    // "D" loses the authorisation; a second run changes nobody's password.
    const Usuario& d = usuario(QStringLiteral("D"));
    // Removes D's authorisation through the admin connection, as an administrator would.
    conexao().executar(QStringLiteral("DELETE FROM VORK_AUTAPLICACOES WHERE CODUSUARIO = (SELECT "
                                      "CODUSUARIO FROM VORK_USUARIOS WHERE NUMMATRIC = :M)"),
                       {{QStringLiteral("M"), d.matricula}});
    // A second sync with a different initial password creates no role and disables only D. G's
    // changed password still opens, so an existing role keeps its password.
    const RelatorioSincronizacao segunda = sincronizarUsuarios(
        conexao(), QString::fromLatin1(app::kExecutavelDemo), QStringLiteral("outra"));
    EXPECT_TRUE(segunda.criados.isEmpty());
    EXPECT_EQ(segunda.desativados, QStringList{d.papel()});
    // Every user but D is reported as updated.
    EXPECT_EQ(segunda.atualizados.size(), qsizetype(m_usuarios.size() - 1));
    EXPECT_FALSE(entrar(d)->aberta());
    EXPECT_TRUE(entrar(g, QStringLiteral("Nova'Senha\"2026"))->aberta());
}

}  // namespace
