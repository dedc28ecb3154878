/*
 * Tests the auxiliary registration windows, which the registry creates by class name after
 * registrarJanelasAuxiliares. The schema comes from the migrations plus the reference data. Tests
 * open a window, drive its actions (Novo, Salvar, Editar, Cancelar), type into field editors and
 * read the database back through valor. The warnings shown along the way are collected by the
 * scripted dialogs, and the main-menu test replaces modal execution with an interceptor. One
 * window lives in m_janela at a time; abrir replaces it, and TearDown destroys it before the base
 * fixture goes.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCollator>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "app/demo/Demo.h"
#include "app/principal/TForm_Principal.h"
#include "framework/auxiliares/JanelasAuxiliares.h"
#include "framework/auxiliares/TFcadTiposProcesso.h"
#include "framework/auxiliares/TFormCadInstituicoesEnsino.h"
#include "framework/cadastro/ComboTexto.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/RegistroJanelas.h"
#include "nucleo/TDM.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "platform/ui/ComboLookup.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/ExecutorJanelas.h"
#include "platform/ui/GradeDataset.h"
#include "support/BancoDeTeste.h"
#include "support/DialogosRoteirizados.h"
#include "support/Digitar.h"
#include "support/nucleo/TesteComContexto.h"

using namespace rh;
using framework::AcaoCadastro;
using framework::TMasterCad;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

class AuxiliaresTest : public teste::TesteComContexto {
protected:
    // Migrations run first, so that the reference data has tables to fill.
    void prepararEsquema(db::Conexao& c) override {
        nucleo::aplicarMigracoes(c);
        app::preencherReferencias(c);
    }
    void SetUp() override {
        TesteComContexto::SetUp();
        if (IsSkipped()) return;
        // The profile is set before the windows are registered and opened.
        m_sessao.Perfil = "A";
        framework::registrarJanelasAuxiliares(m_registro);
    }
    void TearDown() override {
        // The window is destroyed while the base fixture's context and connection still exist.
        m_janela.reset();
        TesteComContexto::TearDown();
    }

    // The registry builds the window by class name. The result is kept as TMasterCad and handed
    // back as J, so J has to match the class that was asked for.
    template <class J = TMasterCad>
    J& abrir(const QString& classe) {
        m_janela.reset(qobject_cast<TMasterCad*>(m_registro.criar(classe, *m_contexto)));
        EXPECT_TRUE(m_janela) << classe.toStdString();
        m_janela->show();
        return *qobject_cast<J*>(m_janela.get());
    }
    // Returns the first editor bound to the column, or nullptr when none is.
    ui::EditorCampo* editor(TMasterCad& j, const QString& campo) {
        for (auto* e : j.findChildren<ui::EditorCampo*>())
            if (e->nomeCampo() == campo) return e;
        return nullptr;
    }
    // Runs a query and returns its single value.
    QVariant valor(const QString& sql) { return conexao().valor(sql); }

    nucleo::RegistroJanelas m_registro;
    std::unique_ptr<TMasterCad> m_janela;
};

// Every registry with one typed field: caption, search parameters, the
// required-field refusal (naming the field by its caption, not its column)
// and a new row that gets its key from the database. Only the process type's
// description is turned to capitals; the others keep the letters as typed.
TEST_F(AuxiliaresTest, NovoRegistroRecebeAChaveDoBancoEObrigatorioTemAMensagemDoCampo) {
    // Each case has the window class, its expected titles, its table and key, the typed column,
    // the caption used in the refusal, the text typed and the text expected in the database.
    struct Caso {
        const char* classe;
        const char* titulo;
        const char* tabela;
        const char* tituloPesquisa;
        const char* chave;
        const char* campo;
        const char* rotuloNaMensagem;
        const char* digitado;
        const char* gravado;
    };
    const Caso casos[] = {
        {"TFormCadCargos", "CADASTRO DE CARGOS", "RECH_CARGOS", "TABELA DE CARGOS", "CODCARGO",
         "DESCRICAO", "DESCRIÇÃO", "Técnico de laboratório", "Técnico de laboratório"},
        {"TFormCadLicencas", "Cadastro de Licenças", "RECH_LICENCAS", "CONSULTA LICENÇAS",
         "CODLICENCA", "DESCLICENCA", "DESCRIÇÃO", "Licença prêmio", "Licença prêmio"},
        {"TFcadTiposProcesso", "Cadastro de Tipos de Processo", "VORK_TIPOPROCESSOS",
         "Tipos de Processo", "CODTIPOPROCESSO", "DESCRICAO", "DESCRIÇÃO", "remoção", "REMOÇÃO"},
        {"TFormCadPlanosSaude", "PLANOS DE SAÚDE", "RECH_PLANOSSAUDE",
         "CADASTRO DE PLANOS DE SAÚDE", "CODPLANOSAUDE", "NOMEPLANO", "NOME DO PLANO DE SAÚDE",
         "Saúde Já", "Saúde Já"},
        {"TFormCadFormacoes", "CADASTRO DE FORMAÇÕES", "RECH_FORMACOES", "TABELA DE FORMACOES",
         "CODFORMACAO", "DESCRICAO", "DESCRIÇÃO", "Física", "Física"},
        {"TFormCadEscolaridades", "CADASTRO DE ESCOLARIDADES", "RECH_ESCOLARIDADES",
         "TABELA DE ESCOLARIDADES", "CODESCOLARIDADE", "DESCRICAO", "DESCRIÇÃO", "Pós-doutorado",
         "Pós-doutorado"},
        {"TFormCadEspecializacoes", "CADASTRO DE ESPECIALIZAÇÕES", "RECH_ESPECIALIZACOES",
         "TABELA DE ESPECIALIZACOES", "CODESPECIALIZACAO", "DESCRICAO", "DESCRIÇÃO",
         "Gestão Pública", "Gestão Pública"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        const QString tabela = c.tabela, chave = c.chave, campo = c.campo;
        // The largest key before the insert. The saved row has to exceed it.
        const qlonglong maior = valor("SELECT MAX(" + chave + ") FROM " + tabela).toLongLong();
        auto& j = abrir(c.classe);
        EXPECT_EQ(j.windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(j.parametrosPesquisa().tabela, tabela);
        EXPECT_EQ(j.parametrosPesquisa().titulo, QString::fromUtf8(c.tituloPesquisa));
        EXPECT_TRUE(j.parametrosPesquisa().colunas.isEmpty() &&
                    j.parametrosPesquisa().condicaoBase.isEmpty());
        EXPECT_EQ(j.Query().campo(campo).tag(), 3);

        // Saving a new, empty row is refused with exactly one warning that names the caption, and
        // the dataset stays in edit mode, so nothing typed is lost.
        j.acao(AcaoCadastro::Novo)->trigger();
        j.acao(AcaoCadastro::Salvar)->trigger();
        EXPECT_EQ(dialogos.textos(Tipo::Aviso),
                  QStringList{"O campo " + QString::fromUtf8(c.rotuloNaMensagem) +
                              " deve ser preenchido obrigatoriamente!"});
        EXPECT_TRUE(j.Query().editando());
        // Cleared so that the check after the second save sees only that save's dialogs.
        dialogos.limpar();

        ui::EditorCampo* e = editor(j, campo);
        ASSERT_TRUE(e);
        // Worked case: for TFcadTiposProcesso, "remoção" is typed and "REMOÇÃO" is stored.
        teste::digitar(e, QString::fromUtf8(c.digitado));
        j.acao(AcaoCadastro::Salvar)->trigger();
        EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
        EXPECT_TRUE(j.SalvouOK());
        // The new row is the one with the greatest key.
        const QString onde = " FROM " + tabela + " WHERE " + chave + " = (SELECT MAX(" + chave +
                             ") FROM " + tabela + ")";
        EXPECT_GT(valor("SELECT " + chave + onde).toLongLong(), maior);
        EXPECT_EQ(valor("SELECT " + campo + onde).toString(), QString::fromUtf8(c.gravado));
        // The save left no transaction open on the connection.
        EXPECT_EQ(m_dm->ADOConnecOracle().ProfundidadeTransacao(), 0);
        // Columns that these windows do not edit stay null in the new row.
        if (tabela == "VORK_TIPOPROCESSOS") {
            EXPECT_TRUE(valor("SELECT TIPOPROCESSO_RH" + onde).isNull());
        }
        if (tabela == "RECH_ESCOLARIDADES") {
            EXPECT_TRUE(valor("SELECT ORDEM" + onde).isNull());
        }
        // After a successful save, the window agrees to close.
        EXPECT_TRUE(j.close());
    }
}

// The data panel and the grid take turns: the panel is enabled only while a row is being inserted
// or edited, and the grid only while browsing.
TEST_F(AuxiliaresTest, TiposDeProcessoAbremOPainelSoDuranteAEdicao) {
    auto& j = abrir<framework::TFcadTiposProcesso>("TFcadTiposProcesso");
    EXPECT_FALSE(j.painelDados()->isEnabled());
    EXPECT_TRUE(j.grade()->isEnabled());
    ASSERT_EQ(j.grade()->modelo()->columnCount(), 1);
    EXPECT_EQ(j.grade()->modelo()->headerData(0, Qt::Horizontal).toString(), "Descrição");

    j.acao(AcaoCadastro::Novo)->trigger();
    EXPECT_TRUE(j.painelDados()->isEnabled());
    EXPECT_FALSE(j.grade()->isEnabled());
    // A new row starts with key 0. The real key comes from the database on save.
    EXPECT_EQ(j.Query().campo("CODTIPOPROCESSO").comoInteiro(), 0);
    // Refused: still editing, so the description stays reachable.
    j.acao(AcaoCadastro::Salvar)->trigger();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"O campo DESCRIÇÃO deve ser preenchido obrigatoriamente!"});
    dialogos.limpar();
    EXPECT_TRUE(j.painelDados()->isEnabled());
    teste::digitar(j.editorDescricao(), "aposentadoria");
    j.acao(AcaoCadastro::Salvar)->trigger();
    EXPECT_FALSE(j.painelDados()->isEnabled());
    EXPECT_TRUE(j.grade()->isEnabled());
    // Searched in capitals because this window stores the description in upper case.
    EXPECT_GT(
        valor("SELECT CODTIPOPROCESSO FROM VORK_TIPOPROCESSOS WHERE DESCRICAO = 'APOSENTADORIA'")
            .toInt(),
        0);

    // Positions the dataset on the saved row, so that Editar has a current row to edit.
    ASSERT_TRUE(j.Query().localizar("DESCRICAO", "APOSENTADORIA"));
    j.acao(AcaoCadastro::Editar)->trigger();
    EXPECT_TRUE(j.painelDados()->isEnabled());
    j.acao(AcaoCadastro::Cancelar)->trigger();
    EXPECT_FALSE(j.painelDados()->isEnabled());
    EXPECT_TRUE(j.grade()->isEnabled());
}

// The institution window requires a country and a type, in that order, and its type combo accepts
// text that is none of its items.
TEST_F(AuxiliaresTest, InstituicaoComPaisObrigatorioETipoDigitadoAMao) {
    auto& j = abrir<framework::TFormCadInstituicoesEnsino>("TFormCadInstituicoesEnsino");
    EXPECT_TRUE(j.paises().ativo());
    EXPECT_EQ(j.comboTipo()->count(), 4);
    EXPECT_EQ(j.comboTipo()->itemText(2), "Pós-Graduação");
    j.acao(AcaoCadastro::Novo)->trigger();
    j.acao(AcaoCadastro::Salvar)->trigger();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"O campo PAÍS deve ser preenchido obrigatoriamente!"});
    dialogos.limpar();

    teste::digitar(j.editorNome(), "Instituto de Música");
    teste::digitar(j.editorCodMec(), "4321");
    teste::digitar(j.editorSigla(), "IMus");
    ui::ComboLookup* pais = j.comboPais();
    ASSERT_GT(pais->count(), 1);
    // Changing the index alone does not emit activated, so the signal is sent by hand for the
    // lookup to write CODPAIS.
    pais->setCurrentIndex(1);
    Q_EMIT pais->activated(1);
    const QVariant codPais = j.Query().campo("CODPAIS").valor();
    ASSERT_FALSE(codPais.isNull());
    j.acao(AcaoCadastro::Salvar)->trigger();
    // With the country chosen, the next refusal names TIPO.
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"O campo TIPO deve ser preenchido obrigatoriamente!"});
    dialogos.limpar();

    // A type that is none of the four items.
    j.comboTipo()->setFocus();
    teste::digitar(j.comboTipo()->lineEdit(), "Técnico");
    j.acao(AcaoCadastro::Salvar)->trigger();
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
    const QString onde = " FROM GER_IES WHERE NOME = 'Instituto de Música'";
    EXPECT_EQ(valor("SELECT TIPO" + onde).toString(), "Técnico");
    EXPECT_EQ(valor("SELECT CODPAIS" + onde).toLongLong(), codPais.toLongLong());
    EXPECT_EQ(valor("SELECT CODMEC" + onde).toInt(), 4321);
    EXPECT_EQ(valor("SELECT SIGLA" + onde).toString(), "IMus");
    EXPECT_EQ(j.comboTipo()->count(), 4);  // the typed type is no new item

    // A row read back shows its hand-typed type.
    ASSERT_TRUE(j.Query().localizar("NOME", "Instituto de Música"));
    EXPECT_EQ(j.comboTipo()->currentText(), "Técnico");
    // A row being browsed shows its type read-only.
    EXPECT_TRUE(j.comboTipo()->lineEdit()->isReadOnly());
}

// Each item under Cadastros opens its registry window through the executor. The interceptor
// records the title and returns 0 in place of running the window.
TEST_F(AuxiliaresTest, ItensDoMenuPrincipalAbremOsCadastrosModalmente) {
    app::TForm_Principal principal(*m_contexto, m_registro);
    const QList<QPair<QString, QString>> itens = {
        {"Escolaridade", "CADASTRO DE ESCOLARIDADES"},
        {"Formações", "CADASTRO DE FORMAÇÕES"},
        {"Cargo/Emprego", "CADASTRO DE CARGOS"},
        {"Licenças", "Cadastro de Licenças"},
        {"Pós-Graduações", "CADASTRO DE ESPECIALIZAÇÕES"},
        {"Plano de Saúde", "PLANOS DE SAÚDE"},
        {"Instituições de Ensino", "Cadastro de Instituições de Ensino"}};
    for (const auto& [item, titulo] : itens) {
        // The menu path is written with the spaces that are in the menu's own text.
        QAction* a = principal.acaoDoMenu("&Cadastros       /" + item);
        ASSERT_TRUE(a) << item.toStdString();
        EXPECT_TRUE(a->isEnabled()) << item.toStdString();
        QString aberta;
        executor.defineInterceptador([&](QWidget& w) {
            aberta = w.windowTitle();
            return 0;
        });
        a->trigger();
        EXPECT_EQ(aberta, titulo);
    }
    // The interceptor is cleared, so that later executions are not caught by this lambda.
    executor.defineInterceptador({});
    // Process types are registered even though none of the checked menu items open them.
    EXPECT_TRUE(m_registro.conhece("TFcadTiposProcesso"));
}

// At the default size every command of the toolbar is on it (none behind
// the overflow button), and the lists come in Portuguese alphabetical order.
TEST_F(AuxiliaresTest, ComandosTodosVisiveisEListasEmOrdemAlfabetica) {
    // Each case has a window class, its table, and the column the list should be sorted by.
    struct Caso {
        const char* classe;
        const char* tabela;
        const char* coluna;  // empty: the registry keeps the database's order
    };
    const Caso casos[] = {
        {"TFormCadCargos", "RECH_CARGOS", "DESCRICAO"},
        {"TFormCadLicencas", "RECH_LICENCAS", ""},
        {"TFcadTiposProcesso", "VORK_TIPOPROCESSOS", "DESCRICAO"},
        {"TFormCadPlanosSaude", "RECH_PLANOSSAUDE", ""},
        {"TFormCadFormacoes", "RECH_FORMACOES", "DESCRICAO"},
        {"TFormCadEscolaridades", "RECH_ESCOLARIDADES", "DESCRICAO"},
        {"TFormCadEspecializacoes", "RECH_ESPECIALIZACOES", "DESCRICAO"},
        {"TFormCadInstituicoesEnsino", "GER_IES", ""},
    };
    QCollator portugues(QLocale(QLocale::Portuguese, QLocale::Brazil));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.classe);
        const QString coluna = QString::fromLatin1(c.coluna);
        // The four accented rows make plain code-unit order fail: "Á" comes after "Z" in code
        // units, but "ÁREA TÉCNICA" sorts before "ZOOTECNIA" for the Brazilian Portuguese
        // collator.
        if (!coluna.isEmpty())
            for (const char* texto : {"ÚLTIMO ACENTUADO", "ÁREA TÉCNICA", "ZOOTECNIA", "ÊNFASE"})
                conexao().executar("INSERT INTO " + QString::fromLatin1(c.tabela) + " (" + coluna +
                                       ") VALUES (:T)",
                                   {{"T", QString::fromUtf8(texto)}});
        auto& j = abrir(c.classe);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
        auto* barra = j.findChild<QToolBar*>(QStringLiteral("PainelDock"));
        ASSERT_TRUE(barra);
        // A bar at least as wide as its size hint has no action pushed into the overflow menu.
        EXPECT_GE(barra->width(), barra->sizeHint().width());
        for (QAction* a : barra->actions()) {
            if (a->isSeparator()) continue;
            QWidget* botao = barra->widgetForAction(a);
            EXPECT_TRUE(botao && botao->isVisible()) << a->text().toStdString();
        }
        // qt_toolbar_ext_button is the name Qt gives a toolbar's extension button. It has to be
        // absent or hidden.
        auto* excesso = barra->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_TRUE(!excesso || !excesso->isVisible());

        if (coluna.isEmpty()) continue;
        QStringList textos;
        db::Dataset& ds = j.Query();
        // Walks the dataset from the first row to the end, in the order the window loaded it.
        for (ds.primeiro(); !ds.noFim(); ds.proximo()) textos << ds.valor(coluna).toString();
        QStringList esperados = textos;
        // stable_sort leaves rows that the collator finds equal in their loaded order, so ties
        // cannot fail the comparison.
        std::stable_sort(
            esperados.begin(), esperados.end(),
            [&](const QString& a, const QString& b) { return portugues.compare(a, b) < 0; });
        EXPECT_EQ(textos, esperados);
        EXPECT_LT(textos.indexOf("ÁREA TÉCNICA"), textos.indexOf("ZOOTECNIA"));
    }
}

// The health-plan grid: its one column takes the grid's width and shows a
// long name whole.
TEST_F(AuxiliaresTest, GradeDosPlanosDeSaudeOcupaAJanelaSemCortarNomes) {
    // A long name inserted before opening, so that the grid loads it.
    const QString longo = QStringLiteral("GEAP AUTOGESTÃO EM SAÚDE - PLANO NACIONAL");
    conexao().executar("INSERT INTO RECH_PLANOSSAUDE (NOMEPLANO) VALUES (:N)", {{"N", longo}});
    auto& j = abrir("TFormCadPlanosSaude");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
    auto* grade = j.findChild<ui::GradeDataset*>();
    ASSERT_TRUE(grade);
    // The single column covers the whole viewport and is wider than the long name's pixel width,
    // so the name is not cut.
    EXPECT_GE(grade->columnWidth(0), grade->viewport()->width());
    EXPECT_GT(grade->columnWidth(0), grade->fontMetrics().horizontalAdvance(longo));
}

}  // namespace
