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
    QString caminho() const { return m_pasta.filePath(QStringLiteral("relação.odt")); }
    QTemporaryDir m_pasta;
};

TEST_F(EscritorOdtTest, TituloParagrafosETabelaComCabecalhoEmNegrito) {
    EscritorOdt escritor(caminho(), QStringLiteral("Servidores por lotação.DOC"));
    escritor.iniciar({{QStringLiteral("Matrícula"), TipoColuna::Texto},
                      {QStringLiteral("Nome"), TipoColuna::Texto},
                      {QStringLiteral("Salário"), TipoColuna::Decimal}});
    escritor.escreverLinha(
        {{QStringLiteral("007"), QStringLiteral("007")},
         {QStringLiteral("Maria  da Conceição"), QStringLiteral("Maria  da Conceição")},
         {1234.5, QStringLiteral("1.234,50")}});
    escritor.escreverLinha(
        {{QStringLiteral("  1200"), QStringLiteral("  1200")},
         {QStringLiteral("Rua A\r\nnº 5\nfundos"), QStringLiteral("Rua A\r\nnº 5\nfundos")},
         {QVariant(), QString()}});
    escritor.concluir();

    const QJsonObject lido = rh::teste::lerDocumento(caminho());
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

}  // namespace
