// Rules added to tables that already hold rows, on each backend: a CHECK
// (PostgreSQL) or the triggers that stand for it (SQLite) refuse a bad row
// on insert and on update; a reference through two columns refuses an
// orphan and the removal (or new key) of a row still referred to; and rows
// already stored that break a rule stop the migration, which names the
// table, the rule and how many rows, and changes nothing.
#include <gtest/gtest.h>

#include "nucleo/esquema/RegrasDoBanco.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"
#include "support/BancoDeTeste.h"

using namespace rh;
using namespace rh::nucleo;

namespace {

class RegrasDoBancoTest : public teste::TesteComBanco {
protected:
    void prepararEsquema(db::Conexao& c) override {
        c.executar(
            QStringLiteral("CREATE TABLE TURMAS (ANO INTEGER NOT NULL, CODIGO INTEGER NOT NULL, "
                           "PRIMARY KEY (ANO, CODIGO))"));
        c.executar(QStringLiteral(
            "CREATE TABLE ALUNOS (CODALUNO INTEGER PRIMARY KEY, ANO INTEGER, TURMA INTEGER, "
            "SITUACAO VARCHAR(1), INICIO DATE, FIM DATE)"));
        c.executar(QStringLiteral("INSERT INTO TURMAS (ANO, CODIGO) VALUES (2026, 1), (2026, 2)"));
        c.executar(QStringLiteral(
            "INSERT INTO ALUNOS (CODALUNO, ANO, TURMA, SITUACAO, INICIO, FIM) VALUES "
            "(1, 2026, 1, 'A', '2026-02-01', NULL), (2, NULL, NULL, 'I', '2025-02-01', "
            "'2025-12-01')"));
    }

    static std::vector<RegraDeLinha> regras() {
        return {{"CK_ALUNOS_SITUACAO", "ALUNOS", "SITUACAO IN ('A', 'I')", "a situação é A ou I"},
                {"CK_ALUNOS_ATIVO_SEM_FIM", "ALUNOS", "SITUACAO <> 'A' OR FIM IS NULL",
                 "um aluno ativo não tem fim"},
                {"CK_ALUNOS_DATAS", "ALUNOS", "FIM IS NULL OR FIM >= INICIO",
                 "não termina antes de começar"}};
    }
    static std::vector<ReferenciaComposta> referencias() {
        return {{"FK_ALUNOS_TURMA",
                 "ALUNOS",
                 {"ANO", "TURMA"},
                 "TURMAS",
                 {"ANO", "CODIGO"},
                 "o aluno é de uma turma que existe"}};
    }
    void adicionar() {
        db::GuardaTransacao guarda(conexao());
        adicionarRegras(conexao(), regras(), referencias());
        guarda.confirmar();
    }
    bool aceita(const QString& sql) {
        try {
            db::GuardaTransacao guarda(conexao());
            conexao().executar(sql);
            guarda.confirmar();
            return true;
        } catch (const db::ErroBanco&) {
            return false;
        }
    }
    qlonglong contar(const QString& sql) { return conexao().valor(sql).toLongLong(); }
};

TEST_F(RegrasDoBancoTest, CadaRegraRecusaALinhaQueAQuebraNaInclusaoENaAlteracao) {
    adicionar();
    const struct {
        const char* sql;
        bool aceito;
    } casos[] = {
        {"INSERT INTO ALUNOS (CODALUNO, SITUACAO, INICIO) VALUES (10, 'a', '2026-01-01')", false},
        {"INSERT INTO ALUNOS (CODALUNO, SITUACAO, INICIO) VALUES (11, 'X', '2026-01-01')", false},
        {"INSERT INTO ALUNOS (CODALUNO, SITUACAO, INICIO, FIM) VALUES (12, 'A', '2026-01-01', "
         "'2026-06-01')",
         false},
        {"INSERT INTO ALUNOS (CODALUNO, SITUACAO, INICIO, FIM) VALUES (13, 'I', '2026-01-01', "
         "'2025-06-01')",
         false},
        {"INSERT INTO ALUNOS (CODALUNO, ANO, TURMA, SITUACAO) VALUES (14, 2026, 9, 'A')", false},
        {"UPDATE ALUNOS SET FIM = '2026-03-01' WHERE CODALUNO = 1", false},
        {"UPDATE ALUNOS SET SITUACAO = 'Z' WHERE CODALUNO = 2", false},
        {"UPDATE ALUNOS SET TURMA = 7 WHERE CODALUNO = 1", false},
        // The referenced row cannot go, nor change its key, while referred to.
        {"DELETE FROM TURMAS WHERE ANO = 2026 AND CODIGO = 1", false},
        {"UPDATE TURMAS SET CODIGO = 5 WHERE ANO = 2026 AND CODIGO = 1", false},
        // What the rules allow.
        {"INSERT INTO ALUNOS (CODALUNO, SITUACAO, INICIO, FIM) VALUES (20, 'I', '2026-01-01', "
         "'2026-01-01')",
         true},
        {"INSERT INTO ALUNOS (CODALUNO, ANO, TURMA, SITUACAO) VALUES (21, 2026, 2, 'A')", true},
        {"INSERT INTO ALUNOS (CODALUNO, ANO, TURMA, SITUACAO) VALUES (22, NULL, 9, 'A')", true},
        {"UPDATE ALUNOS SET SITUACAO = 'I', FIM = '2026-05-01' WHERE CODALUNO = 1", true},
        {"DELETE FROM ALUNOS WHERE CODALUNO = 21", true},
        {"DELETE FROM TURMAS WHERE ANO = 2026 AND CODIGO = 2", true},
    };
    for (const auto& c : casos) EXPECT_EQ(aceita(QString::fromLatin1(c.sql)), c.aceito) << c.sql;
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ALUNOS"), 4);
}

// On SQLite the refusal names the rule and says it in Portuguese.
TEST_F(RegrasDoBancoTest, ARecusaNomeiaARegra) {
    adicionar();
    try {
        conexao().executar(
            QStringLiteral("UPDATE ALUNOS SET FIM = '2026-03-01' WHERE CODALUNO = 1"));
        FAIL() << "deveria recusar";
    } catch (const db::ErroBanco& e) {
        EXPECT_TRUE(
            e.mensagem().contains(QStringLiteral("CK_ALUNOS_ATIVO_SEM_FIM"), Qt::CaseInsensitive))
            << e.mensagem().toStdString();
        if (!ehPostgres()) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("um aluno ativo não tem fim")))
                << e.mensagem().toStdString();
        }
    }
}

TEST_F(RegrasDoBancoTest, LinhasJaGravadasQueQuebramUmaRegraImpedemTudo) {
    conexao().executar(QStringLiteral(
        "INSERT INTO ALUNOS (CODALUNO, ANO, TURMA, SITUACAO, INICIO, FIM) VALUES "
        "(3, 2026, 1, 'A', '2026-01-01', '2026-02-01'), (4, 2026, 1, 'A', '2026-01-01', "
        "'2026-03-01'), (5, 2024, 1, 'I', NULL, NULL)"));
    try {
        adicionar();
        FAIL() << "deveria recusar";
    } catch (const db::ErroBanco& e) {
        const QString m = e.mensagem();
        EXPECT_TRUE(m.contains(QStringLiteral(
            "ALUNOS: 2 linha(s) contra a regra CK_ALUNOS_ATIVO_SEM_FIM (um aluno ativo não tem "
            "fim)")))
            << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral(
            "ALUNOS: 1 linha(s) contra a regra FK_ALUNOS_TURMA (o aluno é de uma turma que "
            "existe)")))
            << m.toStdString();
        EXPECT_FALSE(m.contains(QStringLiteral("CK_ALUNOS_SITUACAO"))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("nada foi alterado"))) << m.toStdString();
    }
    // Nothing was added: the same bad rows are still accepted.
    EXPECT_TRUE(
        aceita(QStringLiteral("INSERT INTO ALUNOS (CODALUNO, ANO, TURMA, SITUACAO, FIM) VALUES (6, "
                              "1999, 1, 'X', NULL)")));
    // Once the rows are mended the rules go in.
    conexao().executar(QStringLiteral("DELETE FROM ALUNOS WHERE CODALUNO >= 3"));
    EXPECT_NO_THROW(adicionar());
    EXPECT_FALSE(aceita(QStringLiteral(
        "INSERT INTO ALUNOS (CODALUNO, ANO, TURMA, SITUACAO) VALUES (7, 1999, 1, 'A')")));
}

}  // namespace
