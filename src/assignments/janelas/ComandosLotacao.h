#pragma once

#include <QKeySequence>
#include <QString>
#include <QVariant>
#include <functional>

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
