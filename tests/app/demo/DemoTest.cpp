/*
 * Checks the central schema's demo data. One part uses throwaway databases built with explicit
 * generator options and compares them row by row. The other checks the counts, codes, links and
 * texts the generator writes into the fixture's own database of 400 servants. Two tests need no
 * database: one for CPF check digits and one for the password digest. The last tests check that
 * keys keep growing after the demo rows, and that the demo is written only into an empty database.
 * They also check that initialisation repeats nothing already applied.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>

#include "app/demo/Demo.h"
#include "app/demo/GeradorDemo.h"
#include "app/demo/InicializacaoBanco.h"
#include "nucleo/configuracao/Configuracao.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "platform/db/ErroBanco.h"
#include "support/BancoDeTeste.h"

using namespace rh::db;
using namespace rh::app;
using namespace rh::nucleo;

namespace {

// Every row of a table, in key order, as text, for comparing two databases.
QStringList linhas(Conexao& c, const QString& tabela, const QString& ordem) {
    // Ordering by the key makes two databases with the same rows give equal lists, whatever order
    // the engine returns them in.
    QSqlQuery q = c.executar("SELECT * FROM " + tabela + " ORDER BY " + ordem);
    QStringList r;
    while (q.next()) {
        QStringList valores;
        for (int i = 0; i < q.record().count(); ++i)
            valores << (q.isNull(i) ? "<null>" : q.value(i).toString());
        r << valores.join('|');
    }
    return r;
}

// Builds a database the way prepararEsquema does, but with any generator options. It registers the
// local functions, applies the migrations, then fills in the demo.
std::unique_ptr<Conexao> bancoComDemo(rh::teste::BancoTemporario& banco, const OpcoesDemo& opcoes) {
    auto c = banco.conectar();
    registrarFuncoesLocais(*c);
    aplicarMigracoes(*c);
    preencherDemo(*c, opcoes);
    return c;
}

class DemoTest : public rh::teste::TesteComBanco {
protected:
    // Every count below is checked against this figure, so the demo must create exactly this many
    // servants.
    static constexpr int kServidores = 400;
    std::shared_ptr<const Catalogo> catalogo() override { return catalogoCentral(); }
    void prepararEsquema(Conexao& c) override {
        registrarFuncoesLocais(c);
        aplicarMigracoes(c);
        preencherDemo(c, kServidores);
    }
    QVariant valor(const QString& sql, const Parametros& p = {}) { return conexao().valor(sql, p); }
};

TEST(CpfTest, DigitosVerificadores) {
    // The nine-digit base gets its two check digits appended, giving eleven digits.
    EXPECT_EQ(cpfComDigitos(111444777), "11144477735");
    EXPECT_EQ(cpfComDigitos(529982247), "52998224725");
    EXPECT_TRUE(cpfValido("52998224725"));
    EXPECT_FALSE(cpfValido("52998224726"));
    // A number made of one repeated digit is refused even if its check digits work out, and so is
    // a ten-digit one.
    EXPECT_FALSE(cpfValido("11111111111"));
    EXPECT_FALSE(cpfValido("5299822472"));
}

TEST(DigestoSenhaTest, Md5HexadecimalMinusculo) {
    // The digest is 32 lowercase hexadecimal characters, and it depends on the letter case of the
    // password.
    EXPECT_EQ(digestoSenha("admin123"), "0192023a7bbd73250516f069df18b500");
    EXPECT_NE(digestoSenha("Admin123"), digestoSenha("admin123"));
}

TEST_F(DemoTest, MesmaSementeMesmasLinhasOutraSementeOutrosNomes) {
    // Three separate temporary databases. The first two get identical options, and the third
    // differs only in the second option value.
    rh::teste::BancoTemporario b1(catalogoCentral()), b2(catalogoCentral()), b3(catalogoCentral());
    auto c1 = bancoComDemo(b1, {50, 7});
    auto c2 = bancoComDemo(b2, {50, 7});
    auto c3 = bancoComDemo(b3, {50, 8});
    const QList<QPair<QString, QString>> tabelas = {
        {"VORK_USUARIOS", "CODUSUARIO"},         {"VORK_SERVIDORES", "CODSERVIDOR"},
        {"RECH_LOTACOES", "CODLOTACAO"},         {"VORK_DEPENDENTES", "CODDEPENDENTE"},
        {"RECH_RESPONSAVEIS", "CODRESPONSAVEL"}, {"VORK_SETORES", "CODSETOR"},
        {"VORK_UNIDADES", "CODUNIDADE"}};
    for (const auto& t : tabelas) {
        const QStringList l1 = linhas(*c1, t.first, t.second);
        EXPECT_FALSE(l1.isEmpty()) << t.first.toStdString();
        EXPECT_EQ(l1, linhas(*c2, t.first, t.second)) << t.first.toStdString();
    }
    // Only the users table is required to differ when the options differ; the other tables are
    // only compared between the first two databases.
    EXPECT_NE(linhas(*c1, "VORK_USUARIOS", "CODUSUARIO"),
              linhas(*c3, "VORK_USUARIOS", "CODUSUARIO"));
}

TEST_F(DemoTest, ServidoresValidosComTodasAsCategoriasSituacoesEUmaLotacaoAtiva) {
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VORK_SERVIDORES").toInt(), kServidores);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VORK_VW_SERVIDORES_COM_PENS").toInt(), kServidores);
    // The plain servant view leaves out category 'I'. For example, 400 servants with 30 of
    // category 'I' should give 370 rows here.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VORK_VW_SERVIDORES").toInt(),
              kServidores -
                  valor("SELECT COUNT(*) FROM VORK_SERVIDORES WHERE CATEGSERVIDOR = 'I'").toInt());

    QSqlQuery q = conexao().executar(
        "SELECT CPF FROM VORK_USUARIOS UNION ALL "
        "SELECT CPFDEPENDENTE FROM VORK_DEPENDENTES WHERE CPFDEPENDENTE IS NOT NULL");
    QSet<QString> cpfs;
    int total = 0;
    while (q.next()) {
        ++total;
        cpfs << q.value(0).toString();
        EXPECT_TRUE(cpfValido(q.value(0).toString())) << q.value(0).toString().toStdString();
    }
    // The set drops duplicates, so equal sizes mean no CPF is repeated among users and dependents
    // together.
    EXPECT_EQ(cpfs.size(), total);

    QSet<QString> categorias, situacoes;
    q = conexao().executar("SELECT DISTINCT CATEGSERVIDOR FROM VORK_SERVIDORES");
    while (q.next()) categorias << q.value(0).toString();
    q = conexao().executar("SELECT DISTINCT SITUACAO FROM VORK_SERVIDORES");
    while (q.next()) situacoes << q.value(0).toString();
    // Every category and situation code must appear at least once, so that each one is present in
    // the demo.
    for (const char* c : {"P", "T", "C", "S", "E", "R", "I"})
        EXPECT_TRUE(categorias.contains(c)) << c;
    for (const char* s : {"A", "B", "F", "I", "7", "E", "R", "T"})
        EXPECT_TRUE(situacoes.contains(s)) << s;
    // Every servant's situation code exists in the situation table.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VORK_SERVIDORES S WHERE NOT EXISTS (SELECT 1 FROM "
                    "RECH_SITUACAOSERVIDORES R WHERE R.CODSITUACAO = S.SITUACAO)")
                  .toInt(),
              0);

    // One active assignment per servant, in a sector of the servant's campus.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM RECH_LOTACOES WHERE SITUACAO = 'A'").toInt(),
              kServidores);
    // Closed assignments must exist, with an end date, alongside the one active assignment per
    // servant.
    EXPECT_GT(
        valor("SELECT COUNT(*) FROM RECH_LOTACOES WHERE SITUACAO = 'I' AND DATAFINAL IS NOT NULL")
            .toInt(),
        0);
    EXPECT_EQ(
        valor("SELECT COUNT(*) FROM VORK_VW_SERVIDORES_COM_PENS WHERE CODSETOR IS NULL").toInt(),
        0);
    EXPECT_EQ(
        valor("SELECT COUNT(*) FROM RECH_LOTACOES L JOIN VORK_SERVIDORES S ON S.CODSERVIDOR = "
              "L.CODSERVIDOR "
              "JOIN VORK_SETORES T ON T.CODSETOR = L.CODSETOR WHERE T.CODUNIDADE <> S.CODUNIDADE")
            .toInt(),
        0);
    // The stored dependant count of each servant matches the real number of dependant rows.
    EXPECT_EQ(
        valor(
            "SELECT COUNT(*) FROM VORK_SERVIDORES S WHERE QTD_DEPENDENTES <> (SELECT COUNT(*) FROM "
            "VORK_DEPENDENTES D WHERE D.CODSERVIDOR = S.CODSERVIDOR)")
            .toInt(),
        0);
    EXPECT_GT(valor("SELECT COUNT(*) FROM VORK_DEPENDENTES").toInt(), kServidores / 2);

    // Every text fits its column (SQLite would not refuse a longer one).
    for (const auto& t : tabelasCentrais()) {
        for (const auto& c : t.colunas) {
            // Text columns with no declared size are skipped, because there is no limit to check.
            if (c.tipo != TipoDado::Texto || c.tamanho == 0) continue;
            EXPECT_EQ(valor("SELECT COUNT(*) FROM " + t.nome + " WHERE LENGTH(" + c.nome + ") > " +
                            QString::number(c.tamanho))
                          .toInt(),
                      0)
                << t.nome.toStdString() << "." << c.nome.toStdString();
        }
    }

    // Names with accents.
    EXPECT_GT(valor("SELECT COUNT(*) FROM VORK_USUARIOS WHERE NOME LIKE '%Ã%' OR NOME LIKE '%Ç%' "
                    "OR NOME LIKE '%É%'")
                  .toInt(),
              0);
}

TEST_F(DemoTest, UnidadesSetoresDoOrganogramaEChefias) {
    QList<int> unidades;
    QSqlQuery q = conexao().executar("SELECT CODUNIDADE FROM VORK_UNIDADES ORDER BY CODUNIDADE");
    while (q.next()) unidades << q.value(0).toInt();
    // The campus codes are exactly these seven, with no 7.
    EXPECT_EQ(unidades, (QList<int>{1, 2, 3, 4, 5, 6, 8}));
    q = conexao().executar(
        "SELECT EMAIL_SERVIDOR_SMTP, EMAIL_PORTA_SMTP, EMAIL_TIPO_AUTENTICACAO, NOMEMINISTERIO, "
        "NOMESECRETARIA, ENDERECO, TELEFONE, FAX, URL FROM VORK_UNIDADES WHERE CODUNIDADE = 8");
    ASSERT_TRUE(q.next());
    // All nine contact and mail columns of campus 8 are filled, and the SMTP port is a positive
    // number.
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(q.value(i).toString().trimmed().isEmpty()) << i;
    EXPECT_TRUE(q.value(1).toString().toInt() > 0);
    EXPECT_EQ(q.value(2).toString(), "Simple Login");

    // Level codes end with a stop; a sector's parent has its code less the last component.
    const QRegularExpression formato(QStringLiteral("^([0-9]+\\.)+$"));
    q = conexao().executar(
        "SELECT S.NIVEL, P.NIVEL FROM VORK_SETORES S LEFT JOIN VORK_SETORES P "
        "ON P.CODSETOR = S.CODSETORSUBOR WHERE S.PERTENCE = 'SIM'");
    int niveis = 0, tresNiveis = 0;
    while (q.next()) {
        const QString nivel = q.value(0).toString();
        ++niveis;
        EXPECT_TRUE(formato.match(nivel).hasMatch()) << nivel.toStdString();
        if (nivel.count('.') >= 3) ++tresNiveis;
        // The parent's level is the code without its last component. For "1.2.3.", left(size-1)
        // gives "1.2.3", whose last stop is at index 3, so left(4) gives "1.2.". For "1." the
        // result is empty, which matches a root's null parent read as text.
        const QString pai = nivel.left(nivel.left(nivel.size() - 1).lastIndexOf('.') + 1);
        EXPECT_EQ(q.value(1).toString(), pai) << nivel.toStdString();
    }
    EXPECT_GT(niveis, 0);
    EXPECT_GT(tresNiveis, 0);
    EXPECT_GT(
        valor("SELECT COUNT(*) FROM VORK_SETORES WHERE PERTENCE = 'NAO' AND SITUACAO = 'ATIVO'")
            .toInt(),
        0);

    // Heads: active ones appear in the sector view; history exists.
    EXPECT_GT(valor("SELECT COUNT(*) FROM RECH_RESPONSAVEIS WHERE SITUACAO = 'ATIVO'").toInt(), 20);
    EXPECT_GT(valor("SELECT COUNT(*) FROM RECH_RESPONSAVEIS WHERE SITUACAO = 'DESLIGADO'").toInt(),
              0);
    // The sector view shows a first head on as many sectors as there are active heads.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM VORK_VW_SETORES WHERE RESP1 IS NOT NULL").toInt(),
              valor("SELECT COUNT(*) FROM RECH_RESPONSAVEIS WHERE SITUACAO = 'ATIVO'").toInt());
    EXPECT_GT(valor("SELECT COUNT(*) FROM VORK_VW_SETORES WHERE PORTARIA LIKE '%/%/%'").toInt(), 0);
}

// The demo names one organisation everywhere: the configuration's texts (About
// window, registry status bar, logo) and the campus rows the status bar and
// the report headers read.
TEST_F(DemoTest, OrganizacaoComOsMesmosNomesNaConfiguracaoENasUnidades) {
    const TextosInstalacao textos = Configuracao::padrao().textos;
    QSqlQuery q = conexao().executar(
        "SELECT NOME, NOMERESUMIDO, EMAIL_DOMINIO, URL FROM VORK_UNIDADES ORDER BY CODUNIDADE");
    int unidades = 0;
    while (q.next()) {
        ++unidades;
        SCOPED_TRACE(q.value(0).toString().toStdString());
        // Each campus name starts with the configured organisation name and " - ", and each short
        // name starts with the short organisation name.
        EXPECT_TRUE(q.value(0).toString().startsWith(textos.nomeOrganizacao + " - "));
        EXPECT_TRUE(q.value(1).toString().startsWith(textos.nomeOrganizacaoResumido + " "));
        EXPECT_TRUE(
            Configuracao::padrao().email.remetenteEmail.endsWith("@" + q.value(2).toString()));
        EXPECT_TRUE(q.value(3).toString().endsWith("." + q.value(2).toString()));
    }
    EXPECT_EQ(unidades, 7);
    EXPECT_EQ(valor("SELECT SIGLA FROM GER_IES WHERE NOME = :N", {{"N", textos.nomeOrganizacao}})
                  .toString(),
              textos.nomeOrganizacaoResumido);
}

TEST_F(DemoTest, OsTresUsuariosEntramComSuasSenhas) {
    ASSERT_EQ(usuariosDemo().size(), 3);
    for (const auto& u : usuariosDemo()) {
        // The login's statements.
        QSqlQuery q = conexao().executar(
            "SELECT A.CODUSUARIO, A.NOME, A.NUMMATRIC, A.SENHA, A.PASSWORD, B.CODUNIDADE FROM "
            "VORK_USUARIOS A, "
            "VORK_SERVIDORES B WHERE A.CODUSUARIO = B.CODSERVIDOR AND A.NUMMATRIC = :pNUMMATRICULA "
            "AND A.SENHA = :pSENHA",
            {{"pNUMMATRICULA", u.matricula}, {"pSENHA", digestoSenha(u.senha)}});
        ASSERT_TRUE(q.next()) << u.perfil.toStdString();
        const qlonglong cod = q.value(0).toLongLong();
        EXPECT_EQ(q.value(1).toString(), u.nome);
        EXPECT_EQ(q.value(5).toInt(), u.codUnidade);
        EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(q.value(3).toString()).hasMatch());
        q = conexao().executar(
            "SELECT A.*, B.VERSAO FROM VORK_AUTAPLICACOES A,VORK_APLICACOES B WHERE A.CODAPLICACAO "
            "= B.CODAPLICACAO "
            "AND A.CODUSUARIO = :pCODUSUARIO AND UPPER(B.EXECUTAVEL) = UPPER(:pEXECUTAVEL)",
            {{"pCODUSUARIO", cod}, {"pEXECUTAVEL", "CADASTRO-RH"}});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value("PERFIL").toString(), u.perfil);
        // The application's version is stored as the text "2", not as a number.
        EXPECT_EQ(q.value("VERSAO").toString(), "2");
        // The same password in upper case matches no user, so the stored digest is case-sensitive.
        EXPECT_EQ(valor("SELECT COUNT(*) FROM VORK_USUARIOS WHERE NUMMATRIC = :M AND SENHA = :S",
                        {{"M", u.matricula}, {"S", digestoSenha(u.senha.toUpper())}})
                      .toInt(),
                  0);
    }
}

TEST_F(DemoTest, ChavesGeradasContinuamDepoisDasChavesDaDemo) {
    const qlonglong maior = valor("SELECT MAX(CODUSUARIO) FROM VORK_USUARIOS").toLongLong();
    // The key the engine generates for a new user must come after every key the demo wrote, so
    // inserts do not collide with demo rows.
    QSqlQuery q =
        conexao().executar("INSERT INTO VORK_USUARIOS (NOME, CATEGORIA) VALUES ('NOVA', 'S')" +
                           conexao().dialeto().retornando("CODUSUARIO"));
    ASSERT_TRUE(q.next());
    EXPECT_GT(q.value(0).toLongLong(), maior);
    // Inserts that leave out the key must also work on tables the demo filled.
    EXPECT_NO_THROW(
        conexao().executar("INSERT INTO RECH_CARGOS (DESCRICAO) VALUES ('NOVO CARGO')"));
    EXPECT_NO_THROW(
        conexao().executar("INSERT INTO VORK_SETORES (DESCRICAO) VALUES ('NOVO SETOR')"));
}

TEST_F(DemoTest, DemoSoNumBancoVazioEInicializacaoNaoRepete) {
    const QStringList antes = linhas(conexao(), "VORK_UNIDADES", "CODUNIDADE");
    // Filling the demo into a database that already has it fails with ErroBanco. The campus rows
    // stay unchanged and no transaction is left open.
    EXPECT_THROW(preencherDemo(conexao(), 10), ErroBanco);
    EXPECT_EQ(linhas(conexao(), "VORK_UNIDADES", "CODUNIDADE"), antes);
    EXPECT_FALSE(conexao().emTransacao());

    // Running initialisation again on the filled database applies no migration and creates no
    // servants, and reports the demo as skipped.
    const ResultadoInicializacao r = inicializarBanco(conexao(), 10);
    EXPECT_EQ(r.migracoesAplicadas, 0);
    EXPECT_EQ(r.servidoresCriados, 0);
    EXPECT_TRUE(r.demoDispensada);

    rh::teste::BancoTemporario novo(catalogoCentral());
    auto c = novo.conectar();
    const ResultadoInicializacao primeiro = inicializarBanco(*c, 25);
    EXPECT_EQ(primeiro.migracoesAplicadas, int(migracoesCentrais().size()));
    EXPECT_EQ(primeiro.servidoresCriados, 25);
    EXPECT_FALSE(primeiro.resumo().isEmpty());
    // Asking for no demo on an already migrated database applies nothing; a negative servant count
    // throws.
    EXPECT_EQ(inicializarBanco(*c, std::nullopt).migracoesAplicadas, 0);
    EXPECT_THROW(inicializarBanco(*c, -1), ErroBanco);
}

}  // namespace
