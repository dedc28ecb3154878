/*
 * Hosts the chart drawing in a scroll area, under a row holding a caption and five buttons.
 * desenhar builds a DesenhoOrganograma and its one-page document, wraps the document in a
 * WidgetPagina placed in the scroll area, and fits it to the window. The zoom, fit and save slots
 * act on whatever desenhar last stored, and do nothing until it has run. The drawing keeps
 * references to the tree and to the heads table it was built from, so both must outlive the page's
 * drawing.
 */
#include "assignments/organograma/PaginaDesenhoOrganograma.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/relatorio/Documento.h"
#include "platform/relatorio/Saida.h"
#include "platform/relatorio/WidgetPagina.h"
#include "platform/ui/Dialogos.h"

namespace rh::assignments {

namespace {

// Bounds for the zoom factor, applied by defineZoom to every request, the fit to the window
// included.
constexpr double kZoomMinimo = 0.05;
constexpr double kZoomMaximo = 4.0;
// Each step multiplies or divides the zoom by this: from 1.0, two steps up give 1.25 and then
// 1.5625.
constexpr double kPasso = 1.25;

// Creates an unparented button; the layout it joins later gives it its parent. With a shortcut,
// the tooltip shows that key in the platform's own notation.
QPushButton* botao(const QString& texto, const QString& nome, const QKeySequence& atalho) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nome);
    if (!atalho.isEmpty()) {
        b->setShortcut(atalho);
        b->setToolTip(atalho.toString(QKeySequence::NativeText));
    }
    return b;
}

}  // namespace

PaginaDesenhoOrganograma::PaginaDesenhoOrganograma(ui::Dialogos& dialogos, QString pastaArquivos,
                                                   QWidget* parent)
    : QWidget(parent), m_dialogos(dialogos), m_pasta(std::move(pastaArquivos)) {
    m_lblInicio = new QLabel;
    m_lblInicio->setObjectName(QStringLiteral("lblInicio"));
    auto* ampliar = botao(QStringLiteral("Ampliar (+)"), QStringLiteral("btnAmpliar"),
                          QKeySequence(Qt::Key_Plus));
    auto* reduzir = botao(QStringLiteral("Reduzir (-)"), QStringLiteral("btnReduzir"),
                          QKeySequence(Qt::Key_Minus));
    auto* ajustar = botao(QStringLiteral("&Ajustar à janela"), QStringLiteral("btnAjustar"), {});
    auto* pdf = botao(QStringLiteral("Salvar &PDF..."), QStringLiteral("btnSalvarPdf"), {});
    auto* svg = botao(QStringLiteral("Salvar S&VG..."), QStringLiteral("btnSalvarSvg"), {});
    auto* barra = new QHBoxLayout;
    // The caption takes the stretch, which pushes the buttons to the right.
    barra->addWidget(m_lblInicio, 1);
    for (QPushButton* b : {ampliar, reduzir, ajustar, pdf, svg}) barra->addWidget(b);

    m_rolagem = new QScrollArea;
    m_rolagem->setObjectName(QStringLiteral("rolagemOrganograma"));
    m_rolagem->setAlignment(Qt::AlignCenter);
    m_rolagem->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(m_rolagem, 1);

    connect(ampliar, &QPushButton::clicked, this, &PaginaDesenhoOrganograma::ampliar);
    connect(reduzir, &QPushButton::clicked, this, &PaginaDesenhoOrganograma::reduzir);
    connect(ajustar, &QPushButton::clicked, this, &PaginaDesenhoOrganograma::ajustarAJanela);
    connect(pdf, &QPushButton::clicked, this, &PaginaDesenhoOrganograma::salvarPdf);
    connect(svg, &QPushButton::clicked, this, &PaginaDesenhoOrganograma::salvarSvg);
}

void PaginaDesenhoOrganograma::desenhar(const ArvoreNiveis& arvore, int inicio,
                                        const QHash<QString, QString>& chefes) {
    m_inicio = inicio;
    m_desenho = std::make_unique<DesenhoOrganograma>(arvore, inicio, chefes);
    m_documento = m_desenho->documento(QStringLiteral("Organograma"));
    // Node 0 is the tree's root, made from the root text and not from a sector row, so its box is
    // left out of the count when drawing starts from it.
    m_lblInicio->setText(QStringLiteral("Início: %1 (%2 setores)")
                             .arg(arvore.no(inicio).nome)
                             .arg(m_desenho->caixas().size() - (inicio == 0 ? 1 : 0)));
    m_pagina = new relatorio::WidgetPagina(m_documento);
    m_rolagem->setWidget(m_pagina);  // the scroll area deletes the previous one
    ajustarAJanela();
}

double PaginaDesenhoOrganograma::zoom() const {
    return m_pagina ? m_pagina->zoom() : 1.0;
}

void PaginaDesenhoOrganograma::defineZoom(double zoom) {
    if (!m_pagina) return;
    m_pagina->setZoom(std::clamp(zoom, kZoomMinimo, kZoomMaximo));
    // The scroll area does not resize its widget by itself, so the page is resized to the size
    // hint of the new zoom, which updates the scroll bars.
    m_pagina->resize(m_pagina->sizeHint());
}

void PaginaDesenhoOrganograma::ampliar() {
    defineZoom(zoom() * kPasso);
}

void PaginaDesenhoOrganograma::reduzir() {
    defineZoom(zoom() / kPasso);
}

void PaginaDesenhoOrganograma::ajustarAJanela() {
    if (!m_pagina) return;
    const QSizeF natural = m_pagina->tamanhoNatural();
    const QSize area = m_rolagem->viewport()->size();
    // Returning here avoids dividing by a zero natural size and avoids fitting into a viewport
    // with no room, as before the page is shown.
    if (natural.isEmpty() || area.isEmpty()) return;
    // The smaller ratio wins so the whole page fits, with 4 pixels of slack: an 800x400 page in a
    // 604x404 viewport gives min(0.75, 1.0) = 0.75.
    defineZoom(
        std::min((area.width() - 4) / natural.width(), (area.height() - 4) / natural.height()));
}

QString PaginaDesenhoOrganograma::salvarPdf() {
    if (!m_documento) return {};
    QString caminho =
        m_dialogos.salvarArquivo(QStringLiteral("Salvar o organograma como PDF"), m_pasta,
                                 QStringLiteral("Arquivos PDF (*.pdf)"), QStringLiteral("pdf"));
    // An empty path from the dialog ends here, without writing or reporting anything.
    if (caminho.isEmpty()) return {};
    const relatorio::ResultadoSaida resultado = relatorio::renderizarPdf(*m_documento, caminho);
    if (!resultado.ok) {
        m_dialogos.erro(resultado.erro);
        return {};
    }
    return caminho;
}

QString PaginaDesenhoOrganograma::salvarSvg() {
    if (!m_documento) return {};
    QString caminho =
        m_dialogos.salvarArquivo(QStringLiteral("Salvar o organograma como SVG"), m_pasta,
                                 QStringLiteral("Arquivos SVG (*.svg)"), QStringLiteral("svg"));
    if (caminho.isEmpty()) return {};
    // Qualified because inside this member the bare name would find the slot salvarSvg, which
    // hides the free function of the same name.
    const QString erro = assignments::salvarSvg(*m_documento, caminho);
    if (!erro.isEmpty()) {
        m_dialogos.erro(erro);
        return {};
    }
    return caminho;
}

}  // namespace rh::assignments
