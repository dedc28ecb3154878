/*
 * Tests ArmazemLinhas as a stand-alone store, then Dataset reading its rows through it. The first
 * test checks that values of every type come back with the same type, the same nullness and the
 * same time spec, and that appended rows count only after publicar. The fixture creates a VALUES
 * table on the test database and fills it with edge values. Dataset values are compared with
 * QSqlQuery values passed through converterValor, field types with the driver's record, and edits,
 * inserts and deletions are read back from the database.
 */
#include <gtest/gtest.h>

#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimeZone>
#include <algorithm>
#include <limits>

#include "platform/db/ArmazemLinhas.h"
#include "platform/db/Dataset.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/db/LeitorNativo.h"
#include "platform/db/Migracoes.h"
#include "support/BancoDeTeste.h"
#include "support/TextosNasFalhas.h"

using namespace rh::db;

namespace {

// Every kind of value the store keeps, and the ones no tag describes: each
// comes back with its type and value.
TEST(ArmazemLinhas, GuardaCadaValorComoERecebido) {
    // 300 two-byte characters followed by ASCII make a text longer than any short inline size.
    const QString longo = QString(300, QChar(u'ç')) + QStringLiteral("fim");
    // A text of 400 KiB.
    const QString enorme(400 * 1024, QLatin1Char('x'));
    const QList<QVariant> valores = {
        QVariant(),
        QString(),  // a null text inside a valid value
        QStringLiteral(""),
        QStringLiteral("ÂNGELA D'ÁVILA \"Zé\" €"),
        longo,
        enorme,
        QVariant::fromValue(qlonglong(0)),
        QVariant::fromValue(qlonglong(-1)),
        QVariant::fromValue(std::numeric_limits<qlonglong>::min()),
        QVariant::fromValue(std::numeric_limits<qlonglong>::max()),
        42,  // an int stays an int
        2200.1,
        -0.0,
        QDate(999, 12, 31),
        QDate(2024, 2, 29),
        QDate(),
        QDateTime(QDate(2020, 5, 1), QTime(8, 30, 15, 123)),
        QDateTime(QDate(2020, 5, 1), QTime(8, 30), QTimeZone::utc()),
        QTime(23, 59, 59, 999),
        true,
        false,
        QByteArray("\0\1\2bytes", 8),
        QVariant(QMetaType::fromType<QString>()),  // a typed null
    };
    ArmazemLinhas armazem;
    armazem.acrescentar(valores);
    armazem.acrescentar({QStringLiteral("segunda")});
    EXPECT_EQ(armazem.quantidade(), 0) << "acrescentadas, ainda não publicadas";
    armazem.publicar();
    ASSERT_EQ(armazem.quantidade(), 2);
    // colunas gives the length of each row on its own; rows need not share a width.
    ASSERT_EQ(armazem.colunas(0), valores.size());
    for (int i = 0; i < valores.size(); ++i) {
        const QVariant v = armazem.valor(0, i);
        SCOPED_TRACE(testing::Message() << "valor " << i << ": " << valores.at(i).typeName());
        EXPECT_EQ(v.isValid(), valores.at(i).isValid());
        EXPECT_EQ(v.isNull(), valores.at(i).isNull());
        EXPECT_EQ(v.typeId(), valores.at(i).typeId());
        EXPECT_EQ(v, valores.at(i));
        if (v.typeId() == QMetaType::QString) {
            // A null QString and an empty one must stay distinct after the round trip.
            EXPECT_EQ(v.toString().isNull(), valores.at(i).toString().isNull());
        }
        if (v.typeId() == QMetaType::QDateTime) {
            // The local and the UTC date-times must keep their own time spec.
            EXPECT_EQ(v.toDateTime().timeSpec(), valores.at(i).toDateTime().timeSpec());
        }
    }
    EXPECT_EQ(armazem.linha(0), valores);
    // Row 1 holds a single value, so reading column 1 gives an invalid QVariant instead of
    // failing.
    EXPECT_FALSE(armazem.valor(1, 1).isValid()) << "além dos valores da linha";
    EXPECT_EQ(armazem.valor(1, 0).toString(), "segunda");

    // Replaced, removed, dropped before publishing, cleared.
    armazem.substituir(0, {QStringLiteral("nova"), 7});
    EXPECT_EQ(armazem.linha(0), (QList<QVariant>{QStringLiteral("nova"), 7}));
    EXPECT_EQ(armazem.valor(1, 0).toString(), "segunda");
    // An appended row that has not been published is counted by novas and dropped by
    // descartarNovas.
    armazem.acrescentar({1});
    EXPECT_EQ(armazem.novas(), 1);
    armazem.descartarNovas();
    EXPECT_EQ(armazem.novas(), 0);
    // Removing row 0 moves the remaining row to index 0.
    armazem.remover(0);
    ASSERT_EQ(armazem.quantidade(), 1);
    EXPECT_EQ(armazem.valor(0, 0).toString(), "segunda");
    armazem.limpar();
    EXPECT_EQ(armazem.quantidade(), 0);
    // limpar also releases the memory the store had reserved.
    EXPECT_EQ(armazem.bytesReservados(), 0u);
}

// CODVALOR is a generated key; the other columns cover text, memo, integer, floating, decimal,
// date and date-time types.
DefTabela tabelaValores() {
    return {"VALORES",
            {chaveGerada("CODVALOR"), texto("NOME", 60), memo("OBS"), inteiro("QTD"),
             numero("FATOR"), decimal("SALARIO", 12, 2), data("DTNASC"), dataHora("DTCADASTRO")}};
}

// The values a dataset holds are those Qt's driver gives and converterValor
// turns into the field's type, on both databases: the rows now come from the
// database's own handle into the compact store.
class ArmazemDatasetTest : public rh::teste::TesteComBanco {
protected:
    // Registering the table lets Dataset take column types from the catalogue, not just from the
    // driver.
    std::shared_ptr<const Catalogo> catalogo() override {
        auto c = std::make_shared<Catalogo>();
        c->registrar(tabelaValores());
        return c;
    }
    void prepararEsquema(Conexao& c) override {
        criarTabela(c, tabelaValores());
        // 70000 ASCII characters plus 3 accented ones give a length of 70003, checked after the
        // edit test.
        const QString longo = QString(70000, QLatin1Char('L')) + QStringLiteral("ção");
        struct Caso {
            QVariant nome, obs, qtd, fator, salario, nasc, cadastro;
        };
        // One row of ordinary values, one of empty, negative and minimal values, one with a 2^40
        // integer and text containing quotes, and one that is all null.
        const std::vector<Caso> casos = {
            {QStringLiteral("ÂNGELA Maria"), longo, 0, 0.1, QStringLiteral("2200.10"),
             QDate(1980, 2, 29), QDateTime(QDate(2020, 5, 1), QTime(8, 30, 15))},
            {QString(), QStringLiteral(""), -5, -1234.5, QStringLiteral("0.00"), QDate(999, 1, 1),
             QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))},
            {QStringLiteral("zé \"aspas\" d'água"), QVariant(), qlonglong(1) << 40, 1e-7,
             QStringLiteral("-99.99"), QDate(2024, 12, 31), QVariant()},
            {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        };
        // All rows are inserted inside one guard; an insert that throws before confirmar undoes
        // the whole batch.
        GuardaTransacao g(c);
        for (const Caso& k : casos)
            c.executar(
                "INSERT INTO VALORES (NOME, OBS, QTD, FATOR, SALARIO, DTNASC, DTCADASTRO) "
                "VALUES (:N, :O, :Q, :F, :S, :D, :C)",
                {{"N", k.nome},
                 {"O", k.obs},
                 {"Q", k.qtd},
                 {"F", k.fator},
                 {"S", k.salario},
                 {"D", k.nasc},
                 {"C", k.cadastro}});
        g.confirmar();
    }

    // Each value of `sql` through the dataset beside the bare query turned
    // into the field's type.
    void compararComODriver(const QString& sql) {
        Dataset ds(conexao());
        ds.defineSql(sql);
        ds.abrir();
        QSqlQuery q(conexao().banco());
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
        int linha = 0;
        while (q.next()) {
            // irPara positions the dataset on the same row index that the plain query has reached.
            ASSERT_TRUE(ds.irPara(linha)) << "linha " << linha;
            for (int i = 0; i < q.record().count(); ++i) {
                const Campo& c = ds.campo(i);
                // The expected value is the raw driver value converted to the dataset field's
                // type.
                const QVariant esperado = converterValor(q.value(i), c.tipo());
                const QVariant lido = ds.valorNaLinha(linha, i);
                SCOPED_TRACE(testing::Message() << sql.toStdString() << " linha " << linha
                                                << " campo " << c.nome().toStdString());
                EXPECT_EQ(lido.typeId(), esperado.typeId());
                EXPECT_EQ(lido, esperado);
            }
            ++linha;
        }
        // Both must yield the same number of rows.
        EXPECT_EQ(ds.contagem(), linha);
    }
};

TEST_F(ArmazemDatasetTest, ValoresIguaisAosDoDriverConvertidos) {
    compararComODriver("SELECT * FROM VALORES ORDER BY CODVALOR");
    // Expressions the catalogue does not know: typed as the driver types them.
    compararComODriver(
        "SELECT CODVALOR, QTD * 2 AS DOBRO, FATOR / 2 AS METADE, SALARIO, NOME || '!' AS GRITO, "
        "NULL AS NADA FROM VALORES ORDER BY CODVALOR");
}

// The fields' types and sizes are those the driver's record gives (and the
// catalogue corrects), as before the rows came from the handle.
TEST_F(ArmazemDatasetTest, CamposTipadosComoPeloRegistroDoDriver) {
    const QString sql =
        "SELECT CODVALOR, NOME, QTD + 1 AS MAIS, FATOR * 1.5 AS VEZES, 'x' AS LETRA, "
        "CAST(QTD AS VARCHAR(12)) AS TEXTO, DTNASC FROM VALORES ORDER BY CODVALOR";
    Dataset ds(conexao());
    ds.defineSql(sql);
    ds.abrir();
    QSqlQuery q(conexao().banco());
    ASSERT_TRUE(q.exec(sql));
    q.next();
    const QSqlRecord r = q.record();
    ASSERT_EQ(ds.quantidadeCampos(), r.count());
    for (int i = 0; i < r.count(); ++i) {
        // Field names are compared in upper case, whatever case the driver reports.
        const QString nome = r.fieldName(i).toUpper();
        SCOPED_TRACE(nome.toStdString());
        EXPECT_EQ(ds.campo(i).nome(), nome);
        // Catalogue columns take the catalogue's type. The others take the type mapped from the Qt
        // metatype, with a negative (unknown) length clamped to 0.
        if (const DefColuna* col = conexao().catalogo().coluna("VALORES", nome)) {
            EXPECT_EQ(ds.campo(i).tipo(), col->tipo);
        } else {
            EXPECT_EQ(ds.campo(i).tipo(), tipoDoTipoQt(r.field(i).metaType().id()));
            EXPECT_EQ(ds.campo(i).tamanho(), std::max(0, r.field(i).length()));
        }
    }
}

// Editing goes through the store: the saved row, a new one and a removed
// one, read back from the database.
TEST_F(ArmazemDatasetTest, EdicaoInsercaoEExclusaoSobreOArmazem) {
    Dataset ds(conexao());
    ds.defineSql("SELECT * FROM VALORES ORDER BY CODVALOR");
    ds.defineTabelaAtualizacao("VALORES");
    ds.abrir();
    ds.primeiro();
    ds.editar();
    ds.campo("NOME").defineValor(QStringLiteral("Ângela editada"));
    // Text with a dot for thousands and a comma for decimals is converted to 3000.55 when written
    // to the decimal field.
    ds.campo("SALARIO").defineValor(QStringLiteral("3.000,55"));
    ds.gravar();
    EXPECT_EQ(ds.valor("NOME").toString(), "Ângela editada");
    EXPECT_DOUBLE_EQ(ds.valor("SALARIO").toDouble(), 3000.55);
    // The memo the edit did not touch keeps all 70003 characters in the store.
    EXPECT_EQ(ds.valorNaLinha(0, ds.campo("OBS").indice()).toString().size(), 70003);

    ds.inserir();
    ds.campo("NOME").defineValor(QStringLiteral("novo"));
    // The date text is read with the day first.
    ds.campo("DTNASC").defineValor(QStringLiteral("01/02/2003"));
    ds.gravar();
    // After gravar, the inserted row holds the key the database generated.
    EXPECT_GT(ds.campo("CODVALOR").comoInteiro(), 0);
    EXPECT_EQ(ds.campo("DTNASC").comoData(), QDate(2003, 2, 1));
    ds.primeiro();
    ds.proximo();
    // Removes the second row, so after reabrir there are 4 rows seeded plus 1 inserted minus 1
    // deleted, that is 4.
    ds.excluir();
    ds.reabrir();
    EXPECT_EQ(ds.contagem(), 4);
    ds.primeiro();
    EXPECT_EQ(ds.valor("NOME").toString(), "Ângela editada");
    ds.ultimo();
    EXPECT_EQ(ds.valor("NOME").toString(), "novo");
}

}  // namespace
