/*
 * Turns a byte buffer into RTF tokens one call at a time. proximo returns a group brace or a run
 * of text, and hands each backslash to lerControle, which reads a \'hh byte or a control symbol
 * itself and passes letters on to lerPalavra. m_pos is the only state the three share, and it only
 * moves forward, so each call resumes where the last one stopped. Once the bytes run out, every
 * call returns the Fim token.
 */
#include "platform/rtf/LexicoRtf.h"

#include <limits>
#include <optional>

namespace rh::rtf {

namespace {

bool letra(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool digito(char c) {
    return c >= '0' && c <= '9';
}

int valorHex(char c) {
    if (digito(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

TokenRtf LexicoRtf::proximo() {
    // A loop, not a recursion: a long run of broken escapes is passed over
    // in constant stack.
    while (m_pos < m_dados.size()) {
        const char c = m_dados[m_pos];
        if (c == '{') {
            ++m_pos;
            TokenRtf token;
            token.tipo = TokenRtf::Tipo::AbreGrupo;
            return token;
        }
        if (c == '}') {
            ++m_pos;
            TokenRtf token;
            token.tipo = TokenRtf::Tipo::FechaGrupo;
            return token;
        }
        if (c == '\\') {
            // A dropped \'h escape has already moved m_pos past the backslash and the quote, so
            // the loop carries on from the hex digits, which come back as text.
            if (std::optional<TokenRtf> token = lerControle()) {
                return *token;
            }
            continue;
        }
        // Text stops at the next brace or backslash; the returned tokens are views into m_dados
        // and are only usable while those bytes live.
        const qsizetype inicio = m_pos;
        while (m_pos < m_dados.size() && m_dados[m_pos] != '{' && m_dados[m_pos] != '}' &&
               m_dados[m_pos] != '\\') {
            ++m_pos;
        }
        TokenRtf token;
        token.tipo = TokenRtf::Tipo::Texto;
        token.dados = m_dados.sliced(inicio, m_pos - inicio);
        return token;
    }
    return TokenRtf{};
}

std::optional<TokenRtf> LexicoRtf::lerControle() {
    ++m_pos;  // the backslash
    TokenRtf token;
    // A backslash as the last byte yields a Fim token, since tipo keeps its default.
    if (m_pos >= m_dados.size()) {
        return token;
    }
    const char c = m_dados[m_pos];
    if (letra(c)) {
        return lerPalavra();
    }
    ++m_pos;
    if (c == '\'') {
        const int alto = m_pos < m_dados.size() ? valorHex(m_dados[m_pos]) : -1;
        const int baixo = m_pos + 1 < m_dados.size() ? valorHex(m_dados[m_pos + 1]) : -1;
        if (alto < 0 || baixo < 0) {
            // A broken escape: dropped, the bytes after it read as text.
            return std::nullopt;
        }
        m_pos += 2;
        token.tipo = TokenRtf::Tipo::ByteHex;
        token.byte = static_cast<unsigned char>(alto * 16 + baixo);
        return token;
    }
    token.tipo = TokenRtf::Tipo::SimboloControle;
    token.simbolo = c;
    return token;
}

TokenRtf LexicoRtf::lerPalavra() {
    TokenRtf token;
    token.tipo = TokenRtf::Tipo::PalavraControle;
    const qsizetype inicio = m_pos;
    while (m_pos < m_dados.size() && letra(m_dados[m_pos])) {
        ++m_pos;
    }
    token.palavra = m_dados.sliced(inicio, m_pos - inicio);
    bool negativo = false;
    // A minus counts as the parameter's sign only when a digit follows it: \li-5 gives -5, while
    // in \b- the minus is left to be read as text.
    if (m_pos + 1 < m_dados.size() && m_dados[m_pos] == '-' && digito(m_dados[m_pos + 1])) {
        negativo = true;
        ++m_pos;
    }
    if (m_pos < m_dados.size() && digito(m_dados[m_pos])) {
        constexpr long long kMaximo = std::numeric_limits<int>::max();
        long long valor = 0;
        while (m_pos < m_dados.size() && digito(m_dados[m_pos])) {
            // The value is clamped on each digit, so it never overflows: \fs99999999999 gives
            // INT_MAX, and its negative form gives -INT_MAX.
            valor = std::min(kMaximo, valor * 10 + (m_dados[m_pos] - '0'));
            ++m_pos;
        }
        token.temParametro = true;
        token.parametro = static_cast<int>(negativo ? -valor : valor);
    }
    if (m_pos < m_dados.size() && m_dados[m_pos] == ' ') {
        ++m_pos;  // the delimiter belongs to the control word
    }
    // With N above zero, the next N bytes are taken raw, so braces or backslashes among them are
    // not tokens; \bin5 with 3 bytes left takes those 3.
    if (token.palavra == "bin" && token.temParametro && token.parametro > 0) {
        const qsizetype tamanho = std::min<qsizetype>(token.parametro, m_dados.size() - m_pos);
        token.tipo = TokenRtf::Tipo::Binario;
        token.dados = m_dados.sliced(m_pos, tamanho);
        m_pos += tamanho;
    }
    return token;
}

}  // namespace rh::rtf
