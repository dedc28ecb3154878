#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

class QCoreApplication;
class QTextBrowser;

namespace rh::ui {

class Dialogos;
class ExecutorJanelas;

// The user manual's own viewer: the manual's pages in a browser with
// "Voltar", "Avançar", "Início" and "Fechar"; Escape closes it. It works
// offline: the manual is a folder of HTML pages and pictures.
class VisualizadorAjuda : public QWidget {
    Q_OBJECT
public:
    explicit VisualizadorAjuda(QWidget* parent = nullptr);

    // Shows the page (with its #section) and gives the page the keyboard.
    void mostrarPagina(const QUrl& endereco);
    QTextBrowser* navegador() const { return m_navegador; }

Q_SIGNALS:
    // The viewer was closed (Fechar, Escape, the window's own close).
    void fechado();

protected:
    void hideEvent(QHideEvent* evento) override;

private:
    QTextBrowser* m_navegador;
    QUrl m_inicio;
};

// The program's help: finds the manual, opens it at the section of the
// window the user is in, and makes F1 do that in every window. One per run,
// installed on the application, as the key it answers is.
//
// A window's section is named after its class (the manual's anchor
// "TForm_CadServidores" is the servant window's section). The viewer is one
// window, reused; while a window runs modally the viewer opens over it (as
// its child), so it can be read and used without closing that window.
class Ajuda : public QObject {
    Q_OBJECT
public:
    // `indice`: the manual's first page (empty: no manual was found);
    // `procurado`: where it was looked for, for the message that says so.
    Ajuda(QString indice, QStringList procurado, Dialogos& dialogos, ExecutorJanelas& executor,
          QObject* parent = nullptr);
    ~Ajuda() override;

    // The first of `pastas` that holds the manual ("index.html"), as the path
    // of that page; empty when none holds it.
    static QString localizarManual(const QStringList& pastas);

    // The section of the window holding `w`: the class name of its window (a
    // sub-window of the main window's area is a window of its own; the
    // toolkit's own boxes and dialogs count as the window that opened them).
    static QString topicoDe(const QWidget* w);

    const QString& indice() const { return m_indice; }

    // Opens the manual at the section of the window holding `w` (the main
    // window's first page when `w` is null).
    void abrirPara(QWidget* w);
    // Opens the manual at `topico` (its start when empty). Without a manual
    // the user is told where it was looked for; nothing else happens.
    void abrirTopico(const QString& topico);

    // The viewer, once opened (null before, or after the window it was
    // opened over was closed).
    VisualizadorAjuda* visualizador() const { return m_visualizador; }

    // Makes this the application's help: F1 pressed anywhere and not taken
    // by a window's own "Tópicos da Ajuda" opens the section of the window
    // it reached, and the windows' help commands use it (daAplicacao).
    void instalarTeclaF1(QCoreApplication& aplicacao);
    // The help installed on the application; null when there is none (a
    // test that runs windows without help).
    static Ajuda* daAplicacao();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QString m_indice;
    QStringList m_procurado;
    Dialogos& m_dialogos;
    ExecutorJanelas& m_executor;
    QPointer<VisualizadorAjuda> m_visualizador;
    QPointer<QCoreApplication> m_aplicacao;
    // The control the user was in when the manual opened: it gets the
    // keyboard back when the viewer closes, so its window's keys work at once.
    QPointer<QWidget> m_controleAnterior;
};

// A window's "Tópicos da Ajuda": the manual at the section of `janela`,
// through the application's help (nothing when there is none).
void abrirAjudaPara(QWidget* janela);

}  // namespace rh::ui
