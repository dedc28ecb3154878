#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStyle>
#include <functional>
#include <vector>

class QAction;
class QPushButton;
class QWidget;

namespace rh::erros {
class Erro;
}

namespace rh::ui {

class Dialogos;

// What a command does to the data. A check that must reach every command
// that writes (or every one that starts an edit) finds them by this, on the
// window's actions (kPropriedadeEfeito), so a new window is covered as soon
// as it declares its commands.
enum class Efeito {
    Consulta,  // reads only: searches, reports, moving, closing, help
    Edicao,    // starts an edit of a record (Novo, Editar, Incluir, Alterar, ...)
    Gravacao,  // writes to the database (Salvar, Excluir, Gravar, ...)
    Descarte,  // gives an edit up (Cancelar)
};

// Properties every action of a command table carries.
inline constexpr char kPropriedadeComando[] = "rhComando";  // the command's id (int)
inline constexpr char kPropriedadeEfeito[] = "rhEfeito";    // its Efeito (int)

// One command of a window: what the user sees (caption with its mnemonic,
// hint for the tool and status tips, shortcuts, icon), what it does to the
// data, what it runs and when it is enabled. A window declares its commands
// as a table of these; toolbar buttons, menu items and shortcuts all reach
// the same action.
struct Comando {
    int id = 0;
    QString texto;
    QString dica;
    QList<QKeySequence> atalhos;
    QString icone;  // icon theme name; empty: the standard pixmap below, if any
    QStyle::StandardPixmap iconePadrao = QStyle::SP_CustomBase;  // SP_CustomBase: none
    Efeito efeito = Efeito::Consulta;
    std::function<void()> executar;    // empty: the command does nothing (yet)
    std::function<bool()> habilitado;  // empty: always enabled
};

// The one way a window runs a command. An error of the program
// (erros::Erro: database, validation, report, export, e-mail) that escapes
// the command is shown in an error box (the window's sentence, then the
// error's own text); then the window's restoration puts the buttons back in
// line with its data, and the focus returns to the control that had it.
// Temporary state a command raises (rules held back, busy flags) belongs in
// scope guards (GuardasEstado.h), so the error cannot leave it raised.
class AcaoProtegida {
public:
    AcaoProtegida(QWidget& janela, Dialogos& dialogos);

    // The sentence before the error's text (default "Não foi possível
    // concluir a operação.").
    void defineFalha(const QString& falha) { m_falha = falha; }
    // What runs after a failure was shown: the window's buttons and panels
    // from the state of its data (a failure of its own is only logged).
    void defineRestauracao(std::function<void()> restaurar) { m_restaurar = std::move(restaurar); }

    // Runs the step; true when it ended normally, false when it failed (and
    // the user was told).
    bool executar(const std::function<void()>& passo);
    // Shows an error caught elsewhere the same way, restoration and focus
    // included.
    void mostrarFalha(const erros::Erro& erro, const QString& falha = QString());
    // A command is running (commands nest: one may run another).
    bool executando() const { return m_profundidade > 0; }

private:
    void restaurar(QWidget* foco);

    QWidget& m_janela;
    Dialogos& m_dialogos;
    QString m_falha;
    std::function<void()> m_restaurar;
    int m_profundidade = 0;
};

// The commands of one window: one QAction per command (added to the window,
// so its shortcuts work anywhere in it), run through the window's protected
// action, and enabled by each command's rule whenever atualizar() runs (also
// after every command).
class TabelaComandos : public QObject {
    Q_OBJECT
public:
    TabelaComandos(QWidget& janela, AcaoProtegida& protecao,
                   Qt::ShortcutContext contexto = Qt::WindowShortcut);

    QAction* adicionar(Comando comando);
    void adicionar(std::initializer_list<Comando> comandos);

    QAction* acao(int id) const;
    template <class Id>
    QAction* acao(Id id) const {
        return acao(static_cast<int>(id));
    }
    const Comando* comando(int id) const;
    // Every action, in the order the commands were added.
    QList<QAction*> acoes() const;
    // The actions of these commands, in this order.
    template <class Id>
    QList<QAction*> acoes(std::initializer_list<Id> ids) const {
        QList<QAction*> r;
        for (Id id : ids) r << acao(id);
        return r;
    }

    // Every action's enabled state from its command's rule.
    void atualizar();
    // Runs a command as its action would: nothing when it is disabled.
    // True when it ran and did not fail.
    bool executar(int id);
    template <class Id>
    bool executar(Id id) {
        return executar(static_cast<int>(id));
    }

private:
    struct Entrada {
        Comando comando;
        QAction* acao = nullptr;
    };
    void disparar(std::size_t indice);

    QWidget& m_janela;
    AcaoProtegida& m_protecao;
    Qt::ShortcutContext m_contexto;
    std::vector<Entrada> m_entradas;
};

// A push button that shows an action and runs it (a command of a table shown
// as a button of a form): it follows the action's caption, hint, enabled
// state and visibility.
QPushButton* botaoDaAcao(QAction* acao, QWidget* pai = nullptr);

}  // namespace rh::ui
