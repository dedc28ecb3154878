#pragma once

#include <QSize>
#include <memory>

#include "reports/base/TMasterRelatorio.h"

namespace rh::reports {

// What the label windows share over the report filter: their caption, size
// and statement, and for the name and folder labels one fixed report printed
// in name order (the ordering choice hidden).
class TMasterEtiquetas : public TMasterRelatorio {
    Q_OBJECT
public:
    struct Definicao {
        QString titulo;
        QSize tamanho;
        QString sql;
    };

    TMasterEtiquetas(nucleo::ContextoJanela& contexto, const Definicao& definicao,
                     QWidget* parent = nullptr);
    ~TMasterEtiquetas() override;

protected:
    // The one report of the window, always in name order.
    void defineRelatorioUnico(std::unique_ptr<relatorio::Relatorio> relatorio);

private:
    std::unique_ptr<relatorio::Relatorio> m_unico;
};

}  // namespace rh::reports
