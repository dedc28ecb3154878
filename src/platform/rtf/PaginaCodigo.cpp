/*
 * Maps font charsets to Windows code pages and decodes 8-bit RTF text in those pages. decodificar
 * sends Windows-1252 to the program's own codec. Any other page goes to a QStringDecoder, which
 * decodificador builds on first use and keeps for the object's lifetime. When no decoder can be
 * made, decodificar falls back to Windows-1252.
 */
#include "platform/rtf/PaginaCodigo.h"

#include "platform/texto/Windows1252.h"

namespace rh::rtf {

int paginaDeCharset(int charset) {
    // Any charset not listed gives 0; decodificador makes no decoder for it, so decodificar reads
    // it as Windows-1252.
    switch (charset) {
        case 0:
            return 1252;
        case 77:
            return 10000;
        case 128:
            return 932;
        case 129:
            return 949;
        case 134:
            return 936;
        case 136:
            return 950;
        case 161:
            return 1253;
        case 162:
            return 1254;
        case 163:
            return 1258;
        case 177:
            return 1255;
        case 178:
            return 1256;
        case 186:
            return 1257;
        case 204:
            return 1251;
        case 222:
            return 874;
        case 238:
            return 1250;
        default:
            return 0;
    }
}

QString DecodificadorPaginas::decodificar(const QByteArray& bytes, int pagina) {
    if (pagina != 1252) {
        if (QStringDecoder* d = decodificador(pagina)) {
            QString texto = d->decode(bytes);
            // The decoder is reused across calls, so any state left by a multibyte sequence cut
            // off at the end of these bytes is cleared before the next text.
            d->resetState();
            return texto;
        }
    }
    return texto::deWindows1252(bytes);
}

QStringDecoder* DecodificadorPaginas::decodificador(int pagina) {
    // Pages without a decoder are cached too, as null, so Qt is asked about each page only once; 0
    // or a negative page gets no name and so no decoder.
    auto it = m_decodificadores.find(pagina);
    if (it == m_decodificadores.end()) {
        QString nome;
        if (pagina == 10000) {
            nome = QStringLiteral("macintosh");
        } else if (pagina == 437 || pagina == 850) {
            nome = QStringLiteral("IBM%1").arg(pagina);
        } else if (pagina == 932) {
            nome = QStringLiteral("Shift_JIS");
        } else if (pagina == 936) {
            nome = QStringLiteral("GBK");
        } else if (pagina == 949) {
            nome = QStringLiteral("EUC-KR");
        } else if (pagina == 950) {
            nome = QStringLiteral("Big5");
        } else if (pagina > 0) {
            nome = QStringLiteral("windows-%1").arg(pagina);
        }
        auto d = std::make_unique<QStringDecoder>(nome.toLatin1().constData(),
                                                  QStringDecoder::Flag::Stateless);
        if (nome.isEmpty() || !d->isValid()) {
            d.reset();
        }
        it = m_decodificadores.emplace(pagina, std::move(d)).first;
    }
    return it->second.get();
}

}  // namespace rh::rtf
