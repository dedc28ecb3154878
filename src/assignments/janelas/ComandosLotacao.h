#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <initializer_list>

#include "assignments/regras/ErroLotacao.h"
#include "platform/ui/Comandos.h"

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

// One toolbar command of a window: caption, hint, shortcut, handler (none:
// the command closes the window), what it does to the data, and the flag of
// EstadoBotoes that enables it.
template <class Janela>
struct DefComando {
    const char* texto;
    const char* dica;
    QKeySequence atalho;
    void (Janela::*executar)();
    ui::Efeito efeito;
    bool EstadoBotoes::*habilitado;
};

// The window's toolbar commands in its command table, in the order given
// (a command's id is its position), each enabled by its flag of `estado()`.
template <class Janela>
QList<QAction*> criarComandos(Janela& janela, ui::TabelaComandos& tabela,
                              const std::function<EstadoBotoes()>& estado,
                              std::initializer_list<DefComando<Janela>> comandos) {
    QList<QAction*> acoes;
    int id = 0;
    for (const DefComando<Janela>& c : comandos) {
        auto executar = c.executar;
        auto flag = c.habilitado;
        acoes << tabela.adicionar(
            {.id = id++,
             .texto = QString::fromUtf8(c.texto),
             .dica = QString::fromUtf8(c.dica),
             .atalhos = c.atalho.isEmpty() ? QList<QKeySequence>{} : QList<QKeySequence>{c.atalho},
             .efeito = c.efeito,
             .executar =
                 [&janela, executar] {
                     if (executar)
                         (janela.*executar)();
                     else
                         janela.close();
                 },
             .habilitado = [estado, flag] { return estado().*flag; }});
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
