// The one command table and protected action of the windows: an error of the
// program escaping a command is told, the window's buttons are put back in
// line, the focus returns and no temporary state stays raised.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <stdexcept>

#include "platform/db/ErroBanco.h"
#include "platform/erros/Erro.h"
#include "platform/ui/Comandos.h"
#include "platform/ui/GuardasEstado.h"
#include "support/DialogosRoteirizados.h"

using namespace rh;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

enum class Id { Gravar = 1, Consultar, Quebrar, Estranho };

// A small window with two fields and a table of four commands.
struct Janela {
    QWidget w;
    QLineEdit* primeiro = new QLineEdit(&w);
    QLineEdit* segundo = new QLineEdit(&w);
    teste::DialogosRoteirizados dialogos;
    ui::AcaoProtegida protecao{w, dialogos};
    ui::TabelaComandos tabela{w, protecao};
    int regrasSuspensas = 0;
    bool gravando = false;
    bool podeGravar = true;
    int restauracoes = 0;

    Janela() {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(primeiro);
        l->addWidget(segundo);
        protecao.defineRestauracao([this] { ++restauracoes; });
        tabela.adicionar({
            {.id = int(Id::Gravar),
             .texto = "&Gravar",
             .dica = "Gravar o registro",
             .atalhos = {QKeySequence(Qt::CTRL | Qt::Key_G)},
             .efeito = ui::Efeito::Gravacao,
             .executar =
                 [this] {
                     ui::Suspensao s(regrasSuspensas);
                     ui::Temporario<bool> ocupado(gravando, true);
                     segundo->setFocus();  // the command moves the focus, then fails
                     throw db::ErroBanco("recusado pelo banco", "INSERT ...");
                 },
             .habilitado = [this] { return podeGravar; }},
            {.id = int(Id::Consultar), .texto = "&Consultar", .executar = [] {}},
            {.id = int(Id::Quebrar),
             .texto = "&Quebrar",
             .executar = [] { throw erros::ErroValidacao("Data inválida."); }},
            {.id = int(Id::Estranho),
             .texto = "&Estranho",
             .executar = [] { throw std::logic_error("not the program's"); }},
        });
        w.show();
        w.activateWindow();
    }
};

TEST(ComandosTest, AcaoDescreveOComandoEMarcaSeuEfeito) {
    Janela j;
    QAction* a = j.tabela.acao(Id::Gravar);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text(), "&Gravar");
    EXPECT_EQ(a->toolTip(), "Gravar o registro");
    EXPECT_EQ(a->statusTip(), "Gravar o registro");
    EXPECT_EQ(a->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    EXPECT_EQ(a->property(ui::kPropriedadeComando).toInt(), int(Id::Gravar));
    EXPECT_EQ(a->property(ui::kPropriedadeEfeito).toInt(), int(ui::Efeito::Gravacao));
    EXPECT_EQ(j.tabela.acao(Id::Consultar)->property(ui::kPropriedadeEfeito).toInt(),
              int(ui::Efeito::Consulta));
    EXPECT_TRUE(j.w.actions().contains(a));  // its shortcut works anywhere in the window
    EXPECT_EQ(j.tabela.acoes().size(), 4);
    EXPECT_EQ(j.tabela.acoes({Id::Consultar, Id::Gravar}),
              (QList<QAction*>{j.tabela.acao(Id::Consultar), a}));
}

// Whichever way a command fails, the user is told once, in the window's
// words followed by the error's, the restoration runs, the focus is back
// where the command found it and the temporary state is given back.
TEST(ComandosTest, FalhaDoProgramaEMostradaERestaurada) {
    const struct {
        Id id;
        const char* mensagem;
    } casos[] = {
        {Id::Gravar, "Não foi possível concluir a operação.\nrecusado pelo banco"},
        {Id::Quebrar, "Não foi possível concluir a operação.\nData inválida."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.id));
        Janela j;
        j.primeiro->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&j.w));
        j.tabela.acao(c.id)->trigger();
        EXPECT_EQ(j.dialogos.textos(Tipo::Erro), QStringList{c.mensagem});
        EXPECT_EQ(j.restauracoes, 1);
        EXPECT_EQ(j.regrasSuspensas, 0);
        EXPECT_FALSE(j.gravando);
        EXPECT_FALSE(j.protecao.executando());
        EXPECT_EQ(QApplication::focusWidget(), j.primeiro);
        // executar() answers whether the command ran without failing.
        j.dialogos.limpar();
        EXPECT_FALSE(j.tabela.executar(c.id));
        EXPECT_EQ(j.dialogos.textos(Tipo::Erro).size(), 1);
        EXPECT_TRUE(j.tabela.executar(Id::Consultar));
    }
}

TEST(ComandosTest, ErroQueNaoEDoProgramaSegueParaAFronteira) {
    Janela j;
    EXPECT_THROW(j.protecao.executar([] { throw std::logic_error("x"); }), std::logic_error);
    EXPECT_FALSE(j.protecao.executando());
    EXPECT_TRUE(j.dialogos.vazio());
    EXPECT_EQ(j.restauracoes, 0);
}

TEST(ComandosTest, RegraDeHabilitacaoValeAposCadaComando) {
    Janela j;
    j.tabela.atualizar();
    EXPECT_TRUE(j.tabela.acao(Id::Gravar)->isEnabled());
    j.podeGravar = false;
    j.tabela.executar(Id::Consultar);  // any command sets the rules again
    EXPECT_FALSE(j.tabela.acao(Id::Gravar)->isEnabled());
    // A disabled command does nothing, whichever way it is reached.
    EXPECT_FALSE(j.tabela.executar(Id::Gravar));
    j.tabela.acao(Id::Gravar)->trigger();
    QTest::keyClick(&j.w, Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(j.dialogos.vazio());
    EXPECT_TRUE(j.tabela.acao(Id::Consultar)->isEnabled());  // no rule: always
}

// A command shown as a push button of a form: the button follows the
// action (caption, hint, enabled, visible) and a click runs the protected
// command, as the shortcut does.
TEST(ComandosTest, BotaoDaAcaoSegueOComandoERodaProtegido) {
    Janela j;
    QPushButton* b = ui::botaoDaAcao(j.tabela.acao(Id::Gravar), &j.w);
    EXPECT_EQ(b->text(), "&Gravar");
    EXPECT_EQ(b->toolTip(), "Gravar o registro");
    EXPECT_TRUE(b->isEnabled());
    b->click();
    EXPECT_EQ(j.dialogos.textos(Tipo::Erro),
              QStringList{"Não foi possível concluir a operação.\nrecusado pelo banco"});
    EXPECT_EQ(j.regrasSuspensas, 0);
    j.podeGravar = false;
    j.tabela.atualizar();
    EXPECT_FALSE(b->isEnabled());
    j.tabela.acao(Id::Gravar)->setVisible(false);
    EXPECT_FALSE(b->isVisible());
    j.tabela.acao(Id::Gravar)->setText("&Salvar");
    EXPECT_EQ(b->text(), "&Salvar");
    // A button not yet in a form is not shown as a window of its own; put
    // in the form, it shows.
    QPushButton* solto = ui::botaoDaAcao(j.tabela.acao(Id::Consultar));
    EXPECT_FALSE(solto->isVisible());
    j.w.layout()->addWidget(solto);
    EXPECT_TRUE(QTest::qWaitFor([solto] { return solto->isVisible(); }));
}

// The focus left in a box the user cannot type in (a field after a save)
// does not keep a command's shortcut from running, even one the box takes
// for its cursor or selection (Ctrl+A everywhere, Ctrl+E "end of line" on
// X11); a box being typed in keeps its keys, and so does a read-only box
// when the command is disabled.
TEST(ComandosTest, AtalhoDoComandoValeComOFocoNumaCaixaSomenteLeitura) {
    Janela j;
    int execucoes = 0;
    j.tabela.adicionar(
        {.id = 99,
         .texto = "&Editar",
         .atalhos = {QKeySequence(Qt::CTRL | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_E)},
         .efeito = ui::Efeito::Edicao,
         .executar = [&] { ++execucoes; }});
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j.w));
    j.primeiro->setText("ADRIANA");
    j.primeiro->setReadOnly(true);
    j.primeiro->setFocus();
    for (Qt::Key tecla : {Qt::Key_A, Qt::Key_E}) {
        SCOPED_TRACE(int(tecla));
        execucoes = 0;
        j.tabela.acao(99)->setEnabled(true);
        j.primeiro->setReadOnly(true);
        QTest::keyClick(j.primeiro, tecla, Qt::ControlModifier);
        EXPECT_EQ(execucoes, 1);
        j.tabela.acao(99)->setEnabled(false);
        QTest::keyClick(j.primeiro, tecla, Qt::ControlModifier);
        EXPECT_EQ(execucoes, 1);
        j.tabela.acao(99)->setEnabled(true);
        j.primeiro->setReadOnly(false);
        j.primeiro->deselect();
        QTest::keyClick(j.primeiro, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(execucoes, 1);
        EXPECT_EQ(j.primeiro->selectedText(), "ADRIANA");  // the box selected, as it does
    }
}

// A command that closes the panel holding the focus (a save disables the
// fields) leaves the focus in the window, so that its shortcuts go on
// working from the keyboard.
TEST(ComandosTest, FocoFicaNaJanelaQuandoOComandoFechaOPainel) {
    QWidget w;
    auto* painel = new QWidget(&w);
    auto* campo = new QLineEdit(painel);
    (new QVBoxLayout(painel))->addWidget(campo);
    (new QVBoxLayout(&w))->addWidget(painel);
    teste::DialogosRoteirizados dialogos;
    ui::AcaoProtegida protecao{w, dialogos};
    ui::TabelaComandos tabela{w, protecao};
    int edicoes = 0;
    tabela.adicionar({{.id = 1,
                       .texto = "&Salvar",
                       .atalhos = {QKeySequence(Qt::CTRL | Qt::Key_S)},
                       .executar = [&] { painel->setEnabled(false); }},
                      {.id = 2,
                       .texto = "&Editar",
                       .atalhos = {QKeySequence(Qt::CTRL | Qt::Key_E)},
                       .executar = [&] { ++edicoes; }}});
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    campo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), campo);
    QTest::keyClick(campo, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(painel->isEnabled());
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_TRUE(QApplication::focusWidget() == &w || w.isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(edicoes, 1);
}

TEST(ComandosTest, GuardasDevolvemOEstadoMesmoComExcecao) {
    int contador = 0;
    QString modo = "Editar";
    try {
        ui::Suspensao a(contador);
        ui::Suspensao b(contador);
        ui::Temporario<QString> t(modo, "Gravando");
        EXPECT_EQ(contador, 2);
        EXPECT_EQ(modo, "Gravando");
        throw erros::Erro("falhou");
    } catch (const erros::Erro&) {
    }
    EXPECT_EQ(contador, 0);
    EXPECT_EQ(modo, "Editar");
}

}  // namespace
