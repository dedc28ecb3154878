#pragma once

#include <memory>

#include "reports/base/TMasterRelatorio.h"

namespace rh::reports {

// "1) Ficha Financeira": the filtered servants' heading data printed on the
// department's pre-printed financial record cards (legal paper, landscape),
// one card per servant, straight to the printer chosen in the printer dialog.
class TFormRelFichaFinanceira : public TMasterRelatorio {
    Q_OBJECT
public:
    explicit TFormRelFichaFinanceira(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormRelFichaFinanceira() override;

    relatorio::Relatorio& ficha() const { return *m_ficha; }

    static const QString kSqlBase;

protected:
    void imprimirRelatorio(relatorio::Relatorio& relatorio) override;

private:
    std::unique_ptr<relatorio::Relatorio> m_ficha;
};

}  // namespace rh::reports
