// The servants' history, recorded by the database's triggers: each kind of
// change of a servant's file gives exactly its rows, on both backends.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>

#include "app/demo/Demo.h"
#include "app/demo/InicializacaoBanco.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "nucleo/esquema/EsquemaPensionistas.h"
#include "nucleo/esquema/HistoricoServidores.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"
#include "servants/cadastro/EsquemaCadastroServidores.h"
#include "support/BancoDeTeste.h"
#include "support/TextosNasFalhas.h"

namespace rh::teste {
namespace {

// A new registry is built on each call from the central, servants' register and pensioners
// modules. The fixture and the tests take the catalogue, the migrations and the audited tables
// from it.
nucleo::RegistroEsquemas esquemasHistorico() {
    nucleo::RegistroEsquemas r;
    r.adicionar(nucleo::moduloCentral())
        .adicionar(servants::moduloCadastroServidores())
        .adicionar(nucleo::moduloPensionistas());
    return r;
}

// One history row as "TABELA OPERACAO CHAVE SERVIDOR COLUNA: antes -> depois".
QString linha(const QSqlQuery& q) {
    // A NULL value is shown as ∅, so that a missing value and an empty string read differently in
    // the expectations.
    auto v = [&](int i) {
        return q.value(i).isNull() ? QStringLiteral("∅") : q.value(i).toString();
    };
    return QStringLiteral("%1 %2 %3 %4 %5: %6 -> %7").arg(v(0), v(1), v(2), v(3), v(4), v(5), v(6));
}

// The database is prepared with the migrations of the three modules and with the reference rows.
// Its connection is given the identity 1234567@RH-ESTACAO-07, which every row written through it
// then carries.
class HistoricoServidoresTest : public TesteComBanco {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override {
        return esquemasHistorico().catalogo();
    }
    void prepararEsquema(db::Conexao& c) override {
        esquemasHistorico().aplicarMigracoes(c);
        app::preencherReferencias(c);
        c.definirIdentidade(QStringLiteral("1234567"), QStringLiteral("RH-ESTACAO-07"));
    }

    // The highest history code, or 0 when the table is empty. It is taken before a change so that
    // desde returns only that change's rows.
    qlonglong ultimo() {
        return conexao()
            .valor(QStringLiteral("SELECT COALESCE(MAX(CODHISTORICO), 0) FROM "
                                  "RECH_HISTORICOSERVIDORES"))
            .toLongLong();
    }
    // The rows written after `desde`, in a stable order.
    QStringList desde(qlonglong desde) {
        // Ordering by table and column gives a mostly stable list. Rows that share both keep no
        // order between them, so callers sort before comparing.
        QSqlQuery q = conexao().executar(
            QStringLiteral("SELECT TABELA, OPERACAO, CHAVE, CODSERVIDOR, COLUNA, VALORANTERIOR, "
                           "VALORNOVO FROM RECH_HISTORICOSERVIDORES WHERE CODHISTORICO > :D "
                           "ORDER BY TABELA, COLUNA"),
            {{"D", desde}});
        QStringList r;
        while (q.next()) r << linha(q);
        return r;
    }
    // The commands run in order, and if one throws, the ones after it do not run.
    void executar(const QStringList& comandos) {
        for (const auto& sql : comandos) conexao().executar(sql);
    }
    // A servant 700 (personal and functional rows) without history rows.
    void servidor700() {
        // Inserting these two rows writes seven history rows, shown by the first case. The
        // password columns get values so that other cases can show they are never recorded.
        executar(
            {"INSERT INTO VORK_USUARIOS (CODUSUARIO, CATEGORIA, NUMMATRIC, NOME, DTNASC, "
             "SENHA, PASSWORD) VALUES (700, 'S', 7000001, 'ANA', '1980-01-02', "
             "'0123456789abcdef0123456789abcdef', 'segredo')",
             "INSERT INTO VORK_SERVIDORES (CODSERVIDOR, DTADMISSAO, SITUACAO, CARGAHORARIA, "
             "SENHALANCNOTAS) VALUES (700, '2010-03-01', 'A', 40, 'outra')"});
    }
};

TEST_F(HistoricoServidoresTest, CadaAlteracaoDaFichaGravaSuasLinhas) {
    struct Caso {
        const char* nome;
        QStringList antes;     // run before, their rows not looked at
        QStringList comandos;  // the change
        QStringList esperado;  // its rows, ordered by table and column
    };
    // The lowest codes of the reference tables filled by preencherReferencias, used so that the
    // cases' foreign keys point at rows that exist.
    const QString licenca =
        conexao().valor(QStringLiteral("SELECT MIN(CODLICENCA) FROM RECH_LICENCAS")).toString();
    const QString setor =
        conexao().valor(QStringLiteral("SELECT MIN(CODSETOR) FROM VORK_SETORES")).toString();
    const QString escolaridade =
        conexao()
            .valor(QStringLiteral("SELECT MIN(CODESCOLARIDADE) FROM RECH_ESCOLARIDADES"))
            .toString();
    const QString tipoProcesso =
        conexao()
            .valor(QStringLiteral("SELECT MIN(CODTIPOPROCESSO) FROM VORK_TIPOPROCESSOS"))
            .toString();
    // Each case's "antes" commands run before the top code is taken, so their rows are not
    // checked. The "SERVIDOR700" entry stands for a call to servidor700().
    const Caso casos[] = {
        {"pessoal e funcional novos (senhas fora)",
         {},
         {"INSERT INTO VORK_USUARIOS (CODUSUARIO, CATEGORIA, NUMMATRIC, NOME, DTNASC, SENHA, "
          "PASSWORD) VALUES (700, 'S', 7000001, 'ANA', '1980-01-02', "
          "'0123456789abcdef0123456789abcdef', 'segredo')",
          "INSERT INTO VORK_SERVIDORES (CODSERVIDOR, DTADMISSAO, SITUACAO, CARGAHORARIA, "
          "SENHALANCNOTAS) VALUES (700, '2010-03-01', 'A', 40, 'outra')"},
         {"VORK_SERVIDORES I 700 700 CARGAHORARIA: ∅ -> 40",
          "VORK_SERVIDORES I 700 700 DTADMISSAO: ∅ -> 2010-03-01",
          "VORK_SERVIDORES I 700 700 SITUACAO: ∅ -> A", "VORK_USUARIOS I 700 700 CATEGORIA: ∅ -> S",
          "VORK_USUARIOS I 700 700 DTNASC: ∅ -> 1980-01-02",
          "VORK_USUARIOS I 700 700 NOME: ∅ -> ANA",
          "VORK_USUARIOS I 700 700 NUMMATRIC: ∅ -> 7000001"}},
        {"pessoal e funcional alterados: só as colunas que mudaram",
         {"SERVIDOR700"},
         {"UPDATE VORK_USUARIOS SET NOME = 'ANA MARIA', DTNASC = '1980-01-03', CATEGORIA = 'S', "
          "SENHA = 'ffffffffffffffffffffffffffffffff', PASSWORD = 'nova' WHERE CODUSUARIO = 700",
          "UPDATE VORK_SERVIDORES SET CARGAHORARIA = 20, DTSAIDA = '2024-12-31', "
          "SENHALANCNOTAS = 'x' WHERE CODSERVIDOR = 700"},
         {"VORK_SERVIDORES A 700 700 CARGAHORARIA: 40 -> 20",
          "VORK_SERVIDORES A 700 700 DTSAIDA: ∅ -> 2024-12-31",
          "VORK_USUARIOS A 700 700 DTNASC: 1980-01-02 -> 1980-01-03",
          "VORK_USUARIOS A 700 700 NOME: ANA -> ANA MARIA"}},
        {"alteração que não muda nada",
         {"SERVIDOR700"},
         {"UPDATE VORK_USUARIOS SET NOME = 'ANA', DTNASC = '1980-01-02' WHERE CODUSUARIO = 700",
          "UPDATE VORK_SERVIDORES SET SITUACAO = SITUACAO WHERE CODSERVIDOR = 700",
          "UPDATE VORK_USUARIOS SET SENHA = 'abc', PASSWORD = NULL WHERE CODUSUARIO = 700",
          // Stored otherwise on SQLite, the same date once read.
          "UPDATE VORK_USUARIOS SET DTNASC = '1980-01-02 00:00:00' WHERE CODUSUARIO = 700"},
         {}},
        {"servidor excluído",
         {"SERVIDOR700"},
         {"DELETE FROM VORK_SERVIDORES WHERE CODSERVIDOR = 700"},
         {"VORK_SERVIDORES E 700 700 CARGAHORARIA: 40 -> ∅",
          "VORK_SERVIDORES E 700 700 DTADMISSAO: 2010-03-01 -> ∅",
          "VORK_SERVIDORES E 700 700 SITUACAO: A -> ∅"}},
        {"dependente incluído, alterado e excluído",
         {"SERVIDOR700"},
         {"INSERT INTO VORK_DEPENDENTES (CODDEPENDENTE, CODSERVIDOR, NOMEDEPENDENTE, "
          "DATANASCIMENTO) VALUES (90, 700, 'LUCAS', '2019-05-14')",
          "UPDATE VORK_DEPENDENTES SET GRAUPARENTESCO = 'FIL' WHERE CODDEPENDENTE = 90",
          "DELETE FROM VORK_DEPENDENTES WHERE CODDEPENDENTE = 90"},
         {"VORK_DEPENDENTES I 90 700 CODSERVIDOR: ∅ -> 700",
          "VORK_DEPENDENTES E 90 700 CODSERVIDOR: 700 -> ∅",
          "VORK_DEPENDENTES I 90 700 DATANASCIMENTO: ∅ -> 2019-05-14",
          "VORK_DEPENDENTES E 90 700 DATANASCIMENTO: 2019-05-14 -> ∅",
          "VORK_DEPENDENTES A 90 700 GRAUPARENTESCO: ∅ -> FIL",
          "VORK_DEPENDENTES E 90 700 GRAUPARENTESCO: FIL -> ∅",
          "VORK_DEPENDENTES I 90 700 NOMEDEPENDENTE: ∅ -> LUCAS",
          "VORK_DEPENDENTES E 90 700 NOMEDEPENDENTE: LUCAS -> ∅"}},
        {"processo",
         {"SERVIDOR700"},
         {"INSERT INTO RECH_PROCESSOSSERVIDORES (CODPROCESSOSERV, CODSERVIDOR, NUMPROCESSO, "
          "LOCALIZACAO, CODTIPOPROCESSO) VALUES (5, 700, '23001.000123/2024', 'RH', " +
          tipoProcesso + ")"},
         {"RECH_PROCESSOSSERVIDORES I 5 700 CODSERVIDOR: ∅ -> 700",
          "RECH_PROCESSOSSERVIDORES I 5 700 CODTIPOPROCESSO: ∅ -> " + tipoProcesso,
          "RECH_PROCESSOSSERVIDORES I 5 700 LOCALIZACAO: ∅ -> RH",
          "RECH_PROCESSOSSERVIDORES I 5 700 NUMPROCESSO: ∅ -> 23001.000123/2024"}},
        {"formação",
         {"SERVIDOR700",
          "INSERT INTO RECH_ESCOLARSERVIDORES (CODESCOLARSERVIDOR, CODSERVIDOR, "
          "CODESCOLARIDADE, INSTITUICAO) VALUES (8, 700, " +
              escolaridade + ", 'UFPA')"},
         {"UPDATE RECH_ESCOLARSERVIDORES SET INSTITUICAO = 'UFRA', DT_OBTENCAOTITULACAO = "
          "'2015-07-01' WHERE CODESCOLARSERVIDOR = 8"},
         {"RECH_ESCOLARSERVIDORES A 8 700 DT_OBTENCAOTITULACAO: ∅ -> 2015-07-01",
          "RECH_ESCOLARSERVIDORES A 8 700 INSTITUICAO: UFPA -> UFRA"}},
        {"licença",
         {"SERVIDOR700"},
         {"INSERT INTO RECH_LICENCASSERVIDORES (CODLICENCASERVIDOR, CODLICENCA, CODUSUARIO, "
          "DATALICENCA, SITUACAO) VALUES (3, " +
          licenca + ", 700, '2024-02-01', 'FINALIZADA')"},
         {"RECH_LICENCASSERVIDORES I 3 700 CODLICENCA: ∅ -> " + licenca,
          "RECH_LICENCASSERVIDORES I 3 700 CODUSUARIO: ∅ -> 700",
          "RECH_LICENCASSERVIDORES I 3 700 DATALICENCA: ∅ -> 2024-02-01",
          "RECH_LICENCASSERVIDORES I 3 700 SITUACAO: ∅ -> FINALIZADA"}},
        {"lotação encerrada",
         {"SERVIDOR700",
          "INSERT INTO RECH_LOTACOES (CODLOTACAO, CODSERVIDOR, CODSETOR, DATAINICIO, SITUACAO) "
          "VALUES (4, 700, " +
              setor + ", '2020-01-01', 'A')"},
         {"UPDATE RECH_LOTACOES SET SITUACAO = 'I', DATAFINAL = '2024-06-30' WHERE CODLOTACAO = "
          "4"},
         {"RECH_LOTACOES A 4 700 DATAFINAL: ∅ -> 2024-06-30",
          "RECH_LOTACOES A 4 700 SITUACAO: A -> I"}},
        {"chefia",
         {"SERVIDOR700"},
         {"INSERT INTO RECH_RESPONSAVEIS (CODRESPONSAVEL, CODSETOR, CODUSUARIO, NUMPORTARIA, "
          "DATAINCLUSAO, SITUACAO) VALUES (6, " +
          setor + ", 700, '12/2024', '2024-03-04', 'ATIVO')"},
         {"RECH_RESPONSAVEIS I 6 700 CODSETOR: ∅ -> " + setor,
          "RECH_RESPONSAVEIS I 6 700 CODUSUARIO: ∅ -> 700",
          "RECH_RESPONSAVEIS I 6 700 DATAINCLUSAO: ∅ -> 2024-03-04",
          "RECH_RESPONSAVEIS I 6 700 NUMPORTARIA: ∅ -> 12/2024",
          "RECH_RESPONSAVEIS I 6 700 SITUACAO: ∅ -> ATIVO"}},
        {"pensionista",
         {"SERVIDOR700",
          "INSERT INTO RECH_PENSIONISTAS (CODPENSIONISTA, CODUSUARIO, NOME, ESTADOCIVIL) VALUES "
          "(2, 700, 'JOSÉ', 1)"},
         {"UPDATE RECH_PENSIONISTAS SET NOME = 'JOSÉ ÂNGELO', ESTADOCIVIL = 5 WHERE "
          "CODPENSIONISTA = 2"},
         {"RECH_PENSIONISTAS A 2 700 ESTADOCIVIL: 1 -> 5",
          "RECH_PENSIONISTAS A 2 700 NOME: JOSÉ -> JOSÉ ÂNGELO"}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The guard spans one case, and the case's changes are undone when it leaves scope.
        db::GuardaTransacao guarda(conexao());
        for (const auto& sql : caso.antes) {
            if (sql == QLatin1String("SERVIDOR700"))
                servidor700();
            else
                conexao().executar(sql);
        }
        // Taken after the "antes" commands, so their rows are left out of the comparison.
        const qlonglong inicio = ultimo();
        executar(caso.comandos);
        QStringList esperado = caso.esperado;
        QStringList obtido = desde(inicio);
        // Rows of one table and column keep no order between them.
        esperado.sort();
        obtido.sort();
        EXPECT_EQ(obtido, esperado);
        // Undone: the next case starts from the same database.
    }
}

TEST_F(HistoricoServidoresTest, QuemEQuandoSaoOsDaSessaoEDoServidor) {
    const qlonglong inicio = ultimo();
    servidor700();
    // Every row written by servidor700 must carry the same single user and workstation pair, so a
    // second pair fails at the last check.
    QSqlQuery leitura = conexao().executar(
        QStringLiteral("SELECT DISTINCT USUARIO, MAQUINA FROM RECH_HISTORICOSERVIDORES WHERE "
                       "CODHISTORICO > :D"),
        {{"D", inicio}});
    ASSERT_TRUE(leitura.next());
    EXPECT_EQ(leitura.value(0).toString(), "1234567");
    EXPECT_EQ(leitura.value(1).toString(), "RH-ESTACAO-07");
    EXPECT_FALSE(leitura.next());
    const QDateTime quando =
        conexao()
            .valor(QStringLiteral("SELECT MAX(DTALTERACAO) FROM RECH_HISTORICOSERVIDORES"))
            .toDateTime();
    // DTALTERACAO must be within two minutes of the test's clock.
    EXPECT_LE(qAbs(quando.secsTo(QDateTime::currentDateTime())), 120);

    // A connection that was not told who works on it records no one; one that
    // is told again records the new user, also after it is reopened.
    auto outra = banco().conectar();
    const qlonglong antes = ultimo();
    // This connection was never given an identity, so the one row its update writes must have a
    // NULL user.
    outra->executar(QStringLiteral("UPDATE VORK_USUARIOS SET NOME = 'X' WHERE CODUSUARIO = 700"));
    EXPECT_TRUE(conexao()
                    .valor(QStringLiteral("SELECT USUARIO FROM RECH_HISTORICOSERVIDORES WHERE "
                                          "CODHISTORICO > :D"),
                           {{"D", antes}})
                    .isNull());
    // The identity is set before the connection is closed and reopened. The update after that must
    // still be recorded as 7654321@OUTRA, so the identity survives the reopen.
    outra->definirIdentidade(QStringLiteral("7654321"), QStringLiteral("OUTRA"));
    outra->fechar();
    outra->abrir();
    const qlonglong depois = ultimo();
    outra->executar(QStringLiteral("UPDATE VORK_USUARIOS SET NOME = 'Y' WHERE CODUSUARIO = 700"));
    EXPECT_EQ(conexao()
                  .valor(QStringLiteral("SELECT USUARIO || '@' || MAQUINA FROM "
                                        "RECH_HISTORICOSERVIDORES WHERE CODHISTORICO > :D"),
                         {{"D", depois}})
                  .toString(),
              "7654321@OUTRA");
}

TEST_F(HistoricoServidoresTest, GravacaoQueFalhaNaSegundaInstrucaoNaoDeixaHistorico) {
    const qlonglong inicio = ultimo();
    {
        // The guard leaves scope without a commit, which undoes the first insert together with any
        // history rows its triggers wrote.
        db::GuardaTransacao guarda(conexao());
        conexao().executar(QStringLiteral(
            "INSERT INTO VORK_USUARIOS (CODUSUARIO, CATEGORIA, NUMMATRIC, NOME) VALUES (701, "
            "'S', 7000002, 'BIA')"));
        // A campus that does not exist: refused by its foreign key.
        EXPECT_THROW(
            conexao().executar(QStringLiteral(
                "INSERT INTO VORK_SERVIDORES (CODSERVIDOR, CODUNIDADE) VALUES (701, 999)")),
            db::ErroBanco);
    }
    EXPECT_EQ(desde(inicio), QStringList{});
    // A new connection also finds no rows, so nothing was left behind in another transaction's
    // view.
    EXPECT_EQ(banco().conectar()->valor(
                  QStringLiteral("SELECT COUNT(*) FROM RECH_HISTORICOSERVIDORES WHERE "
                                 "CODHISTORICO > :D"),
                  {{"D", inicio}}),
              0);
}

TEST_F(HistoricoServidoresTest, ReinstalarSubstituiOsGatilhosDeInstalacoesAnteriores) {
    db::GuardaTransacao guarda(conexao());
    const auto tabelas = esquemasHistorico().tabelasAuditadas();
    // The current triggers are removed so that an older installation's trigger can be put in their
    // place.
    nucleo::removerHistorico(conexao(), tabelas);
    // The single update trigger of an older installation: it would refuse
    // every update if it were left in place.
    if (ehPostgres())
        executar(
            {"CREATE FUNCTION RH_TESTE_RECUSA() RETURNS trigger LANGUAGE plpgsql AS $$ "
             "BEGIN RAISE EXCEPTION 'gatilho antigo'; END $$",
             "CREATE TRIGGER TRG_HIST_RECH_LOTACOES AFTER INSERT OR UPDATE OR DELETE ON "
             "RECH_LOTACOES FOR EACH ROW EXECUTE FUNCTION RH_TESTE_RECUSA()"});
    else
        executar(
            {"CREATE TRIGGER TRG_HIST_RECH_LOTACOES_A AFTER UPDATE ON RECH_LOTACOES FOR "
             "EACH ROW BEGIN SELECT RAISE(ABORT, 'gatilho antigo'); END"});
    // Installing twice must replace the old trigger and must not add a second set. With either one
    // left, the update below would fail or write more than one row.
    nucleo::instalarHistorico(conexao(), tabelas);
    nucleo::instalarHistorico(conexao(), tabelas);
    servidor700();
    executar(
        {"INSERT INTO RECH_LOTACOES (CODLOTACAO, CODSERVIDOR, CODSETOR, DATAINICIO, "
         "SITUACAO) SELECT 4, 700, MIN(CODSETOR), '2020-01-01', 'A' FROM VORK_SETORES"});
    const qlonglong inicio = ultimo();
    executar({"UPDATE RECH_LOTACOES SET SITUACAO = 'I' WHERE CODLOTACAO = 4"});
    EXPECT_EQ(desde(inicio), QStringList{"RECH_LOTACOES A 4 700 SITUACAO: A -> I"});
}

// A DBA mends a row with the database's own client: the triggers record the
// change with the author unknown, and the program's connection still names
// its own. On SQLite the triggers of older installations called a function
// only the program registers, so the client's write failed; the upgrade
// replaces them.
TEST_F(HistoricoServidoresTest, OutroProgramaGravaEOHistoricoNaoSabeQuem) {
    servidor700();
    const QString escrita = QStringLiteral(
        "UPDATE VORK_USUARIOS SET NOME = 'ANA PAULA' WHERE CODUSUARIO = 700;\n"
        "INSERT INTO VORK_DEPENDENTES (CODSERVIDOR, NOMEDEPENDENTE, GRAUPARENTESCO) "
        "VALUES (700, 'BIA', 'FIL');\n"
        "DELETE FROM VORK_DEPENDENTES WHERE CODSERVIDOR = 700;\n");
    // Only on SQLite: the trigger is replaced by an old one that calls rh_identidade. The central
    // module's migrations from version 10 on are forgotten, so aplicarMigracoes runs them again.
    if (!ehPostgres()) {
        // An older installation's trigger, as its generator wrote it.
        executar({"DROP TRIGGER TRG_HIST_VORK_USUARIOS_A_NOME",
                  "CREATE TRIGGER TRG_HIST_VORK_USUARIOS_A_NOME AFTER UPDATE OF NOME ON "
                  "VORK_USUARIOS FOR EACH ROW WHEN OLD.NOME IS NOT NEW.NOME BEGIN\n"
                  "INSERT INTO RECH_HISTORICOSERVIDORES (DTALTERACAO, USUARIO, MAQUINA, TABELA, "
                  "OPERACAO, CHAVE, CODSERVIDOR, COLUNA, VALORANTERIOR, VALORNOVO) SELECT "
                  "datetime('now'), rh_identidade(0), rh_identidade(1), 'VORK_USUARIOS', 'A', "
                  "NEW.CODUSUARIO, NEW.CODUSUARIO, 'NOME', OLD.NOME, NEW.NOME;\nEND",
                  "DELETE FROM RECH_MIGRACOES WHERE MODULO = 'central' AND VERSAO >= 10"});
        const SaidaCliente antiga = executarNoCliente(banco().configuracao(), escrita);
        // The database's own client does not know that function, so the whole script fails.
        EXPECT_NE(antiga.status, 0);
        EXPECT_TRUE(antiga.erros.contains("no such function: rh_identidade"))
            << antiga.erros.toStdString();
        // From the one that made other programs' writes work on.
        EXPECT_EQ(esquemasHistorico().aplicarMigracoes(conexao()),
                  nucleo::migracoesCentrais().back().versao - 9);
    }
    const qlonglong inicio = ultimo();
    const SaidaCliente cliente = executarNoCliente(banco().configuracao(), escrita);
    ASSERT_EQ(cliente.status, 0) << cliente.erros.toStdString();
    // The dependent's code is given by the database, so it is read back and put in place of each
    // '#' in the expectations.
    const QString dependente =
        conexao()
            .valor(QStringLiteral("SELECT MAX(CHAVE) FROM RECH_HISTORICOSERVIDORES WHERE "
                                  "TABELA = 'VORK_DEPENDENTES'"))
            .toString();
    QStringList escritas = desde(inicio);
    escritas.sort();
    QStringList esperadas{"VORK_DEPENDENTES I # 700 CODSERVIDOR: ∅ -> 700",
                          "VORK_DEPENDENTES I # 700 GRAUPARENTESCO: ∅ -> FIL",
                          "VORK_DEPENDENTES I # 700 NOMEDEPENDENTE: ∅ -> BIA",
                          "VORK_DEPENDENTES E # 700 CODSERVIDOR: 700 -> ∅",
                          "VORK_DEPENDENTES E # 700 GRAUPARENTESCO: FIL -> ∅",
                          "VORK_DEPENDENTES E # 700 NOMEDEPENDENTE: BIA -> ∅",
                          "VORK_USUARIOS A 700 700 NOME: ANA -> ANA PAULA"};
    for (QString& e : esperadas) e.replace(QLatin1Char('#'), dependente);
    esperadas.sort();
    EXPECT_EQ(escritas, esperadas);
    // The counts of non-NULL users and workstations, and of all rows, since a code, as
    // "users/workstations/rows".
    const auto autores = [&](qlonglong desde) {
        return conexao()
            .valor(QStringLiteral("SELECT COUNT(USUARIO) || '/' || COUNT(MAQUINA) || '/' || "
                                  "COUNT(*) FROM RECH_HISTORICOSERVIDORES WHERE CODHISTORICO > "
                                  ":D"),
                   {{"D", desde}})
            .toString();
    };
    // The client's script wrote seven rows: three for the dependent's insert, three for its
    // deletion and one for the name. None of them names a user or workstation.
    EXPECT_EQ(autores(inicio), "0/0/7") << "another program's rows name no one";

    const qlonglong doPrograma = ultimo();
    executar({"UPDATE VORK_USUARIOS SET NOME = 'ANA' WHERE CODUSUARIO = 700"});
    // The same kind of change made through the program's connection writes a single row that
    // carries both names.
    EXPECT_EQ(autores(doPrograma), "1/1/1");
    EXPECT_EQ(conexao()
                  .valor(QStringLiteral("SELECT USUARIO || '@' || MAQUINA FROM "
                                        "RECH_HISTORICOSERVIDORES WHERE CODHISTORICO > :D"),
                         {{"D", doPrograma}})
                  .toString(),
              "1234567@RH-ESTACAO-07");
}

TEST_F(HistoricoServidoresTest, ColunasDeSenhaNuncaEntramNosGatilhos) {
    for (const auto& t : esquemasHistorico().tabelasAuditadas()) {
        // The trigger commands generated for each audited table are checked against every excluded
        // column. The three forms are those in which a trigger would read the column after
        // OLD./NEW. or name it as a literal.
        const QString sql =
            nucleo::comandosHistorico(conexao().dialeto(), t, nucleo::esquemaDoHistorico(conexao()))
                .join('\n');
        for (const auto& senha : nucleo::colunasForaDoHistorico())
            EXPECT_FALSE(sql.contains("." + senha + ",") || sql.contains("." + senha + ")") ||
                         sql.contains("'" + senha + "'"))
                << t.tabela.nome.toStdString() << " " << senha.toStdString();
    }
    // No row already in the history names one of the four password columns.
    EXPECT_EQ(conexao()
                  .valor(QStringLiteral("SELECT COUNT(*) FROM RECH_HISTORICOSERVIDORES WHERE "
                                        "COLUNA IN ('SENHA', 'PASSWORD', 'SENHALANCNOTAS', "
                                        "'SENHALANCCONTEUDOS')"))
                  .toInt(),
              0);
}

TEST_F(HistoricoServidoresTest, NoServidorOPapelDoProgramaSoLeOHistorico) {
    if (!ehPostgres()) GTEST_SKIP() << "papéis e permissões só existem no servidor";
    // The history's part of the program's grants (pacote/permissoes-postgres.sql;
    // tests/app/producao runs the whole script).
    const QString papel = QStringLiteral("rh_programa_%1").arg(QCoreApplication::applicationPid());
    executar({"CREATE ROLE " + papel,
              "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + papel,
              "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO " + papel,
              "REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON RECH_HISTORICOSERVIDORES FROM " + papel,
              "SET ROLE " + papel});
    const qlonglong inicio = ultimo();
    servidor700();
    // The triggers still write the servant's seven rows, even though the role cannot write to the
    // history itself.
    EXPECT_EQ(desde(inicio).size(), 7) << "the triggers write for the program's role";
    for (const char* proibido :
         {"UPDATE RECH_HISTORICOSERVIDORES SET VALORNOVO = 'x'",
          "DELETE FROM RECH_HISTORICOSERVIDORES", "TRUNCATE RECH_HISTORICOSERVIDORES",
          "INSERT INTO RECH_HISTORICOSERVIDORES (DTALTERACAO, TABELA, OPERACAO, COLUNA) VALUES "
          "(LOCALTIMESTAMP, 'VORK_USUARIOS', 'A', 'NOME')"}) {
        // Each direct change to the history must be refused.
        EXPECT_THROW(conexao().executar(QString::fromLatin1(proibido)), db::ErroBanco) << proibido;
    }
    // The role is reset before its objects and the role itself are dropped, because the role
    // cannot drop itself.
    executar({"RESET ROLE", "DROP OWNED BY " + papel, "DROP ROLE " + papel});
}

TEST_F(HistoricoServidoresTest, NoServidorUmaTabelaTemporariaDeMesmoNomeNaoDesviaOHistorico) {
    if (!ehPostgres()) GTEST_SKIP() << "esquemas temporários só existem no servidor";
    // The program's role may create temporary tables (every role may, by
    // default): one named like the history must not receive the rows the
    // triggers write with their owner's rights.
    const QString esquema = nucleo::esquemaDoHistorico(conexao());
    const QString papel = QStringLiteral("rh_programa_%1").arg(QCoreApplication::applicationPid());
    executar({"CREATE ROLE " + papel,
              "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + papel,
              "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO " + papel,
              "SET ROLE " + papel,
              "CREATE TEMP TABLE RECH_HISTORICOSERVIDORES AS SELECT * FROM " + esquema +
                  ".RECH_HISTORICOSERVIDORES WHERE 1 = 0"});
    auto contar = [&](const QString& tabela) {
        return conexao().valor("SELECT COUNT(*) FROM " + tabela).toInt();
    };
    const int antes = contar(esquema + ".RECH_HISTORICOSERVIDORES");
    servidor700();
    executar({"UPDATE VORK_USUARIOS SET NOME = 'ANA MARIA' WHERE CODUSUARIO = 700"});
    EXPECT_EQ(contar(QStringLiteral("pg_temp.RECH_HISTORICOSERVIDORES")), 0);
    // The real table, named with its schema, gains 8 rows and the temporary one gains none, so the
    // triggers do not resolve the history's name through the search path.
    EXPECT_EQ(contar(esquema + ".RECH_HISTORICOSERVIDORES") - antes, 8)
        << "seven rows of the new servant and one of the change, all in the real history";
    // The temporary table is dropped while still acting as the role, and only then is the role
    // reset and dropped.
    executar({"DROP TABLE pg_temp.RECH_HISTORICOSERVIDORES", "RESET ROLE", "DROP OWNED BY " + papel,
              "DROP ROLE " + papel});
}

TEST_F(HistoricoServidoresTest, ODemoRegistraSoAsAlteracoesDosSeusUsuarios) {
    BancoTemporario novo(esquemasHistorico().catalogo());
    auto c = novo.conectar();
    // A new temporary database is filled by the demo's initialisation, whose history is then
    // grouped by table and operation.
    app::inicializarBanco(*c, esquemasHistorico(), 30);
    QSqlQuery q = c->executar(QStringLiteral(
        "SELECT TABELA, OPERACAO, COUNT(*), COUNT(USUARIO), COUNT(MAQUINA) FROM "
        "RECH_HISTORICOSERVIDORES GROUP BY TABELA, OPERACAO ORDER BY TABELA, OPERACAO"));
    QStringList grupos;
    while (q.next()) {
        grupos << q.value(0).toString() + " " + q.value(1).toString();
        // In each group, the counts of users and of workstations must equal the group's row count.
        EXPECT_EQ(q.value(3).toInt(), q.value(2).toInt()) << "every row names its user";
        EXPECT_EQ(q.value(4).toInt(), q.value(2).toInt()) << "and its workstation";
    }
    // The bulk fill itself is not in the history.
    EXPECT_EQ(grupos, (QStringList{"RECH_LOTACOES A", "VORK_DEPENDENTES I", "VORK_SERVIDORES A",
                                   "VORK_USUARIOS A"}));
}

}  // namespace
}  // namespace rh::teste
