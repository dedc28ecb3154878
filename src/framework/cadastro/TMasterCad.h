#pragma once

#include <QList>
#include <QString>

#include "framework/cadastro/EstadoCadastro.h"
#include "framework/cadastro/TMaster.h"
#include "framework/pesquisa/Pesquisas.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Comandos.h"

class QAction;
class QLabel;
class QToolBar;

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::ui {
class EditorVinculado;
}

namespace rh::framework {

// The registration master form: one registry over one dataset (`Query`),
// the toolbar `PainelDock` and the menu bound to the same commands (one
// command table, every command run through the window's protected action),
// the status line and the browse/edit rules.
//
// The edit lives in Query until Salvar: Novo and Editar open no
// transaction. Salvar and Excluir each take a level of the connection's
// depth convention for their own statements and commit it before they
// return, so no transaction stays open while the user types, nothing
// another window writes can join this window's edit, and Cancelar only
// gives up what was typed here.
//
// A registry window derives from it and, in its constructor, gives the
// caption, the statement, update table and fields of Query (tags: 1
// required, 2 searchable, 3 both), its controls (inside areaDados()) and its
// search parameters. The window's whole life is one modal run (the opener
// runs it and destroys it).
//
// A descendant extends a command by overriding its method and calling the
// inherited one where its own steps belong, before or after:
//
//   void novo() override { m_painel->setEnabled(true); TMasterCad::novo();
//   campo("X").defineValor(0); }
//
// salvar() leaves SalvouOK() true only when the record was written.
class TMasterCad : public TMaster {
    Q_OBJECT
public:
    explicit TMasterCad(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~TMasterCad() override;

    db::Dataset& Query() { return m_query; }
    const QString& SQLBase() const { return m_sqlBase; }
    bool SalvouOK() const { return m_salvouOK; }
    const ParametrosPesquisa& parametrosPesquisa() const { return m_parametros; }
    EstadoCadastro& estado() { return m_estado; }
    // Whether a save or delete of this window holds a level of the
    // transaction depth (only while it runs).
    bool nivelAberto() const { return m_nivelAberto; }

    // The action of a command (toolbar, menu and shortcuts share it).
    QAction* acao(AcaoCadastro acao) const;
    QToolBar* PainelDock() const { return m_painelDock; }
    QLabel* painelStatus(int indice) const;
    // Where a descendant puts its controls.
    QWidget* areaDados() const { return m_areaDados; }

    // The commands. Each runs through the window's protected action: an
    // error of the program that the command does not handle itself is
    // shown, and the actions are set again from the dataset's state.
    virtual void novo();
    virtual void editar();
    virtual void excluir();
    virtual void salvar();
    virtual void cancelar();
    virtual void localizar();
    virtual void localizarProxima();
    // The window's report; enabled only after habilitarImpressao().
    virtual void imprimir() {}
    virtual void sobre();

    // Browse and edit enabling rules.
    void AtualizaAcoes();
    void ModoEdicao();

    // Runs when the window becomes active (also after a modal box over it
    // closes): SQLBase := Query's statement, origins default to field names,
    // Query opens if closed, the actions follow the state.
    virtual void ativar();

protected:
    nucleo::ContextoJanela& contexto() const { return m_contexto; }
    db::Conexao& conexao() const;

    void defineParametrosPesquisa(const QString& tabela, const QString& titulo,
                                  const QString& colunas = {}, const QString& condicaoBase = {});
    // Gives printing a handler (the command's tag 1): "Imprimir..." is
    // enabled when Query has records.
    void habilitarImpressao();
    // A command of the descendant's own, in the window's table (its id from
    // kPrimeiroComandoProprio up): run through the protected action, enabled
    // by its rule whenever the commands are set.
    static constexpr int kPrimeiroComandoProprio = 1 << 12;
    QAction* adicionarComando(ui::Comando comando);
    // Every command's enabled state from its rule again (after something a
    // rule of the descendant reads changed).
    void atualizarComandos();

    // Close query: answers whether the window may close (asks "Deseja
    // SALVAR?" while editing) and ends its transaction levels.
    virtual bool podeFechar();
    // After the window was allowed to close: clears the search parameters
    // and SQLBase. Descendants close their own lists, then call this.
    virtual void aoFechar();

    // Closes Query, gives it SQLBase again and reopens it.
    void recarregar();
    // The bound editor of a field of Query, if the window has one.
    ui::EditorVinculado* editorDoCampo(const QString& nomeCampo) const;

    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void montarAcoes();
    void montarMenu();
    void montarPainelDock();
    void montarStatus();
    QList<QAction*> acoesDoGrupo(int grupo) const;
    void ligarQuery();
    void aplicarEstado();
    void sincronizarAcoes();
    template <class F>
    void protegido(F&& comando);
    bool gravarEditoresPendentes();
    bool obrigatoriosPreenchidos();
    void iniciarNivel();
    void liberarNivel(bool confirmar);
    void abandonarEdicao();
    QString mensagemExclusao() const;

    nucleo::ContextoJanela& m_contexto;
    db::Dataset m_query;
    EstadoCadastro m_estado;
    ui::AcaoProtegida m_protecao;
    ui::TabelaComandos* m_comandos = nullptr;
    ParametrosPesquisa m_parametros;
    QString m_sqlBase;
    bool m_salvouOK = true;
    bool m_nivelAberto = false;
    bool m_fechada = false;

    QToolBar* m_painelDock = nullptr;
    QLabel* m_status[2] = {nullptr, nullptr};
    QWidget* m_areaDados = nullptr;
};

}  // namespace rh::framework
