#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "framework/cadastro/TMaster.h"
#include "platform/db/Dataset.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::ui {
class GradeDataset;
}

namespace rh::medical {

class ComboAnoRemessa;
class RegrasRemessas;
class ComboDataset;

// "Lançamento de Servidores nas Remessas": active servants searched by sex,
// age and campus are enrolled in a batch; procedures picked by hand are
// then given to every servant of the batch; a third page consults the
// procedures of servants in batches. Removing a servant from a batch also
// removes his or her procedures of that batch, so the file no longer lists
// the servant. The writes are RegrasRemessas'; the window's unit and servant
// lists are its own (every campus, every servant: a batch is the
// organisation's).
class TFormCadRemessasServidores : public framework::TMaster {
    Q_OBJECT
public:
    explicit TFormCadRemessasServidores(nucleo::ContextoJanela& contexto,
                                        QWidget* parent = nullptr);
    ~TFormCadRemessasServidores() override;

    // A procedure picked for attaching (the in-memory list RxMDProcedimentos).
    struct ProcedimentoEscolhido {
        qlonglong codigo;
        QString descricao;
    };

    db::Dataset& QryRemessas() { return m_qryRemessas; }
    db::Dataset& QryPesquisados() { return m_qryPesquisados; }
    db::Dataset& QryServidoresRemessa() { return m_qryServidoresRemessa; }
    db::Dataset& QryProcedimentosServidor() { return m_qryProcedimentosServidor; }
    db::Dataset& QryGrupos() { return m_qryGrupos; }
    db::Dataset& QryProcedimentos() { return m_qryProcedimentos; }
    db::Dataset& QryConsulta() { return m_qryConsulta; }
    db::Dataset& QryRemessasConsulta() { return m_qryRemessasConsulta; }
    db::Dataset& QryServidoresConsulta() { return m_qryServidoresConsulta; }
    db::Dataset& QryUnidadesPesquisa() { return m_qryUnidadesPesquisa; }
    db::Dataset& QryUnidadesConsulta() { return m_qryUnidadesConsulta; }
    const QList<ProcedimentoEscolhido>& RxMDProcedimentos() const { return m_escolhidos; }

    QTabWidget* paginas() const { return m_paginas; }
    ComboAnoRemessa* cbAno() const { return m_cbAno; }
    ComboAnoRemessa* cbAnoProcedimentos() const { return m_cbAnoProcedimentos; }
    ComboAnoRemessa* cbAnoConsulta() const { return m_cbAnoConsulta; }
    ComboDataset* cbRemessa() const { return m_cbRemessa; }
    ComboDataset* cbRemessaProcedimentos() const { return m_cbRemessaProcedimentos; }
    QComboBox* cbSexo() const { return m_cbSexo; }
    ComboDataset* cbUnidade() const { return m_cbUnidade; }
    QLineEdit* edtIdadeMinima() const { return m_edtIdadeMin; }
    QLineEdit* edtIdadeMaxima() const { return m_edtIdadeMax; }
    ui::GradeDataset* grdPesquisados() const { return m_grdPesquisados; }
    ui::GradeDataset* grdServidoresRemessa() const { return m_grdServidoresRemessa; }
    ui::GradeDataset* grdProcedimentos() const { return m_grdProcedimentos; }
    QCheckBox* chkOrdenar() const { return m_chkOrdenar; }
    QCheckBox* chkOrdenarProcedimentos() const { return m_chkOrdenarProcedimentos; }
    ComboDataset* cbGrupo() const { return m_cbGrupo; }
    QTableView* grdEscolhidos() const { return m_grdEscolhidos; }
    ComboDataset* cbRemessaConsulta() const { return m_cbRemessaConsulta; }
    ComboDataset* cbServidorConsulta() const { return m_cbServidorConsulta; }
    ComboDataset* cbUnidadeConsulta() const { return m_cbUnidadeConsulta; }

public Q_SLOTS:
    void CbAnoClick();
    void CbAnoConsultaClick();
    void BtnPesquisarClick();
    void BtnMarcaTudoClick();
    void BtnSelecionarClick();
    void BtnExcluirClick();
    void ChkOrdenarClick(bool marcado);
    void CbGrupoClick();
    void BtnMarcaTudoProcClick();
    void BtnSelecionarProcClick();
    void BtnDesmarcarClick();
    void BtnAcrescentarClick();
    void BtnExcluirTodosClick();
    void BtnExcluirProcedimentoClick();
    void BtnPesquisarConsultaClick();
    void mostrarConsulta();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    QWidget* montarPaginaServidores();
    QWidget* montarPaginaProcedimentos();
    QWidget* montarPaginaConsulta();
    void abrirListas();
    void reabrirServidoresRemessa();
    void mostrarEscolhidos();
    qlonglong remessaAtual() const;
    // Runs a write of the rules; a refusal is shown as a warning, a database
    // failure as `falha` followed by its text. True when it was written.
    bool gravar(const QString& falha, const std::function<void(RegrasRemessas&)>& operacao);
    bool haRemessa() const;

    nucleo::ContextoJanela& m_contexto;
    db::Dataset m_qryRemessas;
    db::Dataset m_qryRemessasConsulta;
    db::Dataset m_qryPesquisados;
    db::Dataset m_qryServidoresRemessa;
    db::Dataset m_qryProcedimentosServidor;
    db::Dataset m_qryGrupos;
    db::Dataset m_qryProcedimentos;
    db::Dataset m_qryConsulta;
    db::Dataset m_qryUnidadesPesquisa;
    db::Dataset m_qryUnidadesConsulta;
    db::Dataset m_qryServidoresConsulta;
    QList<ProcedimentoEscolhido> m_escolhidos;
    QStandardItemModel* m_modeloEscolhidos = nullptr;

    QTabWidget* m_paginas = nullptr;
    ComboAnoRemessa* m_cbAno = nullptr;
    ComboAnoRemessa* m_cbAnoProcedimentos = nullptr;
    ComboAnoRemessa* m_cbAnoConsulta = nullptr;
    ComboDataset* m_cbRemessa = nullptr;
    ComboDataset* m_cbRemessaProcedimentos = nullptr;
    QComboBox* m_cbSexo = nullptr;
    ComboDataset* m_cbUnidade = nullptr;
    QLineEdit* m_edtIdadeMin = nullptr;
    QLineEdit* m_edtIdadeMax = nullptr;
    ui::GradeDataset* m_grdPesquisados = nullptr;
    ui::GradeDataset* m_grdServidoresRemessa = nullptr;
    ui::GradeDataset* m_grdServidoresProcedimentos = nullptr;
    ui::GradeDataset* m_grdProcedimentosServidor = nullptr;
    ui::GradeDataset* m_grdProcedimentos = nullptr;
    ui::GradeDataset* m_grdConsulta = nullptr;
    QCheckBox* m_chkOrdenar = nullptr;
    QCheckBox* m_chkOrdenarProcedimentos = nullptr;
    ComboDataset* m_cbGrupo = nullptr;
    QTableView* m_grdEscolhidos = nullptr;
    ComboDataset* m_cbRemessaConsulta = nullptr;
    ComboDataset* m_cbServidorConsulta = nullptr;
    ComboDataset* m_cbUnidadeConsulta = nullptr;
};

}  // namespace rh::medical
