/*
 * Print preview dialog: toolbar actions and a page spin box drive m_pagina and the zoom of a
 * WidgetPagina inside a scroll area, and every change goes through atualizar, which syncs the spin
 * box, the shown page, the zoom label and the enabled navigation actions. Printing and PDF saving
 * use three replaceable callbacks (file choice, printer setup, error display) whose defaults open
 * dialogs, and hand the shared document to imprimir or renderizarPdf.
 */
#include "platform/relatorio/JanelaVisualizacao.h"

#include "platform/relatorio/Documento.h"
#include "platform/relatorio/Saida.h"
#include "platform/relatorio/WidgetPagina.h"
#include "platform/ui/Maximizar.h"
#include "platform/ui/RetornoFoco.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace rh::relatorio {

namespace {
// Zoom steps for ampliar and reduzir, in ascending order; ajustarLargura may set a zoom between
// two steps.
const double kZooms[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
}

JanelaVisualizacao::JanelaVisualizacao(std::shared_ptr<const Documento> documento, QWidget* parent)
    : QDialog(parent), m_documento(std::move(documento)) {
    setWindowTitle(m_documento->nome.isEmpty() ? QStringLiteral("Visualização da impressão")
                                               : m_documento->nome);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    ui::maximizar(*this);

    auto* barra = new QToolBar(this);
    m_acaoPrimeira = criarAcao(QStringLiteral("Primeira"),
                               {QKeySequence(Qt::Key_Home), QKeySequence(Qt::CTRL | Qt::Key_Home)},
                               &JanelaVisualizacao::primeiraPagina);
    m_acaoAnterior = criarAcao(QStringLiteral("Anterior"), {QKeySequence(Qt::Key_PageUp)},
                               &JanelaVisualizacao::paginaAnterior);
    m_acaoProxima = criarAcao(QStringLiteral("Próxima"), {QKeySequence(Qt::Key_PageDown)},
                              &JanelaVisualizacao::proximaPagina);
    m_acaoUltima = criarAcao(QStringLiteral("Última"),
                             {QKeySequence(Qt::Key_End), QKeySequence(Qt::CTRL | Qt::Key_End)},
                             &JanelaVisualizacao::ultimaPagina);
    barra->addAction(m_acaoPrimeira);
    barra->addAction(m_acaoAnterior);
    m_caixaPagina = new QSpinBox(barra);
    // At least 1, so a document with no pages still gives a valid range.
    m_caixaPagina->setRange(1, std::max(1, quantidadePaginas()));
    m_caixaPagina->setAccessibleName(QStringLiteral("Página"));
    barra->addWidget(m_caixaPagina);
    m_rotuloTotal = new QLabel(QStringLiteral(" de %1 ").arg(quantidadePaginas()), barra);
    barra->addWidget(m_rotuloTotal);
    barra->addAction(m_acaoProxima);
    barra->addAction(m_acaoUltima);
    barra->addSeparator();
    barra->addAction(criarAcao(QStringLiteral("Reduzir"),
                               {QKeySequence(Qt::Key_Minus), QKeySequence::ZoomOut},
                               &JanelaVisualizacao::reduzir));
    m_rotuloZoom = new QLabel(barra);
    barra->addWidget(m_rotuloZoom);
    barra->addAction(
        criarAcao(QStringLiteral("Ampliar"),
                  {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal), QKeySequence::ZoomIn},
                  &JanelaVisualizacao::ampliar));
    barra->addAction(criarAcao(QStringLiteral("Largura da página"),
                               {QKeySequence(Qt::CTRL | Qt::Key_W)},
                               &JanelaVisualizacao::ajustarLargura));
    barra->addSeparator();
    barra->addAction(criarAcao(QStringLiteral("Imprimir"), {QKeySequence(Qt::CTRL | Qt::Key_P)},
                               &JanelaVisualizacao::imprimir));
    barra->addAction(criarAcao(QStringLiteral("Salvar PDF"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
                               &JanelaVisualizacao::salvarPdf));
    auto* fechar = new QAction(QStringLiteral("Fechar"), this);
    fechar->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(fechar, &QAction::triggered, this, &QDialog::reject);
    barra->addAction(fechar);

    m_widgetPagina = new WidgetPagina(m_documento);
    m_rolagem = new QScrollArea(this);
    m_rolagem->setBackgroundRole(QPalette::Dark);
    m_rolagem->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_rolagem->setWidget(m_widgetPagina);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(m_rolagem);

    // The spin box is 1-based and page indices are 0-based.
    connect(m_caixaPagina, &QSpinBox::valueChanged, this,
            [this](int numero) { irParaPagina(numero - 1); });

    // Default callbacks; each holds a ui::RetornoFoco while its dialog is open.
    m_escolherArquivo = [this] {
        const ui::RetornoFoco retorno;
        return QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como PDF"), QString(),
                                            QStringLiteral("Arquivos PDF (*.pdf)"));
    };
    m_prepararImpressora = [this](QPrinter& impressora) {
        QPrintDialog dialogo(&impressora, this);
        const ui::RetornoFoco retorno;
        return dialogo.exec() == QDialog::Accepted;
    };
    m_avisarErro = [this](const QString& mensagem) {
        const ui::RetornoFoco retorno;
        QMessageBox::warning(this, windowTitle(), mensagem);
    };
    atualizar();
}

QAction* JanelaVisualizacao::criarAcao(const QString& texto, const QList<QKeySequence>& teclas,
                                       void (JanelaVisualizacao::*slot)()) {
    auto* acao = new QAction(texto, this);
    acao->setShortcuts(teclas);
    // WindowShortcut with addAction on the dialog makes the keys work anywhere in the window,
    // including the scroll area and spin box.
    acao->setShortcutContext(Qt::WindowShortcut);
    // The tooltip names the first shortcut, e.g. "Imprimir (Ctrl+P)".
    acao->setToolTip(teclas.isEmpty()
                         ? texto
                         : QStringLiteral("%1 (%2)").arg(
                               texto, teclas.first().toString(QKeySequence::NativeText)));
    connect(acao, &QAction::triggered, this, slot);
    addAction(acao);
    return acao;
}

int JanelaVisualizacao::quantidadePaginas() const {
    return static_cast<int>(m_documento->paginas.size());
}

double JanelaVisualizacao::zoom() const {
    return m_widgetPagina->zoom();
}

void JanelaVisualizacao::irParaPagina(int indice) {
    // Indices are clamped: -1 becomes 0 and past the end becomes the last page; with no pages it
    // stays 0.
    const int limitado = std::clamp(indice, 0, std::max(0, quantidadePaginas() - 1));
    // Returns early only when both the page and the spin box already match, so a spin box out of
    // step is still corrected.
    if (limitado == m_pagina && m_caixaPagina->value() == limitado + 1) return;
    m_pagina = limitado;
    // A newly shown page starts scrolled to its top.
    m_rolagem->verticalScrollBar()->setValue(0);
    atualizar();
}

void JanelaVisualizacao::primeiraPagina() {
    irParaPagina(0);
}
void JanelaVisualizacao::paginaAnterior() {
    irParaPagina(m_pagina - 1);
}
void JanelaVisualizacao::proximaPagina() {
    irParaPagina(m_pagina + 1);
}
void JanelaVisualizacao::ultimaPagina() {
    irParaPagina(quantidadePaginas() - 1);
}

void JanelaVisualizacao::ampliar() {
    for (double z : kZooms) {
        // Picks the first step above the current zoom; 1e-6 avoids reselecting the step in use.
        // From 1.1 it goes to 1.25; at 4.0 nothing happens.
        if (z > zoom() + 1e-6) {
            setZoom(z);
            return;
        }
    }
}

// Mirrors ampliar, walking the steps from the largest down; at 0.25 nothing happens.
void JanelaVisualizacao::reduzir() {
    for (auto it = std::rbegin(kZooms); it != std::rend(kZooms); ++it) {
        if (*it < zoom() - 1e-6) {
            setZoom(*it);
            return;
        }
    }
}

void JanelaVisualizacao::ajustarLargura() {
    // Leaves 20 pixels of margin: a viewport 820 wide and a page 400 wide give zoom (820 - 20) /
    // 400 = 2.0.
    const double disponivel = m_rolagem->viewport()->width() - 20;
    const double natural = m_widgetPagina->tamanhoNatural().width();
    if (natural > 0 && disponivel > 0) setZoom(disponivel / natural);
}

void JanelaVisualizacao::setZoom(double zoom) {
    // The zoom is clamped to 0.1–8, which also bounds ajustarLargura.
    m_widgetPagina->setZoom(std::clamp(zoom, 0.1, 8.0));
    atualizar();
}

void JanelaVisualizacao::atualizar() {
    {
        // Signals are blocked so setting the value does not call irParaPagina back.
        const QSignalBlocker bloqueio(m_caixaPagina);
        m_caixaPagina->setValue(m_pagina + 1);
    }
    m_widgetPagina->setPagina(m_pagina);
    // The label shows a rounded percentage: 1.25 gives 125 %.
    m_rotuloZoom->setText(QStringLiteral(" %1 % ").arg(qRound(zoom() * 100)));
    m_acaoPrimeira->setEnabled(m_pagina > 0);
    m_acaoAnterior->setEnabled(m_pagina > 0);
    // Next and last are disabled on the final page; with no pages all four actions are disabled.
    m_acaoProxima->setEnabled(m_pagina + 1 < quantidadePaginas());
    m_acaoUltima->setEnabled(m_pagina + 1 < quantidadePaginas());
}

void JanelaVisualizacao::imprimir() {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageLayout(m_documento->configuracao.layoutPagina());
    // The printer starts with the whole page range.
    impressora.setFromTo(1, quantidadePaginas());
    // A missing callback or a cancelled setup prints nothing.
    if (!m_prepararImpressora || !m_prepararImpressora(impressora)) return;
    const ResultadoSaida resultado = rh::relatorio::imprimir(*m_documento, impressora);
    // A failed result is shown through m_avisarErro when one is set.
    if (!resultado.ok && m_avisarErro) m_avisarErro(resultado.erro);
}

void JanelaVisualizacao::salvarPdf() {
    if (!m_escolherArquivo) return;
    QString caminho = m_escolherArquivo();
    if (caminho.isEmpty()) return;
    // Adds the extension when absent; ".PDF" in any letter case is kept as is.
    if (!caminho.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        caminho += QLatin1String(".pdf");
    const ResultadoSaida resultado = renderizarPdf(*m_documento, caminho);
    if (!resultado.ok && m_avisarErro) m_avisarErro(resultado.erro);
}

}  // namespace rh::relatorio
