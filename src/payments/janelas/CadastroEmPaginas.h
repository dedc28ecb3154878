#pragma once

#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "framework/cadastro/EstadoCadastro.h"
#include "framework/cadastro/TMaster.h"
#include "framework/pesquisa/Pesquisas.h"
#include "platform/db/Comando.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::db {
class Conexao;
class Dataset;
}  // namespace rh::db

namespace rh::payments {

// What the windows of decrees/ordinances and of activities/payments share:
// two pages, each over a list that shows one record at a time; the toolbar
// and the menu "Ação" with the commands of the registries; the status line;
// the page-change rule (no change while a list is inserted or edited; the
// other page is disabled meanwhile); one transaction level of the
// connection's depth convention per edit; the search (Localizar) and
// "Próximo >" over the list of the visible page; and "Deseja SALVAR?" on
// closing with a pending edit. The descendant gives the lists, the controls
// of each page and the commands Novo, Editar, Salvar, Cancelar and Excluir.
class CadastroEmPaginas : public framework::TMaster {
    Q_OBJECT
public:
    CadastroEmPaginas(nucleo::ContextoJanela& contexto, QWidget* parent = nullptr);
    ~CadastroEmPaginas() override;

    QAction* acao(framework::AcaoCadastro acao) const;
    QLabel* painelStatus() const { return m_status; }
    QTabWidget* paginas() const { return m_paginas; }
    int paginaVisivel() const;
    void mostrarPagina(int pagina);
    // The list of a page (0 or 1).
    db::Dataset& lista(int pagina) const;
    bool SalvouOK() const { return m_salvouOK; }

    // The commands (toolbar, menu and shortcuts call these, inside a guard
    // that shows an unexpected failure and sets the commands again).
    virtual void novo() = 0;
    virtual void editar() = 0;
    virtual void salvar() = 0;
    virtual void cancelar() = 0;
    virtual void excluir() = 0;
    void localizar();
    void proximo();

    // Commands for browsing the visible page's list.
    void AjustaAcoes();
    // Only Salvar and Cancelar.
    void ModoEdicao();

protected:
    nucleo::ContextoJanela& contexto() const { return m_contexto; }
    db::Conexao& conexao() const;

    // Called by the descendant's constructor, in page order.
    QWidget* adicionarPagina(const QString& titulo, db::Dataset& lista,
                             const framework::ParametrosPesquisa& pesquisa);
    // Called once the pages are built: remembers the base statements and
    // opens the lists.
    void prepararListas();

    // The statement a page's list is reloaded with (its base statement by
    // default; the descendant may bind parameters).
    virtual db::Comando comandoDaLista(int pagina) const;
    // Replaces a page's base statement (what a confirmed search left).
    void defineComandoBase(int pagina, const db::Comando& comando);
    const db::Comando& comandoBase(int pagina) const;
    // What the search of a page is told (by default what adicionarPagina
    // was given).
    virtual framework::ParametrosPesquisa parametrosPesquisa(int pagina) const;
    // After the search of a page: `confirmada` when the user left with "OK".
    virtual void aposLocalizar(int pagina, bool confirmada);
    // After the visible page changed (and the commands were set for it).
    virtual void aposMudarPagina(int pagina);
    // Closes the list, gives it comandoDaLista and reopens it (first row).
    void RecarregaLista(int pagina);

    bool algumaListaEditando() const;
    // Stores what was typed into the editors of `lista` and not yet left;
    // false when a text was refused (the user was told).
    bool gravarEditoresPendentes(db::Dataset& lista);
    // For the first of `campos` (in this order) whose text is empty: the
    // warning "O campo <LABEL> deve ser preenchido obrigatoriamente!", the
    // focus on its editor, and false.
    bool obrigatoriosPreenchidos(db::Dataset& lista, const QStringList& campos);
    void defineSalvou(bool salvou) { m_salvouOK = salvou; }
    bool somenteConsulta() const;
    // Adds a command of the window's own to the toolbar and the menu, after
    // "Excluir" (No&vo Servidor).
    void adicionarAcao(QAction* acao);

    // The transaction level of the current edit (depth convention): begun
    // once, given back once.
    void iniciarNivel();
    void confirmarNivel();
    void abandonarNivel();

    // Runs a write (the rules', or the list's own post) in the edit's level
    // and commits it. On failure the level is rolled back and the error
    // passed on; the list is left as it was (in edit).
    void gravarNoNivel(const std::function<void()>& escrita);
    // The registry writes of a page whose list is its own table (the
    // decrees, the ordinances), through gravarNoNivel: posts the list's
    // edited row, returning its `chave` (the database's for a new row);
    // deletes the current row.
    QVariant gravarLista(int pagina, const QString& chave);
    void excluirDaLista(int pagina);

    // Runs a command; a failure it does not handle is shown and the
    // commands follow the lists' states again.
    void protegido(const std::function<void()>& comando);

    void closeEvent(QCloseEvent* evento) override;

private:
    struct Pagina {
        db::Dataset* lista;
        framework::ParametrosPesquisa pesquisa;
        db::Comando base;
        QWidget* widget;
    };
    void montarAcoes();
    void aoMudarPagina(int indice);
    void sincronizar();
    bool podeFechar();

    nucleo::ContextoJanela& m_contexto;
    framework::EstadoCadastro m_estado;
    std::vector<Pagina> m_lista;
    std::array<QAction*, framework::kQuantidadeAcoesCadastro> m_acoes{};
    QToolBar* m_barra = nullptr;
    QMenu* m_menuAcao = nullptr;
    QLabel* m_status = nullptr;
    QTabWidget* m_paginas = nullptr;
    int m_paginaAnterior = 0;
    bool m_nivelAberto = false;
    bool m_salvouOK = true;
    bool m_fechada = false;
};

}  // namespace rh::payments
