/*
 * Writes ODT documents with EscritorOdt and reads them back through the support/LeitoresArquivo.h
 * helpers or an embedded Python script, checking what a reader sees rather than raw XML. The title
 * given to the constructor becomes the paragraphs before the table. The header row comes from
 * iniciar in bold, and each escreverLinha adds one plain row built from the cells' shown texts.
 * The last case checks the ZIP container itself over a document large enough to need many writes.
 */
#include "platform/exportacao/EscritorOdt.h"

#include "support/LeitoresArquivo.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

using namespace rh::exportacao;

class EscritorOdtTest : public ::testing::Test {
protected:
    // The accented file name checks that a non-ASCII path can be written and reopened.
    QString caminho() const { return m_pasta.filePath(QStringLiteral("relação.odt")); }
    QTemporaryDir m_pasta;
};

TEST_F(EscritorOdtTest, TituloParagrafosETabelaComCabecalhoEmNegrito) {
    // The ".DOC" ending is just part of the title text and must come back verbatim.
    EscritorOdt escritor(caminho(), QStringLiteral("Servidores por lotação.DOC"));
    escritor.iniciar({{QStringLiteral("Matrícula"), TipoColuna::Texto},
                      {QStringLiteral("Nome"), TipoColuna::Texto},
                      {QStringLiteral("Salário"), TipoColuna::Decimal}});
    // The decimal cell carries 1234.5 as its value, but the document must show its shown text
    // "1.234,50".
    escritor.escreverLinha(
        {{QStringLiteral("007"), QStringLiteral("007")},
         {QStringLiteral("Maria  da Conceição"), QStringLiteral("Maria  da Conceição")},
         {1234.5, QStringLiteral("1.234,50")}});
    // Leading and doubled spaces must read back unchanged, and CRLF and LF inside a field each
    // come back as a single "\n".
    escritor.escreverLinha(
        {{QStringLiteral("  1200"), QStringLiteral("  1200")},
         {QStringLiteral("Rua A\r\nnº 5\nfundos"), QStringLiteral("Rua A\r\nnº 5\nfundos")},
         {QVariant(), QString()}});
    escritor.concluir();

    const QJsonObject lido = rh::teste::lerDocumento(caminho());
    // "antes" holds the paragraphs before the table: the title followed by two empty ones.
    EXPECT_EQ(lido.value(u"antes").toArray(),
              (QJsonArray{QStringLiteral("Servidores por lotação.DOC"), QString(), QString()}));

    struct Celula {
        QString texto;
        bool negrito;
    };
    const QList<QList<Celula>> esperado = {
        {{"Matrícula", true}, {"Nome", true}, {"Salário", true}},
        {{"007", false}, {"Maria  da Conceição", false}, {"1.234,50", false}},
        {{"  1200", false}, {"Rua A\nnº 5\nfundos", false}, {"", false}},
    };
    const QJsonArray linhas = lido.value(u"linhas").toArray();
    // ASSERT stops here on a wrong row count so the loop never indexes past the read rows.
    ASSERT_EQ(linhas.size(), esperado.size());
    for (qsizetype r = 0; r < esperado.size(); ++r) {
        const QJsonArray celulas = linhas.at(r).toArray();
        ASSERT_EQ(celulas.size(), esperado.at(r).size()) << "linha " << r + 1;
        for (qsizetype c = 0; c < celulas.size(); ++c) {
            SCOPED_TRACE("linha " + std::to_string(r + 1) + ", coluna " + std::to_string(c + 1));
            const QJsonObject celula = celulas.at(c).toObject();
            EXPECT_EQ(celula.value(u"texto").toString().toStdString(),
                      esperado.at(r).at(c).texto.toStdString());
            EXPECT_EQ(celula.value(u"negrito").toBool(), esperado.at(r).at(c).negrito);
        }
    }

    // An independent reader sees the same text.
    const QString texto = rh::teste::textoDoDocumento(caminho());
    for (const char* trecho :
         {"Servidores por lotação.DOC", "Matrícula", "Conceição", "1.234,50", "1200", "nº 5"}) {
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n"
                                                               << texto.toStdString();
    }
}

// With no records the table still has its bold header row, so exactly one row is read back.
TEST_F(EscritorOdtTest, ConjuntoVazioTemSoOCabecalho) {
    EscritorOdt escritor(caminho(), QStringLiteral("Vazio"));
    escritor.iniciar({{QStringLiteral("Nome"), TipoColuna::Texto}});
    escritor.concluir();
    const QJsonObject lido = rh::teste::lerDocumento(caminho());
    const QJsonArray linhas = lido.value(u"linhas").toArray();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.at(0).toArray().at(0).toObject().value(u"texto").toString().toStdString(),
              "Nome");
    EXPECT_TRUE(linhas.at(0).toArray().at(0).toObject().value(u"negrito").toBool());
}

// The archive as a ZIP reader checks it: "mimetype" first and stored, every
// entry's CRC right, and the rows of a document larger than the writer's
// buffers all there, in order.
constexpr const char* kVerificarArquivo = R"(
import json, sys, zipfile
import xml.etree.ElementTree as ET
T = '{urn:oasis:names:tc:opendocument:xmlns:table:1.0}'
with zipfile.ZipFile(sys.argv[1]) as z:
    primeira = z.infolist()[0]
    raiz = ET.fromstring(z.read('content.xml'))
    print(json.dumps({'primeira': primeira.filename, 'armazenada': primeira.compress_type == 0,
                      'tipo': z.read('mimetype').decode(), 'crc_ruim': z.testzip(),
                      'nomes': sorted(z.namelist()),
                      'linhas': [[''.join(c.itertext()) for c in r.findall(T + 'table-cell')]
                                 for r in raiz.iter(T + 'table-row')]}))
)";

// The text cell's value is a null QString while its shown text is set, so only the shown text can
// reach the document; its &, < and > must come back unescaped.
TEST_F(EscritorOdtTest, MuitasLinhasPassamPeloArquivoComprimidoSemFaltarNenhuma) {
    constexpr int kLinhas = 5000;
    EscritorOdt escritor(caminho(), QStringLiteral("Muitas"));
    escritor.iniciar({{QStringLiteral("Nº"), TipoColuna::Inteiro},
                      {QStringLiteral("Nome & <cargo>"), TipoColuna::Texto}});
    for (int i = 1; i <= kLinhas; ++i) {
        escritor.escreverLinha(
            {{i, QString::number(i)},
             {QString(), QStringLiteral("Servidora nº %1 — ação & <teste>").arg(i)}});
    }
    escritor.concluir();

    // The script gets the file path as its argument and prints one JSON object, taken here with
    // object().
    const QJsonObject lido = rh::teste::lerComPython(kVerificarArquivo, caminho()).object();
    EXPECT_EQ(lido.value(u"primeira").toString(), "mimetype");
    EXPECT_TRUE(lido.value(u"armazenada").toBool());
    EXPECT_EQ(lido.value(u"tipo").toString(), "application/vnd.oasis.opendocument.text");
    // zipfile's testzip returns the name of the first bad entry or None, which arrives as JSON
    // null.
    EXPECT_TRUE(lido.value(u"crc_ruim").isNull());
    EXPECT_EQ(lido.value(u"nomes").toArray(),
              (QJsonArray{"META-INF/manifest.xml", "content.xml", "mimetype", "styles.xml"}));
    const QJsonArray linhas = lido.value(u"linhas").toArray();
    // One extra row for the header; ASSERT prevents indexing past the end below.
    ASSERT_EQ(linhas.size(), kLinhas + 1);
    EXPECT_EQ(linhas.at(0).toArray(), (QJsonArray{"Nº", "Nome & <cargo>"}));
    for (int i = 1; i <= kLinhas; ++i) {
        // ASSERT inside the loop stops at the first wrong row instead of reporting thousands of
        // failures.
        ASSERT_EQ(linhas.at(i).toArray(),
                  (QJsonArray{QString::number(i),
                              QStringLiteral("Servidora nº %1 — ação & <teste>").arg(i)}))
            << "linha " << i;
    }
}

}  // namespace
