/*
 * Exercises EscritorCsv end to end and compares the bytes left on disk with the exact expected
 * text. Each case builds a writer on a file in a temporary folder, calls iniciar with the column
 * titles, then escreverLinha or escreverLinhaUtf8 once per record, and finally concluir. The cases
 * pin down several rules: header then rows, CRLF line ends, and Windows-1252 by default with UTF-8
 * on request. They also cover quoting only when a field would break the row, the apostrophe before
 * formula-like cells, the refusal of bad separators and what is left on a full disk.
 */
#include "platform/exportacao/EscritorCsv.h"

#include "platform/exportacao/ErroExportacao.h"
#include "support/DiscoCheio.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace rh::exportacao;

// Gives every title the Texto type, so these cases exercise only the text rules and never number
// or date handling.
QList<ColunaExportada> colunasDeTexto(const QStringList& titulos) {
    QList<ColunaExportada> colunas;
    for (const QString& titulo : titulos) {
        colunas.append({titulo, TipoColuna::Texto});
    }
    return colunas;
}

// Uses each text both as the cell's value and as its shown text, so the two never disagree in
// these cases.
QList<CelulaExportada> celulasDeTexto(const QStringList& textos) {
    QList<CelulaExportada> celulas;
    for (const QString& texto : textos) {
        celulas.append({texto, texto});
    }
    return celulas;
}

class EscritorCsvTest : public ::testing::Test {
protected:
    // Each test gets its own QTemporaryDir, but the cases inside one test's loop all overwrite
    // this same path.
    QString caminho() const { return m_pasta.filePath(QStringLiteral("servidores.csv")); }

    // Exports `linhas` under the column `titulos` and returns the file's bytes.
    std::string exportar(const QStringList& titulos, const QList<QStringList>& linhas,
                         const QString& separador = QStringLiteral(";"),
                         CodificacaoCsv codificacao = CodificacaoCsv::Windows1252) {
        // The file is read back only after concluir, which ends the iniciar, escreverLinha,
        // concluir sequence every writer here follows.
        EscritorCsv escritor(caminho(), separador, codificacao);
        escritor.iniciar(colunasDeTexto(titulos));
        for (const QStringList& linha : linhas) {
            escritor.escreverLinha(celulasDeTexto(linha));
        }
        escritor.concluir();
        QFile arquivo(caminho());
        // EXPECT rather than ASSERT because a fatal gtest assertion cannot be used in a function
        // that returns a value; if opening fails, readAll gives empty bytes and the caller's
        // comparison fails instead.
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
        return arquivo.readAll().toStdString();
    }

    QTemporaryDir m_pasta;
};

// The second record has two empty texts, which come out as nothing between separators ("1200;;"),
// not as quoted empty strings.
TEST_F(EscritorCsvTest, CabecalhoELinhasEmWindows1252ComCrLf) {
    EXPECT_EQ(
        exportar({QStringLiteral("Matrícula"), QStringLiteral("Nome"), QStringLiteral("Admissão")},
                 {{QStringLiteral("007"), QStringLiteral("Maria da Conceição"),
                   QStringLiteral("05/03/2024")},
                  {QStringLiteral("1200"), QString(), QString()}}),
        "Matr\xED"
        "cula;Nome;Admiss\xE3o\r\n"
        "007;Maria da Concei\xE7\xE3o;05/03/2024\r\n"
        "1200;;\r\n");
}

// The euro sign and accents are written as multi-byte UTF-8 here, while the header stays plain
// ASCII.
TEST_F(EscritorCsvTest, Utf8QuandoEscolhido) {
    EXPECT_EQ(exportar({QStringLiteral("Nome")}, {{QStringLiteral("Conceição €")}},
                       QStringLiteral(";"), CodificacaoCsv::Utf8),
              "Nome\r\nConcei\xC3\xA7\xC3\xA3o \xE2\x82\xAC\r\n");
}

// With no records the file is still the header line with its CRLF, never an empty file.
TEST_F(EscritorCsvTest, ConjuntoVazioGravaSoOCabecalho) {
    EXPECT_EQ(exportar({QStringLiteral("Nome"), QStringLiteral("Cargo")}, {}), "Nome;Cargo\r\n");
}

// A text goes out as it is unless it would split the cell or the line.
TEST_F(EscritorCsvTest, AspasSoQuandoOTextoQuebrariaACelula) {
    struct Caso {
        QString separador;
        QString texto;
        std::string campo;
    };
    // Traced: a ";" separator, a double quote, CR or LF forces quotes and doubles each inner
    // quote, so o "Zé" becomes "o ""Zé""". A comma is plain under ";" but quoted under ",". Under
    // "||" a lone pipe stays plain and only the full separator quotes. Edge spaces and apostrophes
    // never quote, and Ω, absent from Windows-1252, is written as "?".
    const Caso casos[] = {
        {";", "simples", "simples"},
        {";", "  espaços e 'apóstrofo'  ", "  espa\xE7os e 'ap\xF3strofo'  "},
        {";", "Rua A; 10", "\"Rua A; 10\""},
        {";", "o \"Zé\"", "\"o \"\"Z\xE9\"\"\""},
        {";", "\"", "\"\"\"\""},
        {";", "linha 1\nlinha 2", "\"linha 1\nlinha 2\""},
        {";", "linha 1\r\nlinha 2", "\"linha 1\r\nlinha 2\""},
        {";", "fim\r", "\"fim\r\""},
        {";", "1,5", "1,5"},
        {",", "1,5", "\"1,5\""},
        {",", "a;b", "a;b"},
        {"\t", "a\tb", "\"a\tb\""},
        {"||", "a|b", "a|b"},
        {"||", "a||b", "\"a||b\""},
        {";", "Ω", "?"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE("separador [" + caso.separador.toStdString() + "] texto [" +
                     caso.texto.toStdString() + "]");
        const std::string sep = caso.separador.toStdString();
        // The same rule holds for the header's titles and for the records' texts.
        EXPECT_EQ(exportar({QStringLiteral("A"), caso.texto}, {{caso.texto, QStringLiteral("b")}},
                           caso.separador),
                  std::string("A")
                      .append(sep)
                      .append(caso.campo)
                      .append("\r\n")
                      .append(caso.campo)
                      .append(sep)
                      .append("b\r\n"));
    }
}

// A cell a spreadsheet would run as a formula goes out as text, after an
// apostrophe; numbers, dates and ordinary texts keep their bytes. Both ways
// of writing a row (Qt texts and the database's UTF-8 bytes) agree.
TEST_F(EscritorCsvTest, FormulaDePlanilhaViraTextoENumerosFicamComoSao) {
    struct Caso {
        QString texto;
        std::string campo;
    };
    // A text starting with =, +, -, @, tab or CR gets a leading apostrophe, and quoting then
    // applies to the prefixed text, so "\r=1" becomes a quoted '\r=1. A signed number such as
    // "-5", "+3" or "-1.234,56" keeps its bytes, while "+55 91 3201-1700" and a bare "-" are
    // prefixed; "a=b" and the empty text are untouched.
    const Caso casos[] = {
        {"=HYPERLINK(\"http://x\";\"ver\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"ver\"\")\""},
        {"=1+1", "'=1+1"},
        {"+55 91 3201-1700", "'+55 91 3201-1700"},
        {"-2+3+cmd|' /C calc'!A0", "'-2+3+cmd|' /C calc'!A0"},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        {"-", "'-"},
        {"-5", "-5"},
        {"+3", "+3"},
        {"-1.234,56", "-1.234,56"},
        {"2.200,00", "2.200,00"},
        {"05/03/2024", "05/03/2024"},
        {"a=b", "a=b"},
        {"José - TI", "Jos\xE9 - TI"},
        {"", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        // Both paths must give this same file: first exportar with Qt texts, then a second writer
        // fed the UTF-8 bytes of the same text.
        const std::string esperado = "V\r\n" + caso.campo + "\r\n";
        EXPECT_EQ(exportar({QStringLiteral("V")}, {{caso.texto}}), esperado);
        // Built with only a path, yet compared with exportar's ";" and Windows-1252 output, so the
        // constructor's defaults must produce the same bytes.
        EscritorCsv escritor(caminho());
        escritor.iniciar(colunasDeTexto({QStringLiteral("V")}));
        const QByteArray utf8 = caso.texto.toUtf8();
        // The view points into utf8, which lives until the end of this loop body and so outlives
        // the call.
        escritor.escreverLinhaUtf8({QByteArrayView(utf8)});
        escritor.concluir();
        QFile arquivo(caminho());
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_EQ(arquivo.readAll().toStdString(), esperado);
    }
}

// A disk with no room left: the reason in Portuguese and no file, not even
// an empty one (Qt's commit once reported success and left the file empty).
TEST_F(EscritorCsvTest, DiscoCheioNaoDeixaArquivoEDizOMotivo) {
    // DiscoCheio provides a location with no free space; where the machine cannot provide one the
    // test is skipped rather than failed.
    rh::teste::DiscoCheio disco;
    if (!disco.valida()) GTEST_SKIP() << "esta máquina não permite montar um disco cheio";
    // The error may come from any of the four calls, so the whole sequence sits in the try;
    // reaching ADD_FAILURE means nothing threw.
    try {
        EscritorCsv escritor(disco.caminho(QStringLiteral("lista.csv")));
        escritor.iniciar(colunasDeTexto({QStringLiteral("Nome")}));
        escritor.escreverLinha(celulasDeTexto({QStringLiteral("Ana")}));
        escritor.concluir();
        ADD_FAILURE() << "gravado num disco cheio";
    } catch (const ErroExportacao& e) {
        // Only the end of the message is checked: the file name followed by the reason, whatever
        // comes before it.
        EXPECT_TRUE(
            e.mensagem().endsWith(QStringLiteral("lista.csv: Não há espaço disponível no disco")))
            << e.mensagem().toStdString();
    }
    // Checked after the writer has been destroyed, so any file left by the failed write or its
    // cleanup fails this line.
    EXPECT_TRUE(disco.arquivos().isEmpty()) << disco.arquivos().join(' ').toStdString();
}

TEST_F(EscritorCsvTest, SeparadorInvalidoERecusadoComMensagem) {
    struct Caso {
        QString separador;
        CodificacaoCsv codificacao;
        QString mensagem;
    };
    // An empty separator, a double quote or a newline is refused whatever the encoding; "→" is
    // refused only because Windows-1252 lacks it, and the message quotes it.
    const Caso casos[] = {
        {"", CodificacaoCsv::Windows1252, "Informe o separador de colunas."},
        {"\"", CodificacaoCsv::Windows1252,
         "O separador de colunas não pode conter aspas nem quebras de linha."},
        {"\n", CodificacaoCsv::Utf8,
         "O separador de colunas não pode conter aspas nem quebras de linha."},
        {"→", CodificacaoCsv::Windows1252,
         "O separador de colunas \"→\" não existe na codificação Windows-1252."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.separador.toStdString());
        try {
            // The constructor alone must throw; iniciar is never reached.
            EscritorCsv escritor(caminho(), caso.separador, caso.codificacao);
            ADD_FAILURE() << "separador aceito";
        } catch (const ErroExportacao& erro) {
            EXPECT_EQ(erro.mensagem().toStdString(), caso.mensagem.toStdString());
        }
    }
    // The same arrow is accepted under UTF-8 and written as its UTF-8 bytes between every pair of
    // fields.
    EXPECT_EQ(exportar({"a", "b"}, {{"1", "2"}}, QStringLiteral("→"), CodificacaoCsv::Utf8),
              "a\xE2\x86\x92"
              "b\r\n1\xE2\x86\x92"
              "2\r\n");
}

}  // namespace

namespace {

// The cells given as UTF-8 bytes make the same file as given as texts, for
// every separator and encoding, quoting and unrepresentable characters included.
TEST_F(EscritorCsvTest, LinhaEmBytesUtf8GravaOMesmoArquivoQueEmTextos) {
    // The rows mix empty fields, quoting triggers, CRLF inside a field, characters outside
    // Windows-1252 and an emoji, so the two paths are compared on quoting and replacement as well
    // as plain text.
    const QList<QStringList> linhas = {
        {"007", "Maria da Conceição", "05/03/2024", ""},
        {"a;b", "aspas \"x\"", "quebra\r\nlinha", "€ ŝ 😀"},
        {"a||b", "|", "tab\tb", "§"},
        {"ÿ À\u00a0x", "\u0085c1", "Āx", "é;\"é\""},
    };
    struct Caso {
        QString separador;
        CodificacaoCsv codificacao;
    };
    // Covers a one-character separator, the two-character "||", "§" that Windows-1252 can hold,
    // and tab and arrow under UTF-8.
    const Caso casos[] = {{";", CodificacaoCsv::Windows1252},
                          {"||", CodificacaoCsv::Windows1252},
                          {"§", CodificacaoCsv::Windows1252},
                          {"\t", CodificacaoCsv::Utf8},
                          {"→", CodificacaoCsv::Utf8}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.separador.toStdString());
        // The file written from texts is the reference; the byte path then overwrites the same
        // file.
        const std::string esperado =
            exportar({"A", "B", "C", "D"}, linhas, caso.separador, caso.codificacao);
        {
            EscritorCsv escritor(caminho(), caso.separador, caso.codificacao);
            escritor.iniciar(colunasDeTexto({"A", "B", "C", "D"}));
            for (const QStringList& linha : linhas) {
                QList<QByteArray> bytes;
                for (const QString& t : linha) bytes << t.toUtf8();
                // The range is built from the iterators of bytes, which keeps the QByteArrays
                // alive for the whole call.
                escritor.escreverLinhaUtf8({bytes.begin(), bytes.end()});
            }
            escritor.concluir();
        }
        QFile arquivo(caminho());
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_EQ(arquivo.readAll().toStdString(), esperado);
    }
}

}  // namespace
