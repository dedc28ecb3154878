#pragma once

#include <QWidget>

#include "platform/db/Dataset.h"

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::framework {
class AreaSubRegistro;
}

namespace rh::servants {

// The servant window's "Dependentes" tab (VORK_DEPENDENTES): the grid, the
// group " DEPENDENTES " with the fields and Incluir, Salvar, Alterar,
// Excluir, Cancelar (ControleDependentes). A row is committed when it is
// saved or deleted, whether or not the servant is being edited: the
// servant's Cancelar never undoes it.
class AbaDependentes : public QWidget {
    Q_OBJECT
public:
    explicit AbaDependentes(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~AbaDependentes() override;

    // The dependents of this servant (0: none).
    void reabrir(qlonglong codigoServidor);
    // Whether the buttons may act (a stored servant, after the first Editar)
    // and whether the session only reads.
    void defineDisponivel(bool disponivel);
    void defineSomenteConsulta(bool somenteConsulta);

    framework::AreaSubRegistro* area() const { return m_area; }
    db::Dataset& dataset() { return m_dependentes; }
    QWidget* controle(const QString& coluna) const;

    // The kinship list: captions as the department has them, stored codes.
    static QList<QPair<QString, QString>> grausParentesco();

private:
    nucleo::ContextoJanela& m_contexto;
    db::Dataset m_dependentes;
    framework::AreaSubRegistro* m_area = nullptr;
};

}  // namespace rh::servants
