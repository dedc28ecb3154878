#pragma once

#include <memory>

#include "reports/base/MolduraRelatorio.h"
#include "reports/base/TMasterRelatorio.h"

namespace rh::reports {

// "14) Relatório de Formação": the degrees of the filtered servants, one row
// per degree, with the institution (registered or typed), its city, the
// knowledge area (typed, CNPq or OCDE), the dates of the degree and its
// recognition, and the servant's sector, campus and workload; by servant,
// then by the level's order and the award date.
class TFormRelRelFormacao : public TMasterRelatorio {
    Q_OBJECT
public:
    explicit TFormRelRelFormacao(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormRelRelFormacao() override;

    void executar(Destino destino) override;
    MolduraRelatorio& moldura() const { return *m_moldura; }

    static const QString kSqlBase;
    // The servant's name in a statement that joins other relations with a NOME.
    static const QString kCampoNome;

private:
    std::unique_ptr<MolduraRelatorio> m_moldura;
};

}  // namespace rh::reports
