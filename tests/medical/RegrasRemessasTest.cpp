// The rules of the enrolment of servants and procedures in a batch, without
// windows, on a real database: what each operation writes, its refusals,
// all or nothing when the database refuses; the rules the database itself
// keeps (a procedure only for a servant enrolled in that batch, the exam
// type's codes, no negative sequence); and the migration that brings them,
// which stops on rows that break them.
#include <gtest/gtest.h>

#include <functional>

#include "medical/FixtureExames.h"
#include "medical/esquema/EsquemaExames.h"
#include "medical/regras/RegrasRemessas.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/db/Migracoes.h"

using namespace rh;
using namespace rh::medical;

namespace {

class RegrasRemessasTest : public teste::FixtureExames {
protected:
    qlonglong procedimentos(int servidor) {
        return contar(QStringLiteral("SELECT COUNT(*) FROM RECH_REMESSASPROCEDIMENTOS WHERE "
                                     "CODREMESSA = 1 AND CODUSUARIO = :U"),
                      {{QStringLiteral("U"), servidor}});
    }
    qlonglong inscritos() {
        return contar(
            QStringLiteral("SELECT COUNT(*) FROM RECH_REMESSASSERVIDORES WHERE CODREMESSA = 1"));
    }
    template <class F>
    QString recusa(F&& operacao) {
        try {
            operacao();
        } catch (const RecusaRemessa& e) {
            return e.mensagem();
        }
        return {};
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
};

TEST_F(RegrasRemessasTest, InscreveAcrescentaERetira) {
    RegrasRemessas r(conexao());
    // ZÉLIA is in already; BRUNO and CARLA are new.
    EXPECT_EQ(r.inscrever(kRemessa, {kZelia, kBruno, kCarla}), 2);
    EXPECT_EQ(inscritos(), 4);
    // Each enrolled servant gets what he or she lacks; a repeat counts once.
    EXPECT_EQ(r.acrescentarProcedimentos(kRemessa, {40304361, 40808041, 40304361}), 6);
    EXPECT_EQ(procedimentos(kBruno), 2);
    EXPECT_EQ(procedimentos(kAna), 4);
    EXPECT_EQ(r.acrescentarProcedimentos(kRemessa, {40304361}), 0);
    // Taking a servant out takes his or her procedures of the batch too.
    r.retirar(kRemessa, kAna);
    EXPECT_EQ(procedimentos(kAna), 0);
    EXPECT_EQ(inscritos(), 3);
    r.excluirProcedimento({kRemessa, kBruno, 40808041});
    EXPECT_EQ(procedimentos(kBruno), 1);
    r.excluirProcedimentos(kRemessa);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECH_REMESSASPROCEDIMENTOS")), 0);
    EXPECT_EQ(inscritos(), 3);
}

TEST_F(RegrasRemessasTest, RecusasComAMensagemDaJanela) {
    RegrasRemessas r(conexao());
    conexao().executar(QStringLiteral(
        "INSERT INTO RECH_REMESSAS (DESCRICAO, TIPOEXAME, ANOREMESSA) VALUES ('VAZIA', '2', "
        "'2026')"));
    const qlonglong vazia = contar(QStringLiteral("SELECT MAX(CODREMESSA) FROM RECH_REMESSAS"));
    const qlonglong antes =
        contar(QStringLiteral("SELECT COUNT(*) FROM RECH_REMESSASPROCEDIMENTOS"));
    const struct {
        const char* nome;
        std::function<void()> operacao;
        QString mensagem;
    } casos[] = {
        {"sem remessa", [&] { r.inscrever(0, {kBruno}); }, mensagens::kInformeARemessa},
        {"remessa sem servidores", [&] { r.acrescentarProcedimentos(vazia, {40304361}); },
         mensagens::kRemessaSemServidores},
        {"sem procedimentos", [&] { r.acrescentarProcedimentos(kRemessa, {}); },
         mensagens::kSelecioneProcedimentos},
        {"servidor fora da remessa",
         [&] {
             r.exigirLancavel({kRemessa, kBruno, 40304361}, nullptr);
         },
         mensagens::kServidorForaDaRemessa},
        {"triplo repetido",
         [&] {
             r.exigirLancavel({kRemessa, kAna, 40304361}, nullptr);
         },
         mensagens::kProcedimentoJaLancado},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(recusa(c.operacao), c.mensagem) << c.nome;
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECH_REMESSASPROCEDIMENTOS")), antes)
            << c.nome;
    }
    // The row being edited is itself.
    const ProcedimentoDaRemessa proprio{kRemessa, kAna, 40304361};
    EXPECT_NO_THROW(r.exigirLancavel(proprio, &proprio));
}

// A failure part-way undoes the whole operation.
TEST_F(RegrasRemessasTest, FalhaDoBancoNaoDeixaNadaDaOperacao) {
    conexao().executar(
        ehPostgres()
            ? QStringLiteral("CREATE FUNCTION RECUSA() RETURNS trigger AS $$ BEGIN IF "
                             "NEW.CODUSUARIO = 904 THEN RAISE EXCEPTION 'recusada'; END IF; "
                             "RETURN NEW; END $$ LANGUAGE plpgsql; CREATE TRIGGER TR_RECUSA "
                             "BEFORE INSERT ON RECH_REMESSASSERVIDORES FOR EACH ROW EXECUTE "
                             "FUNCTION RECUSA()")
            : QStringLiteral("CREATE TRIGGER TR_RECUSA BEFORE INSERT ON RECH_REMESSASSERVIDORES "
                             "WHEN NEW.CODUSUARIO = 904 BEGIN SELECT RAISE(ABORT, 'recusada'); "
                             "END"));
    RegrasRemessas r(conexao());
    EXPECT_THROW(r.inscrever(kRemessa, {kBruno, kCarla}), db::ErroBanco);
    EXPECT_EQ(inscritos(), 2);
    EXPECT_FALSE(conexao().emTransacao());
}

// What no client may store, whichever window or program writes it.
TEST_F(RegrasRemessasTest, OBancoGuardaAsRegrasDasRemessas) {
    const struct {
        const char* sql;
        bool aceito;
    } casos[] = {
        // a procedure of a servant not enrolled in that batch
        {"INSERT INTO RECH_REMESSASPROCEDIMENTOS (CODREMESSA, CODUSUARIO, CODPROCEDIMENTO) "
         "VALUES (1, 903, 40304361)",
         false},
        {"UPDATE RECH_REMESSASPROCEDIMENTOS SET CODUSUARIO = 903 WHERE CODUSUARIO = 901", false},
        // an enrolment that still has procedures
        {"DELETE FROM RECH_REMESSASSERVIDORES WHERE CODREMESSA = 1 AND CODUSUARIO = 902", false},
        {"UPDATE RECH_REMESSASSERVIDORES SET CODUSUARIO = 903 WHERE CODUSUARIO = 902", false},
        // the exam type's codes, the send sequence
        {"UPDATE RECH_REMESSAS SET TIPOEXAME = '4'", false},
        {"UPDATE RECH_REMESSAS SET SEQ_ENVIO = -1", false},
        // what the rules allow
        {"INSERT INTO RECH_REMESSASSERVIDORES (CODREMESSA, CODUSUARIO) VALUES (1, 903)", true},
        {"INSERT INTO RECH_REMESSASPROCEDIMENTOS (CODREMESSA, CODUSUARIO, CODPROCEDIMENTO) "
         "VALUES (1, 903, 40304361)",
         true},
        {"UPDATE RECH_REMESSAS SET TIPOEXAME = '3', SEQ_ENVIO = 7", true},
        {"DELETE FROM RECH_REMESSASSERVIDORES WHERE CODUSUARIO = 904", true},
    };
    for (const auto& c : casos) EXPECT_EQ(aceita(QString::fromLatin1(c.sql)), c.aceito) << c.sql;
}

// A database of the earlier version holds a procedure of a servant who is
// not enrolled (the single procedure window allowed it): the migration that
// brings the rules stops, names the table, the rule and the rows, and
// changes nothing; once the row is mended it goes through.
class RegrasExamesSobreLinhasAntigasTest : public teste::TesteComBanco {
protected:
    void prepararEsquema(db::Conexao& c) override {
        nucleo::RegistroEsquemas().adicionar(nucleo::moduloCentral()).aplicarMigracoes(c);
        db::Migrador m(c);
        for (auto& migracao : migracoesExames())
            if (migracao.versao <= 2) m.adicionar(migracao);
        m.aplicarPendentes();
        c.executar(
            QStringLiteral("INSERT INTO VORK_USUARIOS (CODUSUARIO, CATEGORIA, NOME) VALUES "
                           "(1, 'S', 'ANA'), (2, 'S', 'BIA')"));
        c.executar(QStringLiteral(
            "INSERT INTO RECH_REMESSAS (CODREMESSA, DESCRICAO, TIPOEXAME) VALUES (1, 'R', '2')"));
        c.executar(
            QStringLiteral("INSERT INTO RECH_PROCEDIMENTOS (CODPROCEDIMENTO, DESCRICAO) VALUES "
                           "(10, 'P')"));
        c.executar(QStringLiteral(
            "INSERT INTO RECH_REMESSASSERVIDORES (CODREMESSA, CODUSUARIO) VALUES (1, 1)"));
        c.executar(
            QStringLiteral("INSERT INTO RECH_REMESSASPROCEDIMENTOS (CODREMESSA, CODUSUARIO, "
                           "CODPROCEDIMENTO) VALUES (1, 1, 10), (1, 2, 10)"));
    }
    std::shared_ptr<const db::Catalogo> catalogo() override {
        return teste::esquemasExames().catalogo();
    }
};

TEST_F(RegrasExamesSobreLinhasAntigasTest, MigracaoParaEDizQuaisLinhas) {
    try {
        teste::esquemasExames().aplicarMigracoes(conexao());
        FAIL() << "a migração deveria parar";
    } catch (const db::ErroBanco& e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral(
            "RECH_REMESSASPROCEDIMENTOS: 1 linha(s) contra a regra FK_REMESSASPROC_INSCRICAO (um "
            "procedimento da remessa é de um servidor inscrito nela)")))
            << e.mensagem().toStdString();
    }
    EXPECT_EQ(db::Migrador(conexao()).versaoAplicada(kModuloExames), 2);
    conexao().executar(QStringLiteral(
        "INSERT INTO RECH_REMESSASSERVIDORES (CODREMESSA, CODUSUARIO) VALUES (1, 2)"));
    teste::esquemasExames().aplicarMigracoes(conexao());
    EXPECT_EQ(db::Migrador(conexao()).versaoAplicada(kModuloExames), 3);
}

}  // namespace
