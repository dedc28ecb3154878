#pragma once

#include <memory>

#include "reports/base/MolduraRelatorio.h"
#include "reports/base/TMasterRelatorio.h"

class QButtonGroup;

namespace rh::reports {

// "12) Relatório de Escolaridades": "Resumido" counts the servants of each
// schooling by campus; "Detalhado" lists them, grouped by campus when every
// campus is printed.
class TFormRelEscolaridade : public TMasterRelatorio {
    Q_OBJECT
public:
    enum Tipo { Resumido = 0, Detalhado = 1 };

    explicit TFormRelEscolaridade(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormRelEscolaridade() override;

    void executar(Destino destino) override;
    QButtonGroup& tipoRelatorio() const { return *m_tipos; }
    void escolherTipo(Tipo tipo);

    MolduraRelatorio& relResumido() const { return *m_resumido; }
    MolduraRelatorio& relDetalhado() const { return *m_detalhado; }
    MolduraRelatorio& relDetalhadoPorUnidade() const { return *m_porUnidade; }

    static const QString kSqlResumido;
    static const QString kSqlDetalhado;

private:
    QButtonGroup* m_tipos = nullptr;
    std::unique_ptr<MolduraRelatorio> m_resumido, m_detalhado, m_porUnidade;
};

}  // namespace rh::reports
