#pragma once

#include <QString>

#include "assignments/regras/ErroLotacao.h"
#include "assignments/regras/RegrasLotacoes.h"
#include "framework/cadastro/TMaster.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Comandos.h"

class QAction;
class QLabel;
class QLineEdit;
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

// "Lotação de Servidores no Setor de Trabalho": the one place where single
// assignments are created, relocated, corrected and deleted. The window
// shows one assignment of `Qlotacoes` at a time; every write goes through
// RegrasLotacoes (one transaction each, one active assignment per servant
// kept by the database as well). Opened empty from the menu, or modally on
// a servant's current assignment from the servant window.
class TForm_CadLotacoes : public framework::TMaster {
    Q_OBJECT
public:
    explicit TForm_CadLotacoes(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TForm_CadLotacoes() override;

    // Opens on an assignment (0: none, the window stays empty), as the
    // servant window does before showing it.
    void abrirNaLotacao(qlonglong codLotacao);
    // The code of the servant's active assignment; 0 when none.
    static qlonglong lotacaoAtual(db::Conexao& conexao, qlonglong codServidor);

    db::Dataset& Qlotacoes() { return m_qlotacoes; }
    const QString& operacaoPendente() const { return m_operacao; }
    QLineEdit* EditNomeServidor() const { return m_editNomeServidor; }
    QLineEdit* EditNomeSetor() const { return m_editNomeSetor; }
    ui::EditorData* DBDateEditLotacao() const { return m_dataLotacao; }
    ui::EditorCampo* EditPortaria() const { return m_portaria; }
    ui::EditorData* DBDateEditPortaria() const { return m_dataPortaria; }
    ui::EditorData* DBDateEditDataSaida() const { return m_dataSaida; }
    QLabel* LabelDataSaida() const { return m_labelDataSaida; }
    QPushButton* BtnPesqServidor() const { return m_btnPesqServidor; }
    QPushButton* BtnPesqSetor() const { return m_btnPesqSetor; }
    enum class Comando { Inserir, Alterar, Relotacao, Excluir, Pesquisar, Salvar, Cancelar, Sair };
    static constexpr int kPesqServidor = 100, kPesqSetor = 101;
    QAction* acao(Comando comando) const;

    // The commands, each run through the window's protected action (the
    // toolbar runs them only when enabled).
public Q_SLOTS:
    void BtnInserirClick();
    void BtnAlterarClick();
    void BtnRelotarClick();
    void BtnExcluirClick();
    void BtnPesquisarClick();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnPesqServidorClick();
    void BtnPesqSetorClick();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    // The commands' bodies.
    void inserir();
    void alterar();
    void relotar();
    void excluir();
    void pesquisar();
    void salvar();
    void cancelar();
    void pesquisarServidor();
    void pesquisarSetor();
    void montar();
    void MostraLotacao();
    void AjBtnLotacoes();
    // Discards what is pending and closes the dataset: the window is empty.
    void esvaziar();
    void mostrarSaida(bool visivel);
    void focar(CampoLotacao campo);
    bool gravarDigitados();
    void gravar();

    nucleo::ContextoJanela& m_contexto;
    RegrasLotacoes m_regras;
    db::Dataset m_qlotacoes;
    db::Dataset m_qryPesqLotacoes;
    QString m_operacao;
    qlonglong m_lotacaoAFechar = 0;

    QLineEdit* m_editNomeServidor = nullptr;
    QLineEdit* m_editNomeSetor = nullptr;
    QPushButton* m_btnPesqServidor = nullptr;
    QPushButton* m_btnPesqSetor = nullptr;
    ui::EditorData* m_dataLotacao = nullptr;
    ui::EditorCampo* m_portaria = nullptr;
    ui::EditorData* m_dataPortaria = nullptr;
    ui::EditorData* m_dataSaida = nullptr;
    QLabel* m_labelDataSaida = nullptr;
    // A database failure drops the edit: the rules rolled back what they began.
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
};

}  // namespace rh::assignments
