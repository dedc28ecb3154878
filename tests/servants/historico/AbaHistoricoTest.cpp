// The servant window's history: what its saves leave there, and the
// "Histórico" page's list, filters and export.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "framework/exportacao/TfExport.h"
#include "nucleo/esquema/HistoricoServidores.h"
#include "platform/ui/ComboLista.h"
#include "platform/ui/GradeDataset.h"
#include "servants/cadastro/AbaHistorico.h"
#include "servants/cadastro/FixtureServidores.h"
#include "support/LeitoresArquivo.h"
#include "support/TextosNasFalhas.h"

namespace rh::teste {
namespace {

using servants::AbaHistorico;

// Each test starts from a history table emptied after the fixture's setup, with ANA's session told
// to both connections, so every row a test reads was written by that test's own actions.
class AbaHistoricoTest : public FixtureServidores {
protected:
    // The base SetUp runs first. When it skips the test there is no database, so the method
    // returns before touching either connection.
    void SetUp() override {
        FixtureServidores::SetUp();
        if (IsSkipped()) return;
        // ANA (1111111) works at the workstation RH-ESTACAO-03.
        m_sessao.CodUsuario = kAna;
        m_sessao.NomeMaquina = QStringLiteral("RH-ESTACAO-03");
        // Rows written through the connection m_dm returns carry 1111111@RH-ESTACAO-03, which the
        // first test checks after a save made through the window.
        nucleo::identificarSessao(m_dm->ADOConnecOracle(), m_sessao);
        // So do the changes this test makes on its own connection.
        nucleo::identificarSessao(conexao(), m_sessao);
        // The fixture's own rows are no one's change.
        conexao().executar(QStringLiteral("DELETE FROM RECH_HISTORICOSERVIDORES"));
        // The table has just been emptied, so MAX is NULL and COALESCE turns it into 0; m_inicio
        // is then 0 and every later row counts as the test's.
        m_inicio = ultimo();
    }

    // Highest history code, or 0 on an empty table. Tests take it just before an action and pass
    // it to linhasDesde, so they see only the rows that action wrote.
    qlonglong ultimo() {
        return naBase(QStringLiteral("SELECT COALESCE(MAX(CODHISTORICO), 0) FROM "
                                     "RECH_HISTORICOSERVIDORES"))
            .toLongLong();
    }
    // "TABELA OPERACAO COLUNA: antes -> depois (usuário@estação)" of the rows
    // written since `desde`, by table and column.
    QStringList linhasDesde(qlonglong desde) {
        // Sorting by table and then column lets expectations be fixed lists, for example
        // VORK_SERVIDORES rows before VORK_USUARIOS rows.
        QSqlQuery q = conexao().executar(
            QStringLiteral("SELECT TABELA, OPERACAO, COLUNA, VALORANTERIOR, VALORNOVO, USUARIO, "
                           "MAQUINA FROM RECH_HISTORICOSERVIDORES WHERE CODHISTORICO > :D ORDER "
                           "BY TABELA, COLUNA"),
            {{"D", desde}});
        QStringList r;
        // A NULL value becomes an empty string through toString(). That is why a column with no
        // earlier value reads ":  -> SSP", with two spaces.
        while (q.next())
            r << QStringLiteral("%1 %2 %3: %4 -> %5 (%6@%7)")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                          q.value(6).toString());
        return r;
    }
    // What the page's grid shows in one column, top to bottom.
    QStringList coluna(AbaHistorico& aba, const QString& campo) {
        QStringList r;
        auto* modelo = aba.grade()->model();
        int c = -1;
        for (int i = 0; i < modelo->columnCount(); ++i)
            if (aba.dataset().campo(campo).rotulo() ==
                modelo->headerData(i, Qt::Horizontal).toString())
                c = i;
        // If no header matches, c stays -1, this check fails, and index(l, -1) is invalid, so
        // every row then reads as an empty string.
        EXPECT_GE(c, 0) << campo.toStdString();
        for (int l = 0; l < modelo->rowCount(); ++l) r << modelo->index(l, c).data().toString();
        return r;
    }
    // The history page is made the window's current page before the test reads it, as a user would
    // reach it.
    AbaHistorico& mostrarHistorico(servants::TForm_CadServidores& j) {
        j.paginas()->setCurrentWidget(j.abaHistorico());
        return *j.abaHistorico();
    }

    qlonglong m_inicio = 0;
};

// Editing two fields must leave exactly one row per changed column, and a third row for the
// issuing body. Nothing else in the file may be recorded.
TEST_F(AbaHistoricoTest, SalvarPelaJanelaGravaSoOQueMudouComQuemEOnde) {
    auto& j = abrirJanela();
    ASSERT_TRUE(j.carregar(kBruno));
    j.BtnEditarClick();
    j.pessoal().campo("NOME").defineValor(QStringLiteral("BRUNO LIMA FILHO"));
    j.funcional().campo("CARGAHORARIA").defineValor(20);
    j.BtnSalvarClick();
    // Any dialog here means the save did not go through; its texts are printed to show why.
    ASSERT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(linhasDesde(m_inicio),
              (QStringList{"VORK_SERVIDORES A CARGAHORARIA: 40 -> 20 (1111111@RH-ESTACAO-03)",
                           "VORK_USUARIOS A NOME: BRUNO LIMA -> BRUNO LIMA FILHO "
                           "(1111111@RH-ESTACAO-03)",
                           // The window keeps the issuing body's abbreviation
                           // beside its code: a change the fixture's row needed.
                           "VORK_USUARIOS A ORGAOEMISSOR:  -> SSP (1111111@RH-ESTACAO-03)"}));

    // A save that changes nothing leaves nothing.
    const qlonglong semMudanca = ultimo();
    // Editing and saving again without touching a field must add no rows after semMudanca.
    j.BtnEditarClick();
    j.BtnSalvarClick();
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
    EXPECT_EQ(linhasDesde(semMudanca), QStringList{});

    // A save the database refuses at its second statement (a schooling level
    // that does not exist) leaves nothing, not even the first row's change.
    const qlonglong falha = ultimo();
    j.BtnEditarClick();
    j.pessoal().campo("NOME").defineValor(QStringLiteral("OUTRO NOME"));
    j.funcional().campo("CODESCOLARIDADE").defineValor(999);
    // The name change is sent before the invalid schooling level, so an empty history shows that
    // the whole save was undone.
    j.BtnSalvarClick();
    // Exactly one error dialog is expected. Cancel then leaves edit mode, so the window does not
    // keep the rejected values.
    ASSERT_EQ(dialogos.textos(DialogosRoteirizados::Tipo::Erro).size(), 1);
    j.BtnCancelarClick();
    EXPECT_EQ(linhasDesde(falha), QStringList{});
    // The same range is also counted through contarComitados, which must find none either.
    EXPECT_EQ(contarComitados("RECH_HISTORICOSERVIDORES", "CODHISTORICO > :D", {{"D", falha}}), 0);
}

TEST_F(AbaHistoricoTest, PaginaListaDoMaisNovoAoMaisAntigoEFiltra) {
    // Three changes of BRUNO on three days, by two users, and one of ANA.
    auto outra = banco().conectar();
    // Changes made through this second connection are recorded under 3333333@RH-ESTACAO-09. The
    // NOME column shows that user as CARLA DIAS.
    outra->definirIdentidade(QStringLiteral("3333333"), QStringLiteral("RH-ESTACAO-09"));
    const struct {
        db::Conexao* conexao;
        const char* sql;
        const char* dia;
    } mudancas[] = {
        {&conexao(), "UPDATE VORK_USUARIOS SET CELULAR = '(91) 90000-0001' WHERE CODUSUARIO = 502",
         "2024-03-01 09:15:00"},
        {outra.get(), "UPDATE VORK_SERVIDORES SET TIPOSANGUINEO = 'A+' WHERE CODSERVIDOR = 502",
         "2024-03-05 14:00:00"},
        {&conexao(),
         "INSERT INTO VORK_DEPENDENTES (CODSERVIDOR, NOMEDEPENDENTE) VALUES (502, 'JOÃO')",
         "2024-03-10 16:45:30"},
        {&conexao(), "UPDATE VORK_USUARIOS SET CELULAR = '(91) 90000-0009' WHERE CODUSUARIO = 501",
         "2024-03-07 10:00:00"},
    };
    // The fourth change is servant 501's, dated 07/03. It must not show up in BRUNO's list, which
    // holds only 01/03, 05/03 and 10/03.
    for (const auto& m : mudancas) {
        const qlonglong antes = ultimo();
        // Each change takes the current top code before it runs. The UPDATE that follows restamps
        // only that change's rows, whichever connection wrote them.
        m.conexao->executar(QString::fromUtf8(m.sql));
        // The history's time is the server's; the test moves it to its day.
        conexao().executar(
            QStringLiteral("UPDATE RECH_HISTORICOSERVIDORES SET DTALTERACAO = :T "
                           "WHERE CODHISTORICO > :D"),
            {{"T", QDateTime::fromString(QLatin1String(m.dia), Qt::ISODate)}, {"D", antes}});
    }

    auto& j = abrirJanela();
    ASSERT_TRUE(j.carregar(kBruno));
    AbaHistorico& aba = mostrarHistorico(j);
    EXPECT_TRUE(aba.isEnabled());
    // The grid is newest first. The dependent's insert gives two rows, NOMEDEPENDENTE and
    // CODSERVIDOR, with the same 10/03 time.
    EXPECT_EQ(coluna(aba, "DTALTERACAO"),
              (QStringList{"10/03/2024 16:45:30", "10/03/2024 16:45:30", "05/03/2024 14:00:00",
                           "01/03/2024 09:15:00"}));
    EXPECT_EQ(coluna(aba, "COLUNA"),
              (QStringList{"NOMEDEPENDENTE", "CODSERVIDOR", "TIPOSANGUINEO", "CELULAR"}));
    EXPECT_EQ(coluna(aba, "DESCRICAOTABELA"),
              (QStringList{"Dependentes", "Dependentes", "Dados funcionais", "Dados pessoais"}));
    EXPECT_EQ(coluna(aba, "DESCRICAOOPERACAO"),
              (QStringList{"Inclusão", "Inclusão", "Alteração", "Alteração"}));
    EXPECT_EQ(coluna(aba, "NOME"),
              (QStringList{"ANA SOUZA", "ANA SOUZA", "CARLA DIAS", "ANA SOUZA"}));
    // Row 2, the blood type change, was written by the second connection.
    EXPECT_EQ(coluna(aba, "MAQUINA").at(2), "RH-ESTACAO-09");

    struct Caso {
        const char* nome;
        const char* de;
        const char* ate;
        const char* tabela;  // caption in the list
        const char* usuario;
        QStringList colunas;
    };
    // The periods show how the filter treats dates. An end of 10/03 still includes 16:45:30 on
    // that day, an end of 01/03 includes 09:15, and a start of 06/03 drops 05/03. The last case
    // matches nothing, because CARLA's only change is functional data.
    const Caso casos[] = {
        {"sem filtro",
         "",
         "",
         "<TODAS>",
         "",
         {"NOMEDEPENDENTE", "CODSERVIDOR", "TIPOSANGUINEO", "CELULAR"}},
        {"período de dias inteiros",
         "05/03/2024",
         "10/03/2024",
         "<TODAS>",
         "",
         {"NOMEDEPENDENTE", "CODSERVIDOR", "TIPOSANGUINEO"}},
        {"só o início", "06/03/2024", "", "<TODAS>", "", {"NOMEDEPENDENTE", "CODSERVIDOR"}},
        {"só o fim", "", "01/03/2024", "<TODAS>", "", {"CELULAR"}},
        {"tabela", "", "", "Dados funcionais", "", {"TIPOSANGUINEO"}},
        {"usuário", "", "", "<TODAS>", "1111111", {"NOMEDEPENDENTE", "CODSERVIDOR", "CELULAR"}},
        {"tudo junto", "01/03/2024", "31/03/2024", "Dados pessoais", "3333333", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The filters are cleared first so that one case's values do not carry into the next.
        aba.BtnLimparClick();
        // The slashes are stripped so that only the digits are typed, as in the wrong-dates test.
        QTest::keyClicks(aba.dataInicial(), QString::fromLatin1(c.de).remove('/'));
        QTest::keyClicks(aba.dataFinal(), QString::fromLatin1(c.ate).remove('/'));
        aba.tabela()->setCurrentIndex(aba.tabela()->findText(QString::fromUtf8(c.tabela)));
        QTest::keyClicks(aba.usuario(), QString::fromLatin1(c.usuario));
        aba.BtnFiltrarClick();
        EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
        EXPECT_EQ(coluna(aba, "COLUNA"), c.colunas);
        // The export button is active only while the list has rows.
        EXPECT_EQ(aba.botaoExportar()->isEnabled(), !c.colunas.isEmpty());
    }

    // Another servant: the filters stay, the rows are his.
    ASSERT_TRUE(j.carregar(kAna));
    EXPECT_EQ(coluna(aba, "COLUNA"), QStringList{});
    aba.BtnLimparClick();
    EXPECT_EQ(coluna(aba, "COLUNA"), QStringList{"CELULAR"});
}

TEST_F(AbaHistoricoTest, DatasErradasSaoRecusadasComMensagem) {
    auto& j = abrirJanela();
    ASSERT_TRUE(j.carregar(kBruno));
    AbaHistorico& aba = mostrarHistorico(j);
    const struct {
        const char* de;
        const char* ate;
        const char* mensagem;
    } casos[] = {
        {"31022024", "", "A data inicial do período não é válida."},
        {"0103", "", "A data inicial do período não é válida."},
        {"", "99992024", "A data final do período não é válida."},
        {"10032024", "09032024", "A data inicial do período é posterior à data final."},
    };
    // Each case clears the filters and the scripted dialogs. It then expects exactly one message:
    // 31/02 does not exist, "0103" is incomplete and month 99 is invalid.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.de);
        aba.BtnLimparClick();
        dialogos.limpar();
        QTest::keyClicks(aba.dataInicial(), QString::fromLatin1(c.de));
        QTest::keyClicks(aba.dataFinal(), QString::fromLatin1(c.ate));
        aba.BtnFiltrarClick();
        EXPECT_EQ(dialogos.textos(), QStringList{QString::fromUtf8(c.mensagem)});
    }
}

TEST_F(AbaHistoricoTest, ConsultaVeOHistoricoEExportaOQueAPaginaLista) {
    // Even with the session profile set to "C", the page must be enabled and its export button
    // active.
    m_sessao.Perfil = QStringLiteral("C");
    // This update is BRUNO's only history row, because SetUp emptied the table.
    conexao().executar(QStringLiteral(
        "UPDATE VORK_USUARIOS SET CELULAR = '(91) 90000-0001', FONERES = NULL WHERE CODUSUARIO = "
        "502"));
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    m_config.textos.pastaExportacao = pasta.path();
    framework::TfExport exportacao(contexto());
    // The export dialog is a local object. The context is pointed back at nullptr below, before
    // the object goes out of scope.
    contexto().exportacao = &exportacao;

    auto& j = abrirJanela();
    ASSERT_TRUE(j.carregar(kBruno));
    AbaHistorico& aba = mostrarHistorico(j);
    ASSERT_TRUE(aba.isEnabled());
    ASSERT_TRUE(aba.botaoExportar()->isEnabled());
    const QStringList campos = {"Data/Hora", "Usuário",        "Tabela",    "Operação",
                                "Campo",     "Valor Anterior", "Valor Novo"};
    // The interceptor drives the export dialog when it opens. It moves the seven fields one at a
    // time, each by selecting only its item and then including it, so the sheet's column order is
    // the order of campos.
    executor.defineInterceptador([&](QWidget& w) {
        auto& e = dynamic_cast<framework::TfExport&>(w);
        e.defineDestino(framework::TfExport::Destino::Excel);
        for (const QString& rotulo : campos) {
            const auto itens = e.LstCampos->findItems(rotulo, Qt::MatchExactly);
            EXPECT_EQ(itens.size(), 1) << rotulo.toStdString();
            // A missing caption has already failed the check above, and the loop goes on without
            // it.
            if (itens.isEmpty()) continue;
            e.LstCampos->clearSelection();
            itens.first()->setSelected(true);
            e.BtnIncluirClick();
        }
        e.EdtNome->setText(QStringLiteral("historico"));
        e.BtnOKClick();
        return e.result();
    });
    aba.BtnExportarClick();
    // The interceptor is cleared so that later dialogs run normally.
    executor.defineInterceptador({});
    contexto().exportacao = nullptr;

    const QJsonArray linhas =
        lerPlanilha(pasta.path() + "/historico.xlsx").value("linhas").toArray();
    // The sheet is read back as rows of cells. Each cell has a "valor", and date cells also have
    // "dado" and "formato".
    ASSERT_EQ(linhas.size(), 2) << "the header and the one change";
    QStringList titulos, valores;
    for (int c = 0; c < campos.size(); ++c) {
        titulos << linhas.at(0).toArray().at(c).toObject().value("valor").toString();
        valores << linhas.at(1).toArray().at(c).toObject().value("valor").toVariant().toString();
    }
    EXPECT_EQ(titulos, campos);
    // The user column holds the code, not the name. The previous value is empty because the phone
    // had none before.
    EXPECT_EQ(valores.mid(1), (QStringList{"1111111", "Dados pessoais", "Alteração", "CELULAR", "",
                                           "(91) 90000-0001"}));
    // The moment of the change is a date cell with its time.
    const QJsonObject momento = linhas.at(1).toArray().at(0).toObject();
    EXPECT_EQ(momento.value("dado").toString(), "d");
    EXPECT_EQ(momento.value("formato").toString(), "dd/mm/yyyy hh:mm:ss");
    // The cell's value reads as an ISO date-time that starts with today's date.
    EXPECT_TRUE(valores.at(0).startsWith(QDate::currentDate().toString("yyyy-MM-dd")))
        << valores.at(0).toStdString();
}

// The page on the demo database (RH_GUARDAR_IMAGENS=<folder> keeps it as
// PNG for the README).
class AbaHistoricoDemoTest : public FixtureServidoresDemo {};

// The window is built here with its own registry, and its size is fixed for the image.
// WA_DeleteOnClose is off because j lives on the stack and must not be deleted when it closes.
TEST_F(AbaHistoricoDemoTest, PaginaDoServidorComMaisAlteracoes) {
    m_sessao.Perfil = QStringLiteral("C");
    nucleo::RegistroJanelas registro;
    servants::TForm_CadServidores j(contexto(), registro);
    j.setAttribute(Qt::WA_DeleteOnClose, false);
    j.resize(1100, 720);
    j.show();
    // The servant with the most history rows is chosen, and ties go to the lowest code.
    QSqlQuery q = conexao().executar(
        QStringLiteral("SELECT CODSERVIDOR, COUNT(*) FROM RECH_HISTORICOSERVIDORES GROUP BY "
                       "CODSERVIDOR ORDER BY COUNT(*) DESC, CODSERVIDOR"));
    ASSERT_TRUE(q.next());
    const qlonglong codigo = q.value(0).toLongLong();
    const int alteracoes = q.value(1).toInt();
    ASSERT_TRUE(j.carregar(codigo));
    j.paginas()->setCurrentWidget(j.abaHistorico());
    // The short wait lets pending events run before the window is grabbed.
    QTest::qWait(10);
    AbaHistorico& aba = *j.abaHistorico();
    // The grid and the dataset must both hold every one of that servant's rows, not a page of
    // them.
    EXPECT_EQ(aba.grade()->model()->rowCount(), alteracoes);
    EXPECT_EQ(aba.dataset().contagem(), alteracoes);
    const QImage imagem = j.grab().toImage();
    EXPECT_FALSE(imagem.isNull());
    const QString pasta = qEnvironmentVariable("RH_GUARDAR_IMAGENS");
    // The image is saved only when RH_GUARDAR_IMAGENS names a folder.
    if (!pasta.isEmpty()) {
        EXPECT_TRUE(imagem.save(pasta + "/servidores-historico.png"));
    }
    // Each row is visited through the dataset, and every one must carry the user's name.
    for (int l = 0; l < alteracoes; ++l) {
        aba.dataset().irPara(l);
        EXPECT_FALSE(aba.dataset().valor("NOME").toString().isEmpty())
            << "every change has its user";
    }
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join("|").toStdString();
}

}  // namespace
}  // namespace rh::teste
