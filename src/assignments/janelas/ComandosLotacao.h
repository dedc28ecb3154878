#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>

#include "assignments/regras/ErroLotacao.h"

class QAction;
class QWidget;

namespace rh::ui {
class Dialogos;
}

namespace rh::assignments {

// What the toolbar of the assignment and head windows allows (their
// `AjBtnLotacoes`): the consultation profile only searches and leaves;
// the other profiles change records while none is being edited, and save,
// cancel and choose servant and sector only while one is.
struct EstadoBotoes {
    bool alteracoes = false;  // Inserir, Alterar, Relotação/Designação, Desativar, Excluir
    bool pesquisar = false;
    bool salvarCancelar = false;
    bool sair = false;
    bool pesquisasDeCampo = false;  // Pesq.Servidor, Pesq.Setor and the editable panels
};
EstadoBotoes estadoBotoes(bool somenteConsulta, bool editando);

// A command of these windows: an action of the window (its shortcut works
// anywhere in it) with caption and hint, connected to `executar`.
QAction* criarComando(QWidget& janela, const QString& texto, const QString& dica,
                      const QKeySequence& atalho, std::function<void()> executar);

// One toolbar command of a window: caption, hint, shortcut and handler
// (none: the command closes the window).
template <class Janela>
struct DefComando {
    const char* texto;
    const char* dica;
    QKeySequence atalho;
    void (Janela::*executar)();
};

// The window's toolbar commands, in the order given.
template <class Janela>
QList<QAction*> criarComandos(Janela& janela, std::initializer_list<DefComando<Janela>> comandos) {
    QList<QAction*> acoes;
    for (const DefComando<Janela>& c : comandos) {
        auto executar = c.executar;
        acoes << criarComando(janela, QString::fromUtf8(c.texto), QString::fromUtf8(c.dica),
                              c.atalho, [&janela, executar] {
                                  if (executar)
                                      (janela.*executar)();
                                  else
                                      janela.close();
                              });
    }
    return acoes;
}

// The controls a refusal sends the focus to.
struct ControlesDosCampos {
    QWidget* servidor = nullptr;
    QWidget* setor = nullptr;
    QWidget* inicio = nullptr;
    QWidget* saida = nullptr;
};
void focarCampo(CampoLotacao campo, const ControlesDosCampos& controles);

// The pending operation of the assignment and head windows.
namespace operacoes {
inline const QString kInserir = QStringLiteral("INSERIR");
inline const QString kAlterar = QStringLiteral("ALTERAR");
inline const QString kRelotar = QStringLiteral("RELOTAR");
inline const QString kDesativar = QStringLiteral("DESATIVAR");
}  // namespace operacoes

inline const QString kTabelaVazia = QStringLiteral("A tabela está vazia. Insira dados !");
inline const QString kNaoEstaEmEdicao = QStringLiteral("Não está em edição");
inline const QString kConfirmaExclusao = QStringLiteral("Deseja realmente EXCLUIR?");
inline const QString kErroNoBanco = QStringLiteral("Erro no banco de Dados");

// A date field's value as a date (invalid when null).
QDate dataDoCampo(const QVariant& valor);

}  // namespace rh::assignments
