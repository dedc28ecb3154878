#pragma once

#include <QHash>
#include <QWidget>
#include <memory>

#include "assignments/organograma/UFuncoesTreeView.h"
#include "platform/db/Dataset.h"

class QTabWidget;
class QTreeWidget;

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::ui {
class GradeDataset;
}

namespace rh::assignments {

class PaginaDesenhoOrganograma;

// "Setores do MARVEN": the sectors of the org chart as a tree built from
// their level codes, the active sectors outside the chart, and the chart
// drawn as a picture from the sector chosen in the tree. Read-only; built
// once when created.
class TFOrganograma : public QWidget {
    Q_OBJECT
public:
    explicit TFOrganograma(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFOrganograma() override;

    QTabWidget* paginas() const { return m_paginas; }
    QTreeWidget* tvOrganograma() const { return m_tvOrganograma; }
    ui::GradeDataset* grdOutrosSetores() const { return m_grdOutrosSetores; }
    PaginaDesenhoOrganograma* paginaDesenho() const { return m_paginaDesenho; }
    const ArvoreNiveis& arvore() const { return *m_arvore; }
    const QHash<QString, QString>& chefes() const { return m_chefes; }
    db::Dataset& qrySetoresOrganograma() { return m_qrySetoresOrganograma; }
    db::Dataset& qryOutrosSetores() { return m_qryOutrosSetores; }

    // Draws the chart from the node selected in the tree (the root when none).
    void desenharDoSelecionado();

private:
    void montar();
    QWidget* montarPaginaArvore();
    QWidget* montarPaginaOutros();

    nucleo::ContextoJanela& m_contexto;
    db::Dataset m_qrySetoresOrganograma;
    db::Dataset m_qryOutrosSetores;
    std::unique_ptr<ArvoreNiveis> m_arvore;
    QHash<QString, QString> m_chefes;  // CODSETOR -> active head
    QTabWidget* m_paginas = nullptr;
    QTreeWidget* m_tvOrganograma = nullptr;
    ui::GradeDataset* m_grdOutrosSetores = nullptr;
    PaginaDesenhoOrganograma* m_paginaDesenho = nullptr;
};

}  // namespace rh::assignments
