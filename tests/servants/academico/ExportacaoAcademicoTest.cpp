// The export of a servant to the academic system, against a real personnel
// database and a real stand-in of the academic database, on both backends:
// first exports of a teacher and of a technician with every column written,
// a second export updating in place, a category change between exports, a
// failure at the last write, the checks, and profile "C".
#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <chrono>
#include <memory>
#include <thread>

#include "app/demo/Demo.h"
#include "nucleo/RegistroJanelas.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "servants/academico/EsquemaAcademico.h"
#include "servants/academico/ExportacaoAcademico.h"
#include "servants/academico/GravacaoAcademico.h"
#include "servants/academico/ServidorExportacao.h"
#include "servants/cadastro/EsquemaCadastroServidores.h"
#include "servants/cadastro/TForm_CadServidores.h"
#include "support/TextosNasFalhas.h"
#include "support/nucleo/TesteComContexto.h"

using namespace rh;
using Resposta = ui::Dialogos::Resposta;
using Tipo = teste::DialogosRoteirizados::Tipo;
using Linha = QMap<QString, QString>;

namespace {

// Codes of the three personnel users. 701 and 702 get a user row and a servant row each, while 703
// gets only a user row, so it has no servant record at all.
constexpr qlonglong kProfessora = 701, kTecnico = 702, kSemVinculo = 703;
// The registration number in this text is the one inserted for 701 in prepararEsquema, so the two
// must change together.
const QString kConfirma701 = QStringLiteral(
    "Confirma a exportação dos dados do servidor NR.SIAPE: 1234567 para o Q-Acadêmico?");
const QString kProfessorOk = QStringLiteral("EXPORTAÇÃO DO PROFESSOR BEM SUCEDIDA!");
const QString kFuncionarioOk = QStringLiteral("EXPORTAÇÃO DO FUNCIONÁRIO BEM SUCEDIDA!");
const QString kUsuarioOk = QStringLiteral("USUÁRIO CRIADO COM SUCESSO NO QACADEMICO!");
const QString kJaExportado =
    QStringLiteral("Este servidor já foi exportado. Deseja atualizar os seus dados?");
// The initial password given to the export through configurar. The account row is expected to hold
// it in upper case.
const QString kSenha = QStringLiteral("a1b2c3d4e5f60718293a4b5c");

// The core and the servants' own tables (the servant window reads them).
const nucleo::RegistroEsquemas& esquemasExportacao() {
    // Built once by the lambda, so the migrations and the catalogue always come from the same
    // registry of modules.
    static const nucleo::RegistroEsquemas r = [] {
        nucleo::RegistroEsquemas e;
        e.adicionar(nucleo::moduloCentral());
        e.adicionar(servants::moduloCadastroServidores());
        return e;
    }();
    return r;
}

class ExportacaoAcademicoTest : public teste::TesteComContexto {
protected:
    // Static, so the catalogue is derived from the registry only once for all the tests in the
    // process.
    std::shared_ptr<const db::Catalogo> catalogo() override {
        static const auto c = esquemasExportacao().catalogo();
        return c;
    }
    // Runs for each test, so each test gets its own empty temporary academic database. The code
    // under test connects through the configuration taken from it here.
    void configurar(nucleo::Configuracao& c) override {
        m_bancoAcademico = std::make_unique<teste::BancoTemporario>();
        c.academico = m_bancoAcademico->configuracao();
        c.textos.senhaInicialAcademico = kSenha;
        // The teacher's ESTADOELEITORAL is two blanks, and her person row is expected with
        // ESTADO_TITULO_ELE "PA", while the technician's 'MG' comes through. This value is what a
        // blank electoral state comes out as.
        c.textos.estadoNatal = QStringLiteral("PA");
    }

    // Order matters: the migrations create the tables, and the references fill RECH_CARGOS before
    // the lowest cargo code is read from it. That code then goes into both servant rows.
    void prepararEsquema(db::Conexao& c) override {
        esquemasExportacao().aplicarMigracoes(c);
        app::preencherReferencias(c);
        m_cargo = c.valor(QStringLiteral("SELECT MIN(CODCARGO) FROM RECH_CARGOS")).toLongLong();
        // The technician's FUNCIONARIOS row is expected to carry this description in CARGO, not
        // the cargo code.
        m_descricaoCargo =
            c.valor(QStringLiteral("SELECT DESCRICAO FROM RECH_CARGOS WHERE CODCARGO = :C"),
                    {{"C", m_cargo}})
                .toString();
        // The login has surrounding spaces and a capital letter. Every account check expects
        // "maria.souza", so the export trims it and lowers its case.
        inserirServidor(c, kProfessora, 1234567, "MARIA DA CONCEIÇÃO SOUZA", " Maria.Souza ", "P");
        // The apostrophe in the name and in the login must survive every write and derived field
        // unchanged, as the technician test asserts.
        inserirServidor(c, kTecnico, 7654321, "PEDRO HENRIQUE D'ÁVILA", "pedro.d'avila", "T");
        // A user with no VORK_SERVIDORES row. The checks test expects the same message as when no
        // servant is loaded.
        c.executar(
            QStringLiteral("INSERT INTO VORK_USUARIOS (CODUSUARIO, CATEGORIA, NUMMATRIC, "
                           "NOME, LOGIN) VALUES (703, 'S', 3333333, 'SEM VÍNCULO', 'sem')"));
        // Only the technician differs from the shared data: a real electoral state, 40 hours and
        // an exit date.
        c.executar(QStringLiteral("UPDATE VORK_SERVIDORES SET ESTADOELEITORAL = 'MG', "
                                  "CARGAHORARIA = 40, DTSAIDA = :S WHERE CODSERVIDOR = :C"),
                   {{"S", QDate(2024, 12, 31)}, {"C", kTecnico}});
    }

    // Writes a user row and a servant row under the same code. All personal fields are fixed, so
    // pessoaEsperada fits either servant except for the fields derived from the name.
    void inserirServidor(db::Conexao& c, qlonglong cod, qlonglong matricula, const char* nome,
                         const char* login, const char* categoria) {
        c.executar(
            QStringLiteral(
                "INSERT INTO VORK_USUARIOS (CODUSUARIO, CATEGORIA, NUMMATRIC, NOME, SEXO, FONERES, "
                "CELULAR, PAI, MAE, IDENTIDADE, DTEMISSAO, CODUF_ORGAOEMISSOR, ENDERECO, CEP, "
                "BAIRRO, EMAIL, COMPLEMENTO, DTNASC, CPF, LOGIN) VALUES (:C, 'S', :M, :N, 'F', "
                "'(91) 3222-1111', '(91) 98888-7777', 'JOÃO SOUZA', 'ANA DA CONCEIÇÃO', "
                "'1234567', :DE, 'PA', 'RUA DAS FLORES, 10', '66000-000', 'NAZARÉ', "
                "'maria.souza@marven.edu.br', 'APTO 101', :DN, '12345678909', :L)"),
            {{"C", cod},
             {"M", matricula},
             {"N", QString::fromUtf8(nome)},
             {"DE", QDate(1995, 3, 10)},
             {"DN", QDate(1980, 5, 20)},
             {"L", QString::fromUtf8(login)}});
        // The teacher's row is checked with these values: 99 hours and schooling 8 are expected as
        // TIPO_REGIME_TRABALHO "1" and TITULARIDADE "7". '08ª RM BELÉM' is expected cut to its
        // first ten characters, "08ª RM BEL".
        c.executar(
            QStringLiteral(
                "INSERT INTO VORK_SERVIDORES (CODSERVIDOR, CATEGSERVIDOR, SITUACAO, CODUNIDADE, "
                "ZONAELEITORAL, TITELEITOR, DTEMISTITELEITORAL, SECAOELEITORAL, ESTADOELEITORAL, "
                "TIPOSANGUINEO, REGMILITAR, CARGAHORARIA, CODESCOLARIDADE, PISPASEP, DTADMISSAO, "
                "CONTA, CODCARGO) VALUES (:C, :CAT, 'A', 1, '012', '123456789012', :DT, '034', "
                "'  ', 'O+', '08ª RM BELÉM', 99, 8, '12345678901', :DA, '12345-6', :CG)"),
            {{"C", cod},
             {"CAT", QString::fromLatin1(categoria)},
             {"DT", QDate(1998, 8, 1)},
             {"DA", QDate(2010, 2, 1)},
             {"CG", m_cargo}});
    }

    // The base SetUp may skip the test. Nothing else must touch the academic database then, since
    // it would not be set up.
    void SetUp() override {
        TesteComContexto::SetUp();
        if (IsSkipped()) return;
        // Profile "U" lets the export run. The profile tests later switch to "C" on the same
        // session.
        m_sessao.Perfil = QStringLiteral("U");
        m_academico = m_bancoAcademico->conectar();
        // The academic system already has people of its own: five from the
        // demo (teachers 1, 2, 3, 5; staff 4) and one person without a role.
        servants::prepararBancoAcademico(*m_academico, nucleo::ParametrosDemo{5, 1});
        // Person 40 has no teacher or staff row. It makes 40 the highest person code, so the first
        // export is expected to create person 41.
        m_academico->executar(QStringLiteral(
            "INSERT INTO PESSOAS (COD_PESSOA, POSSUI_FOTO, NOME_PESSOA) VALUES (40, 0, 'AVULSA')"));
        // The action is found by name through m_registro, both by exportar and by the servant
        // window in the button test.
        servants::registrarExportacaoAcademico(m_registro);
    }

    // The academic connection is released first, and the temporary database it points at is
    // removed last, after the base teardown.
    void TearDown() override {
        m_academico.reset();
        TesteComContexto::TearDown();
        m_bancoAcademico.reset();
    }

    // Runs the export action by its registered name with the test context and a servant code. The
    // ASSERT fails the test if the call does not report true. Code 0 stands for no servant loaded
    // in the checks test.
    void exportar(qlonglong codigo) {
        ASSERT_TRUE(
            m_registro.executarAcao(QString::fromLatin1(nucleo::acoes_servidor::kExportarAcademico),
                                    contexto(), {nullptr, codigo}));
    }
    // The personnel database, which is the base fixture's connection.
    db::Conexao& principal() { return conexao(); }

    // Every column of the rows of a statement on the academic database, as
    // text by the column's declared type ("<nulo>" for null), so that both
    // backends compare alike.
    QList<Linha> linhas(const QString& sql) {
        // The academic module's catalogue gives each column's declared type. A table or column it
        // does not know is rendered as plain text.
        db::Catalogo catalogo;
        servants::moduloAcademico().catalogar(catalogo);
        // The table is the first word after " FROM ", so each statement passed here needs exactly
        // " FROM <table> " with single spaces. For example, "SELECT * FROM PESSOAS WHERE
        // COD_PESSOA = 41" gives "PESSOAS".
        const QString tabela = sql.section(QStringLiteral(" FROM "), 1).section(' ', 0, 0);
        QList<Linha> r;
        QSqlQuery q = m_academico->executar(sql);
        while (q.next()) {
            Linha l;
            for (int i = 0; i < q.record().count(); ++i) {
                // Upper-cased because PostgreSQL reports unquoted column names in lower case,
                // while the expected maps use upper case.
                const QString coluna = q.record().fieldName(i).toUpper();
                const db::DefColuna* def = catalogo.coluna(tabela, coluna);
                l.insert(coluna, comoTexto(q.value(i), def ? def->tipo : db::TipoDado::Texto));
            }
            r << l;
        }
        return r;
    }
    // Flags any row count other than one, naming the statement. With no row, value(0) returns an
    // empty map, so the following comparisons fail on each key rather than crashing.
    Linha linha(const QString& sql) {
        const auto l = linhas(sql);
        EXPECT_EQ(l.size(), 1) << sql.toStdString();
        return l.value(0);
    }
    // Normalises backend differences. A date keeps its first ten characters, so a value with a
    // time part still yields "YYYY-MM-DD". A date-time keeps nineteen characters with the space
    // turned into "T", which drops any fraction of a second.
    static QString comoTexto(const QVariant& v, db::TipoDado tipo) {
        if (v.isNull()) return QStringLiteral("<nulo>");
        switch (tipo) {
            case db::TipoDado::Data:
                return QDate::fromString(v.toString().left(10), Qt::ISODate).toString(Qt::ISODate);
            case db::TipoDado::DataHora:
                return QDateTime::fromString(v.toString().left(19).replace(' ', 'T'), Qt::ISODate)
                    .toString(Qt::ISODate);
            case db::TipoDado::Inteiro:
                return QString::number(v.toLongLong());
            default:
                return v.toString();
        }
    }
    // The whole academic database, to show that something wrote nothing.
    QList<Linha> tudo() {
        QList<Linha> r;
        for (const char* sql : {"SELECT * FROM PESSOAS ORDER BY COD_PESSOA",
                                "SELECT * FROM PROFESSORES ORDER BY "
                                "COD_PROFESSOR",
                                "SELECT * FROM FUNCIONARIOS ORDER BY COD_FUNCIONARIO",
                                "SELECT * FROM FW_USUARIOS ORDER BY LOGIN"})
            r += linhas(QString::fromLatin1(sql));
        return r;
    }
    int contar(const char* tabela) {
        return m_academico->valor("SELECT COUNT(*) FROM " + QString::fromLatin1(tabela)).toInt();
    }
    // Every expected key is checked, and a missing column shows as "<ausente>". The final size
    // check catches columns that the expected map does not list.
    static void conferir(const Linha& obtida, const Linha& esperada) {
        for (auto it = esperada.begin(); it != esperada.end(); ++it)
            EXPECT_EQ(obtida.value(it.key(), QStringLiteral("<ausente>")), it.value())
                << it.key().toStdString();
        EXPECT_EQ(obtida.size(), esperada.size());
    }

    // Created in configurar, before the base fixture connects, and dropped last in TearDown.
    std::unique_ptr<teste::BancoTemporario> m_bancoAcademico;
    std::unique_ptr<db::Conexao> m_academico;
    nucleo::RegistroJanelas m_registro;
    qlonglong m_cargo = 0;
    QString m_descricaoCargo;
};

// Must match the marker that comoTexto gives a null value.
const QString N = QStringLiteral("<nulo>");

// The person row of the teacher of the fixture, but its code and DT_CADASTRO.
Linha pessoaEsperada() {
    // Expected derived fields: TEXTO_SEM_ACENTO is the name without accents, spaces or the word
    // "DA". CPF is the stored eleven digits formatted as "123.456.789-09". ESTADO_IDENTIDADE comes
    // from CODUF_ORGAOEMISSOR. The code columns not fed by the fixture are null.
    return {{"POSSUI_FOTO", "0"},
            {"COD_ORGAO_EXPEDIDOR", N},
            {"COD_NATURALIDADE", N},
            {"COD_NACIONALIDADE", N},
            {"COD_GRAU_INSTRUCAO", N},
            {"COD_ESTADO_CIVIL", N},
            {"COD_DISTRITO", N},
            {"COD_CIDADE", N},
            {"ANO_RESERVISTA", N},
            {"SEXO", "F"},
            {"NOME_PESSOA", "MARIA DA CONCEIÇÃO SOUZA"},
            {"ZONA_ELE", "012"},
            {"TITULO_ELE", "123456789012"},
            {"DATA_TITULO_ELE", "1998-08-01"},
            {"SECAO_ELE", "034"},
            {"ESTADO_TITULO_ELE", "PA"},
            {"TIPO_SANGUINEO", "O+"},
            {"TEXTO_SEM_ACENTO", "MARIACONCEICAOSOUZA"},
            {"TEXTO_ENCODED", "MRNSZ"},
            {"TEL_RESIDENCIAL", "(91) 3222-1111"},
            {"CELULAR", "(91) 98888-7777"},
            {"RESERVISTA", N},
            {"REGIAO_MILITAR", "08ª RM BEL"},
            {"NOME_PAI", "JOÃO SOUZA"},
            {"NOME_MAE", "ANA DA CONCEIÇÃO"},
            {"IDENTIDADE_NUMERO", "1234567"},
            {"IDENTIDADE_DATA", "1995-03-10"},
            {"ESTADO_IDENTIDADE", "PA"},
            {"ENDERECO", "RUA DAS FLORES, 10"},
            {"CEP", "66000-000"},
            {"BAIRRO", "NAZARÉ"},
            {"EMAIL", "maria.souza@marven.edu.br"},
            {"COMPLEMENTO", "APTO 101"},
            {"DT_NASCIMENTO", "1980-05-20"},
            {"CPF", "123.456.789-09"}};
}

// One confirmation, then one information for the teacher row and one for the account, in that
// order.
TEST_F(ExportacaoAcademicoTest, PrimeiraExportacaoDeProfessorGravaPessoaProfessorEUsuario) {
    dialogos.planejar(Resposta::Sim);
    // A second of slack on each side, because comoTexto drops any fraction of a second from
    // DT_CADASTRO before it is compared with these bounds.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    exportar(kProfessora);
    const QDateTime depois = QDateTime::currentDateTime().addSecs(1);

    ASSERT_EQ(dialogos.registros().size(), 3) << dialogos.textos().join('|').toStdString();
    EXPECT_EQ(dialogos.registros()[0].tipo, Tipo::Confirmacao);
    EXPECT_EQ(dialogos.registros()[0].texto, kConfirma701);
    EXPECT_EQ(dialogos.registros()[0].titulo, "Atenção");
    EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList({kProfessorOk, kUsuarioOk}));

    // New codes follow the highest: person 40, teacher 5.
    Linha pessoa = linha(QStringLiteral("SELECT * FROM PESSOAS WHERE COD_PESSOA = 41"));
    // take removes DT_CADASTRO from the row, so conferir's size check matches an expected map that
    // never lists it.
    const QDateTime cadastro = QDateTime::fromString(pessoa.take("DT_CADASTRO"), Qt::ISODate);
    EXPECT_TRUE(cadastro >= antes && cadastro <= depois) << cadastro.toString().toStdString();
    Linha esperada = pessoaEsperada();
    esperada.insert("COD_PESSOA", "41");
    conferir(pessoa, esperada);

    // ID_FUNCIONARIO and COD_CRACHA both hold the registration number. NOME_USUAL is the first
    // word of the name. COD_DEPARTAMENTO 201 is the unit's value that the checks test restores.
    conferir(linha(QStringLiteral("SELECT * FROM PROFESSORES WHERE ID_FUNCIONARIO = '1234567'")),
             {{"COD_PROFESSOR", "6"},
              {"COD_PESSOA", "41"},
              {"SIT_PROFESSOR", "1"},
              {"EAD", "0"},
              {"TIPO_VINCULO", N},
              {"TIPO_USUARIO_BIBLIOTECA", "0"},
              {"SERIE_CTPS", N},
              {"RAMAL", N},
              {"OBSERVACOES_SITUACAO", N},
              {"OBSERVACOES", N},
              {"NOME_INSTITUICAO_PROF_CONVIDADO", N},
              {"ESPACO_MATERIAL_AULA", N},
              {"DT_INICIO_CONTRATO", N},
              {"CTPS", N},
              {"COR", N},
              {"COD_EAD_POLO", N},
              {"COD_CRACHA", "1234567"},
              {"COD_BANCO", N},
              {"COD_AGENCIA", N},
              {"ID_FUNCIONARIO", "1234567"},
              {"COD_INSTITUICAO", "101"},
              {"COD_DEPARTAMENTO", "201"},
              {"TIPO_REGIME_TRABALHO", "1"},
              {"TIPO_MODALIDADE_CONTRATACAO", "1"},
              {"TITULARIDADE", "7"},
              {"PIS_PASEP", "12345678901"},
              {"NOME_USUAL", "MARIA"},
              {"DT_TERMINO_CONTRATO", N},
              {"DT_ADMISSAO", "2010-02-01"},
              {"CONTA_CORRENTE", "12345-6"}});

    // The year and month come from the personnel database's own date through its dialect, so the
    // expectation uses the same clock as the export and not the test machine's.
    const int ano = principal()
                        .valor(QStringLiteral("SELECT ") +
                               principal().dialeto().ano(principal().dialeto().hoje()) +
                               QStringLiteral(" FROM DUAL"))
                        .toInt();
    const int mes = principal()
                        .valor(QStringLiteral("SELECT ") +
                               principal().dialeto().mes(principal().dialeto().hoje()) +
                               QStringLiteral(" FROM DUAL"))
                        .toInt();
    // SENHA is kSenha in upper case. NOME_USUARIO is the name in title case followed by the
    // registration number in parentheses. LOGIN_AD is built from the trimmed login. The period is
    // "1" for months 1 to 6 and "2" otherwise.
    conferir(linha(QStringLiteral("SELECT * FROM FW_USUARIOS WHERE LOGIN = 'maria.souza'")),
             {{"LOGIN", "maria.souza"},
              {"SENHA", "A1B2C3D4E5F60718293A4B5C"},
              {"NOME_USUARIO", "Maria da Conceição Souza (1234567)"},
              {"__ANO_LET_CORRENTE", QString::number(ano)},
              {"__PERIODO_LET_CORRENTE", mes <= 6 ? "1" : "2"},
              {"__COD_INSTITUICAO_CORRENTE", "101"},
              {"__COD_PESSOA", "41"},
              {"TEMPO_LOGOFF", "20"},
              {"DESC_MODULO_DEFAULT", "CONFIGURAÇÃO"},
              {"DUPLO_CLIQUE_EDITAR", "0"},
              {"__COD_BIBLIOTECA_CORRENTE", "1"},
              {"OCULTAR_AO_MINIMIZAR", "0"},
              {"LOGIN_AD", "uid=maria.souza,ou=People"},
              {"COD_DOMINIO", "1"}});
    // Still only the demo's one staff row, so a teacher export writes no staff row.
    EXPECT_EQ(contar("FUNCIONARIOS"), 1);
}

TEST_F(ExportacaoAcademicoTest, PrimeiraExportacaoDeTecnicoGravaFuncionarioComLoginComApostrofo) {
    dialogos.planejar(Resposta::Sim);
    exportar(kTecnico);
    EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList({kFuncionarioOk, kUsuarioOk}));

    // Like the teacher, the technician becomes person 41, one above the highest code, 40.
    const Linha pessoa = linha(QStringLiteral("SELECT * FROM PESSOAS WHERE COD_PESSOA = 41"));
    EXPECT_EQ(pessoa.value("NOME_PESSOA"), "PEDRO HENRIQUE D'ÁVILA");
    EXPECT_EQ(pessoa.value("ESTADO_TITULO_ELE"), "MG");
    // Accents and spaces go, but the apostrophe stays in the derived text.
    EXPECT_EQ(pessoa.value("TEXTO_SEM_ACENTO"), "PEDROHENRIQUED'AVILA");
    EXPECT_EQ(pessoa.value("TEXTO_ENCODED"), "PDRHNRQD'VL");
    conferir(linha(QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE ID_FUNCIONARIO = '7654321'")),
             {{"COD_FUNCIONARIO", "5"},
              {"COD_PESSOA", "41"},
              {"SIT_FUNCIONARIO", "A"},
              {"TIPO_REGIME_TRABALHO", "2"},
              {"TIPO_MODALIDADE_CONTRATACAO", "1"},
              {"ID_FUNCIONARIO", "7654321"},
              {"COD_INSTITUICAO", "101"},
              {"CARGO", m_descricaoCargo},
              {"DT_ADMISSAO", "2010-02-01"},
              {"NOME_USUAL", "PEDRO"}});
    const Linha usuario =
        linha(QStringLiteral("SELECT * FROM FW_USUARIOS WHERE __COD_PESSOA = 41"));
    EXPECT_EQ(usuario.value("LOGIN"), "pedro.d'avila");
    EXPECT_EQ(usuario.value("LOGIN_AD"), "uid=pedro.d'avila,ou=People");
    EXPECT_EQ(usuario.value("NOME_USUARIO"), "Pedro Henrique D'Ávila (7654321)");
    // Still only the four demo teachers, so a technician export writes no teacher row.
    EXPECT_EQ(contar("PROFESSORES"), 4);
}

TEST_F(ExportacaoAcademicoTest, SegundaExportacaoAtualizaNoLugarSemNovasLinhas) {
    dialogos.planejar(Resposta::Sim);
    exportar(kProfessora);
    // Snapshot after the first export. The refused update below must leave it untouched.
    const QList<Linha> primeira = tudo();

    // "Não" to the update question writes nothing.
    dialogos.limpar();
    // Answers are consumed in order: first the confirmation, then the question about a servant
    // already exported.
    dialogos.planejar(Resposta::Sim);
    dialogos.planejar(Resposta::Nao);
    // Changing the phone means any write by the refused update would show up as a difference from
    // the snapshot.
    principal().executar(
        QStringLiteral("UPDATE VORK_USUARIOS SET FONERES = '(91) 3000-0000' "
                       "WHERE CODUSUARIO = 701"));
    exportar(kProfessora);
    EXPECT_EQ(dialogos.textos(), QStringList({kConfirma701, kJaExportado}));
    // Equal even though the personnel data changed, so "Não" wrote nothing at all.
    EXPECT_EQ(tudo(), primeira);

    // "Sim" updates the person and the teacher; 25 h keeps the regime.
    dialogos.limpar();
    dialogos.planejar(Resposta::Sim);
    dialogos.planejar(Resposta::Sim);
    // 25 hours and schooling 4 feed the regime and TITULARIDADE checked below.
    principal().executar(
        QStringLiteral("UPDATE VORK_SERVIDORES SET CARGAHORARIA = 25, CODESCOLARIDADE = 4 "
                       "WHERE CODSERVIDOR = 701"));
    exportar(kProfessora);
    // The account message is absent, because an update does not create the account again.
    EXPECT_EQ(dialogos.textos(), QStringList({kConfirma701, kJaExportado, kProfessorOk}));
    // Seven persons are the five demo persons, person 40 and person 41. Five teachers are the four
    // demo teachers and teacher 6, so the update added no row.
    EXPECT_EQ(contar("PESSOAS"), 7);
    EXPECT_EQ(contar("PROFESSORES"), 5);
    EXPECT_EQ(contar("FW_USUARIOS"), 6);
    EXPECT_EQ(linha("SELECT * FROM PESSOAS WHERE COD_PESSOA = 41").value("TEL_RESIDENCIAL"),
              "(91) 3000-0000");
    const Linha professor = linha("SELECT * FROM PROFESSORES WHERE COD_PROFESSOR = 6");
    EXPECT_EQ(professor.value("TIPO_REGIME_TRABALHO"), "1");
    // With schooling 4, TITULARIDADE is written as null, replacing the "7" of the first export.
    EXPECT_EQ(professor.value("TITULARIDADE"), N);
    EXPECT_EQ(professor.value("COD_PESSOA"), "41");
}

// A teacher who becomes a technician is looked for among the staff, found
// nowhere, and exported as a new person with a staff row; the account of
// the first export is kept and reported as created all the same.
TEST_F(ExportacaoAcademicoTest, MudancaDeCategoriaEntreExportacoesCriaNovaPessoaEFuncionario) {
    dialogos.planejar(Resposta::Sim);
    exportar(kProfessora);
    // Kept whole, so the account can be shown to be untouched by the second export.
    const Linha conta = linha("SELECT * FROM FW_USUARIOS WHERE LOGIN = 'maria.souza'");
    principal().executar(
        QStringLiteral("UPDATE VORK_SERVIDORES SET CATEGSERVIDOR = 'T' WHERE CODSERVIDOR = 701"));
    dialogos.limpar();
    dialogos.planejar(Resposta::Sim);
    exportar(kProfessora);
    EXPECT_EQ(dialogos.textos(), QStringList({kConfirma701, kFuncionarioOk, kUsuarioOk}));
    // Eight persons: the seven after the first export plus person 42 for the staff row.
    EXPECT_EQ(contar("PESSOAS"), 8);
    EXPECT_EQ(
        linha("SELECT * FROM PROFESSORES WHERE ID_FUNCIONARIO = '1234567'").value("COD_PESSOA"),
        "41");
    EXPECT_EQ(
        linha("SELECT * FROM FUNCIONARIOS WHERE ID_FUNCIONARIO = '1234567'").value("COD_PESSOA"),
        "42");
    // The account still points at person 41, although the account message was shown again.
    EXPECT_EQ(linha("SELECT * FROM FW_USUARIOS WHERE LOGIN = 'maria.souza'"), conta);
}

// An account with the teacher's login already exists and points at person 40. The export must keep
// it as it is, yet still report the account as created.
TEST_F(ExportacaoAcademicoTest, ContaExistenteComOMesmoLoginEMantida) {
    m_academico->executar(
        QStringLiteral("INSERT INTO FW_USUARIOS (LOGIN, SENHA, NOME_USUARIO, __COD_PESSOA) VALUES "
                       "('maria.souza', 'FFFFFFFFFFFFFFFFFFFFFFFF', '', 40)"));
    dialogos.planejar(Resposta::Sim);
    exportar(kProfessora);
    EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList({kProfessorOk, kUsuarioOk}));
    EXPECT_EQ(linha("SELECT * FROM FW_USUARIOS WHERE LOGIN = 'maria.souza'").value("__COD_PESSOA"),
              "40");
    // The teacher row is still written: four demo teachers plus the new one.
    EXPECT_EQ(contar("PROFESSORES"), 5);
}

// The academic database refuses the account (the third write): everything
// the export wrote is rolled back, and the user is told why.
TEST_F(ExportacaoAcademicoTest, FalhaNaTerceiraGravacaoDeixaOAcademicoComoEstava) {
    // PostgreSQL triggers need a separate function, while SQLite raises inside the trigger body.
    // Both make any insert into FW_USUARIOS fail with the same text.
    if (ehPostgres())
        m_academico->executarTodos(
            {QStringLiteral("CREATE FUNCTION RECUSAR_CONTA() RETURNS trigger LANGUAGE plpgsql AS "
                            "$$ BEGIN RAISE EXCEPTION 'conta recusada pelo acadêmico'; END $$"),
             QStringLiteral("CREATE TRIGGER TG_RECUSAR_CONTA BEFORE INSERT ON FW_USUARIOS FOR "
                            "EACH ROW EXECUTE FUNCTION RECUSAR_CONTA()")});
    else
        m_academico->executar(
            QStringLiteral("CREATE TRIGGER TG_RECUSAR_CONTA BEFORE INSERT ON FW_USUARIOS BEGIN "
                           "SELECT RAISE(ABORT, 'conta recusada pelo acadêmico'); END"));
    // Taken before the export, so equality afterwards shows that the person and teacher rows
    // written before the failure were rolled back.
    const QList<Linha> antes = tudo();
    dialogos.planejar(Resposta::Sim);
    exportar(kProfessora);
    EXPECT_EQ(tudo(), antes);
    ASSERT_EQ(dialogos.textos(Tipo::Erro).size(), 1);
    const QString erro = dialogos.textos(Tipo::Erro).first();
    // The failure text follows the prefix after a carriage return.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível salvar!\rErro:")))
        << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("conta recusada pelo acadêmico")))
        << erro.toStdString();
    // The message of the part written before the failure was already shown.
    EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList({kProfessorOk}));
    // The connection is usable again: with the trigger gone the export works.
    m_academico->executar(QStringLiteral("DROP TRIGGER TG_RECUSAR_CONTA") +
                          (ehPostgres() ? QStringLiteral(" ON FW_USUARIOS") : QString()));
    dialogos.limpar();
    dialogos.planejar(Resposta::Sim);
    // Succeeds with the same codes on the same connection, so the failed export left no open
    // transaction or lock behind.
    exportar(kProfessora);
    EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList({kProfessorOk, kUsuarioOk}));
}

TEST_F(ExportacaoAcademicoTest, VerificacoesParamAntesDeGravarQualquerCoisa) {
    const QString semServidor =
        QStringLiteral("É NECESSÁRIO PESQUISAR UM SERVIDOR PARA A EXPORTAÇÃO");
    // Each case changes the personnel database in preparo and restores it in desfazer, so the next
    // case starts from the fixture again.
    const struct {
        const char* caso;
        qlonglong codigo;
        const char* preparo;   // on the personnel database before the export
        const char* desfazer;  // and after it
        QString mensagem;
    } casos[] = {
        {"nenhum servidor carregado", 0, nullptr, nullptr, semServidor},
        {"sem vínculo funcional", kSemVinculo, nullptr, nullptr, semServidor},
        {"sem unidade", kProfessora,
         "UPDATE VORK_SERVIDORES SET CODUNIDADE = NULL WHERE CODSERVIDOR = 701",
         "UPDATE VORK_SERVIDORES SET CODUNIDADE = 1 WHERE CODSERVIDOR = 701",
         QStringLiteral("UNIDADE DE LOTAÇÃO NÃO CADASTRADA")},
        {"sem login", kProfessora, "UPDATE VORK_USUARIOS SET LOGIN = NULL WHERE CODUSUARIO = 701",
         "UPDATE VORK_USUARIOS SET LOGIN = 'maria.souza' WHERE CODUSUARIO = 701",
         QStringLiteral("USUÁRIO SEM LOGIN E/OU EMAIL INSTITUCIONAL")},
        {"login em branco", kProfessora,
         "UPDATE VORK_USUARIOS SET LOGIN = '   ' WHERE CODUSUARIO = 701",
         "UPDATE VORK_USUARIOS SET LOGIN = 'maria.souza' WHERE CODUSUARIO = 701",
         QStringLiteral("USUÁRIO SEM LOGIN E/OU EMAIL INSTITUCIONAL")},
        {"sem código do departamento", kProfessora,
         "UPDATE VORK_UNIDADES SET COD_DEPARTAMENTO_QACADEMICO = NULL WHERE CODUNIDADE = 1",
         "UPDATE VORK_UNIDADES SET COD_DEPARTAMENTO_QACADEMICO = 201 WHERE CODUNIDADE = 1",
         QStringLiteral("O \"CÓDIGO DO DEPARTAMENTO\" NÃO ESTÁ ATUALIZADA NA TABELA DE UNIDADES.")},
    };
    // One snapshot for all cases: no case may write anything to the academic database.
    const QList<Linha> antes = tudo();
    for (const auto& c : casos) {
        if (c.preparo) principal().executar(QString::fromUtf8(c.preparo));
        dialogos.limpar();
        dialogos.planejar(Resposta::Sim);
        exportar(c.codigo);
        // Restored before the expectations, so a failing case still leaves the fixture whole for
        // the cases after it.
        if (c.desfazer) principal().executar(QString::fromUtf8(c.desfazer));
        EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList({c.mensagem})) << c.caso;
        EXPECT_EQ(tudo(), antes) << c.caso;
    }
    // "Não" to the first question ends the export at once.
    dialogos.limpar();
    // Only the confirmation is asked. With "Não" no further question or message follows.
    dialogos.planejar(Resposta::Nao);
    exportar(kProfessora);
    EXPECT_EQ(dialogos.textos(), QStringList({kConfirma701}));
    EXPECT_EQ(tudo(), antes);
}

TEST_F(ExportacaoAcademicoTest, SemSenhaInicialConfiguradaNadaEExportado) {
    // Changed after SetUp. The export reads the configuration when it runs, so this is enough for
    // it to see an empty password.
    m_config.textos.senhaInicialAcademico.clear();
    dialogos.planejar(Resposta::Sim);
    const QList<Linha> antes = tudo();
    exportar(kProfessora);
    ASSERT_EQ(dialogos.textos(Tipo::Aviso).size(), 1);
    EXPECT_TRUE(dialogos.textos(Tipo::Aviso).first().contains("senha_inicial_academico"));
    EXPECT_EQ(tudo(), antes);
}

TEST_F(ExportacaoAcademicoTest, SemBancoAcademicoConfiguradoNadaEExportado) {
    // With the academic database marked as not configured, the warning names the "[academico]"
    // section, and nothing is written.
    m_config.academicoConfigurado = false;
    dialogos.planejar(Resposta::Sim);
    const QList<Linha> antes = tudo();
    exportar(kProfessora);
    ASSERT_EQ(dialogos.textos(Tipo::Aviso).size(), 1);
    EXPECT_TRUE(dialogos.textos(Tipo::Aviso).first().contains("[academico]"));
    EXPECT_EQ(tudo(), antes);
}

TEST_F(ExportacaoAcademicoTest, PerfilDeConsultaNaoExporta) {
    // No answer is queued, because profile "C" is refused before the confirmation question is
    // asked.
    m_sessao.Perfil = QStringLiteral("C");
    const QList<Linha> antes = tudo();
    exportar(kProfessora);
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList({"O PERFIL DE CONSULTA NÃO PERMITE EXPORTAR PARA O Q-ACADÊMICO."}));
    EXPECT_EQ(dialogos.textos(Tipo::Confirmacao), QStringList());
    EXPECT_EQ(tudo(), antes);
}

// The servant window's Exportar runs the export for the servant it shows,
// and is never offered to profile "C".
TEST_F(ExportacaoAcademicoTest, BotaoExportarDaJanelaDoServidor) {
    using servants::BotaoServidor;
    {
        // Scoped, so the first window is destroyed before the session's profile changes and the
        // second window is built.
        servants::TForm_CadServidores janela(contexto(), m_registro);
        ASSERT_TRUE(janela.carregar(kTecnico));
        QAction* exportar = janela.acao(BotaoServidor::Exportar);
        ASSERT_TRUE(exportar->isEnabled());
        EXPECT_EQ(exportar->toolTip(), QStringLiteral("EXPORTA PARA O Q-ACADÊMICO"));
        dialogos.planejar(Resposta::Sim);
        // Triggering the window's action runs the registered export for the loaded technician,
        // with the same messages as a direct call.
        exportar->trigger();
        EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList({kFuncionarioOk, kUsuarioOk}));
        // The demo's one staff row plus the technician's new one.
        EXPECT_EQ(contar("FUNCIONARIOS"), 2);
    }
    // The Exportar action's enabled state is read from the profile when a window is built, so a
    // new window is needed to see it disabled.
    m_sessao.Perfil = QStringLiteral("C");
    servants::TForm_CadServidores consulta(contexto(), m_registro);
    ASSERT_TRUE(consulta.carregar(kTecnico));
    EXPECT_FALSE(consulta.acao(BotaoServidor::Exportar)->isEnabled());
}

// Another writer of the academic database holds the next person code: the
// export waits for it and takes the code after, never the same one.
TEST_F(ExportacaoAcademicoTest, ExportacaoEsperaOutroEscritorENaoRepeteCodigo) {
    // Only PostgreSQL is used here to show one writer waiting on another's lock.
    if (!ehPostgres()) GTEST_SKIP() << "two writers at once are exercised on PostgreSQL";
    // The write is driven directly, without the action, so it runs with no dialogs on a separate
    // thread.
    const auto servidor = servants::ServidorExportacao::ler(principal(), kProfessora);
    servants::ParametrosGravacaoAcademico parametros;
    // Fixed parameters make the account's year and period independent of the clock. Month 7 must
    // give period "2".
    parametros.agora = QDateTime(QDate(2026, 7, 1), QTime(9, 0));
    parametros.anoServidor = 2026;
    parametros.mesServidor = 7;
    parametros.senhaInicial = kSenha;
    // The test's own connection opens a transaction and runs the dialect's statements that lock
    // and read the next person code. It holds that lock until confirmar.
    m_academico->iniciar();
    qlonglong codigoDoOutro = 0;
    for (const auto& sql : m_academico->dialeto().proximoCodigoBloqueado("PESSOAS", "COD_PESSOA")) {
        QSqlQuery q = m_academico->executar(sql);
        if (q.isSelect() && q.next()) codigoDoOutro = q.value(0).toLongLong();
    }
    // 41, one above person 40, so the export has to wait and must not use it.
    ASSERT_EQ(codigoDoOutro, 41);

    std::string erro;
    const auto config = m_bancoAcademico->configuracao();
    // The export opens its own connection on this thread. Any exception is kept in erro and
    // checked after join.
    std::thread exportacao([&] {
        try {
            db::Conexao c(config, nullptr);
            c.abrir();
            servants::GravacaoAcademico(c, servidor, parametros).gravar(-1, [](const QString&) {});
        } catch (const std::exception& e) {
            erro = e.what();
        }
    });
    // A third connection polls for lock requests that have not been granted. It tries up to 500
    // times at 20 ms, about ten seconds, and stops at the first one seen.
    const auto observador = m_bancoAcademico->conectar();
    int esperando = 0;
    for (int i = 0; i < 500 && esperando == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Only this test's database: other tests of the suite wait for locks too.
        esperando = observador
                        ->valor(
                            "SELECT COUNT(*) FROM pg_locks L JOIN pg_stat_activity A ON "
                            "A.pid = L.pid WHERE NOT L.granted AND "
                            "A.datname = current_database()")
                        .toInt();
    }
    // Exactly one waiting request: the export's, on the lock held by the test.
    EXPECT_EQ(esperando, 1) << "the export did not wait for the other writer";
    // The other writer takes 41 and commits, which releases the lock. The export can then only
    // take 42.
    m_academico->executar(
        QStringLiteral("INSERT INTO PESSOAS (COD_PESSOA, POSSUI_FOTO, "
                       "NOME_PESSOA) VALUES (41, 0, 'DO OUTRO ESCRITOR')"));
    m_academico->confirmar();
    exportacao.join();
    // Empty, so gravar did not throw.
    EXPECT_EQ(erro, "");
    EXPECT_EQ(
        linha("SELECT * FROM PROFESSORES WHERE ID_FUNCIONARIO = '1234567'").value("COD_PESSOA"),
        "42");
    const Linha usuario = linha("SELECT * FROM FW_USUARIOS WHERE LOGIN = 'maria.souza'");
    EXPECT_EQ(usuario.value("__COD_PESSOA"), "42");
    EXPECT_EQ(usuario.value("__ANO_LET_CORRENTE"), "2026");
    EXPECT_EQ(usuario.value("__PERIODO_LET_CORRENTE"), "2");  // July
}

// The academic system's SQL Server does not answer: the user is told, and
// nothing is asked or written.
class ExportacaoSemServidorAcademicoTest : public ExportacaoAcademicoTest {
protected:
    // The same fixture, but the academic connection points at a SQL Server port that nothing
    // listens on.
    void configurar(nucleo::Configuracao& c) override {
        ExportacaoAcademicoTest::configurar(c);
        c.academico.driver = QStringLiteral("sqlserver");
        c.academico.servidor = QStringLiteral("127.0.0.1");
        c.academico.porta = 9;  // nothing listens there
        c.academico.banco = QStringLiteral("QACADEMICO");
    }
};

TEST_F(ExportacaoSemServidorAcademicoTest, ConexaoRecusadaEAvisada) {
    dialogos.planejar(Resposta::Sim);
    exportar(kProfessora);
    // One error only, and it is reported before any question about the data.
    ASSERT_EQ(dialogos.textos(Tipo::Erro).size(), 1) << dialogos.textos().join('|').toStdString();
    const QString erro = dialogos.textos(Tipo::Erro).first();
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível consultar o Q-Acadêmico.")))
        << erro.toStdString();
    // The error names the driver and the configured database.
    EXPECT_TRUE(erro.contains(QStringLiteral("SQL Server \"QACADEMICO\""))) << erro.toStdString();
    // No success message is shown, so the export stopped at the connection error.
    EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList());
}

}  // namespace
