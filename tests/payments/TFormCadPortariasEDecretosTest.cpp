// Decrees and ordinances on a real database: the two pages, what a new
// record gets, the deletions that are refused and why, and a save the
// database refuses.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include "payments/FixturePagamentos.h"
#include "payments/janelas/TFormCadPortariasEDecretos.h"
#include "platform/ui/CaixaMarcacao.h"
#include "platform/ui/Comandos.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/EditorData.h"

using namespace rh;
using namespace rh::payments;
using framework::AcaoCadastro;
using Resposta = ui::Dialogos::Resposta;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

class TFormCadPortariasEDecretosTest : public teste::FixturePagamentos {
protected:
    using J = TFormCadPortariasEDecretos;
    // Starts a new decree on the decree page, types its number and date into the editors, then
    // saves.
    void novoDecreto(J& j, const char* numero, const char* data) {
        j.mostrarPagina(J::kDecretos);
        j.novo();
        QTest::keyClicks(j.edtNrDecreto(), QString::fromLatin1(numero));
        QTest::keyClicks(j.edtDataDecreto(), QString::fromLatin1(data));
        j.salvar();
    }
};

// Follows one decree from a new record to its deletion: the default values of a new decree, the
// required-field warning, the ordinance page unlocking after the save, an ordinance saved under
// that decree, and deletion refused until the ordinance is gone.
TEST_F(TFormCadPortariasEDecretosTest, NovoDecretoEmVigorComPortariaEExclusoesNaOrdem) {
    J j(contexto());
    j.show();
    EXPECT_EQ(j.windowTitle(), "Cadastro de Decretos e Portarias");
    EXPECT_EQ(j.paginas()->tabText(0), "&Decretos");
    EXPECT_EQ(j.paginas()->tabText(1), "&Portarias");

    // With the decree page shown, novo() starts a decree. While it is being edited, Novo is
    // disabled, Salvar is enabled and the ordinance tab is locked.
    j.novo();
    EXPECT_EQ(j.painelStatus()->text(), "Cadastrando NOVO Decreto...");
    EXPECT_TRUE(j.ckEmVigor()->isChecked());
    EXPECT_FALSE(j.paginas()->isTabEnabled(J::kPortarias));
    EXPECT_FALSE(j.acao(AcaoCadastro::Novo)->isEnabled());
    EXPECT_TRUE(j.acao(AcaoCadastro::Salvar)->isEnabled());
    // Required in table order, named by their labels.
    j.salvar();
    // Exactly one warning comes back although the date is empty too, so the check reports only the
    // first empty required field it finds.
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"O campo NR.DECRETO deve ser preenchido obrigatoriamente!"});
    QTest::keyClicks(j.edtNrDecreto(), QStringLiteral("9876"));
    QTest::keyClicks(j.edtDataDecreto(), QStringLiteral("15032026"));
    j.salvar();
    // On failure, every dialog text is joined into the message, so a refused save explains itself.
    ASSERT_TRUE(j.SalvouOK()) << dialogos.textos().join('|').toStdString();
    // The status panel is cleared once the save succeeds.
    EXPECT_EQ(j.painelStatus()->text(), "");
    EXPECT_TRUE(j.paginas()->isTabEnabled(J::kPortarias));
    // contar reads the key the database generated for the new decree, found by its typed number
    // and the in-force flag that a new record gets.
    const qlonglong decreto =
        contar("SELECT CODDECRETO FROM RECH_DECRETOS WHERE NRDECRETO = 9876 AND EMVIGOR = 'S'");
    ASSERT_GT(decreto, 3);  // given by the database, after the demo's
    // After the save, the window's decree query is positioned on the record it just wrote.
    EXPECT_EQ(j.QryDecretos().valor("CODDECRETO").toLongLong(), decreto);

    // An ordinance of the decree shown.
    j.mostrarPagina(J::kPortarias);
    // The ordinance query is filtered by the decree shown, so a decree that has just been saved
    // has no ordinances.
    EXPECT_TRUE(j.QryPortarias().vazio());
    j.novo();
    EXPECT_EQ(j.painelStatus()->text(), "Cadastrando NOVA Portaria...");
    // The new ordinance takes its CODDECRETO from the current decree, with nothing typed for it.
    EXPECT_EQ(j.QryPortarias().valor("CODDECRETO").toLongLong(), decreto);
    // No page change while editing.
    j.paginas()->setCurrentIndex(J::kDecretos);
    // The tab change is refused while the ordinance is being edited: the visible page stays the
    // same and an error is shown.
    EXPECT_EQ(j.paginaVisivel(), J::kPortarias);
    EXPECT_TRUE(dialogos.textos(Tipo::Erro)
                    .contains("Registro está em edição/inclusão. Você não pode mudar de página!"));
    QTest::keyClicks(j.edtNrPortaria(), QStringLiteral("55"));
    QTest::keyClicks(j.edtDataPortaria(), QStringLiteral("20032026"));
    QTest::keyClicks(j.edtNrDou(), QStringLiteral("120"));
    j.salvar();
    ASSERT_TRUE(j.SalvouOK()) << dialogos.textos().join('|').toStdString();
    // contar binds the named parameter :D from the pair list. This confirms that exactly one
    // ordinance row was written, with the typed numbers, under the new decree.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECH_PORTARIAS WHERE CODDECRETO = :D "
                                    "AND NRPORTARIA = 55 AND NR_DOU = 120"),
                     {{QStringLiteral("D"), decreto}}),
              1);

    // The decree with an ordinance stays; once the ordinance is gone, it goes.
    dialogos.limpar();
    // Dialog texts are cleared above, so the next comparison sees only what the deletion produced.
    j.mostrarPagina(J::kDecretos);
    ASSERT_TRUE(j.QryDecretos().localizar("CODDECRETO", decreto));
    // The deletion is refused with a single error while an ordinance refers to the decree, and the
    // record stays.
    j.excluir();
    EXPECT_EQ(dialogos.textos(Tipo::Erro),
              QStringList{"Este decreto existe na tabela de Portarias. Registro não excluído!"});
    j.mostrarPagina(J::kPortarias);
    // planejar scripts the answer to the confirmation question that the next excluir asks.
    dialogos.planejar(Resposta::Sim);
    j.excluir();
    EXPECT_TRUE(j.QryPortarias().vazio());
    j.mostrarPagina(J::kDecretos);
    // The decree is located again after the page switch, so that excluir acts on this record.
    ASSERT_TRUE(j.QryDecretos().localizar("CODDECRETO", decreto));
    dialogos.planejar(Resposta::Sim);
    // With no ordinance left, the confirmed deletion removes the decree row itself.
    j.excluir();
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECH_DECRETOS WHERE CODDECRETO = :D"),
                     {{QStringLiteral("D"), decreto}}),
              0);
}

// References from RECH_ATIVIDADES_MASTER block deletion, for a decree as well as for an ordinance.
TEST_F(TFormCadPortariasEDecretosTest, DecretoOuPortariaDeAtividadePrincipalNaoEExcluido) {
    // Decree 1 has no ordinance but a main activity refers to it; ordinance
    // 2 is main activity 1's.
    conexao().executar(
        QStringLiteral("UPDATE RECH_ATIVIDADES_MASTER SET CODDECRETO = 1 WHERE CODATIVMASTER = 3"));
    J j(contexto());
    j.show();
    // Decree 1 is referenced only through the activity table after the UPDATE, so that is the
    // check being exercised.
    ASSERT_TRUE(j.QryDecretos().localizar("CODDECRETO", 1));
    j.excluir();
    ASSERT_TRUE(j.QryDecretos().localizar("CODDECRETO", 2));
    j.mostrarPagina(J::kPortarias);
    ASSERT_TRUE(j.QryPortarias().localizar("CODPORTARIA", 2));
    j.excluir();
    // Both refusals appear, in call order: the decree first, then the ordinance.
    EXPECT_EQ(dialogos.textos(Tipo::Erro),
              (QStringList{"Este decreto existe na tabela de Atividades Principais. Registro não "
                           "excluído!",
                           "Esta portaria existe na tabela de Atividades Principais. Registro não "
                           "excluído!"}));
    // The seeded totals are untouched: 3 decrees and 4 ordinances.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_DECRETOS"), 3);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_PORTARIAS"), 4);
}

TEST_F(TFormCadPortariasEDecretosTest, SemDecretoNaoHaPortariaESalvarRecusadoGuardaODigitado) {
    // Ordinances are emptied first because they refer to decrees.
    conexao().executar(QStringLiteral("DELETE FROM RECH_PORTARIAS"));
    conexao().executar(QStringLiteral("DELETE FROM RECH_DECRETOS"));
    J j(contexto());
    j.show();
    j.mostrarPagina(J::kPortarias);
    // With no decree to belong to, a new ordinance is refused with an error, and no edit is
    // started.
    j.novo();
    EXPECT_EQ(dialogos.textos(Tipo::Erro),
              QStringList{"Pesquise primeiro o decreto desta portaria!"});
    EXPECT_FALSE(j.QryPortarias().editando());

    // The database refuses the value: nothing is written, the transaction
    // is undone, and what was typed stays in edit (it was once cancelled
    // before the message, so the user had to type it all again).
    dialogos.limpar();
    j.mostrarPagina(J::kDecretos);
    j.novo();
    QTest::keyClicks(j.edtNrDecreto(), QStringLiteral("1"));
    QTest::keyClicks(j.edtDataDecreto(), QStringLiteral("01012026"));
    // Sets a value on the field that the database refuses, bypassing the checkbox that would only
    // offer valid states.
    j.QryDecretos().campo("EMVIGOR").defineValor(QStringLiteral("X"));
    j.salvar();
    EXPECT_FALSE(j.SalvouOK());
    ASSERT_EQ(dialogos.textos(Tipo::Erro).size(), 1);
    // The message starts with the fixed text, a carriage return and "Erro:", followed by the
    // database's own text.
    EXPECT_TRUE(dialogos.textos(Tipo::Erro)[0].startsWith("Não foi possível salvar!\rErro:"));
    EXPECT_TRUE(j.QryDecretos().editando());
    EXPECT_EQ(j.edtNrDecreto()->text(), QStringLiteral("1"));
    EXPECT_FALSE(j.paginas()->isTabEnabled(J::kPortarias));
    // The failed save leaves no row behind and no transaction level open.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_DECRETOS"), 0);
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 0);

    // Corrected, the same record saves.
    j.QryDecretos().campo("EMVIGOR").defineValor(QStringLiteral("S"));
    // The record still being edited saves once the value is corrected, and the ordinance tab
    // unlocks.
    j.salvar();
    EXPECT_TRUE(j.SalvouOK());
    EXPECT_FALSE(j.QryDecretos().editando());
    EXPECT_TRUE(j.paginas()->isTabEnabled(J::kPortarias));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_DECRETOS WHERE NRDECRETO = 1"), 1);
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 0);
}

// The commands are a table: each action says what it does to the data, and
// an edit started from them holds no transaction while the user types; the
// save takes a level only for its own statements.
TEST_F(TFormCadPortariasEDecretosTest, AEdicaoNaoSeguraTransacao) {
    // The table below pairs each action with the effect it declares through the kPropriedadeEfeito
    // property, compared as an int.
    J j(contexto());
    j.show();
    const struct {
        AcaoCadastro acao;
        ui::Efeito efeito;
    } efeitos[] = {
        {AcaoCadastro::Novo, ui::Efeito::Edicao},
        {AcaoCadastro::Editar, ui::Efeito::Edicao},
        {AcaoCadastro::Excluir, ui::Efeito::Gravacao},
        {AcaoCadastro::Salvar, ui::Efeito::Gravacao},
        {AcaoCadastro::Cancelar, ui::Efeito::Descarte},
        {AcaoCadastro::Localizar, ui::Efeito::Consulta},
    };
    // On failure, the action's name is printed, so a wrong row in the table can be identified.
    for (const auto& e : efeitos)
        EXPECT_EQ(j.acao(e.acao)->property(ui::kPropriedadeEfeito).toInt(), int(e.efeito))
            << framework::EstadoCadastro::nome(e.acao).toStdString();

    // The actions are triggered through their QAction, the same path a user's click takes.
    j.acao(AcaoCadastro::Novo)->trigger();
    ASSERT_TRUE(j.QryDecretos().editando());
    // Starting an edit opens no transaction, and typing opens none either.
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 0);
    QTest::keyClicks(j.edtNrDecreto(), QStringLiteral("5555"));
    QTest::keyClicks(j.edtDataDecreto(), QStringLiteral("02032026"));
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 0);
    j.acao(AcaoCadastro::Salvar)->trigger();
    ASSERT_TRUE(j.SalvouOK()) << dialogos.textos().join('|').toStdString();
    // The save's own level is closed again when it finishes, whether it committed or not.
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_DECRETOS WHERE NRDECRETO = 5555"), 1);

    j.acao(AcaoCadastro::Editar)->trigger();
    ASSERT_TRUE(j.QryDecretos().editando());
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 0);
    // While editing an existing record, Novo is disabled. Cancelar ends the edit and enables Novo
    // again.
    EXPECT_FALSE(j.acao(AcaoCadastro::Novo)->isEnabled());
    j.acao(AcaoCadastro::Cancelar)->trigger();
    EXPECT_FALSE(j.QryDecretos().editando());
    EXPECT_TRUE(j.acao(AcaoCadastro::Novo)->isEnabled());
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 0);
}

TEST_F(TFormCadPortariasEDecretosTest, PerfilDeConsultaSoPesquisaEMove) {
    // The consultation profile is set on the session before the window is built from the context.
    m_sessao.Perfil = QStringLiteral("C");
    J j(contexto());
    j.show();
    // Every action that changes data, and printing, is disabled. Only the two locate actions stay
    // enabled.
    for (AcaoCadastro a : {AcaoCadastro::Novo, AcaoCadastro::Editar, AcaoCadastro::Excluir,
                           AcaoCadastro::Salvar, AcaoCadastro::Cancelar, AcaoCadastro::Imprimir})
        EXPECT_FALSE(j.acao(a)->isEnabled()) << framework::EstadoCadastro::nome(a).toStdString();
    EXPECT_TRUE(j.acao(AcaoCadastro::Localizar)->isEnabled());
    EXPECT_TRUE(j.acao(AcaoCadastro::LocalizarProxima)->isEnabled());
    // Calling novo() directly still starts no edit, so the profile is also checked beyond the
    // disabled actions.
    j.novo();
    EXPECT_FALSE(j.QryDecretos().editando());
}

}  // namespace

namespace {

// Closing with a pending edit asks "Deseja SALVAR?": Cancel stays, No
// discards, Yes saves and closes only when saved.
TEST_F(TFormCadPortariasEDecretosTest, FecharComEdicaoPendentePergunta) {
    // Each case gives the scripted answer, whether the required fields are filled, what close()
    // should return, and the decree count expected afterwards, with 3 seeded.
    const struct {
        Resposta resposta;
        bool preencher;
        bool fecha;
        qlonglong decretos;
    } casos[] = {
        {Resposta::Cancelar, true, false, 3},
        {Resposta::Nao, true, true, 3},
        {Resposta::Sim, false, false, 3},  // refused: the number is missing
        {Resposta::Sim, true, true, 4},
    };
    // Each case builds a fresh window, so nothing carries over from the previous case's edit.
    for (const auto& c : casos) {
        J j(contexto());
        j.show();
        j.novo();
        if (c.preencher) {
            QTest::keyClicks(j.edtNrDecreto(), QStringLiteral("4321"));
            QTest::keyClicks(j.edtDataDecreto(), QStringLiteral("01022026"));
        }
        // The scripted answer goes to the "Deseja SALVAR?" question that close() asks.
        dialogos.planejar(c.resposta);
        // Answering Sim with the number missing makes the save fail, so the window stays open and
        // the count stays at 3.
        EXPECT_EQ(j.close(), c.fecha) << int(c.resposta);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_DECRETOS"), c.decretos);
        // A window that is left open has its pending edit cancelled and the dialog texts cleared,
        // so the next case starts clean.
        if (!c.fecha) {
            j.cancelar();
            dialogos.limpar();
        }
    }
    // No case, including the refused save, leaves a transaction level open.
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 0);
}

}  // namespace
