/*
 * Checks that exporting a dataset to CSV gives the same bytes whether exportarDataset writes
 * straight to an EscritorCsv or to CsvPorValores, a writer of another type wrapping one. The
 * fixture creates a FICHAS table whose rows hold separators, quotes, CR LF inside text, all-null
 * values, years below 1000, leap days and numbers that need rounding. Each test exports every
 * field of a dataset through both writers via exportarPelosDoisCaminhos and compares the two
 * files. The first test also pins the exact expected text, and the second runs over the wide
 * servants view built by the demo data.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/demo/Demo.h"
#include "framework/exportacao/ExportacaoDataset.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "platform/db/Dataset.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/db/Migracoes.h"
#include "platform/exportacao/EscritorCsv.h"
#include "support/BancoDeTeste.h"

using namespace rh;

namespace {

// A CSV file written cell by cell from typed values and display texts, the
// way of the writers that need the values: the reference the texts read
// straight from the database must match byte for byte.
class CsvPorValores final : public exportacao::EscritorExportacao {
public:
    // The wrapper only forwards each call to m_csv, so any difference between the two files comes
    // from what exportarDataset hands each writer type, not from how the CSV is formatted.
    explicit CsvPorValores(const QString& caminho) : m_csv(caminho) {}
    void iniciar(const QList<exportacao::ColunaExportada>& colunas) override {
        m_csv.iniciar(colunas);
    }
    void escreverLinha(const QList<exportacao::CelulaExportada>& celulas) override {
        m_csv.escreverLinha(celulas);
    }
    void concluir() override { m_csv.concluir(); }

private:
    exportacao::EscritorCsv m_csv;
};

// Uses EXPECT rather than ASSERT so that the helper can return a value: a file that fails to open
// records a failure and yields an empty array, which then also fails the comparison.
QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return f.readAll();
}

// One column of each kind the export has to format: generated key, bounded text, date, date-time,
// two numbers and an integer.
db::DefTabela tabelaFichas() {
    return {"FICHAS",
            {db::chaveGerada("CODFICHA"), db::texto("NOME", 60), db::data("DTNASC"),
             db::dataHora("DTCADASTRO"), db::numero("SALARIO"), db::numero("BONUS"),
             db::inteiro("FILHOS")}};
}

class ExportacaoDatasetTest : public teste::TesteComBanco {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override {
        auto c = std::make_shared<db::Catalogo>();
        c->registrar(tabelaFichas());
        return c;
    }
    // The migrations and demo data create the servants view used by the second test; FICHAS is
    // created afterwards and filled separately.
    void prepararEsquema(db::Conexao& c) override {
        nucleo::aplicarMigracoes(c);
        app::preencherDemo(c, 30);
        db::criarTabela(c, tabelaFichas());
        struct Ficha {
            QVariant nome, nasc, cadastro, salario, bonus, filhos;
        };
        // A row of all-null QVariants leaves only the generated key filled, which is why the
        // expected CSV has "3;;;;;;" for it.
        const Ficha fichas[] = {
            {"João D'Ávila; \"Jota\"", QDate(1950, 1, 31), QDateTime(QDate(2020, 2, 29), {}),
             1234.5, -0.25, 2},
            {"ÂNGELA\r\nMARIA", QDate(999, 12, 31), QDateTime(QDate(2021, 3, 1), QTime(8, 5, 9)),
             0.0, 1e6, 0},
            {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
            {"Ñandu €uro ŝ", QDate(2000, 2, 29), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
             -98765.4321, 3.0, -7},
            {"", QDate(1000, 1, 1), QDateTime(QDate(2024, 1, 1), QTime(0, 0, 1)), 0.1, 0.005, 1},
        };
        // All five inserts run inside one transaction that confirmar commits.
        db::GuardaTransacao g(c);
        for (const auto& f : fichas)
            c.executar(
                "INSERT INTO FICHAS (NOME, DTNASC, DTCADASTRO, SALARIO, BONUS, FILHOS) "
                "VALUES (:N, :D, :C, :S, :B, :F)",
                {{"N", f.nome},
                 {"D", f.nasc},
                 {"C", f.cadastro},
                 {"S", f.salario},
                 {"B", f.bonus},
                 {"F", f.filhos}});
        g.confirmar();
    }

    // The file of every field of `ds` written through both ways of reading.
    std::pair<QByteArray, QByteArray> exportarPelosDoisCaminhos(db::Dataset& ds) {
        // Every field index in dataset order, so both files hold all columns.
        QList<int> campos;
        for (int i = 0; i < ds.quantidadeCampos(); ++i) campos << i;
        const QString direto = m_pasta.filePath("direto.csv");
        const QString valores = m_pasta.filePath("valores.csv");
        // The same open dataset is exported twice in a row, so the second export must not depend
        // on where the first one left it.
        exportacao::EscritorCsv csv(direto);
        EXPECT_EQ(framework::exportarDataset(ds, campos, csv),
                  framework::ResultadoExportacao::Concluida);
        CsvPorValores porValores(valores);
        EXPECT_EQ(framework::exportarDataset(ds, campos, porValores),
                  framework::ResultadoExportacao::Concluida);
        return {conteudo(direto), conteudo(valores)};
    }

    QTemporaryDir m_pasta;
};

TEST_F(ExportacaoDatasetTest, CsvIgualLidoDoBancoDiretoOuPorValores) {
    db::Dataset ds(conexao());
    ds.defineSql("SELECT * FROM FICHAS ORDER BY CODFICHA");
    // With this format SALARIO 1234.5 is shown as "1.234,50" and -98765.4321 as "-98.765,43",
    // while BONUS has no format and keeps its digits, e.g. 0.005 as "0,005" and 1e6 as "1000000".
    ds.definirCampo("SALARIO").formatoExibicao = "###,##0.00";
    // The label replaces the field name in the header only: the header shows "Nascimento" where
    // DTNASC would be.
    ds.definirCampo("DTNASC").rotulo = "Nascimento";
    ds.abrir();
    const auto [direto, porValores] = exportarPelosDoisCaminhos(ds);
    EXPECT_EQ(direto.toStdString(), porValores.toStdString());
    // What the texts are, so that the comparison is not between two wrong files.
    const QByteArray esperado =
        "CODFICHA;NOME;Nascimento;DTCADASTRO;SALARIO;BONUS;FILHOS\r\n"
        "1;\"Jo\xE3o D'\xC1vila; \"\"Jota\"\"\";31/01/1950;29/02/2020;1.234,50;-0,25;2\r\n"
        "2;\"\xC2NGELA\r\nMARIA\";31/12/0999;01/03/2021 08:05:09;0,00;1000000;0\r\n"
        "3;;;;;;\r\n"
        "4;\xD1"
        "andu \x80uro ?;29/02/2000;31/12/1999 23:59:59;-98.765,43;3;-7\r\n"
        "5;;01/01/1000;01/01/2024 00:00:01;0,10;0,005;1\r\n";
    // Among the cases shown: the name holding the separator and quotes is enclosed in quotes with
    // inner quotes doubled; the CR LF stays inside a quoted cell; a date-time at midnight prints
    // as a date only, while 00:00:01 keeps its time; year 999 is written as 0999.
    EXPECT_EQ(direto.toStdString(), esperado.toStdString());
}

// Runs over the demo's servants view, whose many column types exercise both reading paths beyond
// the hand-made FICHAS rows.
TEST_F(ExportacaoDatasetTest, CsvDeTodasAsColunasDaVisaoDosServidoresIgualPelosDoisCaminhos) {
    db::Dataset ds(conexao());
    ds.defineSql("SELECT * FROM VORK_VW_SERVIDORES ORDER BY NOME, CODUSUARIO");
    // A display format set on one field must be honoured the same way by both paths.
    ds.definirCampo("DTNASC").formatoExibicao = "dd/mm/yyyy";
    ds.abrir();
    // Guards that the view really has its many columns, so the test is not comparing two
    // near-empty files.
    ASSERT_GT(ds.quantidadeCampos(), 50);
    const auto [direto, porValores] = exportarPelosDoisCaminhos(ds);
    const int servidores = conexao().valor("SELECT COUNT(*) FROM VORK_VW_SERVIDORES").toInt();
    ASSERT_GT(servidores, 20);
    // One CR LF per line, header included, counts the rows written against the view's row count.
    EXPECT_EQ(porValores.count("\r\n"), servidores + 1) << "header and every servant";
    EXPECT_EQ(direto.toStdString(), porValores.toStdString());
}

}  // namespace
