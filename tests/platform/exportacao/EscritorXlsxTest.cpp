/*
 * Writes XLSX workbooks with EscritorXlsx and reads them back through rh::teste::lerPlanilha,
 * which reports for each cell its openpyxl data type, value, bold flag and number format. The
 * local lerPlanilha flattens that JSON into rows of CelulaLida. The cases check that the header
 * row is bold text and that each column's TipoColuna decides whether a cell is stored as number,
 * date or string. An empty cell must come back null, and a value the column's type cannot hold
 * comes back as its shown text.
 */
#include "platform/exportacao/EscritorXlsx.h"

#include "support/LeitoresArquivo.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

using namespace rh::exportacao;

// One cell as read back; valor stays a QJsonValue so numbers, strings and null compare exactly.
struct CelulaLida {
    std::string tipo;  // openpyxl's data type: "s" string, "n" number, "d" date
    QJsonValue valor;
    bool negrito = false;
    std::string formato;
};

// Reuses the helper's name inside the unnamed namespace but calls the qualified rh::teste version;
// a key absent from a cell reads as an empty string or false.
std::vector<std::vector<CelulaLida>> lerPlanilha(const QString& caminho) {
    std::vector<std::vector<CelulaLida>> linhas;
    for (const QJsonValue linha : rh::teste::lerPlanilha(caminho).value(u"linhas").toArray()) {
        auto& lida = linhas.emplace_back();
        for (const QJsonValue celula : linha.toArray()) {
            const QJsonObject c = celula.toObject();
            lida.push_back({c.value(u"dado").toString().toStdString(), c.value(u"valor"),
                            c.value(u"negrito").toBool(),
                            c.value(u"formato").toString().toStdString()});
        }
    }
    return linhas;
}

class EscritorXlsxTest : public ::testing::Test {
protected:
    QString caminho() const { return m_pasta.filePath(QStringLiteral("lotações.xlsx")); }
    QTemporaryDir m_pasta;
};

TEST_F(EscritorXlsxTest, CelulasSeguemOTipoDaColuna) {
    EscritorXlsx escritor(caminho());
    escritor.iniciar({{QStringLiteral("Matrícula"), TipoColuna::Texto},
                      {QStringLiteral("Nome"), TipoColuna::Texto},
                      {QStringLiteral("Filhos"), TipoColuna::Inteiro},
                      {QStringLiteral("Salário"), TipoColuna::Decimal},
                      {QStringLiteral("Admissão"), TipoColuna::Data},
                      {QStringLiteral("Entrada"), TipoColuna::Hora}});
    // "007" in a Texto column must stay the string with its leading zeros, and the Hora column's
    // QString value must stay the string "07:30".
    escritor.escreverLinha({{QStringLiteral("007"), QStringLiteral("007")},
                            {QStringLiteral("José Conceição"), QStringLiteral("José Conceição")},
                            {2, QStringLiteral("2")},
                            {1234.5, QStringLiteral("1.234,50")},
                            {QDate(2024, 3, 5), QStringLiteral("05/03/2024")},
                            {QStringLiteral("07:30"), QStringLiteral("07:30")}});
    // Empty fields, a value that is no number, text over two lines and a
    // control character that XML cannot hold as it is.
    escritor.escreverLinha({{QVariant(), QString()},
                            {QStringLiteral("Rua A\nnº 5"), QStringLiteral("Rua A\nnº 5")},
                            {QVariant(), QString()},
                            {QStringLiteral("n/d"), QStringLiteral("n/d")},
                            {QVariant(), QString()},
                            {QStringLiteral("a\x01z"), QStringLiteral("a\x01z")}});
    escritor.concluir();

    const auto linhas = lerPlanilha(caminho());
    ASSERT_EQ(linhas.size(), 3u);
    const char* titulos[] = {"Matrícula", "Nome", "Filhos", "Salário", "Admissão", "Entrada"};
    ASSERT_EQ(linhas[0].size(), 6u);
    for (std::size_t c = 0; c < 6; ++c) {
        EXPECT_EQ(linhas[0][c].valor.toString().toStdString(), titulos[c]);
        EXPECT_EQ(linhas[0][c].tipo, "s");
        EXPECT_TRUE(linhas[0][c].negrito) << "título " << titulos[c];
    }

    struct Esperado {
        std::string tipo;
        QJsonValue valor;
    };
    // A null QVariant gives a null cell whatever the column type, and "n/d" in the Decimal column
    // falls back to a string. The control character \x01 must also read back unchanged.
    const std::vector<std::vector<Esperado>> esperado = {
        {{"s", "007"},
         {"s", "José Conceição"},
         {"n", 2},
         {"n", 1234.5},
         {"d", "2024-03-05 00:00:00"},
         {"s", "07:30"}},
        {{"n", QJsonValue::Null},
         {"s", "Rua A\nnº 5"},
         {"n", QJsonValue::Null},
         {"s", "n/d"},
         {"n", QJsonValue::Null},
         {"s", "a\x01z"}},
    };
    for (std::size_t r = 0; r < esperado.size(); ++r) {
        ASSERT_EQ(linhas[r + 1].size(), esperado[r].size());
        for (std::size_t c = 0; c < esperado[r].size(); ++c) {
            SCOPED_TRACE("linha " + std::to_string(r + 2) + ", coluna " + std::to_string(c + 1));
            const CelulaLida& lida = linhas[r + 1][c];
            EXPECT_EQ(lida.valor, esperado[r][c].valor)
                << "lido " << QJsonDocument(QJsonArray{lida.valor}).toJson().toStdString();
            // The data type is compared only for cells that hold a value; null cells are checked
            // by value alone.
            if (!esperado[r][c].valor.isNull()) {
                EXPECT_EQ(lida.tipo, esperado[r][c].tipo);
            }
            // Only the header row is bold; every data cell must read back not bold.
            EXPECT_FALSE(lida.negrito);
        }
    }
}

// Dates are date cells a spreadsheet sorts and computes with, shown as
// dd/mm/yyyy (with the time for a date and time); what a spreadsheet cannot
// hold as a date (before 1900, or not a date at all) stays the text shown.
TEST_F(EscritorXlsxTest, DatasSaoDatasNoFormatoBrasileiro) {
    struct Caso {
        TipoColuna tipo;
        QVariant valor;
        const char* texto;
        std::string dado;
        QJsonValue lido;
        std::string formato;
    };
    // A QDateTime in a Data column keeps only the date: 1999-12-31 00:00:00 with dd/mm/yyyy.
    // DataHora keeps the seconds with dd/mm/yyyy hh:mm:ss. The 1850 date and the non-date text
    // stay string cells with General format, and a null DataHora value is an empty cell.
    const Caso casos[] = {
        {TipoColuna::Data, QDate(2024, 3, 5), "05/03/2024", "d", "2024-03-05 00:00:00",
         "dd/mm/yyyy"},
        {TipoColuna::Data, QDateTime(QDate(1999, 12, 31), QTime(23, 59)), "31/12/1999", "d",
         "1999-12-31 00:00:00", "dd/mm/yyyy"},
        {TipoColuna::DataHora, QDateTime(QDate(2026, 12, 14), QTime(8, 30, 15)),
         "14/12/2026 08:30:15", "d", "2026-12-14 08:30:15", "dd/mm/yyyy hh:mm:ss"},
        {TipoColuna::Data, QDate(1850, 1, 2), "02/01/1850", "s", "02/01/1850", "General"},
        {TipoColuna::Data, QStringLiteral("sem data"), "sem data", "s", "sem data", "General"},
        {TipoColuna::DataHora, QVariant(), "", "n", QJsonValue::Null, "General"},
    };
    // All cases go into one row, one column per case, so the read column index equals the case
    // index.
    EscritorXlsx escritor(caminho());
    QList<ColunaExportada> colunas;
    QList<CelulaExportada> celulas;
    for (const Caso& c : casos) {
        // Titles run "Coluna 1" upward, numbered from the list's size before each append.
        colunas.append({QStringLiteral("Coluna %1").arg(colunas.size() + 1), c.tipo});
        celulas.append({c.valor, QString::fromUtf8(c.texto)});
    }
    escritor.iniciar(colunas);
    escritor.escreverLinha(celulas);
    escritor.concluir();

    const auto linhas = lerPlanilha(caminho());
    ASSERT_EQ(linhas.size(), 2u);
    ASSERT_EQ(linhas[1].size(), std::size(casos));
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        SCOPED_TRACE(casos[i].texto);
        EXPECT_EQ(linhas[1][i].tipo, casos[i].dado);
        EXPECT_EQ(linhas[1][i].valor, casos[i].lido);
        EXPECT_EQ(linhas[1][i].formato, casos[i].formato);
    }
}

// Even with no records, concluir must produce a workbook holding only the header row.
TEST_F(EscritorXlsxTest, ConjuntoVazioTemSoOCabecalho) {
    EscritorXlsx escritor(caminho());
    escritor.iniciar({{QStringLiteral("Nome"), TipoColuna::Texto}});
    escritor.concluir();
    const auto linhas = lerPlanilha(caminho());
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0][0].valor.toString().toStdString(), "Nome");
}

}  // namespace
