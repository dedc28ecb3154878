#pragma once

#include <QDialog>
#include <memory>

#include "nucleo/ContextoJanela.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Comandos.h"
#include "reports/base/FiltroRelatorio.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace rh::relatorio {
class ExibicaoRelatorio;
class ItemTexto;
class Relatorio;
struct Documento;
}  // namespace rh::relatorio

namespace rh::ui {
class ComboLista;
}

namespace rh::reports {

class MolduraRelatorio;

// The filter window most servant reports and label runs share: category,
// situation, sex, campus, a name range or a list of chosen names, admission
// period and order. A report window derives from it, writes its statement
// into Query (the filter appends its markers when the window is shown), sets
// ppReport and its filter labels, and adds its own controls to areaExtra().
// "Im&primir" previews ppReport over the filtered rows; "&Exportar" hands the
// rows to the export window. Those, "&Fechar" and the name list's
// commands (F8, F9, F10, and Ctrl+Shift+Alt+F12 for the statement box) are
// a command table run through the window's protected action. The window lives through one modal
// run: the opener runs it right after constructing it and then destroys it.
class TMasterRelatorio : public QDialog {
    Q_OBJECT
public:
    enum class Destino { Imprimir, Exportar };
    enum class Comando {
        Imprimir,
        Exportar,
        Fechar,
        AcrescentarNome,
        ExcluirNome,
        ExcluirTodosNomes,
        CaixaComando,
    };

    explicit TMasterRelatorio(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TMasterRelatorio() override;

    // Fills the lists and sets the controls to their start, as showing the
    // window does (once); a run without a screen calls it before choosing.
    void preparar();

    // The run of "Im&primir" / "&Exportar". A report window may override it
    // and call this one after its own preparations.
    virtual void executar(Destino destino);

    // Whether the last run read its rows (none may have matched): false when
    // the filter refused the choices or the database failed.
    bool linhasLidas() const { return m_linhasLidas; }
    // The statement of the last run, with its parameter values.
    const std::optional<db::Comando>& ultimoComando() const { return m_ultimoComando; }
    // The choices as the controls show them now.
    EscolhasFiltro escolhas() const;
    // Abbreviation of the campus the filter uses ("TODAS AS UNIDADES" for all).
    QString siglaUnidadeEscolhida() const;
    bool pensionistas() const;

    // Controls, for report windows and tests.
    QComboBox& comboCategoria() const { return *m_categoria; }
    ui::ComboLista& lookupSituacao() const { return *m_situacao; }
    QComboBox& comboSituacaoPensionista() const { return *m_situacaoPensionista; }
    QComboBox& comboSexo() const { return *m_sexo; }
    ui::ComboLista& lookupUnidade() const { return *m_unidade; }
    QComboBox& comboOrdem() const { return *m_ordem; }
    QLineEdit& admissaoInicial() const { return *m_admissaoDe; }
    QLineEdit& admissaoFinal() const { return *m_admissaoAte; }
    QTabWidget& paginasNome() const { return *m_paginas; }
    ui::ComboLista& nomeInicial() const { return *m_nomeDe; }
    ui::ComboLista& nomeFinal() const { return *m_nomeAte; }
    ui::ComboLista& nomeIndividual() const { return *m_nomeIndividual; }
    QTableWidget& listaNomes() const { return *m_listaNomes; }
    QPushButton& botaoImprimir() const { return *m_imprimir; }
    QPushButton& botaoExportar() const { return *m_exportar; }
    QPushButton& botaoFechar() const { return *m_fechar; }
    QPlainTextEdit& caixaComando() const { return *m_caixaComando; }
    // The group of the filters (category to admission period).
    QGroupBox& grupoFiltros() const { return *m_grupoFiltros; }
    QAction* acao(Comando comando) const { return m_comandos->acao(comando); }
    // Where "Im&primir" shows the report (the preview, or a PDF file).
    relatorio::ExibicaoRelatorio& exibicao() const { return *m_exibicao; }

public Q_SLOTS:
    void acrescentarNome();         // F8
    void excluirNomeSelecionado();  // F9
    void excluirTodosNomes();       // F10
    void alternarCaixaComando();    // Ctrl+Shift+Alt+F12

protected:
    // Where a report window puts its own controls (above the buttons).
    QVBoxLayout& areaExtra() const { return *m_areaExtra; }
    // A command of the report window's own, in the window's command table
    // (shown where the window puts a button of it: ui::botaoDaAcao).
    QAction* adicionarComando(ui::Comando comando);
    // Prints the report of a run over the filtered rows; the default shows it
    // through exibicao() (a PDF file set there gets the pages as they are laid
    // out, whatever the number of rows). The filter labels are already filled.
    virtual void imprimirRelatorio(relatorio::Relatorio& relatorio);
    // Sends it to the printer chosen in the printer dialog, page by page, without a preview.
    void imprimirDireto(relatorio::Relatorio& relatorio);
    // Makes a frame the report of this run: ppReport and the filter labels,
    // the title, the campus heading.
    void prepararMoldura(MolduraRelatorio& moldura, const QString& titulo);
    // Blanks and hides "Ordenar por:": the report orders by OrderBy alone.
    void ocultarOrdem();
    // Whether the run lists every campus ("TODAS AS UNIDADES" for a profile "A").
    bool todasAsUnidades() const;
    // The document of a report over Query's rows; fields the rows lack (a
    // pensioners' list printed in a servants' layout) print blank.
    std::shared_ptr<relatorio::Documento> gerarDocumento(relatorio::Relatorio& relatorio);
    // The same, telling the user why a design cannot print (then null).
    std::shared_ptr<relatorio::Documento> montarDocumento(relatorio::Relatorio& relatorio);

    void showEvent(QShowEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void done(int resultado) override;

    nucleo::ContextoJanela& m_contexto;

    // Settings of the report window.
    QString sqlORIG;
    QString OrderBy;
    QString Where;
    db::Parametros ParametrosWhere;  // parameters of Where
    QString GroupBy;                 // the grouping of a statement of counts (see AjustesRelatorio)
    relatorio::ItemTexto* ppLabelCategoriaX = nullptr;
    relatorio::ItemTexto* ppLabelSituacaoX = nullptr;
    relatorio::ItemTexto* ppLabelSexoX = nullptr;
    relatorio::Relatorio* ppReport = nullptr;

public:
    db::Dataset Query;  // the report's rows (main connection)

private:
    void montarComandos();
    void montarTela();
    void prepararAoMostrar();
    void categoriaMudou();
    void paginaMudou(int pagina);
    void ligarListasDeNomes(db::Dataset& inicial, db::Dataset& final);
    void irParaIndividual();
    void limparLista();
    void focarCampo(CampoFiltro campo);

    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    bool m_preparada = false;
    bool m_listasPensionistasAbertas = false;
    bool m_linhasLidas = false;
    db::Dataset m_pensionistasOrd;
    db::Dataset m_pensionistasDesc;
    std::optional<db::Comando> m_ultimoComando;
    std::unique_ptr<relatorio::ExibicaoRelatorio> m_exibicao;

    QTabWidget* m_paginas = nullptr;
    ui::ComboLista* m_nomeDe = nullptr;
    ui::ComboLista* m_nomeAte = nullptr;
    ui::ComboLista* m_nomeIndividual = nullptr;
    QToolButton* m_acrescentar = nullptr;
    QToolButton* m_excluir = nullptr;
    QToolButton* m_excluirTodos = nullptr;
    QTableWidget* m_listaNomes = nullptr;
    QComboBox* m_categoria = nullptr;
    ui::ComboLista* m_situacao = nullptr;
    QComboBox* m_situacaoPensionista = nullptr;
    QComboBox* m_sexo = nullptr;
    ui::ComboLista* m_unidade = nullptr;
    QComboBox* m_ordem = nullptr;
    QGroupBox* m_grupoFiltros = nullptr;
    QLineEdit* m_admissaoDe = nullptr;
    QLineEdit* m_admissaoAte = nullptr;
    QVBoxLayout* m_areaExtra = nullptr;
    QPushButton* m_imprimir = nullptr;
    QPushButton* m_exportar = nullptr;
    QPushButton* m_fechar = nullptr;
    QPlainTextEdit* m_caixaComando = nullptr;
};

}  // namespace rh::reports
