#pragma once

#include <QHash>
#include <QWidget>
#include <memory>

#include "assignments/organograma/DesenhoOrganograma.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace rh::relatorio {
class WidgetPagina;
}
namespace rh::ui {
class Dialogos;
}

namespace rh::assignments {

// The page "Organograma": the chart drawn from a chosen sector, with zoom,
// fit to the window, and saving as PDF (through the report engine) or SVG.
class PaginaDesenhoOrganograma : public QWidget {
    Q_OBJECT
public:
    PaginaDesenhoOrganograma(ui::Dialogos& dialogos, QString pastaArquivos,
                             QWidget* parent = nullptr);

    // Draws the chart of `arvore` from node `inicio` (the tree must outlive the page).
    void desenhar(const ArvoreNiveis& arvore, int inicio, const QHash<QString, QString>& chefes);
    int inicio() const { return m_inicio; }
    const DesenhoOrganograma* desenho() const { return m_desenho.get(); }
    const std::shared_ptr<relatorio::Documento>& documento() const { return m_documento; }
    double zoom() const;

public Q_SLOTS:
    void ampliar();
    void reduzir();
    void ajustarAJanela();
    // Ask for a file and write it; the path written, empty when nothing was.
    QString salvarPdf();
    QString salvarSvg();

private:
    void defineZoom(double zoom);

    ui::Dialogos& m_dialogos;
    QString m_pasta;
    int m_inicio = -1;
    std::unique_ptr<DesenhoOrganograma> m_desenho;
    std::shared_ptr<relatorio::Documento> m_documento;
    QLabel* m_lblInicio = nullptr;
    QScrollArea* m_rolagem = nullptr;
    relatorio::WidgetPagina* m_pagina = nullptr;
};

}  // namespace rh::assignments
