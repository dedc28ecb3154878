#pragma once

#include <QWidget>
#include <memory>

#include "assignments/consultas/ComandosConsultas.h"
#include "platform/db/Dataset.h"
#include "platform/relatorio/ExibicaoRelatorio.h"
#include "platform/ui/Comandos.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::ui {
class ComboLista;
class GradeDataset;
}  // namespace rh::ui

namespace rh::assignments {

// "RELAÇÃO DE CHEFIAS ATIVAS": head records, current or historical, of every
// servant or of one servant or sector, by campus; printed as "RELAÇÃO DE
// CHEFIAS" and exported through the export window. Every profile but "A" is
// held to its own campus. Its buttons are a command table run through the
// window's protected action.
class TFrmConsultaChefias : public QWidget {
    Q_OBJECT
public:
    explicit TFrmConsultaChefias(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFrmConsultaChefias() override;

    QComboBox* cbOrdem() const { return m_cbOrdem; }
    QComboBox* cbTipo() const { return m_cbTipo; }
    QComboBox* cbHistorico() const { return m_cbHistorico; }
    ui::ComboLista* cbUnidade() const { return m_cbUnidade; }
    QGroupBox* grpIndividual() const { return m_grpIndividual; }
    QLineEdit* edtNome() const { return m_edtNome; }
    QPushButton* btnImprimir() const { return m_btnImprimir; }
    QPushButton* btnExportar() const { return m_btnExportar; }
    ui::GradeDataset* grdResultado() const { return m_grdResultado; }
    db::Dataset& qryChefias() { return m_qryChefias; }
    relatorio::ExibicaoRelatorio& exibicao() { return m_exibicao; }

    // The filter as the controls show it.
    FiltroChefias filtro() const;
    // What "Busca" keeps: the chosen servant or sector and its name.
    void defineEscolha(qlonglong codigo, const QString& nome);

public Q_SLOTS:
    void BtnBuscaClick();
    void BtnPesquisarClick();
    void BtnImprimirClick();
    void BtnExportarClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void fecharResultado();

    enum class Comando { Busca, Pesquisar, Imprimir, Exportar, Sair };
    QPushButton* botao(Comando comando, const char* nome);

    nucleo::ContextoJanela& m_contexto;
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    db::Dataset m_qryChefias;
    relatorio::ExibicaoRelatorio m_exibicao;
    qlonglong m_codigoEscolhido = 0;
    bool m_preparada = false;

    QComboBox* m_cbOrdem = nullptr;
    QComboBox* m_cbTipo = nullptr;
    QComboBox* m_cbHistorico = nullptr;
    ui::ComboLista* m_cbUnidade = nullptr;
    QGroupBox* m_grpIndividual = nullptr;
    QLineEdit* m_edtNome = nullptr;
    QPushButton* m_btnImprimir = nullptr;
    QPushButton* m_btnExportar = nullptr;
    ui::GradeDataset* m_grdResultado = nullptr;
};

}  // namespace rh::assignments
