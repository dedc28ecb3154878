// The schooling tab of the servant window on a real database, on both
// backends: what the procedure stores for a degree at home and abroad, the
// area classification by level, the checks of Salvar, the searches (F4
// included, and a search left without a choice), the buttons and the
// transaction rules.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "framework/pesquisa/TFpesqPadrao.h"
#include "platform/ui/ComboLista.h"
#include "servants/cadastro/AbaFormacoes.h"
#include "servants/cadastro/FixtureServidores.h"

using namespace rh;
using servants::AbaFormacoes;
using servants::BotaoServidor;
using Resposta = ui::Dialogos::Resposta;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

// Each test starts with the window open, Ana loaded and the schooling tab current. SetUp also
// reads from the base a city, a foreign country and an institution for the forms to use.
class FormacoesTest : public teste::FixtureServidores {
public:
    void prepararEsquema(db::Conexao& c) override {
        FixtureServidores::prepararEsquema(c);
        // Adds level 24 after the shared schema so that the OCDE area case can be chosen in the
        // level combo.
        c.executar(
            QStringLiteral("INSERT INTO RECH_ESCOLARIDADES (CODESCOLARIDADE, DESCRICAO, "
                           "ORDEM) VALUES (24, 'PÓS-GRADUAÇÃO (OCDE)', 24)"));
    }
    void SetUp() override {
        FixtureServidores::SetUp();
        // A skipped base setup leaves no database, so the window is not opened.
        if (IsSkipped()) return;
        abrirJanela();
        ASSERT_TRUE(janela->carregar(kAna));
        janela->paginasCadastro()->setCurrentWidget(janela->abaFormacoes());
        // This is the lowest code among cities in PA starting with BEL, the city that typing "BEL"
        // resolves to in preencherNoBrasil.
        m_belem = naBase(
                      "SELECT MIN(CODCIDADES) FROM GER_CIDADES WHERE SIGLAESTADO = 'PA' AND "
                      "CIDADE LIKE 'BEL%'")
                      .toLongLong();
        // Picks any country except 56, the country the home-country cases and the city search use.
        m_exterior = naBase("SELECT MIN(CODPAIS) FROM GER_PAISES WHERE CODPAIS <> 56").toInt();
        m_ies = naBase("SELECT MIN(CODIES) FROM GER_IES").toLongLong();
    }
    AbaFormacoes& aba() { return *janela->abaFormacoes(); }
    const AbaFormacoes::Controles& c() { return aba().controles(); }
    // Emitting editingFinished runs what the tab does when a field is left, such as resolving the
    // typed city or institution code.
    void sair(QLineEdit* e) { Q_EMIT e->editingFinished(); }
    // A degree in the home country at a registered institution.
    void preencherNoBrasil(int nivel, const QString& area = QStringLiteral("3")) {
        // The level is set before the searches run, since the institution search refuses without
        // one. UF is typed in lower case, and the tests later expect "PA".
        ASSERT_TRUE(c().escolaridade->defineChave(nivel));
        c().codInstituicao->setText(QString::number(m_ies));
        sair(c().codInstituicao);
        c().codArea->setText(area);
        sair(c().codArea);
        ASSERT_TRUE(c().pais->defineChave(56));
        c().uf->setEditText(QStringLiteral("pa"));
        c().cidade->setText(QStringLiteral("BEL"));
        sair(c().cidade);
        // The date is typed as day, month and year without separators, and is stored as 15 June
        // 2014.
        c().obtencao->setText(QStringLiteral("15062014"));
    }
    QVariant coluna(const char* nome) {
        // Reads the column with no WHERE clause, so the tests use it where the table holds one
        // row.
        return naBase(QStringLiteral("SELECT %1 FROM RECH_ESCOLARSERVIDORES").arg(nome));
    }
    int linhas() {
        // contarComitados counts through a second connection, so a row counts only once it has
        // been committed.
        return contarComitados(QStringLiteral("RECH_ESCOLARSERVIDORES"),
                               QStringLiteral("CODSERVIDOR = 501"));
    }
    // Lists the enabled buttons in a fixed order joined by spaces, for example "Salvar Cancelar"
    // while a new row is being filled.
    QString habilitados() {
        QStringList r;
        for (const char* b : {"Novo", "Editar", "Excluir", "Salvar", "Cancelar"})
            if (aba().botao(QString::fromLatin1(b))->isEnabled()) r << QString::fromLatin1(b);
        return r.join(' ');
    }
    qlonglong m_belem = 0;
    int m_exterior = 0;
    qlonglong m_ies = 0;
};

}  // namespace

TEST_F(FormacoesTest, NoBrasilENoExteriorComoOProcedimentoGrava) {
    // With Ana loaded but no degree listed, only Novo is enabled.
    EXPECT_EQ(habilitados(), QStringLiteral("Novo"));
    aba().BtnNovoClick();
    EXPECT_EQ(aba().modo(), QStringLiteral("Novo"));
    EXPECT_EQ(habilitados(), QStringLiteral("Salvar Cancelar"));
    preencherNoBrasil(4);
    // Leaving the city field with "BEL" and "pa" put Belém's code in the hidden field and
    // upper-cased the UF.
    EXPECT_EQ(c().codCidadeOculto->text().toLongLong(), m_belem);
    EXPECT_EQ(c().uf->currentText(), QStringLiteral("PA"));
    EXPECT_FALSE(c().nomeInstituicao->text().isEmpty());
    c().reconhecido->setChecked(true);
    aba().BtnSalvarClick();
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
    // The servant is not being edited: committed at once.
    ASSERT_EQ(linhas(), 1);
    // A home-country degree stores the city and institution codes and leaves the foreign city, the
    // foreign UF and the typed institution NULL. Level 4 sends the area to the CNPQ column, and a
    // blank start date stays NULL.
    EXPECT_EQ(coluna("CODCIDADE").toLongLong(), m_belem);
    EXPECT_TRUE(coluna("CIDADE_ESTRANGEIRA").isNull());
    EXPECT_TRUE(coluna("UF_ESTRANGEIRA").isNull());
    EXPECT_EQ(coluna("CODIES").toLongLong(), m_ies);
    EXPECT_TRUE(coluna("INSTITUICAO").isNull());
    EXPECT_EQ(coluna("CODAREACNPQ").toInt(), 3);
    EXPECT_TRUE(coluna("CODAREAOCDE").isNull());
    EXPECT_EQ(coluna("DT_OBTENCAOTITULACAO").toDate(), QDate(2014, 6, 15));
    EXPECT_TRUE(coluna("DT_INICIOTITULACAO").isNull());
    EXPECT_EQ(coluna("RECONHECIDO_CAPES").toString(), QStringLiteral("S"));
    // The test never set the institution type, yet "Pública" is stored.
    EXPECT_EQ(coluna("TIPO_INSTITUICAO").toString(), QStringLiteral("Pública"));
    // The view shows the registered institution's name.
    EXPECT_EQ(aba().lista().valor("NOME_INSTITUICAO").toString(),
              naBase("SELECT NOME FROM GER_IES WHERE CODIES = :C", {{"C", m_ies}}).toString());
    EXPECT_EQ(aba().lista().valor("RECONHECIDO").toString(), QStringLiteral("Sim"));
    // After the save the list has a current row, so Editar and Excluir appear and Salvar and
    // Cancelar are disabled.
    EXPECT_EQ(habilitados(), QStringLiteral("Novo Editar Excluir"));

    // Abroad, at an institution typed by hand.
    aba().BtnNovoClick();
    ASSERT_TRUE(c().escolaridade->defineChave(4));
    // Ticking this box disables the institution code, so the typed name and initials are stored
    // instead.
    c().instituicaoNaoCadastrada->click();
    EXPECT_FALSE(c().codInstituicao->isEnabled());
    c().instituicaoDigitada->setText(QStringLiteral("UNIVERSIDADE DO PORTO"));
    c().siglaDigitada->setText(QStringLiteral("UP"));
    ASSERT_TRUE(c().pais->defineChave(m_exterior));
    c().uf->setEditText(QStringLiteral("PO"));
    c().cidade->setText(QStringLiteral("PORTO"));
    c().tipo->setCurrentText(QStringLiteral("Privada"));
    aba().BtnSalvarClick();
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
    ASSERT_EQ(linhas(), 2);
    // Only the typed institution leaves CODIES NULL, so this clause selects the foreign row.
    const QString onde = QStringLiteral(" FROM RECH_ESCOLARSERVIDORES WHERE CODIES IS NULL");
    // The foreign row still gets a city code, 5638, while the typed city and UF go to the foreign
    // columns.
    EXPECT_EQ(naBase("SELECT CODCIDADE" + onde).toInt(), 5638);
    EXPECT_EQ(naBase("SELECT CIDADE_ESTRANGEIRA" + onde).toString(), QStringLiteral("PORTO"));
    EXPECT_EQ(naBase("SELECT UF_ESTRANGEIRA" + onde).toString(), QStringLiteral("PO"));
    EXPECT_EQ(naBase("SELECT INSTITUICAO" + onde).toString(),
              QStringLiteral("UNIVERSIDADE DO PORTO"));
    // The box was left unticked, so N is stored.
    EXPECT_EQ(naBase("SELECT RECONHECIDO_CAPES" + onde).toString(), QStringLiteral("N"));
    EXPECT_EQ(naBase("SELECT TIPO_INSTITUICAO" + onde).toString(), QStringLiteral("Privada"));
    // The view gives the typed name; the fields show the row again.
    ASSERT_TRUE(aba().lista().localizar("CIDADE_ESTRANGEIRA", QStringLiteral("PORTO")));
    EXPECT_EQ(aba().lista().valor("NOME_INSTITUICAO").toString(),
              QStringLiteral("UNIVERSIDADE DO PORTO"));
    // Locating the row reloads the fields, so the check box and the typed name come back from the
    // base.
    EXPECT_TRUE(c().instituicaoNaoCadastrada->isChecked());
    EXPECT_EQ(c().instituicaoDigitada->text(), QStringLiteral("UNIVERSIDADE DO PORTO"));
    EXPECT_EQ(c().cidade->text(), QStringLiteral("PORTO"));

    // Editar changes the current row; Excluir asks and removes it.
    aba().BtnEditarClick();
    c().cidade->setText(QStringLiteral("LISBOA"));
    aba().BtnSalvarClick();
    EXPECT_EQ(naBase("SELECT CIDADE_ESTRANGEIRA" + onde).toString(), QStringLiteral("LISBOA"));
    // Editar updates the current row in place, so the count stays at 2.
    EXPECT_EQ(linhas(), 2);
    ASSERT_TRUE(aba().lista().localizar("CIDADE_ESTRANGEIRA", QStringLiteral("LISBOA")));
    // The answer is queued before Excluir asks, so the confirmation gets Sim.
    dialogos.planejar(Resposta::Sim);
    aba().BtnExcluirClick();
    EXPECT_EQ(dialogos.registros().last().texto,
              QStringLiteral("Confirma a exclusão desta Formação? "));
    EXPECT_EQ(linhas(), 1);
}

// Level 24 stores the area in the OCDE column and looks it up in GER_AREASOCDE; any other level
// uses the CNPQ column and table.
TEST_F(FormacoesTest, AreaOcdeParaONivel24ECnpqParaOsOutros) {
    const struct {
        int nivel;
        const char* gravada;
        const char* vazia;
        const char* tabela;
    } casos[] = {{24, "CODAREAOCDE", "CODAREACNPQ", "GER_AREASOCDE"},
                 {4, "CODAREACNPQ", "CODAREAOCDE", "GER_AREASCNPQ"}};
    for (const auto& caso : casos) {
        // Emptying the table and reopening the tab leaves exactly one row after each save, which
        // coluna needs.
        conexao().executar(QStringLiteral("DELETE FROM RECH_ESCOLARSERVIDORES"));
        aba().reabrir(kAna);
        aba().BtnNovoClick();
        preencherNoBrasil(caso.nivel, QStringLiteral("2"));
        const QString descricao =
            naBase(QStringLiteral("SELECT DESCRICAO FROM %1 WHERE %2 = 2")
                       .arg(QLatin1String(caso.tabela), QLatin1String(caso.gravada)))
                .toString();
        EXPECT_EQ(c().descricaoArea->text(), descricao) << caso.nivel;
        aba().BtnSalvarClick();
        EXPECT_EQ(coluna(caso.gravada).toInt(), 2) << caso.nivel;
        EXPECT_TRUE(coluna(caso.vazia).isNull()) << caso.nivel;
        // The list column is named AREA_CNPQ, yet it also shows the OCDE description for level 24.
        EXPECT_EQ(aba().lista().valor("AREA_CNPQ").toString(), descricao) << caso.nivel;
    }
}

// Each case starts from a valid home-country form and breaks one thing. Only that one warning must
// appear, nothing may be stored, and the tab must stay in edit mode.
TEST_F(FormacoesTest, ChecagensDoSalvarNaOrdem) {
    const struct {
        const char* caso;
        std::function<void(FormacoesTest&)> preparar;
        const char* mensagem;
    } casos[] = {
        {"obtenção impossível",
         [](FormacoesTest& t) { t.c().obtencao->setText(QStringLiteral("31022020")); },
         "Data Obtenção da titulação. Preenchimento incorreto!!!"},
        {"início incompleto",
         [](FormacoesTest& t) { t.c().inicio->setText(QStringLiteral("0103")); },
         "Data de Início da Titulação. Preenchimento incorreto!!!"},
        {"término impossível",
         [](FormacoesTest& t) { t.c().termino->setText(QStringLiteral("32012020")); },
         "Data do Término da Titulação. Preenchimento incorreto!!!"},
        {"sem país", [](FormacoesTest& t) { t.c().pais->setCurrentIndex(-1); },
         "País. Preenchimento obrigatório!!!"},
        {"sem cidade", [](FormacoesTest& t) { t.c().codCidadeOculto->clear(); },
         "Cidade. Preenchimento obrigatório!!!"},
        {"cidade inexistente",
         [](FormacoesTest& t) { t.c().codCidadeOculto->setText(QStringLiteral("999999")); },
         "Cidade não cadastrada!!!"},
        {"exterior sem cidade",
         [](FormacoesTest& t) {
             // Switching to a foreign country with an empty city text still fails on Cidade.
             t.c().pais->defineChave(t.m_exterior);
             t.c().cidade->clear();
         },
         "Cidade. Preenchimento obrigatório!!!"},
    };
    for (const auto& caso : casos) {
        aba().BtnNovoClick();
        preencherNoBrasil(4);
        caso.preparar(*this);
        // Clearing the dialog log here leaves only what the save produced to be counted.
        dialogos.limpar();
        aba().BtnSalvarClick();
        ASSERT_EQ(dialogos.registros().size(), 1) << caso.caso;
        EXPECT_EQ(dialogos.registros()[0].tipo, Tipo::Aviso) << caso.caso;
        EXPECT_EQ(dialogos.registros()[0].texto, QString::fromUtf8(caso.mensagem)) << caso.caso;
        EXPECT_EQ(dialogos.registros()[0].titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(linhas(), 0) << caso.caso;
        EXPECT_EQ(habilitados(), QStringLiteral("Salvar Cancelar")) << caso.caso;
        // Cancelar leaves Novo, so the next case starts from the list again.
        aba().BtnCancelarClick();
    }
    // A city code that does not exist also empties UF and Cidade.
    aba().BtnNovoClick();
    preencherNoBrasil(4);
    c().codCidadeOculto->setText(QStringLiteral("999999"));
    dialogos.limpar();
    aba().BtnSalvarClick();
    // After "Cidade não cadastrada!!!", UF and Cidade are emptied as well.
    EXPECT_TRUE(c().uf->currentText().isEmpty());
    EXPECT_TRUE(c().cidade->text().isEmpty());
}

// The mode keeps its last value after a save, but Salvar is disabled then
// and the commands run as the buttons do: a second Salvar inserts nothing
// until Novo; a second Novo inserts a second row.
TEST_F(FormacoesTest, SalvarDeNovoNoModoNovoInsereOutraLinhaEReconhecidoNulo) {
    aba().BtnNovoClick();
    preencherNoBrasil(4);
    aba().BtnSalvarClick();
    EXPECT_EQ(aba().modo(), QStringLiteral("Novo"));
    EXPECT_FALSE(aba().botao(QStringLiteral("Salvar"))->isEnabled());
    // Calling the handler directly while Salvar is disabled inserts nothing.
    aba().BtnSalvarClick();
    EXPECT_EQ(linhas(), 1);
    aba().BtnNovoClick();
    preencherNoBrasil(4);
    aba().BtnSalvarClick();
    EXPECT_EQ(linhas(), 2);
    // Writing NULL directly shows how the tab reads a row saved without the flag: "NI" in the list
    // and an unticked box.
    conexao().executar(
        QStringLiteral("UPDATE RECH_ESCOLARSERVIDORES SET RECONHECIDO_CAPES = NULL"));
    aba().reabrir(kAna);
    EXPECT_EQ(aba().lista().valor("RECONHECIDO").toString(), QStringLiteral("NI"));
    EXPECT_FALSE(c().reconhecido->isChecked());
}

TEST_F(FormacoesTest, PesquisasEF4) {
    aba().BtnNovoClick();
    // No level: the institution search refuses.
    aba().pesquisarInstituicao();
    // Without a level, the institution search warns and opens no dialog.
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{QStringLiteral("Informe a Escolaridade antes de pesquisar!")});
    ASSERT_TRUE(c().escolaridade->defineChave(4));

    // Closed without a choice: the fields stay as they were.
    QStringList titulos;
    int resposta = QDialog::Rejected;
    // The interceptor runs in place of showing each search dialog. It records the title, calls
    // ok() when accepting, and returns the chosen result. The reference dynamic_cast throws if
    // another widget type arrives.
    executor.defineInterceptador([&](QWidget& w) {
        auto& d = dynamic_cast<framework::TFpesqPadrao&>(w);
        titulos << d.windowTitle();
        if (resposta == QDialog::Accepted) d.ok();
        return resposta;
    });
    c().cidade->setText(QStringLiteral("X"));
    aba().pesquisarCidade();
    aba().pesquisarInstituicao();
    aba().pesquisarArea();
    // A rejected search changes nothing, so the typed city text stays "X" and the code fields stay
    // empty.
    EXPECT_EQ(c().cidade->text(), QStringLiteral("X"));
    EXPECT_TRUE(c().codInstituicao->text().isEmpty());
    EXPECT_TRUE(c().codArea->text().isEmpty());
    ASSERT_EQ(titulos.size(), 3);
    EXPECT_TRUE(titulos[0].contains(QStringLiteral("C0NSULTA CIDADES")));
    EXPECT_TRUE(titulos[1].contains(QStringLiteral("C0NSULTA INSTITUIÇÃO")));
    EXPECT_TRUE(titulos[2].contains(QStringLiteral("C0NSULTA ÁREA")));

    // With "OK": the list's row fills the fields; the city search sets the
    // home country.
    resposta = QDialog::Accepted;
    aba().pesquisarCidade();
    EXPECT_FALSE(c().codCidadeOculto->text().isEmpty());
    // Accepting a city sets the country to 56 as well as the hidden city code.
    EXPECT_EQ(c().pais->chave().toInt(), 56);
    aba().pesquisarInstituicao();
    EXPECT_FALSE(c().codInstituicao->text().isEmpty());
    EXPECT_FALSE(c().nomeInstituicao->text().isEmpty());

    // F4 searches what the focused field belongs to.
    titulos.clear();
    resposta = QDialog::Rejected;
    // F4 opens the search that belongs to the focused widget; the order here matches the order of
    // the titles checked below.
    for (QWidget* campo :
         {static_cast<QWidget*>(c().cidade), static_cast<QWidget*>(c().codInstituicao),
          static_cast<QWidget*>(c().codArea)}) {
        campo->setFocus(Qt::OtherFocusReason);
        aba().acaoConsulta()->trigger();
    }
    ASSERT_EQ(titulos.size(), 3);
    EXPECT_TRUE(titulos[0].contains(QStringLiteral("CIDADES")));
    EXPECT_TRUE(titulos[1].contains(QStringLiteral("INSTITUIÇÃO")));
    EXPECT_TRUE(titulos[2].contains(QStringLiteral("ÁREA")));
}

// A degree saved during the servant's edit is committed by its own Salvar:
// the servant's Cancelar does not undo it.
TEST_F(FormacoesTest, SalvaNaEdicaoDoServidorFicaGravadaComOCancelar) {
    // The degree's own Salvar commits at once, so the servant's later Cancelar leaves the row in
    // the base and in the list.
    janela->acao(BotaoServidor::Editar)->trigger();
    aba().BtnNovoClick();
    preencherNoBrasil(4);
    aba().BtnSalvarClick();
    EXPECT_EQ(aba().lista().linhasLidas(), 1);
    EXPECT_EQ(linhas(), 1);  // committed at once
    janela->acao(BotaoServidor::Cancelar)->trigger();
    EXPECT_EQ(naBase("SELECT COUNT(*) FROM RECH_ESCOLARSERVIDORES").toInt(), 1);
    EXPECT_EQ(aba().lista().linhasLidas(), 1);

    janela->acao(BotaoServidor::Editar)->trigger();
    aba().BtnNovoClick();
    preencherNoBrasil(4);
    aba().BtnSalvarClick();
    // Saving the servant after a degree was committed raises no error, and both degrees remain.
    janela->acao(BotaoServidor::Salvar)->trigger();
    EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty()) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(linhas(), 2);
}

TEST_F(FormacoesTest, BotoesSemServidorEComPerfilConsulta) {
    // The first window is deleted and the pointer cleared before abrirJanela sets it again;
    // TearDown deletes whatever janela holds at the end.
    delete janela;
    janela = nullptr;
    abrirJanela();
    // With nobody loaded, every button of the tab is disabled.
    EXPECT_EQ(habilitados(), QString());  // nobody loaded
    delete janela;
    janela = nullptr;
    // The profile is changed before the window is built again with the consultation profile C.
    m_sessao.Perfil = QStringLiteral("C");
    abrirJanela();
    ASSERT_TRUE(janela->carregar(kAna));
    // Either the button itself or one of its parents up to the window must be disabled.
    EXPECT_FALSE(aba().botao(QStringLiteral("Novo"))->isEnabled() &&
                 aba().botao(QStringLiteral("Novo"))->isEnabledTo(janela));
}
