// Round trips through LibreOffice (headless): the RTF we write opens there
// with the same text and formatting, and the RTF it writes reads here with
// the same paragraphs, alignment, runs, sizes and indents.
#include "DescricaoDocumento.h"
#include "platform/rtf/Rtf.h"
#include "support/LeitoresArquivo.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

using rh::rtf::escreverRtf;
using rh::rtf::lerRtf;
using rh::testes::descrever;

class LibreOfficeRtf : public ::testing::Test {
protected:
    void SetUp() override {
        m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        ASSERT_FALSE(m_soffice.isEmpty())
            << "soffice não encontrado (pacote libreoffice-writer-nogui)";
        ASSERT_TRUE(m_pasta.isValid());
    }

    QString gravar(const QString& nome, const QByteArray& dados) {
        QString caminho = m_pasta.filePath(nome);
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        EXPECT_EQ(arquivo.write(dados), dados.size());
        return caminho;
    }

    // Converts the file with LibreOffice and returns what it wrote.
    QByteArray converter(const QString& caminho, const QString& filtro, const QString& extensao) {
        const QString saida = m_pasta.filePath(QStringLiteral("saida"));
        rh::teste::executarLeitor(
            m_soffice,
            {QStringLiteral("-env:UserInstallation=") +
                 QUrl::fromLocalFile(m_pasta.filePath(QStringLiteral("perfil"))).toString(),
             QStringLiteral("--headless"), QStringLiteral("--convert-to"), filtro,
             QStringLiteral("--outdir"), saida, caminho});
        QFile arquivo(saida + QLatin1Char('/') + QFileInfo(caminho).completeBaseName() +
                      QLatin1Char('.') + extensao);
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivo.fileName().toStdString();
        return arquivo.readAll();
    }

    QString m_soffice;
    QTemporaryDir m_pasta;
};

// Lines of a text: LibreOffice's text export puts a list's marker and its
// indent before the item; line breaks inside a paragraph are line ends.
std::vector<std::string> linhas(QString texto) {
    texto.remove(QChar(0xFEFF));
    texto.replace(QChar::LineSeparator, QLatin1Char('\n'));
    static const QRegularExpression marcador(QStringLiteral("^\\s*(•|\\d+\\.)\\s"));
    std::vector<std::string> v;
    for (QString linha : texto.split(QLatin1Char('\n'))) {
        linha.remove(marcador);
        while (linha.endsWith(u' ') || linha.endsWith(u'\r')) linha.chop(1);
        v.push_back(linha.toStdString());
    }
    while (!v.empty() && v.back().empty()) v.pop_back();
    return v;
}

TEST_F(LibreOfficeRtf, AbreONossoRtfComOMesmoTexto) {
    QTextDocument documento;
    rh::testes::preencherDocumentoFormatado(documento);
    const QString caminho = gravar(QStringLiteral("nosso.rtf"), escreverRtf(documento));
    const QByteArray texto =
        converter(caminho, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"));
    EXPECT_EQ(linhas(QString::fromUtf8(texto)), linhas(documento.toPlainText()));
}

// Our RTF, opened and saved again as RTF by LibreOffice, reads back with the
// formatting we wrote: LibreOffice understood it, and we understand its RTF
// (\uN with \'hh fallbacks, style sheet, list table, its own indents).
TEST_F(LibreOfficeRtf, RtfDoLibreOfficeLidoComAMesmaFormatacao) {
    QTextDocument documento;
    rh::testes::preencherDocumentoFormatado(documento);
    const QString caminho = gravar(QStringLiteral("ida.rtf"), escreverRtf(documento));
    const QByteArray rtf =
        converter(caminho, QStringLiteral("rtf:Rich Text Format"), QStringLiteral("rtf"));
    EXPECT_NE(rtf.indexOf("\\u26085\\'3f"), -1) << "日 em \\uN com o substituto";
    EXPECT_NE(rtf.indexOf("\\'e7\\u227\\'e3o"), -1);
    const auto lido = lerRtf(rtf);
    EXPECT_EQ(descrever(*lido), descrever(documento));
}

}  // namespace
