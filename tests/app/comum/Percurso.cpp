#include "app/comum/Percurso.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <algorithm>

#include "framework/pesquisa/TFpesqPadrao.h"
#include "framework/pesquisa/TfrmPesquisaTabelas.h"
#include "platform/db/Campo.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dataset.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/EditorData.h"
#include "platform/ui/EditorDecimal.h"
#include "platform/ui/EditorVinculado.h"
#include "platform/ui/GradeDataset.h"
#include "platform/ui/GrupoOpcoes.h"

namespace rh::teste {

QStringList DialogosDoPercurso::textos(TipoMensagem tipo) const {
    QStringList r;
    for (const Mensagem& m : mensagens)
        if (m.tipo == tipo) r << m.texto;
    return r;
}

QString DialogosDoPercurso::todas() const {
    QStringList r;
    for (const Mensagem& m : mensagens) r << m.texto;
    return r.join(QStringLiteral(" | "));
}

QList<QAction*> comandosComEfeito(QWidget& janela, ui::Efeito efeito) {
    QList<QAction*> r;
    for (QAction* a : janela.findChildren<QAction*>()) {
        const QVariant e = a->property(ui::kPropriedadeEfeito);
        if (e.isValid() && e.toInt() == int(efeito) && a->isVisible()) r << a;
    }
    return r;
}

QString nomeDoComando(const QAction* acao) {
    const QWidget* janela = qobject_cast<const QWidget*>(acao->parent());
    QString onde = janela ? QString::fromLatin1(janela->metaObject()->className()) : QString();
    return onde + QStringLiteral(" / ") + acao->text().remove(QLatin1Char('&'));
}

QString lugarDoComando(const QAction* acao) {
    QStringList partes;
    for (const QObject* o = acao->parent(); o; o = o->parent()) {
        const QObject* pai = o->parent();
        int indice = 0;
        if (pai)
            for (const QObject* irmao : pai->children()) {
                if (irmao == o) break;
                if (irmao->metaObject() == o->metaObject()) ++indice;
            }
        partes.prepend(QString::fromLatin1(o->metaObject()->className()) + QLatin1Char('#') +
                       QString::number(indice));
    }
    return partes.join(QLatin1Char('/'));
}

namespace {

int g_numero = 0;
int g_dias = 0;

// A date later than every one typed before: a relocation or a hand-over
// needs a start after the current one's.
QString dataNova() {
    return QDate(2024, 3, 15).addDays(++g_dias).toString(QStringLiteral("ddMMyyyy"));
}
int g_linhaDasPesquisas = 0;

// The row of a result of `linhas` rows a search (or a list of a record's
// field) picks now: the first one at first; on later tries rows spread over
// the result, different for each search (by its title or field), so that
// two choices of one edit do not move in step. Deterministic: a run repeats
// the same choices.
int linhaEscolhida(int linhas, const QString& titulo) {
    if (linhas <= 0 || g_linhaDasPesquisas == 0) return 0;
    const uint semente = qHash(titulo) % 101u;
    return int((uint(g_linhaDasPesquisas) * 37u + semente) % uint(linhas));
}
bool g_soRegistros = false;     // leave the unbound inputs (filters) as they are
bool g_alterarUmTexto = false;  // an edit must change something: the first text field
bool g_soAlterar = false;       // leave empty inputs of a stored record empty

// A number nobody has: registration numbers are unique.
QString numeroNovo(int largura) {
    const QString n = QString::number(8000000 + (++g_numero) % 1000000);
    if (largura <= 0 || largura >= n.size()) return n;
    return n.right(largura).replace(0, 1, QLatin1Char('1'));
}

bool itemReal(const QString& texto) {
    const QString t = texto.trimmed().toUpper();
    return !t.isEmpty() && !t.startsWith(QLatin1String("TODA")) &&
           !t.startsWith(QLatin1String("TODO")) && !t.startsWith(QLatin1Char('<'));
}

void escolherPrimeiro(QComboBox* c) {
    for (int i = 0; i < c->count(); ++i) {
        if (!itemReal(c->itemText(i))) continue;
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
        return;
    }
}

// A record's field picked from a list: the first real item at first, later
// tries other items (a servant enrolled in the batch picked, say).
void escolherParaCampo(QComboBox* c, const QString& campo) {
    QList<int> reais;
    for (int i = 0; i < c->count(); ++i)
        if (itemReal(c->itemText(i))) reais << i;
    if (reais.isEmpty()) return;
    const int i = reais.at(linhaEscolhida(int(reais.size()), campo));
    c->setCurrentIndex(i);
    Q_EMIT c->activated(i);
}

void digitarEm(QLineEdit* l, const QString& texto) {
    l->setFocus(Qt::TabFocusReason);
    if (l->inputMask().isEmpty())
        l->selectAll();
    else
        l->setCursorPosition(0);
    QTest::keyClicks(l, texto);
}

QString textoPlausivel(const db::Campo& c, QLineEdit* l) {
    const QString nome = c.nome().toUpper();
    if (qobject_cast<ui::EditorData*>(l) || c.ehDataOuHora()) return dataNova();
    if (auto* e = qobject_cast<ui::EditorCampo*>(l); e && !e->opcoes().digitos.padrao.isEmpty())
        return QStringLiteral("12345678909").left(e->opcoes().digitos.quantidade());
    if (qobject_cast<ui::EditorDecimal*>(l)) return QStringLiteral("1");
    if (c.ehNumerico()) {
        // A code names a row of another table: the first ones exist.
        if (nome.startsWith(QLatin1String("COD"))) return QStringLiteral("1");
        return numeroNovo(l->maxLength() < 32767 ? l->maxLength() : 0);
    }
    if (nome.contains(QLatin1String("EMAIL"))) return QStringLiteral("teste@teste.br");
    if (nome == QLatin1String("CEP")) return QStringLiteral("66000-000");
    if (c.tamanho() == 1) return QStringLiteral("S");
    if (c.tamanho() == 2) return QStringLiteral("PA");
    const QString t = QStringLiteral("TESTE ") + numeroNovo(0);
    return c.tamanho() > 0 ? t.left(c.tamanho()) : t;
}

// A field the user types freely: not a code, a date, an e-mail, a number
// that identifies, or a value of fixed digits.
bool textoLivre(QWidget* w, const db::Campo& c) {
    if (qobject_cast<QPlainTextEdit*>(w)) return true;
    auto* l = qobject_cast<QLineEdit*>(w);
    auto* campo = qobject_cast<ui::EditorCampo*>(w);
    const QString nome = c.nome().toUpper();
    return l && campo && !l->isReadOnly() && !c.ehDataOuHora() &&
           !qobject_cast<ui::EditorData*>(l) && campo->opcoes().digitos.padrao.isEmpty() &&
           !nome.startsWith(QLatin1String("COD")) && !nome.contains(QLatin1String("EMAIL")) &&
           !(nome.startsWith(QLatin1String("NUM")) && c.ehNumerico()) &&
           !(c.ehTexto() && c.tamanho() > 0 && c.tamanho() < 3);
}

void preencherVinculado(QWidget* w, ui::EditorVinculado* e) {
    db::Campo* c = e->campo();
    if (!c || !e->editavel()) return;
    // An edit of a stored record changes the first field the user types
    // freely (filled or not); a new record also gets its empty inputs.
    if (g_alterarUmTexto && textoLivre(w, *c) && (!c->nulo() || g_soAlterar)) {
        g_alterarUmTexto = false;
        if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            m->setFocus(Qt::TabFocusReason);
            m->moveCursor(QTextCursor::End);
            QTest::keyClicks(m, QStringLiteral(" ALTERADO"));
        } else {
            auto* l = qobject_cast<QLineEdit*>(w);
            const QString novo = textoPlausivel(*c, l);
            digitarEm(l, novo == l->text() ? novo + QLatin1Char('1') : novo);
        }
        e->gravarPendente();
        return;
    }
    // A list that shows nothing is empty to the user, whatever the field
    // holds (a window may mark a choice it dropped with a code no row has).
    auto* combo = qobject_cast<QComboBox*>(w);
    const bool vazio = c->nulo() || (combo && combo->currentIndex() < 0);
    if (!vazio || g_soAlterar) return;
    if (combo) {
        escolherParaCampo(combo, c->nome());
        return;
    }
    if (qobject_cast<QCheckBox*>(w)) return;  // unchecked is a value too
    if (auto* grupo = qobject_cast<QGroupBox*>(w)) {
        const auto opcoes = grupo->findChildren<QRadioButton*>();
        if (!opcoes.isEmpty()) opcoes.first()->click();
        return;
    }
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(m, QStringLiteral("TESTE"));
        e->gravarPendente();
        return;
    }
    if (auto* l = qobject_cast<QLineEdit*>(w)) {
        if (l->isReadOnly()) return;
        digitarEm(l, textoPlausivel(*c, l));
        e->gravarPendente();
    }
}

bool semConteudo(const QString& texto) {
    for (const QChar c : texto)
        if (c.isLetterOrNumber()) return false;
    return true;  // empty, or a mask's separators only
}

void preencherLivre(QLineEdit* l) {
    if (l->isReadOnly() || !semConteudo(l->text())) return;
    QWidget* pai = l->parentWidget();
    if (qobject_cast<QComboBox*>(pai) || qobject_cast<QAbstractSpinBox*>(pai)) return;
    digitarEm(l, l->inputMask().isEmpty() ? QStringLiteral("1") : dataNova());
    l->clearFocus();  // leaving the box runs its rule
}

// A list the user picks rows from: every row when several may be picked,
// the first otherwise (nothing when something is picked already).
void escolherLinhas(QAbstractItemView* v) {
    QAbstractItemModel* m = v->model();
    if (!m || m->rowCount() == 0 || !v->selectionModel() ||
        v->selectionMode() == QAbstractItemView::NoSelection || v->selectionModel()->hasSelection())
        return;
    if (v->selectionMode() == QAbstractItemView::SingleSelection)
        v->setCurrentIndex(m->index(0, 0));
    else
        v->selectAll();
}

void preencherVisiveis(QWidget& janela) {
    for (QWidget* w : janela.findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled()) continue;
        if (auto* e = dynamic_cast<ui::EditorVinculado*>(w)) {
            preencherVinculado(w, e);
            continue;
        }
        if (g_soRegistros) continue;
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && !qobject_cast<QComboBox*>(w)) {
            escolherLinhas(v);
            continue;
        }
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->currentIndex() < 0) escolherPrimeiro(c);
            continue;
        }
        if (auto* l = qobject_cast<QLineEdit*>(w)) preencherLivre(l);
    }
}

bool temPaginasAcima(const QWidget* w, const QWidget* raiz) {
    for (const QWidget* p = w->parentWidget(); p && p != raiz; p = p->parentWidget())
        if (qobject_cast<const QTabWidget*>(p)) return true;
    return false;
}

void percorrerPaginas(QWidget& raiz, QWidget& janela) {
    preencherVisiveis(janela);
    for (QTabWidget* t : raiz.findChildren<QTabWidget*>()) {
        if (!t->isVisible() || temPaginasAcima(t, &raiz)) continue;
        const int atual = t->currentIndex();
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabEnabled(i) || i == atual) continue;
            t->setCurrentIndex(i);
            if (t->currentIndex() != i) continue;  // the window refuses to change pages
            QCoreApplication::processEvents();
            percorrerPaginas(*t->widget(i), janela);
        }
        t->setCurrentIndex(atual);
        if (QWidget* p = t->currentWidget()) percorrerPaginas(*p, janela);
    }
}

}  // namespace

void preencherRegistros(QWidget& janela) {
    g_soRegistros = true;
    preencherPlausivel(janela);
    g_soRegistros = false;
}

void preencherPlausivel(QWidget& janela, Preenchimento modo) {
    g_alterarUmTexto = modo != Preenchimento::Vazios;
    g_soAlterar = modo == Preenchimento::UmTexto;
    percorrerPaginas(janela, janela);
    g_alterarUmTexto = false;
    g_soAlterar = false;
    QCoreApplication::processEvents();
}

void defineLinhaDasPesquisas(int linha) {
    g_linhaDasPesquisas = linha;
}

void localizarTodos(framework::TFpesqPadrao& p) {
    for (int i = 0; i < p.comboCampos()->count(); ++i) {
        p.comboCampos()->setCurrentIndex(i);
        if (p.grupoTipo()->isEnabled()) break;
    }
    if (p.grupoTipo()->isEnabled()) {
        p.opcaoTipo(framework::TipoBusca::Aproximada)->setChecked(true);
        p.editValor()->clear();
    } else {
        p.comboCampos()->setCurrentIndex(0);
        p.editValor()->setText(QStringLiteral("0"));
    }
    p.localizar();
}

int responderModal(QWidget& w) {
    // As a modal run would: shown, so the dialog prepares its fields.
    w.show();
    QCoreApplication::processEvents();
    if (auto* p = qobject_cast<framework::TfrmPesquisaTabelas*>(&w)) {
        // Every record the session may see: nothing typed for a text field,
        // ">= 0" for a number.
        p->editValor()->clear();
        p->pesquisar();
        if (!p->QryPesquisaTabelas().ativo()) {
            p->editValor()->setText(QStringLiteral("0"));
            p->pesquisar();
        }
        db::Dataset& r = p->QryPesquisaTabelas();
        if (r.ativo() && !r.vazio()) r.irPara(linhaEscolhida(r.contagem(), p->windowTitle()));
        p->escolher();
        return p->result();
    }
    if (auto* p = qobject_cast<framework::TFpesqPadrao*>(&w)) {
        localizarTodos(*p);
        if (QAbstractItemView* g = p->grade(); g && g->model() && g->model()->rowCount() > 0)
            g->setCurrentIndex(
                g->model()->index(linhaEscolhida(g->model()->rowCount(), p->windowTitle()), 0));
        p->ok();
        if (qEnvironmentVariableIsSet("RH_PERCURSO_MOSTRAR"))
            qInfo().noquote() << "localizar:" << p->windowTitle() << p->result()
                              << (p->grade()->model() ? p->grade()->model()->rowCount() : -1);
        return p->result();
    }
    return QDialog::Rejected;
}

Digitado registrosEmEdicao(db::Conexao& conexao) {
    Digitado r;
    for (db::Dataset* d : conexao.datasets()) {
        if (!d->ativo() || !d->editando()) continue;
        QHash<QString, QVariant>& valores = r[d];
        for (int i = 0; i < d->quantidadeCampos(); ++i) {
            const db::Campo& c = d->campo(i);
            if (!c.calculado() && !c.nulo()) valores.insert(c.nome(), c.valor());
        }
    }
    return r;
}

QString divergencias(db::Conexao& conexao, const Digitado& antes) {
    QStringList r;
    const auto& vivos = conexao.datasets();
    for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
        if (std::find(vivos.begin(), vivos.end(), it.key()) == vivos.end()) continue;
        db::Dataset* d = const_cast<db::Dataset*>(it.key());
        const QString qual =
            d->objectName().isEmpty() ? d->sql().simplified().left(80) : d->objectName();
        if (d->editando()) {
            for (auto v = it.value().cbegin(); v != it.value().cend(); ++v)
                if (d->valor(v.key()) != v.value())
                    r << QStringLiteral("%1: %2 era \"%3\", é \"%4\"")
                             .arg(qual, v.key(), v.value().toString(),
                                  d->valor(v.key()).toString());
            continue;
        }
        if (!d->ativo()) continue;  // shows nothing
        db::Dataset fresco(conexao);
        fresco.defineComando(d->comando());
        fresco.abrir();
        const int linhas = fresco.contagem();
        if (d->contagem() != linhas) {
            r << QStringLiteral("%1: mostra %2 linha(s), o banco tem %3")
                     .arg(qual)
                     .arg(d->linhasLidas())
                     .arg(linhas);
            continue;
        }
        for (int l = 0; l < linhas; ++l)
            for (int i = 0; i < d->quantidadeCampos(); ++i) {
                const db::Campo& c = d->campo(i);
                const db::Campo* f = fresco.procurarCampo(c.nome());
                if (c.calculado() || !f) continue;
                if (d->valorNaLinha(l, i) != fresco.valorNaLinha(l, f->indice()))
                    r << QStringLiteral("%1: linha %2, %3 mostra \"%4\", o banco tem \"%5\"")
                             .arg(qual)
                             .arg(l)
                             .arg(c.nome(), d->valorNaLinha(l, i).toString(),
                                  fresco.valorNaLinha(l, f->indice()).toString());
            }
    }
    return r.join(QLatin1Char('\n'));
}

}  // namespace rh::teste
