// Runs on a real X server without a window manager (ctest starts it with
// xvfb-run and the xcb platform): nobody but the program re-activates the
// opener when a modal run ends, so the keyboard reaching it again proves the
// program did.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "platform/ui/DialogosQt.h"
#include "platform/ui/ExecutorJanelas.h"

using rh::ui::DialogosQt;
using rh::ui::ExecutorJanelas;

namespace {

// Once the modal window opened by the run has the keyboard, presses Escape
// in it (every modal window of the program closes with Escape).
void fecharComEscapeQuandoAtiva(QWidget* opener) {
    QTimer::singleShot(0, opener, [opener] {
        QWidget* modal = nullptr;
        const bool ativa = QTest::qWaitFor([&] {
            modal = QApplication::activeModalWidget();
            return modal && modal->isActiveWindow();
        });
        if (!ativa) {
            ADD_FAILURE() << "a janela modal não recebeu o teclado";
            if (modal) modal->close();
            return;
        }
        QWidget* alvo = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClick(alvo, Qt::Key_Escape);
    });
}

struct Caso {
    const char* nome;
    std::function<void(ExecutorJanelas&, QWidget& abridor)> executar;
};

TEST(RetornoFocoTest, ATeclaVoltaAoControleQueATinhaQuandoAExecucaoModalTermina) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "precisa de um servidor X sem gerenciador de janelas (ctest usa xvfb-run)";
    DialogosQt dialogos;
    const std::vector<Caso> casos = {
        {"diálogo",
         [](ExecutorJanelas& e, QWidget& abridor) {
             QDialog d(&abridor);
             d.setLayout(new QVBoxLayout);
             d.layout()->addWidget(new QLineEdit(&d));
             e.exibirModal(d);
         }},
        {"janela comum",
         [](ExecutorJanelas& e, QWidget&) {
             QWidget j;
             j.setLayout(new QVBoxLayout);
             j.layout()->addWidget(new QLineEdit(&j));
             e.exibirModal(j);
         }},
        {"mensagem", [&](ExecutorJanelas&, QWidget&) { dialogos.informacao("Registro gravado."); }},
        {"pergunta", [&](ExecutorJanelas&, QWidget&) { dialogos.confirmar("Confirma?"); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ExecutorJanelas executor;
        QWidget abridor;
        auto* layout = new QVBoxLayout(&abridor);
        auto* primeiro = new QLineEdit(&abridor);
        auto* segundo = new QLineEdit(&abridor);
        layout->addWidget(primeiro);
        layout->addWidget(segundo);
        abridor.show();
        abridor.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&abridor));
        segundo->setFocus();

        fecharComEscapeQuandoAtiva(&abridor);
        caso.executar(executor, abridor);

        EXPECT_TRUE(QTest::qWaitFor([&] { return abridor.isActiveWindow(); }))
            << "nenhuma janela ficou com o teclado";
        EXPECT_EQ(QApplication::focusWidget(), segundo);
    }
}

}  // namespace
