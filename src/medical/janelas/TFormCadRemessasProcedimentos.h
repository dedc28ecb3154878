#pragma once

#include "framework/cadastro/TMasterCad.h"

class QFrame;

namespace rh::ui {
class ComboLookup;
}

namespace rh::medical {

// "Lançamento de Procedimentos dos Servidores": single procedures of
// servants in batches (RECH_REMESSASPROCEDIMENTOS), found through the
// search on RECH_VW_REMESSASPROCEDIMENTOS and then created, changed or
// deleted one at a time. A (batch, servant, procedure) that already exists,
// or a servant not enrolled in the batch, is refused with a message (and by
// the database: the table's key and its reference to the enrolment).
class TFormCadRemessasProcedimentos : public framework::TMasterCad {
    Q_OBJECT
public:
    explicit TFormCadRemessasProcedimentos(nucleo::ContextoJanela& contexto,
                                           QWidget* parent = nullptr);

    void novo() override;
    void editar() override;
    void salvar() override;
    void cancelar() override;
    void localizar() override;

    QFrame* painelDados() const { return m_painel; }
    ui::ComboLookup* cbRemessa() const { return m_remessa; }
    ui::ComboLookup* cbServidor() const { return m_servidor; }
    ui::ComboLookup* cbProcedimento() const { return m_procedimento; }
    db::Dataset& QryRemessas() { return m_qryRemessas; }
    db::Dataset& QryServidores() { return m_qryServidores; }
    db::Dataset& QryProcedimentos() { return m_qryProcedimentos; }

protected:
    void aoFechar() override;
    void showEvent(QShowEvent* evento) override;

private:
    // The row found by the search is read again from the table, where it
    // can be changed.
    void recarregarLinhaAtual();
    // The rules' check before the master form's save: the servant is
    // enrolled in the batch and the triple is new (RecusaRemessa otherwise).
    void exigirLancavel();
    void atualizarPainel();

    db::Dataset m_qryRemessas;
    db::Dataset m_qryServidores;
    db::Dataset m_qryProcedimentos;
    QFrame* m_painel = nullptr;
    ui::ComboLookup* m_remessa = nullptr;
    ui::ComboLookup* m_servidor = nullptr;
    ui::ComboLookup* m_procedimento = nullptr;
};

}  // namespace rh::medical
