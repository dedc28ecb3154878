// The org chart window on the demo organisation (both backends) and the chart
// drawn as a picture: structure of the drawing, and the saved SVG and PDF
// read back (an XML parser, pdftotext).
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include "assignments/FixtureConsultas.h"
#include "assignments/organograma/DesenhoOrganograma.h"
#include "assignments/organograma/PaginaDesenhoOrganograma.h"
#include "assignments/organograma/TFOrganograma.h"
#include "platform/ui/GradeDataset.h"
#include "support/PdfTexto.h"

namespace rh::teste {
namespace {

using namespace assignments;

// Names wrap inside their boxes, also after a hyphen ("PÓS-" / "GRADUAÇÃO"):
// texts are compared without their blanks.
QString semBrancos(QString s) {
    // E.g. "PÓS- GRADUAÇÃO" and "PÓS-GRADUAÇÃO" both become "PÓS-GRADUAÇÃO".
    return s.remove(QRegularExpression(QStringLiteral("\\s+")));
}

// What every drawing must keep: one box per node drawn, each below its
// parent, none overlapping another.
void verificarEstrutura(const DesenhoOrganograma& d) {
    const auto& caixas = d.caixas();
    QSet<int> nos;
    for (std::size_t i = 0; i < caixas.size(); ++i) {
        EXPECT_FALSE(nos.contains(caixas[i].no)) << "node drawn twice: " << caixas[i].no;
        nos.insert(caixas[i].no);
        // A negative parent index marks a box without a parent, which skips the below-parent
        // check.
        const int pai = d.caixaPai()[i];
        if (pai >= 0) {
            // Strictly greater: a child box touching its parent's bottom edge fails.
            EXPECT_GT(caixas[i].retangulo.top(),
                      caixas[static_cast<std::size_t>(pai)].retangulo.bottom())
                << "box " << i;
        }
        // Each box must also lie inside the drawing's size, from 0 to its width and height.
        EXPECT_GE(caixas[i].retangulo.left(), 0);
        EXPECT_LE(caixas[i].retangulo.right(), d.tamanho().width());
        EXPECT_LE(caixas[i].retangulo.bottom(), d.tamanho().height());
    }
    // Sorted by left edge, only boxes that start before one ends can meet it.
    std::vector<std::size_t> ordem(caixas.size());
    for (std::size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
    // The sweep needs this order: the inner loop below stops at the first box that starts at or
    // past the current box's right edge.
    std::sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) {
        return caixas[a].retangulo.left() < caixas[b].retangulo.left();
    });
    for (std::size_t i = 0; i < ordem.size(); ++i)
        for (std::size_t j = i + 1; j < ordem.size(); ++j) {
            const QRectF& a = caixas[ordem[i]].retangulo;
            const QRectF& b = caixas[ordem[j]].retangulo;
            // Every later box in the order starts even further right, so none of them can meet `a`
            // either; e.g. a spanning 0 to 100 and b starting at 100 ends the scan for a.
            if (b.left() >= a.right()) break;
            EXPECT_FALSE(a.intersects(b)) << "boxes " << ordem[i] << " and " << ordem[j];
        }
}

// A synthetic chart: `largura` top sectors, each with `largura` children, and
// chains `profundidade` deep under each of those.
ArvoreNiveis arvoreSintetica(int largura, int profundidade) {
    // Keys grow by appending, so a chain two deep under "2.3." gets "2.3.1." and "2.3.1.2."; the
    // node count added is largura + largura² + largura²·profundidade, e.g. 3x2 gives 3 + 9 + 18 =
    // 30.
    ArvoreNiveis a(QStringLiteral("ORGANIZAÇÃO"));
    for (int i = 1; i <= largura; ++i) {
        const QString n1 = QStringLiteral("%1.").arg(i);
        a.AdicionaNo(n1, QStringLiteral("DIRETORIA %1").arg(i), n1);
        for (int j = 1; j <= largura; ++j) {
            QString n = n1 + QStringLiteral("%1.").arg(j);
            a.AdicionaNo(n, QStringLiteral("COORDENAÇÃO %1 DA DIRETORIA %2").arg(j).arg(i), n);
            for (int k = 1; k <= profundidade; ++k) {
                n += QStringLiteral("%1.").arg(k);
                a.AdicionaNo(n, QStringLiteral("SETOR DE NÍVEL %1").arg(k + 2), n);
            }
        }
    }
    return a;
}

TEST(DesenhoOrganograma, FormasDeArvoreSemSobreposicao) {
    const struct {
        int largura, profundidade;
        int niveisEsperados;
    } casos[] = {{1, 0, 3}, {3, 2, 3}, {6, 4, 2}, {18, 1, 2}, {40, 2, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.largura << "x" << c.profundidade);
        const ArvoreNiveis a = arvoreSintetica(c.largura, c.profundidade);
        // Only the first top sector has a head, so exactly one box carries a head's name.
        const QHash<QString, QString> chefes = {{QStringLiteral("1."), QStringLiteral("ANA")}};
        const DesenhoOrganograma d(a, 0, chefes);
        EXPECT_EQ(int(d.caixas().size()), a.quantidade());
        EXPECT_EQ(d.niveisHorizontais(), c.niveisEsperados);
        // The width bound is checked on every shape, including the 40-wide one with 1640 sectors
        // added.
        EXPECT_LE(d.tamanho().width(), 1500 + 2 * 10);
        verificarEstrutura(d);
    }
}

TEST(DesenhoOrganograma, SetorInativoDaLugarAosSubordinados) {
    ArvoreNiveis a(QStringLiteral("R"));
    a.AdicionaNo("1.", "A", 1);
    // The fourth argument false adds this node as inactive; the assertions below expect it to get
    // no box of its own.
    a.AdicionaNo("1.1.", "INATIVO", 2, false);
    a.AdicionaNo("1.1.1.", "C", 3);
    const DesenhoOrganograma d(a, 0, {});
    ASSERT_EQ(d.caixas().size(), 3u);
    EXPECT_EQ(a.no(d.caixas()[2].no).nome, QStringLiteral("C"));
    // Box 2 is C, and its parent box is index 1, so C hangs from A across the missing box.
    EXPECT_EQ(d.caixaPai()[2], 1);  // under "A"
    verificarEstrutura(d);
}

class Organograma : public FixtureConsultas {};

TEST_F(Organograma, JanelaArvoreEOutrosSetores) {
    TFOrganograma janela(contexto());
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Setores do MARVEN"));
    QTreeWidget& arvore = *janela.tvOrganograma();
    ASSERT_EQ(arvore.topLevelItemCount(), 1);
    EXPECT_EQ(arvore.topLevelItem(0)->text(0),
              contexto().configuracao.textos.nomeOrganizacao.toUpper());
    int itens = 0;
    for (QTreeWidgetItemIterator it(&arvore); *it; ++it) ++itens;
    // One item per sector with PERTENCE = 'SIM' plus the organisation's root item.
    EXPECT_EQ(itens, 1 + contar("SELECT COUNT(*) FROM VORK_SETORES WHERE PERTENCE = 'SIM'"));
    EXPECT_EQ(arvore.currentItem(), arvore.topLevelItem(0));  // no sector "0."
    EXPECT_EQ(arvore.indentation(), 25);
    EXPECT_EQ(janela.qryOutrosSetores().contagem(),
              contar("SELECT COUNT(*) FROM VORK_SETORES WHERE PERTENCE = 'NAO' AND SITUACAO = "
                     "'ATIVO'"));
    EXPECT_EQ(janela.paginas()->tabText(0), QStringLiteral("Setores com &Organograma"));
    EXPECT_EQ(janela.paginas()->tabText(1), QStringLiteral("&Setores Sem Organograma"));

    // A right click selects the node under the mouse and opens it; a double
    // click does nothing.
    janela.show();
    // The first child of the root is the sector the mouse clicks act on.
    QTreeWidgetItem* reitoria = arvore.topLevelItem(0)->child(0);
    arvore.scrollToItem(reitoria);
    // scrollToItem above puts the item in view, so its visual rectangle has a point the click can
    // hit.
    QTest::mouseClick(arvore.viewport(), Qt::RightButton, {},
                      arvore.visualItemRect(reitoria).center());
    EXPECT_EQ(arvore.currentItem(), reitoria);
    EXPECT_TRUE(reitoria->isExpanded());
    QTest::mouseDClick(arvore.viewport(), Qt::LeftButton, {},
                       arvore.visualItemRect(reitoria).center());
    EXPECT_TRUE(reitoria->isExpanded());

    // The chart page draws from the sector chosen in the tree.
    QTreeWidgetItem* primeiro = arvore.topLevelItem(0)->child(0);
    arvore.setCurrentItem(primeiro);
    // Page 2 is the chart page; switching to it builds the drawing from the tree's current item.
    janela.paginas()->setCurrentIndex(2);
    ASSERT_TRUE(janela.paginaDesenho()->desenho());
    // The tree stores each item's node index under Qt::UserRole, and the drawing's first box must
    // be that node.
    const int no = primeiro->data(0, Qt::UserRole).toInt();
    EXPECT_EQ(janela.paginaDesenho()->desenho()->caixas().front().no, no);

    // Zoom: fit to the window, then a step in and out.
    PaginaDesenhoOrganograma& pagina = *janela.paginaDesenho();
    pagina.ajustarAJanela();
    const double ajustado = pagina.zoom();
    pagina.ampliar();
    // One step multiplies the zoom by 1.25 and the reverse step divides it back: a fit of 0.8 goes
    // to 1.0 and back to 0.8, within floating rounding.
    EXPECT_NEAR(pagina.zoom(), ajustado * 1.25, 1e-9);
    pagina.reduzir();
    EXPECT_NEAR(pagina.zoom(), ajustado, 1e-9);

    // A file that cannot be written is told, and nothing is left.
    dialogos.planejarArquivo(QStringLiteral("/pasta-que-nao-existe/organograma.svg"));
    // An empty return means nothing was saved; each failure shows one error dialog, so two are
    // expected.
    EXPECT_TRUE(pagina.salvarSvg().isEmpty());
    dialogos.planejarArquivo(QStringLiteral("/pasta-que-nao-existe/organograma.pdf"));
    EXPECT_TRUE(pagina.salvarPdf().isEmpty());
    const QStringList erros = dialogos.textos(DialogosRoteirizados::Tipo::Erro);
    ASSERT_EQ(erros.size(), 2);
    for (const QString& erro : erros)
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível"))) << erro.toStdString();
    EXPECT_FALSE(QFile::exists(QStringLiteral("/pasta-que-nao-existe")));
    // After the expected errors are cleared, no other scripted dialog may remain.
    dialogos.limpar();
    EXPECT_TRUE(dialogos.vazio()) << dialogos.textos().join('\n').toStdString();
}

TEST_F(Organograma, DesenhoComUmaCaixaPorSetorAtivoEChefesDaVisao) {
    TFOrganograma janela(contexto());
    janela.paginas()->setCurrentIndex(2);
    const DesenhoOrganograma* d = janela.paginaDesenho()->desenho();
    ASSERT_TRUE(d);
    verificarEstrutura(*d);

    // Every active chart sector has exactly one box, with its active head.
    QHash<QString, QString> chefes;
    // Heads keyed by the sector code as text, the same form as the tree node keys read below.
    QSqlQuery q = conexao().executar(
        "SELECT CODSETOR, NOMESERVIDOR FROM RECH_VW_RESPONSAVEIS WHERE SITUACAO = 'ATIVO'");
    while (q.next()) chefes.insert(q.value(0).toString(), q.value(1).toString());
    ASSERT_FALSE(chefes.isEmpty());
    QHash<QString, const DesenhoOrganograma::Caixa*> porSetor;
    for (const auto& c : d->caixas()) {
        const QVariant chave = janela.arvore().no(c.no).chave;
        // Nodes without a key, such as the root, are left out of the map.
        if (!chave.isNull()) porSetor.insert(chave.toString(), &c);
    }
    q = conexao().executar(
        "SELECT CODSETOR FROM VORK_SETORES WHERE PERTENCE = 'SIM' AND SITUACAO = 'ATIVO'");
    int ativos = 0;
    while (q.next()) {
        ++ativos;
        const QString setor = q.value(0).toString();
        ASSERT_TRUE(porSetor.contains(setor)) << setor.toStdString();
        // A sector with no active head gets an empty string from chefes.value, so its box must
        // show no head either.
        EXPECT_EQ(porSetor.value(setor)->chefe, chefes.value(setor)) << setor.toStdString();
    }
    // Plus one for the root box, which has no sector row; a box for an inactive or non-chart
    // sector would break the count.
    EXPECT_EQ(int(d->caixas().size()), ativos + 1);  // and the root
}

TEST_F(Organograma, SvgEPdfTrazemOsNomesDeCadaSetor) {
    TFOrganograma janela(contexto());
    janela.paginas()->setCurrentIndex(2);
    PaginaDesenhoOrganograma& pagina = *janela.paginaDesenho();
    const DesenhoOrganograma& d = *pagina.desenho();
    const ArvoreNiveis& arvore = janela.arvore();

    const QString svg = arquivo("organograma.svg");
    dialogos.planejarArquivo(svg);
    EXPECT_EQ(pagina.salvarSvg(), svg);
    QFile arquivoSvg(svg);
    ASSERT_TRUE(arquivoSvg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&arquivoSvg);
    QStringList textos;
    while (!xml.atEnd()) {
        // IncludeChildElements joins text split into child elements of one text element.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"text")
            textos << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The whole SVG text is searched, so a name only needs to appear somewhere, as one run without
    // blanks.
    const QString todoSvg = semBrancos(textos.join(QString()));
    for (const auto& c : d.caixas())
        EXPECT_TRUE(todoSvg.contains(semBrancos(arvore.no(c.no).nome + c.chefe)))
            << arvore.no(c.no).nome.toStdString();

    // In the PDF each box holds its own sector's name and head, word by word.
    const QString pdf = arquivo("organograma.pdf");
    dialogos.planejarArquivo(pdf);
    EXPECT_EQ(pagina.salvarPdf(), pdf);
    std::vector<relatorio::teste::PaginaPdf> paginas;
    const auto palavras = relatorio::teste::palavrasPdf(pdf, &paginas);
    // The chart is saved as a single page whose width matches the drawing's within one unit.
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_NEAR(paginas[0].largura, d.tamanho().width(), 1.0);
    for (const auto& c : d.caixas()) {
        // Reading order inside the box: line by line (baselines), left to right.
        std::vector<relatorio::teste::PalavraPdf> dentro;
        for (const auto& p : palavras) {
            // A word belongs to the box that contains its centre, so words spilling past an edge
            // are still counted once.
            const QPointF meio((p.esquerda + p.direita) / 2, (p.topo + p.base) / 2);
            if (c.retangulo.contains(meio)) dentro.push_back(p);
        }
        std::sort(dentro.begin(), dentro.end(), [](const auto& a, const auto& b) {
            // Baselines closer than 0.5 count as the same line, so small vertical jitter does not
            // reorder words within a line.
            if (std::abs(a.base - b.base) > 0.5) return a.base < b.base;
            return a.esquerda < b.esquerda;
        });
        QString texto;
        for (const auto& p : dentro) texto += p.texto;
        EXPECT_EQ(texto, semBrancos(arvore.no(c.no).nome + c.chefe));
    }
    // RH_GUARDAR_IMAGENS=<folder> keeps the drawing and the tree for the README.
    const QString pasta = qEnvironmentVariable("RH_GUARDAR_IMAGENS");
    if (!pasta.isEmpty()) {
        QFile::copy(pdf, pasta + QStringLiteral("/organograma.pdf"));
        QFile::copy(svg, pasta + QStringLiteral("/organograma.svg"));
        janela.paginas()->setCurrentIndex(0);
        janela.tvOrganograma()->expandAll();
        janela.show();
        janela.grab().save(pasta + QStringLiteral("/organograma-arvore.png"));
    }
    // No error dialog was shown, and both planned file answers were used by the two saves.
    EXPECT_TRUE(dialogos.textos(DialogosRoteirizados::Tipo::Erro).isEmpty())
        << dialogos.textos().join('\n').toStdString();
    EXPECT_TRUE(dialogos.planoConsumido());
}

}  // namespace
}  // namespace rh::teste
