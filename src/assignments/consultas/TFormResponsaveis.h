#pragma once

#include <QWidget>

#include "assignments/consultas/ComandosConsultas.h"
#include "platform/db/Dataset.h"
#include "platform/relatorio/ExibicaoRelatorio.h"
#include "platform/ui/Comandos.h"

class QRadioButton;

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::ui {
class ComboLista;
}

namespace rh::assignments {

// "Relação de Servidores e Funções": the printed list of the active heads
// grouped by campus, ordered by function, by name or by level. Every
// profile but "A" is held to its own campus. "&Imprimir" and "Sai&r" are a
// command table run through the window's protected action.
class TFormResponsaveis : public QWidget {
    Q_OBJECT
public:
    explicit TFormResponsaveis(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFormResponsaveis() override;

    ui::ComboLista* cbUnidade() const { return m_cbUnidade; }
    QRadioButton* opcaoOrdem(OrdemResponsaveis ordem) const;
    OrdemResponsaveis ordem() const;
    db::Dataset& qryResponsaveis() { return m_qryResponsaveis; }
    relatorio::ExibicaoRelatorio& exibicao() { return m_exibicao; }

public Q_SLOTS:
    void BtnImprimirClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    nucleo::ContextoJanela& m_contexto;
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    db::Dataset m_qryResponsaveis;
    relatorio::ExibicaoRelatorio m_exibicao;
    bool m_preparada = false;
    ui::ComboLista* m_cbUnidade = nullptr;
    QList<QRadioButton*> m_ordens;  // in the order of OrdemResponsaveis
};

}  // namespace rh::assignments
