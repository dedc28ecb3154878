// The servant window's sub-records on a real database, on both backends:
// dependents and processes (checks in order, buttons, each committed by its own
// save, also during the servant's edit), the read-only lines of "Dados (&2)" read again
// after the windows that change them, and the institutional e-mail notice
// sent to the throwaway SMTP server and read back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUuid>

#include "framework/auxiliares/TFcadTiposProcesso.h"
#include "framework/auxiliares/TFormCadCargos.h"
#include "framework/auxiliares/TFormCadPlanosSaude.h"
#include "framework/cadastro/AreaSubRegistro.h"
#include "platform/ui/ComboLookup.h"
#include "platform/ui/ComboValores.h"
#include "platform/ui/EditorVinculado.h"
#include "reports/email/TFEnviaEmail.h"
#include "servants/cadastro/AbaDependentes.h"
#include "servants/cadastro/AbaProcessos.h"
#include "servants/cadastro/AvisoEmailInstitucional.h"
#include "servants/cadastro/FixtureServidores.h"
#include "support/CorreioDeTeste.h"
#include "support/Digitar.h"

using namespace rh;
using framework::AcaoSubRegistro;
using servants::BotaoServidor;
using Resposta = ui::Dialogos::Resposta;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

// Helpers shared by the sub-record tests. Typing and choosing go through the controls as a user
// would, and dependents are counted with contarComitados, so a count only includes committed rows.
class SubRegistrosTest : public teste::FixtureServidores {
protected:
    // Clears the edit with select-all and a Backspace key event, then types the text. It then
    // asserts that gravarPendente accepted it, so a refused value fails the calling test at once.
    void digitarEm(QWidget* w, const QString& texto) {
        auto* e = qobject_cast<QLineEdit*>(w);
        ASSERT_TRUE(e);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        teste::digitar(e, texto);
        ASSERT_TRUE(dynamic_cast<ui::EditorVinculado*>(e)->gravarPendente());
    }
    // setCurrentIndex does not emit activated, which Qt sends only for user picks. The signal is
    // emitted by hand so the window reacts to the choice. A text not in the list fails before
    // anything changes.
    void escolherEm(QWidget* w, const QString& texto) {
        auto* c = qobject_cast<QComboBox*>(w);
        ASSERT_TRUE(c);
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
    }
    // Looks the area's button up on each call, so the result is the area's state at that moment.
    bool habilitada(framework::AreaSubRegistro* a, AcaoSubRegistro acao) {
        return a->botao(acao)->isEnabled();
    }
    servants::AbaDependentes& dependentes() { return *janela->abaDependentes(); }
    servants::AbaProcessos& processos() { return *janela->abaProcessos(); }
    // Starts a new dependent and fills every field the dependent's save checks. The kinship is
    // chosen by its padded list text, and the caller still has to press the area's Salvar.
    void preencherDependente(const QString& nome) {
        auto& d = dependentes();
        d.area()->incluir();
        digitarEm(d.controle("NOMEDEPENDENTE"), nome);
        digitarEm(d.controle("DATANASCIMENTO"), QStringLiteral("05062010"));
        digitarEm(d.controle("CIDADENASCIMENTO"), QStringLiteral("belém"));
        digitarEm(d.controle("ESTADONASCIMENTO"), QStringLiteral("pa"));
        escolherEm(d.controle("DEPIMPOSTORENDA"), QStringLiteral("S"));
        escolherEm(d.controle("GRAUPARENTESCO"), QStringLiteral("mãe      "));
    }
    // Counts by name alone, so each test gives its dependents different names.
    int dependentesComitados(const QString& nome) {
        return contarComitados(QStringLiteral("VORK_DEPENDENTES"),
                               QStringLiteral("NOMEDEPENDENTE = :N"), {{"N", nome}});
    }
};

}  // namespace

// Besides the immediate commit, this traces the order of the dependent's checks. Each Salvar stops
// at the first empty field, so filling one field per pass moves the warning on to the next field.
TEST_F(SubRegistrosTest, DependentesChecagensNaOrdemEGravacaoImediataForaDaEdicao) {
    auto& j = abrirJanela();
    auto* area = dependentes().area();
    ASSERT_TRUE(j.carregar(kAna));
    // The buttons wait for the first Editar, then stay.
    EXPECT_FALSE(habilitada(area, AcaoSubRegistro::Incluir));
    // The area's buttons stay disabled after a plain load. Editar enables them and Cancelar leaves
    // them on, so dependents can then be added outside the servant's edit.
    j.acao(BotaoServidor::Editar)->trigger();
    EXPECT_TRUE(habilitada(area, AcaoSubRegistro::Incluir));
    j.acao(BotaoServidor::Cancelar)->trigger();
    EXPECT_TRUE(habilitada(area, AcaoSubRegistro::Incluir));

    // Each check in its order, as a warning captioned "Atenção"; nothing written.
    area->incluir();
    // Each step names the field whose warning is expected next and the text that then fills it.
    // The kinship is chosen after the loop, through its combo.
    const struct {
        const char* coluna;
        const char* texto;
        const char* mensagem;
    } passos[] = {
        {"NOMEDEPENDENTE", "maria souza", "Nome do Dependente não informado!!!"},
        {"DATANASCIMENTO", "05062010", "Data de Nascimento do Dependente não informada!!!"},
        {"CIDADENASCIMENTO", "belém", "Cidade do Dependente não informada!!!"},
        {"ESTADONASCIMENTO", "pa", "Estado do Dependente não informado!!!"}};
    // limpar before each Salvar makes the single recorded dialog the one from this pass. The
    // dataset staying in edit shows the refusal kept what was typed.
    for (const auto& p : passos) {
        dialogos.limpar();
        area->salvar();
        ASSERT_EQ(dialogos.registros().size(), 1) << p.coluna;
        EXPECT_EQ(dialogos.registros()[0].tipo, Tipo::Aviso);
        EXPECT_EQ(dialogos.registros()[0].texto, QString::fromUtf8(p.mensagem));
        EXPECT_EQ(dialogos.registros()[0].titulo, QStringLiteral("Atenção"));
        EXPECT_TRUE(dependentes().dataset().editando());
        digitarEm(dependentes().controle(p.coluna), QString::fromUtf8(p.texto));
    }
    escolherEm(dependentes().controle("GRAUPARENTESCO"), QStringLiteral("mãe      "));
    dialogos.limpar();
    area->salvar();
    // The joined texts in the failure message show what any unexpected dialog said.
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
    // No servant edit was open: committed at once, the kinship by its code.
    EXPECT_EQ(dependentesComitados(QStringLiteral("MARIA SOUZA")), 1);
    // One concatenated column checks four stored values with a single query: the kinship as MÃE,
    // the upper-cased city and state (BELÉM, PA) and Ana's code 501.
    EXPECT_EQ(naBase("SELECT GRAUPARENTESCO || CIDADENASCIMENTO || ESTADONASCIMENTO || "
                     "CAST(CODSERVIDOR AS VARCHAR(10)) FROM VORK_DEPENDENTES")
                  .toString(),
              QStringLiteral("MÃEBELÉMPA501"));
    // Closing the window keeps it.
    j.close();
    // The window is deleted by hand and the pointer set to null so the fixture never holds a
    // dangling window. The count after it shows that closing rolled nothing back.
    delete janela;
    janela = nullptr;
    EXPECT_EQ(dependentesComitados(QStringLiteral("MARIA SOUZA")), 1);
}

// A dependent saved while the servant is being edited is committed by its
// own Salvar: neither the servant's Cancelar nor a servant's save the
// database refuses undoes what the user saw saved.
TEST_F(SubRegistrosTest, DependenteSalvoNaEdicaoDoServidorFicaGravado) {
    auto& j = abrirJanela();
    ASSERT_TRUE(j.carregar(kAna));
    // This is the window's own connection, the one whose transaction state the servant's edit
    // could hold open.
    db::Conexao& principal = contexto().dm.ADOConnecOracle();
    // No transaction while the servant is edited.
    j.acao(BotaoServidor::Editar)->trigger();
    // Editar opens no transaction, so a dependent's Salvar commits on its own instead of waiting
    // for the servant's save.
    EXPECT_FALSE(principal.emTransacao());
    EXPECT_EQ(principal.ProfundidadeTransacao(), 0);
    preencherDependente(QStringLiteral("JOAO"));
    dependentes().area()->salvar();
    EXPECT_EQ(dependentesComitados(QStringLiteral("JOAO")), 1);
    // The servant's own Salvar after the dependent was committed leaves exactly one JOAO row.
    j.acao(BotaoServidor::Salvar)->trigger();
    EXPECT_EQ(dependentesComitados(QStringLiteral("JOAO")), 1);

    // The servant's Cancelar keeps it.
    j.acao(BotaoServidor::Editar)->trigger();
    preencherDependente(QStringLiteral("PEDRO"));
    dependentes().area()->salvar();
    j.acao(BotaoServidor::Cancelar)->trigger();
    EXPECT_EQ(dependentesComitados(QStringLiteral("PEDRO")), 1);
    // After Cancelar, the dependents' dataset holds JOAO and PEDRO, so the list still shows what
    // was committed.
    EXPECT_EQ(dependentes().dataset().linhasLidas(), 2);

    // So does a servant's save the database refuses (Bruno's registration
    // number); the servant stays in edit.
    j.acao(BotaoServidor::Editar)->trigger();
    preencherDependente(QStringLiteral("LUIZ"));
    dependentes().area()->salvar();
    // Bruno's number 2222222 makes the servant's save fail in the database. Dialogs are cleared
    // after typing it, so only the save's own error is counted.
    digitarEm(j.controle("NUMMATRIC"), QStringLiteral("2222222"));
    dialogos.limpar();
    j.acao(BotaoServidor::Salvar)->trigger();
    EXPECT_EQ(dialogos.textos(Tipo::Erro).size(), 1) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(j.situacao(), servants::SituacaoCadastro::Editando);
    EXPECT_EQ(dependentesComitados(QStringLiteral("LUIZ")), 1);
    // LUIZ stays listed with the other two, even though the servant's save failed and the window
    // is still in edit.
    EXPECT_EQ(dependentes().dataset().linhasLidas(), 3);
    j.acao(BotaoServidor::Cancelar)->trigger();
    // After a refused save and a Cancelar, no transaction is left open and the nesting depth is
    // back to zero.
    EXPECT_EQ(principal.ProfundidadeTransacao(), 0);
    EXPECT_FALSE(principal.emTransacao());

    // Deleting commits at once.
    ASSERT_TRUE(dependentes().dataset().localizar(QStringLiteral("NOMEDEPENDENTE"),
                                                  QStringLiteral("JOAO")));
    // The planned Sim answers the delete confirmation. JOAO was located first, so excluir removes
    // that row and not whichever dependent was current.
    dialogos.planejar(Resposta::Sim);
    dependentes().area()->excluir();
    EXPECT_EQ(dependentesComitados(QStringLiteral("JOAO")), 0);
}

// A registry entry saved from the menu while a servant is being edited is
// committed by its own window: the servant's Cancelar leaves it stored.
TEST_F(SubRegistrosTest, RegistroDoMenuSalvoNaEdicaoDoServidorFicaGravado) {
    // A registry window is built on the same context while the servant window is in edit. Its
    // block destroys it before the counts.
    auto& j = abrirJanela();
    ASSERT_TRUE(j.carregar(kAna));
    j.acao(BotaoServidor::Editar)->trigger();
    {
        framework::TFormCadCargos cargos(contexto());
        cargos.show();
        cargos.acao(framework::AcaoCadastro::Novo)->trigger();
        // The description is set through the registry's dataset directly, since only the commit is
        // under test here.
        cargos.Query().campo(QStringLiteral("DESCRICAO")).defineValor(QStringLiteral("ARQUIVISTA"));
        cargos.acao(framework::AcaoCadastro::Salvar)->trigger();
        EXPECT_TRUE(cargos.SalvouOK());
        EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
        cargos.close();
    }
    // The lambda queries again on each call, so the second count comes after the servant's
    // Cancelar.
    const auto comitados = [this] {
        return contarComitados(QStringLiteral("RECH_CARGOS"), QStringLiteral("DESCRICAO = :D"),
                               {{"D", QStringLiteral("ARQUIVISTA")}});
    };
    EXPECT_EQ(comitados(), 1) << "told saved, so committed";
    j.acao(BotaoServidor::Cancelar)->trigger();
    EXPECT_EQ(comitados(), 1) << "the servant's Cancelar undid it";
}

// botoes lists the enabled actions by name in a fixed order, so each expectation is the area's
// whole button state as one string.
TEST_F(SubRegistrosTest, ProcessosBotoesChecagensEGravacao) {
    auto& j = abrirJanela();
    auto* area = processos().area();
    auto botoes = [&] {
        QStringList r;
        for (auto a : {AcaoSubRegistro::Incluir, AcaoSubRegistro::Alterar, AcaoSubRegistro::Excluir,
                       AcaoSubRegistro::Salvar, AcaoSubRegistro::Cancelar})
            if (habilitada(area, a)) r << framework::EstadoSubRegistro::nome(a);
        return r.join(' ');
    };
    // Without a loaded servant there is no parent row, and none of the area's buttons is enabled.
    EXPECT_EQ(botoes(), QString());  // no servant loaded
    ASSERT_TRUE(j.carregar(kAna));
    EXPECT_EQ(botoes(), QStringLiteral("Incluir"));
    // Once the processes page is current, the list of process types is expected to be open.
    j.paginasCadastro()->setCurrentWidget(&processos());
    EXPECT_TRUE(processos().tipos().ativo());

    // Incluir leaves only Salvar and Cancelar enabled until the new row is saved or dropped.
    area->incluir();
    EXPECT_EQ(botoes(), QStringLiteral("Salvar Cancelar"));
    digitarEm(processos().controle("NUMPROCESSO"), QStringLiteral("23038.000123/2024"));
    dialogos.limpar();
    // The process checks report as errors, unlike the dependents' warnings, and still one field
    // per Salvar: type first, then location.
    area->salvar();
    EXPECT_EQ(dialogos.textos(Tipo::Erro),
              QStringList{QStringLiteral("Tipo de Processo. Preenchimento obrigatório!")});
    EXPECT_TRUE(processos().dataset().editando());
    escolherEm(processos().controle("CODTIPOPROCESSO"), QStringLiteral("APOSENTADORIA"));
    dialogos.limpar();
    area->salvar();
    EXPECT_EQ(dialogos.textos(Tipo::Erro),
              QStringList{QStringLiteral("Localização. Preenchimento obrigatório!")});
    digitarEm(processos().controle("LOCALIZACAO"), QStringLiteral("drh"));
    dialogos.limpar();
    area->salvar();
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
    // The count goes through committed rows, so the area's Salvar committed by itself. The typed
    // "drh" is matched upper-cased.
    EXPECT_EQ(contarComitados(QStringLiteral("RECH_PROCESSOSSERVIDORES"),
                              QStringLiteral("CODSERVIDOR = 501 AND LOCALIZACAO = 'DRH' AND "
                                             "CODPROCESSO IS NULL")),
              1);
    EXPECT_EQ(botoes(), QStringLiteral("Incluir Alterar Excluir"));

    // The planned Sim confirms the delete. The committed row is gone and the buttons fall back to
    // Incluir alone.
    dialogos.planejar(Resposta::Sim);
    area->excluir();
    EXPECT_EQ(contarComitados(QStringLiteral("RECH_PROCESSOSSERVIDORES"),
                              QStringLiteral("CODSERVIDOR = 501")),
              0);
    EXPECT_EQ(botoes(), QStringLiteral("Incluir"));

    // Profile "C": nothing.
    m_sessao.Perfil = QStringLiteral("C");
    // The window is rebuilt so the new one reads profile C. The area pointer is fetched again
    // because the old area went with the deleted window.
    delete janela;
    janela = nullptr;
    auto& consulta = abrirJanela();
    ASSERT_TRUE(consulta.carregar(kAna));
    area = processos().area();
    EXPECT_EQ(botoes(), QString());
}

// The registry windows are modal, so an interceptor stands in for each one.
TEST_F(SubRegistrosTest, CadastrosAuxiliaresAbremModaisERelemAsListas) {
    auto& j = abrirJanela();
    ASSERT_TRUE(j.carregar(kAna));
    QStringList abertas;
    // Records each modal's class name and returns 0 without showing it. The rows a registry would
    // save are inserted beforehand, so the test shows whether the lists are read again after the
    // modal closes.
    executor.defineInterceptador([&](QWidget& w) {
        abertas << w.metaObject()->className();
        // What the registry would save: a new row.
        if (qobject_cast<framework::TFcadTiposProcesso*>(&w)) naBase("SELECT 1");
        return 0;
    });
    conexao().executar(
        QStringLiteral("INSERT INTO VORK_TIPOPROCESSOS (DESCRICAO, "
                       "TIPOPROCESSO_RH) VALUES ('REMOÇÃO', 'S')"));
    conexao().executar(
        QStringLiteral("INSERT INTO RECH_PLANOSSAUDE (NOMEPLANO) VALUES ('NOVO "
                       "PLANO')"));
    processos().abrirTipos();
    // After the types modal returns, the types list must find the row inserted above.
    processos().botaoCadastrarTipo()->click();
    EXPECT_TRUE(
        processos().tipos().localizar(QStringLiteral("DESCRICAO"), QStringLiteral("REMOÇÃO")));
    // Planos belongs to the editable panel.
    j.acao(BotaoServidor::Editar)->trigger();
    // The plans button is pressed only after Editar. Afterwards the plan combo must offer the new
    // plan.
    j.BtnPlanosClick();
    auto* plano = qobject_cast<QComboBox*>(j.controle("CODPLANOSAUDE"));
    EXPECT_GE(plano->findText(QStringLiteral("NOVO PLANO")), 0);
    // Exactly two modals were opened, in the order of the clicks.
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("rh::framework::TFcadTiposProcesso"),
                                    QStringLiteral("rh::framework::TFormCadPlanosSaude")}));
}

TEST_F(SubRegistrosTest, LinhasDeDados2RelidasDepoisDasJanelasDeLotacaoChefiaELicenca) {
    // Commands that stand for the windows: each changes its rows.
    registro.registrarAcao(nucleo::acoes_servidor::kLotacao, [this](nucleo::ContextoJanela&,
                                                                    const nucleo::AlvoAcao& alvo) {
        conexao().executar(
            QStringLiteral("UPDATE RECH_LOTACOES SET CODSETOR = (SELECT MAX(CODSETOR) "
                           "FROM VORK_SETORES WHERE CODUNIDADE = 1) WHERE CODSERVIDOR = "
                           ":S"),
            {{"S", alvo.codigo}});
    });
    registro.registrarAcao(nucleo::acoes_servidor::kChefias, [this](nucleo::ContextoJanela&,
                                                                    const nucleo::AlvoAcao& alvo) {
        // Makes the servant responsible for that same sector, so the cargo line has a denomination
        // to show.
        conexao().executar(
            QStringLiteral("INSERT INTO RECH_RESPONSAVEIS (CODSETOR, CODUSUARIO, SITUACAO) "
                           "SELECT MAX(CODSETOR), :S, 'ATIVO' FROM VORK_SETORES WHERE "
                           "CODUNIDADE = 1"),
            {{"S", alvo.codigo}});
    });
    registro.registrarAcao(nucleo::acoes_servidor::kLicencas, [this](nucleo::ContextoJanela&,
                                                                     const nucleo::AlvoAcao& alvo) {
        // Inserts a licence row with CODLICENCA 2 and the situation EM LICENÇA for the servant.
        conexao().executar(QStringLiteral("INSERT INTO RECH_LICENCASSERVIDORES "
                                          "(CODLICENCA, CODUSUARIO, SITUACAO) VALUES (2, "
                                          ":S, 'EM LICENÇA')"),
                           {{"S", alvo.codigo}});
    });
    auto& j = abrirJanela();
    ASSERT_TRUE(j.carregar(kAna));
    // Before the buttons, Ana's sector line shows her fixture assignment, while the cargo and
    // licence lines are empty.
    const QString setorAntes = j.linhaSetorLotacao()->text();
    EXPECT_FALSE(setorAntes.isEmpty());
    EXPECT_TRUE(j.linhaCargoFuncao()->text().isEmpty());
    EXPECT_TRUE(j.linhaLicenca()->text().isEmpty());
    // The expected texts are read from the same view and tables, so the test does not depend on
    // the reference data's wording.
    const QString setorNovo =
        naBase(QStringLiteral("SELECT DESCRICAO2 FROM VORK_VW_SETORES WHERE CODSETOR = (SELECT "
                              "MAX(CODSETOR) FROM VORK_SETORES WHERE CODUNIDADE = 1)"))
            .toString();
    const QString denominacao =
        naBase(QStringLiteral("SELECT DENOMINACAO FROM VORK_VW_SETORES WHERE CODSETOR = (SELECT "
                              "MAX(CODSETOR) FROM VORK_SETORES WHERE CODUNIDADE = 1)"))
            .toString();
    const QString licenca =
        naBase(QStringLiteral("SELECT DESCLICENCA FROM RECH_LICENCAS WHERE CODLICENCA = 2"))
            .toString();
    const QList<QPushButton*> botoes = j.botoesPainelSuperior();
    ASSERT_EQ(botoes.size(), 3);
    for (QPushButton* b : botoes) {
        ASSERT_TRUE(b->isEnabled()) << b->text().toStdString();
        b->click();
    }
    EXPECT_EQ(j.linhaSetorLotacao()->text(), setorNovo);
    EXPECT_EQ(j.linhaCargoFuncao()->text(), denominacao);
    EXPECT_EQ(j.linhaLicenca()->text(), licenca);
}

TEST(AvisoEmailInstitucional, SaudacaoPeloSexoESenhaDoPrimeiroNome) {
    const struct {
        const char* sexo;
        const char* primeira;
    } casos[] = {{"M", "Prezado Servidor: JOSÉ DA SILVA,"},
                 {"F", "Prezada Servidora: JOSÉ DA SILVA,"},
                 {"", "Prezada Servidora: JOSÉ DA SILVA,"}};
    // Only "M" gives the masculine greeting. "F" and an empty sex both give the feminine one.
    for (const auto& c : casos) {
        servants::DadosAvisoEmail d{QStringLiteral("JOSÉ DA SILVA"),
                                    QString::fromLatin1(c.sexo),
                                    QStringLiteral("1234567"),
                                    QStringLiteral("jose.silva@qoz.br"),
                                    QStringLiteral("jose.silva"),
                                    QStringLiteral("senha inicial: %1"),
                                    QStringLiteral("123")};
        // The notice is 22 lines with blank separators at fixed positions, so the checks address
        // lines by index.
        const QStringList l = servants::corpoAvisoEmailInstitucional(d);
        ASSERT_EQ(l.size(), 22);
        EXPECT_EQ(l[0], QString::fromUtf8(c.primeira));
        EXPECT_EQ(l[1], QStringLiteral("Seu número de matrícula (SIAPE) é:1234567"));
        EXPECT_EQ(l[5], QStringLiteral("email: jose.silva@qoz.br"));
        EXPECT_EQ(l[6], QStringLiteral("login: jose.silva"));
        // The password pattern's %1 is filled with the first word of the name, lower-cased with
        // its accent kept, followed by the suffix: "josé" plus "123".
        EXPECT_EQ(l[7], QStringLiteral("senha inicial: josé123"));
        for (int vazia : {2, 4, 8, 11, 14, 18, 20}) EXPECT_TRUE(l[vazia].isEmpty()) << vazia;
        EXPECT_EQ(l[21], QStringLiteral("Obs: procurar o coordenador de RH do campus para "
                                        "providenciar acesso ao SIAPENET."));
    }
    // Leading and doubled spaces are ignored: the first word ANA becomes "ana", followed by "007".
    EXPECT_EQ(servants::senhaInicialEmail(QStringLiteral("  ANA  MARIA"), QStringLiteral("007")),
              QStringLiteral("ana007"));
}

// ---------------------------------------------------------------- Enviar

namespace {

// Reuses the window helpers and adds e-mail settings and an SMTP server for the sender.
class EnviarEmailTest : public SubRegistrosTest {
protected:
    // The blind-copy list holds a quoted display name with a comma inside. The envelope check
    // below expects both addresses, so the list must not be split on every comma.
    void configurar(nucleo::Configuracao& c) override {
        c.email.remetenteEmail = QStringLiteral("rh@escola.br");
        c.email.conta = QStringLiteral("rh");
        c.email.senha = QStringLiteral("abc123");
        c.textos.copiaOculta = QStringLiteral("chefe@escola.br, \"Arquivo, RH\" <arq@escola.br>");
    }
    void prepararEsquema(db::Conexao& c) override {
        SubRegistrosTest::prepararEsquema(c);
        const auto smtp = teste::servidorSmtpDeTeste();
        c.executar(QStringLiteral("UPDATE VORK_UNIDADES SET EMAIL_SERVIDOR_SMTP = :H, "
                                  "EMAIL_PORTA_SMTP = :P, EMAIL_TIPO_AUTENTICACAO = 'Simple Login' "
                                  "WHERE CODUNIDADE = 8"),
                   {{"H", smtp ? smtp->host : QStringLiteral("127.0.0.1")},
                    {"P", QString::number(smtp ? smtp->porta : 1)}});
    }
    void SetUp() override {
        SubRegistrosTest::SetUp();
        // A skipped base SetUp returns here, before anything touches the context.
        if (IsSkipped()) return;
        // Twelve characters of a fresh UUID mark this run. They become Ana's login, which lets the
        // stored message be picked out by mark.
        m_marca = QUuid::createUuid().toString(QUuid::WithoutBraces).left(12);
        // The sender lives for the whole test, and the context points at it.
        m_email = std::make_unique<reports::TFEnviaEmail>(contexto());
        contexto().email = m_email.get();
    }
    void TearDown() override {
        // The context's pointer is cleared before the sender is destroyed. The m_contexto check
        // avoids calling contexto() when no context was made.
        if (m_contexto) contexto().email = nullptr;
        m_email.reset();
        SubRegistrosTest::TearDown();
    }
    // Loads Ana with a login made of the mark (to find the message).
    void carregarAna(const QString& alternativo) {
        // Gives Ana an e-mail and login built from the mark, plus the alternative address the
        // notice goes to.
        conexao().executar(QStringLiteral("UPDATE VORK_USUARIOS SET EMAIL = :E, LOGIN = :L, "
                                          "EMAIL_ALTERNATIVO = :A WHERE CODUSUARIO = 501"),
                           {{"E", QString(m_marca + QStringLiteral("@qoz.br"))},
                            {"L", m_marca},
                            {"A", alternativo}});
        // The window is opened and Ana loaded, then put in edit so the send button acts.
        ASSERT_TRUE(abrirJanela().carregar(kAna));
        // Enviar belongs to the editable panel.
        janela->acao(BotaoServidor::Editar)->trigger();
    }
    QString m_marca;
    std::unique_ptr<reports::TFEnviaEmail> m_email;
};

// Flattens a JSON array of strings. A value that is not an array gives an empty list.
QStringList lista(const QJsonValue& v) {
    QStringList r;
    for (const auto& e : v.toArray()) r << e.toString();
    return r;
}

}  // namespace

// The first try answers Nao, so only the confirmation is shown. The second answers Sim, and the
// address without "@" then gives the warning.
TEST_F(EnviarEmailTest, RecusadoSemArrobaOuSemConfirmacao) {
    carregarAna(QStringLiteral("ana.gmail.com"));
    dialogos.planejar(Resposta::Nao);
    janela->BtnEnviarClick();
    EXPECT_EQ(dialogos.registros().size(), 1);
    EXPECT_EQ(dialogos.registros()[0].texto,
              QStringLiteral("Envia as informações do novo EMAIL INSTITUCIONAL para o email "
                             "alternativo do servidor."));
    EXPECT_EQ(dialogos.registros()[0].titulo, QStringLiteral("Confirmação"));
    dialogos.limpar();
    dialogos.planejar(Resposta::Sim);
    janela->BtnEnviarClick();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{QStringLiteral("EMAIL ALTERNATIVO INVÁLIDO OU NÃO CADASTRADO")});
}

TEST_F(EnviarEmailTest, AvisoChegaAoServidorSmtpComCopiasOcultas) {
    const auto smtp = teste::servidorSmtpDeTeste();
    // Without a test SMTP server the test is skipped, not failed.
    if (!smtp) GTEST_SKIP() << teste::kSemServidorSmtp;
    carregarAna(QStringLiteral("ana@gmail.com"));
    dialogos.planejar(Resposta::Sim);
    janela->BtnEnviarClick();
    EXPECT_EQ(dialogos.textos(Tipo::Informacao), QStringList{QStringLiteral("Email enviado!")});
    // The server's stored message is looked up by the mark. An empty object means it never
    // arrived.
    const QJsonObject m = teste::mensagemGuardada(*smtp, m_marca);
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(m["assunto"].toString(), QStringLiteral("Email Institucional do QOZ"));
    EXPECT_EQ(lista(m["para"]), QStringList{QStringLiteral("ana@gmail.com")});
    // The blind copies appear only in the envelope, never in the message's headers.
    EXPECT_FALSE(m["temBcc"].toBool());
    // The envelope order is not fixed, so it is sorted before comparing.
    QStringList envelope = lista(m["envelope"]);
    envelope.sort();
    EXPECT_EQ(envelope,
              (QStringList{QStringLiteral("ana@gmail.com"), QStringLiteral("arq@escola.br"),
                           QStringLiteral("chefe@escola.br")}));
    // The body is split into lines so the greeting, registration number, login and password lines
    // can be checked by index.
    const QStringList corpo = m["corpo"].toString().split(u'\n');
    ASSERT_GE(corpo.size(), 8);
    EXPECT_EQ(corpo[0], QStringLiteral("Prezada Servidora: ANA SOUZA,"));
    EXPECT_EQ(corpo[1], QStringLiteral("Seu número de matrícula (SIAPE) é:1111111"));
    EXPECT_EQ(corpo[6], QStringLiteral("login: ") + m_marca);
    EXPECT_EQ(corpo[7], QStringLiteral("senha inicial: ana123"));
}

// A port that is not a number is expected to stop the send.
TEST_F(EnviarEmailTest, FalhaDeEnvioOuPortaInvalidaMostraEmailNaoEnviado) {
    // A port that is not a number stops the send: the window says so.
    conexao().executar(
        QStringLiteral("UPDATE VORK_UNIDADES SET EMAIL_PORTA_SMTP = '25a' WHERE CODUNIDADE = 8"));
    // A fresh sender replaces the one from SetUp. contexto().email is pointed at it at once,
    // because the assignment destroys the old object.
    m_email = std::make_unique<reports::TFEnviaEmail>(contexto());
    contexto().email = m_email.get();
    carregarAna(QStringLiteral("ana@gmail.com"));
    dialogos.planejar(Resposta::Sim);
    janela->BtnEnviarClick();
    // Only the error is shown; no success notice follows it.
    EXPECT_EQ(dialogos.textos(Tipo::Erro), QStringList{QStringLiteral("Email não enviado!")});
    EXPECT_TRUE(dialogos.textos(Tipo::Informacao).isEmpty());
}
