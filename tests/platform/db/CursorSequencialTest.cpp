/*
 * Checks that a CursorSequencial walks the rows of an open Dataset's statement with the same
 * values and display texts as the Dataset, while the Dataset reads no further and keeps its
 * current row. The fixture fills PESSOAS with 700 rows, where every seventh row has null DTNASC
 * and SALARIO. pessoas() builds a Dataset with a parameter, display formats and a calculated
 * field, so the comparison covers each of them. The other tests cover an unknown total when there
 * is no prior count, another statement on the connection during a read, uncommitted rows inside a
 * transaction, and ErroBanco from a closed dataset or a failing statement.
 */
#include <gtest/gtest.h>

#include "platform/db/CursorSequencial.h"
#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/db/Migracoes.h"
#include "support/BancoDeTeste.h"

using namespace rh::db;

namespace {

// Shared by catalogo() and prepararEsquema(), so the catalogue entry and the created table
// describe the same columns.
DefTabela tabelaPessoas() {
    return {"PESSOAS",
            {chaveGerada("CODPESSOA"), texto("NOME", 40), data("DTNASC"), dataHora("DTCADASTRO"),
             numero("SALARIO"), inteiro("FILHOS")}};
}

constexpr int kPessoas = 700;  // more than a dataset reads when it opens

// Rows with every kind of value (nulls among them), more than one page of a dataset.
class CursorSequencialTest : public rh::teste::TesteComBanco {
protected:
    // Registering PESSOAS lets the datasets type each column from its declaration in the
    // catalogue.
    std::shared_ptr<const Catalogo> catalogo() override {
        auto c = std::make_shared<Catalogo>();
        c->registrar(tabelaPessoas());
        return c;
    }
    // All 700 inserts run in one transaction and are committed by confirmar() before any test
    // runs. The names carry non-ASCII characters so text comparisons cover them, and FILHOS = i %
    // 4 gives every fourth row 0 children.
    void prepararEsquema(Conexao& c) override {
        criarTabela(c, tabelaPessoas());
        GuardaTransacao g(c);
        for (int i = 1; i <= kPessoas; ++i) {
            // With 700 rows this makes 100 rows with null DTNASC and SALARIO.
            const bool nulos = i % 7 == 0;
            c.executar(
                "INSERT INTO PESSOAS (NOME, DTNASC, DTCADASTRO, SALARIO, FILHOS) "
                "VALUES (:N, :D, :C, :S, :F)",
                {{"N", QStringLiteral("Pessoa ção %1").arg(i, 4, 10, QChar('0'))},
                 {"D", nulos ? QVariant() : QVariant(QDate(1960, 1, 1).addDays(qint64{i} * 13))},
                 {"C", QDateTime(QDate(2020, 1, 1).addDays(i), QTime(8, i % 60, 15))},
                 {"S", nulos ? QVariant() : QVariant(1000.5 + i)},
                 {"F", i % 4}});
        }
        g.confirmar();
    }

    // Descending, so that the order is the statement's and not the table's.
    std::unique_ptr<Dataset> pessoas() {
        auto ds = std::make_unique<Dataset>(conexao());
        // The MINIMO filter drops every row whose FILHOS is 0, that is each multiple of 4: 700 -
        // 175 = 525 rows remain, and in descending order the first of them is 699.
        ds->defineSql("SELECT * FROM PESSOAS WHERE FILHOS >= :MINIMO ORDER BY CODPESSOA DESC");
        ds->defineParametro("MINIMO", 1);
        // The thousands separator in this format is what the spot check on field 4 looks for.
        ds->definirCampo("SALARIO").formatoExibicao = "###,###.00";
        ds->definirCampo("DTNASC").formatoExibicao = "dd/mm/yyyy";
        // The calculated field comes after the table's columns, at index 6. Its value is FILHOS
        // (index 5) times two, which the spot check on the first row compares.
        ds->adicionarCampoCalculado("DOBRO", TipoDado::Inteiro, [](const LinhaDataset& l) {
            return QVariant(l.valor("FILHOS").toLongLong() * 2);
        });
        // Opening reads only the first page, so linhasLidas() stays below kPessoas until something
        // reads on.
        ds->abrir();
        return ds;
    }

    // Every row of the cursor as (value, text) pairs of every field.
    static QList<QList<QPair<QVariant, QString>>> linhasDoCursor(CursorSequencial& cursor) {
        // Runs until proximo() returns false and reads fields by index, so the cursor must expose
        // the dataset's fields in the same order, the calculated one included.
        QList<QList<QPair<QVariant, QString>>> linhas;
        while (cursor.proximo()) {
            QList<QPair<QVariant, QString>> l;
            for (int i = 0; i < cursor.quantidadeCampos(); ++i)
                l.append({cursor.valor(i), cursor.texto(i)});
            linhas.append(l);
        }
        return linhas;
    }

    // Going from primeiro() to noFim() reads every page of the dataset, so this is only used on a
    // separate reference dataset.
    static QList<QList<QPair<QVariant, QString>>> linhasDoDataset(Dataset& ds) {
        QList<QList<QPair<QVariant, QString>>> linhas;
        for (ds.primeiro(); !ds.noFim(); ds.proximo()) {
            QList<QPair<QVariant, QString>> l;
            for (int i = 0; i < ds.quantidadeCampos(); ++i)
                l.append({ds.campo(i).valor(), ds.campo(i).texto()});
            linhas.append(l);
        }
        return linhas;
    }
};

TEST_F(CursorSequencialTest, MesmasLinhasValoresETextosQueODatasetSemLerODataset) {
    auto ds = pessoas();
    // Moving to index 3 gives a current row that the cursor must leave untouched.
    ds->irPara(3);
    const int lidas = ds->linhasLidas();
    ASSERT_LT(lidas, kPessoas) << "the dataset should still be reading";

    // ContagemPrevia::Sim makes total() known before the read; it is compared with the reference
    // row count below.
    CursorSequencial cursor(*ds, ContagemPrevia::Sim);
    const auto doCursor = linhasDoCursor(cursor);
    EXPECT_FALSE(cursor.proximo()) << "stays after the last row";

    // The dataset was neither read further nor moved.
    EXPECT_EQ(ds->linhasLidas(), lidas);
    EXPECT_EQ(ds->linhaAtual(), 3);

    // A second dataset with the same definition is read in full, so the one under test keeps its
    // partial read.
    auto referencia = pessoas();
    const auto esperadas = linhasDoDataset(*referencia);
    EXPECT_EQ(cursor.total(), esperadas.size());
    ASSERT_EQ(doCursor.size(), esperadas.size());
    // 525 rows are expected, so this confirms the data spans more than the dataset's first page.
    ASSERT_GT(esperadas.size(), 500);
    for (qsizetype r = 0; r < esperadas.size(); ++r) {
        for (qsizetype c = 0; c < esperadas.at(r).size(); ++c) {
            SCOPED_TRACE("linha " + std::to_string(r) + ", campo " +
                         ds->campo(int(c)).nome().toStdString());
            EXPECT_EQ(doCursor.at(r).at(c).first, esperadas.at(r).at(c).first);
            EXPECT_EQ(doCursor.at(r).at(c).second.toStdString(),
                      esperadas.at(r).at(c).second.toStdString());
        }
    }
    // Spot checks of the typing and formats the comparison relies on.
    const auto& primeira = doCursor.first();
    // Row 699 is not a multiple of 7, so its DTNASC and SALARIO are not null and the type check on
    // field 2 is meaningful.
    EXPECT_EQ(primeira.at(0).first.toLongLong(), kPessoas - 1);  // 700 has FILHOS 0
    EXPECT_EQ(primeira.at(2).first.typeId(), QMetaType::QDate);
    EXPECT_EQ(primeira.at(6).first.toLongLong(), primeira.at(5).first.toLongLong() * 2);
    // SALARIO here is 1000.5 + 699 = 1699.5, which has a thousands group under either separator
    // convention, so the formatted text holds a comma.
    EXPECT_TRUE(primeira.at(4).second.contains(u',')) << primeira.at(4).second.toStdString();
}

// Without the count argument the total stays -1, yet rows can still be read.
TEST_F(CursorSequencialTest, SemContagemOTotalFicaDesconhecido) {
    auto ds = pessoas();
    CursorSequencial cursor(*ds);
    EXPECT_EQ(cursor.total(), -1);
    EXPECT_TRUE(cursor.proximo());
}

TEST_F(CursorSequencialTest, OutroComandoNaConexaoNoMeioDaLeituraNaoPerdeLinhas) {
    Dataset ds(conexao());
    ds.defineSql("SELECT CODPESSOA FROM PESSOAS ORDER BY CODPESSOA");
    ds.abrir();
    ds.contagem();  // nothing pending: the cursor reads on the dataset's connection
    CursorSequencial cursor(ds);
    QList<qlonglong> chaves;
    while (cursor.proximo()) {
        chaves.append(cursor.valor(0).toLongLong());
        // At the tenth row another statement runs on the same connection. The key check below then
        // shows every key from 1 to 700 arrived once and in order.
        if (chaves.size() == 10) {
            EXPECT_EQ(conexao().valor("SELECT COUNT(*) FROM PESSOAS").toInt(), kPessoas);
        }
    }
    ASSERT_EQ(chaves.size(), kPessoas);
    for (int i = 0; i < kPessoas; ++i) EXPECT_EQ(chaves.at(i), i + 1);
}

TEST_F(CursorSequencialTest, TransacaoAbertaMostraOQueAindaNaoFoiConfirmado) {
    auto ds = pessoas();
    // The transaction starts after the dataset is open, so the inserted row exists only inside it.
    GuardaTransacao transacao(conexao());
    conexao().executar("INSERT INTO PESSOAS (NOME, FILHOS) VALUES ('Nova', 3)");
    CursorSequencial cursor(*ds, ContagemPrevia::Sim);
    // The new row has the highest key and FILHOS 3, so it passes the filter and comes first in
    // descending order.
    ASSERT_TRUE(cursor.proximo());
    EXPECT_EQ(cursor.valor(1).toString(), "Nova");
    int linhas = 1;
    while (cursor.proximo()) ++linhas;
    // The first row is counted before the loop, so linhas ends at 526 if the prior count also saw
    // the uncommitted row.
    EXPECT_EQ(linhas, cursor.total());
}

TEST_F(CursorSequencialTest, DatasetFechadoOuComandoQueFalhaLancamErroBanco) {
    Dataset fechado(conexao());
    fechado.defineSql("SELECT * FROM PESSOAS");
    // defineSql without abrir leaves the dataset closed, and constructing a cursor over it throws.
    EXPECT_THROW(CursorSequencial{fechado}, ErroBanco);

    // The table disappears between the dataset's opening and the cursor's.
    Dataset ds(conexao());
    ds.defineSql("SELECT NOME FROM PESSOAS_TEMP");
    conexao().executar("CREATE TABLE PESSOAS_TEMP (NOME VARCHAR(10))");
    ds.abrir();
    // The dataset opened while the table existed. The cursor reruns the statement to count it, and
    // that statement now fails.
    conexao().executar("DROP TABLE PESSOAS_TEMP");
    try {
        CursorSequencial cursor(ds, ContagemPrevia::Sim);
        ADD_FAILURE() << "no error";
    } catch (const ErroBanco& e) {
        // comando() carries the statement that failed, so the error names the dropped table.
        EXPECT_TRUE(e.comando().contains("PESSOAS_TEMP")) << e.comando().toStdString();
    }
}

}  // namespace
