/*
 * Entry points of the RTF code: a quick format check, plus reading and writing through LeitorRtf
 * and EscritorRtf.
 */
#include "platform/rtf/Rtf.h"

#include "platform/rtf/EscritorRtf.h"
#include "platform/rtf/LeitorRtf.h"

namespace rh::rtf {

bool pareceRtf(const QByteArray& dados) {
    qsizetype i = 0;
    if (dados.startsWith("\xEF\xBB\xBF")) {
        i = 3;
    }
    while (i < dados.size() &&
           (dados[i] == ' ' || dados[i] == '\t' || dados[i] == '\r' || dados[i] == '\n')) {
        ++i;
    }
    // Input too short to hold the five bytes compares unequal and gives false.
    return dados.mid(i, 5) == "{\\rtf";
}

std::unique_ptr<QTextDocument> lerRtf(const QByteArray& rtf) {
    return LeitorRtf(rtf).ler();
}

QByteArray escreverRtf(const QTextDocument& documento) {
    return EscritorRtf(documento).escrever();
}

}  // namespace rh::rtf
