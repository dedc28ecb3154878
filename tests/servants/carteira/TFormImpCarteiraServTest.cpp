// The identity card window against a real database: the list, new copies,
// the printed cards (positions read back from the PDF, bar codes decoded
// from a rendered image) and the print connection.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

#include "app/demo/Demo.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/TDM.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "platform/db/ErroBanco.h"
#include "platform/relatorio/JanelaVisualizacao.h"
#include "platform/ui/ExecutorJanelas.h"
#include "platform/ui/GradeDataset.h"
#include "servants/carteira/JanelasServidores.h"
#include "servants/carteira/TFormImpCarteiraServ.h"
#include "support/BancoDeTeste.h"
#include "support/DialogosRoteirizados.h"
#include "support/PdfTexto.h"
#include "support/nucleo/TesteComContexto.h"

using namespace rh;
using rh::relatorio::teste::PalavraPdf;
using Tipo = teste::DialogosRoteirizados::Tipo;

namespace {

// This is one person to seed. codigo becomes CODUSUARIO and, when vinculo is set, CODSERVIDOR too.
// categServidor and situacao go only into the employment row.
struct Pessoa {
    int codigo;
    const char* categoria;
    QVariant matricula;
    const char* nome;
    QVariant via;
    bool vinculo;  // has an employment row
    const char* categServidor;
    const char* situacao;
};

// Listed (category "S" with an employment row), by name: ANA, BRUNO, CARLA,
// DANIEL, EDUARDO, HELENA, IVO. IVO is a pension institutor: listed, but not
// in the servants' view the cards are printed from.
const Pessoa kPessoas[] = {
    {101, "S", 1234567, "ANA CLARA", 12, true, "P", "A"},
    {102, "S", 123456, "BRUNO LIMA", 3, true, "T", "A"},
    {103, "S", 42, "CARLA SOUZA", QVariant(), true, "T", "L"},
    {104, "S", 7654321, "DANIEL REIS", 1, true, "P", "A"},
    {105, "S", 2000001, "EDUARDO PINTO", 0, true, "T", "A"},
    {106, "P", 3000001, "FABIANA PENSIONISTA", 0, false, "", ""},
    {107, "S", 3000002, "GUSTAVO SEM VINCULO", 0, false, "", ""},
    {108, "S", 12345678, "HELENA OITO", 5, true, "P", "A"},
    {109, "S", 9000001, "IVO INSTITUIDOR", 2, true, "I", "B"},
};

// These are the expected list rows in name order. FABIANA is missing (category P) and so is
// GUSTAVO (no employment row).
const QStringList kLista = {"ANA CLARA",     "BRUNO LIMA",  "CARLA SOUZA",    "DANIEL REIS",
                            "EDUARDO PINTO", "HELENA OITO", "IVO INSTITUIDOR"};

// Cards on the page: the page header and the top margin come first.
constexpr double kTopoPrimeiroCartao = 0.5 + 5.556;
// This is the height of one card slot in millimetres. Slot n starts at kTopoPrimeiroCartao + n ×
// kAlturaCartao, so slot 3 spans 185.156 to 244.856 mm, inside the 257 mm page.
constexpr double kAlturaCartao = 59.7;

// Runs an external tool and returns its trimmed standard output. If it has not finished after 60
// seconds, it returns a marker text instead, so a comparison against it fails rather than waits.
QString executar(const QString& programa, const QStringList& argumentos) {
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(60000))
        return QStringLiteral("<<%1 não terminou>>").arg(programa);
    return QString::fromUtf8(processo.readAllStandardOutput()).trimmed();
}

// Each test gets a fresh schema seeded with kPessoas, a shown card window over it, and a temporary
// folder for any PDF it writes.
class CarteiraTest : public teste::TesteComContexto {
protected:
    // Migrations and reference data are applied before the inserts, because the inserts use the
    // tables they create.
    void prepararEsquema(db::Conexao& c) override {
        nucleo::aplicarMigracoes(c);
        app::preencherReferencias(c);
        for (const Pessoa& p : kPessoas) {
            // Birth date is 1980-01-(codigo − 100), so person 103 is born on 03/01/1980. RG and
            // CPF are built from the code too, giving RG103 and 000000103, which the PDF test
            // looks for.
            c.executar(
                QStringLiteral(
                    "INSERT INTO VORK_USUARIOS (CODUSUARIO, CATEGORIA, NUMMATRIC, NOME, VIAATUAL, "
                    "DTNASC, IDENTIDADE, CPF) VALUES (:C, :CAT, :M, :N, :V, :DN, :RG, :CPF)"),
                {{"C", p.codigo},
                 {"CAT", QString::fromLatin1(p.categoria)},
                 {"M", p.matricula},
                 {"N", QString::fromLatin1(p.nome)},
                 {"V", p.via},
                 {"DN", QDate(1980, 1, p.codigo - 100)},
                 {"RG", QStringLiteral("RG%1").arg(p.codigo)},
                 {"CPF", QStringLiteral("000000%1").arg(p.codigo)}});
            // Without an employment row a person is not listed: GUSTAVO has category S but no row
            // here, and he stays out of kLista.
            if (!p.vinculo) continue;
            // Admission date is 2010-03-(codigo − 100), so 101 gives 01/03/2010 and 103 gives
            // 03/03/2010.
            c.executar(QStringLiteral("INSERT INTO VORK_SERVIDORES (CODSERVIDOR, DTADMISSAO, "
                                      "TITELEITOR, CATEGSERVIDOR, "
                                      "SITUACAO, CODCARGO) VALUES (:C, :DA, :T, :CS, :S, :CG)"),
                       {{"C", p.codigo},
                        {"DA", QDate(2010, 3, p.codigo - 100)},
                        {"T", QStringLiteral("TE%1").arg(p.codigo)},
                        {"CS", QString::fromLatin1(p.categServidor)},
                        {"S", QString::fromLatin1(p.situacao)},
                        {"CG", 1}});
        }
    }

    void SetUp() override {
        TesteComContexto::SetUp();
        // When the base setup skipped the test, no window is built.
        if (IsSkipped()) return;
        m_sessao.Perfil = QStringLiteral("A");  // every campus (see ListaSoAUnidadeDaSessao)
        // The window is built after the profile is set. Tests that change the session or the names
        // build a new window to see the change.
        janela = std::make_unique<servants::TFormImpCarteiraServ>(*m_contexto);
        janela->show();
        ASSERT_TRUE(janela->qrServidores().ativo());
        ASSERT_EQ(pasta.isValid(), true);
        pdf = pasta.filePath(QStringLiteral("carteiras.pdf"));
    }
    // The window is destroyed first, while the context and connections it uses still exist.
    void TearDown() override {
        janela.reset();
        TesteComContexto::TearDown();
    }

    // Searches the rows read so far for a name. An unknown name records a failure and returns −1,
    // which makes any model index built from it invalid.
    int linhaDe(const QString& nome) {
        auto& ds = janela->qrServidores();
        const int indice = ds.campo(QStringLiteral("NOME")).indice();
        for (int i = 0; i < ds.linhasLidas(); ++i)
            if (ds.valorNaLinha(i, indice).toString() == nome) return i;
        ADD_FAILURE() << "fora da lista: " << nome.toStdString();
        return -1;
    }
    // Selects exactly these servants, as a click and then Ctrl+clicks
    // would, the last one current.
    void selecionar(const QStringList& nomes) {
        auto* grade = janela->dbgServidores();
        // The first name clears any earlier selection and later names add to it. Rows selects the
        // whole row, and setCurrentIndex also moves the current row, as a click would.
        QItemSelectionModel::SelectionFlags modo = QItemSelectionModel::ClearAndSelect;
        for (const QString& nome : nomes) {
            const QModelIndex i = grade->modelo()->index(linhaDe(nome), 0);
            grade->selectionModel()->setCurrentIndex(i, modo | QItemSelectionModel::Rows);
            modo = QItemSelectionModel::Select;
        }
    }
    QStringList nomesDaLista() {
        QStringList nomes;
        auto& ds = janela->qrServidores();
        for (int i = 0; i < ds.linhasLidas(); ++i)
            nomes << ds.valorNaLinha(i, ds.campo(QStringLiteral("NOME")).indice()).toString();
        return nomes;
    }
    // Plain fields are read straight from the row. Calculated fields such as CODBARRA and DESCRVIA
    // are read by moving the dataset to that row and then back to the row that was current.
    QString naLista(const QString& nome, const QString& campo) {
        auto& ds = janela->qrServidores();
        const int linha = linhaDe(nome);
        if (ds.campo(campo).calculado()) {
            const int atual = ds.linhaAtual();
            ds.irPara(linha);
            QString v = ds.campo(campo).comoTexto();
            ds.irPara(atual);
            return v;
        }
        return ds.valorNaLinha(linha, ds.campo(campo).indice()).toString();
    }
    // Reads VIAATUAL from the database, not from the window's loaded list.
    QVariant via(int codigo) {
        return conexao().valor(
            QStringLiteral("SELECT VIAATUAL FROM VORK_USUARIOS WHERE CODUSUARIO = :C"),
            {{"C", codigo}});
    }
    QString atual() { return janela->qrServidores().campo(QStringLiteral("NOME")).comoTexto(); }

    std::unique_ptr<servants::TFormImpCarteiraServ> janela;
    QTemporaryDir pasta;
    QString pdf;
};

// Column titles are the raw field names. The expected codes and captions match the unit test, and
// CARLA, with no copy, shows only "ª VIA".
TEST_F(CarteiraTest, ListaServidoresPorNomeComCodigoDeBarrasEVia) {
    EXPECT_EQ(janela->windowTitle(), "Cadastro de Usuários");
    EXPECT_EQ(nomesDaLista(), kLista);  // no pensioner, no person without employment row
    auto* modelo = janela->dbgServidores()->modelo();
    QStringList titulos;
    for (int c = 0; c < modelo->columnCount(); ++c)
        titulos << modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"NUMMATRIC", "NOME", "VIAATUAL"}));

    const struct {
        const char* nome;
        const char* codigo;
        const char* descricao;
    } casos[] = {{"ANA CLARA", "2123456712", "12ª VIA"},
                 {"BRUNO LIMA", "2012345603", "3ª VIA"},
                 {"CARLA SOUZA", "2000004200", "ª VIA"},
                 {"HELENA OITO", "2123456780", "5ª VIA"}};
    for (const auto& c : casos) {
        EXPECT_EQ(naLista(c.nome, "CODBARRA"), c.codigo) << c.nome;
        EXPECT_EQ(naLista(c.nome, "DESCRVIA"), QString::fromUtf8(c.descricao)) << c.nome;
    }

    // Choosing a name makes that servant current, and the grid follows.
    janela->cbNome()->setCurrentIndex(linhaDe("DANIEL REIS"));
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice. The signal
    // is emitted by hand with the same row, since the combo's rows follow the list's.
    Q_EMIT janela->cbNome()->activated(linhaDe("DANIEL REIS"));
    EXPECT_EQ(atual(), "DANIEL REIS");
    EXPECT_EQ(janela->dbgServidores()->currentIndex().row(), linhaDe("DANIEL REIS"));
    EXPECT_TRUE(dialogos.vazio());
}

// Accented names sort among their letters, not after "Z"; the name list
// drops down 8 rows.
TEST_F(CarteiraTest, ListaEmOrdemAlfabeticaComNomesAcentuados) {
    // Three names gain an accented capital. A plain byte order would place them after every
    // unaccented name.
    for (const auto& [codigo, nome] :
         {std::pair{102, "ÁUREA LIMA"}, std::pair{105, "ÉDSON PINTO"}, std::pair{108, "ÍRIS OITO"}})
        conexao().executar(
            QStringLiteral("UPDATE VORK_USUARIOS SET NOME = :N WHERE CODUSUARIO = :C"),
            {{"N", QString::fromUtf8(nome)}, {"C", codigo}});
    // The window from SetUp read the old names, so a new one is built to read the renamed rows.
    janela = std::make_unique<servants::TFormImpCarteiraServ>(*m_contexto);
    janela->show();
    EXPECT_EQ(nomesDaLista(), (QStringList{"ANA CLARA", QStringLiteral("ÁUREA LIMA"), "CARLA SOUZA",
                                           "DANIEL REIS", QStringLiteral("ÉDSON PINTO"),
                                           QStringLiteral("ÍRIS OITO"), "IVO INSTITUIDOR"}));
    // The combo's item 1 is ÁUREA, so the combo shares the list's order.
    EXPECT_EQ(janela->cbNome()->itemText(1), QStringLiteral("ÁUREA LIMA"));
    EXPECT_EQ(janela->cbNome()->maxVisibleItems(), 8);
}

// A profile other than "A" lists the servants of the session's campus only.
TEST_F(CarteiraTest, ListaSoAUnidadeDaSessao) {
    // Every servant is on campus 1 except BRUNO and HELENA, who are on 2.
    conexao().executar(QStringLiteral("UPDATE VORK_SERVIDORES SET CODUNIDADE = 1"));
    conexao().executar(QStringLiteral(
        "UPDATE VORK_SERVIDORES SET CODUNIDADE = 2 WHERE CODSERVIDOR IN (102, 108)"));
    // Profile A lists everyone whatever the unit. U with unit 2 lists BRUNO and HELENA, C with
    // unit 1 lists the other five, and an unknown profile X lists nobody.
    const struct {
        const char* perfil;
        int unidade;
        QStringList nomes;
    } casos[] = {
        {"A", 2, kLista},
        {"U", 2, {"BRUNO LIMA", "HELENA OITO"}},
        {"C", 1, {"ANA CLARA", "CARLA SOUZA", "DANIEL REIS", "EDUARDO PINTO", "IVO INSTITUIDOR"}},
        {"X", -1, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.perfil);
        m_sessao.Perfil = QString::fromLatin1(c.perfil);
        m_sessao.CodUnidade = c.unidade;
        // Each case builds a new window after changing the session, so the window reads the new
        // profile and unit.
        janela = std::make_unique<servants::TFormImpCarteiraServ>(*m_contexto);
        janela->show();
        EXPECT_EQ(nomesDaLista(), c.nomes);
        // Recording a copy writes: a read-only session only prints.
        EXPECT_EQ(janela->btnAlteraVia()->isEnabled(), m_sessao.Perfil != QLatin1String("C"));
        // Printing stays enabled for every profile tried, including X with an empty list.
        EXPECT_TRUE(janela->btnImprimir()->isEnabled());
    }
}

// The menu's registry builds the window from the class name as text and hands it back as a plain
// QWidget.
TEST_F(CarteiraTest, MenuCriaAJanelaPeloNomeDaClasse) {
    nucleo::RegistroJanelas registro;
    servants::registrarJanelasServidores(registro);
    std::unique_ptr<QWidget> criada(registro.criar("TFormImpCarteiraServ", *m_contexto));
    EXPECT_NE(qobject_cast<servants::TFormImpCarteiraServ*>(criada.get()), nullptr);
}

TEST_F(CarteiraTest, AlteraViaSomaUmaViaAExatamenteOsSelecionados) {
    selecionar({"BRUNO LIMA", "CARLA SOUZA", "HELENA OITO"});
    janela->btnAlteraVia()->click();
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('\n').toStdString();

    // BRUNO goes from 3 to 4, CARLA from no copy to 1, and HELENA from 5 to 6. The other six keep
    // their values, including FABIANA and GUSTAVO, who are not listed.
    const QHash<int, QVariant> esperadas = {{101, 12}, {102, 4}, {103, 1}, {104, 1}, {105, 0},
                                            {106, 0},  {107, 0}, {108, 6}, {109, 2}};
    for (auto it = esperadas.constBegin(); it != esperadas.constEnd(); ++it)
        EXPECT_EQ(via(it.key()).toInt(), it.value().toInt()) << it.key();

    // The list was read again: nothing selected, first by name current, new copies shown.
    auto* grade = janela->dbgServidores();
    EXPECT_TRUE(grade->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(atual(), "ANA CLARA");
    EXPECT_EQ(grade->modelo()->data(grade->modelo()->index(linhaDe("BRUNO LIMA"), 2)).toString(),
              "4");
    EXPECT_EQ(naLista("CARLA SOUZA", "DESCRVIA"), QString::fromUtf8("1ª VIA"));
    EXPECT_EQ(naLista("HELENA OITO", "CODBARRA"), "2123456780");
    // The recording leaves no transaction open on the main connection.
    EXPECT_FALSE(m_dm->ADOConnecOracle().emTransacao());
}

TEST_F(CarteiraTest, AlteraViaQueFalhaNaoAlteraNenhumaEAvisa) {
    // A second person of category "S" with BRUNO's matriculation: the new-copy
    // operation refuses an ambiguous matriculation.
    conexao().executar(
        QStringLiteral("INSERT INTO VORK_USUARIOS (CODUSUARIO, CATEGORIA, NUMMATRIC, NOME) "
                       "VALUES (120, 'S', 123456, 'BRUNO DUPLICADO')"));
    // This is the connection the window writes on, which other windows share.
    db::Conexao& principal = m_dm->ADOConnecOracle();
    const QString falha = QStringLiteral(
        "Não foi possível registrar a nova via da carteira de BRUNO LIMA "
        "(matrícula 0123456). Nenhuma via foi alterada.");

    // The test runs once on an idle connection and once inside another window's open transaction.
    // The failure must undo the batch the same way in both runs.
    for (const bool outraEdicao : {false, true}) {
        SCOPED_TRACE(outraEdicao ? "com a transação de outra janela" : "sem transação aberta");
        dialogos.limpar();
        // Another window editing on the shared connection holds a transaction.
        if (outraEdicao) {
            // The test opens this transaction level itself, and in the second run it confirms the
            // level later.
            principal.iniciarNivel();
            principal.executar(QStringLiteral(
                "UPDATE VORK_USUARIOS SET NOME = 'EDUARDO PINTO JR' WHERE CODUSUARIO = 105"));
        }
        selecionar(
            {"ANA CLARA", "BRUNO LIMA"});  // ANA's copy is recorded first, then BRUNO's fails
        janela->btnAlteraVia()->click();
        // Exactly one error dialog is shown, naming BRUNO with his matriculation padded to seven
        // digits.
        ASSERT_EQ(dialogos.textos(Tipo::Erro).size(), 1);
        EXPECT_TRUE(dialogos.textos(Tipo::Erro).at(0).startsWith(falha))
            << dialogos.textos().at(0).toStdString();
        // ANA's copy, written before BRUNO's failed, is back at 12, so no part of the batch
        // remains.
        EXPECT_EQ(
            principal
                .valor(QStringLiteral("SELECT VIAATUAL FROM VORK_USUARIOS WHERE CODUSUARIO = 101"))
                .toInt(),
            12);
        EXPECT_EQ(
            principal
                .valor(QStringLiteral("SELECT VIAATUAL FROM VORK_USUARIOS WHERE CODUSUARIO = 102"))
                .toInt(),
            3);
        // The user can try again: the selection stays.
        EXPECT_EQ(janela->dbgServidores()->linhasSelecionadas(), (QList<int>{0, 1}));
        if (outraEdicao) {
            // The other window's transaction is intact and still its own to end.
            EXPECT_TRUE(principal.emTransacao());
            EXPECT_EQ(
                principal
                    .valor(QStringLiteral("SELECT NOME FROM VORK_USUARIOS WHERE CODUSUARIO = 105"))
                    .toString(),
                "EDUARDO PINTO JR");
            // A selection that succeeds inside it is recorded with it.
            selecionar({"ANA CLARA"});
            janela->btnAlteraVia()->click();
            // The count is still one, because this click succeeded without a new error.
            EXPECT_EQ(dialogos.textos(Tipo::Erro).size(), 1);
            EXPECT_TRUE(principal.emTransacao());
            // Only after the other window's level is confirmed is ANA's new copy, 12 to 13, read
            // back together with that window's edit.
            principal.confirmarNivel();
            EXPECT_EQ(via(101).toInt(), 13);
            EXPECT_EQ(
                conexao()
                    .valor(QStringLiteral("SELECT NOME FROM VORK_USUARIOS WHERE CODUSUARIO = 105"))
                    .toString(),
                "EDUARDO PINTO JR");
        } else {
            EXPECT_FALSE(principal.emTransacao());
        }
    }
}

// With nothing selected, both buttons return without a dialog, a PDF or a database write.
TEST_F(CarteiraTest, SemSelecaoNadaAcontece) {
    // Output goes to this file. The preview path without a file is tested in
    // VisualizacaoMostraOsCartoesESalvaPdf.
    janela->exibicao().defineArquivoPdf(pdf);
    janela->dbgServidores()->clearSelection();
    janela->btnImprimir()->click();
    janela->btnAlteraVia()->click();
    EXPECT_EQ(dialogos.textos(), QStringList{});
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(via(101).toInt(), 12);
}

// Six cards at four per page give two JIS B5 pages of 182 × 257 mm. Matriculations 42, 123456,
// 1234567 and 2000001 fill page 0, and 7654321 and 12345678 go to page 1.
TEST_F(CarteiraTest, CartoesEmJisB5QuatroPorPaginaEmOrdemDeMatricula) {
    janela->exibicao().defineArquivoPdf(pdf);
    // Selected in name order; printed in matriculation order.
    selecionar(
        {"HELENA OITO", "ANA CLARA", "BRUNO LIMA", "CARLA SOUZA", "DANIEL REIS", "EDUARDO PINTO"});
    // The selection is saved to check that printing leaves it unchanged.
    const QList<int> selecao = janela->dbgServidores()->linhasSelecionadas();
    janela->btnImprimir()->click();
    ASSERT_TRUE(dialogos.vazio()) << dialogos.textos().join('\n').toStdString();
    ASSERT_TRUE(QFile::exists(pdf));

    std::vector<relatorio::teste::PaginaPdf> paginas;
    const auto palavras = relatorio::teste::palavrasPdf(pdf, &paginas);
    ASSERT_EQ(paginas.size(), 2u);
    for (const auto& p : paginas) {
        EXPECT_NEAR(p.largura, 182.0, 0.5);
        EXPECT_NEAR(p.altura, 257.0, 0.5);
    }
    // Each card's matriculation line: page, card slot, value, copy caption.
    const struct {
        const char* primeiroNome;
        const char* matricula;
        const char* via;
        int pagina, posicao;
    } cartoes[] = {{"CARLA", "0000042", "ª", 0, 0},   {"BRUNO", "0123456", "3ª", 0, 1},
                   {"ANA", "1234567", "12ª", 0, 2},   {"EDUARDO", "2000001", "0ª", 0, 3},
                   {"DANIEL", "7654321", "1ª", 1, 0}, {"HELENA", "12345678", "5ª", 1, 1}};
    // rotulos.at(i) is paired with cartoes[i], so the labels must come back in card order.
    const auto rotulos = relatorio::teste::encontrar(palavras, QStringLiteral("MATRÍCULA"));
    ASSERT_EQ(rotulos.size(), 6u);
    for (std::size_t i = 0; i < std::size(cartoes); ++i) {
        const auto& c = cartoes[i];
        SCOPED_TRACE(c.primeiroNome);
        // For example, EDUARDO is in slot 3: his card top is 6.056 + 3 × 59.7 = 185.156 mm, and
        // his label must lie below that and above 244.856 mm.
        const double topoCartao = kTopoPrimeiroCartao + c.posicao * kAlturaCartao;
        const PalavraPdf& rotulo = rotulos.at(i);
        EXPECT_EQ(rotulo.pagina, c.pagina);
        EXPECT_GT(rotulo.topo, topoCartao);
        EXPECT_LT(rotulo.base, topoCartao + kAlturaCartao);
        // 91 mm is half the 182 mm page width.
        EXPECT_GT(rotulo.esquerda, 91.0);  // the labels are on the right half

        const auto valores =
            relatorio::teste::encontrar(palavras, QString::fromLatin1(c.matricula));
        // Each matriculation text appears once, so a repeated or missing card fails here.
        ASSERT_EQ(valores.size(), 1u);
        EXPECT_EQ(valores[0].pagina, c.pagina);
        EXPECT_NEAR(valores[0].topo, rotulo.topo, 0.3);  // same line
        EXPECT_GT(valores[0].esquerda, rotulo.direita);  // beside its label

        const auto nomes =
            relatorio::teste::encontrar(palavras, QString::fromLatin1(c.primeiroNome));
        ASSERT_EQ(nomes.size(), 1u);
        EXPECT_EQ(nomes[0].pagina, c.pagina);
        EXPECT_LT(nomes[0].direita, 91.0);  // the name is on the left half, below the labels' top
        // A name more than 20 mm below the label line is in the card's lower part.
        EXPECT_GT(nomes[0].topo, rotulo.topo + 20);
        EXPECT_LT(nomes[0].base, topoCartao + kAlturaCartao);

        // The copy caption ends the matriculation line.
        bool achouVia = false;
        for (const PalavraPdf& p : palavras) {
            if (p.pagina == c.pagina && p.texto == QString::fromUtf8(c.via) &&
                std::abs(p.topo - rotulo.topo) < 1.5 && p.esquerda > valores[0].direita)
                achouVia = true;
        }
        EXPECT_TRUE(achouVia) << c.via;
    }
    // Values of one card, formatted; the situation's description.
    const QString texto = relatorio::teste::textoPdf(pdf);
    // The documents and dates belong to CARLA (code 103). 01/03/2010 is ANA's admission date.
    for (const char* esperado : {"RG103", "000000103", "TE103", "01/03/2010", "03/03/2010",
                                 "03/01/1980", "LICENCIADO", "ATIVO", "DT. ADMIS.", "DT. NASC.",
                                 "R.G.", "CPF.", "TIT. ELEIT.", "SITUAÇÃO", "PROFESSOR EBTT"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;

    // Afterwards the highest matriculation printed is current and the selection is as it was.
    EXPECT_EQ(atual(), "HELENA OITO");
    EXPECT_EQ(janela->dbgServidores()->linhasSelecionadas(), selecao);
}

TEST_F(CarteiraTest, CodigoDeBarrasImpressoEhLidoDeVolta) {
    janela->exibicao().defineArquivoPdf(pdf);
    selecionar({"ANA CLARA", "BRUNO LIMA", "CARLA SOUZA", "HELENA OITO"});
    janela->btnImprimir()->click();
    ASSERT_TRUE(dialogos.vazio()) << dialogos.textos().join('\n').toStdString();
    // RH_GUARDAR_PDF names a folder that keeps the card page (a picture for the documentation).
    if (const QString guardar = qEnvironmentVariable("RH_GUARDAR_PDF"); !guardar.isEmpty())
        QFile::copy(pdf, guardar + QStringLiteral("/carteiras.pdf"));
    // With -singlefile, pdftoppm adds ".png" to this prefix, which is why the check uses png +
    // ".png".
    const QString png = pasta.filePath(QStringLiteral("pagina"));
    executar(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
              QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
              QStringLiteral("-l"), QStringLiteral("1"), pdf, png});
    ASSERT_TRUE(QFile::exists(png + ".png"));

    // Cut one card at a time, so that each image holds one code.
    const QImage pagina(png + ".png");
    ASSERT_FALSE(pagina.isNull());
    // At 300 dpi there are about 11.811 pixels per millimetre. Slot 0 starts at int(6.056 ×
    // 11.811) = 71 px, and each crop is int(59.7 × 11.811) = 705 px high.
    const double pixelsPorMm = 300 / 25.4;
    const char* esperados[] = {"2000004200", "2012345603", "2123456712",
                               "2123456780"};  // by matriculation
    for (int i = 0; i < 4; ++i) {
        // Each crop spans the full page width and one slot's height, so no image holds two codes.
        const int topo = int((kTopoPrimeiroCartao + i * kAlturaCartao) * pixelsPorMm);
        const QString recorte = pasta.filePath(QStringLiteral("cartao%1.png").arg(i));
        ASSERT_TRUE(
            pagina.copy(0, topo, pagina.width(), int(kAlturaCartao * pixelsPorMm)).save(recorte));
        // zbarimg with --raw and -q prints only the decoded text. Code 39 is enabled by name.
        EXPECT_EQ(
            executar(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                                 QStringLiteral("-Scode39.enable=1"), recorte}),
            QString::fromLatin1(esperados[i]))
            << "cartão " << i;
    }
}

// Without an output file, printing hands the preview window to the executor's interceptor. The
// interceptor records the page count, plans the answer to the save dialog and saves the PDF
// itself.
TEST_F(CarteiraTest, VisualizacaoMostraOsCartoesESalvaPdf) {
    selecionar({"DANIEL REIS", "ANA CLARA"});
    int paginas = -1;
    executor.defineInterceptador([&](QWidget& w) {
        auto* previa = qobject_cast<relatorio::JanelaVisualizacao*>(&w);
        if (!previa) {
            ADD_FAILURE() << "não é a visualização";
            return 0;
        }
        paginas = previa->quantidadePaginas();
        dialogos.planejarArquivo(pdf);
        previa->salvarPdf();
        return 0;
    });
    janela->btnImprimir()->click();
    // Two cards fit on one page.
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(dialogos.textos(Tipo::SalvarArquivo), QStringList{"Salvar como PDF"});
    const QString texto = relatorio::teste::textoPdf(pdf);
    // ANA (1234567) comes before DANIEL (7654321) in matriculation order, and DANIEL, printed
    // last, ends up current.
    EXPECT_LT(texto.indexOf("ANA CLARA"), texto.indexOf("DANIEL REIS"));
    EXPECT_EQ(atual(), "DANIEL REIS");
}

// IVO alone gives the warning and no PDF. With BRUNO also selected, the warning counts 1 of 2 and
// one card is printed.
TEST_F(CarteiraTest, InstituidorListadoNaoTemCartaoEOUsuarioEhAvisado) {
    janela->exibicao().defineArquivoPdf(pdf);
    const QString ivo = QStringLiteral(
        "IVO INSTITUIDOR (matrícula 9000001): a categoria INSTITUIDOR DE PENSÃO não tem carteira "
        "funcional.");
    selecionar({"IVO INSTITUIDOR"});
    janela->btnImprimir()->click();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"O servidor selecionado ficou sem carteira:\n" + ivo});
    EXPECT_FALSE(QFile::exists(pdf));

    dialogos.limpar();
    selecionar({"IVO INSTITUIDOR", "BRUNO LIMA"});
    janela->btnImprimir()->click();
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{"1 dos 2 servidores selecionados ficou sem carteira:\n" + ivo});
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(
        relatorio::teste::encontrar(relatorio::teste::palavrasPdf(pdf), QStringLiteral("MATRÍCULA"))
            .size(),
        1u);
}

TEST_F(CarteiraTest, ImpressaoPelaConexaoConfiguradaDasCarteiras) {
    janela->exibicao().defineArquivoPdf(pdf);
    // The card connection is switched away from the main one. The existing window uses it without
    // being rebuilt, as the pointer comparison shows.
    m_config.carteiraUsaBancoPrincipal = false;
    m_config.carteira = banco().configuracao();
    EXPECT_NE(&janela->conexaoImpressao(), &m_dm->ADOConnecOracle());
    selecionar({"ANA CLARA"});
    janela->btnImprimir()->click();
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('\n').toStdString();
    EXPECT_TRUE(relatorio::teste::textoPdf(pdf).contains("ANA CLARA"));
}

// A SQLite file in the empty temporary folder has none of the tables. Reading the card data fails
// with one error, no PDF is written, and ANA, row 0, stays selected.
TEST_F(CarteiraTest, ConexaoDasCarteirasSemOsDadosExplicaENaoImprime) {
    m_config.carteiraUsaBancoPrincipal = false;
    m_config.carteira = db::ConfiguracaoConexao{};
    m_config.carteira.banco = pasta.filePath(QStringLiteral("vazio.sqlite"));
    janela->exibicao().defineArquivoPdf(pdf);
    selecionar({"ANA CLARA"});
    janela->btnImprimir()->click();
    ASSERT_EQ(dialogos.textos(Tipo::Erro).size(), 1);
    EXPECT_TRUE(dialogos.textos(Tipo::Erro)
                    .at(0)
                    .startsWith("Não foi possível ler os dados das carteiras.\n"));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(janela->dbgServidores()->linhasSelecionadas(), QList<int>{0});
}

}  // namespace
