#pragma once

#include <memory>

#include "reports/base/MolduraRelatorio.h"
#include "reports/base/TMasterRelatorio.h"

namespace rh::reports {

// "13) Relatório de Carga Horária": how many servants work each workload,
// by campus and category, with the totals of each and of all.
class TFormRelCargaHoraria : public TMasterRelatorio {
    Q_OBJECT
public:
    explicit TFormRelCargaHoraria(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormRelCargaHoraria() override;

    void executar(Destino destino) override;
    MolduraRelatorio& moldura() const { return *m_moldura; }

    static const QString kSqlBase;

private:
    std::unique_ptr<MolduraRelatorio> m_moldura;
};

}  // namespace rh::reports
