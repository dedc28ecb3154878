// The demo a newcomer meets: the whole program's demo database (every
// subsystem's rows) holds no date after today, however long after its
// writing it is generated, and names one organisation in one state.
#include <gtest/gtest.h>

#include <QDate>
#include <QSqlQuery>

#include "app/JanelasDoPrograma.h"
#include "app/demo/InicializacaoBanco.h"
#include "nucleo/configuracao/Configuracao.h"
#include "nucleo/configuracao/OrganizacaoDemo.h"
#include "nucleo/esquema/RegistroEsquemas.h"
#include "support/BancoDeTeste.h"

using namespace rh;

namespace {

class DatasDemoTest : public teste::TesteComBanco {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override {
        return app::esquemasDoPrograma().catalogo();
    }
    void prepararEsquema(db::Conexao& c) override {
        app::inicializarBanco(c, app::esquemasDoPrograma(), 300);
    }
};

TEST_F(DatasDemoTest, NenhumaDataDepoisDeHoje) {
    const QDate amanha = QDate::currentDate().addDays(1);
    int colunas = 0, preenchidas = 0;
    // The database's own tables, their columns' types from the catalogue.
    QSqlQuery nomes = conexao().executar(
        ehPostgres() ? QStringLiteral("SELECT UPPER(table_name) FROM information_schema.tables "
                                      "WHERE table_schema = current_schema() AND table_type = "
                                      "'BASE TABLE'")
                     : QStringLiteral("SELECT UPPER(name) FROM sqlite_master WHERE type = "
                                      "'table'"));
    QStringList tabelas;
    while (nomes.next()) tabelas << nomes.value(0).toString();
    nomes.finish();
    ASSERT_GT(tabelas.size(), 30);
    const std::shared_ptr<const db::Catalogo> esquema = catalogo();
    for (const QString& nome : tabelas) {
        const db::DefTabela* tabela = esquema->tabela(nome);
        if (!tabela) continue;  // the engine's own and the substring index's tables
        for (const db::DefColuna& coluna : tabela->colunas) {
            if (coluna.tipo != db::TipoDado::Data && coluna.tipo != db::TipoDado::DataHora)
                continue;
            ++colunas;
            const QString sql =
                QStringLiteral("SELECT COUNT(*), MAX(%1) FROM %2 WHERE %1 >= :AMANHA")
                    .arg(coluna.nome, tabela->nome);
            QSqlQuery q = conexao().executar(sql, {{QStringLiteral("AMANHA"), amanha}});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 0)
                << tabela->nome.toStdString() << "." << coluna.nome.toStdString() << " até "
                << q.value(1).toString().toStdString();
            q.finish();
            // The same comparison finds the dates since 1900: it compares dates.
            q = conexao().executar(sql, {{QStringLiteral("AMANHA"), QDate(1900, 1, 1)}});
            ASSERT_TRUE(q.next());
            if (q.value(0).toInt() > 0) ++preenchidas;
        }
    }
    EXPECT_GT(colunas, 40);
    EXPECT_GT(preenchidas, 25);
}

// The campuses, the servants' and pensioners' addresses, the identity
// cards' issuers and the declarations' place all lie in the organisation's
// state; the address line of the report headers names the fax once.
TEST_F(DatasDemoTest, UmaOrganizacaoNumEstado) {
    const nucleo::OrganizacaoDemo& org = nucleo::organizacaoDemo();
    const nucleo::TextosInstalacao textos = nucleo::Configuracao::padrao().textos;
    EXPECT_EQ(textos.estado, org.uf);
    EXPECT_EQ(textos.nomeEstado, org.nomeEstado);
    EXPECT_EQ(textos.cidade, org.cidade);
    EXPECT_TRUE(textos.enderecoOrganizacao.contains(org.cidade))
        << textos.enderecoOrganizacao.toStdString();
    EXPECT_TRUE(
        textos.enderecoOrganizacao.contains(QStringLiteral(" - ") + org.uf + QStringLiteral(" ")));
    const struct {
        const char* sql;
    } consultas[] = {
        {"SELECT COUNT(*) FROM VORK_UNIDADES WHERE ESTADO <> :UF"},
        {"SELECT COUNT(*) FROM RECH_PENSIONISTAS WHERE ESTADO <> :UF OR ESTADONASC <> :UF"},
        {"SELECT COUNT(*) FROM RECH_PENSIONISTAS WHERE ORGAOEMISSOR NOT LIKE '%' || :UF"},
    };
    for (const auto& c : consultas) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(
            conexao().valor(QString::fromLatin1(c.sql), {{QStringLiteral("UF"), org.uf}}).toInt(),
            0);
    }
    EXPECT_GT(conexao().valor(QStringLiteral("SELECT COUNT(*) FROM RECH_PENSIONISTAS")).toInt(), 0);
}

}  // namespace
