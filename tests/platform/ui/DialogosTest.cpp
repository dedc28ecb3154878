/*
 * Tests the two dialog implementations. DialogosQt opens real QMessageBox windows, so each of its
 * calls blocks in a modal event loop. Before each call, the test schedules a zero-delay timer that
 * runs inside that loop, finds the box as the active modal widget and presses a button or Escape.
 * DialogosRoteirizados answers from a planned list and records every message. gtest-spi supplies
 * EXPECT_NONFATAL_FAILURE, which checks that an unplanned question fails the test.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "TesteUi.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/DialogosQt.h"
#include "support/DialogosRoteirizados.h"

using rh::teste::DialogosRoteirizados;
using Resposta = rh::ui::Dialogos::Resposta;
using Tipo = DialogosRoteirizados::Tipo;

namespace {

// Answers the next box that opens by pressing the button with `texto` (or
// Escape when empty) and records the buttons it had.
void responderProximaCaixa(const QString& texto, QStringList& botoes) {
    // With delay 0 the lambda runs only once the box's own event loop is spinning. botoes is
    // captured by reference, so the caller's list must live until the dialog call returns.
    QTimer::singleShot(0, [texto, &botoes] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa) {
            ADD_FAILURE() << "nenhuma caixa aberta";
            return;
        }
        // The buttons are recorded before any press, so the caller sees them even when Escape
        // closes the box.
        for (QAbstractButton* b : caixa->buttons()) botoes << b->text();
        if (texto.isEmpty()) {
            QTest::keyClick(caixa, Qt::Key_Escape);
            return;
        }
        // If no button has that text, nothing is clicked.
        for (QAbstractButton* b : caixa->buttons())
            if (b->text() == texto) b->click();
    });
}

TEST(DialogosQtTest, PerguntasComBotoesEmPortugues) {
    rh::ui::DialogosQt dialogos;
    struct Caso {
        QString botao;
        Resposta esperada;
    };
    // The empty caption presses Escape, which simNaoCancelar reports as Cancelar.
    for (const Caso& caso : {Caso{"&Sim", Resposta::Sim}, Caso{"&Não", Resposta::Nao},
                             Caso{"&Cancelar", Resposta::Cancelar}, Caso{"", Resposta::Cancelar}}) {
        SCOPED_TRACE(caso.botao.toStdString());
        QStringList botoes;
        responderProximaCaixa(caso.botao, botoes);
        EXPECT_EQ(dialogos.simNaoCancelar("Deseja SALVAR?"), caso.esperada);
        // The list is sorted because the box places its buttons in the platform's order.
        botoes.sort();
        EXPECT_EQ(botoes, (QStringList{"&Cancelar", "&Não", "&Sim"}));
    }
    QStringList botoes;
    responderProximaCaixa("&Sim", botoes);
    EXPECT_TRUE(dialogos.confirmar("Deseja realmente EXCLUIR?"));
    botoes.sort();
    EXPECT_EQ(botoes, (QStringList{"&Não", "&Sim"}));
    responderProximaCaixa("", botoes);
    EXPECT_FALSE(dialogos.confirmar("Deseja realmente EXCLUIR?"));  // Escape is a "no"
}

TEST(DialogosQtTest, QuebrasDeLinhaDoProgramaAparecemNaCaixa) {
    rh::ui::DialogosQt dialogos;
    QString mostrado;
    // The text is read first, then the first button is pressed to close the box.
    QTimer::singleShot(0, [&mostrado] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(caixa);
        mostrado = caixa->text();
        caixa->buttons().first()->click();
    });
    // A carriage return from the program must appear as a line feed in the box.
    dialogos.erro(QStringLiteral("Não foi possível salvar!\rErro:falha"));
    EXPECT_EQ(mostrado, QStringLiteral("Não foi possível salvar!\nErro:falha"));
}

TEST(DialogosRoteirizadosTest, RegistraMensagensERespondeOPlanoEmOrdem) {
    DialogosRoteirizados d;
    // Answers are taken in order: Sim goes to confirmar, Cancelar to simNaoCancelar, the path to
    // salvarArquivo; informacao takes none.
    d.planejar(Resposta::Sim);
    d.planejar(Resposta::Cancelar);
    d.planejarArquivo("/tmp/saida.xlsx");
    d.informacao("Pronto.");
    EXPECT_TRUE(d.confirmar("Continuar?"));
    EXPECT_EQ(d.simNaoCancelar("Salvar?"), Resposta::Cancelar);
    EXPECT_EQ(d.salvarArquivo("Exportar", "/tmp", "Planilhas (*.xlsx)", "xlsx"), "/tmp/saida.xlsx");
    d.erroDeBanco("Não foi possível salvar!",
                  rh::db::ErroBanco("chave duplicada", "INSERT INTO X"));
    EXPECT_TRUE(d.planoConsumido());
    // For the file dialog the title is recorded; erroDeBanco joins its message and the error's
    // text with a line break.
    EXPECT_EQ(d.textos(), (QStringList{"Pronto.", "Continuar?", "Salvar?", "Exportar",
                                       "Não foi possível salvar!\nchave duplicada"}));
    EXPECT_EQ(d.registros().first().titulo, "Atenção");
    EXPECT_EQ(d.registros().last().tipo, Tipo::Erro);

    // A question nobody planned for is a failure of the test, answered in
    // the most harmless way.
    DialogosRoteirizados semPlano;
    bool resposta = true;
    // Without a plan, confirmar answers false.
    EXPECT_NONFATAL_FAILURE(resposta = semPlano.confirmar("Excluir?"),
                            "Pergunta sem resposta planejada");
    EXPECT_FALSE(resposta);
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(semPlano.abrirArquivo("Abrir", "", ""), ""),
                            "sem resposta planejada");
}

}  // namespace
