#pragma once

#include <QWidget>

#include "platform/db/Dataset.h"

class QPushButton;

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::framework {
class AreaSubRegistro;
}

namespace rh::servants {

// The servant window's "Processos" tab (RECH_PROCESSOSSERVIDORES): the
// fields Processo:, Localização:, Tipo de Processo: with "Cadastrar Tipo de
// Processo", the grid and &Incluir, &Alterar, E&xcluir, &Salvar, &Cancelar
// (Verfica_BotoesProcessos). Saved or deleted at once, committed, whether
// or not the servant is being edited.
class AbaProcessos : public QWidget {
    Q_OBJECT
public:
    explicit AbaProcessos(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~AbaProcessos() override;

    void reabrir(qlonglong codigoServidor);
    // The process types are opened when the tab is first shown.
    void abrirTipos();
    void defineDisponivel(bool disponivel);
    void defineSomenteConsulta(bool somenteConsulta);
    // "Cadastrar Tipo de Processo": the process-type registry, modally; the
    // types are read again afterwards.
    void cadastrarTipoProcesso();

    framework::AreaSubRegistro* area() const { return m_area; }
    db::Dataset& dataset() { return m_processos; }
    db::Dataset& tipos() { return m_tipos; }
    QWidget* controle(const QString& coluna) const;
    QPushButton* botaoCadastrarTipo() const { return m_cadastrarTipo; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    nucleo::ContextoJanela& m_contexto;
    db::Dataset m_processos;
    db::Dataset m_tipos;
    qlonglong m_codigo = 0;
    framework::AreaSubRegistro* m_area = nullptr;
    QPushButton* m_cadastrarTipo = nullptr;
};

}  // namespace rh::servants
