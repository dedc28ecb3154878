#pragma once

#include <optional>

#include "payments/janelas/CadastroEmPaginas.h"
#include "payments/regras/RegrasAtividades.h"
#include "platform/db/Dataset.h"

class QAction;
class QGroupBox;

namespace rh::ui {
class ComboLookup;
class EditorCampo;
class EditorData;
class EditorDecimal;
}  // namespace rh::ui

namespace rh::payments {

// "Cadastro de Atividades e Pagamentos": the page "ATIVIDADES" registers
// the paid activities, each under a percentage row of a main activity; the
// page "PAGAMENTO DE ATIVIDADES" the payments of the servants who worked in
// the activity shown. A payment is valued with the highest salary that was
// active when the window opened (CalculoPagamento) and refers to that row.
// Each list is edited in memory; RegrasAtividades writes it (GravaRegistro)
// and deletes from it, and the window shows its refusals.
class TFormCadAtividadesEPgtoAtiv : public CadastroEmPaginas {
    Q_OBJECT
public:
    static constexpr int kAtividades = 0;
    static constexpr int kPagamentos = 1;

    explicit TFormCadAtividadesEPgtoAtiv(nucleo::ContextoJanela& contexto,
                                         QWidget* parent = nullptr);

    void novo() override;
    void editar() override;
    void salvar() override;
    void cancelar() override;
    void excluir() override;
    // "No&vo Servidor": another servant for the same activity, with the
    // hours of the payment shown.
    void NovoServidor();
    // The payment computation, when the hours are left and before a save.
    void dbeQtdHorasExit();

    QAction* acaoNovoServidor() const { return m_novoServidor; }
    db::Dataset& QryCadAtividades() { return m_qryCadAtividades; }
    db::Dataset& QryPgtoAtividades() { return m_qryPgtoAtividades; }
    db::Dataset& QryPercAtividades() { return m_qryPercAtividades; }
    db::Dataset& QryMaiorVencimento() { return m_qryMaiorVencimento; }
    ui::ComboLookup* cbAtividadeMaster() const { return m_atividadeMaster; }
    ui::ComboLookup* cbPercentual() const { return m_percentual; }
    ui::EditorDecimal* edtPercentual() const { return m_percentualExibido; }
    ui::EditorCampo* edtDescricao() const { return m_descricao; }
    ui::EditorCampo* edtEdital() const { return m_edital; }
    ui::EditorData* edtData() const { return m_data; }
    ui::EditorCampo* edtProcesso() const { return m_processo; }
    ui::ComboLookup* cbServidor() const { return m_servidor; }
    ui::EditorDecimal* dbeQtdHoras() const { return m_horas; }
    ui::EditorDecimal* edtValor() const { return m_valor; }
    ui::EditorDecimal* edtHoraMax() const { return m_horaMax; }
    ui::EditorDecimal* edtVencimento() const { return m_vencimento; }

protected:
    db::Comando comandoDaLista(int pagina) const override;
    void aposLocalizar(int pagina, bool confirmada) override;
    void aposMudarPagina(int pagina) override;

private:
    void prepararDatasets();
    void montarAtividades(QWidget& pagina);
    void montarPagamentos(QWidget& pagina);
    // The percentage rows: all of them, or those of the current main activity.
    void filtrarPercentuais(bool filtrar);
    void aoMudarValorAtividade(int indiceCampo);
    void iniciarEdicao(const QString& status);
    void terminarEdicao();
    void habilitarGrupos(int pagina, bool habilitar);
    // Writes the visible list's edited row through the rules.
    bool GravaRegistro(int pagina);
    Atividade atividadeDaTela() const;
    Pagamento pagamentoDaTela();
    // The salary row that values the payment being edited, if any.
    std::optional<qlonglong> salarioDoPagamento();

    db::Dataset m_qryCadAtividades;
    db::Dataset m_qryPgtoAtividades;
    db::Dataset m_qryAtividadesMaster;
    db::Dataset m_qryPercAtividades;
    db::Dataset m_qryMaiorVencimento;
    db::Dataset m_qryServidores;

    QAction* m_novoServidor = nullptr;
    QGroupBox* m_grupos[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};
    ui::ComboLookup* m_atividadeMaster = nullptr;
    ui::ComboLookup* m_percentual = nullptr;
    ui::EditorDecimal* m_percentualExibido = nullptr;
    ui::EditorCampo* m_descricao = nullptr;
    ui::EditorCampo* m_edital = nullptr;
    ui::EditorData* m_data = nullptr;
    ui::EditorCampo* m_processo = nullptr;
    ui::ComboLookup* m_servidor = nullptr;
    ui::EditorDecimal* m_horas = nullptr;
    ui::EditorDecimal* m_valor = nullptr;
    ui::EditorDecimal* m_horaMax = nullptr;
    ui::EditorDecimal* m_vencimento = nullptr;
    // The key of the payment being edited (none while one is inserted): a
    // save writes that payment, whichever servant is chosen now.
    std::optional<ChavePagamento> m_pagamentoOriginal;
    bool m_ajustandoAtividade = false;
    bool m_copiandoHoras = false;
};

}  // namespace rh::payments
