#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <map>
#include <memory>

namespace rh::rtf {

// Windows code page of a font's \fcharset (0 when the charset names none).
int paginaDeCharset(int charset);

// Decodes the 8-bit text of an RTF document (\'hh and raw bytes) in the code
// page in effect: Windows-1252 through the program's own codec, the other
// code pages through Qt's converters when the system has them (else as
// Windows-1252, so that no byte is ever lost).
class DecodificadorPaginas {
public:
    QString decodificar(const QByteArray& bytes, int pagina);

private:
    QStringDecoder* decodificador(int pagina);

    std::map<int, std::unique_ptr<QStringDecoder>> m_decodificadores;
};

}  // namespace rh::rtf
