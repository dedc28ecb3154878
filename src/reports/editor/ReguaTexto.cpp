#include "reports/editor/ReguaTexto.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace rh::reports {

namespace {
constexpr double kAlcance = 5;  // pixels either side of a marker that take it
constexpr double kMinimo = 10;  // the text keeps at least this width between markers
constexpr int kAltura = 22;
}  // namespace

ReguaTexto::ReguaTexto(QWidget* parent) : QWidget(parent) {
    setMinimumHeight(kAltura);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMouseTracking(false);
}

QSize ReguaTexto::sizeHint() const {
    return {400, kAltura};
}

void ReguaTexto::defineRecuos(const Recuos& recuos) {
    if (m_arrastando != Marcador::Nenhum) return;  // the user's drag wins
    m_recuos = recuos;
    update();
}

void ReguaTexto::defineAreaTexto(double origem, double largura) {
    m_origem = origem;
    m_larguraTexto = largura;
    update();
}

double ReguaTexto::posicao(Marcador marcador) const {
    switch (marcador) {
        case Marcador::PrimeiraLinha:
            return m_origem + m_recuos.esquerda + m_recuos.primeiraLinha;
        case Marcador::Esquerda:
            return m_origem + m_recuos.esquerda;
        case Marcador::Direita:
            return m_origem + m_larguraTexto - m_recuos.direita;
        case Marcador::Nenhum:
            break;
    }
    return -1;
}

ReguaTexto::Marcador ReguaTexto::marcadorEm(double x) const {
    // The right marker first, then the first-line marker over the left one
    // (they share a place when the first line is not indented; the lower
    // half of the ruler takes the left marker, see mousePressEvent).
    Marcador melhor = Marcador::Nenhum;
    double distancia = kAlcance + 1;
    for (Marcador m : {Marcador::Direita, Marcador::PrimeiraLinha, Marcador::Esquerda}) {
        const double d = std::abs(posicao(m) - x);
        if (d <= kAlcance && d < distancia) {
            melhor = m;
            distancia = d;
        }
    }
    return melhor;
}

void ReguaTexto::moverPara(Marcador marcador, double x) {
    const double limiteDireito = m_origem + m_larguraTexto;
    switch (marcador) {
        case Marcador::PrimeiraLinha: {
            const double primeira =
                std::clamp(x, m_origem, limiteDireito - m_recuos.direita - kMinimo);
            m_recuos.primeiraLinha = primeira - m_origem - m_recuos.esquerda;
            break;
        }
        case Marcador::Esquerda: {
            // The first line keeps its place on the page: its indent is
            // relative to the left one.
            const double primeira = posicao(Marcador::PrimeiraLinha);
            const double esquerda =
                std::clamp(x, m_origem, limiteDireito - m_recuos.direita - kMinimo);
            m_recuos.esquerda = esquerda - m_origem;
            m_recuos.primeiraLinha = primeira - esquerda;
            break;
        }
        case Marcador::Direita: {
            const double maisADireita =
                std::max(posicao(Marcador::Esquerda), posicao(Marcador::PrimeiraLinha));
            const double direita = std::clamp(x, maisADireita + kMinimo, limiteDireito);
            m_recuos.direita = limiteDireito - direita;
            break;
        }
        case Marcador::Nenhum:
            return;
    }
    update();
}

void ReguaTexto::mousePressEvent(QMouseEvent* evento) {
    const double x = evento->position().x();
    Marcador m = marcadorEm(x);
    // First-line and left markers on one spot: the upper half takes the
    // first line, the lower half the left indent, as their triangles are drawn.
    if ((m == Marcador::PrimeiraLinha || m == Marcador::Esquerda) &&
        std::abs(posicao(Marcador::PrimeiraLinha) - posicao(Marcador::Esquerda)) <= kAlcance)
        m = evento->position().y() < height() / 2.0 ? Marcador::PrimeiraLinha : Marcador::Esquerda;
    m_arrastando = m;
}

void ReguaTexto::mouseMoveEvent(QMouseEvent* evento) {
    if (m_arrastando != Marcador::Nenhum) moverPara(m_arrastando, evento->position().x());
}

void ReguaTexto::mouseReleaseEvent(QMouseEvent* evento) {
    if (m_arrastando == Marcador::Nenhum) return;
    moverPara(m_arrastando, evento->position().x());
    m_arrastando = Marcador::Nenhum;
    Q_EMIT recuosAlterados(m_recuos);
}

void ReguaTexto::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(m_origem, 2, m_larguraTexto, height() - 4);
    p.fillRect(rect(), palette().window());
    p.fillRect(area, palette().base());
    p.setPen(palette().color(QPalette::WindowText));
    // A tick every quarter inch (24 px), longer every inch.
    for (int i = 0; m_origem + i * 24 <= m_origem + m_larguraTexto; ++i) {
        const double x = m_origem + i * 24;
        const double comprimento = i % 4 == 0 ? 6 : 3;
        p.drawLine(QPointF(x, height() / 2.0 - comprimento / 2),
                   QPointF(x, height() / 2.0 + comprimento / 2));
    }
    p.setBrush(palette().color(QPalette::Highlight));
    const auto triangulo = [&](double x, bool paraBaixo) {
        const double topo = paraBaixo ? 0 : height() / 2.0;
        const double base = paraBaixo ? height() / 2.0 : height();
        QPolygonF t;
        if (paraBaixo)
            t << QPointF(x - 4, topo) << QPointF(x + 4, topo) << QPointF(x, base);
        else
            t << QPointF(x - 4, base) << QPointF(x + 4, base) << QPointF(x, topo);
        p.drawPolygon(t);
    };
    triangulo(posicao(Marcador::PrimeiraLinha), true);
    triangulo(posicao(Marcador::Esquerda), false);
    triangulo(posicao(Marcador::Direita), false);
}

}  // namespace rh::reports
