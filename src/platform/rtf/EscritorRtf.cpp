/*
 * Converts a QTextDocument to RTF bytes in two passes. coletarTabelas first walks every block and
 * fragment, gathering font families, colours and lists; escreverCabecalho then writes those
 * tables, and each block is written as a paragraph that refers to them by their index. Because
 * lookups use indexOf into m_fontes, m_cores and m_listas, the collecting pass must see every
 * format before any paragraph is written. Text is escaped in escreverTexto, so the output stays
 * ASCII, and lengths go from pixels to twips through twipsDePixels.
 */
#include "platform/rtf/EscritorRtf.h"

#include "platform/rtf/UnidadesRtf.h"
#include "platform/texto/Windows1252.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <cmath>

namespace rh::rtf {

namespace {

// Disc, circle and square styles count as bullet lists; every other style is written as numbered.
bool marcadores(const QTextList* lista) {
    const QTextListFormat::Style estilo = lista->format().style();
    return estilo == QTextListFormat::ListDisc || estilo == QTextListFormat::ListCircle ||
           estilo == QTextListFormat::ListSquare;
}

QByteArray numero(long long n) {
    return QByteArray::number(n);
}

}  // namespace

EscritorRtf::EscritorRtf(const QTextDocument& documento) : m_documento(documento) {}

QByteArray EscritorRtf::escrever() {
    coletarTabelas();
    escreverCabecalho();
    for (QTextBlock bloco = m_documento.begin(); bloco.isValid(); bloco = bloco.next()) {
        escreverParagrafo(bloco);
    }
    // This closes the group opened by {\rtf1 in the header.
    m_saida += "}\n";
    return m_saida;
}

// Collection and writing both use this lookup, which keeps every family passed to indexOf present
// in m_fontes.
QString EscritorRtf::familia(const QTextCharFormat& formato) const {
    const QStringList familias = formato.fontFamilies().toStringList();
    if (!familias.isEmpty() && !familias.front().isEmpty()) {
        return familias.front();
    }
    return m_documento.defaultFont().family();
}

int EscritorRtf::indiceCor(const QColor& cor) const {
    // The +1 skips the empty automatic entry at index 0 of the colour table.
    return static_cast<int>(m_cores.indexOf(cor)) + 1;
}

void EscritorRtf::coletarTabelas() {
    // The default family is added first so it is \f0, matching \deff0 in the header.
    m_fontes.append(m_documento.defaultFont().family());
    for (QTextBlock bloco = m_documento.begin(); bloco.isValid(); bloco = bloco.next()) {
        if (QTextList* lista = bloco.textList(); lista != nullptr && !m_listas.contains(lista)) {
            m_listas.append(lista);
        }
        for (auto it = bloco.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat formato = it.fragment().charFormat();
            if (const QString f = familia(formato); !m_fontes.contains(f)) {
                m_fontes.append(f);
            }
            for (const QBrush& pincel : {formato.foreground(), formato.background()}) {
                if (pincel.style() != Qt::NoBrush && !m_cores.contains(pincel.color())) {
                    m_cores.append(pincel.color());
                }
            }
        }
    }
}

void EscritorRtf::escreverCabecalho() {
    m_saida = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (qsizetype i = 0; i < m_fontes.size(); ++i) {
        // Font names go through escreverTexto so that braces and backslashes in them are escaped.
        m_saida += "{\\f" + numero(i) + "\\fnil\\fcharset0 ";
        escreverTexto(m_fontes[i]);
        m_saida += ";}";
    }
    // The ';' right after \colortbl is the empty automatic colour entry.
    m_saida += "}\n{\\colortbl;";
    for (const QColor& cor : m_cores) {
        m_saida += "\\red" + numero(cor.red()) + "\\green" + numero(cor.green()) + "\\blue" +
                   numero(cor.blue()) + ';';
    }
    m_saida += "}\n";
    escreverTabelaListas();
}

// One list definition per list of the document, its nine levels all of the
// list's kind, so that the list keeps its kind at whatever level it stands.
void EscritorRtf::escreverTabelaListas() {
    if (m_listas.isEmpty()) {
        return;
    }
    m_saida += "{\\*\\listtable";
    for (qsizetype i = 0; i < m_listas.size(); ++i) {
        const bool comMarcadores = marcadores(m_listas[i]);
        // Both listtemplateid and listid are i + 1, and the override table maps \ls i + 1 to
        // listid i + 1, so a paragraph's \lsN selects list N.
        m_saida += "\n{\\list\\listtemplateid" + numero(i + 1);
        for (int nivel = 0; nivel < 9; ++nivel) {
            // Each level indents one more indentWidth (level 2 gets three) and \fi-360 hangs the
            // marker to the left of the text.
            const QByteArray recuo =
                "\\fi-360\\li" + numero(twipsDePixels((nivel + 1) * m_documento.indentWidth()));
            if (comMarcadores) {
                // A bullet level: levelnfc23 with a one-character level text, the Unicode bullet.
                m_saida +=
                    "{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1\\levelfollow0"
                    "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}" +
                    recuo + '}';
            } else {
                // A numbered level: a two-character level text, the placeholder for this level's
                // number followed by '.', and levelnumbers saying the placeholder sits at position
                // 1.
                m_saida +=
                    "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1\\levelfollow0"
                    "{\\leveltext\\'02\\'" +
                    QByteArray::number(nivel, 16).rightJustified(2, '0') +
                    ".;}{\\levelnumbers\\'01;}" + recuo + '}';
            }
        }
        m_saida += "\\listid" + numero(i + 1) + '}';
    }
    m_saida += "}\n{\\*\\listoverridetable";
    for (qsizetype i = 0; i < m_listas.size(); ++i) {
        m_saida += "{\\listoverride\\listid" + numero(i + 1) + "\\listoverridecount0\\ls" +
                   numero(i + 1) + '}';
    }
    m_saida += "}\n";
}

void EscritorRtf::escreverParagrafo(const QTextBlock& bloco) {
    const QTextBlockFormat formato = bloco.blockFormat();
    // \pard\plain resets paragraph and character formatting, so nothing carries over from the
    // previous paragraph.
    m_saida += "\\pard\\plain";
    switch (formato.alignment() & Qt::AlignHorizontal_Mask) {
        case Qt::AlignRight:
            m_saida += "\\qr";
            break;
        case Qt::AlignHCenter:
            m_saida += "\\qc";
            break;
        case Qt::AlignJustify:
            m_saida += "\\qj";
            break;
        default:
            m_saida += "\\ql";
            break;
    }
    QTextList* lista = bloco.textList();
    // The left indent adds the block's margin, its indent levels and the list's indent levels, all
    // in pixels before conversion.
    double esquerda = formato.leftMargin() + formato.indent() * m_documento.indentWidth();
    if (lista != nullptr) {
        esquerda += lista->format().indent() * m_documento.indentWidth();
    }
    m_saida += "\\fi" + numero(twipsDePixels(formato.textIndent())) + "\\li" +
               numero(twipsDePixels(esquerda)) + "\\ri" +
               numero(twipsDePixels(formato.rightMargin())) + "\\sb" +
               numero(twipsDePixels(formato.topMargin())) + "\\sa" +
               numero(twipsDePixels(formato.bottomMargin()));
    if (formato.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
        m_saida += "\\pagebb";
    }
    // Each stop writes its kind word and then \tx with the position; a left stop needs no kind
    // word.
    for (const QTextOption::Tab& tab : formato.tabPositions()) {
        switch (tab.type) {
            case QTextOption::RightTab:
                m_saida += "\\tqr";
                break;
            case QTextOption::CenterTab:
                m_saida += "\\tqc";
                break;
            case QTextOption::DelimiterTab:
                m_saida += "\\tqdec";
                break;
            case QTextOption::LeftTab:
                break;
        }
        m_saida += "\\tx" + numero(twipsDePixels(tab.position));
    }
    if (lista != nullptr) {
        // Qt list indents start at 1 for the first level, mapped here to \ilvl 0 and clamped to
        // the nine levels of the list table.
        const int nivel = std::clamp(lista->format().indent() - 1, 0, 8);
        // The marker first, for readers that know no list table; then the list.
        if (marcadores(lista)) {
            m_saida += "{\\listtext\\'95\\tab}";
        } else {
            // itemNumber counts from 0, hence the + 1 in the visible number.
            m_saida += "{\\listtext " + numero(lista->itemNumber(bloco) + 1) + ".\\tab}";
        }
        m_saida += "\\ls" + numero(m_listas.indexOf(lista) + 1) + "\\ilvl" + numero(nivel);
    }
    // The space ends the last control word, so text starting with a letter or digit is not read as
    // part of it.
    m_saida += ' ';
    for (auto it = bloco.begin(); !it.atEnd(); ++it) {
        escreverFragmento(it.fragment());
    }
    m_saida += "\\par\n";
}

void EscritorRtf::escreverFragmento(const QTextFragment& fragmento) {
    const QTextCharFormat formato = fragmento.charFormat();
    // Each fragment gets its own group, so its character formatting ends with it.
    m_saida += '{';
    escreverFormatoCaractere(formato);
    if (formato.isImageFormat()) {
        const QTextImageFormat imagem = formato.toImageFormat();
        // Each character of an image fragment is one image, so one picture is written per
        // character.
        for (qsizetype i = 0; i < fragmento.length(); ++i) {
            escreverImagem(imagem);
        }
    } else {
        m_saida += ' ';
        escreverTexto(fragmento.text());
    }
    m_saida += '}';
}

void EscritorRtf::escreverFormatoCaractere(const QTextCharFormat& formato) {
    m_saida += "\\f" + numero(m_fontes.indexOf(familia(formato)));
    double pontos = formato.fontPointSize();
    if (pontos <= 0) {
        pontos = m_documento.defaultFont().pointSizeF();
    }
    if (pontos <= 0) {
        pontos = 12;
    }
    // \fs is in half points: 10.5 pt gives 21.
    m_saida += "\\fs" + numero(std::lround(pontos * 2));
    // DemiBold and any heavier weight are written as bold.
    if (formato.fontWeight() >= QFont::DemiBold) m_saida += "\\b";
    if (formato.fontItalic()) m_saida += "\\i";
    if (formato.fontUnderline()) m_saida += "\\ul";
    if (formato.fontStrikeOut()) m_saida += "\\strike";
    if (formato.verticalAlignment() == QTextCharFormat::AlignSuperScript) m_saida += "\\super";
    if (formato.verticalAlignment() == QTextCharFormat::AlignSubScript) m_saida += "\\sub";
    if (formato.foreground().style() != Qt::NoBrush) {
        m_saida += "\\cf" + numero(indiceCor(formato.foreground().color()));
    }
    if (formato.background().style() != Qt::NoBrush) {
        // The background uses the same colour table as the foreground.
        m_saida += "\\highlight" + numero(indiceCor(formato.background().color()));
    }
}

void EscritorRtf::escreverImagem(const QTextImageFormat& formato) {
    // The picture is re-encoded as PNG and written as hex; \picw/\pich are its pixel size and the
    // goal sizes are twips from the format's size, or from the image's own size when the format
    // sets none.
    const QVariant recurso =
        m_documento.resource(QTextDocument::ImageResource, QUrl(formato.name()));
    QImage imagem = recurso.value<QImage>();
    if (imagem.isNull()) {
        return;  // only the pictures the document holds can be written
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!imagem.save(&buffer, "PNG")) {
        return;
    }
    const double largura = formato.width() > 0 ? formato.width() : imagem.width();
    const double altura = formato.height() > 0 ? formato.height() : imagem.height();
    m_saida += "{\\pict\\pngblip\\picw" + numero(imagem.width()) + "\\pich" +
               numero(imagem.height()) + "\\picwgoal" + numero(twipsDePixels(largura)) +
               "\\pichgoal" + numero(twipsDePixels(altura)) + '\n';
    const QByteArray hex = png.toHex();
    // Readers ignore line breaks inside hex data; the data is cut into lines of 128 characters.
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        m_saida += hex.mid(i, 128) + '\n';
    }
    m_saida += '}';
}

// Characters of Windows-1252 as \'hh, every other one as \uN with '?' for
// readers that know no Unicode; a line break inside the paragraph is \line.
void EscritorRtf::escreverTexto(const QString& texto) {
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            m_saida += '\\';
            m_saida += static_cast<char>(u);
        } else if (u == u'\t') {
            m_saida += "\\tab ";
        } else if (u == 0x2028 || u == 0x2029) {
            m_saida += "\\line ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            m_saida += static_cast<char>(u);
        } else if (texto::representavelEmWindows1252(QString(c))) {
            const QByteArray byte = texto::paraWindows1252(QString(c));
            // The single Windows-1252 byte is written as two hex digits after \'.
            m_saida += "\\'" + byte.toHex();
        } else {
            m_saida += "\\u" + numero(static_cast<int16_t>(u)) + '?';
        }
    }
}

}  // namespace rh::rtf
