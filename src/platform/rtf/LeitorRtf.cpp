/*
 * Turns RTF bytes into a QTextDocument by passing each lexer token through one dispatcher that
 * keeps a stack of group states (destination, character and paragraph formatting), pushed on { and
 * popped on }. Control words are tried in a fixed order: destinations, table contents, character
 * properties, paragraph properties, then breaks and special characters. Text moves through two
 * buffers: raw 8-bit bytes wait in m_bytesPendentes until a non-text token decodes them with the
 * current font's code page, and decoded characters wait in m_textoPendente until the format
 * changes or a paragraph ends, when they are inserted as one run. Each insertion first charges an
 * estimate to m_memoria, so oversized input fails with ErroRtf before the document grows. The
 * document is returned only after the outermost group closes.
 */
#include "platform/rtf/LeitorRtf.h"

#include "platform/rtf/DestinosIgnorados.h"
#include "platform/rtf/LimitesRtf.h"
#include "platform/rtf/Rtf.h"
#include "platform/rtf/UnidadesRtf.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextList>
#include <QUrl>

#include <algorithm>
#include <array>
#include <string_view>

namespace rh::rtf {

namespace {

// Tab stops kept per paragraph; further \tx words are dropped but still reset the pending tab
// type.
constexpr qsizetype kTabulacoesMaximas = 64;
// What a QTextDocument holds, measured on Qt 6.4 (64-bit) and rounded up:
// each paragraph (block, its layout and format reference) and each run of
// text with a format of its own (fragment), besides two bytes a character.
constexpr qint64 kMemoriaParagrafo = 1024;
constexpr qint64 kMemoriaFragmento = 256;
// Indents, spacing and tab stops beyond 22 inches are not a page's.
constexpr int kMedidaMaximaTwips = 31'680;

bool sublinhado(QByteArrayView palavra) {
    return palavra.startsWith("ul") && palavra != "ulnone" && palavra != "ulc";
}

// Clamps a twips parameter to plus or minus 31,680 so later sums and pixel conversions stay in
// range; e.g. \li99999 becomes 31,680.
int medida(const TokenRtf& token) {
    return qBound(-kMedidaMaximaTwips, token.parametro, kMedidaMaximaTwips);
}

// Characters a QTextDocument gives a meaning of its own (block and frame
// boundaries, embedded objects) or that no template holds (C0 controls): the
// text of a document never carries them.
bool caractereDeTexto(char16_t c) {
    return (c >= 0x20 || c == u'\t') && c != 0xFDD0 && c != 0xFDD1 && c != 0xFFFC && c != 0x2029;
}

}  // namespace

// Nothing is parsed until ler().
LeitorRtf::LeitorRtf(const QByteArray& rtf) : m_rtf(rtf) {}

// Rejects oversized or non-RTF input before any document is built.
void LeitorRtf::verificarEntrada() const {
    if (m_rtf.size() > kTamanhoMaximoRtf) {
        throw ErroRtf(QStringLiteral("O documento RTF é grande demais (mais de %1 MB).")
                          .arg(kTamanhoMaximoRtf / (qsizetype{1024} * 1024)));
    }
    if (!pareceRtf(m_rtf)) {
        throw ErroRtf(QStringLiteral("O arquivo não é um documento RTF."));
    }
}

// The count only grows: nothing is given back when text is buffered or dropped, so the total is an
// upper estimate for the whole read.
void LeitorRtf::reservarMemoria(qint64 bytes) {
    m_memoria += bytes;
    // The sum is checked after adding, so the call that crosses the limit throws and the partial
    // document goes with the reader.
    if (m_memoria > kMemoriaMaximaRtf) {
        throw ErroRtf(QStringLiteral("O documento RTF é grande demais para ser aberto: precisaria "
                                     "de mais de %1 MB de memória.")
                          .arg(kMemoriaMaximaRtf / (qint64{1024} * 1024)));
    }
}

// Undo is off while reading so the inserts build no undo history; it is turned back on, and the
// modified flag cleared, only after a complete read.
std::unique_ptr<QTextDocument> LeitorRtf::ler() {
    verificarEntrada();
    m_documento = std::make_unique<QTextDocument>();
    m_documento->setUndoRedoEnabled(false);
    m_cursor = QTextCursor(m_documento.get());
    // One edit for the whole document: outside an edit block every insert
    // lays the paragraph out again to place the cursor, so a paragraph of n
    // runs of text took time in n squared (40,000 runs: two minutes).
    m_cursor.beginEditBlock();
    LexicoRtf lexico(m_rtf);
    // The loop stops at the lexer's end or as soon as the outermost group closes; nothing after
    // that final } is read.
    for (TokenRtf token = lexico.proximo(); token.tipo != TokenRtf::Tipo::Fim && !m_terminou;
         token = lexico.proximo()) {
        tratarToken(token);
    }
    // Reaching the end with groups still open, or with none ever opened, is an error, so a
    // truncated file never yields a partial document.
    if (!m_terminou) {
        throw ErroRtf(
            QStringLiteral("O documento RTF está incompleto: o arquivo termina antes de fechar "
                           "todos os grupos."));
    }
    m_cursor.endEditBlock();
    m_documento->setUndoRedoEnabled(true);
    m_documento->setModified(false);
    return std::move(m_documento);
}

void LeitorRtf::tratarToken(const TokenRtf& token) {
    // Any token other than 8-bit text first decodes the pending bytes, so consecutive \'xx escapes
    // and plain text reach the decoder as one sequence.
    if (token.tipo != TokenRtf::Tipo::ByteHex && token.tipo != TokenRtf::Tipo::Texto) {
        descarregarBytes();
    }
    switch (token.tipo) {
        case TokenRtf::Tipo::AbreGrupo:
            abrirGrupo();
            break;
        case TokenRtf::Tipo::FechaGrupo:
            fecharGrupo();
            break;
        case TokenRtf::Tipo::PalavraControle:
            tratarPalavra(token);
            break;
        case TokenRtf::Tipo::SimboloControle:
            tratarSimbolo(token.simbolo);
            break;
        case TokenRtf::Tipo::ByteHex:
            tratarByte(token.byte);
            break;
        case TokenRtf::Tipo::Texto:
            tratarTexto(token.dados);
            break;
        case TokenRtf::Tipo::Binario:
            m_ignorarSeDesconhecido = false;
            m_pularRestante = 0;
            if (!m_pilha.empty() && estado().destino == Destino::Imagem && m_imagem) {
                reservarMemoria(token.dados.size());
                m_imagem->binario.append(token.dados.data(), token.dados.size());
            }
            break;
        case TokenRtf::Tipo::Fim:
            break;
    }
}

// Pushes a copy of the current state, so formatting set inside a group is undone when the group
// closes.
void LeitorRtf::abrirGrupo() {
    m_pularRestante = 0;
    // Depth is checked before pushing, so the stack never holds more than kProfundidadeMaximaRtf
    // states.
    if (std::ssize(m_pilha) >= kProfundidadeMaximaRtf) {
        throw ErroRtf(
            QStringLiteral("O documento RTF tem grupos aninhados demais (mais de %1 níveis).")
                .arg(kProfundidadeMaximaRtf));
    }
    // The outermost group starts from defaults: Texto destination and default formats.
    if (m_pilha.empty()) {
        m_pilha.emplace_back();
        return;
    }
    // definicaoEstilo is never inherited; only the branches below set it.
    Estado novo = estado();
    novo.definicaoEstilo = false;
    // In the stylesheet each direct subgroup is one style definition, read from default formats
    // with style number 0 until \s, \cs, \ds or \ts sets it; groups nested inside a definition are
    // skipped.
    if (estado().destino == Destino::FolhaEstilos) {
        if (estado().definicaoEstilo) {
            novo.destino = Destino::Ignorar;
        } else {
            novo.definicaoEstilo = true;
            novo.caractere = caracterePadrao();
            novo.paragrafo = Paragrafo{};
            m_estiloEmLeitura = 0;
        }
    } else if (estado().destino == Destino::Unicode && estado().primeiroGrupoUnicode) {
        estado().primeiroGrupoUnicode = false;
        novo.destino = Destino::Ignorar;
    }
    m_pilha.push_back(std::move(novo));
}

void LeitorRtf::fecharGrupo() {
    m_pularRestante = 0;
    m_ignorarSeDesconhecido = false;
    // Closing braces with no group open are ignored.
    if (m_pilha.empty()) {
        return;
    }
    // Buffered text is flushed while the closing group's format is still on the stack.
    descarregarTexto();
    // Closing the outermost group finishes the document and stops the read loop.
    if (m_pilha.size() == 1) {
        terminarDocumento();
        m_pilha.pop_back();
        return;
    }
    const Estado fechado = std::move(m_pilha.back());
    m_pilha.pop_back();
    // The destination now in force decides how the closed subdestination is used.
    const Destino externo = estado().destino;
    switch (fechado.destino) {
        case Destino::TabelaFontes:
            // A font entry whose name had no trailing semicolon is registered when its group
            // closes.
            registrarFonte();
            break;
        case Destino::FolhaEstilos:
            // A definition is stored under the number its \s, \cs, \ds or \ts gave, replacing any
            // earlier one, while the table is below its entry limit.
            if (fechado.definicaoEstilo && m_estilos.size() < kEntradasMaximasTabela) {
                m_estilos[m_estiloEmLeitura] = Estilo{fechado.caractere, fechado.paragrafo};
            }
            break;
        case Destino::Imagem:
            // A picture group nested in another picture group waits for the outermost one; the
            // picture is inserted only when the enclosing destination is body text, otherwise
            // dropped.
            if (externo != Destino::Imagem && m_imagem) {
                // Taking ownership clears m_imagem, so a later \pict starts a fresh picture.
                const std::unique_ptr<Imagem> imagem = std::move(m_imagem);
                if (externo == Destino::Texto) {
                    inserirImagem(*imagem, fechado.caractere);
                }
            }
            break;
        case Destino::NumeracaoAntiga:
            // When the \pn group closes into the paragraph, the paragraph is put in one of two
            // fixed old-style lists, at level 0.
            if (externo != Destino::NumeracaoAntiga) {
                estado().paragrafo.lista = m_marcadoresAntigos ? ListasRtf::kMarcadoresAntigos
                                                               : ListasRtf::kNumeracaoAntiga;
                estado().paragrafo.nivelLista = 0;
            }
            break;
        default:
            break;
    }
}

void LeitorRtf::terminarDocumento() {
    m_terminou = true;
    // A paragraph with content is still open and only needs its format; an empty one is the
    // trailing block left by the last \par.
    if (m_paragrafoTemConteudo) {
        aplicarFormatoParagrafo();
    } else if (m_documento->blockCount() > 1 && m_cursor.block().length() == 1) {
        // The \par of the last paragraph ends it; it opens no empty one.
        m_cursor.deletePreviousChar();
    }
}

void LeitorRtf::tratarPalavra(const TokenRtf& token) {
    if (m_pilha.empty()) {
        return;
    }
    // The \* flag lasts for one control word only and is cleared whether or not that word is used.
    const bool desconhecidaIgnora = std::exchange(m_ignorarSeDesconhecido, false);
    if (m_pularRestante > 0) {
        --m_pularRestante;  // a control word in the fallback of \uN counts as one character
        return;
    }
    // Inside an ignored group every word is dropped, destination words included.
    if (estado().destino == Destino::Ignorar) {
        return;
    }
    const QByteArrayView palavra = token.palavra;
    if (tratarDestino(palavra)) {
        return;
    }
    // An unknown word after \* makes the whole group ignored; in the stylesheet \cs, \ds and \ts
    // may carry \* and still number the style being defined.
    if (desconhecidaIgnora) {
        const bool estiloMarcado = estado().destino == Destino::FolhaEstilos &&
                                   (palavra == "cs" || palavra == "ds" || palavra == "ts");
        if (!estiloMarcado) {
            estado().destino = Destino::Ignorar;
            return;
        }
    }
    if (palavra == "u") {
        const int codigo = token.parametro < 0 ? token.parametro + 65536 : token.parametro;
        acrescentarCaractere(static_cast<char32_t>(codigo & 0xFFFF));
        m_pularRestante = estado().pularUnicode;
        return;
    }
    if (palavra == "uc") {
        estado().pularUnicode = std::max(0, token.parametro);
        return;
    }
    if (tratarDocumento(palavra, token)) {
        return;
    }
    // Order matters: a table destination claims every word, so \f means a font entry in the font
    // table and a character font elsewhere; in the stylesheet only style numbers and \sbasedon are
    // claimed, so other formatting words fill the definition's state.
    if (tratarTabelas(palavra, token) || tratarCaractere(palavra, token) ||
        tratarParagrafo(palavra, token)) {
        return;
    }
    // Breaks and special characters count only in body text.
    if (estado().destino == Destino::Texto) {
        tratarEspeciais(palavra);
    }
}

// Sets the code page used for 8-bit text when the font names none, and the default font; \ansicpg0
// or a negative value falls back to 1252.
bool LeitorRtf::tratarDocumento(QByteArrayView palavra, const TokenRtf& token) {
    if (palavra == "ansi") {
        m_paginaDocumento = 1252;
    } else if (palavra == "ansicpg") {
        m_paginaDocumento = token.parametro > 0 ? token.parametro : 1252;
    } else if (palavra == "mac") {
        m_paginaDocumento = 10000;
    } else if (palavra == "pc") {
        m_paginaDocumento = 437;
    } else if (palavra == "pca") {
        m_paginaDocumento = 850;
    } else if (palavra == "deff") {
        m_fontePadrao = token.parametro;
    } else {
        return false;
    }
    return true;
}

// The destination set here covers the rest of this group and every subgroup opened after it.
bool LeitorRtf::tratarDestino(QByteArrayView palavra) {
    Estado& e = estado();
    if (palavra == "fonttbl") {
        e.destino = Destino::TabelaFontes;
    } else if (palavra == "colortbl") {
        e.destino = Destino::TabelaCores;
    } else if (palavra == "stylesheet") {
        e.destino = Destino::FolhaEstilos;
    } else if (palavra == "listtable") {
        e.destino = Destino::TabelaListas;
    } else if (palavra == "listoverridetable") {
        e.destino = Destino::SubstituicoesListas;
    } else if (palavra == "listtext" || palavra == "pntext") {
        e.destino = Destino::MarcadorLista;
    } else if (palavra == "pn") {
        e.destino = Destino::NumeracaoAntiga;
        // Old-style lists are numbered unless \pnlvlblt appears in this \pn group.
        m_marcadoresAntigos = false;
    } else if (palavra == "pict") {
        // A \pict inside a picture group reuses the current picture instead of starting a new one.
        if (e.destino != Destino::Imagem) {
            m_imagem = std::make_unique<Imagem>();
        }
        e.destino = Destino::Imagem;
    } else if (palavra == "upr") {
        e.destinoExterno = e.destino;
        e.destino = Destino::Unicode;
        e.primeiroGrupoUnicode = true;
    } else if (palavra == "ud") {
        if (e.destino == Destino::Unicode) {
            e.destino = e.destinoExterno;
        }
    } else if (palavra == "shppict" || palavra == "fldrslt" || palavra == "field") {
        // Containers: their content is read where they stand.
    } else if (destinoIgnorado(palavra)) {
        e.destino = Destino::Ignorar;
    } else {
        // Unknown words go on to the \* test and the property handlers.
        return false;
    }
    return true;
}

bool LeitorRtf::tratarTabelas(QByteArrayView palavra, const TokenRtf& token) {
    Estado& e = estado();
    switch (e.destino) {
        case Destino::TabelaFontes:
            if (palavra == "f") {
                // A new \f entry first registers the name collected for the previous one.
                registrarFonte();
                m_fonteEmLeitura = token.parametro;
            } else if ((palavra == "fcharset" || palavra == "cpg") && m_fonteEmLeitura >= 0 &&
                       m_fontes.size() < kEntradasMaximasTabela) {
                const int pagina =
                    palavra == "cpg" ? token.parametro : paginaDeCharset(token.parametro);
                if (pagina > 0) {
                    m_fontes[m_fonteEmLeitura].pagina = pagina;
                }
            }
            return true;
        case Destino::TabelaCores: {
            // Components are clamped to 0 to 255 and stay pending until the ';' that ends the
            // entry.
            const int valor = qBound(0, token.parametro, 255);
            if (palavra == "red") {
                m_vermelho = valor;
            } else if (palavra == "green") {
                m_verde = valor;
            } else if (palavra == "blue") {
                m_azul = valor;
            }
            return true;
        }
        case Destino::TabelaListas:
            // List definitions and overrides are handed to ListasRtf word by word.
            m_listas.lerTabela(palavra, token.parametro);
            return true;
        case Destino::SubstituicoesListas:
            m_listas.lerSubstituicoes(palavra, token.parametro);
            return true;
        case Destino::NumeracaoAntiga:
            if (palavra == "pnlvlblt") {
                m_marcadoresAntigos = true;
            }
            return true;
        case Destino::Imagem:
            if (m_imagem) {
                // Only PNG and JPEG pictures are marked as decodable; others are collected but
                // never inserted.
                if (palavra == "pngblip" || palavra == "jpegblip") {
                    m_imagem->suportada = true;
                } else if (palavra == "picwgoal") {
                    // Goal sizes are in twips and picture sizes in pixels, each clamped to
                    // non-negative; inserirImagem prefers the twips.
                    m_imagem->larguraTwips = qBound(0, token.parametro, kMedidaMaximaTwips);
                } else if (palavra == "pichgoal") {
                    m_imagem->alturaTwips = qBound(0, token.parametro, kMedidaMaximaTwips);
                } else if (palavra == "picw") {
                    m_imagem->larguraPixels = qBound(0, token.parametro, 10'000);
                } else if (palavra == "pich") {
                    m_imagem->alturaPixels = qBound(0, token.parametro, 10'000);
                }
            }
            return true;
        case Destino::FolhaEstilos:
            if (palavra == "s" || palavra == "cs" || palavra == "ds" || palavra == "ts") {
                // The number applies to the definition currently open.
                m_estiloEmLeitura = token.parametro;
                return true;
            }
            // \sbasedon copies the base style's formats over what the definition set before it;
            // words after it still override, and a base not yet defined is ignored.
            if (palavra == "sbasedon") {
                const auto base = m_estilos.find(token.parametro);
                if (base != m_estilos.end()) {
                    e.caractere = base->second.caractere;
                    e.paragrafo = base->second.paragrafo;
                }
                return true;
            }
            return false;
        default:
            return false;
    }
}

// A toggle is off only with parameter 0: \b0 turns bold off, \b and \b1 turn it on.
bool LeitorRtf::tratarCaractere(QByteArrayView palavra, const TokenRtf& token) {
    Caractere& c = estado().caractere;
    const bool liga = !token.temParametro || token.parametro != 0;
    if (palavra == "b") {
        c.negrito = liga;
    } else if (palavra == "i") {
        c.italico = liga;
    } else if (palavra == "ulnone") {
        c.sublinhado = false;
    } else if (sublinhado(palavra)) {
        c.sublinhado = liga;
    } else if (palavra == "strike" || palavra == "striked") {
        c.tachado = liga;
    } else if (palavra == "v") {
        c.oculto = liga;
    } else if (palavra == "fs") {
        // \fs is in half points, so \fs24 is 12 pt; non-positive values reset to 24 and values
        // above 3276 are capped.
        c.meiosPontos = token.parametro > 0 ? std::min(token.parametro, 3276) : 24;
    } else if (palavra == "f") {
        c.fonte = token.parametro;
    } else if (palavra == "cf") {
        // Colour indexes are checked against m_cores only when the format is built.
        c.cor = token.parametro;
    } else if (palavra == "cb" || palavra == "highlight" || palavra == "chcbpat") {
        c.fundo = token.parametro;
    } else if (palavra == "plain") {
        // \plain resets every character property, the font included.
        c = caracterePadrao();
    } else if (palavra == "super") {
        c.vertical = Vertical::Sobrescrito;
    } else if (palavra == "sub") {
        c.vertical = Vertical::Subscrito;
    } else if (palavra == "nosupersub") {
        c.vertical = Vertical::Normal;
    } else if (palavra == "cs") {
        // A character style replaces the whole character format; an unknown number keeps it.
        const auto estilo = m_estilos.find(token.parametro);
        if (estilo != m_estilos.end()) {
            c = estilo->second.caractere;
        }
    } else {
        return false;
    }
    return true;
}

// Paragraph properties live in the group state and are applied when the paragraph ends, not when
// they are read.
bool LeitorRtf::tratarParagrafo(QByteArrayView palavra, const TokenRtf& token) {
    Paragrafo& p = estado().paragrafo;
    if (palavra == "pard") {
        // \pard resets indents, tabs and list membership; the character format is kept.
        p = Paragrafo{};
    } else if (palavra == "ql") {
        p.alinhamento = Qt::AlignLeft;
    } else if (palavra == "qr") {
        p.alinhamento = Qt::AlignRight;
    } else if (palavra == "qc") {
        p.alinhamento = Qt::AlignHCenter;
    } else if (palavra == "qj" || palavra == "qd") {
        p.alinhamento = Qt::AlignJustify;
    } else if (palavra == "fi") {
        p.recuoPrimeiraLinha = medida(token);
    } else if (palavra == "li") {
        // Left and right indents and spacing cannot be negative; only the first-line indent may
        // be.
        p.recuoEsquerdo = std::max(0, medida(token));
    } else if (palavra == "ri") {
        p.recuoDireito = std::max(0, medida(token));
    } else if (palavra == "sb") {
        p.espacoAntes = std::max(0, medida(token));
    } else if (palavra == "sa") {
        p.espacoDepois = std::max(0, medida(token));
    } else if (palavra == "tqr") {
        p.proximaTabulacao = QTextOption::RightTab;
    } else if (palavra == "tqc") {
        p.proximaTabulacao = QTextOption::CenterTab;
    } else if (palavra == "tqdec") {
        p.proximaTabulacao = QTextOption::DelimiterTab;
    } else if (palavra == "tx") {
        if (p.tabulacoes.size() < kTabulacoesMaximas) {
            const QChar delimitador =
                p.proximaTabulacao == QTextOption::DelimiterTab ? QChar(u',') : QChar();
            p.tabulacoes.append(QTextOption::Tab(pixelsDeTwips(std::max(0, medida(token))),
                                                 p.proximaTabulacao, delimitador));
        }
        p.proximaTabulacao = QTextOption::LeftTab;
    } else if (palavra == "pagebb") {
        p.quebraPaginaAntes = !token.temParametro || token.parametro != 0;
    } else if (palavra == "ls") {
        // \ls0 means no list; negative values also become 0.
        p.lista = std::max(0, token.parametro);
    } else if (palavra == "ilvl") {
        // Levels are clamped to the levels the lists support.
        p.nivelLista = qBound(0, token.parametro, kNiveisLista - 1);
    } else if (palavra == "s") {
        // A paragraph style replaces both the paragraph and the character format of the group.
        const auto estilo = m_estilos.find(token.parametro);
        if (estilo != m_estilos.end()) {
            p = estilo->second.paragrafo;
            estado().caractere = estilo->second.caractere;
        }
    } else {
        return false;
    }
    return true;
}

bool LeitorRtf::tratarEspeciais(QByteArrayView palavra) {
    struct Especial {
        std::string_view palavra;
        char16_t caractere;
    };
    static constexpr std::array<Especial, 16> kEspeciais = {{
        {"line", 0x2028},
        {"tab", u'\t'},
        {"emdash", 0x2014},
        {"endash", 0x2013},
        {"emspace", 0x2003},
        {"enspace", 0x2002},
        {"qmspace", 0x2005},
        {"bullet", 0x2022},
        {"lquote", 0x2018},
        {"rquote", 0x2019},
        {"ldblquote", 0x201C},
        {"rdblquote", 0x201D},
        {"zwj", 0x200D},
        {"zwnj", 0x200C},
        {"ltrmark", 0x200E},
        {"rtlmark", 0x200F},
    }};
    // Section ends and table cells become plain paragraph breaks.
    if (palavra == "par" || palavra == "sect" || palavra == "cell" || palavra == "nestcell") {
        terminarParagrafo();
        return true;
    }
    // A page break ends the paragraph only if it has content, then marks whichever paragraph is
    // formatted next to start a new page.
    if (palavra == "page") {
        if (m_paragrafoTemConteudo) {
            terminarParagrafo();
        }
        m_quebraPaginaPendente = true;
        return true;
    }
    // A std::string_view lets the table entries be compared with ==.
    const std::string_view p(palavra.data(), static_cast<std::size_t>(palavra.size()));
    for (const Especial& especial : kEspeciais) {
        if (especial.palavra == p) {
            acrescentarCaractere(especial.caractere);
            return true;
        }
    }
    return false;
}

void LeitorRtf::tratarSimbolo(char simbolo) {
    if (m_pilha.empty()) {
        return;
    }
    // \* only arms m_ignorarSeDesconhecido; any other symbol disarms it.
    if (simbolo == '*') {
        m_ignorarSeDesconhecido = true;
        return;
    }
    m_ignorarSeDesconhecido = false;
    if (m_pularRestante > 0) {
        --m_pularRestante;
        return;
    }
    switch (simbolo) {
        case '\\':
        case '{':
        case '}':
            // Escaped backslash and braces are literal text.
            acrescentarCaractere(static_cast<char32_t>(simbolo));
            break;
        case '~':
            acrescentarCaractere(0x00A0);
            break;
        case '-':
            acrescentarCaractere(0x00AD);
            break;
        case '_':
            acrescentarCaractere(0x2011);
            break;
        // A backslash before a line end acts as \par in body text.
        case '\n':
        case '\r':
            if (estado().destino == Destino::Texto) {
                terminarParagrafo();
            }
            break;
        default:
            break;
    }
}

// Each ';' closes one colour entry from the components seen since the previous one; an entry with
// none is the automatic colour, kept as an invalid QColor so indexes line up, and missing
// components count as 0, e.g. \red255; gives QColor(255, 0, 0).
void LeitorRtf::tratarCor(char c) {
    if (c != ';' || m_cores.size() >= qsizetype(kEntradasMaximasTabela)) {
        return;
    }
    if (m_vermelho < 0 && m_verde < 0 && m_azul < 0) {
        m_cores.append(QColor());
    } else {
        m_cores.append(QColor(std::max(0, m_vermelho), std::max(0, m_verde), std::max(0, m_azul)));
    }
    m_vermelho = m_verde = m_azul = -1;
}

void LeitorRtf::tratarTexto(QByteArrayView dados) {
    m_ignorarSeDesconhecido = false;
    if (m_pilha.empty()) {
        return;
    }
    const Destino destino = estado().destino;
    if (destino == Destino::Imagem) {
        // Picture hex is capped at the input size limit; digits beyond it are dropped.
        if (m_imagem && m_imagem->hex.size() + dados.size() <= kTamanhoMaximoRtf) {
            reservarMemoria(dados.size());
            m_imagem->hex.append(dados.data(), dados.size());
        }
        return;
    }
    for (const char c : dados) {
        // Raw line breaks in RTF are not text.
        if (c == '\r' || c == '\n') {
            continue;
        }
        if (destino == Destino::TabelaCores) {
            tratarCor(c);
        } else if (destino == Destino::TabelaFontes && c == ';') {
            // A ';' ends a font entry: its pending bytes are decoded first so the whole name is
            // registered.
            descarregarBytes();
            registrarFonte();
        } else {
            tratarByte(static_cast<unsigned char>(c));
        }
    }
}

void LeitorRtf::tratarByte(unsigned char byte) {
    m_ignorarSeDesconhecido = false;
    if (m_pilha.empty()) {
        return;
    }
    if (m_pularRestante > 0) {
        --m_pularRestante;
        return;
    }
    // Bytes are buffered only in destinations that keep text; elsewhere they are dropped.
    const Destino destino = estado().destino;
    if (destino == Destino::Texto || destino == Destino::TabelaFontes ||
        destino == Destino::MarcadorLista) {
        m_bytesPendentes.append(static_cast<char>(byte));
    }
}

// Pending bytes are decoded first so characters keep their order; the code is narrowed to one
// UTF-16 unit.
void LeitorRtf::acrescentarCaractere(char32_t codigo) {
    descarregarBytes();
    acrescentarTexto(QString(QChar(static_cast<char16_t>(codigo))));
}

// Body text is buffered with its format, font and marker text are collected as strings, and any
// other destination drops it.
void LeitorRtf::acrescentarTexto(const QString& texto) {
    switch (estado().destino) {
        case Destino::Texto: {
            const Caractere& formato = estado().caractere;
            // Hidden text (\v) is never inserted.
            if (formato.oculto) {
                return;
            }
            // A format change flushes the buffered run first, so each inserted run has one format.
            if (!m_textoPendente.isEmpty() && !(m_formatoPendente == formato)) {
                descarregarTexto();
            }
            m_formatoPendente = formato;
            for (const QChar c : texto) {
                // Filtered characters neither appear nor mark the paragraph as having content.
                if (caractereDeTexto(c.unicode())) {
                    m_textoPendente.append(c);
                    m_paragrafoTemConteudo = true;
                }
            }
            break;
        }
        case Destino::TabelaFontes:
            m_nomeFonte += texto;
            break;
        case Destino::MarcadorLista:
            m_textoMarcador += texto;
            break;
        default:
            break;
    }
}

void LeitorRtf::descarregarBytes() {
    if (m_bytesPendentes.isEmpty() || m_pilha.empty()) {
        return;
    }
    const QByteArray bytes = std::exchange(m_bytesPendentes, QByteArray());
    // Decoding uses the font in effect at flush time, which is still the bytes' font, since any
    // control word flushes before it can change the font.
    acrescentarTexto(m_decodificador.decodificar(bytes, paginaAtual()));
}

void LeitorRtf::descarregarTexto() {
    descarregarBytes();
    if (m_textoPendente.isEmpty()) {
        return;
    }
    // Each run is charged before insertion as one fragment plus two bytes a character.
    reservarMemoria(kMemoriaFragmento + 2 * qint64{m_textoPendente.size()});
    m_cursor.insertText(m_textoPendente, formatoCaractere(m_formatoPendente));
    m_textoPendente.clear();
}

void LeitorRtf::registrarFonte() {
    // The collected name is taken and trimmed whether or not it is stored.
    const QString nome = std::exchange(m_nomeFonte, QString()).trimmed();
    if (m_fonteEmLeitura < 0 || nome.isEmpty()) {
        return;
    }
    // New entries stop at kEntradasMaximasTabela, but a font already in the map can still get its
    // name.
    if (m_fontes.size() < kEntradasMaximasTabela || m_fontes.count(m_fonteEmLeitura) > 0) {
        m_fontes[m_fonteEmLeitura].nome = nome;
    }
}

// The font's own code page is used if it declared one, else the document's; in the font table the
// font being defined decides, so its name is decoded with its own \fcharset.
int LeitorRtf::paginaAtual() const {
    int fonte = estado().caractere.fonte >= 0 ? estado().caractere.fonte : m_fontePadrao;
    if (estado().destino == Destino::TabelaFontes) {
        fonte = m_fonteEmLeitura;
    }
    const auto it = m_fontes.find(fonte);
    if (it != m_fontes.end() && it->second.pagina > 0) {
        return it->second.pagina;
    }
    return m_paginaDocumento;
}

void LeitorRtf::terminarParagrafo() {
    // Memory for the new block is charged before anything is inserted; the ending paragraph is
    // formatted before the cursor moves into the new block.
    reservarMemoria(kMemoriaParagrafo);
    descarregarTexto();
    aplicarFormatoParagrafo();
    m_cursor.insertBlock();
    m_paragrafoTemConteudo = false;
    // The marker text belongs to the ended paragraph; clearing it keeps it from deciding the next
    // paragraph's list type.
    m_textoMarcador.clear();
}

void LeitorRtf::aplicarFormatoParagrafo() {
    // Uses the paragraph state as it stands when the paragraph ends.
    const Paragrafo& p = estado().paragrafo;
    QTextBlockFormat formato;
    formato.setAlignment(p.alinhamento);
    // ListasRtf decides the type from the list, the level and the marker text seen in \listtext.
    const ListasRtf::Tipo tipo = p.lista != 0
                                     ? m_listas.tipo(p.lista, p.nivelLista, m_textoMarcador)
                                     : ListasRtf::Tipo::Nenhuma;
    double esquerda = pixelsDeTwips(p.recuoEsquerdo);
    // E.g. if \li converts to 48 pixels and indentWidth is 40, a level-0 item keeps a margin of 8;
    // a negative result is clamped to 0.
    if (tipo != ListasRtf::Tipo::Nenhuma) {
        // The list's own indent (one step per level) is part of \li.
        esquerda -= (p.nivelLista + 1) * m_documento->indentWidth();
    }
    formato.setLeftMargin(std::max(0.0, esquerda));
    formato.setRightMargin(pixelsDeTwips(p.recuoDireito));
    formato.setTextIndent(pixelsDeTwips(p.recuoPrimeiraLinha));
    formato.setTopMargin(pixelsDeTwips(p.espacoAntes));
    formato.setBottomMargin(pixelsDeTwips(p.espacoDepois));
    if (!p.tabulacoes.isEmpty()) {
        formato.setTabPositions(p.tabulacoes);
    }
    // A pending \page is consumed by whichever paragraph is formatted next.
    if (p.quebraPaginaAntes || std::exchange(m_quebraPaginaPendente, false)) {
        formato.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    }
    m_cursor.setBlockFormat(formato);
    if (tipo != ListasRtf::Tipo::Nenhuma) {
        // The block joins its list only after its block format is set.
        m_listas.incluir(m_cursor, p.lista, p.nivelLista, tipo);
    }
}

void LeitorRtf::inserirImagem(const Imagem& imagem, const Caractere& formato) {
    if (!imagem.suportada) {
        return;
    }
    // Binary data wins over hex digits when both were collected.
    const QByteArray dados =
        imagem.binario.isEmpty() ? QByteArray::fromHex(imagem.hex) : imagem.binario;
    // The picture's size is read from its header and counted before its
    // pixels are decoded: a small file may declare a huge picture.
    QBuffer entrada;
    entrada.setData(dados);
    entrada.open(QIODevice::ReadOnly);
    QImageReader leitor(&entrada);
    const QSize tamanho = leitor.size();
    if (tamanho.isValid()) {
        // Four bytes a pixel: a declared 1000 by 1000 picture is charged 4,000,000 bytes before
        // decoding.
        reservarMemoria(qint64{4} * tamanho.width() * tamanho.height());
    }
    QImage figura;
    // Data that cannot be decoded is dropped without error.
    if (!leitor.read(&figura)) {
        return;
    }
    // When the header gave no size, the decoded image is charged instead.
    if (!tamanho.isValid()) {
        reservarMemoria(figura.sizeInBytes());
    }
    // Buffered text is inserted first so the picture lands after it.
    descarregarTexto();
    // A per-reader counter gives each picture a unique resource name.
    const QUrl nome(QStringLiteral("rtf-imagem-%1").arg(++m_imagensInseridas));
    m_documento->addResource(QTextDocument::ImageResource, nome, figura);
    QTextImageFormat formatoImagem;
    // The picture carries the character format of its group.
    formatoImagem.merge(formatoCaractere(formato));
    formatoImagem.setName(nome.toString());
    // Width comes from the twips goal, else the picw pixels, else the image's own width; e.g.
    // \picwgoal1440 wins over \picw200.
    formatoImagem.setWidth(imagem.larguraTwips > 0    ? pixelsDeTwips(imagem.larguraTwips)
                           : imagem.larguraPixels > 0 ? imagem.larguraPixels
                                                      : figura.width());
    formatoImagem.setHeight(imagem.alturaTwips > 0    ? pixelsDeTwips(imagem.alturaTwips)
                            : imagem.alturaPixels > 0 ? imagem.alturaPixels
                                                      : figura.height());
    m_cursor.insertImage(formatoImagem);
    m_paragrafoTemConteudo = true;
}

QTextCharFormat LeitorRtf::formatoCaractere(const Caractere& c) const {
    QTextCharFormat formato;
    // Font and colour indexes that are out of range or undefined leave those properties unset.
    const auto fonte = m_fontes.find(c.fonte >= 0 ? c.fonte : m_fontePadrao);
    if (fonte != m_fontes.end() && !fonte->second.nome.isEmpty()) {
        formato.setFontFamilies({fonte->second.nome});
    }
    // Half points to points: 24 becomes 12.0.
    formato.setFontPointSize(c.meiosPontos / 2.0);
    formato.setFontWeight(c.negrito ? QFont::Bold : QFont::Normal);
    formato.setFontItalic(c.italico);
    formato.setFontUnderline(c.sublinhado);
    formato.setFontStrikeOut(c.tachado);
    // Index 0 is the automatic colour, an invalid QColor, so \cf0 keeps the default text colour.
    if (c.cor >= 0 && c.cor < m_cores.size() && m_cores[c.cor].isValid()) {
        formato.setForeground(m_cores[c.cor]);
    }
    // Background index 0 is never applied, so \cb0 leaves no background.
    if (c.fundo >= 0 && c.fundo < m_cores.size() && m_cores[c.fundo].isValid() && c.fundo > 0) {
        formato.setBackground(m_cores[c.fundo]);
    }
    if (c.vertical == Vertical::Sobrescrito) {
        formato.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    } else if (c.vertical == Vertical::Subscrito) {
        formato.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    }
    return formato;
}

// Defaults used by \plain and by new style definitions.
LeitorRtf::Caractere LeitorRtf::caracterePadrao() const {
    return Caractere{};
}

}  // namespace rh::rtf
