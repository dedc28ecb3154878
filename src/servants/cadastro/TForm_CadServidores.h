#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include "platform/db/Dataset.h"
#include "platform/ui/Comandos.h"
#include "platform/ui/ItemValor.h"
#include "servants/cadastro/EstadoServidor.h"

class QAction;

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace rh::framework {
class ConstrutorFormulario;
}
namespace rh::nucleo {
struct ContextoJanela;
class RegistroJanelas;
}  // namespace rh::nucleo
namespace rh::ui {
class ComboLookup;
class ComboValores;
class EditorCampo;
class EditorData;
}  // namespace rh::ui

namespace rh::servants {

// The window's commands besides its toolbar (BotaoServidor): the buttons of
// "Dados (&2)".
enum class ComandoPainel {
    Lotacao = 1 << 12,
    Chefias,
    Licencas,
    Planos,
    Gerar,
    Enviar,
};

class AbaDependentes;
class AbaProcessos;
class AbaFormacoes;
class AbaHistorico;

// The servant registration window ("Servidores"): the one child of the main
// window, where a servant's personal row (VORK_USUARIOS) and functional row
// (VORK_SERVIDORES) are created, found, changed and deleted together.
//
// The rows are the data module's shared datasets; the window's own lists
// feed its lookups. The toolbar is the window's command table and follows
// EstadoServidor; every command runs through the window's protected action.
//
// An edit holds no database transaction: Novo and Editar only put the rows
// into insert or edit mode, and Salvar writes both in one transaction of
// its own (GravacaoServidor), which it commits before saying anything. The
// sub-records, and the windows the servant's buttons and the menu open,
// commit their own writes, so Cancelar gives up the typing in the servant's
// fields and nothing else. Other parts of the
// servant registry add pages with adicionarPagina() and follow the loaded
// servant through servidorMudou(); the buttons whose windows belong to
// other subsystems (Imprimir, Exportar, Lotação, Chefias, Licenças) run the
// named commands of the window registry and stay disabled until one is
// registered.
class TForm_CadServidores : public QWidget {
    Q_OBJECT
public:
    TForm_CadServidores(nucleo::ContextoJanela& contexto, const nucleo::RegistroJanelas& registro,
                        QWidget* parent = nullptr);
    ~TForm_CadServidores() override;

    // The toolbar's commands (Verfica_Botoes for the first five), as the
    // toolbar runs them: nothing when the button is disabled.
    void BtnNovoClick();
    void BtnEditarClick();
    void BtnExcluirClick();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnPesquisarClick();
    void BtnImprimirClick();
    void BtnExportarClick();
    // Gerar: login and institutional e-mail from the name.
    void BtnGerarClick();
    // Enviar: e-mails the servant the data of the new institutional mailbox.
    void BtnEnviarClick();
    // Planos: the health-plan registry, modally; the plan list is read again.
    void BtnPlanosClick();

    // Loads the servant of this code as Pesquisar does after the search;
    // false (and the warning) when the code has no functional row.
    bool carregar(qlonglong codigo);
    // The loaded servant's code (0 when none).
    qlonglong codigoServidor() const;
    SituacaoCadastro situacao() const;
    EstadoServidor& estado() { return m_estado; }

    db::Dataset& pessoal() const { return m_pessoal; }
    db::Dataset& funcional() const { return m_funcional; }
    // A page of the outer page control, after "Cadastro".
    void adicionarPagina(QWidget* pagina, const QString& titulo);

    // For tests and extensions: the controls by column name, the actions.
    QWidget* controle(const QString& coluna) const { return m_controles.value(coluna); }
    QAction* acao(BotaoServidor botao) const { return m_comandos->acao(botao); }
    QTabWidget* paginas() const { return m_paginas; }
    QTabWidget* paginasCadastro() const { return m_cadastro; }
    QWidget* paginaFuncionais() const { return m_funcionais; }
    QWidget* painelPais() const { return m_painelPais; }
    QWidget* painelNascimentoBrasil() const { return m_painelNascBrasil; }
    QGroupBox* grupoConjuge() const { return m_grupoConjuge; }
    QGroupBox* grupoSubstituto() const { return m_grupoSubstituto; }
    QLabel* rotuloCedido() const { return m_rotuloCedido; }
    QWidget* painelSuperior() const { return m_painelSuperior; }
    QWidget* painelInferior() const { return m_painelInferior; }
    QPushButton* botaoGerar() const { return m_gerar; }
    QPushButton* botaoEnviar() const { return m_enviar; }
    QPushButton* botaoPlanos() const { return m_planosBotao; }
    QLineEdit* linhaSetorLotacao() const { return m_setorLotacao; }
    QLineEdit* linhaCargoFuncao() const { return m_cargoFuncao; }
    QLineEdit* linhaLicenca() const { return m_licenca; }
    AbaDependentes* abaDependentes() const { return m_abaDependentes; }
    AbaProcessos* abaProcessos() const { return m_abaProcessos; }
    AbaFormacoes* abaFormacoes() const { return m_abaFormacoes; }
    AbaHistorico* abaHistorico() const { return m_abaHistorico; }
    QList<QPushButton*> botoesPainelSuperior() const { return m_botoesSuperiores; }

Q_SIGNALS:
    // A servant was loaded, cleared (0) or saved: the lists that follow it
    // are read again.
    void servidorMudou(qlonglong codigo);

protected:
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Building.
    void abrirListas();
    void montarBarra();
    void montarPaginas();
    void montarDadosPessoais(framework::ConstrutorFormulario& c);
    void montarDocumentacao(framework::ConstrutorFormulario& c);
    void montarDados1(framework::ConstrutorFormulario& c);
    void montarDados2(framework::ConstrutorFormulario& c);
    void montarSubRegistros();
    // Tab (and Enter) go through a page's controls in reading order.
    static void ordenarTabulacao(QWidget& pagina);
    void marcarObrigatorios();
    ui::EditorCampo* texto(db::Dataset& ds, const QString& coluna, int caixa = 0);
    ui::EditorData* data(db::Dataset& ds, const QString& coluna);
    ui::ComboValores* lista(db::Dataset& ds, const QString& coluna,
                            const QList<ui::ItemValor>& itens);
    // Items whose values are the texts themselves unless `valores` are given.
    ui::ComboValores* lista(db::Dataset& ds, const QString& coluna, const QStringList& textos,
                            const QVariantList& valores = {});
    ui::ComboValores* listaUF(db::Dataset& ds, const QString& coluna);
    ui::ComboLookup* lookup(db::Dataset& ds, const QString& coluna, db::Dataset& lista,
                            const QString& chave, const QString& exibido);
    void registrarControle(const QString& coluna, QWidget* w);
    void ligarRegras();

    // State.
    void atualizarBotoes();
    void AlternaBotoes();
    void HabilitaEdicao();
    void DesabilitaEdicao();
    // After a failure: buttons and editable areas from the rows' state.
    void sincronizarComRegistros();
    void aplicarAreasEditaveis();
    void aplicarSubRegistros();
    bool gravarEditores();

    // The commands' bodies.
    void novo();
    void editar();
    void salvar();
    void cancelar();
    void excluir();
    void pesquisar();
    void planos();
    void gerar();
    void enviar();
    // After a save was committed: the servant as the database holds it.
    void mostrarGravado(qlonglong codigo);

    // Field rules.
    void pessoalMudou(int indice);
    void funcionalMudou(int indice);
    void aplicarEstadoCivil();
    void aplicarNacionalidade(bool mudarValores);
    void aplicarCategoria();
    void aplicarAdmissao();
    void aplicarSituacao(bool mudarValores);
    void aplicarEmail();
    void verificarMatricula();
    void saltarParaDocumentacao(QWidget* deixado);

    // Commands' steps.
    void reabrirRegistros(qlonglong codigo);
    void reabrirCidades(db::Dataset& cidades, const QVariant& sigla);
    void reabrirListasDoServidor(qlonglong codigo);
    void aplicarExibicao();
    bool verificarUnidade();
    bool verificarObrigatorios();
    QVariant siglaOrgaoEmissor();
    bool localizarUnidade();
    void descartarNovos();
    void executarAcaoNomeada(const char* nome);

    nucleo::ContextoJanela& m_contexto;
    const nucleo::RegistroJanelas& m_registro;
    db::Dataset& m_pessoal;
    db::Dataset& m_funcional;
    EstadoServidor m_estado;
    bool m_pessoalAbertoNaCriacao = false;
    // > 0: the field rules do not react (defaults, loading, saving); raised
    // only through ui::Suspensao, so no failure leaves the rules off.
    int m_silencio = 0;
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;

    // Lists.
    db::Dataset m_unidades, m_cargos, m_orgaos, m_logradouros, m_paises, m_cidadesNasc,
        m_cidadesResid, m_situacoes, m_escolaridades, m_planos, m_lotacaoAberta, m_chefia,
        m_licencaAtual, m_matriculas;
    // The dependents' buttons wait for the first Editar.
    bool m_dependentesLiberados = false;

    QToolBar* m_barra = nullptr;
    QTabWidget* m_paginas = nullptr;
    QTabWidget* m_cadastro = nullptr;
    QWidget* m_dadosPessoais = nullptr;
    QWidget* m_documentacao = nullptr;
    QWidget* m_funcionais = nullptr;
    QTabWidget* m_subFuncionais = nullptr;
    QWidget* m_dados1 = nullptr;
    QWidget* m_dados2 = nullptr;
    QHash<QString, QWidget*> m_controles;
    QHash<QWidget*, QWidget*> m_paginaDoControle;

    QFrame* m_painelNascBrasil = nullptr;
    QFrame* m_painelPais = nullptr;
    QGroupBox* m_grupoConjuge = nullptr;
    QGroupBox* m_grupoSubstituto = nullptr;
    QLabel* m_rotuloCedido = nullptr;
    QFrame* m_painelSuperior = nullptr;
    QFrame* m_painelInferior = nullptr;
    QLineEdit* m_setorLotacao = nullptr;
    QLineEdit* m_cargoFuncao = nullptr;
    QLineEdit* m_licenca = nullptr;
    QPushButton* m_gerar = nullptr;
    QPushButton* m_enviar = nullptr;
    QPushButton* m_planosBotao = nullptr;
    AbaDependentes* m_abaDependentes = nullptr;
    AbaProcessos* m_abaProcessos = nullptr;
    AbaFormacoes* m_abaFormacoes = nullptr;
    AbaHistorico* m_abaHistorico = nullptr;
    QList<QPushButton*> m_botoesSuperiores;
};

}  // namespace rh::servants
