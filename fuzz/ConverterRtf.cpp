// Converts documents with the program's RTF reader and writer, for the seed
// corpus of the RTF fuzzer and for looking at what the reader understood:
//   converter-rtf para-rtf  ENTRADA.html SAIDA.rtf   (HTML -> our RTF)
//   converter-rtf para-html ENTRADA.rtf  SAIDA.html  (RTF read by us -> HTML)
#include "platform/rtf/Rtf.h"

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

namespace {

QByteArray ler(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw rh::rtf::ErroRtf(
            QStringLiteral("Não foi possível ler %1: %2").arg(caminho, arquivo.errorString()));
    }
    return arquivo.readAll();
}

void gravar(const QString& caminho, const QByteArray& dados) {
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(dados) != dados.size() ||
        !arquivo.commit()) {
        throw rh::rtf::ErroRtf(
            QStringLiteral("Não foi possível gravar %1: %2").arg(caminho, arquivo.errorString()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || (args[1] != u"para-rtf" && args[1] != u"para-html")) {
        std::fprintf(stderr, "uso: converter-rtf para-rtf|para-html ENTRADA SAIDA\n");
        return 2;
    }
    try {
        if (args[1] == u"para-rtf") {
            QTextDocument documento;
            documento.setHtml(QString::fromUtf8(ler(args[2])));
            gravar(args[3], rh::rtf::escreverRtf(documento));
        } else {
            gravar(args[3], rh::rtf::lerRtf(ler(args[2]))->toHtml().toUtf8());
        }
    } catch (const rh::rtf::ErroRtf& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.mensagem()));
        return 1;
    }
    return 0;
}
