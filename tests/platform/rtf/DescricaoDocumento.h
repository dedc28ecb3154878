#pragma once

#include <QString>
#include <QTextDocument>

#include <string>
#include <vector>

namespace rh::testes {

// What a reader of a template sees of one run of equal character format.
struct Trecho {
    std::string texto;
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;
    double pontos = 0;
    std::string fonte;
    std::string cor;  // "#rrggbb", empty for the automatic colour

    bool operator==(const Trecho&) const = default;
};

// What a reader sees of one paragraph: measures in twips, rounded to 10 so
// that the rounding of other programs does not count.
struct Paragrafo {
    std::string alinhamento;  // "esquerda", "direita", "centro", "justificado"
    int recuoPrimeira = 0;
    int recuoEsquerdo = 0;
    int recuoDireito = 0;
    int espacoAntes = 0;
    int espacoDepois = 0;
    std::string lista;  // "", "marcadores", "numerada"
    std::vector<Trecho> trechos;

    std::string texto() const;
    bool operator==(const Paragrafo&) const = default;
};

// Paragraphs of the document with their runs; runs of equal format that the
// document keeps apart are joined.
std::vector<Paragrafo> descrever(const QTextDocument& documento);

std::vector<std::string> textos(const QTextDocument& documento);

// A template as the editor makes them: a centred bold title, a justified
// paragraph with first-line, left and right indents and runs of bold,
// italic, underline, colour and characters inside and outside
// Windows-1252, a right-aligned smaller paragraph with a line break, a
// bulleted and a numbered list, tab stops.
void preencherDocumentoFormatado(QTextDocument& documento);

std::ostream& operator<<(std::ostream& saida, const Trecho& trecho);
std::ostream& operator<<(std::ostream& saida, const Paragrafo& paragrafo);

}  // namespace rh::testes
