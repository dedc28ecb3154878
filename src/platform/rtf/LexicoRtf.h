#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace rh::rtf {

// One token of an RTF stream.
struct TokenRtf {
    enum class Tipo {
        Fim,
        AbreGrupo,
        FechaGrupo,
        PalavraControle,  // \word or \wordN: `palavra`, `temParametro`, `parametro`
        SimboloControle,  // \x for a non-letter x other than ': `simbolo`
        ByteHex,          // \'hh: `byte`
        Texto,            // a run of plain bytes (line ends included): `dados`
        Binario,          // the data of \binN: `dados`
    };
    Tipo tipo = Tipo::Fim;
    QByteArrayView palavra;
    bool temParametro = false;
    int parametro = 0;
    char simbolo = 0;
    unsigned char byte = 0;
    QByteArrayView dados;
};

// Splits RTF bytes into tokens. Never reads past the end, whatever the
// input: a parameter too long for an int is clamped, \binN takes at most the
// bytes that remain, a lone backslash or a broken \'h is dropped. Works in
// constant stack whatever the input.
class LexicoRtf {
public:
    explicit LexicoRtf(QByteArrayView dados) : m_dados(dados) {}

    TokenRtf proximo();

private:
    // The control after a backslash; nothing for a broken \'h escape, which
    // is dropped.
    std::optional<TokenRtf> lerControle();
    TokenRtf lerPalavra();

    QByteArrayView m_dados;
    qsizetype m_pos = 0;
};

}  // namespace rh::rtf
