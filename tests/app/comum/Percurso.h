#pragma once

// What the walks over every window share: a message service that answers as
// a user who goes ahead, plausible input for whatever a window lets the user
// type, the answers of the searches, and the commands a window declares.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "platform/ui/Comandos.h"
#include "platform/ui/Dialogos.h"

class QAction;
class QWidget;

namespace rh::framework {
class TFpesqPadrao;
}
namespace rh::db {
class Conexao;
class Dataset;
}  // namespace rh::db

namespace rh::teste {

// Answers Sim to every question (so a delete, a transfer or a file job does
// go ahead), picks no file, and keeps every message with its kind.
class DialogosDoPercurso : public ui::Dialogos {
public:
    struct Mensagem {
        TipoMensagem tipo;
        QString texto;
    };
    QList<Mensagem> mensagens;
    Resposta respostaTresVias = Resposta::Sim;

    QStringList textos(TipoMensagem tipo) const;
    QString todas() const;
    void limpar() { mensagens.clear(); }

protected:
    void mostrar(TipoMensagem tipo, const QString& texto, const QString&) override {
        mensagens.append({tipo, texto});
    }
    bool perguntarSimNao(const QString&, const QString&) override { return true; }
    Resposta perguntarSimNaoCancelar(const QString&, const QString&) override {
        return respostaTresVias;
    }
    QString escolherArquivoParaSalvar(const QString&, const QString&, const QString&,
                                      const QString&) override {
        return {};
    }
    QString escolherArquivoParaAbrir(const QString&, const QString&, const QString&) override {
        return {};
    }
};

// The actions of a window's command tables (its own and those of the parts
// inside it) with this effect, in the order they were declared.
QList<QAction*> comandosComEfeito(QWidget& janela, ui::Efeito efeito);
// How an action is named in a failure message: its window and caption.
QString nomeDoComando(const QAction* acao);
// Where a command's table sits inside its window (class and position of
// every widget from the table's owner up), the same in every new window of
// the class: two sub-record areas of one window are told apart.
QString lugarDoComando(const QAction* acao);

// Fills every empty input the window lets the user change now, on every
// page of every page control, with a plausible value for its field (a date,
// a number, a text the field's size admits, the first real item of a list).
// Numbers are unique across calls, so a registration number is never taken,
// and dates later than every one typed before.
enum class Preenchimento {
    Vazios,          // a new record: every empty input
    VaziosEUmTexto,  // also a new value for the first text field that has one
    UmTexto,         // a stored record being edited: only that new value
};
void preencherPlausivel(QWidget& janela, Preenchimento modo = Preenchimento::Vazios);
// Only the inputs bound to a record being edited; filters, searches and
// other choices keep what the window set.
void preencherRegistros(QWidget& janela);

// The modal windows the walked windows open: a search runs with its
// defaults and picks a row (the first unless told otherwise); any other
// window is closed as it stands (it is walked through the registry on its
// own).
int responderModal(QWidget& janela);
// Runs a standard search so that it finds every record: an approximate
// search for nothing on its first text field, or the first field's exact 0
// when it has none.
void localizarTodos(framework::TFpesqPadrao& pesquisa);
// Which row the searches pick (clamped to the last): a walk that did not
// reach a write with the first rows tries the next ones.
void defineLinhaDasPesquisas(int linha);

// The values of the record being inserted or edited of every dataset of the
// connection that is editing now (fields with a value only).
using Digitado = QHash<const db::Dataset*, QHash<QString, QVariant>>;
Digitado registrosEmEdicao(db::Conexao& conexao);
// Whether what the datasets show agrees with the database after a refused
// write: a dataset that was editing still edits with what was typed, or
// shows exactly the rows its statement reads now. Empty when it does; else
// what disagrees.
QString divergencias(db::Conexao& conexao, const Digitado& antes);

}  // namespace rh::teste
