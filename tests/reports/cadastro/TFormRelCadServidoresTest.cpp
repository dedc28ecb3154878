// The general servant list printed to PDF and read back with poppler: the
// six layouts, the unit break, titles, captions and the running count.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

#include "nucleo/RegistroJanelas.h"
#include "platform/ui/ComboLista.h"
#include "reports/base/FixtureRelatorios.h"
#include "reports/cadastro/JanelasRelatorios.h"
#include "reports/cadastro/TFormRelCadServidores.h"
#include "support/PdfTexto.h"

namespace rh::teste {
namespace {

using reports::TFormRelCadServidores;
using Tipo = DialogosRoteirizados::Tipo;

using ::rh::relatorio::teste::normal;

// Each test prints the general servant list through the window's print button and reads the PDF
// back as text and as positioned words, then compares what it finds with queries on the same view.
// The six rows of layouts() drive most loops. Each row gives a type, its expected title, the
// headings that must and must not appear, the page orientation, a width for ordensPorPagina, and
// whether that layout always starts a new page per unit. lista, sequencias and ate turn query
// results into the ORD numbering expected on each page. The remaining tests cover the unit break's
// ordering, a single chosen unit ordered by matriculation, printing with no type chosen, export,
// pensioners and menu registration.
struct Layout {
    // Set on the window with escolherTipo before each print.
    TFormRelCadServidores::Tipo tipo;
    const char* titulo;
    // Each heading must appear somewhere in the first page's normalised text.
    QStringList colunas;
    // Checked with a space on each side, so a heading counts as present only as a whole
    // space-bounded word.
    QStringList ausentes;
    // The first page's width is expected to be 297 when true and 210 otherwise, within 1.
    bool paisagem;
    // Passed unchanged to ordensPorPagina when the ORD numbers are read back.
    double larguraOrd;
    // When true, the layout starts a new page and restarts numbering at each unit even without the
    // break option, and the "Unidade:" caption is allowed.
    bool paginaPorUnidadeSempre;
};

// The headings shared by the two wide layouts; ClasseNivelPadrao adds CLASSE, NÍVEL and PADRÃO to
// them.
const QStringList kColunasCompletas = {
    "NOME DO SERVIDOR", "SIAPE", "ENDEREÇO", "BAIRRO",   "CIDADE", "UF",      "CEP",
    "TELEFONE",         "CAR",   "C.H.",     "DT.ADMIS", "CPF",    "UNIDADE", "SITUAÇÃO"};

// Built once on first call and returned by reference, so every test iterates the same six rows in
// the same order.
const QList<Layout>& layouts() {
    static const QList<Layout> l = {
        {TFormRelCadServidores::ClasseNivelPadrao,
         "RELAÇÃO DOS SERVIDORES - TODAS AS UNIDADES",
         kColunasCompletas + QStringList{"CLASSE", "NÍVEL", "PADRÃO"},
         {"MATRÍCULA"},
         false,
         5,
         false},
        {TFormRelCadServidores::Completa,
         "RELAÇÃO DOS SERVIDORES - TODAS AS UNIDADES",
         kColunasCompletas,
         {"CLASSE", "NÍVEL", "PADRÃO", "MATRÍCULA"},
         true,
         7,
         false},
        {TFormRelCadServidores::Resumida,
         "RELAÇÃO DOS SERVIDORES - TODAS AS UNIDADES",
         {"NOME DO SERVIDOR", "MATRÍCULA"},
         {"ASSINATURA", "SIAPE", "EMAIL"},
         false,
         10,
         false},
        {TFormRelCadServidores::ComAssinatura,
         "RELAÇÃO DOS SERVIDORES - TODAS AS UNIDADES",
         {"NOME DO SERVIDOR", "MATRÍCULA", "ASSINATURA"},
         {"SIAPE"},
         false,
         10,
         false},
        {TFormRelCadServidores::Email,
         "RELAÇÃO DE EMAIL - TODAS AS UNIDADES",
         {"NOME DO SERVIDOR", "MATRÍCULA", "EMAIL CORPORATIVO", "EMAIL ALTERNATIVO"},
         {"SIAPE", "CARGA"},
         true,
         10,
         true},
        {TFormRelCadServidores::CargaHoraria,
         "RELATÓRIO DE CARGA HORÁRIA TODAS AS UNIDADES",
         {"NOME DO SERVIDOR", "MATRÍCULA", "CARGA HORÁRIA"},
         {"SIAPE", "EMAIL"},
         false,
         10,
         true},
    };
    return l;
}

class RelatorioGeral : public FixtureRelatorios {
protected:
    void SetUp() override {
        FixtureRelatorios::SetUp();
        // If the base skipped or failed fatally, no window is built, and gtest then does not run
        // the test body.
        if (IsSkipped() || HasFatalFailure()) return;
        janela = std::make_unique<TFormRelCadServidores>(contexto());
        janela->show();
    }
    void TearDown() override {
        // The window was built from the base's contexto(), so it is destroyed before the base
        // teardown runs.
        janela.reset();
        FixtureRelatorios::TearDown();
    }
    // Delegates to imprimirPeloBotao with the window's print button and returns the path it gives
    // back. Each call needs a distinct file name, or the earlier PDF is overwritten.
    QString imprimir(const QString& nome) {
        return imprimirPeloBotao(janela->botaoImprimir(), nome);
    }
    // Runs the query on the fixture connection and collects column 0 as strings, in row order; no
    // rows gives an empty list.
    QStringList lista(const QString& sql) {
        QStringList r;
        auto q = conexao().executar(sql);
        while (q.next()) r << q.value(0).toString();
        return r;
    }
    // Sizes of the runs of equal values, in order.
    static QList<int> sequencias(const QStringList& valores) {
        QList<int> r;
        for (int i = 0; i < valores.size(); ++i) {
            if (i == 0 || valores.at(i) != valores.at(i - 1)) r << 0;
            ++r.last();
        }
        return r;
    }
    // ate(3) gives {1,2,3}; ate(0) gives an empty list.
    static QList<int> ate(int n) {
        QList<int> r;
        for (int i = 1; i <= n; ++i) r << i;
        return r;
    }
    // The shared FROM and WHERE for the tests' own queries, which drop situation 'F'. It ends in a
    // space so that "ORDER BY" can be appended directly.
    static constexpr const char* kPadrao =
        "FROM VORK_VW_SERVIDORES_COM_PENS WHERE SITUACAO <> 'F' ";

    std::unique_ptr<TFormRelCadServidores> janela;
};

TEST_F(RelatorioGeral, SeisTiposSemQuebraComTitulosColunasLegendasENumeracao) {
    // Read once; the ministry check below is skipped when this value is empty.
    const QString ministerio =
        conexao().valor("SELECT NOMEMINISTERIO FROM VORK_UNIDADES WHERE CODUNIDADE = 1").toString();
    const QStringList unidadesPorNome =
        lista(QStringLiteral("SELECT UNIDADE ") + kPadrao + "ORDER BY " + alfabetica("NOME"));
    const int total = int(unidadesPorNome.size());
    // The fixture must have more than 40 rows in the view for this test to go on.
    ASSERT_GT(total, 40);
    for (const Layout& l : layouts()) {
        SCOPED_TRACE(l.titulo);
        janela->escolherTipo(l.tipo);
        // Named by type, so the six prints write six separate files.
        const QString pdf = imprimir(QStringLiteral("tipo%1.pdf").arg(int(l.tipo)));
        // RH_GUARDAR_PDF names a folder that keeps the six PDFs (pictures for the documentation).
        if (const QString guardar = qEnvironmentVariable("RH_GUARDAR_PDF"); !guardar.isEmpty())
            QFile::copy(pdf,
                        guardar + QStringLiteral("/relatorio-geral-tipo%1.pdf").arg(int(l.tipo)));
        const QStringList paginas = relatorio::teste::paginasTextoPdf(pdf);
        ASSERT_FALSE(paginas.isEmpty());
        const QString primeira = normal(paginas.first());
        EXPECT_TRUE(primeira.contains(QString::fromUtf8(l.titulo))) << primeira.toStdString();
        if (!ministerio.isEmpty()) {
            EXPECT_TRUE(primeira.contains(normal(ministerio)));
        }
        for (const QString& legenda :
             {QStringLiteral("Categoria: TODAS AS CATEGORIAS (EXCETO PENSIONISTAS)"),
              QStringLiteral("Situação: << TODAS AS SITUAÇÕES >>"), QStringLiteral("Sexo: Ambos"),
              QStringLiteral("ORD"), QStringLiteral("Data:"), QStringLiteral("Pág.: 1")})
            EXPECT_TRUE(primeira.contains(legenda)) << legenda.toStdString();
        for (const QString& c : l.colunas) EXPECT_TRUE(primeira.contains(c)) << c.toStdString();
        for (const QString& c : l.ausentes)
            EXPECT_FALSE(primeira.contains(QLatin1Char(' ') + c + QLatin1Char(' ')))
                << c.toStdString();
        // Fails only when a layout without an always-on unit break shows "Unidade:".
        EXPECT_FALSE(primeira.contains(QStringLiteral("Unidade:")) && !l.paginaPorUnidadeSempre);

        std::vector<relatorio::teste::PaginaPdf> medidas;
        relatorio::teste::palavrasPdf(pdf, &medidas);
        EXPECT_NEAR(medidas.front().largura, l.paisagem ? 297 : 210, 1);

        const QList<QList<int>> ordens = ordensPorPagina(pdf, l.larguraOrd);
        if (!l.paginaPorUnidadeSempre) {
            // One list in name order, numbered 1 to n across the pages.
            QList<int> todas;
            for (const auto& p : ordens) todas += p;
            // The pages joined together must number 1..total with no gap or repeat. For example,
            // 45 rows must read 1 to 45 across all pages.
            EXPECT_EQ(todas, ate(total));
        } else {
            // A page for every change of unit in name order, counting from 1 on each.
            const QList<int> runs = sequencias(unidadesPorNome);
            ASSERT_EQ(ordens.size(), runs.size());
            for (int i = 0; i < runs.size(); ++i)
                EXPECT_EQ(ordens.at(i), ate(runs.at(i))) << "página " << i + 1;
        }
    }
    // Checked once, after all six prints, so an error from any layout fails the test.
    EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty())
        << dialogos.textos().join('\n').toStdString();
}

// The layouts with many columns print the words of places and situations
// whole inside their own columns (the engine cuts only a word wider than its
// column) and keep every column inside the printable width.
TEST_F(RelatorioGeral, LugaresESituacoesInteirosNasSuasColunas) {
    using relatorio::teste::PalavraPdf;
    // Each printed heading paired with the view column whose values must fit under it.
    const struct {
        const char* titulo;
        const char* campo;
    } colunas[] = {{"BAIRRO", "BAIRRO"},
                   {"CIDADE", "CIDADE"},
                   {"UNIDADE", "UNIDADE"},
                   {"SITUAÇÃO", "SITUACAOSERVIDOR"}};
    for (const auto tipo :
         {TFormRelCadServidores::ClasseNivelPadrao, TFormRelCadServidores::Completa}) {
        SCOPED_TRACE(int(tipo));
        janela->escolherTipo(tipo);
        const QString pdf = imprimir(QStringLiteral("colunas%1.pdf").arg(int(tipo)));
        std::vector<relatorio::teste::PaginaPdf> medidas;
        const auto palavras = relatorio::teste::palavrasPdf(pdf, &medidas);
        // The printable limit is the page width minus 10. Every word may pass it by at most 0.2.
        const double margemDireita = medidas.front().largura - 10;
        // The column titles, left to right: the line of "ORD" on the first page.
        const auto ord = relatorio::teste::encontrar(palavras, QStringLiteral("ORD"));
        ASSERT_FALSE(ord.empty());
        std::vector<PalavraPdf> titulos;
        for (const PalavraPdf& p : palavras) {
            // The heading line is every first-page word whose top lies within 0.5 of ORD's top.
            if (p.pagina == 0 && std::abs(p.topo - ord.front().topo) < 0.5) titulos.push_back(p);
            // Checked for every word on every page, not only for headings.
            EXPECT_LE(p.direita, margemDireita + 0.2) << p.texto.toStdString();
        }
        // Sorted left to right, so the next element is the heading of the column to the right.
        std::sort(titulos.begin(), titulos.end(),
                  [](const PalavraPdf& a, const PalavraPdf& b) { return a.esquerda < b.esquerda; });
        for (const auto& coluna : colunas) {
            const auto titulo = std::find_if(
                titulos.begin(), titulos.end(),
                [&](const PalavraPdf& p) { return p.texto == QString::fromUtf8(coluna.titulo); });
            ASSERT_NE(titulo, titulos.end()) << coluna.titulo;
            // A column runs from its heading's left edge (less 0.2 of slack) to the next heading's
            // left edge, or to the right margin for the last column.
            const double inicio = titulo->esquerda - 0.2;
            const double fim =
                std::next(titulo) == titulos.end() ? margemDireita : std::next(titulo)->esquerda;
            QStringList esperadas;
            // Every distinct value is split on spaces, and each word must appear whole at least
            // once below the heading line and inside the column. Because the page is not checked,
            // a match on any page counts.
            for (const QString& valor :
                 lista(QStringLiteral("SELECT DISTINCT %1 ").arg(coluna.campo) + kPadrao))
                esperadas += valor.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Words shared by several values are checked only once.
            esperadas.removeDuplicates();
            for (const QString& palavra : esperadas) {
                const bool inteira =
                    std::any_of(palavras.begin(), palavras.end(), [&](const PalavraPdf& p) {
                        return p.texto == palavra && p.topo > ord.front().base &&
                               p.esquerda >= inicio && p.direita <= fim;
                    });
                EXPECT_TRUE(inteira) << coluna.titulo << ": " << palavra.toStdString();
            }
        }
    }
}

// With the break option on, every layout must give one page per unit, with a "Unidade: " caption
// and numbering that restarts at 1.
TEST_F(RelatorioGeral, QuebraPorUnidadeUmaPaginaPorUnidadeNumeracaoReiniciando) {
    janela->quebraPorUnidade().setChecked(true);
    for (const Layout& l : layouts()) {
        SCOPED_TRACE(l.titulo);
        janela->escolherTipo(l.tipo);
        const QString pdf = imprimir(QStringLiteral("quebra%1.pdf").arg(int(l.tipo)));
        // Campuses and names in alphabetical order.
        const bool carga = l.tipo == TFormRelCadServidores::CargaHoraria;
        const QString ordem =
            alfabetica("UNIDADE") + (carga ? ", CARGAHORARIA, " : ", ") + alfabetica("NOME");
        ASSERT_TRUE(janela->ultimoComando());
        const QString sql = janela->ultimoComando()->sql;
        // The expected statement names the name column through the view in every layout except
        // carga horária.
        EXPECT_TRUE(
            sql.endsWith(" ORDER BY " + alfabetica("UNIDADE") +
                         (carga ? QString(", CARGAHORARIA, " + alfabetica("NOME"))
                                : QString(", " + alfabetica("VORK_VW_SERVIDORES_COM_PENS.NOME")))))
            << sql.toStdString();
        // Queried in the same order as the report, so the runs line up with its pages.
        const QStringList unidades =
            lista(QStringLiteral("SELECT UNIDADE ") + kPadrao + "ORDER BY " + ordem);
        const QList<int> runs = sequencias(unidades);
        // removeDuplicates keeps first occurrences, so siglas.at(i) is the unit of page i. This
        // holds because sorting by unit keeps each unit in a single run.
        QStringList siglas = unidades;
        siglas.removeDuplicates();

        const QStringList paginas = relatorio::teste::paginasTextoPdf(pdf);
        const QList<QList<int>> ordens = ordensPorPagina(pdf, l.larguraOrd);
        ASSERT_EQ(paginas.size(), runs.size());
        for (int i = 0; i < runs.size(); ++i) {
            EXPECT_TRUE(normal(paginas.at(i)).contains(QStringLiteral("Unidade: ") + siglas.at(i)))
                << "página " << i + 1;
            EXPECT_EQ(ordens.at(i), ate(runs.at(i))) << "página " << i + 1;
        }
        // The ordering is put back for the next print.
        EXPECT_EQ(janela->comboOrdem().currentText(), QStringLiteral("Nome"));
    }
    // Without the option again: one list by name, no unit heads.
    janela->quebraPorUnidade().setChecked(false);
    janela->escolherTipo(TFormRelCadServidores::Completa);
    const QString pdf = imprimir(QStringLiteral("depois.pdf"));
    EXPECT_TRUE(janela->ultimoComando()->sql.endsWith("\n ORDER BY " + alfabetica("NOME")));
    EXPECT_FALSE(relatorio::teste::textoPdf(pdf).contains(QStringLiteral("Unidade:")));
}

// With unit 2 chosen and ordering by matriculation, the statement sorts by unit and then by
// NUMMATRIC, and the title and caption carry that unit's sigla.
TEST_F(RelatorioGeral, QuebraComOrdemPorMatriculaEUnidadeEscolhida) {
    const QString sigla =
        conexao().valor("SELECT SIGLA FROM VORK_UNIDADES WHERE CODUNIDADE = 2").toString();
    janela->quebraPorUnidade().setChecked(true);
    janela->comboOrdem().setCurrentText(QStringLiteral("Matrícula"));
    ASSERT_TRUE(janela->lookupUnidade().defineChave(2));
    janela->escolherTipo(TFormRelCadServidores::Resumida);
    const QString texto =
        normal(relatorio::teste::textoPdf(imprimir(QStringLiteral("matricula.pdf"))));
    EXPECT_TRUE(janela->ultimoComando()->sql.endsWith(" ORDER BY " + alfabetica("UNIDADE") +
                                                      ", VORK_VW_SERVIDORES_COM_PENS.NUMMATRIC"));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELAÇÃO DOS SERVIDORES - ") + sigla));
    EXPECT_TRUE(texto.contains(QStringLiteral("Unidade: ") + sigla));
    // Matriculations in ascending order on the page.
    QList<qlonglong> impressas;
    // Any seven-digit number starting with 1 is taken as a printed matriculation. The list must be
    // non-empty and already ascending.
    for (const auto& m : QRegularExpression(QStringLiteral("\\b(1\\d{6})\\b")).globalMatch(texto))
        impressas << m.captured(1).toLongLong();
    QList<qlonglong> ordenadas = impressas;
    std::sort(ordenadas.begin(), ordenadas.end());
    EXPECT_FALSE(impressas.isEmpty());
    EXPECT_EQ(impressas, ordenadas);
    // The chosen ordering is still selected after printing.
    EXPECT_EQ(janela->comboOrdem().currentText(), QStringLiteral("Matrícula"));
}

// Printing with no type chosen shows only the information message, opens no preview and runs no
// statement.
TEST_F(RelatorioGeral, SemTipoEscolhidoNadaImprime) {
    QTest::mouseClick(&janela->botaoImprimir(), Qt::LeftButton);
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              QStringList{QStringLiteral("TIPO DO RELATÓRIO NÃO SELECIONADO")});
    EXPECT_EQ(previasAbertas(), 0);
    EXPECT_FALSE(janela->ultimoComando());
}

TEST_F(RelatorioGeral, ExportarEntregaTodasAsColunasSemPedirTipo) {
    QTest::mouseClick(&janela->botaoExportar(), Qt::LeftButton);
    // Export needs no type: it runs exactly once, and its first row must have 52 columns,
    // including the names listed.
    ASSERT_EQ(exportacao.vezes, 1);
    ASSERT_FALSE(exportacao.linhas.isEmpty());
    const QStringList colunas = exportacao.linhas.first().keys();
    EXPECT_EQ(colunas.size(), 52);
    for (const char* c :
         {"NUMMATRIC", "EMAIL_ALTERNATIVO", "TIPOSANGUINEO", "CLASSE", "PADRAO", "NIVEL"})
        EXPECT_TRUE(colunas.contains(QString::fromLatin1(c))) << c;
    EXPECT_TRUE(dialogos.vazio());
}

TEST_F(RelatorioGeral, PensionistasNoLayoutDeServidores) {
    // The pensioner category is printed in the servants' Completa layout, with the category shown
    // in the caption.
    janela->comboCategoria().setCurrentText(reports::kPensionista);
    janela->escolherTipo(TFormRelCadServidores::Completa);
    const QString texto =
        normal(relatorio::teste::textoPdf(imprimir(QStringLiteral("pensionistas.pdf"))));
    EXPECT_TRUE(texto.contains(QStringLiteral("CARLOS D'ÁVILA PENSIONISTA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Categoria: PENSIONISTA")));
    EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty());
}

TEST(JanelasRelatorios, RelatorioGeralNoMenu) {
    nucleo::RegistroJanelas registro;
    reports::registrarJanelasRelatorios(registro);
    // After registration the registry knows the window by its class name.
    EXPECT_TRUE(registro.conhece(QStringLiteral("TFormRelCadServidores")));
}

}  // namespace
}  // namespace rh::teste
