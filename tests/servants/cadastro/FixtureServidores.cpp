/*
 * Prepares the database and the window for the servant-registry tests. One registry of the central
 * and servant-registry schemas supplies both the catalog and the migrations. prepararEsquema
 * migrates, fills reference data and areas, then inserts three servants with every field their
 * save needs, and a lotação for two of them. SetUp sets profile A and unit 1, abrirJanela builds
 * and activates the window, and TearDown deletes it. naBase reads through the test's own
 * connection, while contarComitados opens another so that only committed rows count; the demo
 * fixture fills demo data instead of fixed servants.
 */
#include "servants/cadastro/FixtureServidores.h"

#include <QSqlQuery>
#include <QTest>

#include "app/demo/Demo.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "servants/cadastro/DemoCadastroServidores.h"
#include "servants/cadastro/EsquemaCadastroServidores.h"

namespace rh::teste {

// Both fixtures build the registry through here, so the catalog and the migrations always agree.
nucleo::RegistroEsquemas esquemasServidores() {
    nucleo::RegistroEsquemas r;
    r.adicionar(nucleo::moduloCentral()).adicionar(servants::moduloCadastroServidores());
    return r;
}

std::shared_ptr<const db::Catalogo> FixtureServidores::catalogo() {
    return esquemasServidores().catalogo();
}

void FixtureServidores::prepararEsquema(db::Conexao& c) {
    esquemasServidores().aplicarMigracoes(c);
    app::preencherReferencias(c);
    servants::preencherAreasConhecimento(c);
    const struct {
        int cod;
        int matricula;
        const char* nome;
        const char* sexo;
    } pessoas[] = {{kAna, 1111111, "ANA SOUZA", "F"},
                   {kBruno, 2222222, "BRUNO LIMA", "M"},
                   {kCarla, 3333333, "CARLA DIAS", "F"}};
    // Each insert selects the smallest code of a reference table; an aggregate without GROUP BY
    // yields exactly one row, so each statement inserts one servant.
    for (const auto& p : pessoas) {
        // Every field the servant's save requires, so that a test can save.
        c.executar(
            QStringLiteral(
                "INSERT INTO VORK_USUARIOS (CODUSUARIO, CATEGORIA, NUMMATRIC, NOME, SEXO, "
                "NACIONALIDADE, ESTADOCIVIL, ESTADO, MAE, DTNASC, ENDERECO, BAIRRO, "
                "CODTIPOLOGRADOURO, CEP, IDENTIDADE, DTEMISSAO, CODORGAOEMISSOR, "
                "CODUF_ORGAOEMISSOR) SELECT :C, 'S', :M, :N, :S, 1, 1, 'PA', 'MAE DE TESTE', :D, "
                "'RUA UM, 1', 'CENTRO', MIN(CODTIPOLOGRADOURO), '66000-000', '123456', :D, "
                "(SELECT MIN(CODORGAOEMISSOR) FROM GER_ORGAOSEMISSORES), 'PA' FROM "
                "GER_TIPOLOGRADOUROS"),
            {{"C", p.cod},
             {"M", p.matricula},
             {"N", QString::fromLatin1(p.nome)},
             {"S", QString::fromLatin1(p.sexo)},
             {"D", QDate(1980, 1, 2)}});
        c.executar(QStringLiteral("INSERT INTO VORK_SERVIDORES (CODSERVIDOR, CATEGSERVIDOR, "
                                  "SITUACAO, CODUNIDADE, DTADMISSAO, CODCARGO, CARGAHORARIA, "
                                  "BANCO, AGENCIA, CONTA) SELECT :C, 'T', 'A', 1, :D, "
                                  "MIN(CODCARGO), 40, '1', '1234', '99887' FROM RECH_CARGOS"),
                   {{"C", p.cod}, {"D", QDate(2010, 3, 1)}});
    }
    // Only Ana and Bruno get a lotação, in the lowest sector of unit 1, the unit SetUp gives the
    // session; Carla has none.
    for (int servidor : {kAna, kBruno})
        c.executar(QStringLiteral("INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, DATAINICIO, "
                                  "SITUACAO) SELECT :S, MIN(CODSETOR), :D, 'A' FROM VORK_SETORES "
                                  "WHERE CODUNIDADE = 1"),
                   {{"S", servidor}, {"D", QDate(2020, 1, 1)}});
}

void FixtureServidores::SetUp() {
    TesteComContexto::SetUp();
    if (IsSkipped()) return;
    m_sessao.Perfil = QStringLiteral("A");
    m_sessao.CodUnidade = 1;
}

void FixtureServidores::TearDown() {
    // Deleting a null pointer does nothing, so tests that never opened the window also pass
    // through here.
    delete janela;
    janela = nullptr;
    TesteComContexto::TearDown();
}

servants::TForm_CadServidores& FixtureServidores::abrirJanela() {
    janela = new servants::TForm_CadServidores(contexto(), registro);
    // Turning off delete-on-close keeps the pointer valid after a close, so TearDown's delete does
    // not free it twice.
    janela->setAttribute(Qt::WA_DeleteOnClose, false);
    janela->show();
    janela->activateWindow();
    // EXPECT rather than ASSERT, so the window is still returned when activation times out.
    EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
    return *janela;
}

QVariant FixtureServidores::naBase(const QString& sql, const db::Parametros& p) {
    return conexao().valor(sql, p);
}

int FixtureServidores::contarComitados(const QString& tabela, const QString& condicao,
                                       const db::Parametros& p) {
    // The table and condition are joined into the SQL text; only values travel as parameters.
    auto outra = banco().conectar();
    return outra->valor("SELECT COUNT(*) FROM " + tabela + " WHERE " + condicao, p).toInt();
}

std::shared_ptr<const db::Catalogo> FixtureServidoresDemo::catalogo() {
    return esquemasServidores().catalogo();
}

void FixtureServidoresDemo::prepararEsquema(db::Conexao& c) {
    const nucleo::RegistroEsquemas esquemas = esquemasServidores();
    esquemas.aplicarMigracoes(c);
    // The registry is passed along so the demo fill works on the same schemas just migrated.
    app::preencherDemo(c, 60, &esquemas);
}

}  // namespace rh::teste
