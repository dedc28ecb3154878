/*
 * Shows one page of a generated Documento at a zoom factor. Its size is the page's millimetre size
 * converted through the screen's logical DPI and multiplied by the zoom, and painting applies the
 * same scale so PintorPagina draws in millimetres; setZoom resizes and repaints, while setPagina
 * only repaints.
 */
#include "platform/relatorio/WidgetPagina.h"

#include "platform/relatorio/Documento.h"
#include "platform/relatorio/PintorPagina.h"
#include "platform/relatorio/Unidades.h"

#include <QPainter>

namespace rh::relatorio {

WidgetPagina::WidgetPagina(std::shared_ptr<const Documento> documento, QWidget* parent)
    : QWidget(parent), m_documento(std::move(documento)) {
    // Opaque painting is declared because paintEvent fills its whole rectangle with white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(sizeHint());
}

void WidgetPagina::setPagina(int indice) {
    m_pagina = indice;
    update();
}

void WidgetPagina::setZoom(double zoom) {
    m_zoom = zoom;
    resize(sizeHint());
    update();
}

QSizeF WidgetPagina::tamanhoNatural() const {
    const QSizeF mm = m_documento->configuracao.tamanhoMm();
    return QSizeF(mm.width() * logicalDpiX() / Unidades::kMmPorPolegada,
                  mm.height() * logicalDpiY() / Unidades::kMmPorPolegada);
}

QSize WidgetPagina::sizeHint() const {
    // For example, a 210 mm wide page at 96 dpi is about 794 px, so a zoom of 1.5 gives about 1191
    // px.
    return (tamanhoNatural() * m_zoom).toSize();
}

void WidgetPagina::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.scale(m_zoom * logicalDpiX() / Unidades::kMmPorPolegada,
                  m_zoom * logicalDpiY() / Unidades::kMmPorPolegada);
    PintorPagina::pintar(painter, *m_documento, m_pagina);
}

}  // namespace rh::relatorio
