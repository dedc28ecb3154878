// The servant window's "Lotação" and "Chefias" buttons with the commands
// this subsystem registers: each opens its window modally on the servant
// loaded in the servant window.
#include <gtest/gtest.h>

#include <QPushButton>

#include "assignments/JanelasLotacoesTeste.h"
#include "assignments/janelas/JanelasLotacoes.h"
#include "assignments/janelas/TForm_CadLotacoes.h"
#include "assignments/janelas/TForm_ChefiasSetor.h"
#include "assignments/regras/RegrasChefias.h"
#include "assignments/regras/RegrasLotacoes.h"
#include "platform/ui/EditorCampo.h"
#include "servants/cadastro/TForm_CadServidores.h"

using namespace rh;
using namespace rh::assignments;

namespace {

// Runs as an administrator of campus 1, set after the base fixture has prepared the assignment
// data.
class BotoesDoServidorTest : public teste::JanelasLotacoesTeste {
protected:
    void SetUp() override {
        JanelasLotacoesTeste::SetUp();
        // When the base fixture skipped, the session is left alone and the test body does not run.
        if (IsSkipped()) return;
        m_sessao.Perfil = QStringLiteral("A");
        m_sessao.CodUnidade = 1;
    }
};

TEST_F(BotoesDoServidorTest, LotacaoEChefiasAbremNoServidorCarregado) {
    // Gives Ana an assignment in sector A and a head appointment there, so both windows have
    // something to show.
    RegrasLotacoes(conexao()).inserir({kAna, kSetorA, QDate(2005, 3, 1), {}, {}});
    RegrasChefias(conexao()).nomear({kSetorA, kAna, QDate(2007, 1, 1), {}, {}});
    // The servant window receives the registry filled by this subsystem, so its buttons reach the
    // registered commands.
    nucleo::RegistroJanelas registro;
    registrarJanelasLotacoes(registro);
    servants::TForm_CadServidores servidores(contexto(), registro);
    // The window lives on the stack; deleting it on close would free an object the test still
    // owns.
    servidores.setAttribute(Qt::WA_DeleteOnClose, false);
    servidores.show();
    ASSERT_TRUE(servidores.carregar(kAna));

    QStringList vistos;
    // Receives each window the executor opens, records its kind and the names it shows, and
    // answers 0 as the window's result.
    executor.defineInterceptador([&](QWidget& w) {
        if (auto* l = dynamic_cast<TForm_CadLotacoes*>(&w))
            vistos << "Lotação|" + l->EditNomeServidor()->text() + "|" + l->EditNomeSetor()->text();
        else if (auto* c = dynamic_cast<TForm_ChefiasSetor*>(&w))
            vistos << "Chefias|" + c->EditNomeServidor()->text();
        return 0;
    });
    // The first two buttons must be "Lotação" then "Chefias", since `vistos` is compared in that
    // order.
    const QList<QPushButton*> botoes = servidores.botoesPainelSuperior();
    ASSERT_GE(botoes.size(), 2);
    for (QPushButton* b : {botoes.at(0), botoes.at(1)}) {
        ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
        b->click();
    }
    // The sector description is read back so the expectation does not depend on the demo text.
    const QString setor = conexao()
                              .valor(QStringLiteral("SELECT DESCRICAO FROM VORK_SETORES WHERE "
                                                    "CODSETOR = :C"),
                                     {{QStringLiteral("C"), kSetorA}})
                              .toString();
    EXPECT_EQ(vistos, (QStringList{"Lotação|ANA MARIA|" + setor, "Chefias|ANA MARIA"}));
    EXPECT_TRUE(dialogos.textos(teste::DialogosRoteirizados::Tipo::Erro).isEmpty())
        << dialogos.textos().join('|').toStdString();
}

}  // namespace
