#pragma once

#include <QString>

#include "assignments/regras/ErroLotacao.h"
#include "assignments/regras/RegrasChefias.h"
#include "framework/cadastro/TMaster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Comandos.h"

class QAction;
class QGroupBox;
class QPushButton;

namespace rh::db {
class ErroBanco;
}
namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::ui {
class EditorCampo;
class EditorData;
}  // namespace rh::ui

namespace rh::assignments {

// "CADASTRO DE CHEFIAS DOS SETORES": appoints a head to a sector without
// one, edits a head record, hands a sector over to another servant
// (Designação), relieves a head (Desativar) and deletes active records.
// The record of `QResponsaveis` is shown with its sector (`QrySetores`,
// with the sector's current head) and servant (`QryServidores`); every
// write goes through RegrasChefias, one transaction each. Always modal.
class TForm_ChefiasSetor : public framework::TMaster {
    Q_OBJECT
public:
    explicit TForm_ChefiasSetor(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TForm_ChefiasSetor() override;

    // Opens on a head record (0 or not found: empty), as the servant window
    // does before showing it.
    void abrirNoRegistro(qlonglong codResponsavel);
    // The servant's active head record; 0 when none.
    static qlonglong chefiaAtual(db::Conexao& conexao, qlonglong codServidor);

    db::Dataset& QResponsaveis() { return m_qResponsaveis; }
    db::Dataset& QrySetores() { return m_qrySetores; }
    db::Dataset& QryServidores() { return m_qryServidores; }
    const QString& operacaoPendente() const { return m_operacao; }
    enum class Comando {
        Inserir,
        Alterar,
        Designacao,
        Desativar,
        Excluir,
        Salvar,
        Cancelar,
        Pesquisar,
        Sair
    };
    QAction* acao(Comando comando) const;
    static constexpr int kPesqSetor = 100, kPesqServidor = 101;
    QPushButton* BtnPesqSetor() const { return m_btnPesqSetor; }
    QPushButton* BtnPesqServidor() const { return m_btnPesqServidor; }
    QGroupBox* GrupoSetor() const { return m_grpSetor; }
    QGroupBox* GrupoServidor() const { return m_grpServidor; }
    QGroupBox* GrupoEntrada() const { return m_grpEntrada; }
    QGroupBox* GrupoSaida() const { return m_grpSaida; }
    ui::EditorCampo* EditNomeSetor() const { return m_nomeSetor; }
    ui::EditorCampo* EditChefeAtual() const { return m_chefeAtual; }
    ui::EditorCampo* EditNomeServidor() const { return m_nomeServidor; }
    ui::EditorCampo* EditSituacao() const { return m_situacao; }
    ui::EditorData* DataInicio() const { return m_dataInicio; }
    ui::EditorCampo* NumPortaria() const { return m_numPortaria; }
    ui::EditorData* DataPortaria() const { return m_dataPortaria; }
    ui::EditorData* DataSaida() const { return m_dataSaida; }
    ui::EditorCampo* NumPortariaSaida() const { return m_numPortariaSaida; }
    ui::EditorData* DataPortariaSaida() const { return m_dataPortariaSaida; }

public Q_SLOTS:
    void BtnInserirClick();
    void BtnAlterarClick();
    void BtnDesignacaoClick();
    void BtnDesativarClick();
    void BtnExcluirClick();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnPesquisarClick();
    void BtnPesqSetorClick();
    void BtnPesqServidorClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void montar();
    void AjBtnLotacoes();
    void Mudar_Cor();
    void habilitarGrupos(bool entrada, bool saida);
    void abrirSetor(const QVariant& codSetor);
    void abrirServidor(const QVariant& codUsuario);
    void abrirResponsavel(const QVariant& codResponsavel);
    // Nothing shown (with the plain message) or the record not "ATIVO"
    // (with the warning `recusa`, when given): false.
    bool exigirRegistro(const QString& recusa = QString());
    bool ativo() const;
    // Back to empty: the three datasets closed, both groups enabled.
    void esvaziar();
    void focar(CampoLotacao campo);
    bool gravarDigitados();
    void gravar();
    NomeacaoChefia entrada() const;
    DesligamentoChefia saida() const;
    // The commands' bodies.
    void inserir();
    void alterar();
    void designar();
    void desativar();
    void excluir();
    void salvar();
    void cancelar();
    void pesquisar();
    void pesquisarSetor();
    void pesquisarServidor();
    // The standard search over `lista` (opened on `base` first when closed),
    // held to the session's campus for a profile other than "A"; true when
    // the user chose a row.
    bool localizarNaUnidade(db::Dataset& lista, const db::Comando& base, const QString& tabela,
                            const QString& titulo, const QString& colunas, const QString& condicao);

    nucleo::ContextoJanela& m_contexto;
    RegrasChefias m_regras;
    db::Dataset m_qResponsaveis;
    db::Dataset m_qrySetores;
    db::Dataset m_qryServidores;
    db::Dataset m_qryPesqResponsaveis;
    QString m_operacao;
    qlonglong m_chefiaADesligar = 0;
    bool m_entrada = true;
    bool m_saida = true;

    // A database failure drops the edit: the rules rolled back what they began.
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    QGroupBox* m_grpSetor = nullptr;
    QGroupBox* m_grpServidor = nullptr;
    QWidget* m_painelDados = nullptr;
    QGroupBox* m_grpEntrada = nullptr;
    QGroupBox* m_grpSaida = nullptr;
    QPushButton* m_btnPesqSetor = nullptr;
    QPushButton* m_btnPesqServidor = nullptr;
    ui::EditorCampo* m_nomeSetor = nullptr;
    ui::EditorCampo* m_chefeAtual = nullptr;
    ui::EditorCampo* m_nomeServidor = nullptr;
    ui::EditorCampo* m_situacao = nullptr;
    ui::EditorData* m_dataInicio = nullptr;
    ui::EditorCampo* m_numPortaria = nullptr;
    ui::EditorData* m_dataPortaria = nullptr;
    ui::EditorData* m_dataSaida = nullptr;
    ui::EditorCampo* m_numPortariaSaida = nullptr;
    ui::EditorData* m_dataPortariaSaida = nullptr;
};

}  // namespace rh::assignments
