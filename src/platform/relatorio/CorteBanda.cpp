/*
 * Finds where a generated band can be cut to fit a page and splits it there. Each primitive yields
 * vertical spans that a cut must not cross: text lines, a rotated text's whole box, a picture, a
 * bar code's bars. pontoDeCorte raises the cut until it crosses none. dividir then sends each
 * primitive to the upper band or to the lower band moved up by the cut. Both functions share the
 * kFolga tolerance, so a span that pontoDeCorte treats as uncrossed is also kept whole by dividir.
 */
#include "platform/relatorio/CorteBanda.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <vector>

namespace rh::relatorio::CorteBanda {

namespace {

constexpr double kFolga = 0.01;  // reference units: a line ending exactly at the cut stays above

// A vertical span, top and bottom in reference units from the band's top.
struct Faixa {
    double topo, base;
};

// The lines of a plain text, relative to the band.
std::vector<Faixa> linhasTexto(const PrimitivaTexto& p) {
    std::vector<Faixa> faixas;
    faixas.reserve(static_cast<std::size_t>(p.linhas.size()));
    const double inicio = p.retangulo.top() + p.topoTexto;
    for (int i = 0; i < p.linhas.size(); ++i) {
        faixas.push_back({inicio + i * p.alturaLinha, inicio + (i + 1) * p.alturaLinha});
    }
    return faixas;
}

// The lines of a rich text still to print, relative to the band.
std::vector<Faixa> linhasTextoRico(const PrimitivaTextoRico& p) {
    std::vector<Faixa> faixas;
    QAbstractTextDocumentLayout* layout = p.documento->documentLayout();
    // deslocamento is how much of the document earlier cuts already printed, so subtracting it
    // puts the document's own y = 0 that far above the box.
    const double origem = p.retangulo.top() - p.deslocamento;
    for (QTextBlock bloco = p.documento->begin(); bloco.isValid(); bloco = bloco.next()) {
        const QRectF caixa = layout->blockBoundingRect(bloco);
        const QTextLayout* linhas = bloco.layout();
        // A block without a layout has no lines to protect.
        if (!linhas) continue;
        for (int i = 0; i < linhas->lineCount(); ++i) {
            const QTextLine linha = linhas->lineAt(i);
            const double topo = origem + caixa.top() + linha.y();
            const double base = topo + linha.height();
            // Lines ending at or above the box top (within kFolga) were printed before and are
            // left out.
            if (base > p.retangulo.top() + kFolga) faixas.push_back({topo, base});
        }
    }
    return faixas;
}

// What a cut at `corte` must not cross in this primitive.
std::vector<Faixa> indivisiveis(const Primitiva& primitiva) {
    return std::visit(
        [](const auto& p) -> std::vector<Faixa> {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, PrimitivaTexto>) {
                // Rotated text runs across its lines, so its whole box is one indivisible span.
                if (p.girado90) return {{p.retangulo.top(), p.retangulo.bottom()}};
                return linhasTexto(p);
            } else if constexpr (std::is_same_v<T, PrimitivaTextoRico>) {
                return linhasTextoRico(p);
            } else if constexpr (std::is_same_v<T, PrimitivaImagem>) {
                return {{p.retangulo.top(), p.retangulo.bottom()}};
            } else if constexpr (std::is_same_v<T, PrimitivaBarras>) {
                if (p.barras.isEmpty()) return {};
                QRectF limites;
                // The bounding box of all the bars is taken as a single span.
                for (const QRectF& barra : p.barras) limites |= barra;
                return {{limites.top(), limites.bottom()}};
            } else {
                return {};  // rules and frames are drawn in two pieces
            }
        },
        primitiva);
}

// Cuts a rectangle at `corte`: the piece above, and the piece below moved up.
std::pair<QRectF, QRectF> cortarRetangulo(const QRectF& r, double corte) {
    QRectF acima = r, abaixo = r;
    acima.setBottom(corte);
    abaixo.setTop(corte);
    // A rectangle from 20 to 50 cut at 30 gives an upper piece from 20 to 30 and a lower one from
    // 0 to 20.
    abaixo.translate(0, -corte);
    return {acima, abaixo};
}

void dividirTexto(const PrimitivaTexto& p, double corte, BandaGerada& acima, BandaGerada& abaixo) {
    const std::vector<Faixa> faixas = linhasTexto(p);
    int ficam = 0;
    while (ficam < static_cast<int>(faixas.size()) && faixas[ficam].base <= corte + kFolga) ++ficam;
    if (ficam > 0) {
        PrimitivaTexto parte = p;
        parte.linhas = p.linhas.mid(0, ficam);
        parte.justificar = p.justificar.mid(0, ficam);
        // The upper piece's box ends at the cut, or at its own bottom if that is higher.
        parte.retangulo.setBottom(std::min(p.retangulo.bottom(), corte));
        acima.primitivas.emplace_back(std::move(parte));
    }
    if (ficam < p.linhas.size()) {
        PrimitivaTexto parte = p;
        parte.linhas = p.linhas.mid(ficam);
        parte.justificar = p.justificar.mid(ficam);
        // The continuation starts where its first remaining line began, moved up by the cut, and
        // is clamped at 0.
        const double topo = std::max(0.0, faixas[ficam].topo - corte);
        parte.retangulo.setTop(topo);
        // The box keeps room for every remaining line, or for the original box's remainder if that
        // is taller. topoTexto is reset because the first line now sits at the box top.
        parte.retangulo.setBottom(
            std::max(topo + parte.linhas.size() * p.alturaLinha, p.retangulo.bottom() - corte));
        parte.topoTexto = 0;
        abaixo.primitivas.emplace_back(std::move(parte));
    }
}

void dividirLinha(const PrimitivaLinha& p, double corte, BandaGerada& acima, BandaGerada& abaixo) {
    const QLineF& l = p.linha;
    const double alto = std::min(l.y1(), l.y2()), baixo = std::max(l.y1(), l.y2());
    // A rule wholly above the cut (within kFolga) stays unchanged; a rule wholly below only moves
    // up by the cut.
    if (baixo <= corte + kFolga) {
        acima.primitivas.emplace_back(p);
        return;
    }
    if (alto >= corte - kFolga) {
        PrimitivaLinha parte = p;
        parte.linha.translate(0, -corte);
        abaixo.primitivas.emplace_back(parte);
        return;
    }
    // A rule across the cut: the point where it meets the cut ends one piece
    // and starts the other.
    const double t = (corte - l.y1()) / (l.y2() - l.y1());
    const QPointF meio = l.pointAt(t);
    const QPointF& superior = l.y1() < l.y2() ? l.p1() : l.p2();
    const QPointF& inferior = l.y1() < l.y2() ? l.p2() : l.p1();
    PrimitivaLinha parteAcima = p, parteAbaixo = p;
    parteAcima.linha = QLineF(superior, meio);
    parteAbaixo.linha = QLineF(meio, inferior).translated(0, -corte);
    acima.primitivas.emplace_back(parteAcima);
    abaixo.primitivas.emplace_back(parteAbaixo);
}

}  // namespace

double pontoDeCorte(const BandaGerada& banda, double espaco) {
    std::vector<Faixa> faixas;
    for (const Primitiva& primitiva : banda.primitivas) {
        std::vector<Faixa> desta = indivisiveis(primitiva);
        faixas.insert(faixas.end(), desta.begin(), desta.end());
    }
    // The cut starts at the available space, or at the band's height when the whole band fits.
    double corte = std::min(espaco, banda.altura);
    // Raising the cut above one line may cross another (cells side by side):
    // repeat until no line is crossed.
    for (bool mudou = true; mudou && corte > 0;) {
        mudou = false;
        for (const Faixa& f : faixas) {
            // A span that only touches the cut within kFolga does not count as crossed.
            if (f.topo < corte - kFolga && f.base > corte + kFolga) {
                corte = std::max(0.0, f.topo);
                mudou = true;
            }
        }
    }
    return corte;
}

std::pair<BandaGerada, BandaGerada> dividir(const BandaGerada& banda, double corte) {
    // Both halves copy every other field of the band, such as type and group data, then receive
    // their own primitives and heights.
    BandaGerada acima = banda, abaixo = banda;
    acima.primitivas.clear();
    abaixo.primitivas.clear();
    acima.altura = corte;
    abaixo.altura = std::max(0.0, banda.altura - corte);
    for (const Primitiva& primitiva : banda.primitivas) {
        std::visit(
            [&](const auto& p) {
                using T = std::decay_t<decltype(p)>;
                if constexpr (std::is_same_v<T, PrimitivaTexto>) {
                    // Rotated plain text falls through and is moved whole.
                    if (!p.girado90) {
                        dividirTexto(p, corte, acima, abaixo);
                        return;
                    }
                } else if constexpr (std::is_same_v<T, PrimitivaLinha>) {
                    dividirLinha(p, corte, acima, abaixo);
                    return;
                } else if constexpr (std::is_same_v<T, PrimitivaTextoRico> ||
                                     std::is_same_v<T, PrimitivaRetangulo>) {
                    // A rich text or frame crossing the cut is clipped. The lower rich-text piece
                    // adds the height already shown to deslocamento: with its top at 20, a cut at
                    // 30 and deslocamento 0, it resumes from 10.
                    if (p.retangulo.top() < corte - kFolga &&
                        p.retangulo.bottom() > corte + kFolga) {
                        auto [r1, r2] = cortarRetangulo(p.retangulo, corte);
                        T parteAcima = p, parteAbaixo = p;
                        parteAcima.retangulo = r1;
                        parteAbaixo.retangulo = r2;
                        if constexpr (std::is_same_v<T, PrimitivaTextoRico>) {
                            parteAbaixo.deslocamento = p.deslocamento + (corte - p.retangulo.top());
                        }
                        acima.primitivas.emplace_back(std::move(parteAcima));
                        abaixo.primitivas.emplace_back(std::move(parteAbaixo));
                        return;
                    }
                }
                // Whole pieces go to the side where they start.
                const std::vector<Faixa> faixas = indivisiveis(primitiva);
                double topo = 0;
                if constexpr (std::is_same_v<T, PrimitivaBarras>) {
                    topo = faixas.empty() ? 0.0 : faixas.front().topo;
                } else if constexpr (!std::is_same_v<T, PrimitivaLinha>) {
                    topo = p.retangulo.top();
                }
                // A piece that starts above the cut goes wholly to the upper band even if it
                // reaches past the cut.
                if (topo < corte - kFolga) {
                    acima.primitivas.emplace_back(primitiva);
                } else {
                    Primitiva copia = primitiva;
                    // The copy moves up by the cut so that the lower band starts at 0.
                    deslocar(copia, QPointF(0, -corte));
                    abaixo.primitivas.emplace_back(std::move(copia));
                }
            },
            primitiva);
    }
    return {std::move(acima), std::move(abaixo)};
}

}  // namespace rh::relatorio::CorteBanda
