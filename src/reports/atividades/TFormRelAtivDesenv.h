#pragma once

#include <memory>

#include "reports/base/MolduraRelatorio.h"
#include "reports/base/TMasterRelatorio.h"

namespace rh::reports {

class GrupoAtividade;

// "Relatório de Atividades Desenvolvidas": servant by servant, the activities
// paid with hours, amount and date, over the servant filters and the
// activity period and choice of the group "Atividade:". The count of rows
// runs through the whole report; the hours and amounts end in exact totals.
class TFormRelAtivDesenv : public TMasterRelatorio {
    Q_OBJECT
public:
    explicit TFormRelAtivDesenv(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormRelAtivDesenv() override;

    void executar(Destino destino) override;

    GrupoAtividade& grupoAtividade() const { return *m_atividade; }
    MolduraRelatorio& ppReportMasterLand() const { return *m_moldura; }

    static const QString kSql;
    static const QString kTitulo;

protected:
    void showEvent(QShowEvent* evento) override;
    void imprimirRelatorio(relatorio::Relatorio& relatorio) override;
    void done(int resultado) override;

private:
    // Name, matriculation and activity; without the activity for pensioners.
    QString ordem(bool pensionistas) const;

    GrupoAtividade* m_atividade = nullptr;
    std::unique_ptr<MolduraRelatorio> m_moldura;
    relatorio::ItemTexto* m_totalHoras = nullptr;
    relatorio::ItemTexto* m_totalValor = nullptr;
    bool m_listaAberta = false;
};

}  // namespace rh::reports
