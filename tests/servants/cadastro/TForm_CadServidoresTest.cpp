// The servant registration window against a real database, on both
// backends: create, find, edit, cancel, delete, the checks of the save in
// their order, the field rules, the close question, profile "C", and a save
// the database refuses.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "app/demo/Demo.h"
#include "framework/pesquisa/TfrmPesquisaTabelas.h"
#include "nucleo/RegistroJanelas.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/GuardaTransacao.h"
#include "platform/ui/EditorVinculado.h"
#include "platform/ui/GradeDataset.h"
#include "platform/ui/RotulosCampos.h"
#include "servants/cadastro/EsquemaCadastroServidores.h"
#include "servants/cadastro/FixtureServidores.h"
#include "servants/cadastro/GravacaoServidor.h"
#include "servants/cadastro/RegrasServidor.h"
#include "servants/cadastro/TForm_CadServidores.h"
#include "support/Digitar.h"
#include "support/RecusaDoBanco.h"
#include "support/nucleo/TesteComContexto.h"

using namespace rh;
using servants::BotaoServidor;
using servants::SituacaoCadastro;
using servants::TForm_CadServidores;
using Resposta = ui::Dialogos::Resposta;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

// Servants of the fixture: 501 assigned in campus 1 (no dependents), 502
// assigned in campus 2 with a dependent, 503 without assignment.
constexpr int kAna = 501, kBruno = 502, kCarla = 503, kSemVinculo = 504;

using teste::esquemasServidores;

// Has its own fixture: four people, where only the fourth lacks a functional row, and only Ana and
// Bruno have an assignment.
class CadServidoresTest : public teste::TesteComContexto {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override {
        return esquemasServidores().catalogo();
    }
    // Migrations first, then the reference rows, since the people and their assignments refer to
    // units and sectors.
    void prepararEsquema(db::Conexao& c) override {
        esquemasServidores().aplicarMigracoes(c);
        app::preencherReferencias(c);
        const struct {
            int cod;
            int matricula;
            const char* nome;
            int unidade;
            bool vinculo;
        } pessoas[] = {{kAna, 1111111, "ANA SOUZA", 1, true},
                       {kBruno, 2222222, "BRUNO LIMA", 2, true},
                       {kCarla, 3333333, "CARLA DIAS", 1, true},
                       {kSemVinculo, 4444444, "DIEGO SEM VINCULO", 1, false}};
        // Each person gets a VORK_USUARIOS row. Only those marked with vinculo also get a
        // VORK_SERVIDORES row, which is what makes 504 fail to load.
        for (const auto& p : pessoas) {
            c.executar(
                QStringLiteral("INSERT INTO VORK_USUARIOS (CODUSUARIO, CATEGORIA, NUMMATRIC, "
                               "NOME, NACIONALIDADE, ESTADOCIVIL, ESTADO) VALUES "
                               "(:C, 'S', :M, :N, 1, 1, 'PA')"),
                {{"C", p.cod}, {"M", p.matricula}, {"N", QString::fromLatin1(p.nome)}});
            if (!p.vinculo) continue;
            c.executar(QStringLiteral("INSERT INTO VORK_SERVIDORES (CODSERVIDOR, CATEGSERVIDOR, "
                                      "SITUACAO, CODUNIDADE) VALUES (:C, 'T', 'A', :U)"),
                       {{"C", p.cod}, {"U", p.unidade}});
        }
        // Ana and Bruno are assigned to the lowest sector of their own campus. The unit check on
        // save compares against this assignment.
        for (const auto& [servidor, unidade] : {std::pair{kAna, 1}, std::pair{kBruno, 2}})
            c.executar(
                QStringLiteral("INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, DATAINICIO, "
                               "SITUACAO) SELECT :S, MIN(CODSETOR), :D, 'A' FROM "
                               "VORK_SETORES WHERE CODUNIDADE = :U"),
                {{"S", servidor}, {"D", QDate(2020, 1, 1)}, {"U", unidade}});
        // Bruno's dependent refers to his row, which is why deleting him is refused.
        c.executar(QStringLiteral("INSERT INTO VORK_DEPENDENTES (CODSERVIDOR, NOMEDEPENDENTE) "
                                  "VALUES (:S, 'FILHO DE BRUNO')"),
                   {{"S", kBruno}});
    }

    // Profile A enables editing, and campus 1 is the session's unit that the assignment checks
    // use.
    void SetUp() override {
        TesteComContexto::SetUp();
        if (IsSkipped()) return;
        m_sessao.Perfil = QStringLiteral("A");
        m_sessao.CodUnidade = 1;
    }
    // The test owns the window because it is not deleted on close, so it is deleted here, before
    // the context goes away.
    void TearDown() override {
        delete janela;
        janela = nullptr;
        TesteComContexto::TearDown();
    }

    // With WA_DeleteOnClose off, close() only hides the window, so the returned reference stays
    // valid and the window can be shown again. Waiting for activation lets the focus assertions
    // see real focus.
    TForm_CadServidores& abrir() {
        janela = new TForm_CadServidores(contexto(), registro);
        janela->setAttribute(Qt::WA_DeleteOnClose, false);
        janela->show();
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
        return *janela;
    }

    QWidget* ctl(const char* coluna) const { return janela->controle(QString::fromLatin1(coluna)); }
    // Types into an edit as a user does and leaves it storing the text.
    void digitar(const char* coluna, const QString& texto) {
        auto* e = qobject_cast<QLineEdit*>(ctl(coluna));
        ASSERT_TRUE(e) << coluna;
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        teste::digitar(e, texto);
        ASSERT_TRUE(dynamic_cast<ui::EditorVinculado*>(e)->gravarPendente()) << coluna;
    }
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to run the
    // window's reaction to the pick.
    void escolher(const char* coluna, const QString& texto) {
        auto* c = qobject_cast<QComboBox*>(ctl(coluna));
        ASSERT_TRUE(c) << coluna;
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << coluna << " " << texto.toStdString();
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
    }
    // A disabled action would do nothing when triggered, so the assertion turns that silence into
    // a failure.
    void clicar(BotaoServidor b) {
        QAction* a = janela->acao(b);
        ASSERT_TRUE(a->isEnabled()) << servants::EstadoServidor::descrever(b).toStdString();
        a->trigger();
    }
    // The enabled buttons' names, space-joined, in the same form as the expectations.
    QString habilitados() const {
        return servants::EstadoServidor::descrever(janela->estado().habilitados());
    }
    // Every required field of a new servant, through the controls.
    void preencherObrigatorios(const QString& matricula = QStringLiteral("7654321")) {
        digitar("NUMMATRIC", matricula);
        digitar("NOME", QStringLiteral("josé de tal"));
        escolher("SEXO", QStringLiteral("M"));
        digitar("MAE", QStringLiteral("maria de tal"));
        escolher("ESTADOCIVIL", QStringLiteral("Solteiro"));
        digitar("DTNASC", QStringLiteral("02031980"));
        escolher("CODTIPOLOGRADOURO", QStringLiteral("RUA"));
        digitar("ENDERECO", QStringLiteral("dos pariquis, 10"));
        digitar("BAIRRO", QStringLiteral("batista campos"));
        digitar("CEP", QStringLiteral("66033-000"));
        digitar("IDENTIDADE", QStringLiteral("1234567"));
        digitar("DTEMISSAO", QStringLiteral("10101998"));
        escolher("CODORGAOEMISSOR", QStringLiteral("SSP - SECRETARIA DE SEGURANÇA PÚBLICA"));
        escolher("CODUF_ORGAOEMISSOR", QStringLiteral("PA"));
        digitar("DTADMISSAO", QStringLiteral("02012024"));
        escolher("CATEGSERVIDOR", QStringLiteral("TÉCNICO ADMINISTRATIVO"));
        auto* cargo = qobject_cast<QComboBox*>(ctl("CODCARGO"));
        cargo->setCurrentIndex(0);
        Q_EMIT cargo->activated(0);
        escolher("CARGAHORARIA", QStringLiteral("40 h"));
        escolher("CODUNIDADE", QStringLiteral("BELÉM"));
        digitar("BANCO", QStringLiteral("1"));
        digitar("AGENCIA", QStringLiteral("1234x"));
        digitar("CONTA", QStringLiteral("99887-6"));
    }
    QVariant naBase(const QString& sql, const db::Parametros& p = {}) {
        return conexao().valor(sql, p);
    }
    // The table and condition are written by the tests themselves and concatenated into the
    // statement.
    int contar(const QString& tabela, const QString& condicao, const db::Parametros& p = {}) {
        return naBase("SELECT COUNT(*) FROM " + tabela + " WHERE " + condicao, p).toInt();
    }
    // The interceptor stands in for the modal search dialog. It types the name, runs the search,
    // picks the hit and returns the dialog's result. It is cleared afterwards so later modals are
    // not caught.
    void pesquisarPor(const QString& nome) {
        executor.defineInterceptador([nome](QWidget& w) {
            auto& d = dynamic_cast<framework::TfrmPesquisaTabelas&>(w);
            d.editValor()->setText(nome);
            d.acaoPesquisar()->trigger();
            d.escolher();
            return d.result();
        });
        clicar(BotaoServidor::Pesquisar);
        executor.defineInterceptador({});
    }

    nucleo::RegistroJanelas registro;
    TForm_CadServidores* janela = nullptr;
};

// Checks the button sets and defaults of a new servant, then a save that writes both the person
// and the functional row.
TEST_F(CadServidoresTest, NovoComTodosOsObrigatoriosGravaAsDuasLinhasNumaTransacao) {
    auto& j = abrir();
    EXPECT_EQ(j.windowTitle(), QStringLiteral("Servidores"));
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Vazio);
    EXPECT_EQ(habilitados(), QStringLiteral("Novo Editar Pesquisar Fechar"));
    EXPECT_FALSE(j.paginasCadastro()->currentWidget()->isEnabled());

    clicar(BotaoServidor::Novo);
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Inserindo);
    EXPECT_EQ(habilitados(), QStringLiteral("Excluir Salvar Cancelar Fechar"));
    // Novo fills the nationality, country, city and the natal places from the configuration before
    // anything is typed.
    EXPECT_EQ(j.pessoal().valor("NACIONALIDADE").toInt(), 1);
    EXPECT_EQ(j.pessoal().valor("CODPAIS").toInt(), 56);
    EXPECT_EQ(j.pessoal().valor("CODCIDADES").toInt(), 2);
    EXPECT_EQ(j.pessoal().valor("ESTADO").toString(), m_config.textos.estadoNatal);
    EXPECT_EQ(j.pessoal().valor("CIDADE").toString(), m_config.textos.cidadeNatal.toUpper());
    EXPECT_EQ(j.pessoal().valor("ESTADONASC").toString(), m_config.textos.estadoNatal);
    EXPECT_EQ(j.funcional().valor("SITUACAO").toString(), "A");
    EXPECT_EQ(QApplication::focusWidget(), ctl("NUMMATRIC"));
    // A servant not yet saved has no code, and its assignment buttons stay off.
    EXPECT_FALSE(j.painelSuperior()->isEnabled()) << "no assignment buttons for a new servant";
    EXPECT_FALSE(j.painelPais()->isVisibleTo(&j));

    preencherObrigatorios();
    EXPECT_EQ(qobject_cast<QLineEdit*>(ctl("NOME"))->text(), "JOSÉ DE TAL") << "upper case";
    clicar(BotaoServidor::Salvar);
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Carregado);
    EXPECT_EQ(habilitados(), QStringLiteral("Novo Editar Excluir Pesquisar Fechar"));

    // The code given by the save is what both rows are then looked up by.
    const qlonglong codigo = j.codigoServidor();
    ASSERT_GT(codigo, 0);
    EXPECT_EQ(naBase("SELECT NOME FROM VORK_VW_SERVIDORES WHERE NUMMATRIC = 7654321").toString(),
              "JOSÉ DE TAL");
    EXPECT_EQ(naBase("SELECT CATEGORIA FROM VORK_USUARIOS WHERE CODUSUARIO = :C", {{"C", codigo}})
                  .toString(),
              "S");
    // The issuer combo's text is "SSP - SECRETARIA DE SEGURANÇA PÚBLICA", but the column holds
    // "SSP".
    EXPECT_EQ(
        naBase("SELECT ORGAOEMISSOR FROM VORK_USUARIOS WHERE CODUSUARIO = :C", {{"C", codigo}})
            .toString(),
        "SSP");
    EXPECT_EQ(naBase("SELECT SITUACAO FROM VORK_SERVIDORES WHERE CODSERVIDOR = :C", {{"C", codigo}})
                  .toString(),
              "A");
    EXPECT_EQ(j.funcional().valor("CODSERVIDOR").toLongLong(), codigo);
    // Dates are typed as ddMMyyyy, so "02012024" is 2 January 2024.
    EXPECT_EQ(j.funcional().valor("DTADMISSAO").toDate(), QDate(2024, 1, 2));
}

// Fills every required field and then clears one through its dataset, so exactly one check fails
// and its message must be the list's entry for that field.
TEST_F(CadServidoresTest, ObrigatoriosNaOrdemDaTabelaComOTituloAtencao) {
    auto& j = abrir();
    const auto& lista = servants::camposObrigatoriosServidor();
    for (int i = 0; i < lista.size(); ++i) {
        const QString coluna = lista.at(i).campo;
        SCOPED_TRACE(coluna.toStdString());
        clicar(BotaoServidor::Novo);
        preencherObrigatorios();
        // A column lives in the personal or the functional dataset, so it is looked up in the
        // personal one first.
        db::Dataset& ds = j.pessoal().procurarCampo(coluna) ? j.pessoal() : j.funcional();
        ds.campo(coluna).defineValor(QVariant());
        dialogos.limpar();
        clicar(BotaoServidor::Salvar);
        ASSERT_EQ(dialogos.registros().size(), 1) << dialogos.textos().join("|").toStdString();
        EXPECT_EQ(dialogos.registros().at(0).texto, lista.at(i).mensagem);
        EXPECT_EQ(dialogos.registros().at(0).titulo, "Atenção");
        EXPECT_EQ(j.situacao(), SituacaoCadastro::Inserindo) << "nothing written, typing kept";
        // The other typed values survive the refusal. NOME is exempt only when it is the field
        // being cleared.
        EXPECT_FALSE(j.pessoal().valor("NOME").isNull() && coluna != "NOME");
        clicar(BotaoServidor::Cancelar);
    }
    // Nome and Matrícula both empty: only the first message.
    clicar(BotaoServidor::Novo);
    dialogos.limpar();
    clicar(BotaoServidor::Salvar);
    EXPECT_EQ(dialogos.textos(), QStringList{"Nome não informado!!!"});
    EXPECT_EQ(contar("VORK_USUARIOS", "NUMMATRIC = 7654321"), 0);
}

// The required mark of the captions is the list Salvar checks: every field
// on it carries "*", and no other field of the servant's record does.
TEST_F(CadServidoresTest, AsteriscoSoNosCamposQueSalvarExige) {
    // Maps each required field to its control, then compares against the controls whose label
    // carries the mark.
    auto& j = abrir();
    QSet<const QWidget*> exigidos;
    for (const servants::Obrigatorio& o : servants::camposObrigatoriosServidor()) {
        const QWidget* w = j.controle(o.campo);
        ASSERT_TRUE(w) << o.campo.toStdString();
        exigidos.insert(w);
    }
    QSet<const QWidget*> marcados;
    int campos = 0;
    // Only labels whose buddy is an editor bound to the personal or functional dataset count.
    // Sub-record editors are skipped.
    for (const QLabel* r : j.findChildren<QLabel*>()) {
        const auto* e = dynamic_cast<const ui::EditorVinculado*>(r->buddy());
        if (!e || (e->dataset() != &j.pessoal() && e->dataset() != &j.funcional())) continue;
        ++campos;
        const bool marcado = ui::rotuloMarcado(r->text());
        EXPECT_EQ(marcado, exigidos.contains(r->buddy()))
            << r->text().toStdString() << " (" << e->nomeCampo().toStdString() << ")";
        if (marcado) marcados.insert(r->buddy());
    }
    // More labelled fields than required ones, so the test is not passing on a form where every
    // field is required.
    EXPECT_GT(campos, exigidos.size());
    EXPECT_EQ(marcados, exigidos) << "a required field without a caption of its own";
}

// Ana's assignment is on campus 1. Setting CODUNIDADE to 2 makes the sector no longer belong to
// the unit, and the save is stopped.
TEST_F(CadServidoresTest, EmailInvalidoEUnidadeDaLotacao) {
    auto& j = abrir();
    ASSERT_TRUE(j.carregar(kAna));
    EXPECT_EQ(qobject_cast<QLineEdit*>(ctl("NOME"))->text(), "ANA SOUZA");
    EXPECT_TRUE(j.painelSuperior()->isEnabled());
    clicar(BotaoServidor::Editar);
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Editando);
    EXPECT_EQ(QApplication::focusWidget(), ctl("NOME"));
    j.funcional().campo("CODUNIDADE").defineValor(2);
    clicar(BotaoServidor::Salvar);
    EXPECT_EQ(dialogos.textos(),
              QStringList{"O SETOR DE LOTAÇÃO NÃO PERTENCE A ESTA UNIDADE ESCOLAR."});
    EXPECT_EQ(dialogos.registros().at(0).titulo, "Atenção");
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Editando);

    j.funcional().campo("CODUNIDADE").defineValor(1);
    // Cases: a domain with no dot, a trailing dot, a space, a comma and a "$". Each must give the
    // same message and put focus back on EMAIL.
    for (const char* invalido :
         {"ana@marven", "ana@marven.", "a b@marven.edu.br", "a,b@x.br", "a$@x.br"}) {
        dialogos.limpar();
        j.pessoal().campo("EMAIL").defineValor(QString::fromLatin1(invalido));
        clicar(BotaoServidor::Salvar);
        EXPECT_EQ(dialogos.textos(), QStringList{"EMAIL INVÁLIDO"}) << invalido;
        EXPECT_EQ(QApplication::focusWidget(), ctl("EMAIL"));
    }
    // Past those checks only the required fields this old row lacks stop it.
    dialogos.limpar();
    j.pessoal().campo("EMAIL").defineValor(QVariant());
    clicar(BotaoServidor::Salvar);
    EXPECT_EQ(dialogos.textos(), QStringList{"Sexo não informado!!!"});

    // Without an open assignment the campus never matches.
    clicar(BotaoServidor::Cancelar);
    // Carla has a functional row but no assignment, so the campus check fails for her too.
    ASSERT_TRUE(j.carregar(kCarla));
    clicar(BotaoServidor::Editar);
    dialogos.limpar();
    clicar(BotaoServidor::Salvar);
    EXPECT_EQ(dialogos.textos(),
              QStringList{"O SETOR DE LOTAÇÃO NÃO PERTENCE A ESTA UNIDADE ESCOLAR."});
}

TEST_F(CadServidoresTest, MatriculaJaCadastradaDescartaOsNovosRegistros) {
    auto& j = abrir();
    clicar(BotaoServidor::Novo);
    // Letters never get into the field: only digits can be typed.
    auto* m = qobject_cast<QLineEdit*>(ctl("NUMMATRIC"));
    // Only digits get in, so of the typed text just "111" is left.
    m->setFocus();
    teste::digitar(m, QStringLiteral("1' OR '1'='1"));
    EXPECT_EQ(m->text(), "111");
    m->clear();
    // An empty number is stored without the duplicate check.
    dynamic_cast<ui::EditorVinculado*>(m)->gravarPendente();
    EXPECT_TRUE(dialogos.vazio()) << "an empty number is not checked";
    // Bruno's number is caught on leaving the field. The new rows are dropped and the window goes
    // back to empty with its initial buttons.
    digitar("NUMMATRIC", QStringLiteral("2222222"));
    EXPECT_EQ(dialogos.textos(), QStringList{"NUMERO DE MATRÍCULA JÁ CADASTRADO !!!"});
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Vazio);
    EXPECT_EQ(habilitados(), QStringLiteral("Novo Editar Pesquisar Fechar"));

    // The database keeps numbers unique among servants as well.
    EXPECT_THROW(conexao().executar(QStringLiteral(
                     "INSERT INTO VORK_USUARIOS (CATEGORIA, NUMMATRIC, NOME) VALUES ('S', "
                     "2222222, 'OUTRO')")),
                 db::ErroBanco);
}

// The search goes through the intercepted dialog, and Cancelar restores the name from the stored
// row.
TEST_F(CadServidoresTest, PesquisarEditarECancelar) {
    auto& j = abrir();
    pesquisarPor(QStringLiteral("BRUNO"));
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Carregado);
    EXPECT_EQ(j.codigoServidor(), kBruno);
    clicar(BotaoServidor::Editar);
    digitar("NOME", QStringLiteral("bruno alterado"));
    clicar(BotaoServidor::Cancelar);
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Carregado);
    EXPECT_EQ(qobject_cast<QLineEdit*>(ctl("NOME"))->text(), "BRUNO LIMA");
    EXPECT_EQ(naBase("SELECT NOME FROM VORK_USUARIOS WHERE CODUSUARIO = 502").toString(),
              "BRUNO LIMA");

    // A code without a functional row: the warning, and the servant shown stays.
    EXPECT_FALSE(j.carregar(kSemVinculo));
    EXPECT_EQ(dialogos.textos(),
              QStringList{"Esta matrícula não está incluída na tabela de servidores. Contate a "
                          "KORVA."});
    EXPECT_EQ(j.codigoServidor(), kBruno);
    EXPECT_EQ(j.funcional().valor("CODSERVIDOR").toInt(), kBruno);

    // Cancelling a new servant leaves nothing loaded.
    clicar(BotaoServidor::Novo);
    clicar(BotaoServidor::Cancelar);
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Vazio);
}

TEST_F(CadServidoresTest, EditarAbreCedidoSoParaAsSituacoesDeCessao) {
    // Editar opens Cedido only for "7" and "8"; the situations that open it
    // when chosen ("R", "3", "S") leave it closed until a situation is chosen.
    const struct {
        const char* codigo;
        bool aberto;
    } casos[] = {{"7", true}, {"8", true}, {"R", false}, {"3", false}, {"S", false}, {"A", false}};
    // The situation is changed in the database before each fresh window opens. The window is
    // deleted at the end of each pass, so the next one reads the new row.
    for (const auto& caso : casos) {
        conexao().executar(
            QStringLiteral("UPDATE VORK_SERVIDORES SET SITUACAO = :S WHERE CODSERVIDOR = :C"),
            {{"S", QString::fromLatin1(caso.codigo)}, {"C", kCarla}});
        auto& j = abrir();
        ASSERT_TRUE(j.carregar(kCarla));
        clicar(BotaoServidor::Editar);
        EXPECT_EQ(ctl("CEDIDO")->isEnabled(), caso.aberto) << caso.codigo;
        clicar(BotaoServidor::Cancelar);
        delete janela;
        janela = nullptr;
    }
}

TEST_F(CadServidoresTest, CaixaDasLetrasDigitadas) {
    // Names and documents turn into capitals; the spouse's name and the PIS
    // place keep what is typed.
    const struct {
        const char* coluna;
        const char* digitado;
        const char* gravado;
    } casos[] = {{"NOME", "ana souza", "ANA SOUZA"},
                 {"CONJUGE", "João da Silva", "João da Silva"},
                 {"CIDADEPIS", "Belém", "Belém"},
                 {"ESTADOPIS", "pa", "pa"},
                 {"EMAIL", "Ana@Marven.edu.br", "ana@marven.edu.br"}};
    // Casado is chosen first so the spouse's group is shown while its field is typed.
    auto& j = abrir();
    ASSERT_TRUE(j.carregar(kCarla));
    clicar(BotaoServidor::Editar);
    escolher("ESTADOCIVIL", QStringLiteral("Casado"));
    // E-mail is lower-cased, not kept as typed. The value is read from whichever dataset holds the
    // column.
    for (const auto& caso : casos) {
        digitar(caso.coluna, QString::fromUtf8(caso.digitado));
        const QString coluna = QString::fromLatin1(caso.coluna);
        const db::Dataset& ds = j.pessoal().procurarCampo(coluna) ? j.pessoal() : j.funcional();
        EXPECT_EQ(ds.valor(coluna).toString(), QString::fromUtf8(caso.gravado)) << caso.coluna;
    }
    clicar(BotaoServidor::Cancelar);
}

// Bruno's dependent blocks his delete. Afterwards both rows are still there and he stays loaded.
TEST_F(CadServidoresTest, ExcluirEUmaExclusaoQueOBancoRecusa) {
    auto& j = abrir();
    ASSERT_TRUE(j.carregar(kBruno));
    dialogos.planejar(Resposta::Sim);
    clicar(BotaoServidor::Excluir);
    // The dependent refers to the servant: the database refuses, nothing is lost.
    ASSERT_EQ(dialogos.textos(Tipo::Erro).size(), 1);
    // The database's reason itself, with no sentence of the window before it.
    EXPECT_FALSE(dialogos.textos(Tipo::Erro).at(0).isEmpty());
    // The error shows the database's message alone, not the save's "Não foi possível" prefix.
    EXPECT_FALSE(dialogos.textos(Tipo::Erro).at(0).contains("Não foi possível"));
    EXPECT_EQ(contar("VORK_USUARIOS", "CODUSUARIO = 502"), 1);
    EXPECT_EQ(contar("VORK_SERVIDORES", "CODSERVIDOR = 502"), 1);
    EXPECT_EQ(j.codigoServidor(), kBruno);
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Carregado);

    ASSERT_TRUE(j.carregar(kCarla));
    // Nao keeps the servant. Sim then removes the person and functional rows and empties the
    // window.
    dialogos.planejar(Resposta::Nao);
    clicar(BotaoServidor::Excluir);
    EXPECT_EQ(contar("VORK_USUARIOS", "CODUSUARIO = 503"), 1);
    dialogos.planejar(Resposta::Sim);
    clicar(BotaoServidor::Excluir);
    EXPECT_EQ(contar("VORK_USUARIOS", "CODUSUARIO = 503"), 0);
    EXPECT_EQ(contar("VORK_SERVIDORES", "CODSERVIDOR = 503"), 0);
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Vazio);

    // Excluir of a servant being inserted only discards the new rows.
    clicar(BotaoServidor::Novo);
    // For a servant being inserted, Excluir has nothing stored to remove. It discards the new rows
    // and empties the window.
    dialogos.planejar(Resposta::Sim);
    clicar(BotaoServidor::Excluir);
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Vazio);
}

TEST_F(CadServidoresTest, FalhaNaSegundaInsercaoDesfazAsDuasEGuardaODigitado) {
    auto& j = abrir();
    // Counts all people first, so the refused save can be shown to leave no person row behind.
    const int usuarios = contar("VORK_USUARIOS", "1=1");
    clicar(BotaoServidor::Novo);
    preencherObrigatorios(QStringLiteral("5550001"));
    // A schooling level that does not exist: the functional row's insert is refused.
    j.funcional().campo("CODESCOLARIDADE").defineValor(999);
    clicar(BotaoServidor::Salvar);
    ASSERT_EQ(dialogos.textos(Tipo::Erro).size(), 1) << dialogos.textos().join("|").toStdString();
    EXPECT_TRUE(dialogos.textos(Tipo::Erro).at(0).startsWith("Não foi possível salvar!"));
    EXPECT_EQ(contar("VORK_USUARIOS", "1=1"), usuarios) << "no person row without its servant row";
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Inserindo);
    EXPECT_EQ(habilitados(), QStringLiteral("Excluir Salvar Cancelar Fechar"));
    EXPECT_EQ(j.pessoal().valor("NOME").toString(), "JOSÉ DE TAL");
    // The code the person row got inside the undone transaction is not kept, so the next Salvar
    // inserts again rather than updating a row that does not exist.
    EXPECT_TRUE(j.pessoal().valor("CODUSUARIO").isNull() ||
                j.pessoal().valor("CODUSUARIO").toInt() == 0);
    EXPECT_EQ(qobject_cast<QLineEdit*>(ctl("CONTA"))->text(), "99887-6");

    // The user corrects it and saves again.
    dialogos.limpar();
    // Clearing the bad level and saving again stores the same typing.
    j.funcional().campo("CODESCOLARIDADE").defineValor(QVariant());
    clicar(BotaoServidor::Salvar);
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(contar("VORK_VW_SERVIDORES", "NUMMATRIC = 5550001"), 1);

    // An edit refused by the database keeps the edit too.
    conexao().executar(
        QStringLiteral("INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, DATAINICIO, "
                       "SITUACAO) SELECT :S, MIN(CODSETOR), :D, 'A' FROM "
                       "VORK_SETORES WHERE CODUNIDADE = 1"),
        {{"S", j.codigoServidor()}, {"D", QDate(2024, 1, 2)}});
    ASSERT_TRUE(j.carregar(j.codigoServidor()));
    clicar(BotaoServidor::Editar);
    digitar("NOME", QStringLiteral("novo nome"));
    // The same bad level in an edit: the typed name stays in the dataset and the window, while the
    // stored row keeps the old name.
    j.funcional().campo("CODESCOLARIDADE").defineValor(999);
    clicar(BotaoServidor::Salvar);
    EXPECT_EQ(dialogos.textos(Tipo::Erro).size(), 1);
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Editando);
    EXPECT_EQ(j.pessoal().valor("NOME").toString(), "NOVO NOME");
    EXPECT_EQ(naBase("SELECT NOME FROM VORK_USUARIOS WHERE NUMMATRIC = 5550001").toString(),
              "JOSÉ DE TAL");
}

// The database refuses the servant's last statement or the commit itself:
// nothing is written, the window stays in insert or edit mode with what was
// typed (never in browse mode showing it as saved), no transaction is left
// open and the field rules still react; once the database accepts, the same
// Salvar saves.
TEST_F(CadServidoresTest, SalvarRecusadoNoComandoOuNoCommitFicaEmEdicaoComAsRegrasVivas) {
    // Stores a servant with an assignment on campus 1, so the edit cases get past the campus
    // check.
    auto& j = abrir();
    // A stored servant, assigned on campus 1, to edit.
    clicar(BotaoServidor::Novo);
    preencherObrigatorios(QStringLiteral("5550010"));
    clicar(BotaoServidor::Salvar);
    ASSERT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
    const qlonglong editado = j.codigoServidor();
    conexao().executar(
        QStringLiteral("INSERT INTO RECH_LOTACOES (CODSERVIDOR, CODSETOR, DATAINICIO, "
                       "SITUACAO) SELECT :S, MIN(CODSETOR), :D, 'A' FROM "
                       "VORK_SETORES WHERE CODUNIDADE = 1"),
        {{"S", editado}, {"D", QDate(2024, 1, 2)}});

    // The last statement a save runs: the functional row's insert for a new
    // servant; for an edit of the name alone, the personal row's update.
    const struct {
        const char* nome;
        bool novo;
        const char* tabela;
        teste::MomentoRecusa momento;
    } casos[] = {
        {"novo, comando recusado", true, "VORK_SERVIDORES", teste::MomentoRecusa::Comando},
        {"novo, commit recusado", true, "VORK_SERVIDORES", teste::MomentoRecusa::Commit},
        {"edição, comando recusado", false, "VORK_USUARIOS", teste::MomentoRecusa::Comando},
        {"edição, commit recusado", false, "VORK_USUARIOS", teste::MomentoRecusa::Commit},
    };
    // Each new case takes a fresh number starting at 5550021. caso numbers the logins so each
    // case's stored login is its own.
    int matricula = 5550020, caso = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // New cases use the name from preencherObrigatorios. Edit cases type a lower-case name
        // that is expected back upper-cased.
        const QString nomeDigitado =
            c.novo ? QStringLiteral("JOSÉ DE TAL")
                   : QStringLiteral("RECUSADO NO ") + (c.momento == teste::MomentoRecusa::Comando
                                                           ? QStringLiteral("COMANDO")
                                                           : QStringLiteral("COMMIT"));
        if (c.novo) {
            clicar(BotaoServidor::Novo);
            preencherObrigatorios(QString::number(++matricula));
        } else {
            ASSERT_TRUE(j.carregar(editado));
            clicar(BotaoServidor::Editar);
            digitar("NOME", nomeDigitado.toLower());
        }
        const auto esperado = c.novo ? SituacaoCadastro::Inserindo : SituacaoCadastro::Editando;
        const QString login = QStringLiteral("regra%1").arg(++caso);
        // A summary of the database before the refused save, compared after the block to show
        // nothing was written.
        const QByteArray antes = teste::resumoDoBanco(conexao());
        {
            // The refusal lasts only for this block. Once it ends, the same Salvar below is
            // accepted.
            teste::RecusaDoBanco recusa(conexao());
            recusa.recusar(QString::fromLatin1(c.tabela), c.momento);
            dialogos.limpar();
            clicar(BotaoServidor::Salvar);
            const QStringList erros = dialogos.textos(Tipo::Erro);
            ASSERT_EQ(erros.size(), 1) << dialogos.textos().join("|").toStdString();
            EXPECT_TRUE(erros[0].startsWith("Não foi possível salvar!\n"))
                << erros[0].toStdString();
            EXPECT_TRUE(dialogos.textos(Tipo::Informacao).isEmpty());
            EXPECT_EQ(j.situacao(), esperado);
            EXPECT_EQ(habilitados(), QStringLiteral("Excluir Salvar Cancelar Fechar"));
            EXPECT_TRUE(j.paginasCadastro()->currentWidget()->isEnabled());
            EXPECT_EQ(j.pessoal().valor("NOME").toString(), nomeDigitado);
            EXPECT_EQ(qobject_cast<QLineEdit*>(ctl("NOME"))->text(), nomeDigitado);
            EXPECT_EQ(qobject_cast<QLineEdit*>(ctl("CONTA"))->text(), "99887-6");
            // The window's own connection has no transaction left open after the failure.
            EXPECT_FALSE(contexto().dm.ADOConnecOracle().emTransacao());

            // The field rules still react.
            escolher("NACIONALIDADE", QStringLiteral("Estrangeiro"));
            EXPECT_TRUE(j.painelPais()->isVisibleTo(&j));
            EXPECT_EQ(j.pessoal().valor("CODCIDADES").toInt(), 5638);
            escolher("NACIONALIDADE", QStringLiteral("Brasileiro Nato"));
            EXPECT_FALSE(j.painelPais()->isVisibleTo(&j));
            // LOGIN is cleared first, because an e-mail only fills a login that is empty.
            j.pessoal().campo("LOGIN").defineValor(QVariant());
            digitar("EMAIL", login + QStringLiteral("@marven.edu.br"));
            EXPECT_EQ(j.pessoal().valor("LOGIN").toString(), login);
            escolher("CATEGSERVIDOR", QStringLiteral("PROFESSOR SUBSTITUTO"));
            EXPECT_TRUE(j.grupoSubstituto()->isEnabled());
            escolher("CATEGSERVIDOR", QStringLiteral("TÉCNICO ADMINISTRATIVO"));
        }
        // Checked after the refusal is gone, so the summary reads the database as it now stands.
        EXPECT_EQ(teste::resumoDoBanco(conexao()), antes) << "nothing written";

        // Accepted now: the same edit is saved and shown as stored.
        dialogos.limpar();
        clicar(BotaoServidor::Salvar);
        EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
        EXPECT_EQ(j.situacao(), SituacaoCadastro::Carregado);
        EXPECT_EQ(naBase("SELECT NOME FROM VORK_USUARIOS WHERE CODUSUARIO = :C",
                         {{"C", j.codigoServidor()}})
                      .toString(),
                  nomeDigitado);
        EXPECT_EQ(naBase("SELECT LOGIN FROM VORK_USUARIOS WHERE CODUSUARIO = :C",
                         {{"C", j.codigoServidor()}})
                      .toString(),
                  login);
    }
}

// Saved, but the window cannot read the servant back: it says so and shows
// no servant rather than the typed values as if they had been read.
TEST_F(CadServidoresTest, GravadoMasNaoRelidoDizOQueHouveENaoMostraODigitado) {
    auto& j = abrir();
    clicar(BotaoServidor::Novo);
    preencherObrigatorios(QStringLiteral("5550030"));
    // Inside the save's own transaction, the processes' table goes away:
    // the commit succeeds, reading the new servant's processes fails.
    db::Conexao& janelaConexao = contexto().dm.ADOConnecOracle();
    // The connection handle is shared with the lambda so it can disconnect itself: the rename runs
    // on the first aposGravar only.
    auto ligacao = std::make_shared<QMetaObject::Connection>();
    *ligacao =
        QObject::connect(&j.funcional(), &db::Dataset::aposGravar, [&janelaConexao, ligacao] {
            QObject::disconnect(*ligacao);
            // The rename runs on the window's connection from inside its save, so the commit
            // succeeds but reading the new servant back does not.
            janelaConexao.executar(QStringLiteral(
                "ALTER TABLE RECH_PROCESSOSSERVIDORES RENAME TO RECH_PROCESSOSSERV_FORA"));
        });
    clicar(BotaoServidor::Salvar);
    // The table is renamed back before any assertion that could end the test early, so later
    // statements and teardown find it.
    conexao().executar(
        QStringLiteral("ALTER TABLE RECH_PROCESSOSSERV_FORA RENAME TO RECH_PROCESSOSSERVIDORES"));
    const QStringList erros = dialogos.textos(Tipo::Erro);
    ASSERT_EQ(erros.size(), 1) << dialogos.textos().join("|").toStdString();
    EXPECT_TRUE(erros[0].startsWith("O servidor foi gravado, mas não foi possível lê-lo de novo."))
        << erros[0].toStdString();
    EXPECT_EQ(contar("VORK_VW_SERVIDORES", "NUMMATRIC = 5550030"), 1);
    // The servant was stored but cannot be shown. The window is empty, with its initial buttons
    // and no transaction left open.
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Vazio);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(ctl("NOME"))->text().isEmpty());
    EXPECT_EQ(habilitados(), QStringLiteral("Novo Editar Pesquisar Fechar"));
    EXPECT_FALSE(janelaConexao.emTransacao());
    // The rules and commands go on.
    dialogos.limpar();
    // A search afterwards finds and loads the stored servant.
    pesquisarPor(QStringLiteral("JOSÉ DE TAL"));
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Carregado);
    EXPECT_EQ(qobject_cast<QLineEdit*>(ctl("NOME"))->text(), "JOSÉ DE TAL");
}

// The typing limits of Matrícula, Carteira Via Atual, Qtd. Dependentes, Banco
// and Banco PIS hold after a servant was shown (their columns are numbers).
TEST_F(CadServidoresTest, LimitesDeDigitacaoValemDepoisDeMostrarUmServidor) {
    auto& j = abrir();
    const struct {
        const char* coluna;
        int limite;
    } casos[] = {
        {"NUMMATRIC", 7}, {"VIAATUAL", 2}, {"QTD_DEPENDENTES", 2}, {"BANCO", 3}, {"BANCOPIS", 3}};
    // Runs with Ana and then Bruno, so the limits must hold after a first servant was shown and
    // again after another.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(j.carregar(vez == 0 ? kAna : kBruno));
        clicar(BotaoServidor::Editar);
        for (const auto& c : casos) {
            SCOPED_TRACE(c.coluna);
            auto* e = qobject_cast<QLineEdit*>(ctl(c.coluna));
            ASSERT_TRUE(e);
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Backspace);
            teste::digitar(e, QStringLiteral("123456789012"));
            // Twelve digits are typed, and only the column's limit of them must remain.
            EXPECT_EQ(e->text(), QStringLiteral("123456789012").left(c.limite));
        }
        clicar(BotaoServidor::Cancelar);
    }
}

// Gerar fills login and e-mail keeping the letters' case; after the save the
// boxes show exactly what the database holds.
TEST_F(CadServidoresTest, GeradoEGravadoAparecemComoOBancoGuarda) {
    auto& j = abrir();
    clicar(BotaoServidor::Novo);
    preencherObrigatorios(QStringLiteral("5550040"));
    // Gerar builds the login from the name, keeping its upper case.
    j.botaoGerar()->click();
    EXPECT_EQ(j.pessoal().valor("LOGIN").toString(), "JOSE.TAL");
    EXPECT_EQ(qobject_cast<QLineEdit*>(ctl("LOGIN"))->text(), "JOSE.TAL");
    clicar(BotaoServidor::Salvar);
    ASSERT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
    // After the save, the login and the e-mail are stored starting with JOSE.TAL, and each box
    // shows exactly what was stored.
    for (const char* coluna : {"LOGIN", "EMAIL"}) {
        SCOPED_TRACE(coluna);
        const QString guardado =
            naBase(QStringLiteral("SELECT %1 FROM VORK_USUARIOS WHERE NUMMATRIC = 5550040")
                       .arg(QString::fromLatin1(coluna)))
                .toString();
        EXPECT_TRUE(guardado.startsWith("JOSE.TAL")) << guardado.toStdString();
        EXPECT_EQ(qobject_cast<QLineEdit*>(ctl(coluna))->text(), guardado);
    }
}

TEST_F(CadServidoresTest, RegrasDosCampos) {
    auto& j = abrir();
    clicar(BotaoServidor::Novo);
    // Marital status and the spouse's group.
    escolher("ESTADOCIVIL", QStringLiteral("Solteiro"));
    EXPECT_FALSE(j.grupoConjuge()->isVisibleTo(&j));
    escolher("ESTADOCIVIL", QStringLiteral("Casado"));
    EXPECT_TRUE(j.grupoConjuge()->isVisibleTo(&j));
    // Nationality.
    digitar("CIDADENASC", QStringLiteral("x"));
    escolher("NACIONALIDADE", QStringLiteral("Estrangeiro"));
    EXPECT_TRUE(j.painelPais()->isVisibleTo(&j));
    EXPECT_FALSE(j.painelNascimentoBrasil()->isVisibleTo(&j));
    // Estrangeiro sets the city code to 5638 and the birth state to "--".
    EXPECT_EQ(j.pessoal().valor("CODCIDADES").toInt(), 5638);
    EXPECT_EQ(j.pessoal().valor("ESTADONASC").toString(), "--");
    digitar("CIDADENASC", QStringLiteral("lisboa"));
    // Naturalizado resets the country to 56, clears the birth city and hides the country panel.
    escolher("NACIONALIDADE", QStringLiteral("Brasileiro Naturalizado"));
    EXPECT_EQ(j.pessoal().valor("CODPAIS").toInt(), 56);
    EXPECT_TRUE(j.pessoal().valor("CIDADENASC").isNull());
    EXPECT_FALSE(j.painelPais()->isVisibleTo(&j));
    // State -> city lists.
    escolher("ESTADONASC", QStringLiteral("SP"));
    EXPECT_GE(qobject_cast<QComboBox*>(ctl("CODCIDADES"))->findText("SÃO PAULO"), 0);
    escolher("ESTADO", QStringLiteral("MG"));
    escolher("CIDADE", QStringLiteral("BELO HORIZONTE"));
    EXPECT_EQ(j.pessoal().valor("CIDADE").toString(), "BELO HORIZONTE");
    // Substitute professor: admission + 728 days, a limit set is kept,
    // another category clears both dates.
    escolher("CATEGSERVIDOR", QStringLiteral("PROFESSOR SUBSTITUTO"));
    EXPECT_TRUE(j.grupoSubstituto()->isEnabled());
    // Admission on 2 January 2024 gives 30 December 2025, the same 728 days as the rule test.
    digitar("DTADMISSAO", QStringLiteral("02012024"));
    EXPECT_EQ(j.funcional().valor("DTLIMITEVIGENCIA").toDate(), QDate(2025, 12, 30));
    // A limit the user typed is kept when the admission changes later.
    digitar("DTLIMITEVIGENCIA", QStringLiteral("01012025"));
    digitar("DTADMISSAO", QStringLiteral("03012024"));
    EXPECT_EQ(j.funcional().valor("DTLIMITEVIGENCIA").toDate(), QDate(2025, 1, 1));
    digitar("DTPRORROGACONTRATO", QStringLiteral("01062025"));
    // Another category clears both the limit and the extension dates and disables the group.
    escolher("CATEGSERVIDOR", QStringLiteral("PROFESSOR"));
    EXPECT_FALSE(j.grupoSubstituto()->isEnabled());
    EXPECT_TRUE(j.funcional().valor("DTLIMITEVIGENCIA").isNull());
    EXPECT_TRUE(j.funcional().valor("DTPRORROGACONTRATO").isNull());
    // Situation -> Cedido and Motivo da Saída.
    const struct {
        const char* codigo;
        bool cedido;
        bool motivo;
    } situacoes[] = {{"S", true, true}, {"3", true, true}, {"7", true, false}, {"A", false, false}};
    // Each pass first sets situation 7 and types a value, so there is something to clear. Then it
    // sets the situation under test: Cedido is enabled and labelled only for S, 3 and 7, and
    // cleared otherwise.
    for (const auto& s : situacoes) {
        j.funcional().campo("SITUACAO").defineValor(QStringLiteral("7"));
        digitar("CEDIDO", QStringLiteral("orgao x"));
        j.funcional().campo("SITUACAO").defineValor(QString::fromLatin1(s.codigo));
        EXPECT_EQ(ctl("CEDIDO")->isEnabled(), s.cedido) << s.codigo;
        EXPECT_EQ(!j.rotuloCedido()->isHidden(), s.cedido) << s.codigo;
        EXPECT_EQ(j.funcional().valor("CEDIDO").isNull(), !s.cedido) << s.codigo;
        const QString motivo = j.funcional().valor("MOTIVOSAIDA").toString();
        // Only S and 3 leave a reason here, and the reason never exceeds 19 characters.
        EXPECT_EQ(!motivo.isEmpty(), s.motivo) << s.codigo;
        EXPECT_LE(motivo.size(), 19);
    }
    // E-mail -> login, and Gerar.
    digitar("EMAIL", QStringLiteral("abc@marven.edu.br"));
    EXPECT_EQ(j.pessoal().valor("LOGIN").toString(), "abc");
    // A second e-mail does not replace a login that is already set.
    digitar("EMAIL", QStringLiteral("outro@marven.edu.br"));
    EXPECT_EQ(j.pessoal().valor("LOGIN").toString(), "abc") << "an existing login is kept";
    // Gerar takes the domain of the chosen unit, checked against campus 1's EMAIL_DOMINIO.
    escolher("CODUNIDADE", QStringLiteral("BELÉM"));
    digitar("NOME", QStringLiteral("josé de tal"));
    j.botaoGerar()->click();
    EXPECT_EQ(j.pessoal().valor("LOGIN").toString(), "JOSE.TAL");
    EXPECT_EQ(
        j.pessoal().valor("EMAIL").toString(),
        "JOSE.TAL@" +
            naBase("SELECT EMAIL_DOMINIO FROM VORK_UNIDADES WHERE CODUNIDADE = 1").toString());
    // A one-word name repeats itself in the login, as in the rule test.
    digitar("NOME", QStringLiteral("ana"));
    j.botaoGerar()->click();
    EXPECT_EQ(j.pessoal().valor("LOGIN").toString(), "ANA.ANA");
    // CPF typed with dots and dash: its eleven digits are stored, shown
    // formatted; letters cannot be typed and a short CPF is refused.
    digitar("CPF", QStringLiteral("123.456.789-09"));
    // The dataset holds the eleven digits, while the box shows them with the mask.
    EXPECT_EQ(j.pessoal().valor("CPF").toString(), "12345678909");
    EXPECT_EQ(qobject_cast<QLineEdit*>(ctl("CPF"))->text(), "123.456.789-09");
    auto* cpf = qobject_cast<QLineEdit*>(ctl("CPF"));
    cpf->setFocus();
    cpf->selectAll();
    QTest::keyClick(cpf, Qt::Key_Backspace);
    // Letters are dropped as they are typed. Nine digits make gravarPendente return false with a
    // warning, and the stored CPF keeps its previous value.
    teste::digitar(cpf, QStringLiteral("abc123.456.789"));
    EXPECT_EQ(cpf->text(), "123.456.789");
    dialogos.limpar();
    EXPECT_FALSE(dynamic_cast<ui::EditorVinculado*>(cpf)->gravarPendente());
    EXPECT_EQ(dialogos.textos(Tipo::Aviso), QStringList{"O CPF deve ter 11 dígitos."});
    EXPECT_EQ(j.pessoal().valor("CPF").toString(), "12345678909");
    digitar("CPF", QStringLiteral("98765432100"));
    EXPECT_EQ(j.pessoal().valor("CPF").toString(), "98765432100");
    // PIS takes digits only.
    auto* pis = qobject_cast<QLineEdit*>(ctl("PISPASEP"));
    pis->setFocus();
    // PIS takes digits only, so "12.3a4" leaves "1234".
    teste::digitar(pis, QStringLiteral("12.3a4"));
    EXPECT_EQ(pis->text(), "1234");
}

TEST_F(CadServidoresTest, SaltosDeFocoParaDocumentacao) {
    auto& j = abrir();
    clicar(BotaoServidor::Novo);
    // Leaving Nome da Mãe for a field outside the personal block.
    ctl("MAE")->setFocus();
    ctl("COMPLEMENTO")->setFocus();
    // The short wait lets pending events run before the page is checked.
    QTest::qWait(20);
    EXPECT_EQ(j.paginasCadastro()->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), ctl("IDENTIDADE"));
    // ... but not for Nome do Pai.
    j.paginasCadastro()->setCurrentIndex(0);
    ctl("MAE")->setFocus();
    ctl("PAI")->setFocus();
    QTest::qWait(20);
    EXPECT_EQ(j.paginasCadastro()->currentIndex(), 0);
    // Estado Civil "Casado" stays for the spouse's data; the spouse's Estado always jumps.
    escolher("ESTADOCIVIL", QStringLiteral("Casado"));
    ctl("ESTADOCIVIL")->setFocus();
    ctl("CONJUGE")->setFocus();
    QTest::qWait(20);
    EXPECT_EQ(j.paginasCadastro()->currentIndex(), 0);
    ctl("ESTADOCASAMENTO")->setFocus();
    ctl("CONJUGE")->setFocus();
    QTest::qWait(20);
    EXPECT_EQ(j.paginasCadastro()->currentIndex(), 1);
    // Enter moves on as Tab does.
    ctl("IDENTIDADE")->setFocus();
    // Return in IDENTIDADE moves focus to the next field, DTEMISSAO.
    QTest::keyClick(ctl("IDENTIDADE"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), ctl("DTEMISSAO"));
}

TEST_F(CadServidoresTest, ComandosPeloTeclado) {
    auto& j = abrir();
    // Ctrl+N starts a new servant with focus on the number, and Escape cancels it.
    QTest::keyClick(&j, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Inserindo);
    EXPECT_EQ(QApplication::focusWidget(), ctl("NUMMATRIC"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Vazio);

    // The search dialog's own keyboard is its own tests' business.
    bool pesquisou = false;
    executor.defineInterceptador([&pesquisou](QWidget& w) {
        auto& d = dynamic_cast<framework::TfrmPesquisaTabelas&>(w);
        pesquisou = true;
        d.editValor()->setText(QStringLiteral("CARLA"));
        d.acaoPesquisar()->trigger();
        d.escolher();
        return d.result();
    });
    // Ctrl+F runs the intercepted search, Ctrl+E edits with focus on NOME, and Escape goes back to
    // the loaded servant.
    QTest::keyClick(&j, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(pesquisou);
    EXPECT_EQ(j.codigoServidor(), kCarla);
    QTest::keyClick(&j, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Editando);
    EXPECT_EQ(QApplication::focusWidget(), ctl("NOME"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Carregado);
}

TEST_F(CadServidoresTest, PerguntaAoFecharComTresRespostas) {
    auto& j = abrir();
    clicar(BotaoServidor::Novo);
    // Cancelar keeps the window open and still inserting.
    dialogos.planejar(Resposta::Cancelar);
    EXPECT_FALSE(j.close());
    EXPECT_EQ(dialogos.registros().last().texto, "Deseja salvar as alterações antes de fechar?");
    EXPECT_EQ(dialogos.registros().last().titulo, "Confirmação");
    EXPECT_EQ(j.situacao(), SituacaoCadastro::Inserindo);

    // Yes with a failing check keeps it open.
    dialogos.planejar(Resposta::Sim);
    // Sim runs the save's checks, and the failing one keeps the window open.
    EXPECT_FALSE(j.close());
    EXPECT_EQ(dialogos.textos(Tipo::Aviso).last(), "Nome não informado!!!");

    preencherObrigatorios(QStringLiteral("6660001"));
    dialogos.planejar(Resposta::Sim);
    // With every required field filled, Sim saves and then closes.
    EXPECT_TRUE(j.close());
    EXPECT_EQ(contar("VORK_VW_SERVIDORES", "NUMMATRIC = 6660001"), 1);

    // The window was only hidden, so it shows again with the saved servant.
    j.show();
    clicar(BotaoServidor::Editar);
    digitar("NOME", QStringLiteral("nao gravar"));
    // Nao closes without saving the typed name.
    dialogos.planejar(Resposta::Nao);
    EXPECT_TRUE(j.close());
    EXPECT_EQ(contar("VORK_USUARIOS", "NOME = 'NAO GRAVAR'"), 0);
}

TEST_F(CadServidoresTest, PerfilConsultaPesquisaENadaAltera) {
    m_sessao.Perfil = QStringLiteral("C");
    auto& j = abrir();
    // Profile C leaves only Pesquisar and Fechar, even after a search loads a servant, and the
    // first page stays disabled.
    EXPECT_EQ(habilitados(), QStringLiteral("Pesquisar Fechar"));
    pesquisarPor(QStringLiteral("ANA"));
    EXPECT_EQ(j.codigoServidor(), kAna);
    EXPECT_EQ(habilitados(), QStringLiteral("Pesquisar Fechar"));
    EXPECT_FALSE(j.paginasCadastro()->widget(0)->isEnabled());
}

TEST_F(CadServidoresTest, ComandosNomeadosHabilitamOsBotoes) {
    QList<qlonglong> chamados;
    // The print action is registered before the window opens, and only then does Imprimir join the
    // enabled buttons.
    registro.registrarAcao(
        nucleo::acoes_servidor::kImprimirFicha,
        [&](nucleo::ContextoJanela&, const nucleo::AlvoAcao& a) { chamados << a.codigo; });
    // Lotação records the negated code, so the list shows which action ran and in what order.
    registro.registrarAcao(
        nucleo::acoes_servidor::kLotacao,
        [&](nucleo::ContextoJanela&, const nucleo::AlvoAcao& a) { chamados << -a.codigo; });
    auto& j = abrir();
    EXPECT_EQ(habilitados(), QStringLiteral("Novo Editar Pesquisar Imprimir Fechar"));
    ASSERT_TRUE(j.carregar(kAna));
    clicar(BotaoServidor::Imprimir);
    const QList<QPushButton*> botoes = j.botoesPainelSuperior();
    ASSERT_EQ(botoes.size(), 3);
    // Of the top buttons, only the ones whose actions are registered are enabled.
    EXPECT_TRUE(botoes.at(0)->isEnabled()) << "Lotação is registered";
    EXPECT_FALSE(botoes.at(1)->isEnabled()) << "Chefias is not";
    botoes.at(0)->click();
    EXPECT_EQ(chamados, (QList<qlonglong>{kAna, -kAna}));
}

// Two clients create servants at the same moment: each functional row gets
// the code its own person row was given.
TEST_F(CadServidoresTest, DoisClientesCriamServidoresAoMesmoTempo) {
    // A second connection acts as the second client. Each client builds its own pair of datasets.
    auto outra = banco().conectar();
    // Both datasets open with code 0, an empty result ready for insert. Only the person dataset
    // gets a number and a name; c is not used.
    auto montar = [](db::Conexao& c, db::Dataset& p, db::Dataset& f, int matricula) {
        p.defineSql(QStringLiteral("SELECT * FROM VORK_USUARIOS WHERE CODUSUARIO = :CODUSUARIO"));
        p.defineTabelaAtualizacao(QStringLiteral("VORK_USUARIOS"));
        f.defineSql(QStringLiteral("SELECT * FROM VORK_SERVIDORES WHERE CODSERVIDOR=:CODUSUARIO"));
        f.defineTabelaAtualizacao(QStringLiteral("VORK_SERVIDORES"));
        for (db::Dataset* d : {&p, &f}) {
            d->defineParametro(QStringLiteral("CODUSUARIO"), 0);
            d->abrir();
            d->inserir();
        }
        p.campo(QStringLiteral("NUMMATRIC")).defineValor(matricula);
        p.campo(QStringLiteral("NOME")).defineValor(QStringLiteral("SERVIDOR %1").arg(matricula));
        Q_UNUSED(c);
    };
    db::Dataset p1(conexao()), f1(conexao()), p2(*outra), f2(*outra);
    montar(conexao(), p1, f1, 8000001);
    montar(*outra, p2, f2, 8000002);
    // While the first client is between its two inserts, the second one
    // creates its servant and commits.
    f1.aoAntesDeGravar([&](db::Dataset&) {
        if (ehPostgres()) servants::GravacaoServidor(p2, f2).gravar(QVariant());
    });
    const qlonglong c1 = servants::GravacaoServidor(p1, f1).gravar(QVariant());
    // On the other backend, the second client saves only after the first has finished.
    if (!ehPostgres()) servants::GravacaoServidor(p2, f2).gravar(QVariant());
    // The second client's code is read from its person dataset after its save.
    const qlonglong c2 = p2.valor(QStringLiteral("CODUSUARIO")).toLongLong();
    EXPECT_NE(c1, c2);
    // Joining each functional row to its person row must give back that client's own number, so no
    // functional row took the other client's code.
    for (const auto& [codigo, matricula] : {std::pair{c1, 8000001}, std::pair{c2, 8000002}})
        EXPECT_EQ(naBase("SELECT U.NUMMATRIC FROM VORK_USUARIOS U JOIN VORK_SERVIDORES S ON "
                         "S.CODSERVIDOR = U.CODUSUARIO WHERE S.CODSERVIDOR = :C",
                         {{"C", codigo}})
                      .toInt(),
                  matricula);
}

}  // namespace

// The window on the demo database: every page of a loaded servant renders
// (RH_GUARDAR_IMAGENS=<folder> keeps them as PNG for the README), and the
// pages fill the window and scroll when it is short.
class CadServidoresDemoTest : public rh::teste::FixtureServidoresDemo {};

TEST_F(CadServidoresDemoTest, PaginasDeUmServidorDaDemonstracao) {
    m_sessao.Perfil = QStringLiteral("A");
    m_sessao.CodUnidade = 1;
    nucleo::RegistroJanelas registro;
    TForm_CadServidores j(contexto(), registro);
    j.setAttribute(Qt::WA_DeleteOnClose, false);
    // A fixed size gives the page images the same dimensions on each run.
    j.resize(900, 720);
    j.show();
    // A married servant assigned to a sector, with dependents and schooling,
    // so every group and list shows.
    const qlonglong codigo =
        conexao()
            .valor(
                QStringLiteral("SELECT MIN(V.CODUSUARIO) FROM VORK_VW_SERVIDORES V JOIN "
                               "VORK_USUARIOS U ON U.CODUSUARIO = V.CODUSUARIO WHERE "
                               "V.CODSETOR IS NOT NULL AND U.ESTADOCIVIL = 2 AND EXISTS (SELECT 1 "
                               "FROM RECH_ESCOLARSERVIDORES E WHERE E.CODSERVIDOR = "
                               "V.CODUSUARIO) AND EXISTS (SELECT 1 FROM VORK_DEPENDENTES D "
                               "WHERE D.CODSERVIDOR = V.CODUSUARIO)"))
            .toLongLong();
    ASSERT_TRUE(j.carregar(codigo));
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();

    // When the variable is empty, the pages are only checked to render, and nothing is saved.
    const QString pasta = qEnvironmentVariable("RH_GUARDAR_IMAGENS");
    // Page indexes paired with an inner tab of the functional page, or -1 for none. Page 4 is not
    // grabbed.
    const struct {
        int pagina;
        int subPagina;
        const char* arquivo;
    } paginas[] = {
        {0, -1, "servidores-dados-pessoais.png"},    {1, -1, "servidores-documentacao.png"},
        {2, 0, "servidores-dados-funcionais-1.png"}, {2, 1, "servidores-dados-funcionais-2.png"},
        {3, -1, "servidores-dependentes.png"},       {5, -1, "servidores-formacoes.png"}};
    for (const auto& p : paginas) {
        j.paginasCadastro()->setCurrentIndex(p.pagina);
        if (p.subPagina >= 0)
            j.paginaFuncionais()->findChild<QTabWidget*>()->setCurrentIndex(p.subPagina);
        // The short wait lets the page lay out before grab.
        QTest::qWait(10);
        const QImage imagem = j.grab().toImage();
        EXPECT_FALSE(imagem.isNull()) << p.arquivo;
        if (!pasta.isEmpty()) {
            EXPECT_TRUE(imagem.save(pasta + QLatin1Char('/') + p.arquivo));
        }
    }

    // The pages take the window's width (beside a vertical scroll bar when
    // the window is shorter than a page) at any size, and what a page holds
    // below the window is reached by scrolling.
    const int barra = j.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    const auto sobra = [&] { return j.width() - j.paginas()->width(); };
    EXPECT_LE(sobra(), barra + 30);
    QScrollArea* rolagem = nullptr;
    // Walks up from the pages to the first scroll area that holds them.
    for (QWidget* w = j.paginas(); w && !rolagem; w = w->parentWidget())
        rolagem = qobject_cast<QScrollArea*>(w);
    ASSERT_TRUE(rolagem) << "the pages are in no scroll area";
    j.resize(1400, 900);
    QTest::qWait(10);
    EXPECT_LE(sobra(), barra + 30);
    // At 700 by 400 the pages are taller than the window, so the vertical scroll bar must show.
    j.resize(700, 400);
    QTest::qWait(10);
    EXPECT_LE(sobra(), barra + 30);
    EXPECT_TRUE(rolagem->verticalScrollBar()->isVisible()) << "a short window cuts its pages";
}

// The demo data must contain processes, degrees, both kinds of area and licences that are both
// finished and open.
TEST_F(CadServidoresDemoTest, DemoComProcessosFormacoesELicencasCoerentes) {
    auto contar = [this](const char* sql) {
        return conexao().valor(QString::fromUtf8(sql)).toInt();
    };
    EXPECT_GT(contar("SELECT COUNT(*) FROM RECH_PROCESSOSSERVIDORES"), 0);
    EXPECT_GT(contar("SELECT COUNT(*) FROM RECH_ESCOLARSERVIDORES"), 0);
    EXPECT_GT(contar("SELECT COUNT(*) FROM GER_AREASCNPQ"), 0);
    EXPECT_GT(contar("SELECT COUNT(*) FROM GER_AREASOCDE"), 0);
    EXPECT_GT(contar("SELECT COUNT(*) FROM RECH_LICENCASSERVIDORES WHERE SITUACAO = 'FINALIZADA' "
                     "AND DATATERMINO IS NOT NULL"),
              0);
    EXPECT_GT(contar("SELECT COUNT(*) FROM RECH_LICENCASSERVIDORES WHERE SITUACAO = 'EM LICENÇA'"),
              0);
    // Every process has a type of the department; degrees abroad have their
    // city; the view gives every degree an institution and a level.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_PROCESSOSSERVIDORES P LEFT JOIN VORK_TIPOPROCESSOS "
                     "T ON T.CODTIPOPROCESSO = P.CODTIPOPROCESSO WHERE T.TIPOPROCESSO_RH IS NULL "
                     "OR T.TIPOPROCESSO_RH <> 'S'"),
              0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_ESCOLARSERVIDORES WHERE CODPAIS <> 56 AND "
                     "(CODCIDADE <> 5638 OR CIDADE_ESTRANGEIRA IS NULL)"),
              0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM RECH_VW_ESCOLARSERVIDORES WHERE NOME_INSTITUICAO IS "
                     "NULL OR ESCOLARIDADE IS NULL OR AREA_CNPQ IS NULL"),
              0);
}
