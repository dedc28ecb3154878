// The assignment window on a real database: insert with its refusals in
// their order, relocation (same-day close, in one transaction, never from a
// closed row), corrections, deletion, the consultation profile, a database
// failure, a second client winning the race, and the servant window's
// "Lotação" command.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "assignments/JanelasLotacoesTeste.h"
#include "assignments/janelas/JanelasLotacoes.h"
#include "assignments/janelas/TForm_CadLotacoes.h"
#include "assignments/regras/ErroLotacao.h"
#include "assignments/regras/RegrasLotacoes.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/EditorData.h"

using namespace rh;
using namespace rh::assignments;
using Tipo = teste::DialogosRoteirizados::Tipo;
using Comando = TForm_CadLotacoes::Comando;

namespace {

// Drives the real window: it builds the window, triggers its actions, queues search choices and
// reads which commands are enabled.
class CadLotacoesTest : public teste::JanelasLotacoesTeste {
protected:
    // If the base fixture skipped the test, SetUp returns before touching the session. Profile "A"
    // is the one under which the edit commands are enabled; PerfilConsultaSoPesquisaESai switches
    // to "C".
    void SetUp() override {
        JanelasLotacoesTeste::SetUp();
        if (IsSkipped()) return;
        m_sessao.Perfil = QStringLiteral("A");
        m_sessao.CodUnidade = 1;
    }
    // Destroys the window before the base fixture tears down.
    void TearDown() override {
        janela.reset();
        JanelasLotacoesTeste::TearDown();
    }
    // Each call builds a new window and replaces any window already open.
    TForm_CadLotacoes& abrir() {
        janela = std::make_unique<TForm_CadLotacoes>(contexto());
        janela->show();
        return *janela;
    }
    // ASSERT here ends only clicar, not the test, so a disabled command also stops the trigger.
    void clicar(Comando c) {
        QAction* a = janela->acao(c);
        ASSERT_TRUE(a->isEnabled()) << a->text().toStdString();
        a->trigger();
    }
    // Lists the enabled commands in a fixed order, with the '&' mnemonic removed, then the two
    // search buttons. The result is one space-separated string, for example "Salvar Cancelar
    // Pesq.Servidor Pesq.Setor".
    QString habilitados() const {
        QStringList r;
        for (Comando c : {Comando::Inserir, Comando::Alterar, Comando::Relotacao, Comando::Excluir,
                          Comando::Pesquisar, Comando::Salvar, Comando::Cancelar, Comando::Sair})
            if (janela->acao(c)->isEnabled()) r << janela->acao(c)->text().remove('&');
        if (janela->BtnPesqServidor()->isEnabled()) r << QStringLiteral("Pesq.Servidor");
        if (janela->BtnPesqSetor()->isEnabled()) r << QStringLiteral("Pesq.Setor");
        return r.join(' ');
    }
    // Queues the row the search will pick, matched by the NOME column, and then opens the search.
    void escolherServidor(const QString& nome) {
        planejarPesquisa(QStringLiteral("NOME"), nome);
        janela->BtnPesqServidor()->click();
    }
    // Sectors are picked by DESCRICAO2, matched against nomeSetor.
    void escolherSetor(qlonglong setor) {
        planejarPesquisa(QStringLiteral("DESCRICAO2"), nomeSetor(setor));
        janela->BtnPesqSetor()->click();
    }
    // Pesquisar on one assignment, found by its code.
    void mostrar(qlonglong codLotacao) {
        planejarPesquisa(QStringLiteral("CODLOTACAO"), QString::number(codLotacao));
        clicar(Comando::Pesquisar);
    }
    // Writes through the rules directly, with no ordinance, so the window starts with data already
    // in place.
    qlonglong lotar(int servidor, qlonglong setor, QDate inicio) {
        return RegrasLotacoes(conexao()).inserir({servidor, setor, inicio, {}, {}});
    }

    std::unique_ptr<TForm_CadLotacoes> janela;
};

TEST_F(CadLotacoesTest, InserirGravaALotacaoEEsvaziaAJanela) {
    auto& j = abrir();
    EXPECT_EQ(j.windowTitle(), "Lotação de Servidores no Setor de Trabalho");
    // In browse mode there is nothing to save or cancel.
    EXPECT_EQ(habilitados(), "Inserir Alterar Relotação Excluir Pesquisar Sair");
    EXPECT_FALSE(j.Qlotacoes().ativo());
    clicar(Comando::Inserir);
    EXPECT_EQ(j.operacaoPendente(), "INSERIR");
    EXPECT_EQ(habilitados(), "Salvar Cancelar Pesq.Servidor Pesq.Setor");
    // The exit date is hidden during an insert.
    EXPECT_TRUE(j.DBDateEditDataSaida()->isHidden());
    escolherServidor(QStringLiteral("BRUNO"));
    EXPECT_EQ(j.EditNomeServidor()->text(), "BRUNO");
    escolherSetor(kSetorA);
    EXPECT_EQ(j.EditNomeSetor()->text(), nomeSetor(kSetorA));
    // Typed as ddMMyyyy digits: "04012010" is stored as 2010-01-04.
    digitarEm(j.DBDateEditLotacao(), QStringLiteral("04012010"));
    // Only the ordinance number is typed, so DTPORTARIA stays null, as checked below.
    digitarEm(j.EditPortaria(), QStringLiteral("12/2010"));
    clicar(Comando::Salvar);
    // A successful save opens no dialog at all.
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('|').toStdString();
    EXPECT_EQ(historico(kBruno), QStringList{QStringLiteral("%1|2010-01-04||A").arg(kSetorA)});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_LOTACOES WHERE NRPORTARIA = '12/2010' AND "
                     "DTPORTARIA IS NULL"),
              1);
    // After the save the window empties and returns to browse mode.
    EXPECT_FALSE(j.Qlotacoes().ativo());
    EXPECT_TRUE(j.EditNomeServidor()->text().isEmpty());
    EXPECT_TRUE(j.EditNomeSetor()->text().isEmpty());
    EXPECT_EQ(habilitados(), "Inserir Alterar Relotação Excluir Pesquisar Sair");
}

// The commands work from the keyboard (F2 Inserir, Ctrl+S Salvar, F5
// Pesquisar only when enabled) and Escape leaves.
TEST_F(CadLotacoesTest, ComandosPeloTeclado) {
    auto& j = abrir();
    j.activateWindow();
    // Key events reach the commands only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    QTest::keyClick(&j, Qt::Key_F2);
    EXPECT_EQ(j.operacaoPendente(), "INSERIR");
    QTest::keyClick(&j, Qt::Key_S, Qt::ControlModifier);
    // Ctrl+S ran Salvar. With nothing chosen, the first refusal is for the servant.
    EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList{mensagens::kServidorObrigatorio});
    // Any search dialog that opens fails the test, so F5 must do nothing while inserting.
    executor.defineInterceptador([](QWidget&) {
        ADD_FAILURE() << "no search while inserting";
        return 0;
    });
    QTest::keyClick(&j, Qt::Key_F5);
    EXPECT_EQ(j.operacaoPendente(), "INSERIR") << "Pesquisar is off while inserting";
    // Escape goes to the focused widget, as it would for a user.
    QTest::keyClick(j.focusWidget() ? j.focusWidget() : &j, Qt::Key_Escape);
    EXPECT_FALSE(j.isVisible());
}

// Each missing field is refused in the order servant, sector, start date,
// with its message; the row stays in insert mode and nothing is written.
TEST_F(CadLotacoesTest, SalvarRecusaCamposObrigatoriosNaOrdem) {
    struct Caso {
        bool servidor, setor, data;
        QString mensagem;
    };
    // The third case has every field missing and still reports the servant first, which proves the
    // order.
    const Caso casos[] = {
        {false, true, true, mensagens::kServidorObrigatorio},
        {true, false, true, mensagens::kSetorObrigatorio},
        {false, false, false, mensagens::kServidorObrigatorio},
        {true, true, false, mensagens::kInicioObrigatorio},
    };
    auto& j = abrir();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        clicar(Comando::Inserir);
        if (c.servidor) escolherServidor(QStringLiteral("CARLA"));
        if (c.setor) escolherSetor(kSetorA);
        if (c.data) digitarEm(j.DBDateEditLotacao(), QStringLiteral("01022011"));
        // Clears any dialogs raised while filling in the fields, so only Salvar's message is
        // compared.
        dialogos.limpar();
        clicar(Comando::Salvar);
        EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList{c.mensagem});
        EXPECT_TRUE(j.Qlotacoes().editando());
        EXPECT_EQ(j.operacaoPendente(), "INSERIR");
        // Cancel returns to browse mode so the next Inserir is enabled.
        clicar(Comando::Cancelar);
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_LOTACOES"), 0);
}

// The refusal comes when the servant is chosen, not when the row is saved.
TEST_F(CadLotacoesTest, ServidorJaLotadoDeveSerRelotado) {
    lotar(kAna, kSetorA, QDate(2005, 3, 1));
    auto& j = abrir();
    clicar(Comando::Inserir);
    escolherServidor(QStringLiteral("ANA"));
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              QStringList{"ESTE SERVIDOR(A) JÁ ESTÁ LOTADO.\rDeve ser feita a RELOTAÇÃO."});
    // The window drops the insert and returns to browse mode.
    EXPECT_FALSE(j.Qlotacoes().ativo());
    EXPECT_TRUE(j.EditNomeServidor()->text().isEmpty());
    EXPECT_EQ(habilitados(), "Inserir Alterar Relotação Excluir Pesquisar Sair");
}

// Another client assigns the servant between the choice and the save: the
// database's unique index decides, and the user reads the window's message.
TEST_F(CadLotacoesTest, OutroClienteLotaAntesDoSalvar) {
    auto& j = abrir();
    clicar(Comando::Inserir);
    escolherServidor(QStringLiteral("DAVI"));
    escolherSetor(kSetorA);
    digitarEm(j.DBDateEditLotacao(), QStringLiteral("01032012"));
    // A second connection commits Davi's row after the window's checks and before its save.
    auto outra = banco().conectar();
    RegrasLotacoes(*outra).inserir({kDavi, kSetorB, QDate(2012, 2, 1), {}, {}});
    clicar(Comando::Salvar);
    // The database's refusal reaches the user as kJaLotado.
    EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList{mensagens::kJaLotado});
    // The window stays in edit mode so the user can change the row.
    EXPECT_TRUE(j.Qlotacoes().editando());
    EXPECT_EQ(historico(kDavi), QStringList{QStringLiteral("%1|2012-02-01||A").arg(kSetorB)});
}

TEST_F(CadLotacoesTest, RelotacaoFechaALotacaoNoMesmoDia) {
    const qlonglong antiga = lotar(kAna, kSetorA, QDate(2005, 3, 1));
    auto& j = abrir();
    mostrar(antiga);
    EXPECT_EQ(j.EditNomeServidor()->text(), "ANA MARIA");
    // The sector field shows the part of the name before " - ".
    EXPECT_EQ(j.EditNomeSetor()->text(), nomeSetor(kSetorA).section(" - ", 0, 0));
    EXPECT_TRUE(j.DBDateEditDataSaida()->isHidden()) << "an active assignment has no exit";
    clicar(Comando::Relotacao);
    EXPECT_EQ(j.operacaoPendente(), "RELOTAR");
    // Only the sector can be searched: the servant is fixed by the row shown.
    EXPECT_EQ(habilitados(), "Salvar Cancelar Pesq.Setor");
    EXPECT_EQ(j.EditNomeServidor()->text(), "ANA MARIA");
    // The sector is cleared so the new one must be chosen.
    EXPECT_TRUE(j.EditNomeSetor()->text().isEmpty());
    escolherSetor(kSetorB);
    digitarEm(j.DBDateEditLotacao(), QStringLiteral("10032008"));
    clicar(Comando::Salvar);
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('|').toStdString();
    // The old row ends on 2008-03-10, the new row's start, and both are written by one save.
    EXPECT_EQ(historico(kAna),
              (QStringList{QStringLiteral("%1|2005-03-01|2008-03-10|I").arg(kSetorA),
                           QStringLiteral("%1|2008-03-10||A").arg(kSetorB)}));
    EXPECT_FALSE(j.Qlotacoes().ativo());
}

// The search lists history: a closed assignment shows its exit date, and a
// relocation from it is refused before anything changes.
TEST_F(CadLotacoesTest, RelotacaoDeLotacaoEncerradaERecusada) {
    // Servant 0: the new row takes its servant from the closed row.
    const qlonglong antiga = lotar(kAna, kSetorA, QDate(2005, 3, 1));
    RegrasLotacoes(conexao()).relotar(antiga, {0, kSetorB, QDate(2008, 3, 10), {}, {}});
    const QStringList antes = historico(kAna);
    auto& j = abrir();
    mostrar(antiga);
    EXPECT_FALSE(j.DBDateEditDataSaida()->isHidden());
    EXPECT_FALSE(j.LabelDataSaida()->isHidden());
    // A closed row shows its exit date in dd/MM/yyyy form.
    EXPECT_EQ(j.DBDateEditDataSaida()->text(), "10/03/2008");
    clicar(Comando::Relotacao);
    // The refusal comes at the Relotação click, before edit mode starts.
    EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList{mensagens::kLotacaoEncerrada});
    EXPECT_FALSE(j.Qlotacoes().editando());
    EXPECT_EQ(historico(kAna), antes);
}

// Corrections change dates and ordinance only; an emptied ordinance date is
// stored as null; a closed row keeps an exit date on or after its start.
TEST_F(CadLotacoesTest, AlterarCorrigeDatasEPortaria) {
    const qlonglong cod = RegrasLotacoes(conexao()).inserir(
        {kBruno, kSetorA, QDate(2010, 1, 4), QStringLiteral("7/2010"), QDate(2010, 1, 2)});
    auto& j = abrir();
    mostrar(cod);
    clicar(Comando::Alterar);
    // In correction mode neither search is enabled.
    EXPECT_EQ(habilitados(), "Salvar Cancelar") << "servant and sector never change";
    digitarEm(j.DBDateEditLotacao(), QStringLiteral("05012010"));
    // Emptying the ordinance date stores null and keeps the number.
    digitarEm(j.DBDateEditPortaria(), QString());
    clicar(Comando::Salvar);
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('|').toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_LOTACOES WHERE DTPORTARIA IS NULL AND "
                     "NRPORTARIA = '7/2010'"),
              1);
    EXPECT_EQ(historico(kBruno), QStringList{QStringLiteral("%1|2010-01-05||A").arg(kSetorA)});

    // Closes cod on 2011-06-01, so the next correction is on a closed row.
    RegrasLotacoes(conexao()).relotar(cod, {0, kSetorB, QDate(2011, 6, 1), {}, {}});
    mostrar(cod);
    clicar(Comando::Alterar);
    // An exit of 2009-01-01 is before the 2010-01-05 start.
    digitarEm(j.DBDateEditDataSaida(), QStringLiteral("01012009"));
    clicar(Comando::Salvar);
    EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList{mensagens::kSaidaAntesDoInicio});
    EXPECT_TRUE(j.Qlotacoes().editando());
    // Cancel keeps the stored exit of 2011-06-01.
    clicar(Comando::Cancelar);
    EXPECT_EQ(historico(kBruno).first(), QStringLiteral("%1|2010-01-05|2011-06-01|I").arg(kSetorA));
}

TEST_F(CadLotacoesTest, SemLotacaoMostradaAsOperacoesAvisam) {
    abrir();
    // With no row shown, each of these commands answers with the same notice.
    for (Comando c : {Comando::Alterar, Comando::Relotacao, Comando::Excluir}) {
        dialogos.limpar();
        clicar(c);
        EXPECT_EQ(dialogos.textos(Tipo::Informacao),
                  QStringList{"A tabela está vazia. Insira dados !"});
    }
    // Salvar with nothing being edited (reached by its shortcut only when
    // enabled; the handler still answers).
    dialogos.limpar();
    // Calls the handler directly, because the Salvar action is disabled in browse mode.
    janela->BtnSalvarClick();
    EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList{"Não está em edição"});
}

// Deleting the newest assignment of a relocated servant leaves no active
// row: the previous one is not reopened. "Não" keeps everything.
TEST_F(CadLotacoesTest, ExcluirNaoReabreALotacaoAnterior) {
    const qlonglong antiga = lotar(kCarla, kSetorA, QDate(2005, 3, 1));
    const qlonglong nova =
        RegrasLotacoes(conexao()).relotar(antiga, {0, kSetorB, QDate(2009, 2, 1), {}, {}});
    auto& j = abrir();
    mostrar(nova);
    // Answering "Não" first leaves both rows in place. The second click, answered "Sim", deletes.
    dialogos.planejar(ui::Dialogos::Resposta::Nao);
    clicar(Comando::Excluir);
    EXPECT_EQ(historico(kCarla).size(), 2);
    dialogos.planejar(ui::Dialogos::Resposta::Sim);
    clicar(Comando::Excluir);
    // Both clicks asked the same confirmation question.
    EXPECT_EQ(dialogos.textos(Tipo::Confirmacao),
              (QStringList{"Deseja realmente EXCLUIR?", "Deseja realmente EXCLUIR?"}));
    // Only the closed first row remains; it keeps its end date and is not reopened.
    EXPECT_EQ(historico(kCarla),
              QStringList{QStringLiteral("%1|2005-03-01|2009-02-01|I").arg(kSetorA)});
    EXPECT_FALSE(j.Qlotacoes().ativo());
}

TEST_F(CadLotacoesTest, PerfilConsultaSoPesquisaESai) {
    const qlonglong cod = lotar(kAna, kSetorA, QDate(2005, 3, 1));
    // Set before abrir. The window opened afterwards enables only Pesquisar and Sair.
    m_sessao.Perfil = QStringLiteral("C");
    auto& j = abrir();
    EXPECT_EQ(habilitados(), "Pesquisar Sair");
    mostrar(cod);
    EXPECT_EQ(j.EditNomeServidor()->text(), "ANA MARIA");
    // The same two stay enabled even with a row shown.
    EXPECT_EQ(habilitados(), "Pesquisar Sair");
}

// A failing write rolls back, drops the edit and tells the user, with the
// database's own text after the window's.
TEST_F(CadLotacoesTest, FalhaDoBancoDesfazEAvisa) {
    const qlonglong antiga = lotar(kAna, kSetorA, QDate(2005, 3, 1));
    auto& j = abrir();
    mostrar(antiga);
    clicar(Comando::Relotacao);
    escolherSetor(kSetorB);
    digitarEm(j.DBDateEditLotacao(), QStringLiteral("10032008"));
    // A trigger refuses the new row after the old one was closed.
    conexao().executar(
        ehPostgres()
            ? QStringLiteral("CREATE FUNCTION RECUSA() RETURNS trigger AS $$ BEGIN RAISE "
                             "EXCEPTION 'recusada'; END $$ LANGUAGE plpgsql; CREATE TRIGGER "
                             "TR_RECUSA BEFORE INSERT ON RECH_LOTACOES FOR EACH ROW EXECUTE "
                             "FUNCTION RECUSA()")
            : QStringLiteral("CREATE TRIGGER TR_RECUSA BEFORE INSERT ON "
                             "RECH_LOTACOES BEGIN SELECT RAISE(ABORT, "
                             "'recusada'); END"));
    // Salvar closes the old row and then the trigger rejects the insert. The history check below
    // shows the close was undone with it.
    clicar(Comando::Salvar);
    const QStringList erros = dialogos.textos(Tipo::Erro);
    // Exactly one error dialog: the window's text followed by the database's "recusada".
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros.first().startsWith("Erro no banco de Dados")) << erros.first().toStdString();
    EXPECT_TRUE(erros.first().contains("recusada")) << erros.first().toStdString();
    EXPECT_EQ(historico(kAna), QStringList{QStringLiteral("%1|2005-03-01||A").arg(kSetorA)});
    EXPECT_FALSE(j.Qlotacoes().ativo());
    // After the failure the window returns to browse mode.
    EXPECT_EQ(habilitados(), "Inserir Alterar Relotação Excluir Pesquisar Sair");
}

// The servant window's "Lotação": the window opens modally on the servant's
// current assignment, or empty when there is none.
TEST_F(CadLotacoesTest, ComandoDoServidorAbreALotacaoAtual) {
    lotar(kAna, kSetorA, QDate(2005, 3, 1));
    nucleo::RegistroJanelas registro;
    // Registers the window under its class name so the servant action can find it.
    registrarJanelasLotacoes(registro);
    ASSERT_TRUE(registro.conhece(QStringLiteral("TForm_CadLotacoes")));
    QStringList vistos;
    // Takes the place of the modal run and records the servant name and the shown row's servant,
    // or 0 when no row is shown.
    executor.defineInterceptador([&](QWidget& w) {
        auto& l = dynamic_cast<TForm_CadLotacoes&>(w);
        vistos << l.EditNomeServidor()->text() + "|" +
                      QString::number(l.Qlotacoes().ativo() && !l.Qlotacoes().vazio()
                                          ? l.Qlotacoes().valor("CODSERVIDOR").toLongLong()
                                          : 0);
        return 0;
    });
    // Ana has an active assignment and Bruno has none.
    for (int servidor : {int(kAna), int(kBruno)})
        ASSERT_TRUE(registro.executarAcao(QString::fromLatin1(nucleo::acoes_servidor::kLotacao),
                                          contexto(), {nullptr, servidor}));
    // Ana's window opens on her row. Bruno's opens empty.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("ANA MARIA|%1").arg(kAna), "|0"}));
}

}  // namespace
