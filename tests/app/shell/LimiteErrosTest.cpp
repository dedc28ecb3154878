/*
 * Checks the application's boundary for exceptions that escape event handlers. A Lancador throws
 * from its handler for each User event, and replaceable DialogosRoteirizados record what the
 * boundary shows. The tests expect the error's text in one "Erro" box, a generic text for unknown
 * types, no second box while one is open, and events still delivered afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <functional>
#include <stdexcept>

#include "app/AplicacaoCadastro.h"
#include "platform/db/ErroBanco.h"
#include "platform/exportacao/ErroExportacao.h"
#include "support/DialogosRoteirizados.h"

using namespace rh;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

app::AplicacaoCadastro& aplicacao() {
    // qobject_cast yields null if qApp is not an AplicacaoCadastro, which is why SetUp asserts it
    // before using it.
    return *qobject_cast<app::AplicacaoCadastro*>(qApp);
}

// An object whose event handler fails the way a window's would.
class Lancador : public QObject {
public:
    explicit Lancador(std::function<void()> lancar) : m_lancar(std::move(lancar)) {}
    bool event(QEvent* evento) override {
        if (evento->type() == QEvent::User) {
            // The count goes up before the throw, so vezes counts deliveries even when the handler
            // fails.
            ++m_vezes;
            m_lancar();
        }
        return QObject::event(evento);
    }
    // Posts one event that fails and lets the loop deliver it.
    void falhar() {
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        // processEvents delivers the posted event before returning, so the throw has already
        // passed the boundary when falhar returns.
        QCoreApplication::processEvents();
    }
    int vezes() const { return m_vezes; }

private:
    std::function<void()> m_lancar;
    int m_vezes = 0;
};

// The boundary's dialogs for one test.
class LimiteDeErrosTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(qobject_cast<app::AplicacaoCadastro*>(qApp));
        aplicacao().defineDialogos(&dialogos);
    }
    // Resetting the dialogs to null keeps the application from writing into this test's member
    // after it is destroyed.
    void TearDown() override { aplicacao().defineDialogos(nullptr); }

    teste::DialogosRoteirizados dialogos;
};

TEST_F(LimiteDeErrosTest, MostraOTextoDeCadaErroEscapadoEOProgramaContinua) {
    struct Caso {
        const char* nome;
        std::function<void()> lancar;
        QString mostrado;
    };
    const Caso casos[] = {
        {"banco", [] { throw db::ErroBanco("no such table: VORK_UNIDADES", "SELECT 1"); },
         "no such table: VORK_UNIDADES"},
        {"validacao",
         [] { throw erros::ErroValidacao(QStringLiteral("'dois' não é um número válido.")); },
         QStringLiteral("'dois' não é um número válido.")},
        {"exportacao",
         [] { throw exportacao::ErroExportacao("Não foi possível criar o arquivo /x.csv."); },
         QStringLiteral("Não foi possível criar o arquivo /x.csv.")},
        {"padrao", [] { throw std::runtime_error("falhou"); }, "falhou"},
        {"desconhecido", [] { throw 42; }, "Ocorreu um erro inesperado."},
    };
    for (const auto& c : casos) {
        // Each case starts empty, so exactly one recorded text is expected per throw.
        dialogos.limpar();
        Lancador lancador(c.lancar);
        lancador.falhar();
        EXPECT_EQ(lancador.vezes(), 1) << c.nome;
        EXPECT_EQ(dialogos.textos(Tipo::Erro), QStringList{c.mostrado}) << c.nome;
        EXPECT_EQ(dialogos.registros().value(0).titulo, "Erro") << c.nome;
    }
    // The loop goes on delivering events.
    bool entregue = false;
    // The queued lambda runs only if the loop still processes events after the five exceptions.
    QMetaObject::invokeMethod(
        qApp, [&] { entregue = true; }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_TRUE(entregue);
}

// While the box of one error is open, another escaping error (a repeated
// paint, a timer) does not open a second box on top of it.
class DialogosComEventos : public teste::DialogosRoteirizados {
public:
    std::function<void()> enquantoAberta;  // what the box's own loop delivers

protected:
    void mostrar(TipoMensagem tipo, const QString& texto, const QString& titulo) override {
        // Records first, then runs enquantoAberta, standing in for events that a modal box's own
        // loop would deliver.
        DialogosRoteirizados::mostrar(tipo, texto, titulo);
        if (enquantoAberta) enquantoAberta();
    }
};

TEST(LimiteDeErros, UmaCaixaDeCadaVezESemDialogosSoRegistra) {
    DialogosComEventos dialogos;
    aplicacao().defineDialogos(&dialogos);
    Lancador lancador([] { throw db::ErroBanco("falhou"); });
    dialogos.enquantoAberta = [&] {
        QEvent outro(QEvent::User);
        // sendEvent throws synchronously while the first box is open. The count reaches 2, but
        // only one text is recorded.
        QCoreApplication::sendEvent(&lancador, &outro);
    };
    lancador.falhar();
    EXPECT_EQ(lancador.vezes(), 2);
    EXPECT_EQ(dialogos.textos(), QStringList{"falhou"});

    aplicacao().defineDialogos(nullptr);
    // With no dialogs installed, the third failure is still delivered, and the old recorder
    // receives nothing.
    lancador.falhar();
    EXPECT_EQ(lancador.vezes(), 3);
    EXPECT_EQ(dialogos.textos().size(), 1);
}

}  // namespace
