/*
 * Tests the sub-record area that ConstrutorFormulario builds for a detail dataset: its buttons,
 * grid and field panel, its required-field checks, and how its saves and deletes relate to the
 * connection's transaction levels. The fixture creates PROCESSOS with a unique index on
 * NUMPROCESSO and one row each for servants 7 and 8. It opens a dataset filtered to servant 7 and
 * builds a two-page window whose second page holds the area. Tests make the master available,
 * click the area's buttons, and check the dataset state, the scripted dialogs and what a second
 * connection reads. TearDown abandons any level a test left open before the next test starts.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

#include "framework/cadastro/AreaSubRegistro.h"
#include "framework/cadastro/ConstrutorFormulario.h"
#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/Esquema.h"
#include "platform/db/Migracoes.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/GradeDataset.h"
#include "support/BancoDeTeste.h"
#include "support/DialogosRoteirizados.h"
#include "support/Digitar.h"

using namespace rh;
using framework::AcaoSubRegistro;
using framework::AreaSubRegistro;
using framework::ConstrutorFormulario;
using framework::EstadoSubRegistro;
using Resposta = ui::Dialogos::Resposta;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

// The processes of a servant in miniature: a number unique in the table (so
// that the database can refuse a row), where it is kept and its owner.
db::DefTabela tabelaProcessos() {
    using namespace db;
    // CODPROC is a generated key, so neither the inserts below nor the area ever supply it.
    // NUMPROCESSO's uniqueness comes from the index made in prepararEsquema, not from this
    // definition.
    return {"PROCESSOS",
            {chaveGerada("CODPROC"), inteiro("CODSERVIDOR"), texto("NUMPROCESSO", 20),
             texto("LOCALIZACAO", 5)}};
}

// A window with one page of processes, declared as the servant window
// declares its sub-records.
struct JanelaProcessos {
    QWidget janela;
    // Set in the constructor from what the builder returns and null before that; the tests read
    // them through m_janela.
    QTabWidget* abas = nullptr;
    AreaSubRegistro* area = nullptr;
    ui::EditorCampo* processo = nullptr;
    ui::EditorCampo* localizacao = nullptr;

    // Nothing is enabled here, because the master is not yet available; each test decides that
    // with defineMestreDisponivel.
    JanelaProcessos(db::Dataset& processos, ui::Dialogos& dialogos) {
        ConstrutorFormulario f(janela, &dialogos);
        abas = f.paginas();
        f.pagina("Dados");
        f.linha("Nome:", new QLabel("SERVIDORA"));
        f.fechar();
        f.pagina("Processos");
        // Opened inside the Processos page; the two campo calls that follow land in this area's
        // field panel, as the first test checks with parentWidget.
        area = f.subRegistro(processos, {.colunas = {{"NUMPROCESSO", "NUM. DO PROCESSO"},
                                                     {"LOCALIZACAO", "LOCALIZAÇÃO"}}});
        processo = f.campo("Processo:", processos, "NUMPROCESSO");
        localizacao = f.campo("Localização:", processos, "LOCALIZACAO");
        // Each fechar closes the innermost open container: first the sub-record area, then the
        // Processos page, then the tab widget.
        f.fechar();
        f.fechar();
        f.fechar();
        // The checks run in the order they are declared. With both fields empty, only the
        // NUMPROCESSO message appears, as the second case of SalvarVerificaNaOrdemENadaGrava
        // expects.
        area->exigir("NUMPROCESSO", "Processo. Preenchimento obrigatório!");
        area->exigir("LOCALIZACAO", "Localização. Preenchimento obrigatório!");
        janela.show();
        // Shows the Processos page, so that its fields can take the focus the tests look for with
        // focusWidget.
        abas->setCurrentIndex(1);
    }
};

class AreaSubRegistroTest : public teste::TesteComBanco {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override {
        auto c = std::make_shared<db::Catalogo>();
        c->registrar(tabelaProcessos());
        return c;
    }
    void prepararEsquema(db::Conexao& c) override {
        db::criarTabela(c, tabelaProcessos());
        // The index spans every servant. That is why 23000.9, which belongs to servant 8 and is
        // never loaded by the dataset, still makes the database refuse a second 23000.9.
        c.executar("CREATE UNIQUE INDEX PROCESSOS_NUM ON PROCESSOS (NUMPROCESSO)");
        c.executar(
            "INSERT INTO PROCESSOS (CODSERVIDOR, NUMPROCESSO, LOCALIZACAO) "
            "VALUES (7, '23000.1', 'CGP')");
        c.executar(
            "INSERT INTO PROCESSOS (CODSERVIDOR, NUMPROCESSO, LOCALIZACAO) "
            "VALUES (8, '23000.9', 'ARQ')");
    }
    void SetUp() override {
        TesteComBanco::SetUp();
        // When the base fixture skipped the test, nothing is built, and TearDown checks the same
        // flag before touching the connection.
        if (IsSkipped()) return;
        m_processos = std::make_unique<db::Dataset>(conexao());
        m_processos->defineSql(
            "SELECT * FROM PROCESSOS WHERE CODSERVIDOR = :CODSERVIDOR ORDER BY NUMPROCESSO");
        m_processos->defineTabelaAtualizacao("PROCESSOS");
        // Each new row gets CODSERVIDOR 7, the servant the dataset is filtered by. That keeps
        // saved rows in the dataset's list and in gravadosPorOutraConexao's result.
        m_processos->aoNovoRegistro([](db::Dataset& d) { d.campo("CODSERVIDOR").defineValor(7); });
        m_processos->defineParametro("CODSERVIDOR", 7);
        m_processos->abrir();
        // Built after the dataset is open and declared after it, because the window's area and
        // editors work on that dataset.
        m_janela = std::make_unique<JanelaProcessos>(*m_processos, m_dialogos);
    }
    void TearDown() override {
        // The window goes first, since it refers to the dataset destroyed next.
        m_janela.reset();
        m_processos.reset();
        if (!IsSkipped()) {
            while (conexao().ProfundidadeTransacao() > 0) conexao().abandonarNivel();
            conexao().desfazer();
        }
        TesteComBanco::TearDown();
    }

    AreaSubRegistro& area() { return *m_janela->area; }
    // Lists enabled buttons in a fixed order, using EstadoSubRegistro::nome. For example, after
    // Incluir it gives "Salvar Cancelar", and with nothing enabled it gives "-".
    QString habilitadas() {
        QStringList r;
        for (auto a : {AcaoSubRegistro::Incluir, AcaoSubRegistro::Alterar, AcaoSubRegistro::Excluir,
                       AcaoSubRegistro::Salvar, AcaoSubRegistro::Cancelar})
            if (area().botao(a)->isEnabled()) r << EstadoSubRegistro::nome(a);
        return r.isEmpty() ? QStringLiteral("-") : r.join(' ');
    }
    void clicar(AcaoSubRegistro a) { area().botao(a)->click(); }
    void incluirProcesso(const QString& numero, const QString& local) {
        clicar(AcaoSubRegistro::Incluir);
        teste::digitar(m_janela->processo, numero);
        teste::digitar(m_janela->localizacao, local);
        clicar(AcaoSubRegistro::Salvar);
    }
    // What another connection sees: only committed rows.
    QStringList gravadosPorOutraConexao() {
        // A fresh connection from banco(), so rows pending on conexao() are invisible to it. Its
        // filter and order match the dataset's own query.
        auto outra = banco().conectar();
        QSqlQuery q = outra->executar(
            "SELECT NUMPROCESSO FROM PROCESSOS WHERE CODSERVIDOR = 7 ORDER BY NUMPROCESSO");
        QStringList r;
        while (q.next()) r << q.value(0).toString();
        return r;
    }

    teste::DialogosRoteirizados m_dialogos;
    std::unique_ptr<db::Dataset> m_processos;
    std::unique_ptr<JanelaProcessos> m_janela;
};

TEST_F(AreaSubRegistroTest, BotoesSeguemOMestreEOEstadoDaLinha) {
    // Declared shape: captions in order, grid columns, fields in the panel.
    QStringList captions;
    for (auto a : {AcaoSubRegistro::Incluir, AcaoSubRegistro::Alterar, AcaoSubRegistro::Excluir,
                   AcaoSubRegistro::Salvar, AcaoSubRegistro::Cancelar})
        captions << area().botao(a)->text();
    // Button text keeps the '&' mnemonic markers exactly as the captions declare them.
    EXPECT_EQ(captions.join(','), "&Incluir,&Alterar,E&xcluir,&Salvar,&Cancelar");
    EXPECT_EQ(area().grade()->model()->headerData(0, Qt::Horizontal).toString(),
              "NUM. DO PROCESSO");
    EXPECT_EQ(m_janela->processo->parentWidget(), area().campos());
    EXPECT_EQ(m_janela->abas->tabText(1), "Processos");

    // The dataset already holds 23000.1, yet nothing is enabled until the master is declared
    // available.
    EXPECT_EQ(habilitadas(), "-");  // no servant loaded
    EXPECT_FALSE(area().campos()->isEnabled());
    area().defineMestreDisponivel(true);
    // Alterar and Excluir appear because servant 7 has one row.
    EXPECT_EQ(habilitadas(), "Incluir Alterar Excluir");

    clicar(AcaoSubRegistro::Incluir);
    EXPECT_EQ(m_processos->estado(), db::EstadoDataset::Inserindo);
    EXPECT_EQ(habilitadas(), "Salvar Cancelar");
    EXPECT_TRUE(area().campos()->isEnabled());
    // Incluir moves focus to the panel's first field.
    EXPECT_EQ(m_janela->janela.focusWidget(), m_janela->processo);

    clicar(AcaoSubRegistro::Cancelar);
    EXPECT_EQ(m_processos->estado(), db::EstadoDataset::Navegando);
    EXPECT_EQ(habilitadas(), "Incluir Alterar Excluir");
    // Cancelar discarded the new row, leaving only 23000.1.
    EXPECT_EQ(m_processos->contagem(), 1);

    // Another servant without processes: only Incluir.
    m_processos->fechar();
    m_processos->defineParametro("CODSERVIDOR", 99);
    m_processos->abrir();
    // The area follows the dataset's reopen by itself: servant 99 has no rows, so only Incluir
    // stays enabled.
    EXPECT_EQ(habilitadas(), "Incluir");

    area().defineSomenteConsulta(true);
    // Read-only mode overrides the available master and disables every button.
    EXPECT_EQ(habilitadas(), "-");
    EXPECT_TRUE(m_dialogos.vazio());
}

TEST_F(AreaSubRegistroTest, SalvarVerificaNaOrdemENadaGrava) {
    area().defineMestreDisponivel(true);
    struct Caso {
        const char* processo;
        const char* localizacao;
        const char* mensagem;
        bool focoNoProcesso;
    };
    // Text made only of spaces counts as empty. Each case produces exactly one message, from the
    // first check that fails.
    const Caso casos[] = {
        {"", "CGP", "Processo. Preenchimento obrigatório!", true},
        {"   ", "", "Processo. Preenchimento obrigatório!", true},
        {"23000.5", "  ", "Localização. Preenchimento obrigatório!", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        m_dialogos.limpar();
        clicar(AcaoSubRegistro::Incluir);
        teste::digitar(m_janela->processo, c.processo);
        teste::digitar(m_janela->localizacao, c.localizacao);
        clicar(AcaoSubRegistro::Salvar);
        ASSERT_EQ(m_dialogos.registros().size(), 1);
        EXPECT_EQ(m_dialogos.registros()[0].tipo, Tipo::Erro);
        EXPECT_EQ(m_dialogos.registros()[0].texto, c.mensagem);
        EXPECT_EQ(m_processos->estado(), db::EstadoDataset::Inserindo);
        QWidget* foco = m_janela->janela.focusWidget();
        // Focus goes to the editor of the field whose check failed.
        EXPECT_EQ(foco, c.focoNoProcesso ? m_janela->processo : m_janela->localizacao);
        // Cancelar discards the refused row, so the next case starts from browsing.
        clicar(AcaoSubRegistro::Cancelar);
    }
    // None of the refused rows reached the database.
    EXPECT_EQ(gravadosPorOutraConexao(), QStringList{"23000.1"});

    // A window's own check runs after the declared ones, as a warning.
    area().aoValidar([this] {
        if (m_processos->campo("LOCALIZACAO").texto() == "XXX") {
            m_dialogos.aviso("Localização desconhecida");
            return false;
        }
        return true;
    });
    m_dialogos.limpar();
    incluirProcesso("23000.5", "XXX");
    EXPECT_EQ(m_dialogos.textos(Tipo::Aviso), QStringList{"Localização desconhecida"});
    // The refused row stays open for correction.
    EXPECT_TRUE(m_processos->editando());
}

TEST_F(AreaSubRegistroTest, SemEdicaoAbertaGravaEExcluiNaHora) {
    area().defineMestreDisponivel(true);
    int gravados = 0;
    // Counts the gravado signal, which the test expects once per successful save.
    QObject::connect(&area(), &AreaSubRegistro::gravado, [&] { ++gravados; });
    incluirProcesso("23000.5", "CGP");
    EXPECT_TRUE(m_dialogos.vazio()) << m_dialogos.textos().join('|').toStdString();
    // Without a level held by a master, the save commits at once: depth is 0 and no transaction is
    // open.
    EXPECT_EQ(gravados, 1);
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 0);
    EXPECT_FALSE(conexao().emTransacao());
    EXPECT_EQ(gravadosPorOutraConexao(), (QStringList{"23000.1", "23000.5"}));

    // Alterar: the change is written by the row's key.
    ASSERT_TRUE(m_processos->localizar("NUMPROCESSO", "23000.5"));
    clicar(AcaoSubRegistro::Alterar);
    EXPECT_EQ(m_processos->estado(), db::EstadoDataset::Editando);
    // Selects "CGP" first, so the typed text replaces it instead of being added to it.
    m_janela->localizacao->selectAll();
    teste::digitar(m_janela->localizacao, "ARQ");
    clicar(AcaoSubRegistro::Salvar);
    EXPECT_EQ(conexao()
                  .valor("SELECT LOCALIZACAO FROM PROCESSOS WHERE NUMPROCESSO = '23000.5'")
                  .toString(),
              "ARQ");

    // Excluir asks first; No keeps the row.
    m_dialogos.planejar(Resposta::Nao);
    clicar(AcaoSubRegistro::Excluir);
    EXPECT_EQ(m_dialogos.textos(Tipo::Confirmacao).last(), "Deseja realmente EXCLUIR?");
    EXPECT_EQ(gravadosPorOutraConexao().size(), 2);
    m_dialogos.planejar(Resposta::Sim);
    clicar(AcaoSubRegistro::Excluir);
    // After Sim the row is deleted and committed, still at depth 0.
    EXPECT_EQ(gravadosPorOutraConexao().size(), 1);
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 0);
}

TEST_F(AreaSubRegistroTest, DentroDaEdicaoDoMestreAcompanhaSuaTransacao) {
    area().defineMestreDisponivel(true);
    // The master's edit holds a level; the rows join its transaction.
    conexao().iniciarNivel();
    incluirProcesso("23000.5", "CGP");
    m_dialogos.planejar(Resposta::Sim);
    ASSERT_TRUE(m_processos->localizar("NUMPROCESSO", "23000.1"));
    clicar(AcaoSubRegistro::Excluir);
    // The insert and the delete leave the depth at the master's 1 and commit nothing.
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 1);
    EXPECT_TRUE(conexao().emTransacao());
    EXPECT_EQ(gravadosPorOutraConexao(), QStringList{"23000.1"});  // nothing committed yet
    // Abandoning the level undoes both changes together: 23000.5 is never committed and 23000.1 is
    // back.
    conexao().abandonarNivel();
    EXPECT_EQ(gravadosPorOutraConexao(), QStringList{"23000.1"});  // undone with the master

    // The dataset still reflects the undone changes, so it is reloaded before the second round.
    m_processos->reabrir();
    conexao().iniciarNivel();
    incluirProcesso("23000.6", "CGP");
    // Confirming the master's level commits the row saved inside it.
    conexao().confirmarNivel();
    EXPECT_EQ(gravadosPorOutraConexao(), (QStringList{"23000.1", "23000.6"}));
}

TEST_F(AreaSubRegistroTest, RecusaDoBancoMantemALinhaEAEdicaoDoMestre) {
    area().defineMestreDisponivel(true);
    conexao().iniciarNivel();
    incluirProcesso("23000.5", "CGP");
    // A number another servant already has: the database refuses it.
    incluirProcesso("23000.9", "CGP");
    ASSERT_EQ(m_dialogos.textos(Tipo::Erro).size(), 1);
    EXPECT_TRUE(m_dialogos.textos(Tipo::Erro)[0].startsWith("Não foi possível salvar!\rErro:"))
        << m_dialogos.textos(Tipo::Erro)[0].toStdString();
    EXPECT_EQ(m_processos->estado(), db::EstadoDataset::Inserindo);
    EXPECT_EQ(habilitadas(), "Salvar Cancelar");
    // The refusal does not release the master's level.
    EXPECT_EQ(conexao().ProfundidadeTransacao(), 1);

    // The master's transaction is still usable (on PostgreSQL too): the
    // corrected row and the earlier one are committed with it.
    m_processos->campo("NUMPROCESSO").defineValor("23000.7");
    clicar(AcaoSubRegistro::Salvar);
    EXPECT_EQ(m_dialogos.textos(Tipo::Erro).size(), 1);
    EXPECT_FALSE(m_processos->editando());
    conexao().confirmarNivel();
    // 23000.9 is absent: it belongs to servant 8, whom this query filters out.
    EXPECT_EQ(gravadosPorOutraConexao(), (QStringList{"23000.1", "23000.5", "23000.7"}));
}

// The dependents' shape: grid first, the fields in a titled group, the
// buttons in their own order and captions, checks shown as warnings.
TEST_F(AreaSubRegistroTest, GradeAcimaGrupoTituladoEAvisos) {
    // A separate window with a second area over the fixture's dataset; only this area's buttons
    // are clicked.
    QWidget janela;
    ConstrutorFormulario f(janela, &m_dialogos);
    using A = AcaoSubRegistro;
    AreaSubRegistro* dependentes =
        f.subRegistro(*m_processos, {.titulo = " DEPENDENTES ",
                                     .disposicao = AreaSubRegistro::Disposicao::GradeAcima,
                                     .botoes = {{A::Incluir, "Incluir"},
                                                {A::Salvar, "Salvar"},
                                                {A::Alterar, "Alterar"},
                                                {A::Excluir, "Excluir"},
                                                {A::Cancelar, "Cancelar"}}});
    auto* nome = f.campo("Nome:", *m_processos, "NUMPROCESSO");
    f.fechar();
    // Declared with TipoMensagem::Aviso, so the failed check shows as a warning titled "Atenção"
    // instead of an error.
    dependentes->exigir("NUMPROCESSO", "Nome do Dependente não informado!!!",
                        ui::Dialogos::TipoMensagem::Aviso);
    dependentes->defineMestreDisponivel(true);
    janela.show();

    auto* grupo = qobject_cast<QGroupBox*>(dependentes->campos());
    ASSERT_TRUE(grupo);
    EXPECT_EQ(grupo->title(), " DEPENDENTES ");
    EXPECT_EQ(nome->parentWidget(), grupo);
    // A grid top above the group's top confirms the GradeAcima layout.
    EXPECT_LT(dependentes->grade()->geometry().top(), grupo->geometry().top());
    QStringList ordem;
    // findChildren returns the buttons in creation order, which follows the botoes list above.
    for (QPushButton* b : dependentes->findChildren<QPushButton*>()) ordem << b->text();
    EXPECT_EQ(ordem.join(','), "Incluir,Salvar,Alterar,Excluir,Cancelar");
    EXPECT_EQ(dependentes->botao(A::Salvar)->text(), "Salvar");

    dependentes->botao(A::Incluir)->click();
    EXPECT_EQ(janela.focusWidget(), nome);
    dependentes->botao(A::Salvar)->click();
    // Only NUMPROCESSO is required on this area, so an empty new row yields exactly one message.
    ASSERT_EQ(m_dialogos.registros().size(), 1);
    EXPECT_EQ(m_dialogos.registros()[0].tipo, Tipo::Aviso);
    EXPECT_EQ(m_dialogos.registros()[0].titulo, "Atenção");
    EXPECT_EQ(m_dialogos.registros()[0].texto, "Nome do Dependente não informado!!!");
    EXPECT_TRUE(m_processos->editando());
}

TEST(ConstrutorFormularioPaginas, PaginasESubpaginasRecebemSuasLinhas) {
    QWidget janela;
    // Built without a dialogs object; this test only checks where widgets land.
    ConstrutorFormulario f(janela);
    QTabWidget* paginas = f.paginas();
    QWidget* cadastro = f.pagina("&Cadastro");
    QTabWidget* subpaginas = f.paginas();
    QWidget* dados1 = f.pagina("Dados (&1)");
    auto* nome = f.linha("Nome:", new QLabel);
    f.fechar();
    QWidget* dados2 = f.pagina("Dados (&2)");
    QGroupBox* grupo = f.grupo("Lotação");
    auto* setor = f.linha("Setor:", new QLabel);
    // Each fechar closes the innermost container: the group, then page Dados (&2), then the
    // sub-pages.
    f.fechar();
    f.fechar();
    f.fechar();  // sub-pages
    // With the sub-pages closed, the row goes straight into the Cadastro page, below them.
    auto* abaixo = f.linha("Obs:", new QLabel);
    f.fechar();  // page
    QWidget* outra = f.pagina("Dependentes");
    f.fechar();
    // Rows go into pages, never into the tab widget itself.
    EXPECT_THROW(f.linha("Solta:", new QLabel), std::logic_error);
    f.fechar();  // pages
    // With every container closed, there is no tab widget left to take a page.
    EXPECT_THROW(f.pagina("Fora"), std::logic_error);

    EXPECT_EQ(paginas->count(), 2);
    EXPECT_EQ(paginas->widget(0), cadastro);
    EXPECT_EQ(paginas->widget(1), outra);
    EXPECT_EQ(paginas->tabText(1), "Dependentes");
    EXPECT_EQ(subpaginas->parentWidget(), cadastro);
    EXPECT_EQ(subpaginas->count(), 2);
    // Tab text keeps the '&' exactly as given.
    EXPECT_EQ(subpaginas->tabText(1), "Dados (&2)");
    EXPECT_EQ(nome->parentWidget(), dados1);
    EXPECT_EQ(grupo->parentWidget(), dados2);
    EXPECT_EQ(setor->parentWidget(), grupo);
    EXPECT_EQ(abaixo->parentWidget(), cadastro);
}

}  // namespace
