#pragma once

#include "framework/cadastro/TMaster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Comandos.h"

class QDateEdit;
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

// "ALTERA LOTAÇÕES": moves the servants selected in a source sector to a
// destination sector, possibly on another campus. Each selected open
// assignment ends on the transfer date and a new one starts the next day;
// the servant's unit becomes the destination campus. The whole batch is
// one transaction (TransferenciaLotacoes); closed assignments of the list
// are left as they are and named at the end.
class TFrmAlteraLotacaoCompleta : public framework::TMaster {
    Q_OBJECT
public:
    explicit TFrmAlteraLotacaoCompleta(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TFrmAlteraLotacaoCompleta() override;

    db::Dataset& QryUnidades() { return m_qryUnidades; }
    db::Dataset& QSetores() { return m_qSetores; }
    db::Dataset& qryLotacoesOrigem() { return m_qryLotacoesOrigem; }
    db::Dataset& QryUnidadesDestino() { return m_qryUnidadesDestino; }
    db::Dataset& QSetoresDestino() { return m_qSetoresDestino; }
    db::Dataset& QryLotacoesDestino() { return m_qryLotacoesDestino; }
    ui::ComboLista* cbUnidadeOrigem() const { return m_cbUnidadeOrigem; }
    ui::ComboLista* cbSetorOrigem() const { return m_cbSetorOrigem; }
    ui::ComboLista* cbUnidadeDestino() const { return m_cbUnidadeDestino; }
    ui::ComboLista* cbSetorDestino() const { return m_cbSetorDestino; }
    ui::GradeDataset* gradeOrigem() const { return m_gradeOrigem; }
    ui::GradeDataset* gradeDestino() const { return m_gradeDestino; }
    QDateEdit* dtTransferencia() const { return m_dtTransferencia; }
    QLineEdit* edtPortaria() const { return m_edtPortaria; }
    QDateEdit* dtPortaria() const { return m_dtPortaria; }
    QPushButton* btnGravar() const { return m_btnGravar; }
    QPushButton* btnFechar() const { return m_btnFechar; }

public Q_SLOTS:
    void UnidadeOrigemEscolhida();
    void SetorOrigemEscolhido();
    void UnidadeDestinoEscolhida();
    void ServidoreSetorDestino();
    void BtnGravarClick();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    static constexpr int kGravar = 1, kFechar = 2;
    void gravarTransferencia();
    void montar();
    void abrirUnidades(db::Dataset& unidades);
    void abrirSetores(db::Dataset& setores, const QVariant& codUnidade);
    void abrirLotacoes(db::Dataset& lotacoes, const QVariant& codSetor);
    QList<qlonglong> lotacoesSelecionadas() const;

    nucleo::ContextoJanela& m_contexto;
    db::Dataset m_qryUnidades;
    db::Dataset m_qSetores;
    db::Dataset m_qryLotacoesOrigem;
    db::Dataset m_qryUnidadesDestino;
    db::Dataset m_qSetoresDestino;
    db::Dataset m_qryLotacoesDestino;

    ui::ComboLista* m_cbUnidadeOrigem = nullptr;
    ui::ComboLista* m_cbSetorOrigem = nullptr;
    ui::ComboLista* m_cbUnidadeDestino = nullptr;
    ui::ComboLista* m_cbSetorDestino = nullptr;
    ui::GradeDataset* m_gradeOrigem = nullptr;
    ui::GradeDataset* m_gradeDestino = nullptr;
    QDateEdit* m_dtTransferencia = nullptr;
    QLineEdit* m_edtPortaria = nullptr;
    QDateEdit* m_dtPortaria = nullptr;
    QPushButton* m_btnGravar = nullptr;
    QPushButton* m_btnFechar = nullptr;
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
};

}  // namespace rh::assignments
