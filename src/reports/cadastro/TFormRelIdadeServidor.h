#pragma once

#include <memory>

#include "reports/base/MolduraRelatorio.h"
#include "reports/base/TMasterRelatorio.h"

namespace rh::reports {

// "9) Relação dos Servidores por Idade": the filtered servants with their
// birth date, age and situation.
class TFormRelIdadeServidor : public TMasterRelatorio {
    Q_OBJECT
public:
    explicit TFormRelIdadeServidor(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormRelIdadeServidor() override;

    void executar(Destino destino) override;
    MolduraRelatorio& moldura() const { return *m_moldura; }

    static const QString kSqlBase;

private:
    std::unique_ptr<MolduraRelatorio> m_moldura;
};

}  // namespace rh::reports
