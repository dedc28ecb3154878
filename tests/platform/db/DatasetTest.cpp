/*
 * Tests Dataset against PESSOAS: database-generated keys on insert, typed values that survive a
 * reopen, edit, cancel and delete, validation that refuses values which do not convert, and
 * failures that keep the edit state. It also covers paged reading alongside other statements,
 * locate and navigation limits, calculated fields, master-detail links, and the order of signals
 * and callbacks. The fixture registers the table in the catalogue the datasets use for typing.
 * pessoas() opens an ordered query with PESSOAS as its update table, and encher(n) adds n rows
 * named P plus a six-digit index, with FILHOS equal to that index. The last tests check Catalogo
 * lookups by bare column name and the refusal of names declared with different types.
 */
#include <gtest/gtest.h>

#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/db/Migracoes.h"
#include "support/BancoDeTeste.h"

using namespace rh::db;

namespace {

DefTabela tabelaPessoas() {
    return {"PESSOAS",
            {chaveGerada("CODPESSOA"), texto("NOME", 40), data("DTNASC"), dataHora("DTCADASTRO"),
             numero("SALARIO"), inteiro("FILHOS")}};
}

class DatasetTest : public rh::teste::TesteComBanco {
protected:
    std::shared_ptr<const Catalogo> catalogo() override {
        auto c = std::make_shared<Catalogo>();
        c->registrar(tabelaPessoas());
        return c;
    }
    // The table starts empty; each test fills it through encher() or through the dataset itself.
    void prepararEsquema(Conexao& c) override { criarTabela(c, tabelaPessoas()); }

    std::unique_ptr<Dataset> pessoas() {
        auto ds = std::make_unique<Dataset>(conexao());
        ds->defineSql("SELECT * FROM PESSOAS ORDER BY CODPESSOA");
        // Names the table that gravar() and excluir() write to.
        ds->defineTabelaAtualizacao("PESSOAS");
        ds->abrir();
        return ds;
    }
    // FILHOS equals the row index, so tests find or check a row by it, such as FILHOS 2 for
    // P000002.
    void encher(int n) {
        GuardaTransacao g(conexao());
        for (int i = 1; i <= n; ++i)
            conexao().executar("INSERT INTO PESSOAS (NOME, FILHOS) VALUES (:N, :F)",
                               {{"N", QStringLiteral("P%1").arg(i, 6, 10, QChar('0'))}, {"F", i}});
        g.confirmar();
    }
};

TEST_F(DatasetTest, InsercaoSemChaveRecebeAChaveDoBancoETiposSobrevivem) {
    auto ds = pessoas();
    EXPECT_TRUE(ds->vazio());
    // inserir() on an empty dataset enters Inserindo with a blank row and no key yet.
    ds->inserir();
    EXPECT_EQ(ds->estado(), EstadoDataset::Inserindo);
    ds->campo("NOME").defineValor(QStringLiteral("José"));
    ds->campo("DTNASC").defineValor(QDate(1980, 2, 29));
    ds->campo("DTCADASTRO").defineValor(QDateTime(QDate(2020, 5, 1), QTime(8, 30, 15)));
    ds->campo("SALARIO").defineValor(1234.56);
    // The text "2" is converted on assignment; after reopening, the column reads back as LongLong.
    ds->campo("FILHOS").defineValor(QStringLiteral("2"));
    ds->gravar();
    // gravar() fills CODPESSOA with the key the database generated.
    const qlonglong chave = ds->campo("CODPESSOA").comoInteiro();
    EXPECT_GT(chave, 0);

    // Reopening reads the row back from the database, so the checks below cover the full round
    // trip.
    ds->reabrir();
    ASSERT_FALSE(ds->vazio());
    EXPECT_EQ(ds->campo("CODPESSOA").comoInteiro(), chave);
    EXPECT_EQ(ds->valor("DTNASC").typeId(), QMetaType::QDate);
    EXPECT_EQ(ds->campo("DTNASC").comoData(), QDate(1980, 2, 29));
    EXPECT_EQ(ds->campo("DTCADASTRO").comoDataHora(),
              QDateTime(QDate(2020, 5, 1), QTime(8, 30, 15)));
    EXPECT_DOUBLE_EQ(ds->campo("SALARIO").comoNumero(), 1234.56);
    EXPECT_EQ(ds->valor("FILHOS").typeId(), QMetaType::LongLong);
    // Default display text of a date column, day first, as shown by this value.
    EXPECT_EQ(ds->campo("DTNASC").texto(), "29/02/1980");
    // The size comes from the column's declaration in the catalogue.
    EXPECT_EQ(ds->campo("NOME").tamanho(), 40);
}

TEST_F(DatasetTest, ChaveZeroTambemEAtribuidaPeloBanco) {
    auto ds = pessoas();
    ds->inserir();
    // An explicit 0 key is treated like no key, and the database assigns one.
    ds->campo("CODPESSOA").defineValor(0);
    ds->campo("NOME").defineValor("A");
    ds->gravar();
    EXPECT_GT(ds->campo("CODPESSOA").comoInteiro(), 0);
}

TEST_F(DatasetTest, EdicaoCancelamentoEExclusao) {
    encher(3);
    auto ds = pessoas();
    // Moves to the second row, P000002, whose FILHOS is 2.
    ds->proximo();
    ds->editar();
    ds->campo("NOME").defineValor("ALTERADO");
    // cancelar() restores the old value and sends no statement, as the count below confirms.
    ds->cancelar();
    EXPECT_EQ(ds->campo("NOME").comoTexto(), "P000002");
    EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM PESSOAS WHERE NOME = 'ALTERADO'").toInt(), 0);

    ds->editar();
    ds->campo("NOME").defineValor("ALTERADO");
    // Dates may be given as day/month/year text and are converted on assignment.
    ds->campo("DTNASC").defineValor("31/12/1999");
    ds->gravar();
    EXPECT_EQ(conexao().valor("SELECT NOME FROM PESSOAS WHERE FILHOS = 2").toString(), "ALTERADO");

    // After the delete the current row becomes the next one, P000003, and the count drops to 2.
    ds->excluir();
    EXPECT_EQ(ds->contagem(), 2);
    EXPECT_EQ(ds->campo("NOME").comoTexto(), "P000003");
    EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM PESSOAS").toInt(), 2);
}

TEST_F(DatasetTest, ValorQueNaoConverteERecusadoSemPerderOsOutros) {
    auto ds = pessoas();
    ds->inserir();
    ds->campo("NOME").defineValor("X");
    // An impossible day does not convert, so it throws ErroValidacao and leaves the row as it was.
    EXPECT_THROW(ds->campo("DTNASC").defineValor("31/02/2020"), rh::erros::ErroValidacao);
    EXPECT_THROW(ds->campo("FILHOS").defineValor("dois"), rh::erros::ErroValidacao);
    EXPECT_EQ(ds->campo("NOME").comoTexto(), "X");
    EXPECT_EQ(ds->estado(), EstadoDataset::Inserindo);
    // Nothing to edit or delete is refused the same way, before any statement.
    ds->cancelar();
    EXPECT_THROW(ds->editar(), rh::erros::ErroValidacao);
    EXPECT_THROW(ds->excluir(), rh::erros::ErroValidacao);
    EXPECT_THROW(ds->campo("NOME").defineValor("Y"), rh::erros::ErroValidacao);
}

TEST_F(DatasetTest, FalhaAoGravarMantemOEstadoDeEdicao) {
    encher(1);
    auto ds = pessoas();
    ds->editar();
    ds->campo("NOME").defineValor(QString(60, 'x'));  // longer than the column on PostgreSQL
    conexao().executar("DELETE FROM PESSOAS");        // and the row is gone on both
    // The failed write leaves the state as Editando, so the edit can still be retried or
    // cancelled.
    EXPECT_THROW(ds->gravar(), ErroBanco);
    EXPECT_EQ(ds->estado(), EstadoDataset::Editando);
    ds->cancelar();
    EXPECT_EQ(ds->estado(), EstadoDataset::Navegando);
}

TEST_F(DatasetTest, LeituraEmPaginasEOutroComandoNoMeio) {
    encher(3000);
    auto ds = pessoas();
    // Opening reads only part of the 3000 rows.
    EXPECT_LT(ds->linhasLidas(), 3000);
    EXPECT_FALSE(ds->leituraCompleta());
    // Another statement on the same connection while the result is partly read.
    EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM PESSOAS").toInt(), 3000);
    // Index 2999 is the last row, zero-based; moving there reads the remaining pages.
    ds->irPara(2999);
    EXPECT_EQ(ds->campo("NOME").comoTexto(), "P003000");
    EXPECT_EQ(ds->contagem(), 3000);
}

TEST_F(DatasetTest, LocalizarLeOQueFaltaENavegacaoMarcaOsLimites) {
    encher(600);
    auto ds = pessoas();
    // Row 599 lies beyond the first read, so locating it reads on. ignorarCaixa lets lowercase
    // match.
    EXPECT_TRUE(ds->localizar("NOME", "p000599", {.ignorarCaixa = true}));
    EXPECT_EQ(ds->campo("FILHOS").comoInteiro(), 599);
    // With parcial, the prefix P0004 first matches P000400 in key order.
    EXPECT_TRUE(ds->localizar("NOME", "P0004", {.parcial = true}));
    EXPECT_EQ(ds->campo("FILHOS").comoInteiro(), 400);
    EXPECT_FALSE(ds->localizar("NOME", "nada"));
    ds->ultimo();
    EXPECT_TRUE(ds->noFim());
    ds->primeiro();
    EXPECT_TRUE(ds->noInicio());
    // anterior() on the first row stays at index 0 and keeps noInicio() true.
    ds->anterior();
    EXPECT_TRUE(ds->noInicio());
    EXPECT_EQ(ds->linhaAtual(), 0);
}

TEST_F(DatasetTest, CampoCalculadoEMestreDetalhe) {
    encher(2);
    auto mestre = pessoas();
    // A field added after opening takes effect on reabrir(). The first row has FILHOS 1, so DOBRO
    // is 2.
    mestre->adicionarCampoCalculado("DOBRO", TipoDado::Inteiro, [](const LinhaDataset& l) {
        return QVariant(l.valor("FILHOS").toLongLong() * 2);
    });
    mestre->reabrir();
    EXPECT_EQ(mestre->campo("DOBRO").comoInteiro(), 2);

    Dataset detalhe(conexao());
    detalhe.defineSql("SELECT NOME FROM PESSOAS WHERE CODPESSOA = :COD");
    // Parameter COD takes the master's CODPESSOA. Each move of the master reopens the detail, so
    // after proximo() it shows P000002.
    detalhe.vincularMestre(*mestre, {{"COD", "CODPESSOA"}});
    mestre->proximo();
    ASSERT_TRUE(detalhe.ativo());
    EXPECT_EQ(detalhe.campo("NOME").comoTexto(), "P000002");
    // Closing the master also closes the linked detail.
    mestre->fechar();
    EXPECT_FALSE(detalhe.ativo());
}

TEST_F(DatasetTest, EventosNaOrdemEsperada) {
    auto ds = pessoas();
    QStringList eventos;
    QObject::connect(ds.get(), &Dataset::aposInserir, [&] { eventos << "inserir"; });
    QObject::connect(ds.get(), &Dataset::aposGravar, [&] { eventos << "gravar"; });
    QObject::connect(ds.get(), &Dataset::aposCancelar, [&] { eventos << "cancelar"; });
    // The aoAntesDeGravar callback runs before the aposGravar signal. aoNovoRegistro runs inside
    // inserir(), so the default name is already set when inserir() returns.
    ds->aoAntesDeGravar([&](Dataset&) { eventos << "antes"; });
    ds->aoNovoRegistro([](Dataset& d) { d.campo("NOME").defineValor("PADRAO"); });
    ds->inserir();
    EXPECT_EQ(ds->campo("NOME").comoTexto(), "PADRAO");
    ds->gravar();
    ds->inserir();
    ds->cancelar();
    EXPECT_EQ(eventos, (QStringList{"inserir", "antes", "gravar", "inserir", "cancelar"}));
    // The cancelled insert is not kept, so only the saved row counts.
    EXPECT_EQ(ds->contagem(), 1);
}

// A value no relation of the statement explains is typed by its name only
// when the catalogue declares that name with one type.
TEST(Catalogo, NomeComTiposDiferentesEAmbiguo) {
    Catalogo c;
    c.registrar(tabelaPessoas());
    // EVENTOS declares DTNASC as text and VW_EVENTOS declares it as integer, while DATA is a date
    // in both. NOME is text in PESSOAS and VW_EVENTOS with sizes 40 and 80.
    c.registrar(
        DefTabela{"EVENTOS", {chaveGerada("CODEVENTO"), texto("DTNASC", 10), data("DATA")}});
    c.registrar(
        DefVisao{"VW_EVENTOS", {data("DATA"), texto("NOME", 80), inteiro("DTNASC")}, "", {}});

    // Lookup by name ignores case.
    EXPECT_EQ(c.colunaPorNome("data")->tipo, TipoDado::Data);   // same type twice
    EXPECT_EQ(c.colunaPorNome("NOME")->tipo, TipoDado::Texto);  // sizes may differ
    EXPECT_EQ(c.colunaPorNome("NAO_EXISTE"), nullptr);
    EXPECT_EQ(c.colunasAmbiguas().keys(), QStringList{"DTNASC"});
    try {
        // An ambiguous name throws ErroBanco, and the message lists each relation with its
        // declared type.
        c.colunaPorNome("dtnasc");
        ADD_FAILURE() << "nome ambíguo aceito";
    } catch (const ErroBanco& e) {
        for (const char* origem : {"PESSOAS (data)", "EVENTOS (texto)", "VW_EVENTOS (inteiro)"})
            EXPECT_TRUE(e.mensagem().contains(origem)) << e.mensagem().toStdString();
    }
    // Lookups through the relation stay exact.
    EXPECT_EQ(c.coluna("EVENTOS", "DTNASC")->tipo, TipoDado::Texto);
    EXPECT_EQ(c.coluna("PESSOAS", "DTNASC")->tipo, TipoDado::Data);
}

class DatasetNomeAmbiguoTest : public DatasetTest {
protected:
    std::shared_ptr<const Catalogo> catalogo() override {
        // Copies the base catalogue and adds EVENTOS, whose text DTNASC makes that name ambiguous
        // for datasets.
        auto c = std::make_shared<Catalogo>(*DatasetTest::catalogo());
        c->registrar(DefTabela{"EVENTOS", {chaveGerada("CODEVENTO"), texto("DTNASC", 10)}});
        return c;
    }
};

TEST_F(DatasetNomeAmbiguoTest, ExpressaoComNomeAmbiguoNaoAbre) {
    Dataset porNome(conexao());
    // Both columns are literals from no relation, so they are typed by name only. NOME has one
    // declaration, but DTNASC has two, so abrir() refuses.
    porNome.defineSql("SELECT '1980-02-29' AS DTNASC, 'x' AS NOME");
    try {
        porNome.abrir();
        ADD_FAILURE() << "abriu com o tipo de uma das declarações";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.mensagem().contains("DTNASC")) << e.mensagem().toStdString();
    }
    EXPECT_FALSE(porNome.ativo());

    // Read from its relation the column is typed by it.
    Dataset daTabela(conexao());
    daTabela.defineSql("SELECT CODPESSOA, DTNASC FROM PESSOAS");
    ASSERT_NO_THROW(daTabela.abrir());
    // Read from PESSOAS, DTNASC takes PESSOAS's date type despite the ambiguity.
    EXPECT_EQ(daTabela.campo("DTNASC").tipo(), TipoDado::Data);
}

}  // namespace
