// libFuzzer target of the RTF reader: any bytes must either read into a
// document or fail with ErroRtf, never crash, hang or leak; and what the
// writer makes of the document must read back with the same text.
#include "platform/rtf/Rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const QByteArray rtf(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
    std::unique_ptr<QTextDocument> documento;
    try {
        documento = rh::rtf::lerRtf(rtf);
    } catch (const rh::rtf::ErroRtf&) {
        return 0;
    }
    const QByteArray escrito = rh::rtf::escreverRtf(*documento);
    try {
        const auto relido = rh::rtf::lerRtf(escrito);
        if (relido->toPlainText() != documento->toPlainText()) {
            std::fprintf(stderr, "texto relido difere:\n%s\n--\n%s\n",
                         qPrintable(documento->toPlainText()), qPrintable(relido->toPlainText()));
            std::abort();
        }
    } catch (const rh::rtf::ErroRtf& e) {
        std::fprintf(stderr, "o RTF escrito não foi lido: %s\n", qPrintable(e.mensagem()));
        std::abort();
    }
    return 0;
}
