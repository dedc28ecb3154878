/*
 * Builds a comparable summary of a QTextDocument for the RTF tests, and a sample document for
 * round trips. descrever walks each block and reduces its format and fragments to the plain
 * Paragrafo and Trecho values, so that two documents compare with == and print readably through
 * the operator<< overloads. Measures go through twips, which rounds to tens so that small
 * conversion differences between readers do not matter. preencherDocumentoFormatado builds its
 * content through a single QTextCursor, so the order of its inserts is the order of the
 * paragraphs.
 */
#include "DescricaoDocumento.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

#include <cmath>
#include <ostream>

namespace rh::testes {

namespace {

// Qt measures in pixels at 15 twips each; e.g. 37.8 px is 567 twips, then 56.7 tens, rounded to
// 57, gives 570, and 75.6 px gives 1134 and then 1130.
int twips(double pixels) {
    return static_cast<int>(std::lround(pixels * 15 / 10.0)) * 10;
}

// Only the horizontal bits count; a value that matches none of the three cases, including a plain
// left, leading or no alignment, reads as "esquerda".
std::string alinhamento(Qt::Alignment a) {
    switch (a & Qt::AlignHorizontal_Mask) {
        case Qt::AlignRight:
            return "direita";
        case Qt::AlignHCenter:
            return "centro";
        case Qt::AlignJustify:
            return "justificado";
        default:
            return "esquerda";
    }
}

// The size and family fall back to the document's default font when the run sets none, so an
// explicit value equal to the default compares equal to an unset one.
Trecho trecho(const QTextCharFormat& f, const QTextDocument& documento) {
    Trecho t;
    // Any weight from DemiBold up counts as bold.
    t.negrito = f.fontWeight() >= QFont::DemiBold;
    t.italico = f.fontItalic();
    t.sublinhado = f.fontUnderline();
    t.pontos = f.fontPointSize() > 0 ? f.fontPointSize() : documento.defaultFont().pointSizeF();
    const QStringList familias = f.fontFamilies().toStringList();
    t.fonte =
        (familias.isEmpty() ? documento.defaultFont().family() : familias.front()).toStdString();
    // The colour is left empty unless a foreground brush is set, matching the empty "automatic"
    // colour of Trecho.
    if (f.foreground().style() != Qt::NoBrush) {
        t.cor = f.foreground().color().name().toStdString();
    }
    return t;
}

}  // namespace

std::string Paragrafo::texto() const {
    std::string s;
    for (const Trecho& t : trechos) s += t.texto;
    return s;
}

// The left indent adds the list's indent levels times the document's indentWidth to the block
// margin, e.g. one level at a width of 40 px adds 600 twips.
std::vector<Paragrafo> descrever(const QTextDocument& documento) {
    std::vector<Paragrafo> paragrafos;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        Paragrafo p;
        p.alinhamento = alinhamento(f.alignment());
        double esquerda = f.leftMargin();
        if (QTextList* lista = b.textList()) {
            const auto estilo = lista->format().style();
            // Disc, circle and square styles count as bullets; every other list style counts as
            // numbered.
            p.lista = estilo == QTextListFormat::ListDisc ||
                              estilo == QTextListFormat::ListCircle ||
                              estilo == QTextListFormat::ListSquare
                          ? "marcadores"
                          : "numerada";
            esquerda += lista->format().indent() * documento.indentWidth();
        }
        p.recuoPrimeira = twips(f.textIndent());
        p.recuoEsquerdo = twips(esquerda);
        p.recuoDireito = twips(f.rightMargin());
        p.espacoAntes = twips(f.topMargin());
        p.espacoDepois = twips(f.bottomMargin());
        // Fragments that differ only in text are merged into the previous run; the copy of the
        // previous run takes the new text so that == compares only the format fields.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            Trecho t = trecho(it.fragment().charFormat(), documento);
            t.texto = it.fragment().text().toStdString();
            if (!p.trechos.empty()) {
                Trecho anterior = p.trechos.back();
                anterior.texto = t.texto;
                if (anterior == t) {
                    p.trechos.back().texto += t.texto;
                    continue;
                }
            }
            p.trechos.push_back(t);
        }
        paragrafos.push_back(p);
    }
    return paragrafos;
}

// One string per block, with line separators inside a block kept in its text.
std::vector<std::string> textos(const QTextDocument& documento) {
    std::vector<std::string> v;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        v.push_back(b.text().toStdString());
    }
    return v;
}

void preencherDocumentoFormatado(QTextDocument& documento) {
    // The cursor starts in the document's first block, so setBlockFormat formats that block
    // instead of adding a new one.
    QTextCursor cursor(&documento);
    const auto formato = [](double pontos, QFont::Weight peso = QFont::Normal) {
        QTextCharFormat f;
        f.setFontFamilies({QStringLiteral("Liberation Serif")});
        f.setFontPointSize(pontos);
        f.setFontWeight(peso);
        return f;
    };
    QTextBlockFormat titulo;
    titulo.setAlignment(Qt::AlignHCenter);
    titulo.setTopMargin(16);
    titulo.setBottomMargin(8);
    cursor.setBlockFormat(titulo);
    cursor.insertText(QStringLiteral("DECLARAÇÃO"), formato(16, QFont::Bold));

    QTextBlockFormat corpo;
    corpo.setAlignment(Qt::AlignJustify);
    corpo.setTextIndent(37.8);
    // 37.8 px is 567 twips (1 cm), 75.6 px twice that.
    corpo.setLeftMargin(75.6);
    corpo.setRightMargin(37.8);
    cursor.insertBlock(corpo);
    cursor.insertText(QStringLiteral("Declaramos que "), formato(12));
    cursor.insertText(QStringLiteral("José D'Ávila"), formato(12, QFont::Bold));
    cursor.insertText(QStringLiteral(" é "), formato(12));
    QTextCharFormat italico = formato(12);
    italico.setFontItalic(true);
    cursor.insertText(QStringLiteral("servidor"), italico);
    cursor.insertText(QStringLiteral(" "), formato(12));
    QTextCharFormat sublinhado = formato(12);
    sublinhado.setFontUnderline(true);
    cursor.insertText(QStringLiteral("ativo"), sublinhado);
    cursor.insertText(QStringLiteral(", com {chaves} e \\barra: "), formato(12));
    QTextCharFormat vermelho = formato(12);
    vermelho.setForeground(QColor(0xc0, 0, 0));
    cursor.insertText(QStringLiteral("€ 1.234,56 “pago”"), vermelho);
    cursor.insertText(QStringLiteral(" – 日本 Ω ção"), formato(12));

    QTextBlockFormat direita;
    direita.setAlignment(Qt::AlignRight);
    direita.setTopMargin(12);
    cursor.insertBlock(direita);
    // QChar::LineSeparator breaks the line inside the same block, so this stays one paragraph.
    cursor.insertText(QStringLiteral("Cidade Marven – MG") + QChar::LineSeparator +
                          QStringLiteral("13 de dezembro de 2026"),
                      formato(10));

    QTextBlockFormat item;
    // The first item is written as a plain block, and createList then turns the block holding the
    // cursor into the list's first item.
    cursor.insertBlock(item);
    cursor.insertText(QStringLiteral("primeiro marcador"), formato(12));
    QTextListFormat marcadores;
    marcadores.setStyle(QTextListFormat::ListDisc);
    marcadores.setIndent(1);
    QTextList* listaMarcadores = cursor.createList(marcadores);
    cursor.insertBlock(item);
    cursor.insertText(QStringLiteral("segundo marcador"), formato(12));
    // Each later item is joined to its list explicitly through add.
    listaMarcadores->add(cursor.block());
    // A block with an empty format so that the numbered list starts outside the bulleted one.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText(QStringLiteral("primeiro número"), formato(12));
    QTextListFormat numeros;
    numeros.setStyle(QTextListFormat::ListDecimal);
    numeros.setIndent(1);
    QTextList* listaNumeros = cursor.createList(numeros);
    cursor.insertBlock(item);
    cursor.insertText(QStringLiteral("segundo número"), formato(12));
    listaNumeros->add(cursor.block());

    QTextBlockFormat tabulado;
    // 96 px is 1440 twips, one inch.
    tabulado.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab)});
    cursor.insertBlock(tabulado);
    cursor.insertText(QStringLiteral("Nome:\tValor"), formato(12));
}

std::ostream& operator<<(std::ostream& saida, const Trecho& t) {
    return saida << "[\"" << t.texto << "\" " << (t.negrito ? "N" : "") << (t.italico ? "I" : "")
                 << (t.sublinhado ? "S" : "") << ' ' << t.pontos << "pt " << t.fonte << ' ' << t.cor
                 << ']';
}

// fi, li, ri, sb and sa label the first-line, left and right indents and the space before and
// after, all in twips.
std::ostream& operator<<(std::ostream& saida, const Paragrafo& p) {
    saida << '{' << p.alinhamento << " fi" << p.recuoPrimeira << " li" << p.recuoEsquerdo << " ri"
          << p.recuoDireito << " sb" << p.espacoAntes << " sa" << p.espacoDepois << ' ' << p.lista;
    for (const Trecho& t : p.trechos) saida << ' ' << t;
    return saida << '}';
}

}  // namespace rh::testes
