#pragma once

#include <QWidget>

namespace rh::reports {

// The ruler above the editor's text: three markers a user drags to set the
// current paragraph's indents (first line, left, right). Positions are
// pixels of the text area; the editor sets them from the paragraph and
// receives the new indents when a dragged marker is released.
class ReguaTexto : public QWidget {
    Q_OBJECT
public:
    enum class Marcador { Nenhum, PrimeiraLinha, Esquerda, Direita };

    explicit ReguaTexto(QWidget* parent = nullptr);

    // Indents of a paragraph, in pixels: the first line starts at
    // esquerda + primeiraLinha; the right indent is measured from the right edge.
    struct Recuos {
        double primeiraLinha = 0;
        double esquerda = 0;
        double direita = 0;
        bool operator==(const Recuos&) const = default;
    };

    void defineRecuos(const Recuos& recuos);
    const Recuos& recuos() const { return m_recuos; }
    // Where the text's left edge lies on the ruler and how wide it is.
    void defineAreaTexto(double origem, double largura);

    // Where each marker stands, in the ruler's pixels.
    double posicao(Marcador marcador) const;
    // The marker a press at x would take, if any.
    Marcador marcadorEm(double x) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // A dragged marker was released: the indents it leaves.
    void recuosAlterados(const ReguaTexto::Recuos& recuos);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    void moverPara(Marcador marcador, double x);

    Recuos m_recuos;
    double m_origem = 0;
    double m_larguraTexto = 0;
    Marcador m_arrastando = Marcador::Nenhum;
};

}  // namespace rh::reports
