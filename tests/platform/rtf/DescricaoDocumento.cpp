#include "DescricaoDocumento.h"

#include <QTextBlock>
#include <QTextList>

#include <cmath>
#include <ostream>

namespace rh::testes {

namespace {

int twips(double pixels) {
    return static_cast<int>(std::lround(pixels * 15 / 10.0)) * 10;
}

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

Trecho trecho(const QTextCharFormat& f, const QTextDocument& documento) {
    Trecho t;
    t.negrito = f.fontWeight() >= QFont::DemiBold;
    t.italico = f.fontItalic();
    t.sublinhado = f.fontUnderline();
    t.pontos = f.fontPointSize() > 0 ? f.fontPointSize() : documento.defaultFont().pointSizeF();
    const QStringList familias = f.fontFamilies().toStringList();
    t.fonte =
        (familias.isEmpty() ? documento.defaultFont().family() : familias.front()).toStdString();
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

std::vector<Paragrafo> descrever(const QTextDocument& documento) {
    std::vector<Paragrafo> paragrafos;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        Paragrafo p;
        p.alinhamento = alinhamento(f.alignment());
        double esquerda = f.leftMargin();
        if (QTextList* lista = b.textList()) {
            const auto estilo = lista->format().style();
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

std::vector<std::string> textos(const QTextDocument& documento) {
    std::vector<std::string> v;
    for (QTextBlock b = documento.begin(); b.isValid(); b = b.next()) {
        v.push_back(b.text().toStdString());
    }
    return v;
}

std::ostream& operator<<(std::ostream& saida, const Trecho& t) {
    return saida << "[\"" << t.texto << "\" " << (t.negrito ? "N" : "") << (t.italico ? "I" : "")
                 << (t.sublinhado ? "S" : "") << ' ' << t.pontos << "pt " << t.fonte << ' ' << t.cor
                 << ']';
}

std::ostream& operator<<(std::ostream& saida, const Paragrafo& p) {
    saida << '{' << p.alinhamento << " fi" << p.recuoPrimeira << " li" << p.recuoEsquerdo << " ri"
          << p.recuoDireito << " sb" << p.espacoAntes << " sa" << p.espacoDepois << ' ' << p.lista;
    for (const Trecho& t : p.trechos) saida << ' ' << t;
    return saida << '}';
}

}  // namespace rh::testes
