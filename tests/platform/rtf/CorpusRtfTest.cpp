// Replays the fuzzer's seed corpus and every input it ever found a fault
// with: each reads into a document or fails with ErroRtf, and what the
// writer makes of the document reads back with the same text.
#include "DescricaoDocumento.h"
#include "platform/rtf/Rtf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace {

using rh::rtf::ErroRtf;
using rh::rtf::escreverRtf;
using rh::rtf::lerRtf;

QStringList arquivosDe(const char* subpasta) {
    QDir pasta(QStringLiteral(RH_PASTA_FUZZ) + QLatin1Char('/') + QLatin1String(subpasta));
    QStringList caminhos;
    for (const QString& nome : pasta.entryList(QDir::Files, QDir::Name)) {
        caminhos.append(pasta.filePath(nome));
    }
    return caminhos;
}

void reler(const QString& caminho) {
    SCOPED_TRACE(caminho.toStdString());
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    std::unique_ptr<QTextDocument> documento;
    try {
        documento = lerRtf(arquivo.readAll());
    } catch (const ErroRtf& e) {
        EXPECT_FALSE(e.mensagem().isEmpty());
        return;
    }
    EXPECT_EQ(lerRtf(escreverRtf(*documento))->toPlainText(), documento->toPlainText());
}

TEST(CorpusRtf, SementesDoFuzzerSaoLidas) {
    const QStringList sementes = arquivosDe("corpus-rtf");
    ASSERT_GE(sementes.size(), 8);
    for (const QString& caminho : sementes) {
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_NO_THROW(lerRtf(arquivo.readAll())) << caminho.toStdString();
        reler(caminho);
    }
}

TEST(CorpusRtf, RegressoesDoFuzzer) {
    for (const QString& caminho : arquivosDe("regressoes-rtf")) {
        QElapsedTimer relogio;
        relogio.start();
        reler(caminho);
        EXPECT_LT(relogio.elapsed(), 5000) << caminho.toStdString();
    }
}

// LibreOffice's RTF of the demo declaration (fuzz/documentos/declaracao.html,
// converted by scripts/corpus-rtf): style sheet, \uN with \'hh fallbacks,
// centred, justified and right-aligned paragraphs, first-line indent in cm.
TEST(CorpusRtf, DeclaracaoEscritaPeloLibreOffice) {
    QFile arquivo(QStringLiteral(RH_PASTA_FUZZ "/corpus-rtf/libreoffice-declaracao.rtf"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const std::vector<rh::testes::Paragrafo> p = rh::testes::descrever(*lerRtf(arquivo.readAll()));
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].alinhamento, "centro");
    EXPECT_EQ(p[0].texto(), "INSTITUTO FEDERAL MARVEN\u2028Coordenação de Gestão de Pessoas");
    EXPECT_TRUE(p[0].trechos.at(0).negrito);
    EXPECT_EQ(p[0].trechos.at(0).pontos, 14);
    EXPECT_EQ(p[0].trechos.at(0).fonte, "Liberation Serif");
    EXPECT_EQ(p[1].texto(), "DECLARAÇÃO");
    EXPECT_TRUE(p[1].trechos.at(0).sublinhado);
    EXPECT_EQ(p[1].trechos.at(0).pontos, 16);
    EXPECT_EQ(p[2].alinhamento, "justificado");
    EXPECT_EQ(p[2].recuoPrimeira, 1130);  // 2 cm
    ASSERT_GE(p[2].trechos.size(), 2u);
    EXPECT_EQ(p[2].trechos[1].texto, "<nome>");
    EXPECT_TRUE(p[2].trechos[1].negrito);
    EXPECT_EQ(p[3].alinhamento, "direita");
    EXPECT_EQ(p[3].texto(), "Cidade Marven – MG, 13 de dezembro de 2026.");
}

}  // namespace
