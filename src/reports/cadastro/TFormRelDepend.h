#pragma once

#include <memory>

#include "reports/base/MolduraRelatorio.h"
#include "reports/base/TMasterRelatorio.h"

class QButtonGroup;
class QComboBox;

namespace rh::reports {

class GrupoMesNascimento;
class GrupoTipoEtiqueta;

// "15) Relatório de Dependentes": the filtered servants' dependents, listed
// under their servant ("Relação de Dependentes"), or the address labels of
// the servants who have them ("Etiquetas de endereço do titular") on one of
// the three address sheets; optionally only dependents of one relationship
// (the list) and born between two months (both).
class TFormRelDepend : public TMasterRelatorio {
    Q_OBJECT
public:
    // Index of the radio buttons of "Tipo do Relatório".
    enum Tipo { Relacao = 0, Etiquetas = 1 };

    explicit TFormRelDepend(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormRelDepend() override;

    void executar(Destino destino) override;

    QButtonGroup& tipoRelatorio() const { return *m_tipos; }
    void escolherTipo(Tipo tipo);
    GrupoTipoEtiqueta& tipoEtiqueta() const { return *m_etiquetas; }
    QComboBox& comboParentesco() const { return *m_parentesco; }
    GrupoMesNascimento& mesesNascimento() const { return *m_meses; }
    MolduraRelatorio& relacao() const { return *m_relacao; }

    static const QString kSqlRelacao;
    static const QString kSqlEtiquetas;
    static const QString kTodos;

private:
    void tipoMudou();

    QButtonGroup* m_tipos = nullptr;
    GrupoTipoEtiqueta* m_etiquetas = nullptr;
    QComboBox* m_parentesco = nullptr;
    GrupoMesNascimento* m_meses = nullptr;
    std::unique_ptr<MolduraRelatorio> m_relacao;
};

}  // namespace rh::reports
