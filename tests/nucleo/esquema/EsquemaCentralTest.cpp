/*
 * Tests the central schema on a real database. Migrations applied a second time change nothing,
 * and every table and view has the catalogue's columns in order. The views yield one row per
 * servant with the active assignment, and the pension view adds institutors. Further tests check
 * the code descriptions in the views and in the VORK_Func functions, and the rules the database
 * enforces on assignments and sector heads. They also cover the NovaVia call that increments
 * VIAATUAL, and a migration that refuses to add its rules over rows that already break them.
 * EsquemaCentralTest seeds one unit, two situations and two sectors, and its helpers insert
 * people, employment rows, assignments and heads.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QSqlRecord>

#include "nucleo/esquema/EsquemaCentral.h"
#include "nucleo/esquema/FuncoesCentrais.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/db/Migracoes.h"
#include "support/BancoDeTeste.h"

using namespace rh::db;
using namespace rh::nucleo;

namespace {

class EsquemaCentralTest : public rh::teste::TesteComBanco {
protected:
    std::shared_ptr<const Catalogo> catalogo() override { return catalogoCentral(); }
    // Before each test the local functions are registered on this connection and the migrations
    // run. Then come the seed rows that the views join against.
    void prepararEsquema(Conexao& c) override {
        registrarFuncoesLocais(c);
        aplicarMigracoes(c);
        c.executar(
            "INSERT INTO VORK_UNIDADES (CODUNIDADE, NOME, SIGLA) VALUES (1, 'CAMPUS UM', 'UM')");
        c.executar(
            "INSERT INTO RECH_SITUACAOSERVIDORES (CODSITUACAO, DESCRICAO) VALUES ('A', 'ATIVO')");
        c.executar(
            "INSERT INTO RECH_SITUACAOSERVIDORES (CODSITUACAO, DESCRICAO) VALUES ('B', "
            "'FALECIDO')");
        // Sectors 10 and 11 both belong to unit 1, and the tests assign and head both of them.
        c.executar(
            "INSERT INTO VORK_SETORES (CODSETOR, DESCRICAO, SITUACAO, PERTENCE, NIVEL, CODUNIDADE) "
            "VALUES (10, 'SETOR DEZ', 'ATIVO', 'SIM', '1.', 1)");
        c.executar(
            "INSERT INTO VORK_SETORES (CODSETOR, DESCRICAO, SITUACAO, PERTENCE, NIVEL, CODUNIDADE) "
            "VALUES (11, 'SETOR ONZE', 'ATIVO', 'SIM', '1.1.', 1)");
    }

    // A person with an employment row; returns the database's key.
    qlonglong servidor(const QString& nome, const Parametros& pessoa = {},
                       const Parametros& emprego = {}) {
        // The person's row gets NOME and, unless one is given, CATEGORIA S. Column names and
        // placeholders are built from the same key list, so they always line up.
        Parametros p = pessoa;
        p.insert("NOME", nome);
        if (!p.contains("CATEGORIA")) p.insert("CATEGORIA", "S");
        QStringList cols = p.keys(), marcas;
        for (const auto& k : cols) marcas << ":" + k;
        // retornando() adds the backend's clause for returning CODUSUARIO, the generated key.
        QSqlQuery q = conexao().executar("INSERT INTO VORK_USUARIOS (" + cols.join(",") +
                                             ") VALUES (" + marcas.join(",") + ")" +
                                             conexao().dialeto().retornando("CODUSUARIO"),
                                         p);
        // This is EXPECT, not ASSERT, so with no row back the key read is 0 and the test carries
        // on.
        EXPECT_TRUE(q.next());
        const qlonglong chave = q.value(0).toLongLong();
        Parametros e = emprego;
        // The employment row is keyed by the same number, so CODSERVIDOR equals CODUSUARIO. For
        // example, servidor("ANA") gives a person ANA in category S and an employment row holding
        // only that key.
        e.insert("CODSERVIDOR", chave);
        cols = e.keys();
        marcas.clear();
        for (const auto& k : cols) marcas << ":" + k;
        conexao().executar("INSERT INTO VORK_SERVIDORES (" + cols.join(",") + ") VALUES (" +
                               marcas.join(",") + ")",
                           e);
        return chave;
    }
    QVariant daVisao(qlonglong cod, const QString& coluna) {
        // The column name is pasted into the SQL, so only names written in the tests go here.
        return conexao().valor(
            "SELECT " + coluna + " FROM VORK_VW_SERVIDORES WHERE CODUSUARIO = :C", {{"C", cod}});
    }
    // Every assignment starts on the same fixed day. The situation is passed as given, so tests
    // can write values the database must refuse.
    void lotar(qlonglong servidor, qlonglong setor, const QString& situacao) {
        conexao().executar(
            "INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, DATAINICIO, SITUACAO) "
            "VALUES (:S, :T, :D, :SIT)",
            {{"S", servidor}, {"T", setor}, {"D", QDate(2020, 1, 1)}, {"SIT", situacao}});
    }
    // Head records work the same way: a fixed inclusion day and the situation as given.
    void chefiar(qlonglong servidor, qlonglong setor, const QString& situacao) {
        conexao().executar(
            "INSERT INTO RECH_RESPONSAVEIS (CODSETOR, CODUSUARIO, DATAINCLUSAO, SITUACAO) "
            "VALUES (:T, :S, :D, :SIT)",
            {{"S", servidor}, {"T", setor}, {"D", QDate(2020, 1, 1)}, {"SIT", situacao}});
    }
};

QStringList colunasDe(Conexao& c, const QString& relacao) {
    // WHERE 0 = 1 returns no row, but the record still lists the columns. Names are upper-cased so
    // the comparison does not depend on how the backend cases them.
    QSqlQuery q = c.executar("SELECT * FROM " + relacao + " WHERE 0 = 1");
    const QSqlRecord r = q.record();
    QStringList nomes;
    for (int i = 0; i < r.count(); ++i) nomes << r.fieldName(i).toUpper();
    return nomes;
}

TEST_F(EsquemaCentralTest, MigracoesIdempotentesECadaRelacaoComAsColunasDeclaradas) {
    // A second application over the migrated database runs no migration, and the recorded version
    // is the last migration's.
    EXPECT_EQ(RegistroEsquemas().adicionar(moduloCentral()).aplicarMigracoes(conexao()), 0);
    EXPECT_EQ(Migrador(conexao()).versaoAplicada(kModuloCentral),
              migracoesCentrais().back().versao);
    // DUAL has exactly one row, and its DUMMY is X.
    EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM DUAL").toInt(), 1);
    EXPECT_EQ(conexao().valor("SELECT DUMMY FROM DUAL").toString(), "X");

    // The history table and the dependents view are added to the central lists so they are checked
    // too. Columns must match the declared ones in order.
    auto tabelas = tabelasCentrais();
    tabelas.push_back(tabelaHistorico());
    for (const auto& t : tabelas) {
        QStringList esperadas;
        for (const auto& c : t.colunas) esperadas << c.nome;
        EXPECT_EQ(colunasDe(conexao(), t.nome), esperadas) << t.nome.toStdString();
    }
    auto visoes = visoesCentrais();
    visoes.push_back(visaoDependentes());
    for (const auto& v : visoes) {
        QStringList esperadas;
        for (const auto& c : v.colunas) esperadas << c.nome;
        EXPECT_EQ(colunasDe(conexao(), v.nome), esperadas) << v.nome.toStdString();
        // Every view must also be found in the central catalogue.
        EXPECT_NE(catalogoCentral()->visao(v.nome), nullptr);
    }
}

TEST_F(EsquemaCentralTest, VisaoDeServidoresTemTodasAsColunasDoCadastro) {
    // The servant view's columns, in order, as the reports and searches use them.
    const QStringList esperadas = {"CODUSUARIO",
                                   "CATEGORIA",
                                   "NUMMATRIC",
                                   "NOME",
                                   "ENDERECO",
                                   "BAIRRO",
                                   "CIDADE",
                                   "ESTADO",
                                   "CEP",
                                   "FONERES",
                                   "CELULAR",
                                   "SEXO",
                                   "ESTADOCIVIL",
                                   "DTNASC",
                                   "MESNASC",
                                   "IDADE",
                                   "CIDADENASC",
                                   "ESTADONASC",
                                   "NACIONALIDADE",
                                   "NACIONALIDADE_DESC",
                                   "NOMEPAIS",
                                   "CODPAIS_MEC",
                                   "CODMUNIC_MEC",
                                   "IDENTIDADE",
                                   "DTEMISSAO",
                                   "ORGAOEMISSOR",
                                   "CPF",
                                   "CARTTRAB",
                                   "SERIETRAB",
                                   "VIAATUAL",
                                   "PASSWORD",
                                   "SENHA",
                                   "DTSENHA",
                                   "MAE",
                                   "PAI",
                                   "DTADMISSAO",
                                   "DTADM_SERVPUBL_FED",
                                   "DTPOSSE",
                                   "BANCO",
                                   "AGENCIA",
                                   "CONTA",
                                   "PISPASEP",
                                   "DTPIS",
                                   "BANCOPIS",
                                   "CIDADEPIS",
                                   "ESTADOPIS",
                                   "CERTMILITAR",
                                   "SERIEMILITAR",
                                   "REGMILITAR",
                                   "CATEGMILITAR",
                                   "TITELEITOR",
                                   "ZONAELEITORAL",
                                   "SECAOELEITORAL",
                                   "CIDADEELEITORAL",
                                   "ESTADOELEITORAL",
                                   "DTEMISTITELEITORAL",
                                   "CARGAHORARIA",
                                   "CATEGSERVIDOR",
                                   "CATEGORIASERVIDOR",
                                   "CATEG",
                                   "EMAIL",
                                   "EMAIL_ALTERNATIVO",
                                   "NUMREGFISCAL",
                                   "ORGAOFISCAL",
                                   "DATAFISCAL",
                                   "LOCALFISCAL",
                                   "ESTADOFISCAL",
                                   "DEDICEXCLUSIVA",
                                   "SENHALANCNOTAS",
                                   "SENHALANCCONTEUDOS",
                                   "DTSENHALANCNOTAS",
                                   "DTSENHALANCCONTEUDOS",
                                   "SITUACAO",
                                   "SITUACAOSERVIDOR",
                                   "CONJUGE",
                                   "DATACASAMENTO",
                                   "ESTADOCASAMENTO",
                                   "TIPOSANGUINEO",
                                   "CODESCOLARIDADE",
                                   "ESCOLARIDADE",
                                   "CODUNIDADE",
                                   "UNIDADE",
                                   "CIDADE_UNIDADE",
                                   "CODCARGO",
                                   "DESCRCARGO",
                                   "CODSETOR",
                                   "NOMESETOR",
                                   "IDENTSETOR",
                                   "NOME_LOGRADOURO",
                                   "CLASSE",
                                   "PADRAO",
                                   "NIVEL",
                                   "DTULTIMOCARGO",
                                   "DTPRORROGACONTRATO",
                                   "DTLIMITEVIGENCIA",
                                   "DTSAIDA",
                                   "CODPLANOSAUDE",
                                   "NOMEPLANO",
                                   "QTD_DEPENDENTES"};
    EXPECT_EQ(colunasDe(conexao(), "VORK_VW_SERVIDORES"), esperadas);
    // The pension view has exactly the same columns, while RECH_VW_SERVIDORES keeps only three.
    EXPECT_EQ(colunasDe(conexao(), "VORK_VW_SERVIDORES_COM_PENS"), esperadas);
    EXPECT_EQ(colunasDe(conexao(), "RECH_VW_SERVIDORES"),
              (QStringList{"CODUSUARIO", "NUMMATRIC", "NOME"}));
}

TEST_F(EsquemaCentralTest, UmaLinhaPorServidorComALotacaoAtivaEInstituidoresSoNaVisaoComPensao) {
    const qlonglong ativo = servidor("ANA", {}, {{"CATEGSERVIDOR", "P"}});
    const qlonglong instituidor =
        servidor("BENTO", {}, {{"CATEGSERVIDOR", "I"}, {"SITUACAO", "B"}});
    const qlonglong semCategoria = servidor("CAIO");
    servidor("DORA", {{"CATEGORIA", "X"}}, {{"CATEGSERVIDOR", "T"}});  // not a servant person
    conexao().executar(
        "INSERT INTO VORK_USUARIOS (NOME, CATEGORIA) VALUES ('EVA', 'S')");  // no employment row
    lotar(ativo, 10, "I");
    lotar(ativo, 11, "A");
    lotar(semCategoria, 10, "I");

    // The servant view counts ANA and CAIO and leaves out DORA and EVA. BENTO appears only in the
    // pension view, which makes three rows there.
    EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM VORK_VW_SERVIDORES").toInt(), 2);
    EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM RECH_VW_SERVIDORES").toInt(), 2);
    EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM VORK_VW_SERVIDORES_COM_PENS").toInt(), 3);
    EXPECT_EQ(conexao()
                  .valor("SELECT COUNT(*) FROM VORK_VW_SERVIDORES_COM_PENS WHERE CODUSUARIO = :C",
                         {{"C", instituidor}})
                  .toInt(),
              1);
    // ANA's closed assignment in 10 adds no row, and the view shows her active one in 11.
    EXPECT_EQ(daVisao(ativo, "CODSETOR").toLongLong(), 11);
    EXPECT_EQ(daVisao(ativo, "NOMESETOR").toString(), "SETOR ONZE");
    EXPECT_TRUE(daVisao(semCategoria, "CODSETOR").isNull());  // only a closed assignment
    // The assignments view keeps both of ANA's rows.
    EXPECT_EQ(
        conexao()
            .valor("SELECT COUNT(*) FROM RECH_VW_LOTACOES WHERE CODSERVIDOR = :C", {{"C", ativo}})
            .toInt(),
        2);
}

// One row per dependent, with the servant's columns (institutors included),
// the relationship in words and the dependent's own birth month; the age is
// the servant's.
TEST_F(EsquemaCentralTest, VisaoDeDependentesComOServidorEOGrauPorExtenso) {
    // ANA has a birth date and unit 1 and BENTO has neither, so for BENTO's dependents IDADE and
    // CODUNIDADE read as 0 through toInt.
    const qlonglong ana = servidor("ANA", {{"DTNASC", QDate(1970, 5, 20)}},
                                   {{"CATEGSERVIDOR", "P"}, {"CODUNIDADE", 1}});
    const qlonglong bento = servidor("BENTO", {}, {{"CATEGSERVIDOR", "I"}});
    servidor("CAIO");  // no dependents: no row
    const struct {
        qlonglong servidor;
        const char* nome;
        QDate nascimento;
        const char* codigo;
        const char* grau;
    } dependentes[] = {
        {ana, "LIA", QDate(2001, 2, 3), "FIL", "filho(a)"},
        {ana, "RUI", QDate(1968, 11, 30), "CON", "Conjuge"},
        {ana, "ELZA", QDate(1945, 8, 1), "MÃE", "mãe"},
        {ana, "TEO", QDate(2020, 12, 24), "UNI", "União Estável"},
        {bento, "NINA", QDate(1999, 7, 7), "XYZ", "XYZ"},  // a code off the list shows itself
    };
    // Codes are bound from UTF-8 because MÃE is not ASCII, and every dependent is marked for
    // income tax.
    for (const auto& d : dependentes)
        conexao().executar(
            "INSERT INTO VORK_DEPENDENTES (CODSERVIDOR, NOMEDEPENDENTE, DATANASCIMENTO, "
            "GRAUPARENTESCO, DEPIMPOSTORENDA) VALUES (:S, :N, :D, :G, 'S')",
            {{"S", d.servidor},
             {"N", QString::fromLatin1(d.nome)},
             {"D", d.nascimento},
             {"G", QString::fromUtf8(d.codigo)}});
    // Five dependents give five rows, and CAIO, who has none, adds nothing.
    EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM VORK_VW_DEPENDENTES").toInt(), 5);
    for (const auto& d : dependentes) {
        QSqlQuery q = conexao().executar(
            "SELECT NOME, GRAU, GRAUPARENTESCO, MESNASC, IDADE, CODUNIDADE, IDADEDEPENDENTE FROM "
            "VORK_VW_DEPENDENTES WHERE NOMEDEPENDENTE = :N",
            {{"N", QString::fromLatin1(d.nome)}});
        ASSERT_TRUE(q.next()) << d.nome;
        EXPECT_EQ(q.value(0).toString(), d.servidor == ana ? "ANA" : "BENTO");
        EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(d.grau)) << d.nome;
        EXPECT_EQ(q.value(2).toString(), QString::fromUtf8(d.codigo)) << d.nome;
        EXPECT_EQ(q.value(3).toInt(), d.nascimento.month()) << d.nome;
        // IDADE is the servant's: ANA's own age for her dependents and 0 for BENTO's.
        EXPECT_EQ(q.value(4).toInt(), daVisao(ana, "IDADE").toInt() * (d.servidor == ana))
            << d.nome;
        EXPECT_EQ(q.value(5).toInt(), d.servidor == ana ? 1 : 0) << d.nome;
        const QDate hoje = QDate::currentDate();
        // The dependent's age is recomputed here as the years between, minus one while this year's
        // birthday is still ahead. Someone born late in the year is therefore one short on any
        // earlier day.
        int idade = hoje.year() - d.nascimento.year();
        if (QDate(hoje.year(), d.nascimento.month(), d.nascimento.day()) > hoje) --idade;
        EXPECT_EQ(q.value(6).toInt(), idade) << d.nome;
    }
}

TEST_F(EsquemaCentralTest, DescricoesDosCodigos) {
    struct Caso {
        Parametros pessoa, emprego;
        QString coluna;
        QVariant esperado;
    };
    // Each case inserts a fresh servant. A situation missing from the table gives null and
    // CARGAHORARIA 99 reads DE. The address gets its complement after a dash, and the issuing body
    // gets the state after a slash.
    const QList<Caso> casos = {
        {{{"ESTADOCIVIL", 1}}, {}, "ESTADOCIVIL", "SOLTEIRO"},
        {{{"ESTADOCIVIL", 2}}, {}, "ESTADOCIVIL", "CASADO"},
        {{{"ESTADOCIVIL", 5}}, {}, "ESTADOCIVIL", "VIUVO"},
        {{{"ESTADOCIVIL", 7}}, {}, "ESTADOCIVIL", "NAO INFORMADO"},
        {{}, {}, "ESTADOCIVIL", QVariant()},
        {{}, {{"CATEGSERVIDOR", "P"}}, "CATEGORIASERVIDOR", "PROFESSOR"},
        {{}, {{"CATEGSERVIDOR", "T"}}, "CATEGORIASERVIDOR", "TÉCNICO ADMINISTRATIVO"},
        {{}, {{"CATEGSERVIDOR", "R"}}, "CATEGORIASERVIDOR", "PROFESSOR TEMPORÁRIO"},
        {{}, {{"CATEGSERVIDOR", "S"}}, "CATEG", "SUBST"},
        {{}, {{"CARGAHORARIA", 99}}, "CARGAHORARIA", "DE"},
        {{}, {{"CARGAHORARIA", 40}}, "CARGAHORARIA", "40 HORAS"},
        {{}, {{"CARGAHORARIA", 20}}, "CARGAHORARIA", "20 HORAS"},
        {{}, {}, "CARGAHORARIA", QVariant()},
        {{}, {{"SITUACAO", "A"}}, "SITUACAOSERVIDOR", "ATIVO"},
        {{}, {{"SITUACAO", "Z"}}, "SITUACAOSERVIDOR", QVariant()},
        {{{"NACIONALIDADE", 4}}, {}, "NACIONALIDADE_DESC", "ESTRANGEIRO"},
        {{{"ENDERECO", "RUA A, 10"}, {"COMPLEMENTO", "APTO 2"}},
         {},
         "ENDERECO",
         "RUA A, 10 - APTO 2"},
        {{{"ENDERECO", "RUA A, 10"}}, {}, "ENDERECO", "RUA A, 10"},
        {{{"ORGAOEMISSOR", "SSP"}, {"CODUF_ORGAOEMISSOR", "PA"}}, {}, "ORGAOEMISSOR", "SSP/PA"},
    };
    for (const auto& c : casos) {
        const qlonglong cod = servidor("CASO", c.pessoa, c.emprego);
        const QVariant v = daVisao(cod, c.coluna);
        // Nullness is compared first, so a null where text is expected, or text where null is,
        // fails. The text is checked only when a value is expected.
        EXPECT_EQ(v.isNull(), c.esperado.isNull())
            << c.coluna.toStdString() << " " << v.toString().toStdString();
        if (!c.esperado.isNull()) {
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.coluna.toStdString();
        }
    }
}

TEST_F(EsquemaCentralTest, IdadeEMesDeNascimentoEmVoltaDoAniversario) {
    const QDate hoje = QDate::currentDate();
    struct Caso {
        QDate nascimento;
        int idade;
    };
    // Around the birthday: born thirty years ago tomorrow still gives 29, today or yesterday gives
    // 30, and born today gives 0. MESNASC is the birth month in every case.
    const QList<Caso> casos = {
        {hoje.addYears(-30), 30},              // birthday today
        {hoje.addDays(1).addYears(-30), 29},   // tomorrow
        {hoje.addDays(-1).addYears(-30), 30},  // yesterday
        {hoje.addYears(-1), 1},
        {hoje, 0},
    };
    for (const auto& c : casos) {
        const qlonglong cod = servidor("ANIVERSARIANTE", {{"DTNASC", c.nascimento}});
        EXPECT_EQ(daVisao(cod, "IDADE").toInt(), c.idade)
            << c.nascimento.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(daVisao(cod, "MESNASC").toInt(), c.nascimento.month());
    }
}

TEST_F(EsquemaCentralTest, OBancoRecusaSegundaLotacaoAtivaESegundaChefiaAtiva) {
    const qlonglong a = servidor("ANA"), b = servidor("BIA");
    // An active assignment blocks a second active one, while inactive rows are free. Closing every
    // row first lets the new active one in.
    lotar(a, 10, "A");
    EXPECT_THROW(lotar(a, 11, "A"), ErroBanco);
    lotar(a, 11, "I");  // history is free
    conexao().executar("UPDATE RECH_LOTACOES SET SITUACAO = 'I' WHERE CODSERVIDOR = :S",
                       {{"S", a}});
    EXPECT_NO_THROW(lotar(a, 11, "A"));  // a relocation: close, then open

    // A sector takes one active head, and a servant heads one sector at a time. A DESLIGADO row is
    // still accepted.
    chefiar(a, 10, "ATIVO");
    EXPECT_THROW(chefiar(b, 10, "ATIVO"), ErroBanco);  // the sector has a head
    EXPECT_THROW(chefiar(a, 11, "ATIVO"), ErroBanco);  // the servant heads a sector
    EXPECT_NO_THROW(chefiar(b, 10, "DESLIGADO"));
    EXPECT_NO_THROW(chefiar(b, 11, "ATIVO"));
    // RESP1 of sector 11 shows its active head, BIA.
    EXPECT_EQ(conexao().valor("SELECT RESP1 FROM VORK_VW_SETORES WHERE CODSETOR = 11").toString(),
              "BIA");
}

// What no client may store, whatever window or program writes it: the
// rules of migration 8 on each backend.
TEST_F(EsquemaCentralTest, OBancoGuardaAsRegrasDasLotacoesEChefias) {
    const qlonglong a = servidor("ANA"), b = servidor("BIA");
    lotar(a, 10, "A");
    chefiar(a, 10, "ATIVO");
    // ANA already holds an active assignment in 10 and heads 10, so each case below runs against
    // that state.
    const Parametros p{{"A", a}, {"B", b}};
    const struct {
        const char* sql;
        bool aceito;
    } casos[] = {
        // a second active assignment written in lower case
        {"INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, DATAINICIO, SITUACAO) VALUES (:A, 11, "
         "'2021-01-01', 'a')",
         false},
        // a situation outside its list, or none
        {"INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, DATAINICIO, SITUACAO) VALUES (:B, 11, "
         "'2021-01-01', 'X')",
         false},
        {"INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, DATAINICIO) VALUES (:B, 11, "
         "'2021-01-01')",
         false},
        // an active assignment with an end date
        {"UPDATE RECH_LOTACOES SET DATAFINAL = '2021-01-01' WHERE CODSERVIDOR = :A", false},
        // an assignment ending before it starts
        {"INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, DATAINICIO, DATAFINAL, SITUACAO) "
         "VALUES (:B, 11, '2021-01-01', '2020-12-31', 'I')",
         false},
        // a head record in lower case, active with an exit, or ending before it starts
        {"INSERT INTO RECH_RESPONSAVEIS (CODSETOR, CODUSUARIO, DATAINCLUSAO, SITUACAO) VALUES "
         "(11, :B, '2021-01-01', 'ativo')",
         false},
        {"UPDATE RECH_RESPONSAVEIS SET DATAEXCLUSAO = '2021-01-01' WHERE CODUSUARIO = :A", false},
        {"INSERT INTO RECH_RESPONSAVEIS (CODSETOR, CODUSUARIO, DATAINCLUSAO, DATAEXCLUSAO, "
         "SITUACAO) VALUES (11, :B, '2021-01-01', '2020-01-01', 'DESLIGADO')",
         false},
        // what the history needs
        {"INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, DATAINICIO, DATAFINAL, SITUACAO) "
         "VALUES (:B, 11, '2021-01-01', '2021-01-01', 'I')",
         true},
        {"UPDATE RECH_LOTACOES SET SITUACAO = 'I', DATAFINAL = '2022-05-05' WHERE CODSERVIDOR = "
         ":A AND SITUACAO = 'A'",
         true},
        {"INSERT INTO RECH_RESPONSAVEIS (CODSETOR, CODUSUARIO, DATAINCLUSAO, DATAEXCLUSAO, "
         "SITUACAO) VALUES (11, :B, '2021-01-01', '2021-03-01', 'DESLIGADO')",
         true},
    };
    // Each statement runs in its own transaction, confirmed only when it succeeds. Accepted cases
    // change the state seen by later ones, as the UPDATE that closes ANA's active assignment does.
    for (const auto& c : casos) {
        bool aceito = true;
        try {
            GuardaTransacao guarda(conexao());
            conexao().executar(QString::fromLatin1(c.sql), p);
            guarda.confirmar();
        } catch (const ErroBanco&) {
            aceito = false;
        }
        EXPECT_EQ(aceito, c.aceito) << c.sql;
    }
}

TEST_F(EsquemaCentralTest, FuncoesDoBancoDescrevemOsCodigos) {
    struct Caso {
        QString funcao;
        QVariant argumento;
        QVariant esperado;
    };
    // A code missing from the list and a null argument both give null. Codes are case-sensitive,
    // so p is not taken for P.
    const QList<Caso> casos = {
        {"VORK_FuncEstadoCivil", 1, "SOLTEIRO"},
        {"VORK_FuncEstadoCivil", 3, "SEPARADO JUDICIALMENTE"},
        {"VORK_FuncEstadoCivil", 6, "UNIAO ESTAVEL"},
        {"VORK_FuncEstadoCivil", 9, QVariant()},
        {"VORK_FuncEstadoCivil", QVariant(QMetaType::fromType<int>()), QVariant()},
        {"VORK_FuncCategoriaServidor", "C", "PROFESSOR CAIXA ESCOLAR"},
        {"VORK_FuncCategoriaServidor", "E", "PROFESSOR EXTERNO"},
        {"VORK_FuncCategoriaServidor", "I", "INSTITUIDOR DE PENSÃO"},
        {"VORK_FuncCategoriaServidor", "p", QVariant()},
        {"VORK_FuncSituaServidor", "A", "ATIVO"},
        {"VORK_FuncSituaServidor", "B", "FALECIDO"},
        {"VORK_FuncSituaServidor", "Q", QVariant()},
    };
    for (const auto& c : casos) {
        // Each function is called with one bound argument and selected FROM DUAL.
        const QVariant v =
            conexao().valor("SELECT " + c.funcao + "(:A) FROM DUAL", {{"A", c.argumento}});
        EXPECT_EQ(v.isNull(), c.esperado.isNull())
            << c.funcao.toStdString() << " " << c.argumento.toString().toStdString();
        if (!c.esperado.isNull()) {
            EXPECT_EQ(v.toString(), c.esperado.toString()) << c.funcao.toStdString();
        }
    }
    // Inside a statement over a table, as the identity card's print query uses them.
    const qlonglong cod =
        servidor("ANA", {{"ESTADOCIVIL", 2}}, {{"CATEGSERVIDOR", "T"}, {"SITUACAO", "A"}});
    // The same functions are used inside a join, one column each.
    QSqlQuery q = conexao().executar(
        "SELECT VORK_FuncEstadoCivil(U.ESTADOCIVIL), VORK_FuncCategoriaServidor(S.CATEGSERVIDOR), "
        "VORK_FuncSituaServidor(S.SITUACAO) FROM VORK_USUARIOS U JOIN VORK_SERVIDORES S ON "
        "S.CODSERVIDOR = U.CODUSUARIO "
        "WHERE U.CODUSUARIO = :C",
        {{"C", cod}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "CASADO");
    EXPECT_EQ(q.value(1).toString(), "TÉCNICO ADMINISTRATIVO");
    EXPECT_EQ(q.value(2).toString(), "ATIVO");

    // Any other connection of the same catalogue has them too, with no call
    // of its own (the data module's and the login's connections).
    auto outra = banco().conectar();
    // A new connection of this catalogue runs the function without registering anything itself.
    EXPECT_EQ(outra->valor("SELECT VORK_FuncSituaServidor('B') FROM DUAL").toString(), "FALECIDO");
}

TEST_F(EsquemaCentralTest, NovaViaIncrementaAViaDoServidorEErrosNaoMudamNada) {
    // ANA starts with no VIAATUAL and BIA starts with 4.
    const qlonglong a = servidor("ANA", {{"NUMMATRIC", 1234567}});
    servidor("BIA", {{"NUMMATRIC", 7654321}, {"VIAATUAL", 4}});
    auto via = [&](qlonglong m) {
        return conexao().valor("SELECT VIAATUAL FROM VORK_USUARIOS WHERE NUMMATRIC = :M",
                               {{"M", m}});
    };
    // Each call returns the new VIAATUAL and stores it: ANA goes to 1, then 2, and BIA goes to 5.
    EXPECT_EQ(chamarNovaVia(conexao(), "I", "S", 1234567), 1);
    EXPECT_EQ(chamarNovaVia(conexao(), "I", "S", 1234567), 2);
    EXPECT_EQ(via(1234567).toInt(), 2);
    EXPECT_EQ(chamarNovaVia(conexao(), "I", "S", 7654321), 5);

    // These are refused: an unknown matriculation, type X, person category P, and a matriculation
    // that two people share.
    EXPECT_THROW(chamarNovaVia(conexao(), "I", "S", 999), ErroBanco);
    EXPECT_THROW(chamarNovaVia(conexao(), "X", "S", 1234567), ErroBanco);
    EXPECT_THROW(chamarNovaVia(conexao(), "I", "P", 1234567), ErroBanco);  // not a servant person
    servidor("ANA DE NOVO", {{"NUMMATRIC", 1234567}});
    EXPECT_THROW(chamarNovaVia(conexao(), "I", "S", 1234567),
                 ErroBanco);  // ambiguous matriculation
    // After the failures no transaction is left open, and neither stored value has moved.
    EXPECT_FALSE(conexao().emTransacao());
    EXPECT_EQ(via(7654321).toInt(), 5);
    EXPECT_EQ(daVisao(a, "VIAATUAL").toInt(), 2);
}

}  // namespace

namespace {

// A database of an earlier version, whose rows break the rules migration 8
// brings: the migration stops, names what breaks which rule, and changes
// nothing until the rows are mended.
class RegrasCentraisSobreLinhasAntigasTest : public rh::teste::TesteComBanco {
protected:
    std::shared_ptr<const Catalogo> catalogo() override { return catalogoCentral(); }
    // Migrations up to 7 are applied, then rows that version allowed go in. Servants 1 and 2 are
    // active with an end date and 3 is active without one.
    void prepararEsquema(Conexao& c) override {
        registrarFuncoesLocais(c);
        Migrador m(c);
        // Migration 8 and later are left out, so its rules are not yet in place when the rows go
        // in.
        for (auto& migracao : migracoesCentrais())
            if (migracao.versao <= 7) m.adicionar(migracao);
        m.aplicarPendentes();
        // This unit has no SIGLA, unlike the one in the main fixture.
        c.executar("INSERT INTO VORK_UNIDADES (CODUNIDADE, NOME) VALUES (1, 'CAMPUS UM')");
        c.executar(
            "INSERT INTO VORK_SETORES (CODSETOR, DESCRICAO, CODUNIDADE) VALUES (10, 'S', 1)");
        // Three people, 1 to 3, each with an employment row, hold the old assignments.
        for (int cod : {1, 2, 3}) {
            c.executar(
                "INSERT INTO VORK_USUARIOS (CODUSUARIO, CATEGORIA, NOME) VALUES (:C, 'S', "
                "'X')",
                {{"C", cod}});
            c.executar("INSERT INTO VORK_SERVIDORES (CODSERVIDOR) VALUES (:C)", {{"C", cod}});
        }
        // Two active assignments with an end date, a head record ending
        // before it starts.
        c.executar(
            "INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, DATAINICIO, DATAFINAL, SITUACAO) "
            "VALUES (1, 10, '2020-01-01', '2021-01-01', 'A'), (2, 10, '2020-01-01', "
            "'2021-01-01', 'A'), (3, 10, '2020-01-01', NULL, 'A')");
        c.executar(
            "INSERT INTO RECH_RESPONSAVEIS (CODSETOR, CODUSUARIO, DATAINCLUSAO, DATAEXCLUSAO, "
            "SITUACAO) VALUES (10, 1, '2020-01-01', '2019-01-01', 'DESLIGADO')");
    }
};

TEST_F(RegrasCentraisSobreLinhasAntigasTest, MigracaoParaNomeandoTabelaRegraELinhas) {
    try {
        // The migration must throw, and its message counts the rows against each rule: 2
        // assignments and 1 head record.
        aplicarMigracoes(conexao());
        FAIL() << "a migração deveria parar";
    } catch (const ErroBanco& e) {
        const QString m = e.mensagem();
        EXPECT_TRUE(
            m.contains("RECH_LOTACOES: 2 linha(s) contra a regra "
                       "CK_LOTACOES_ATIVA_SEM_FINAL (uma lotação ativa não tem data "
                       "final)"))
            << m.toStdString();
        EXPECT_TRUE(
            m.contains("RECH_RESPONSAVEIS: 1 linha(s) contra a regra CK_RESPONSAVEIS_DATAS"))
            << m.toStdString();
    }
    // The version stays at 7, and servant 3 can still be given an end date, which shows that no
    // rule was added.
    EXPECT_EQ(Migrador(conexao()).versaoAplicada(kModuloCentral), 7);
    // Nothing changed: a row against the rules is still accepted.
    EXPECT_NO_THROW(conexao().executar(
        "UPDATE RECH_LOTACOES SET DATAFINAL = '2022-01-01' WHERE CODSERVIDOR = 3"));

    // To mend the rows, every row with an end date becomes inactive, including servant 3's new
    // one, and the head's exit moves after its entry. The migration then reaches the last version.
    conexao().executar("UPDATE RECH_LOTACOES SET SITUACAO = 'I' WHERE DATAFINAL IS NOT NULL");
    conexao().executar("UPDATE RECH_RESPONSAVEIS SET DATAEXCLUSAO = '2021-01-01'");
    aplicarMigracoes(conexao());
    EXPECT_EQ(Migrador(conexao()).versaoAplicada(kModuloCentral),
              migracoesCentrais().back().versao);
    // With the rules in place, making servant 1 active again while it keeps an end date is
    // refused.
    EXPECT_THROW(
        conexao().executar("UPDATE RECH_LOTACOES SET SITUACAO = 'A' WHERE CODSERVIDOR = 1"),
        ErroBanco);
}

}  // namespace
