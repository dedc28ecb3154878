// The filter-master members besides the general list, printed to PDF and
// read back with poppler: statements (rows and order), groups, counts and
// totals, captions and page breaks.
#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "nucleo/RegistroJanelas.h"
#include "platform/relatorio/ExibicaoRelatorio.h"
#include "platform/ui/ComboLista.h"
#include "reports/base/FixtureRelatorios.h"
#include "reports/cadastro/JanelasRelatorios.h"
#include "reports/cadastro/TFormRelCargaHoraria.h"
#include "reports/cadastro/TFormRelEscolaridade.h"
#include "reports/cadastro/TFormRelFichaFinanceira.h"
#include "reports/cadastro/TFormRelIdadeServidor.h"
#include "support/PdfTexto.h"

namespace rh::teste {
namespace {

using reports::TMasterRelatorio;
using Tipo = DialogosRoteirizados::Tipo;

using ::rh::relatorio::teste::emOrdem;
using ::rh::relatorio::teste::normal;

// Report fixture for the servants' filter windows, with a print helper and a reader for the rows
// the expected statements return.
class RelatoriosServidores : public FixtureRelatorios {
protected:
    // Prints through the window's button into a PDF (the preview saves it).
    QString imprimir(TMasterRelatorio& janela, const QString& nome) {
        QString pdf = imprimirPeloBotao(janela.botaoImprimir(), nome);
        EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty())
            << dialogos.textos().join('\n').toStdString();
        return pdf;
    }
    // Same reader as in the other report tests, without parameters: the first `colunas` values of
    // each row as strings.
    QList<QStringList> linhas(const QString& sql, int colunas) {
        QList<QStringList> r;
        auto q = conexao().executar(sql);
        while (q.next()) {
            QStringList l;
            for (int i = 0; i < colunas; ++i) l << q.value(i).toString();
            r << l;
        }
        return r;
    }
    // The view and situation filter shared by every expected statement; the spaces on both sides
    // let it sit between a select list and further clauses, as in "SELECT NOME" + kPadrao + "ORDER
    // BY ...".
    static constexpr const char* kPadrao =
        " FROM VORK_VW_SERVIDORES_COM_PENS WHERE SITUACAO <> 'F' ";
};

TEST_F(RelatoriosServidores, IdadeListaOsServidoresPorNomeComIdadeESituacao) {
    reports::TFormRelIdadeServidor janela(contexto());
    janela.show();
    const QString pdf = imprimir(janela, QStringLiteral("relatorio-idade.pdf"));
    const auto esperadas = linhas(QStringLiteral("SELECT NOME, NUMMATRIC, IDADE") + kPadrao +
                                      "ORDER BY " + alfabetica("NOME"),
                                  3);
    // More than forty servants, so the list spans several pages.
    ASSERT_GT(esperadas.size(), 40);
    const QStringList paginas = relatorio::teste::paginasTextoPdf(pdf);
    const QString primeira = normal(paginas.first());
    for (const QString& t :
         {QStringLiteral("RELAÇÃO DOS SERVIDORES POR IDADE TODAS AS UNIDADES"),
          QStringLiteral("Categoria: TODAS AS CATEGORIAS (EXCETO PENSIONISTAS)"),
          QStringLiteral("Situação: << TODAS AS SITUAÇÕES >>"), QStringLiteral("Sexo: Ambos"),
          QStringLiteral("ORD NOME DO SERVIDOR MATRÍCULA DT.NASC. IDADE SITUAÇÃO")})
        EXPECT_TRUE(primeira.contains(t)) << t.toStdString();
    // Every servant once, in name order, numbered 1 to n across the pages.
    QList<int> ordens;
    // The order numbers read from each page, joined; they must run 1 to n with no restart, so
    // numbering continues across page breaks.
    for (const auto& p : ordensPorPagina(pdf, 10)) ordens += p;
    ASSERT_EQ(ordens.size(), esperadas.size());
    for (int i = 0; i < ordens.size(); ++i) EXPECT_EQ(ordens.at(i), i + 1);
    const QString texto = normal(paginas.join(QLatin1Char(' ')));
    QStringList partes;
    // Registrations with a trailing space must appear in the statement's name order.
    for (const auto& l : esperadas) partes << l.at(1) + QLatin1Char(' ');
    EXPECT_TRUE(emOrdem(texto, partes));
    EXPECT_TRUE(
        janela.ultimoComando()->sql.contains(QStringLiteral("VORK_VW_SERVIDORES_COM_PENS")));
}

// Totals by category within each campus add up to the campus's total, and
// the campuses to the grand total; an admission period (appended after the
// markers) lands before the grouping, as the statement needs it.
TEST_F(RelatoriosServidores, CargaHorariaTotaisPorCategoriaUnidadeEGeral) {
    // One run with no admission date and one from 01/01/2005; SCOPED_TRACE tags each failure with
    // its case.
    const struct {
        const char* caso;
        const char* admissao;  // start of the admission period typed, or empty
    } casos[] = {{"todas as admissões", ""}, {"admitidos desde 2005", "01/01/2005"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        reports::TFormRelCargaHoraria janela(contexto());
        janela.show();
        // This report has no ordering choice, so its combo stays hidden.
        EXPECT_FALSE(janela.comboOrdem().isVisible());
        const QString admissao = QString::fromLatin1(caso.admissao);
        if (!admissao.isEmpty()) janela.admissaoInicial().setText(admissao);
        const QString pdf = imprimir(janela, QStringLiteral("relatorio-carga-horaria%1.pdf")
                                                 .arg(admissao.isEmpty() ? "" : "-periodo"));
        // The same admission cut written as SQL: the typed 01/01/2005 as '2005-01-01'.
        const QString corte =
            admissao.isEmpty() ? QString() : QStringLiteral("AND DTADMISSAO >= '2005-01-01' ");
        const auto grupos = linhas(
            QStringLiteral("SELECT UNIDADE, CATEGORIASERVIDOR, CARGAHORARIA, COUNT(*)") + kPadrao +
                corte + "GROUP BY UNIDADE, CATEGORIASERVIDOR, CARGAHORARIA ORDER BY " +
                alfabetica("UNIDADE") + ", " + alfabetica("CATEGORIASERVIDOR") + ", CARGAHORARIA",
            4);
        ASSERT_FALSE(grupos.isEmpty());
        // The text expected: heads, details, foots with their totals, in order.
        QStringList partes{QStringLiteral("RELATÓRIO DE FUNCIONÁRIOS POR CARGA HORÁRIA"),
                           QStringLiteral("Situação: << TODAS AS SITUAÇÕES >>"),
                           QStringLiteral("Carga Horária Quantidade")};
        // Running totals, e.g. campus A with (X, 40h, 3), (X, 20h, 2), (Y, 40h, 1) expects "Total:
        // 5 X", "Total: 1 Y", then "TOTAL POR UNIDADE: 6".
        int totalUnidade = 0, totalCategoria = 0, geral = 0;
        for (int i = 0; i < grupos.size(); ++i) {
            const QStringList& g = grupos.at(i);
            const bool novaUnidade = i == 0 || grupos.at(i - 1).at(0) != g.at(0);
            const bool novaCategoria = novaUnidade || grupos.at(i - 1).at(1) != g.at(1);
            if (novaUnidade) partes << QStringLiteral("Unidade: ") + g.at(0).toUpper();
            if (novaCategoria) partes << QStringLiteral("Categoria: ") + g.at(1);
            partes << g.at(2) + QLatin1Char(' ') + g.at(3);
            const int n = g.at(3).toInt();
            totalUnidade += n;
            totalCategoria += n;
            geral += n;
            // fimUnidade is checked first, so on the last group the next row is never read.
            const bool fimUnidade = i + 1 == grupos.size() || grupos.at(i + 1).at(0) != g.at(0);
            if (fimUnidade || grupos.at(i + 1).at(1) != g.at(1)) {
                partes << QStringLiteral("Total: %1 %2").arg(totalCategoria).arg(g.at(1));
                totalCategoria = 0;
            }
            if (fimUnidade) {
                partes << QStringLiteral("TOTAL POR UNIDADE: %1").arg(totalUnidade);
                totalUnidade = 0;
            }
        }
        partes << QStringLiteral("TOTAL GERAL: %1").arg(geral);
        const QString texto = normal(relatorio::teste::paginasTextoPdf(pdf).join(' '));
        EXPECT_TRUE(emOrdem(texto, partes));
        // No category caption meaning all categories prints.
        EXPECT_FALSE(texto.contains(QStringLiteral("Categoria: TODAS")));
        // The grand total must equal a plain count under the same filter and cut.
        const int esperado =
            conexao().valor(QStringLiteral("SELECT COUNT(*)") + kPadrao + corte).toInt();
        EXPECT_EQ(geral, esperado);
    }
}

// "Resumido" counts by schooling and campus; "Detalhado" for one campus is a
// list by name; for every campus, a group per campus (head with the column
// titles, foot with the campus's count) numbered from 1 in each. Each print
// starts from its own ordering.
TEST_F(RelatoriosServidores, EscolaridadeResumidoDetalhadoEPorUnidade) {
    using reports::TFormRelEscolaridade;
    TFormRelEscolaridade janela(contexto());
    janela.show();
    janela.escolherTipo(TFormRelEscolaridade::Resumido);
    QString pdf = imprimir(janela, QStringLiteral("relatorio-escolaridade-resumido.pdf"));
    // Counts by schooling and campus; each schooling opens with its name and closes with its group
    // total.
    const auto contagens = linhas(QStringLiteral("SELECT ESCOLARIDADE, UNIDADE, COUNT(*)") +
                                      kPadrao + "GROUP BY ESCOLARIDADE, UNIDADE ORDER BY " +
                                      alfabetica("ESCOLARIDADE") + ", " + alfabetica("UNIDADE"),
                                  3);
    QStringList partes{QStringLiteral("RELATÓRIO DE FUNCIONÁRIOS POR ESCOLARIDADE")};
    int grupo = 0, geral = 0;
    for (int i = 0; i < contagens.size(); ++i) {
        const QStringList& c = contagens.at(i);
        if (i == 0 || contagens.at(i - 1).at(0) != c.at(0)) partes << c.at(0);
        partes << c.at(1) + QLatin1Char(' ') + c.at(2);
        grupo += c.at(2).toInt();
        geral += c.at(2).toInt();
        if (i + 1 == contagens.size() || contagens.at(i + 1).at(0) != c.at(0)) {
            // trimmed removes the trailing space left when the schooling is empty.
            partes << QStringLiteral("Total do grupo: %1 %2").arg(grupo).arg(c.at(0)).trimmed();
            grupo = 0;
        }
    }
    partes << QStringLiteral("TOTAL GERAL %1").arg(geral);
    EXPECT_TRUE(emOrdem(normal(relatorio::teste::paginasTextoPdf(pdf).join(' ')), partes));
    // The ordering combo is back on "Nome" after the summary print.
    EXPECT_EQ(janela.comboOrdem().currentText(), QStringLiteral("Nome"));

    // Detailed, one campus: a list by name numbered 1 to n, landscape.
    const QString sigla =
        conexao().valor("SELECT SIGLA FROM VORK_UNIDADES WHERE CODUNIDADE = 2").toString();
    janela.escolherTipo(TFormRelEscolaridade::Detalhado);
    janela.lookupUnidade().defineChave(2);
    pdf = imprimir(janela, QStringLiteral("relatorio-escolaridade-detalhado.pdf"));
    const auto daUnidade = linhas(QStringLiteral("SELECT NUMMATRIC") + kPadrao +
                                      "AND CODUNIDADE = 2 ORDER BY " + alfabetica("NOME"),
                                  1);
    ASSERT_FALSE(daUnidade.isEmpty());
    std::vector<relatorio::teste::PaginaPdf> medidas;
    relatorio::teste::palavrasPdf(pdf, &medidas);
    EXPECT_NEAR(medidas.front().largura, 297, 1);
    QString texto = normal(relatorio::teste::paginasTextoPdf(pdf).join(' '));
    partes = {
        QStringLiteral("Escolaridade Unidade Nome do Servidor Matrícula Reg.Trabalho "
                       "Lotação")};
    // Registrations padded with spaces, in name order, then the record total.
    for (const auto& l : daUnidade) partes << QLatin1Char(' ') + l.at(0) + QLatin1Char(' ');
    partes << QStringLiteral("TOTAL DE REGISTROS: %1").arg(daUnidade.size());
    EXPECT_TRUE(emOrdem(texto, partes));
    EXPECT_FALSE(texto.contains(QStringLiteral("Unidade: ") + sigla));

    // Detailed, every campus: grouped by campus code.
    janela.lookupUnidade().defineChave(-1);
    pdf = imprimir(janela, QStringLiteral("relatorio-escolaridade-por-unidade.pdf"));
    EXPECT_TRUE(janela.ultimoComando()->sql.endsWith("ORDER BY CODUNIDADE, " + alfabetica("NOME")))
        << janela.ultimoComando()->sql.toStdString();
    // Expected per campus: head, column titles, then the campus's foot with its count.
    const auto unidades = linhas(QStringLiteral("SELECT UNIDADE, COUNT(*)") + kPadrao +
                                     "GROUP BY CODUNIDADE, UNIDADE ORDER BY CODUNIDADE",
                                 2);
    texto = normal(relatorio::teste::paginasTextoPdf(pdf).join(' '));
    partes.clear();
    int registros = 0;
    for (const auto& u : unidades) {
        partes << QStringLiteral("Unidade: ") + u.at(0)
               << QStringLiteral("Escolaridade Unidade Nome do Servidor")
               << QStringLiteral("Unidade: %1 TOTAL POR UNIDADE: %2").arg(u.at(0), u.at(1));
        registros += u.at(1).toInt();
    }
    partes << QStringLiteral("TOTAL DE REGISTROS: %1").arg(registros);
    EXPECT_TRUE(emOrdem(texto, partes));
    // The running count restarts with each campus.
    QList<int> uns;
    for (const auto& pagina : ordensPorPagina(pdf, 10))
        for (int n : pagina)
            if (n == 1) uns << n;
    EXPECT_EQ(uns.size(), unidades.size());
    EXPECT_EQ(janela.comboOrdem().currentText(), QStringLiteral("Nome"));
}

// The cards go to the printer without a preview: one legal landscape page
// per servant, with the captions of the card.
TEST_F(RelatoriosServidores, FichaFinanceiraUmaFichaPorServidorEmOficioPaisagem) {
    reports::TFormRelFichaFinanceira janela(contexto());
    janela.show();
    janela.lookupUnidade().defineChave(2);
    const QString pdf = arquivo(QStringLiteral("ficha-financeira.pdf"));
    // The PDF file is given to the window's display directly, since this report skips the preview.
    janela.exibicao().defineArquivoPdf(pdf);
    QTest::mouseClick(&janela.botaoImprimir(), Qt::LeftButton);
    EXPECT_EQ(previasAbertas(), 0);
    // Keeps a copy of the printed PDF under its name.
    guardar(pdf, QStringLiteral("ficha-financeira.pdf"));
    const auto servidores = linhas(QStringLiteral("SELECT NOME, NUMMATRIC") + kPadrao +
                                       "AND CODUNIDADE = 2 ORDER BY " + alfabetica("NOME"),
                                   2);
    std::vector<relatorio::teste::PaginaPdf> medidas;
    relatorio::teste::palavrasPdf(pdf, &medidas);
    // One page per servant of campus 2.
    ASSERT_EQ(medidas.size(), std::size_t(servidores.size()));
    // 355.6 by 215.9 mm is a legal sheet in landscape.
    EXPECT_NEAR(medidas.front().largura, 355.6, 1);
    EXPECT_NEAR(medidas.front().altura, 215.9, 1);
    const QStringList paginas = relatorio::teste::paginasTextoPdf(pdf);
    // The i-th page must belong to the i-th servant by name and show the card's captions in order.
    for (int i = 0; i < servidores.size(); ++i) {
        const QString p = normal(paginas.at(i));
        EXPECT_TRUE(emOrdem(p, {QStringLiteral("NOME2: ") + normal(servidores.at(i).at(0)),
                                QStringLiteral("MATRÍCULA: ") + servidores.at(i).at(1),
                                QStringLiteral("DATA DE ADMISSÃO:"), QStringLiteral("CARGO:"),
                                QStringLiteral("FONE:"), QStringLiteral("CARGA HORÁRIA:")}));
    }
}

TEST(JanelasRelatorios, MembrosDoFiltroNoMenu) {
    nucleo::RegistroJanelas registro;
    // After registration, each filter window must be known by its class name.
    reports::registrarJanelasRelatorios(registro);
    for (const char* classe : {"TFormRelFichaFinanceira", "TFormRelIdadeServidor",
                               "TFormRelEscolaridade", "TFormRelCargaHoraria"})
        EXPECT_TRUE(registro.conhece(QString::fromLatin1(classe))) << classe;
}

}  // namespace
}  // namespace rh::teste
