#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "platform/relatorio/EstiloTexto.h"

namespace rh::relatorio {

class Banda;

// One labelled box of a printed form: its caption small at the top, below it
// the values of its fields side by side (none: a box to be filled by hand).
struct Quadro {
    QString rotulo;
    QStringList campos;
    double peso = 1;  // share of the row's width
    QString formato;  // display format of the fields
    bool maiusculas = false;
};

// Lays labelled boxes out in rows across a band, as the registration sheets
// print them: each row as wide as the form, its boxes sharing the width by
// weight. Values wrap inside their box and shrink until they fit, so a long
// name never runs over its neighbour.
class QuadrosFormulario {
public:
    QuadrosFormulario(Banda& banda, double esquerda, double topo, double largura);

    void setEstiloRotulo(const EstiloTexto& estilo) { m_estiloRotulo = estilo; }
    void setEstiloValor(const EstiloTexto& estilo) { m_estiloValor = estilo; }

    // A row of boxes `altura` mm tall below the previous one.
    void linha(const QList<Quadro>& quadros, double altura);
    // Leaves `mm` of blank space below the last row.
    void espaco(double mm) { m_topo += mm; }
    // A caption over the whole width (a section title), `altura` mm tall.
    void titulo(const QString& texto, double altura, const EstiloTexto& estilo);

    double topo() const { return m_topo; }  // where the next row starts
    double largura() const { return m_largura; }

    static constexpr double kAlturaRotulo = 2.6;  // mm, the caption's strip

private:
    Banda& m_banda;
    double m_esquerda;
    double m_topo;
    double m_largura;
    EstiloTexto m_estiloRotulo;
    EstiloTexto m_estiloValor;
};

}  // namespace rh::relatorio
