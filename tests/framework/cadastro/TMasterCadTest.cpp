/*
 * Tests TMasterCad, the base registry window, through JanelaTeste, a subclass built as a registry
 * is described: statement, update table, field definitions, one editor per field, a grid and
 * search parameters. The fixture applies the migrations, replaces RECH_CARGOS with ANALISTA
 * (CODIGO 10) and PROFESSOR (CODIGO 20), and gives PROFESSOR to a servant so that deleting it is
 * refused. Tests trigger the window's QActions and answer its questions through the scripted
 * dialogs. They check the enabled actions, the status panels, the dataset state and the
 * transaction depth of the data module's connection, mostly expected at 0 unless a test holds a
 * level itself.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "app/demo/Demo.h"
#include "framework/cadastro/ConstrutorFormulario.h"
#include "framework/cadastro/TFSobre.h"
#include "framework/cadastro/TMasterCad.h"
#include "framework/pesquisa/TFpesqPadrao.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/RegistroJanelas.h"
#include "nucleo/TDM.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/ExecutorJanelas.h"
#include "platform/ui/GradeDataset.h"
#include "platform/versao/VersaoPrograma.h"
#include "support/BancoDeTeste.h"
#include "support/DialogosRoteirizados.h"
#include "support/Digitar.h"
#include "support/nucleo/TesteComContexto.h"

using namespace rh;
using framework::AcaoCadastro;
using framework::TMasterCad;
using Resposta = ui::Dialogos::Resposta;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

// A registry as a descendant describes it: statement, update table, fields
// with tags and labels, one edit per tagged field, search parameters. Its
// "&Novo" extension runs before and after the inherited command.
class JanelaTeste : public TMasterCad {
public:
    // The tag and label go into the dataset field's definition before that field's editor is
    // created.
    struct Campo {
        QString nome;
        int tag;
        QString rotulo;
    };
    JanelaTeste(nucleo::ContextoJanela& c, const QString& sql, const QString& tabela,
                const QList<Campo>& campos)
        : TMasterCad(c) {
        // Query gets its statement and update table before any field is defined or edited.
        setWindowTitle("Janela de teste");
        Query().defineSql(sql);
        Query().defineTabelaAtualizacao(tabela);
        framework::ConstrutorFormulario f(*areaDados(), &c.dialogos);
        for (const Campo& campo : campos) {
            // definirCampo returns the definition by reference, so the tag and label are written
            // into the dataset itself.
            auto& def = Query().definirCampo(campo.nome);
            def.tag = campo.tag;
            def.rotulo = campo.rotulo;
            // Editor label is the field name plus ":", and the editor is stored by field name for
            // editor().
            m_editores.insert(campo.nome, f.campo(campo.nome + ":", Query(), campo.nome));
        }
        m_grade = f.grade(Query());
        // The search works on the update table, under the name "TESTE".
        defineParametrosPesquisa(tabela, "TESTE");
    }
    // QHash::value yields null for a field without an editor.
    ui::EditorCampo* editor(const QString& campo) const { return m_editores.value(campo); }
    ui::GradeDataset* grade() const { return m_grade; }

    void novo() override {
        passos << "antes";
        TMasterCad::novo();
        // "depois" is recorded only when the inherited command left the dataset editing. For
        // cargos the first field is CODCARGO, which gives "depois:CODCARGO".
        if (Query().editando()) passos << "depois:" + Query().campo(0).nome();
    }
    QStringList passos;

private:
    QHash<QString, ui::EditorCampo*> m_editores;
    ui::GradeDataset* m_grade;
};

class TMasterCadTest : public teste::TesteComContexto {
protected:
    void prepararEsquema(db::Conexao& c) override {
        // Migrations and reference data come first; the rows below depend on the tables they
        // create.
        nucleo::aplicarMigracoes(c);
        app::preencherReferencias(c);
        // A small registry of positions of our own: two rows, one in use by
        // a servant.
        c.executar("DELETE FROM RECH_CARGOS");
        c.executar(
            "INSERT INTO RECH_CARGOS (CODCARGO, DESCRICAO, CODIGO) VALUES (1, 'ANALISTA', 10)");
        c.executar(
            "INSERT INTO RECH_CARGOS (CODCARGO, DESCRICAO, CODIGO) VALUES (2, 'PROFESSOR', 20)");
        // The user row goes in before the servant that shares its code 900001.
        c.executar(
            "INSERT INTO VORK_USUARIOS (CODUSUARIO, CATEGORIA, NUMMATRIC, NOME) "
            "VALUES (900001, 'S', 900001, 'SERVIDORA EM USO')");
        // CODCARGO 2 is PROFESSOR, so this servant makes any attempt to delete PROFESSOR fail.
        c.executar(
            "INSERT INTO VORK_SERVIDORES (CODSERVIDOR, CODUNIDADE, SITUACAO, CODCARGO) "
            "VALUES (900001, 1, 'A', 2)");
    }
    void SetUp() override {
        TesteComContexto::SetUp();
        if (IsSkipped()) return;
    }
    void TearDown() override {
        // Destroys the window before the base fixture tears down, so a level the window held is
        // given back first.
        m_janela.reset();
        TesteComContexto::TearDown();
    }

    JanelaTeste& cargos(const QString& perfil = "A") {
        // The profile is set before the window is built. "C" is the profile
        // PerfilConsultaNuncaEdita uses.
        m_sessao.Perfil = perfil;
        // Replacing m_janela destroys any previous window; the returned reference is valid until
        // the next call or reset.
        m_janela = std::make_unique<JanelaTeste>(
            *m_contexto, "select * from rech_cargos order by descricao", "RECH_CARGOS",
            QList<JanelaTeste::Campo>{{"DESCRICAO", 3, "Descrição"}, {"CODIGO", 1, ""}});
        m_janela->show();
        return *m_janela;
    }
    // Institutions refer to a country: a country that does not exist makes
    // the database refuse the record.
    JanelaTeste& instituicoes() {
        m_sessao.Perfil = "A";
        m_janela = std::make_unique<JanelaTeste>(
            *m_contexto, "select * from GER_IES order by NOME", "GER_IES",
            QList<JanelaTeste::Campo>{{"NOME", 3, ""}, {"CODPAIS", 1, ""}});
        m_janela->show();
        return *m_janela;
    }

    // Depth of nested levels on the data module's connection; most tests expect it back at 0.
    int profundidade() { return m_dm->ADOConnecOracle().ProfundidadeTransacao(); }
    bool emTransacao() { return m_dm->ADOConnecOracle().emTransacao(); }
    int contar(const QString& sql) { return conexao().valor(sql).toInt(); }
    QString habilitadas(TMasterCad& j) {
        // Names come from EstadoCadastro::descrever, such as "Proximo" for LocalizarProxima.
        return framework::EstadoCadastro::descrever(j.estado().habilitadas());
    }
    QStringList editorasHabilitadas(TMasterCad& j) {
        // Texts of the five editing actions that are enabled; an empty list means no way to start
        // or finish an edit.
        QStringList r;
        for (auto a : {AcaoCadastro::Novo, AcaoCadastro::Editar, AcaoCadastro::Excluir,
                       AcaoCadastro::Salvar, AcaoCadastro::Cancelar})
            if (j.acao(a)->isEnabled()) r << j.acao(a)->text();
        return r;
    }

    std::unique_ptr<JanelaTeste> m_janela;
};

TEST_F(TMasterCadTest, AcoesMenuBarraEStatusDoCadastro) {
    auto& j = cargos();
    struct Esperada {
        QAction* acao;
        const char* texto;
        const char* dica;
        QList<QKeySequence> atalhos;
    };
    // Each row gives caption, tip and shortcuts. The tip is checked as both tool tip and status
    // tip. Localizar has two shortcuts, and Novo's Ctrl+O is used again in
    // PerfilConsultaNuncaEdita.
    const Esperada esperadas[] = {
        {j.acao(AcaoCadastro::Novo), "&Novo", "novo", {QKeySequence("Ctrl+O")}},
        {j.acao(AcaoCadastro::Editar), "&Editar", "Editar", {}},
        {j.acao(AcaoCadastro::Excluir), "Excluir", "Excluir", {}},
        {j.acao(AcaoCadastro::Salvar), "&Salvar", "Salvar", {QKeySequence("Ctrl+B")}},
        {j.acao(AcaoCadastro::Cancelar), "&Cancelar", "Cancelar", {}},
        {j.acao(AcaoCadastro::Localizar),
         "Localizar...",
         "Localizar",
         {QKeySequence("Ctrl+F"), QKeySequence("Ctrl+F3")}},
        {j.acao(AcaoCadastro::LocalizarProxima),
         "Próximo >",
         "Localizar Próxima",
         {QKeySequence("F3")}},
        {j.acao(AcaoCadastro::Imprimir), "Imprimir...", "Imprimir", {QKeySequence("Ctrl+P")}},
        {j.acao(AcaoCadastro::Ajuda), "Tópicos da Ajuda", "Ajuda", {QKeySequence("F1")}},
        {j.acao(AcaoCadastro::Fechar), "Fechar", "Fechar", {}},
    };
    for (const auto& e : esperadas) {
        EXPECT_EQ(e.acao->text(), QString::fromUtf8(e.texto));
        EXPECT_EQ(e.acao->toolTip(), QString::fromUtf8(e.dica)) << e.texto;
        EXPECT_EQ(e.acao->statusTip(), QString::fromUtf8(e.dica)) << e.texto;
        EXPECT_FALSE(e.acao->icon().isNull()) << e.texto;
        EXPECT_EQ(e.acao->shortcuts(), e.atalhos) << e.texto;
    }
    EXPECT_EQ(j.acao(AcaoCadastro::Sobre)->text(), "Sobre ...");
    EXPECT_TRUE(j.property(nucleo::kPropriedadeModalPropria).toBool());

    const QList<QAction*> barra = j.menuBar()->actions();
    // Three entries: a disabled blank one, then the padded "Ação" and "Ajuda" menus.
    ASSERT_EQ(barra.size(), 3);
    EXPECT_FALSE(barra[0]->isEnabled());
    EXPECT_TRUE(barra[0]->text().trimmed().isEmpty());
    EXPECT_EQ(barra[1]->text(), "   Ação   ");
    EXPECT_EQ(barra[2]->text(), "   Ajuda   ");
    QStringList acao;
    for (QAction* a : barra[1]->menu()->actions()) acao << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(acao, (QStringList{"&Novo", "&Editar", "Excluir", "-", "&Salvar", "&Cancelar", "-",
                                 "Localizar...", "Próximo >", "Imprimir...", "-", "Fechar"}));
    QStringList ajuda;
    for (QAction* a : barra[2]->menu()->actions()) ajuda << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(ajuda, (QStringList{"Tópicos da Ajuda", "-", "Sobre ..."}));
    // The toolbar holds the same actions, in the same groups.
    QStringList dock;
    for (QAction* a : j.PainelDock()->actions()) dock << (a->isSeparator() ? "-" : a->text());
    // The dock's separators and texts match the Ação menu.
    EXPECT_EQ(dock, acao);
    for (QAction* a : barra[1]->menu()->actions())
        if (!a->isSeparator()) {
            // The toolbar holds the very same QAction objects, so enabling or disabling one
            // affects both places.
            EXPECT_TRUE(j.PainelDock()->actions().contains(a)) << a->text().toStdString();
        }

    // Opened with records: browse rules; the organisation's name in panel 1.
    EXPECT_EQ(habilitadas(j), "Novo Editar Excluir Localizar Proximo");
    EXPECT_EQ(j.painelStatus(1)->text(), m_config.textos.nomeOrganizacao);
    EXPECT_EQ(j.SQLBase(), "select * from rech_cargos order by descricao");
    // The field's origin is the column of the same name in the update table.
    EXPECT_EQ(j.Query().campo("DESCRICAO").origem(), "DESCRICAO");

    // The extension runs around the inherited command; the status follows.
    j.acao(AcaoCadastro::Novo)->trigger();
    // The override ran before and after the inherited Novo, and Novo left the dataset inserting.
    EXPECT_EQ(j.passos, (QStringList{"antes", "depois:CODCARGO"}));
    EXPECT_EQ(j.painelStatus(0)->text(), "Cadastrando NOVO...");
    EXPECT_EQ(habilitadas(j), "Salvar Cancelar");
    j.acao(AcaoCadastro::Cancelar)->trigger();
    EXPECT_TRUE(j.painelStatus(0)->text().isEmpty());
    j.acao(AcaoCadastro::Editar)->trigger();
    EXPECT_EQ(j.painelStatus(0)->text(), "EDITANDO...");
    j.acao(AcaoCadastro::Cancelar)->trigger();
    // Editar and Cancelar opened and closed no level.
    EXPECT_EQ(profundidade(), 0);

    // "Sobre ..." runs the about window modally; its picture names the
    // program's version, the one the build and the package carry.
    QString sobre, textoSobre;
    // The executor hands each window to this interceptor. The test records the class name and the
    // first QLabel's accessible name, and returns 0 as the window's result.
    executor.defineInterceptador([&](QWidget& w) {
        sobre = w.metaObject()->className();
        if (auto* imagem = w.findChild<QLabel*>()) textoSobre = imagem->accessibleName();
        return 0;
    });
    j.acao(AcaoCadastro::Sobre)->trigger();
    EXPECT_EQ(sobre, "rh::framework::TFSobre");
    // The text ends with an em dash, the program name and the version from versaoPrograma.
    EXPECT_TRUE(textoSobre.endsWith(" — cadastro-rh, versão " + versao::versaoPrograma()))
        << textoSobre.toStdString();
    EXPECT_TRUE(textoSobre.contains(m_config.textos.nomeOrganizacao)) << textoSobre.toStdString();
}

TEST_F(TMasterCadTest, ObrigatorioVazioAvisaEMantemOQueFoiDigitado) {
    auto& j = cargos();
    j.acao(AcaoCadastro::Novo)->trigger();
    // The edit lives in the window: no transaction while the user types.
    EXPECT_EQ(profundidade(), 0);
    EXPECT_FALSE(emTransacao());
    j.editor("CODIGO")->setFocus();
    teste::digitar(j.editor("CODIGO"), "77");  // left pending in the focused edit
    j.acao(AcaoCadastro::Salvar)->trigger();
    // The label "Descrição" given in cargos() appears in upper case in the warning.
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"O campo DESCRIÇÃO deve ser preenchido obrigatoriamente!"});
    EXPECT_FALSE(j.SalvouOK());
    EXPECT_EQ(j.Query().estado(), db::EstadoDataset::Inserindo);
    // The digits still pending in the focused editor were written into the field before the checks
    // ran, and were kept after the refusal.
    EXPECT_EQ(j.Query().campo("CODIGO").comoInteiro(), 77);
    EXPECT_EQ(j.editor("CODIGO")->text(), "77");
    EXPECT_EQ(habilitadas(j), "Salvar Cancelar");
    // The box closing activates the window again: the edit rules stay.
    j.ativar();
    EXPECT_EQ(habilitadas(j), "Salvar Cancelar");
    EXPECT_EQ(profundidade(), 0);
    // The refused save wrote nothing: still the two rows from prepararEsquema.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_CARGOS"), 2);

    // Corrected, the save commits in a level of its own and the key comes
    // from the database.
    dialogos.limpar();
    teste::digitar(j.editor("DESCRICAO"), "Técnico");
    j.acao(AcaoCadastro::Salvar)->trigger();
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
    EXPECT_TRUE(j.SalvouOK());
    EXPECT_EQ(profundidade(), 0);
    EXPECT_FALSE(emTransacao());
    EXPECT_EQ(conexao().valor("SELECT CODIGO FROM RECH_CARGOS WHERE DESCRICAO = 'Técnico'").toInt(),
              77);
    // CODCARGO was generated by the database beyond the existing keys 1 and 2.
    EXPECT_GT(
        conexao().valor("SELECT CODCARGO FROM RECH_CARGOS WHERE DESCRICAO = 'Técnico'").toInt(), 2);
    EXPECT_EQ(j.Query().contagem(), 3);
    // Ordered by DESCRICAO, the reloaded list is ANALISTA, PROFESSOR, Técnico, and the window is
    // back on row 0.
    EXPECT_EQ(j.Query().linhaAtual(), 0);  // reloaded: back at the first record
    EXPECT_EQ(habilitadas(j), "Novo Editar Excluir Localizar Proximo");
}

TEST_F(TMasterCadTest, SalvarRecusadoPeloBancoFicaEmEdicaoSemLiberarONivelDuasVezes) {
    // A level held by the window that opened this one must survive
    // everything this window does.
    for (const bool nivelExterno : {false, true}) {
        SCOPED_TRACE(nivelExterno ? "com nível externo" : "sem nível externo");
        if (nivelExterno) m_dm->ADOConnecOracle().iniciarNivel();
        const int base = profundidade();
        auto& j = instituicoes();
        j.acao(AcaoCadastro::Novo)->trigger();
        teste::digitar(j.editor("NOME"), "INSTITUTO FANTASMA");
        j.editor("CODPAIS")->setFocus();
        // 987654 is used as a country code not present in GER_PAISES, so the insert fails in the
        // database.
        teste::digitar(j.editor("CODPAIS"), "987654");
        dialogos.limpar();
        // Two tries: a second refused save must leave the depth and the edit just as the first
        // did.
        for (int tentativa = 0; tentativa < 2; ++tentativa) {
            j.acao(AcaoCadastro::Salvar)->trigger();
            const QStringList erros = dialogos.textos(Tipo::Erro);
            ASSERT_EQ(erros.size(), 1) << tentativa;
            EXPECT_TRUE(erros[0].startsWith("Não foi possível salvar!\rErro:"))
                << erros[0].toStdString();
            // The database's own text follows the fixed prefix.
            EXPECT_GT(erros[0].size(), QString("Não foi possível salvar!\rErro:").size());
            dialogos.limpar();
            EXPECT_FALSE(j.SalvouOK());
            EXPECT_EQ(j.Query().estado(), db::EstadoDataset::Inserindo);
            EXPECT_EQ(j.Query().campo("NOME").comoTexto(), "INSTITUTO FANTASMA");
            EXPECT_EQ(habilitadas(j), "Salvar Cancelar");
            EXPECT_EQ(profundidade(), base);
        }
        // The first Cancelar ends the insert; the second runs while browsing. Neither changes the
        // depth.
        j.acao(AcaoCadastro::Cancelar)->trigger();
        EXPECT_EQ(profundidade(), base);
        j.acao(AcaoCadastro::Cancelar)->trigger();
        EXPECT_EQ(profundidade(), base);
        EXPECT_FALSE(j.Query().editando());
        if (nivelExterno) {
            // The outer level is still open after everything this window did, and the test gives
            // it back itself.
            EXPECT_TRUE(emTransacao());
            m_dm->ADOConnecOracle().abandonarNivel();
        }
        EXPECT_EQ(profundidade(), 0);
    }

    // Retried with a country that exists: saved and committed in a level of
    // its own.
    const int pais = conexao().valor("SELECT MIN(CODPAIS) FROM GER_PAISES").toInt();
    auto& j = instituicoes();
    j.acao(AcaoCadastro::Novo)->trigger();
    teste::digitar(j.editor("NOME"), "INSTITUTO REAL");
    j.editor("CODPAIS")->setFocus();
    teste::digitar(j.editor("CODPAIS"), "987654");
    // Refused first with the missing country, so the successful save below is a retry after a
    // refusal.
    j.acao(AcaoCadastro::Salvar)->trigger();
    dialogos.limpar();
    // Cleared first, so the typed code replaces the refused one.
    j.editor("CODPAIS")->clear();
    j.editor("CODPAIS")->setFocus();
    teste::digitar(j.editor("CODPAIS"), QString::number(pais));
    j.acao(AcaoCadastro::Salvar)->trigger();
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
    EXPECT_TRUE(j.SalvouOK());
    EXPECT_EQ(profundidade(), 0);
    EXPECT_FALSE(emTransacao());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM GER_IES WHERE NOME = 'INSTITUTO REAL'"), 1);
}

TEST_F(TMasterCadTest, FecharEmEdicaoPerguntaSeSalva) {
    struct Caso {
        const char* nome;
        Resposta resposta;
        const char* descricao;  // typed before closing
        bool fecha;
        int linhasNoBanco;
        bool editando;
        int profundidade;
    };
    // In the last case the description is left empty: Sim tries to save, the save is refused, and
    // the window stays open.
    const Caso casos[] = {
        {"Não descarta e fecha", Resposta::Nao, "DESCARTADO", true, 2, false, 0},
        {"Cancelar continua editando", Resposta::Cancelar, "MANTIDO", false, 2, true, 0},
        {"Sim grava e fecha", Resposta::Sim, "GRAVADO", true, 3, false, 0},
        {"Sim recusado continua aberta", Resposta::Sim, "", false, 2, true, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto& j = cargos();
        j.acao(AcaoCadastro::Novo)->trigger();
        teste::digitar(j.editor("DESCRICAO"), caso.descricao);
        j.editor("CODIGO")->setFocus();
        teste::digitar(j.editor("CODIGO"), "5");
        dialogos.planejar(caso.resposta);
        // close() returns whether the window closed, which depends on the scripted answer.
        EXPECT_EQ(j.close(), caso.fecha);
        // Only the Sim/Não/Cancelar question is compared; the refusal in the last case shows a
        // message of another type.
        EXPECT_EQ(dialogos.textos(Tipo::SimNaoCancelar), QStringList{"Deseja SALVAR?"});
        EXPECT_EQ(j.isVisible(), !caso.fecha);
        EXPECT_EQ(j.Query().editando(), caso.editando);
        EXPECT_EQ(profundidade(), caso.profundidade);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_CARGOS"), caso.linhasNoBanco);
        if (caso.fecha) {
            // Closing clears the base statement and the search parameters.
            EXPECT_TRUE(j.SQLBase().isEmpty());
            EXPECT_TRUE(j.parametrosPesquisa().tabela.isEmpty());
        } else {
            EXPECT_EQ(j.editor("CODIGO")->text(), "5");
            EXPECT_EQ(habilitadas(j), "Salvar Cancelar");
        }
        dialogos.limpar();
        m_janela.reset();  // destroyed while editing: its level is given back
        EXPECT_EQ(profundidade(), 0);
        // Removes the row saved by the "Sim" case, so every case starts from the same two rows.
        conexao().executar("DELETE FROM RECH_CARGOS WHERE CODCARGO > 2");
    }
    // Closing while browsing asks nothing and rolls back a transaction left
    // open at depth 0.
    auto& j = cargos();
    // Opens a transaction without a level, at depth 0, for close() to roll back.
    m_dm->ADOConnecOracle().IniciaTransacao();
    EXPECT_TRUE(j.close());
    EXPECT_FALSE(emTransacao());
    EXPECT_TRUE(dialogos.vazio());
}

TEST_F(TMasterCadTest, EscapeFechaEEnterAvancaForaDeGrade) {
    auto& j = cargos();
    j.activateWindow();
    // Key clicks and focus checks need the window active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&j));
    j.editor("DESCRICAO")->setFocus();
    QTest::keyClick(j.editor("DESCRICAO"), Qt::Key_Return);
    // Return in an editor moves focus to the next editor.
    EXPECT_EQ(QApplication::focusWidget(), j.editor("CODIGO"));
    j.grade()->setFocus();
    QTest::keyClick(j.grade(), Qt::Key_Return);
    // In the grid, Return keeps the focus where it is.
    EXPECT_EQ(QApplication::focusWidget(), j.grade());
    QTest::keyClick(j.editor("CODIGO"), Qt::Key_Escape);
    EXPECT_FALSE(j.isVisible());
}

TEST_F(TMasterCadTest, EditarComCadastroVazioInsere) {
    // Servants go first because servant 900001 refers to PROFESSOR.
    conexao().executar("DELETE FROM VORK_SERVIDORES");
    conexao().executar("DELETE FROM RECH_CARGOS");
    auto& j = cargos();
    EXPECT_EQ(habilitadas(j), "Novo Localizar Proximo");
    // Editar on an empty registry starts an insert instead, and opens no level.
    j.editar();
    EXPECT_EQ(j.Query().estado(), db::EstadoDataset::Inserindo);
    EXPECT_EQ(j.painelStatus(0)->text(), "Cadastrando NOVO...");
    EXPECT_EQ(profundidade(), 0);
}

TEST_F(TMasterCadTest, ProximoNoFimPerguntaSeVoltaAoInicio) {
    auto& j = cargos();
    EXPECT_EQ(j.Query().linhaAtual(), 0);
    // Two rows: the first LocalizarProxima moves from row 0 to row 1 without asking.
    j.acao(AcaoCadastro::LocalizarProxima)->trigger();
    EXPECT_EQ(j.Query().linhaAtual(), 1);
    EXPECT_TRUE(dialogos.vazio());
    dialogos.planejar(Resposta::Nao);
    // At the last row the window asks; Não leaves it on row 1.
    j.acao(AcaoCadastro::LocalizarProxima)->trigger();
    EXPECT_EQ(dialogos.textos(Tipo::Confirmacao),
              QStringList{"Não há mais registros. Deseja voltar ao início?"});
    EXPECT_EQ(j.Query().linhaAtual(), 1);
    dialogos.planejar(Resposta::Sim);
    // Sim goes back to row 0; two questions have been asked in all.
    j.acao(AcaoCadastro::LocalizarProxima)->trigger();
    EXPECT_EQ(j.Query().linhaAtual(), 0);
    EXPECT_EQ(dialogos.textos(Tipo::Confirmacao).size(), 2);
}

TEST_F(TMasterCadTest, PerfilConsultaNuncaEdita) {
    // Profile "C": only Localizar and LocalizarProxima stay usable.
    auto& j = cargos("C");
    EXPECT_TRUE(editorasHabilitadas(j).isEmpty());
    EXPECT_TRUE(j.acao(AcaoCadastro::Localizar)->isEnabled());
    EXPECT_TRUE(j.acao(AcaoCadastro::LocalizarProxima)->isEnabled());
    // Neither the keys nor a direct call of the commands start an edit.
    j.activateWindow();
    // Ctrl+O is Novo's shortcut; the key, the direct calls and the state refreshes below must all
    // leave the dataset browsing.
    QTest::keyClick(&j, Qt::Key_O, Qt::ControlModifier);
    j.novo();
    j.editar();
    j.excluir();
    j.AtualizaAcoes();
    j.ModoEdicao();
    j.ativar();
    EXPECT_FALSE(j.Query().editando());
    EXPECT_TRUE(editorasHabilitadas(j).isEmpty());
    EXPECT_EQ(profundidade(), 0);
    // The commands are refused silently, without any message.
    EXPECT_TRUE(dialogos.vazio());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_CARGOS"), 2);
}

TEST_F(TMasterCadTest, ExcluirRegistroEmUsoMostraAMensagemLongaERecarrega) {
    auto& j = cargos();
    // PROFESSOR is the row servant 900001 uses.
    ASSERT_TRUE(j.Query().localizar("DESCRICAO", "PROFESSOR"));
    dialogos.planejar(Resposta::Nao);
    j.acao(AcaoCadastro::Excluir)->trigger();
    EXPECT_EQ(dialogos.textos(Tipo::Confirmacao), QStringList{"Deseja realmente EXCLUIR?"});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_CARGOS"), 2);
    dialogos.limpar();

    dialogos.planejar(Resposta::Sim);
    j.acao(AcaoCadastro::Excluir)->trigger();
    const auto& t = m_config.textos;
    const QStringList erros = dialogos.textos(Tipo::Erro);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(
        "Não foi possível excluir!\rEm algum lugar no sistema este registro está sendo "
        "utilizado.\rPara que seja possível apagá-lo, é necessário localizar o\rponto do "
        "sistema que este está sendo utilizado.\r\r"));
    // The long message includes the IT department, phone and web address from the configuration.
    EXPECT_TRUE(erros[0].contains(t.departamentoTi) && erros[0].contains(t.telefoneTi) &&
                erros[0].contains(t.enderecoWebTi))
        << erros[0].toStdString();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_CARGOS"), 2);
    EXPECT_EQ(j.Query().contagem(), 2);
    // The list is reloaded after the refusal, back on row 0 (ANALISTA) with nothing left open.
    EXPECT_EQ(j.Query().linhaAtual(), 0);
    EXPECT_EQ(profundidade(), 0);
    EXPECT_FALSE(emTransacao());
    EXPECT_EQ(habilitadas(j), "Novo Editar Excluir Localizar Proximo");
    dialogos.limpar();

    // A row nobody uses goes; the last one leaves an empty registry.
    dialogos.planejar(Resposta::Sim);
    j.acao(AcaoCadastro::Excluir)->trigger();  // ANALISTA, the first
    EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_CARGOS WHERE DESCRICAO = 'ANALISTA'"), 0);
    EXPECT_EQ(profundidade(), 0);
    // With no servant left, PROFESSOR can now be deleted.
    conexao().executar("DELETE FROM VORK_SERVIDORES");
    dialogos.planejar(Resposta::Sim);
    j.acao(AcaoCadastro::Excluir)->trigger();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_CARGOS"), 0);
    // An empty registry leaves only Novo and the two search actions.
    EXPECT_EQ(habilitadas(j), "Novo Localizar Proximo");
}

TEST_F(TMasterCadTest, DepoisDeUmaPesquisaConfirmadaSalvarRecarregaALista) {
    auto& j = cargos();
    // Left with "&Fechar": the full registry again.
    executor.defineInterceptador([&](QWidget& w) {
        auto* pesquisa = qobject_cast<framework::TFpesqPadrao*>(&w);
        if (!pesquisa) return 0;
        pesquisa->show();
        pesquisa->editValor()->setText("PROF");
        pesquisa->localizar();
        pesquisa->fechar();
        return pesquisa->result();
    });
    j.acao(AcaoCadastro::Localizar)->trigger();
    // A search left with "&Fechar" keeps the full registry and its base statement.
    EXPECT_EQ(j.SQLBase(), "select * from rech_cargos order by descricao");
    EXPECT_EQ(j.Query().contagem(), 2);
    EXPECT_EQ(habilitadas(j), "Novo Editar Excluir Localizar Proximo");

    executor.defineInterceptador([&](QWidget& w) {
        auto* pesquisa = qobject_cast<framework::TFpesqPadrao*>(&w);
        if (!pesquisa) return 0;
        pesquisa->show();
        pesquisa->editValor()->setText("PROF");
        pesquisa->localizar();
        // ok confirms the search: the window's statement changes and only PROFESSOR remains.
        pesquisa->ok();
        return pesquisa->result();
    });
    j.acao(AcaoCadastro::Localizar)->trigger();
    // An empty interceptor stops later windows from being handled here.
    executor.defineInterceptador({});
    ASSERT_EQ(j.Query().contagem(), 1);
    EXPECT_NE(j.SQLBase(), "select * from rech_cargos order by descricao");

    j.acao(AcaoCadastro::Editar)->trigger();
    j.editor("CODIGO")->clear();
    j.editor("CODIGO")->setFocus();
    teste::digitar(j.editor("CODIGO"), "21");
    j.acao(AcaoCadastro::Salvar)->trigger();
    EXPECT_TRUE(j.SalvouOK());
    // The save reloads the filtered list, not the full registry: still one row, now with CODIGO
    // 21.
    EXPECT_EQ(j.Query().contagem(), 1);
    EXPECT_EQ(j.Query().campo("DESCRICAO").comoTexto(), "PROFESSOR");
    EXPECT_EQ(j.Query().campo("CODIGO").comoInteiro(), 21);
    j.acao(AcaoCadastro::Cancelar)->trigger();
    // Cancelar while browsing leaves the filtered list as it is.
    EXPECT_EQ(j.Query().contagem(), 1);
}

// A second search from the result of a confirmed one, left with "&Fechar":
// the window shows the first search's records again (both searches bind
// their value to the same parameter), and a save reloads that list.
TEST_F(TMasterCadTest, SegundaPesquisaFechadaVoltaAoResultadoDaPrimeira) {
    auto& j = cargos();
    const auto pesquisar = [&](const QString& valor, bool confirmar) {
        // valor and confirmar are copied into the interceptor; it is replaced again right after
        // the action runs.
        executor.defineInterceptador([valor, confirmar](QWidget& w) {
            auto* pesquisa = qobject_cast<framework::TFpesqPadrao*>(&w);
            if (!pesquisa) return 0;
            pesquisa->show();
            pesquisa->editValor()->setText(valor);
            pesquisa->localizar();
            if (confirmar)
                pesquisa->ok();
            else
                pesquisa->fechar();
            return pesquisa->result();
        });
        j.acao(AcaoCadastro::Localizar)->trigger();
        executor.defineInterceptador({});
    };
    pesquisar("PROF", true);
    ASSERT_EQ(j.Query().contagem(), 1);
    pesquisar("ANA", false);
    // The second search, closed, brings back PROFESSOR, the first search's result, not ANALISTA or
    // the full list of two.
    ASSERT_EQ(j.Query().contagem(), 1);
    EXPECT_EQ(j.Query().campo("DESCRICAO").comoTexto(), "PROFESSOR");

    j.acao(AcaoCadastro::Editar)->trigger();
    j.editor("CODIGO")->clear();
    j.editor("CODIGO")->setFocus();
    teste::digitar(j.editor("CODIGO"), "22");
    j.acao(AcaoCadastro::Salvar)->trigger();
    EXPECT_TRUE(j.SalvouOK());
    // After the save the first search's list is reloaded: still one row, PROFESSOR.
    ASSERT_EQ(j.Query().contagem(), 1);
    EXPECT_EQ(j.Query().campo("DESCRICAO").comoTexto(), "PROFESSOR");
}

}  // namespace
