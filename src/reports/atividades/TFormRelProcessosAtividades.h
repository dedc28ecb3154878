#pragma once

#include <memory>

#include "reports/base/MolduraRelatorio.h"
#include "reports/base/TMasterRelatorio.h"

namespace rh::reports {

// "Relatório de Processos de Atividades": the servants paid under each
// administrative process, with their hours. Only the name filter shows; the
// hidden filters keep their defaults and still apply (situation "F" left
// out, a profile other than "A" held to its own campus).
class TFormRelProcessosAtividades : public TMasterRelatorio {
    Q_OBJECT
public:
    explicit TFormRelProcessosAtividades(nucleo::ContextoJanela& contexto,
                                         QWidget* parent = nullptr);
    ~TFormRelProcessosAtividades() override;

    void executar(Destino destino) override;

    MolduraRelatorio& ppReportMaster() const { return *m_moldura; }

    static const QString kSql;

protected:
    void imprimirRelatorio(relatorio::Relatorio& relatorio) override;

private:
    std::unique_ptr<MolduraRelatorio> m_moldura;
    relatorio::ItemTexto* m_totalHoras = nullptr;
};

}  // namespace rh::reports
