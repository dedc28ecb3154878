#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include "platform/db/Dataset.h"
#include "platform/ui/Comandos.h"
#include "servants/cadastro/EscolarServidores.h"

class QAction;
class QCheckBox;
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

namespace rh::servants {

// The servant window's "Formações" tab: the servant's schooling rows, read
// through RECH_VW_ESCOLARSERVIDORES and changed only through the procedure
// RECH_PROC_ESCOLARSERVIDORES. The fields are not bound to the list: they
// are filled from its current row (QryEscolarServidoresAfterScroll) and
// read back when saving, in the mode Novo or Editar.
//
// Usable whether or not the servant is being edited; a change is committed
// at once either way (the servant's Cancelar never undoes it). The buttons
// are the tab's command table, run through its protected action. F4
// ("Consulta") searches the city, institution
// or area whose field has the focus; a search closed without a choice
// leaves the fields as they were.
class AbaFormacoes : public QWidget {
    Q_OBJECT
public:
    explicit AbaFormacoes(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~AbaFormacoes() override;

    void reabrir(qlonglong codigoServidor);
    void defineDisponivel(bool disponivel);
    void defineSomenteConsulta(bool somenteConsulta);

    // The buttons, as they run them: nothing when disabled.
    void BtnNovoClick();
    void BtnEditarClick();
    void BtnExcluirClick();
    void BtnSalvarClick();
    void BtnCancelarClick();
    // F4 and the three search buttons.
    void Consulta();
    void pesquisarCidade();
    void pesquisarInstituicao();
    void pesquisarArea();
    // Leaving the institution code, the area code and the city.
    void sairCodigoInstituicao();
    void sairCodigoArea();
    void sairCidade();

    void LimpaFormacao();
    void HabilitaFormacao();
    void AtualizaBotoesFormacao();
    void QryEscolarServidoresAfterScroll();

    const QString& modo() const { return m_modo; }
    db::Dataset& lista() { return m_lista; }
    ui::GradeDataset* grade() const { return m_grade; }
    QPushButton* botao(const QString& nome) const;
    QAction* acaoConsulta() const { return m_consulta; }

    // The controls, for the window's tests.
    struct Controles {
        ui::ComboLista* escolaridade = nullptr;
        QLineEdit* codInstituicao = nullptr;
        QLineEdit* nomeInstituicao = nullptr;
        QLineEdit* siglaInstituicao = nullptr;
        QLineEdit* tipoInstituicaoOculto = nullptr;
        QCheckBox* instituicaoNaoCadastrada = nullptr;
        QLineEdit* instituicaoDigitada = nullptr;
        QLineEdit* siglaDigitada = nullptr;
        QLineEdit* codArea = nullptr;
        QLineEdit* descricaoArea = nullptr;
        QCheckBox* areaNaoCadastrada = nullptr;
        QLineEdit* areaDigitada = nullptr;
        QComboBox* uf = nullptr;
        QLineEdit* cidade = nullptr;
        QLineEdit* codCidadeOculto = nullptr;
        ui::ComboLista* pais = nullptr;
        QComboBox* tipo = nullptr;
        QCheckBox* reconhecido = nullptr;
        QLineEdit* obtencao = nullptr;
        QLineEdit* inicio = nullptr;
        QLineEdit* termino = nullptr;
        QPushButton* pesquisaInstituicao = nullptr;
        QPushButton* pesquisaArea = nullptr;
        QPushButton* pesquisaCidade = nullptr;
        QPushButton* cadastrarInstituicao = nullptr;
        QGroupBox* grupoInstituicao = nullptr;
        QGroupBox* grupoArea = nullptr;
    };
    const Controles& controles() const { return m_c; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    enum class Comando {
        Novo = 1,
        Editar,
        Excluir,
        Salvar,
        Cancelar,
        PesquisarCidade,
        PesquisarInstituicao,
        PesquisarArea,
        CadastrarInstituicao,
        Consulta,
    };
    void montar();
    // The commands' bodies.
    void novo();
    void editar();
    void excluir();
    void salvar();
    void cancelar();
    void buscarCidade();
    void buscarInstituicao();
    void buscarArea();
    void consultar();
    void abrirCadastroInstituicoes();
    void aplicarInstituicaoNaoCadastrada();
    void aplicarAreaNaoCadastrada();
    bool nivelOcde() const;
    QVariant nivel() const;
    bool datasValidas();
    bool localValido();
    void executar(const ParametrosEscolar& parametros);
    void prepararPesquisa(db::Dataset& ds, const QString& sql);

    nucleo::ContextoJanela& m_contexto;
    db::Dataset m_lista, m_escolaridades, m_paises, m_cidades, m_instituicao, m_areaCnpq,
        m_areaOcde, m_pesquisaIes, m_pesquisaArea;
    qlonglong m_codigo = 0;
    QString m_modo;
    bool m_disponivel = false;
    bool m_somenteConsulta = false;
    bool m_editando = false;  // a row is being written (Novo or Editar)
    // > 0: the fields are being filled, the leave rules do not react.
    int m_preenchendo = 0;
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    Controles m_c;
    QWidget* m_painelCampos = nullptr;
    QWidget* m_painelBotoes = nullptr;
    ui::GradeDataset* m_grade = nullptr;
    QAction* m_consulta = nullptr;
    QList<QPushButton*> m_botoes;
};

}  // namespace rh::servants
