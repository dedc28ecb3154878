// Reports rendered to PDF and read back with poppler: what a user sees on paper.
#include "support/PdfTexto.h"

#include "platform/relatorio/DestinoPaginas.h"
#include "platform/relatorio/ErroRelatorio.h"
#include "platform/relatorio/FonteDadosMemoria.h"
#include "platform/relatorio/Fontes.h"
#include "platform/relatorio/ItemAgregado.h"
#include "platform/relatorio/ItemCampo.h"
#include "platform/relatorio/ItemLinha.h"
#include "platform/relatorio/ItemRetangulo.h"
#include "platform/relatorio/ItemSistema.h"
#include "platform/relatorio/ItemSubRelatorio.h"
#include "platform/relatorio/ItemTexto.h"
#include "platform/relatorio/ItemTextoRico.h"
#include "platform/relatorio/MedidorTexto.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/relatorio/Saida.h"
#include "platform/relatorio/Unidades.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace rh::relatorio {
namespace {

using teste::emOrdem;
using teste::encontrar;
using teste::PaginaPdf;
using teste::paginasTextoPdf;
using teste::PalavraPdf;
using teste::palavrasPdf;

// Each test gets its own temporary folder, removed with the fixture.
class RelatorioPdf : public ::testing::Test {
protected:
    // A failed render is recorded with its error, but the path is still returned so the test goes
    // on reading it.
    QString gerarPdf(Relatorio& relatorio, const QString& nome = QStringLiteral("relatorio.pdf")) {
        QString caminho = m_pasta.filePath(nome);
        const ResultadoSaida resultado = renderizarPdf(relatorio, caminho);
        EXPECT_TRUE(resultado.ok) << resultado.erro.toStdString();
        return caminho;
    }
    static ItemTexto& texto(Banda& banda, const QRectF& mm, const QString& conteudo) {
        return banda.adicionar<ItemTexto>(mm, conteudo);
    }
    QTemporaryDir m_pasta;
};

// Five rows: SEDE has Ana, Bruno and Carla, with QTD 2 + 5 + 4 = 11. NORTE has Davi and Elis, with
// 3 + 4 = 7. The total is 18. Carla has no birth date.
FonteDadosMemoria servidores() {
    return FonteDadosMemoria(
        {QStringLiteral("NOME"), QStringLiteral("NUMMATRIC"), QStringLiteral("DTNASC"),
         QStringLiteral("UNIDADE"), QStringLiteral("QTD")},
        {{QStringLiteral("Ana Souza"), qlonglong(123), QDate(1970, 3, 10), QStringLiteral("SEDE"),
          2},
         {QStringLiteral("Bruno Lima"), qlonglong(4567), QDate(1980, 12, 1), QStringLiteral("SEDE"),
          5},
         {QStringLiteral("Carla Dias"), qlonglong(89), QVariant(), QStringLiteral("SEDE"), 4},
         {QStringLiteral("Davi Reis"), qlonglong(1000000), QDate(1991, 1, 31),
          QStringLiteral("NORTE"), 3},
         {QStringLiteral("Elis Melo"), qlonglong(55), QDate(1965, 7, 4), QStringLiteral("NORTE"),
          4}});
}

TEST_F(RelatorioPdf, ImprimeCamposFormatadosNaOrdemDasLinhasComFontesEmbutidas) {
    FonteDadosMemoria fonte = servidores();
    Relatorio relatorio;
    relatorio.setFonteDados(&fonte);
    relatorio.cabecalhoPagina().setAltura(12);
    ItemTexto& titulo = texto(relatorio.cabecalhoPagina(), QRectF(0, 0, 190, 8),
                              QStringLiteral("RELAÇÃO DOS SERVIDORES"));
    titulo.estilo().alinhamento = Alinhamento::Centro;
    titulo.estilo().negrito = true;
    titulo.estilo().familia = QStringLiteral("Tahoma");
    Banda& detalhe = relatorio.detalhe();
    detalhe.setAltura(6);
    auto& nome = detalhe.adicionar<ItemCampo>(QRectF(0, 0, 80, 5), QStringLiteral("NOME"));
    // maiusculas prints "Ana Souza" as "ANA SOUZA".
    nome.estilo().maiusculas = true;
    // "0000000" pads 123 to "0000123"; 1000000 already has seven digits.
    detalhe.adicionar<ItemCampo>(QRectF(85, 0, 30, 5), QStringLiteral("NUMMATRIC"))
        .setFormato(QStringLiteral("0000000"));
    auto& nascimento =
        detalhe.adicionar<ItemCampo>(QRectF(120, 0, 40, 5), QStringLiteral("DTNASC"));
    // The prefix prints only with a value, which is why Carla's row ends after her number.
    nascimento.setFormato(QStringLiteral("dd/mm/yyyy"));
    nascimento.setPrefixo(QStringLiteral("Nasc.: "));

    const QString caminho = gerarPdf(relatorio);
    EXPECT_TRUE(emOrdem(teste::textoPdf(caminho),
                        {QStringLiteral("RELAÇÃO DOS SERVIDORES"),
                         QStringLiteral("ANA SOUZA 0000123 Nasc.: 10/03/1970"),
                         QStringLiteral("BRUNO LIMA 0004567 Nasc.: 01/12/1980"),
                         QStringLiteral("CARLA DIAS 0000089\n"),  // no birth date: no prefix either
                         QStringLiteral("DAVI REIS 1000000 Nasc.: 31/01/1991"),
                         QStringLiteral("ELIS MELO 0000055 Nasc.: 04/07/1965")}));

    // pdffonts lists each font the PDF uses. The Tahoma title must come out as the bold DejaVu
    // face and the rest as Liberation Sans.
    QProcess pdffonts;
    pdffonts.start(QStringLiteral("pdffonts"), {caminho});
    ASSERT_TRUE(pdffonts.waitForFinished(30000));
    const QString fontes = QString::fromUtf8(pdffonts.readAllStandardOutput());
    EXPECT_TRUE(fontes.contains(QStringLiteral("LiberationSans"))) << fontes.toStdString();
    EXPECT_TRUE(fontes.contains(QStringLiteral("DejaVuSans-Bold"))) << fontes.toStdString();
    // mid(2) skips pdffonts' header line and its dashed rule.
    for (const QString& linha : fontes.split(QLatin1Char('\n')).mid(2)) {
        if (linha.trimmed().isEmpty()) continue;
        // Columns: name, type, encoding, emb, sub, uni, object, generation.
        static const QRegularExpression colunas(
            QStringLiteral("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+\\s*$"));
        const auto achado = colunas.match(linha);
        EXPECT_TRUE(achado.hasMatch() && achado.captured(1) == QLatin1String("yes"))
            << "fonte não embutida: " << linha.toStdString();
    }
}

// fonteReferencia swaps families absent on the machine for installed compatible ones. QFontInfo
// reports the family actually resolved.
TEST(Fontes, SubstituemAsFontesDosRelatoriosPorCompativeisInstaladas) {
    const struct {
        const char* pedida;
        const char* instalada;
    } casos[] = {{"Arial", "Liberation Sans"},
                 {"Courier New", "Liberation Mono"},
                 {"Times New Roman", "Liberation Serif"},
                 {"Tahoma", "DejaVu Sans"},
                 {"MS Sans Serif", "DejaVu Sans"}};
    for (const auto& caso : casos) {
        EstiloTexto estilo;
        estilo.familia = QString::fromLatin1(caso.pedida);
        EXPECT_EQ(QFontInfo(Fontes::fonteReferencia(estilo)).family(),
                  QString::fromLatin1(caso.instalada))
            << caso.pedida;
    }
}

// Sixty rows at 25 a page make pages of 25, 25 and 10.
TEST_F(RelatorioPdf, QuebraPaginasENumeraPaginaDeTotal) {
    FonteDadosMemoria fonte({QStringLiteral("N")});
    for (int i = 1; i <= 60; ++i) fonte.adicionarLinha({i});
    Relatorio relatorio;
    relatorio.pagina().setMargens({10, 10, 10, 10});
    relatorio.setFonteDados(&fonte);
    relatorio.cabecalhoPagina().setAltura(17);
    texto(relatorio.cabecalhoPagina(), QRectF(0, 0, 100, 6), QStringLiteral("CABEÇALHO"));
    relatorio.detalhe().setAltura(10);
    relatorio.detalhe()
        .adicionar<ItemCampo>(QRectF(0, 0, 50, 6), QStringLiteral("N"))
        .setPrefixo(QStringLiteral("linha "));
    relatorio.rodapePagina().setAltura(10);
    relatorio.rodapePagina()
        .adicionar<ItemSistema>(QRectF(150, 2, 40, 6), ValorSistema::PaginaDeTotal)
        .setPrefixo(QStringLiteral("Pág.: "));
    relatorio.sumario().setAltura(8);
    texto(relatorio.sumario(), QRectF(0, 0, 60, 6), QStringLiteral("FIM DA LISTA"));

    // 297 - 20 margins - 17 header - 10 footer leaves 250 mm: 25 rows a page.
    const QStringList paginas = paginasTextoPdf(gerarPdf(relatorio));
    ASSERT_EQ(paginas.size(), 3);
    for (int p = 0; p < 3; ++p) {
        // For p = 2: primeira = 51, ultima = min(60, 75) = 60.
        const int primeira = p * 25 + 1, ultima = std::min(60, primeira + 24);
        EXPECT_TRUE(emOrdem(
            paginas[p],
            {QStringLiteral("CABEÇALHO"), QStringLiteral("linha %1\n").arg(primeira),
             QStringLiteral("linha %1\n").arg(ultima), QStringLiteral("Pág.: %1/3").arg(p + 1)}));
        // The "\n" keeps "linha 2" from matching inside "linha 25". The check makes sure the next
        // page's first row is absent here.
        EXPECT_FALSE(paginas[p].contains(QStringLiteral("linha %1\n").arg(ultima + 1)));
    }
    EXPECT_TRUE(emOrdem(paginas[2], {QStringLiteral("linha 60"), QStringLiteral("FIM DA LISTA")}));
}

// The frame of a unit-grouped list: a new page per unit, numbering (rows and
// pages) restarting, totals per unit and for the whole report.
void montarListaPorUnidade(Relatorio& relatorio) {
    // Page-of-total in the footer, which restarts when the unit group restarts numbering.
    relatorio.rodapePagina().setAltura(8);
    relatorio.rodapePagina()
        .adicionar<ItemSistema>(QRectF(150, 1, 40, 6), ValorSistema::PaginaDeTotal)
        .setPrefixo(QStringLiteral("Pág.: "));
    Grupo& unidade = relatorio.adicionarGrupo(QStringLiteral("unidade"), QStringLiteral("UNIDADE"));
    unidade.cabecalho().setAltura(8);
    unidade.cabecalho()
        .adicionar<ItemCampo>(QRectF(0, 0, 80, 6), QStringLiteral("UNIDADE"))
        .setPrefixo(QStringLiteral("Unidade: "));
    unidade.rodape().setAltura(8);
    unidade.rodape().adicionar<ItemTexto>(QRectF(0, 0, 60, 6),
                                          QStringLiteral("TOTAL POR UNIDADE:"));
    // Sum of QTD reset at each unit: 11 for SEDE and 7 for NORTE.
    unidade.rodape()
        .adicionar<ItemAgregado>(QRectF(70, 0, 20, 6), TipoAgregado::Soma, QStringLiteral("QTD"))
        .setGrupo(QStringLiteral("unidade"));
    relatorio.detalhe().setAltura(6);
    // A count bound to the unit group gives each row its running number within its unit, printed
    // as "1.", "2.".
    auto& ordem =
        relatorio.detalhe().adicionar<ItemAgregado>(QRectF(0, 0, 10, 5), TipoAgregado::Contagem);
    ordem.setGrupo(QStringLiteral("unidade"));
    ordem.setSufixo(QStringLiteral("."));
    relatorio.detalhe().adicionar<ItemCampo>(QRectF(12, 0, 80, 5), QStringLiteral("NOME"));
    relatorio.sumario().setAltura(8);
    relatorio.sumario().adicionar<ItemTexto>(QRectF(0, 0, 60, 6), QStringLiteral("TOTAL GERAL:"));
    // The summary's sum covers every row; "#,##0.00" prints 18 as "18,00".
    relatorio.sumario()
        .adicionar<ItemAgregado>(QRectF(70, 0, 20, 6), TipoAgregado::Soma, QStringLiteral("QTD"))
        .setFormato(QStringLiteral("#,##0.00"));
}

TEST_F(RelatorioPdf, GrupoComNovaPaginaReiniciaContagemENumeracaoESomaTotais) {
    FonteDadosMemoria fonte = servidores();
    Relatorio relatorio;
    relatorio.setFonteDados(&fonte);
    montarListaPorUnidade(relatorio);
    Grupo& unidade = *relatorio.grupo(QStringLiteral("unidade"));
    // Each unit starts a page. With the numbering restarted, both pages read "Pág.: 1/1".
    unidade.setNovaPagina(true);
    unidade.setReiniciaNumeracaoPaginas(true);

    const QStringList paginas = paginasTextoPdf(gerarPdf(relatorio));
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(emOrdem(paginas[0],
                        {QStringLiteral("Unidade: SEDE"), QStringLiteral("1. Ana Souza"),
                         QStringLiteral("2. Bruno Lima"), QStringLiteral("3. Carla Dias"),
                         QStringLiteral("TOTAL POR UNIDADE: 11"), QStringLiteral("Pág.: 1/1")}));
    EXPECT_TRUE(
        emOrdem(paginas[1], {QStringLiteral("Unidade: NORTE"), QStringLiteral("1. Davi Reis"),
                             QStringLiteral("2. Elis Melo"), QStringLiteral("TOTAL POR UNIDADE: 7"),
                             QStringLiteral("TOTAL GERAL: 18,00"), QStringLiteral("Pág.: 1/1")}));
}

TEST_F(RelatorioPdf, GrupoSemReinicioContaTudoNumaListaContinua) {
    // The same report with the unit break switched off, as the general list
    // does: break on the name, header hidden, counters never restarted.
    FonteDadosMemoria fonte = servidores();
    Relatorio relatorio;
    relatorio.setFonteDados(&fonte);
    montarListaPorUnidade(relatorio);
    Grupo& unidade = *relatorio.grupo(QStringLiteral("unidade"));
    // Breaking on NOME makes every row its own group.
    unidade.setCampoQuebra(QStringLiteral("NOME"));
    // The count is not restarted, so it runs 1 to 5 across the whole list.
    unidade.setReiniciaContadores(false);
    unidade.cabecalho().setVisivel(false);
    unidade.rodape().setVisivel(false);

    const QStringList paginas = paginasTextoPdf(gerarPdf(relatorio));
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_TRUE(
        emOrdem(paginas[0], {QStringLiteral("1. Ana Souza"), QStringLiteral("3. Carla Dias"),
                             QStringLiteral("4. Davi Reis"), QStringLiteral("5. Elis Melo"),
                             QStringLiteral("TOTAL GERAL: 18,00"), QStringLiteral("Pág.: 1/1")}));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Unidade:")));
}

TEST_F(RelatorioPdf, GrupoMantidoJuntoPassaInteiroParaAPaginaSeguinte) {
    FonteDadosMemoria fonte({QStringLiteral("G"), QStringLiteral("N")});
    for (int i = 1; i <= 20; ++i) fonte.adicionarLinha({QStringLiteral("A"), i});
    for (int i = 21; i <= 30; ++i) fonte.adicionarLinha({QStringLiteral("B"), i});
    Relatorio relatorio;
    relatorio.setFonteDados(&fonte);
    Grupo& grupo = relatorio.adicionarGrupo(QStringLiteral("g"), QStringLiteral("G"));
    // A group that does not fit in what is left of the page moves whole to the next page.
    grupo.setManterJunto(true);
    grupo.cabecalho()
        .adicionar<ItemCampo>(QRectF(0, 0, 50, 6), QStringLiteral("G"))
        .setPrefixo(QStringLiteral("Grupo "));
    grupo.cabecalho().setAltura(8);
    relatorio.detalhe().setAltura(12);
    relatorio.detalhe()
        .adicionar<ItemCampo>(QRectF(0, 0, 50, 6), QStringLiteral("N"))
        .setPrefixo(QStringLiteral("linha "));
    // Group A takes 248 mm of 277; group B (128 mm) would not fit below it.
    const QStringList paginas = paginasTextoPdf(gerarPdf(relatorio));
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(emOrdem(paginas[0], {QStringLiteral("Grupo A"), QStringLiteral("linha 20\n")}));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("Grupo B")));
    EXPECT_TRUE(emOrdem(paginas[1], {QStringLiteral("Grupo B"), QStringLiteral("linha 21\n"),
                                     QStringLiteral("linha 30")}));
}

// Eight labels fill a page: 4 × 59.7 = 238.8 mm fits below the 0.5 mm margin and the 5.556 mm
// header on 257 mm, and a fifth row would not. The ninth label starts page 1 in both orders.
// AtravesDepoisAbaixo fills across then down, and AbaixoDepoisAtraves fills down then across.
TEST_F(RelatorioPdf, EtiquetasEmColunasCaemNasPosicoesDaFolhaJisB5) {
    const struct {
        OrdemColunas ordem;
        // label index (0-based) -> column, row on its page, page
        int coluna[9], linha[9], pagina[9];
    } casos[] = {
        {OrdemColunas::AtravesDepoisAbaixo,
         {0, 1, 0, 1, 0, 1, 0, 1, 0},
         {0, 0, 1, 1, 2, 2, 3, 3, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {OrdemColunas::AbaixoDepoisAtraves,
         {0, 0, 0, 0, 1, 1, 1, 1, 0},
         {0, 1, 2, 3, 0, 1, 2, 3, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 1}},
    };
    for (const auto& caso : casos) {
        FonteDadosMemoria fonte({QStringLiteral("NOME")});
        for (int i = 1; i <= 9; ++i) fonte.adicionarLinha({QStringLiteral("ETQ%1").arg(i)});
        Relatorio relatorio;
        relatorio.pagina().setTamanho(TamanhoPapel::JisB5);
        relatorio.pagina().setMargens({0, 0, 0.5, 0});
        relatorio.setFonteDados(&fonte);
        relatorio.cabecalhoPagina().setAltura(5.556);
        // Two columns starting at 5 and 95 mm, each 80 mm wide, with labels 59.7 mm tall.
        relatorio.colunas().quantidade = 2;
        relatorio.colunas().inicios = {5.0, 95.0};
        relatorio.colunas().largura = 80;
        relatorio.colunas().alturaEtiqueta = 59.7;
        relatorio.colunas().ordem = caso.ordem;
        relatorio.detalhe().setAltura(59.7);
        relatorio.detalhe().adicionar<ItemRetangulo>(QRectF(0, 0, 80, 59.7));
        relatorio.detalhe().adicionar<ItemCampo>(QRectF(10, 20, 60, 6), QStringLiteral("NOME"));

        std::vector<PaginaPdf> paginas;
        const auto palavras = palavrasPdf(gerarPdf(relatorio), &paginas);
        ASSERT_EQ(paginas.size(), 2u);
        // PDF page boxes are whole points: 257 mm is written as 729 pt (257.18 mm).
        EXPECT_NEAR(paginas[0].largura, 182.0, 0.2);
        EXPECT_NEAR(paginas[0].altura, 257.0, 0.2);
        for (int i = 0; i < 9; ++i) {
            const auto achadas = encontrar(palavras, QStringLiteral("ETQ%1").arg(i + 1));
            ASSERT_EQ(achadas.size(), 1u) << "etiqueta " << i + 1;
            // Expected position is the column start plus the field's 10 mm, and the top offset
            // plus the row's labels plus the field's 20 mm. Label 4 across-first sits in column 1,
            // row 1: left 105, top 0.5 + 5.556 + 59.7 + 20 = 85.756.
            const double esquerdaEsperada = (caso.coluna[i] == 0 ? 5.0 : 95.0) + 10.0;
            const double topoEsperado = 0.5 + 5.556 + caso.linha[i] * 59.7 + 20.0;
            EXPECT_EQ(achadas[0].pagina, caso.pagina[i]) << "etiqueta " << i + 1;
            EXPECT_NEAR(achadas[0].esquerda, esquerdaEsperada, 0.5) << "etiqueta " << i + 1;
            EXPECT_NEAR(achadas[0].topo, topoEsperado, 1.0) << "etiqueta " << i + 1;
        }
    }
}

// A stretching field grows its band, and later rows, rich text and the summary move down, while
// the footer stays at the page bottom.
TEST_F(RelatorioPdf, TextoQueEsticaEmpurraAsBandasSeguintes) {
    const QString longo = QStringLiteral(
        "Este texto longo ocupa várias linhas porque a caixa tem só quarenta milímetros de largura "
        "e o detalhe precisa crescer para mostrar tudo até a palavra FINAL");
    FonteDadosMemoria fonte({QStringLiteral("TEXTO")}, {{longo}, {QStringLiteral("SEGUINTE")}});
    Relatorio relatorio;
    relatorio.setFonteDados(&fonte);
    relatorio.detalhe().setAltura(7);
    auto& campo =
        relatorio.detalhe().adicionar<ItemCampo>(QRectF(0, 1, 40, 5), QStringLiteral("TEXTO"));
    campo.estilo().quebraLinha = QuebraLinha::Sim;
    campo.estilo().estica = true;
    campo.estilo().alinhamento = Alinhamento::Justificado;
    auto& moldura = relatorio.detalhe().adicionar<ItemRetangulo>(QRectF(0, 0, 42, 7));
    // The frame grows with the band, so it still encloses the stretched text.
    moldura.setAcompanhaBanda(true);
    relatorio.sumario().setAltura(6);
    // A 4 mm rich text box that must grow to show two paragraphs.
    relatorio.sumario().adicionar<ItemTextoRico>(
        QRectF(0, 0, 60, 4),
        QStringLiteral(
            "<p style='font-family:Arial; font-size:10pt'><b>Rico</b> primeiro parágrafo que "
            "também quebra em várias linhas nesta largura</p><p>ÚLTIMO</p>"));
    relatorio.rodapePagina().setAltura(6);
    texto(relatorio.rodapePagina(), QRectF(0, 0, 60, 5), QStringLiteral("RODAPÉ"));
    relatorio.pagina().setMargens({10, 10, 10, 10});

    const auto palavras = palavrasPdf(gerarPdf(relatorio));
    // Every word's box in mm, used to compare vertical positions.
    const auto primeira = encontrar(palavras, QStringLiteral("Este"));
    const auto final = encontrar(palavras, QStringLiteral("FINAL"));
    const auto seguinte = encontrar(palavras, QStringLiteral("SEGUINTE"));
    const auto rico = encontrar(palavras, QStringLiteral("Rico"));
    const auto ultimo = encontrar(palavras, QStringLiteral("ÚLTIMO"));
    ASSERT_EQ(final.size(), 1u);
    ASSERT_EQ(seguinte.size(), 1u);
    ASSERT_EQ(rico.size(), 1u);
    ASSERT_EQ(ultimo.size(), 1u);
    EXPECT_GT(final[0].topo, primeira[0].topo + 15);  // several lines
    EXPECT_GT(seguinte[0].topo, final[0].base);       // the next row moved below the stretched one
    EXPECT_GT(rico[0].topo, seguinte[0].base);
    EXPECT_GT(ultimo[0].topo, rico[0].base + 3);  // the rich text grew past its 4 mm
    // 10 pt is 10 × 25.4 / 72 ≈ 3.53 mm; with 1.15 line spacing that is about 4.06 mm.
    EXPECT_NEAR(ultimo[0].base - ultimo[0].topo, 10 * 25.4 / 72 * 1.15,
                1.0);  // 10 pt text, not shrunk
    const auto rodape = encontrar(palavras, QStringLiteral("RODAPÉ"));
    ASSERT_EQ(rodape.size(), 1u);
    // 297 - 10 margin - 6 footer = 281 mm.
    EXPECT_NEAR(rodape[0].topo, 297 - 10 - 6, 1.0);
}

// Wrapped text breaks between words. Only a word wider than its box is cut
// inside, and then it starts a line of its own and its pieces keep their
// order. Box widths are measured from the words themselves, as printed.
TEST_F(RelatorioPdf, QuebraEntrePalavrasESoCortaAPalavraMaisLargaQueACaixa) {
    EstiloTexto estilo;
    estilo.tamanho = 8;
    estilo.quebraLinha = QuebraLinha::Sim;
    const QFont fonte = Fontes::fonteReferencia(estilo);
    // Widths come from the same reference font the report uses, so each box fits its words by
    // measurement, with 0.5 mm to spare.
    const auto mm = [&](const char* t) {
        return Unidades::mmDeReferencia(MedidorTexto::largura(QString::fromUtf8(t), fonte));
    };
    // In the first four cases each box fits its longest line, so words only move to new lines. The
    // last box is only "REDISTRI" wide, so that word must be cut.
    const struct {
        const char* texto;
        double largura;
        QStringList linhas;  // as read back; empty: cut inside, see below
    } casos[] = {
        {"JARDIM SACRAMENTA", mm("SACRAMENTA") + 0.5, {"JARDIM", "SACRAMENTA"}},
        {"A SACRAMENTA", mm("SACRAMENTA") + 0.5, {"A", "SACRAMENTA"}},
        {"CEDIDO EXONERADO APOSENTADO",
         mm("CEDIDO EXONERADO") + 0.5,
         {"CEDIDO EXONERADO", "APOSENTADO"}},
        {"SÃO MIGUEL DO GUAMÁ", mm("SÃO MIGUEL DO GUAMÁ") + 0.5, {"SÃO MIGUEL DO GUAMÁ"}},
        {"A REDISTRIBUÍDO", mm("REDISTRI"), {}},
    };
    Relatorio relatorio;
    relatorio.pagina().setMargens({10, 10, 10, 10});
    // 20 mm per case, each box 18 mm tall.
    relatorio.titulo().setAltura(20.0 * std::size(casos));
    for (std::size_t i = 0; i < std::size(casos); ++i)
        texto(relatorio.titulo(), QRectF(0, 20.0 * i, casos[i].largura, 18),
              QString::fromUtf8(casos[i].texto))
            .setEstilo(estilo);
    const auto palavras = palavrasPdf(gerarPdf(relatorio));

    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const auto& caso = casos[i];
        SCOPED_TRACE(caso.texto);
        // The lines of this box, top to bottom.
        QStringList linhas;
        double topoLinha = -1;
        for (const PalavraPdf& p : palavras) {
            // Keeps only the words whose top lies within case i's box: 10 mm margin plus 20 mm per
            // case.
            if (p.topo < 10 + 20.0 * i - 0.5 || p.topo > 10 + 20.0 * i + 18) continue;
            // No word passes the box's right edge, within 0.3 mm.
            EXPECT_LE(p.direita, 10 + caso.largura + 0.3) << p.texto.toStdString();
            // A top more than 0.5 mm from the current line's starts a new line; otherwise the word
            // joins the line with a space.
            if (linhas.isEmpty() || std::abs(p.topo - topoLinha) > 0.5) {
                linhas << p.texto;
                topoLinha = p.topo;
            } else {
                linhas.last() += QLatin1Char(' ') + p.texto;
            }
        }
        if (!caso.linhas.isEmpty()) {
            EXPECT_EQ(linhas, caso.linhas);
            continue;
        }
        // "A" on its own, then REDISTRIBUÍDO in at least two pieces that join back in order.
        ASSERT_GE(linhas.size(), 3);
        EXPECT_EQ(linhas.first(), "A");
        EXPECT_EQ(linhas.mid(1).join(QString()), QStringLiteral("REDISTRIBUÍDO"));
    }
}

// A detail cell that grows with its text keeps a word a little wider than
// the column whole, in a smaller letter; one far wider is still cut.
TEST_F(RelatorioPdf, CelulaQueEsticaNaoCortaPalavraPoucoMaisLargaQueAColuna) {
    EstiloTexto estilo;
    estilo.tamanho = 8;
    const QFont fonte = Fontes::fonteReferencia(estilo);
    const double sigla =
        Unidades::mmDeReferencia(MedidorTexto::largura(QStringLiteral("EEEMPC"), fonte));
    FonteDadosMemoria dados({QStringLiteral("TEXTO")}, {{QStringLiteral("ESCOLA EEEMPC")},
                                                        {QStringLiteral("A REDISTRIBUÍDO")}});
    Relatorio relatorio;
    relatorio.setFonteDados(&dados);
    relatorio.detalhe().setAltura(5);
    // The column is 90% of "EEEMPC", so that word is about 11% too wide.
    auto& campo = relatorio.detalhe().adicionar<ItemCampo>(QRectF(0, 0, sigla * 0.9, 4),
                                                           QStringLiteral("TEXTO"));
    campo.setEstilo(estilo);
    campo.estilo().quebraLinha = QuebraLinha::Sim;
    campo.estilo().estica = true;
    relatorio.pagina().setMargens({10, 10, 10, 10});

    QStringList palavras;
    for (const PalavraPdf& p : palavrasPdf(gerarPdf(relatorio))) {
        EXPECT_LE(p.direita, 10 + sigla * 0.9 + 0.3) << p.texto.toStdString();
        palavras << p.texto;
    }
    EXPECT_TRUE(palavras.contains(QStringLiteral("EEEMPC"))) << palavras.join('|').toStdString();
    // Both rows pass the right-edge check above, shrunk or cut.
    EXPECT_FALSE(palavras.contains(QStringLiteral("REDISTRIBUÍDO")))
        << "a word that needs a letter under three quarters of the size is cut";
}

TEST_F(RelatorioPdf, TextoGiradoNoventaGrausLeParaCima) {
    Relatorio relatorio;
    relatorio.titulo().setAltura(40);
    // A box 8 mm wide and 35 mm tall holds the word rotated.
    auto& girado = texto(relatorio.titulo(), QRectF(20, 0, 8, 35), QStringLiteral("VERTICAL"));
    girado.estilo().rotacao = Rotacao::Graus90;
    girado.estilo().tamanho = 12;
    const auto palavras = palavrasPdf(gerarPdf(relatorio));
    const auto achadas = encontrar(palavras, QStringLiteral("VERTICAL"));
    ASSERT_EQ(achadas.size(), 1u);
    const auto& p = achadas[0];
    EXPECT_GT(p.base - p.topo, 3 * (p.direita - p.esquerda));  // tall and narrow
    // The expected 10 + 20 is the default 10 mm page margin this test relies on plus the box's
    // left edge.
    EXPECT_NEAR(p.esquerda, 10 + 20, 1.0);
    EXPECT_GT(p.topo, 10.0 - 0.5);
    EXPECT_LT(p.base, 10.0 + 35 + 0.5);
}

TEST_F(RelatorioPdf, EventosMudamTextoPosicaoEVisibilidadeAntesDeImprimir) {
    FonteDadosMemoria fonte({QStringLiteral("NOME"), QStringLiteral("SITUACAO")},
                            {{QStringLiteral("ANA"), QStringLiteral("A")},
                             {QStringLiteral("BIA"), QStringLiteral("E")},
                             {QStringLiteral("CAIO"), QStringLiteral("A")}});
    Relatorio relatorio;
    relatorio.setFonteDados(&fonte);
    relatorio.detalhe().setAltura(10);
    auto& inicial = texto(relatorio.detalhe(), QRectF(0, 0, 10, 6), QString());
    auto& lotacao = texto(relatorio.detalhe(), QRectF(50, 0, 40, 6), QStringLiteral("LOTADO"));
    int contador = 0;
    // Runs at the start of every generation. It resets the counter and the position the item
    // handler moves, so the second run prints like the first.
    relatorio.setAoIniciar([&] {
        contador = 0;
        inicial.setEsquerda(0);
    });
    // Called once per row before the detail prints: 1 for ANA, 2 for BIA, 3 for CAIO.
    relatorio.detalhe().setAntesImprimir([&](EventoBanda&) { ++contador; });
    // Sets the text to the row's first letter and hands it to the event. At the second row it
    // shifts the item to 5 mm, where it stays for CAIO: A at 10, B and C at 15.
    inicial.setAntesImprimir([&](EventoItem& evento) {
        // Like the pendular labels: one letter per box, items shifted for some labels.
        inicial.setTexto(evento.linha.valor(QStringLiteral("NOME")).toString().left(1));
        evento.texto = inicial.texto();
        if (contador == 2) inicial.setEsquerda(5);
    });
    // The tag is dropped only for SITUACAO "E", BIA's row, so it prints twice.
    lotacao.setAntesImprimir([](EventoItem& evento) {
        evento.imprimir =
            evento.linha.valor(QStringLiteral("SITUACAO")).toString() != QLatin1String("E");
    });

    for (int vez = 0; vez < 2; ++vez) {  // the start handler makes a second run print the same
        const auto palavras =
            palavrasPdf(gerarPdf(relatorio, QStringLiteral("eventos%1.pdf").arg(vez)));
        const auto a = encontrar(palavras, QStringLiteral("A"));
        const auto b = encontrar(palavras, QStringLiteral("B"));
        const auto c = encontrar(palavras, QStringLiteral("C"));
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(b.size(), 1u);
        ASSERT_EQ(c.size(), 1u);
        EXPECT_NEAR(a[0].esquerda, 10.0, 0.5);
        EXPECT_NEAR(b[0].esquerda, 15.0, 0.5);  // moved by the handler, and it stays moved
        EXPECT_NEAR(c[0].esquerda, 15.0, 0.5);
        // Two "LOTADO" out of three rows.
        EXPECT_EQ(encontrar(palavras, QStringLiteral("LOTADO")).size(), 2u);
    }
}

TEST_F(RelatorioPdf, SubRelatorioImprimeOsDependentesDeCadaServidor) {
    FonteDadosMemoria mestre(
        {QStringLiteral("CODUSUARIO"), QStringLiteral("NOME")},
        {{1, QStringLiteral("ANA")}, {2, QStringLiteral("BRUNO")}, {3, QStringLiteral("CARLA")}});
    FonteDadosMemoria dependentesAna({QStringLiteral("NOMEDEPENDENTE")},
                                     {{QStringLiteral("Filho1")}, {QStringLiteral("Filho2")}});
    FonteDadosMemoria dependentesCarla({QStringLiteral("NOMEDEPENDENTE")},
                                       {{QStringLiteral("Neta3")}});
    Relatorio relatorio;
    relatorio.setFonteDados(&mestre);
    relatorio.detalhe().setAltura(8);
    relatorio.detalhe().adicionar<ItemCampo>(QRectF(0, 0, 60, 6), QStringLiteral("NOME"));
    // The sub-report sits 30 mm in and 7 mm down in each master row. It gets a source per row;
    // nullptr prints nothing for that row.
    auto& sub = relatorio.detalhe().adicionar<ItemSubRelatorio>(
        QRectF(30, 7, 100, 1), [&](const Linha& linha) -> FonteDados* {
            // CODUSUARIO 2, BRUNO, falls to nullptr, so no "DEPENDENTES" title is printed for him.
            switch (linha.valor(QStringLiteral("CODUSUARIO")).toInt()) {
                case 1:
                    return &dependentesAna;
                case 3:
                    return &dependentesCarla;
                default:
                    return nullptr;
            }
        });
    Relatorio& filho = sub.relatorio();
    filho.titulo().setAltura(6);
    filho.titulo().adicionar<ItemTexto>(QRectF(0, 0, 60, 5), QStringLiteral("DEPENDENTES"));
    filho.detalhe().setAltura(6);
    // The count restarts for each master row: "1- Filho1" and later "1- Neta3".
    filho.detalhe()
        .adicionar<ItemAgregado>(QRectF(0, 0, 8, 5), TipoAgregado::Contagem)
        .setSufixo(QStringLiteral("-"));
    filho.detalhe().adicionar<ItemCampo>(QRectF(10, 0, 60, 5), QStringLiteral("NOMEDEPENDENTE"));

    const QString caminho = gerarPdf(relatorio);
    EXPECT_TRUE(
        emOrdem(teste::textoPdf(caminho),
                {QStringLiteral("ANA"), QStringLiteral("DEPENDENTES"), QStringLiteral("1- Filho1"),
                 QStringLiteral("2- Filho2"), QStringLiteral("BRUNO"), QStringLiteral("CARLA"),
                 QStringLiteral("DEPENDENTES"), QStringLiteral("1- Neta3")}));
    const auto palavras = palavrasPdf(caminho);
    const auto filho1 = encontrar(palavras, QStringLiteral("Filho1"));
    ASSERT_EQ(filho1.size(), 1u);
    // 10 mm margin + 30 mm sub-report item + 10 mm child field.
    EXPECT_NEAR(filho1[0].esquerda, 10 + 30 + 10, 0.5);
    EXPECT_EQ(encontrar(palavras, QStringLiteral("DEPENDENTES")).size(), 2u);  // not for BRUNO
}

TEST_F(RelatorioPdf, FonteVaziaImprimeMolduraOuFormularioEmBranco) {
    const struct {
        QuandoVazio modo;
        bool comRotulo;
    } casos[] = {{QuandoVazio::ImprimirSemDetalhe, false},
                 {QuandoVazio::ImprimirDetalheEmBranco, true}};
    for (const auto& caso : casos) {
        FonteDadosMemoria fonte({QStringLiteral("NOME")});
        Relatorio relatorio;
        relatorio.setFonteDados(&fonte);
        // With no rows, ImprimirSemDetalhe prints the page bands without the detail.
        // ImprimirDetalheEmBranco prints the detail once with empty fields, so its label appears.
        relatorio.setQuandoVazio(caso.modo);
        relatorio.cabecalhoPagina().setAltura(10);
        texto(relatorio.cabecalhoPagina(), QRectF(0, 0, 80, 6), QStringLiteral("FICHA CADASTRAL"));
        relatorio.detalhe().setAltura(10);
        texto(relatorio.detalhe(), QRectF(0, 0, 40, 6), QStringLiteral("NOME SERVIDOR"));
        relatorio.detalhe().adicionar<ItemCampo>(QRectF(45, 0, 40, 6), QStringLiteral("NOME"));
        const QStringList paginas = paginasTextoPdf(gerarPdf(relatorio));
        ASSERT_EQ(paginas.size(), 1);
        EXPECT_TRUE(paginas[0].contains(QStringLiteral("FICHA CADASTRAL")));
        EXPECT_EQ(paginas[0].contains(QStringLiteral("NOME SERVIDOR")), caso.comRotulo);
    }
}

TEST_F(RelatorioPdf, DesenhoInvalidoNaoGeraArquivoEDizOMotivo) {
    FonteDadosMemoria fonte = servidores();
    Relatorio relatorio;
    relatorio.setFonteDados(&fonte);
    relatorio.detalhe().setAltura(6);
    // The misspelled field fails before anything is written. The message names the field and the
    // item's name.
    auto& campo =
        relatorio.detalhe().adicionar<ItemCampo>(QRectF(0, 0, 50, 5), QStringLiteral("NOMEE"));
    campo.setNome(QStringLiteral("txtNome"));
    const QString caminho = m_pasta.filePath(QStringLiteral("invalido.pdf"));
    ResultadoSaida resultado = renderizarPdf(relatorio, caminho);
    EXPECT_FALSE(resultado.ok);
    EXPECT_EQ(resultado.erro, QStringLiteral("O campo \"NOMEE\" usado no item \"txtNome\" não "
                                             "existe na fonte de dados do relatório."));
    EXPECT_FALSE(QFile::exists(caminho));

    campo.setCampo(QStringLiteral("NOME"));
    // Margins far too wide for the page: a design error with its own message.
    relatorio.pagina().setMargens({150, 100, 10, 10});
    resultado = renderizarPdf(relatorio, caminho);
    EXPECT_EQ(resultado.erro,
              QStringLiteral("As margens não deixam espaço para imprimir na página."));

    // A file that cannot be written leaves what was there.
    relatorio.pagina().setMargens({10, 10, 10, 10});
    resultado = renderizarPdf(relatorio, m_pasta.filePath(QStringLiteral("nao/existe/r.pdf")));
    EXPECT_FALSE(resultado.ok);
    EXPECT_TRUE(resultado.erro.startsWith(QStringLiteral("Não foi possível criar o arquivo")))
        << resultado.erro.toStdString();
}

TEST_F(RelatorioPdf, PapelEOrientacaoDefinemOTamanhoDaPagina) {
    const struct {
        TamanhoPapel papel;
        Orientacao orientacao;
        double largura, altura;
    } casos[] = {{TamanhoPapel::A4, Orientacao::Paisagem, 297, 210},
                 {TamanhoPapel::Carta, Orientacao::Retrato, 215.9, 279.4},
                 {TamanhoPapel::Oficio, Orientacao::Paisagem, 355.6, 215.9},
                 {TamanhoPapel::JisB5, Orientacao::Retrato, 182, 257},
                 {TamanhoPapel::Personalizado, Orientacao::Retrato, 100, 150}};
    for (const auto& caso : casos) {
        Relatorio relatorio;
        // A custom size comes through setTamanhoPersonalizado instead of setTamanho.
        if (caso.papel == TamanhoPapel::Personalizado) {
            relatorio.pagina().setTamanhoPersonalizado(QSizeF(100, 150));
        } else {
            relatorio.pagina().setTamanho(caso.papel);
        }
        relatorio.pagina().setOrientacao(caso.orientacao);
        relatorio.titulo().setAltura(10);
        texto(relatorio.titulo(), QRectF(0, 0, 40, 6), QStringLiteral("PAPEL"));
        std::vector<PaginaPdf> paginas;
        palavrasPdf(gerarPdf(relatorio), &paginas);
        ASSERT_EQ(paginas.size(), 1u);
        EXPECT_NEAR(paginas[0].largura, caso.largura, 0.2);
        EXPECT_NEAR(paginas[0].altura, caso.altura, 0.2);
    }
}

// Every word of `esperadas` printed exactly once, in this order through the
// pages, each inside the page's body: below `topo` and above `base` (mm).
void esperarUmaVezNoCorpo(const std::vector<PalavraPdf>& palavras, const QStringList& esperadas,
                          double topo, double base) {
    // Starts before the first page so the first word always counts as in order.
    int paginaAnterior = 0;
    double topoAnterior = 0;
    for (const QString& esperada : esperadas) {
        const auto achadas = encontrar(palavras, esperada);
        ASSERT_EQ(achadas.size(), 1u) << esperada.toStdString();
        const PalavraPdf& p = achadas.front();
        EXPECT_GE(p.topo, topo - 0.5) << esperada.toStdString();
        EXPECT_LE(p.base, base + 0.5) << esperada.toStdString();
        // Order is by page first, then by top within the same page.
        EXPECT_TRUE(p.pagina > paginaAnterior ||
                    (p.pagina == paginaAnterior && p.topo > topoAnterior))
            << esperada.toStdString() << " fora de ordem";
        paginaAnterior = p.pagina;
        topoAnterior = p.topo;
    }
}

// Zero-padded to three digits: numeradas("linha", 3) gives linha001, linha002, linha003.
QStringList numeradas(const QString& prefixo, int quantidade) {
    QStringList lista;
    for (int i = 1; i <= quantidade; ++i)
        lista << prefixo + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
    return lista;
}

// A band taller than what is left of the page continues on the next one,
// split between lines of text, plain or rich, and never clipped. By default
// a band that fits an empty page moves there whole; a band that fills what is
// left starts right away.
TEST_F(RelatorioPdf, BandaMaiorQueOEspacoRestanteContinuaNaPaginaSeguinte) {
    // Body is 297 - 20 - 12 - 10 = 255 mm; the 200 mm detail leaves 55 mm. Thirty lines fit an
    // empty page but not those 55 mm, so PaginaSeguinte moves them to page 1 while EspacoRestante
    // starts them on page 0. Ninety lines exceed a page and start right away either way.
    const QStringList linhas = numeradas(QStringLiteral("linha"), 90);
    const struct {
        const char* caso;
        bool rico;
        DivisaoBanda divisao;
        int quantidade;      // lines of the long band
        int paginaPrimeira;  // where its first line prints
        int paginas;
    } casos[] = {
        {"texto que cabe numa página muda inteiro", false, DivisaoBanda::PaginaSeguinte, 30, 1, 2},
        {"texto que cabe numa página preenche o resto", false, DivisaoBanda::EspacoRestante, 30, 0,
         2},
        {"texto maior que a página", false, DivisaoBanda::PaginaSeguinte, 90, 0, 3},
        {"texto rico maior que a página", true, DivisaoBanda::PaginaSeguinte, 90, 0, 3},
        {"texto rico que cabe preenche o resto", true, DivisaoBanda::EspacoRestante, 30, 0, 2},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QStringList estas = linhas.mid(0, caso.quantidade);
        // One row whose detail fills 200 mm of the first page.
        FonteDadosMemoria fonte({QStringLiteral("N")}, {{1}});
        Relatorio relatorio;
        relatorio.setFonteDados(&fonte);
        relatorio.pagina().setMargens({10, 10, 10, 10});
        relatorio.cabecalhoPagina().setAltura(12);
        texto(relatorio.cabecalhoPagina(), QRectF(0, 0, 80, 6), QStringLiteral("CABEÇALHO"));
        relatorio.rodapePagina().setAltura(10);
        texto(relatorio.rodapePagina(), QRectF(0, 2, 80, 6), QStringLiteral("RODAPÉ"));
        // The 200 mm detail takes most of the first page's body.
        relatorio.detalhe().setAltura(200);
        texto(relatorio.detalhe(), QRectF(0, 0, 80, 6), QStringLiteral("INÍCIO"));
        Banda& sumario = relatorio.sumario();
        sumario.setAltura(5);
        // The long text sits in the summary, the band after the detail.
        sumario.setDivisao(caso.divisao);
        if (caso.rico) {
            // One paragraph per line with no margin, so lines stack like the plain text's.
            const QString paragrafo =
                QStringLiteral("<p style='font-family:Arial; font-size:10pt; margin:0'>");
            sumario.adicionar<ItemTextoRico>(
                QRectF(0, 0, 120, 5), paragrafo + estas.join(QStringLiteral("</p>") + paragrafo) +
                                          QStringLiteral("</p>"));
        } else {
            // Lines joined by newlines; wrapping and stretching let the band grow.
            auto& longo = texto(sumario, QRectF(0, 0, 120, 5), estas.join(QLatin1Char('\n')));
            longo.estilo().quebraLinha = QuebraLinha::Sim;
            longo.estilo().estica = true;
        }
        std::vector<PaginaPdf> paginas;
        const auto palavras = palavrasPdf(gerarPdf(relatorio), &paginas);
        EXPECT_EQ(static_cast<int>(paginas.size()), caso.paginas);
        // The body lies between the 12 mm header and the 10 mm footer.
        esperarUmaVezNoCorpo(palavras, estas, 10 + 12, 297 - 10 - 10);
        const auto primeira = encontrar(palavras, estas.front());
        ASSERT_EQ(primeira.size(), 1u);
        EXPECT_EQ(primeira[0].pagina, caso.paginaPrimeira);
        // Header and footer on every page, including continuation pages.
        EXPECT_EQ(encontrar(palavras, QStringLiteral("CABEÇALHO")).size(), paginas.size());
        EXPECT_EQ(encontrar(palavras, QStringLiteral("RODAPÉ")).size(), paginas.size());
    }
}

// Heads of nested groups that repeat print again at the top of each page
// their group continues on, below the page header; footers count and sum
// their group, the summary the whole report.
TEST_F(RelatorioPdf, CabecalhosDeGruposAninhadosRepetemNasPaginasDeContinuacao) {
    FonteDadosMemoria fonte({QStringLiteral("UNIDADE"), QStringLiteral("CATEGORIA"),
                             QStringLiteral("NOME"), QStringLiteral("QTD")});
    // SEDE has 60 PROFESSOR and 10 TECNICO rows with QTD 2, a sum of 140. NORTE has one TECNICO
    // row with 5. The total is 145.
    for (int i = 1; i <= 70; ++i) {
        fonte.adicionarLinha({QStringLiteral("SEDE"),
                              i <= 60 ? QStringLiteral("PROFESSOR") : QStringLiteral("TECNICO"),
                              QStringLiteral("nome%1").arg(i, 3, 10, QLatin1Char('0')), 2});
    }
    fonte.adicionarLinha(
        {QStringLiteral("NORTE"), QStringLiteral("TECNICO"), QStringLiteral("nome071"), 5});
    Relatorio relatorio;
    relatorio.pagina().setMargens({10, 10, 10, 10});
    relatorio.setFonteDados(&fonte);
    relatorio.cabecalhoPagina().setAltura(8);
    texto(relatorio.cabecalhoPagina(), QRectF(0, 0, 60, 6), QStringLiteral("NOME DO SERVIDOR"));
    Grupo& unidade = relatorio.adicionarGrupo(QStringLiteral("unidade"), QStringLiteral("UNIDADE"));
    // Repeating heads print again under the page header where their group goes on.
    unidade.setRepeteCabecalho(true);
    unidade.cabecalho().setAltura(6);
    unidade.cabecalho()
        .adicionar<ItemCampo>(QRectF(0, 0, 80, 5), QStringLiteral("UNIDADE"))
        .setPrefixo(QStringLiteral("Unidade: "));
    unidade.rodape().setAltura(6);
    texto(unidade.rodape(), QRectF(0, 0, 50, 5), QStringLiteral("TOTAL POR UNIDADE:"));
    unidade.rodape()
        .adicionar<ItemAgregado>(QRectF(60, 0, 20, 5), TipoAgregado::Soma, QStringLiteral("QTD"))
        .setGrupo(QStringLiteral("unidade"));
    Grupo& categoria =
        relatorio.adicionarGrupo(QStringLiteral("categoria"), QStringLiteral("CATEGORIA"));
    categoria.setRepeteCabecalho(true);
    categoria.cabecalho().setAltura(6);
    categoria.cabecalho()
        .adicionar<ItemCampo>(QRectF(0, 0, 80, 5), QStringLiteral("CATEGORIA"))
        .setPrefixo(QStringLiteral("Categoria: "));
    categoria.rodape().setAltura(6);
    texto(categoria.rodape(), QRectF(0, 0, 20, 5), QStringLiteral("Total:"));
    categoria.rodape()
        .adicionar<ItemAgregado>(QRectF(20, 0, 20, 5), TipoAgregado::Contagem)
        .setGrupo(QStringLiteral("categoria"));
    relatorio.detalhe().setAltura(5);
    relatorio.detalhe().adicionar<ItemCampo>(QRectF(0, 0, 60, 5), QStringLiteral("NOME"));
    relatorio.sumario().setAltura(6);
    texto(relatorio.sumario(), QRectF(0, 0, 40, 5), QStringLiteral("TOTAL GERAL:"));
    relatorio.sumario().adicionar<ItemAgregado>(QRectF(40, 0, 20, 5), TipoAgregado::Soma,
                                                QStringLiteral("QTD"));

    const QStringList paginas = paginasTextoPdf(gerarPdf(relatorio));
    // 277 mm - 8 mm header - two 6 mm heads: 51 rows of 5 mm on page 1.
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_TRUE(
        emOrdem(paginas[0], {QStringLiteral("NOME DO SERVIDOR"), QStringLiteral("Unidade: SEDE"),
                             QStringLiteral("Categoria: PROFESSOR"), QStringLiteral("nome001"),
                             QStringLiteral("nome051")}));
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("nome052")));
    EXPECT_TRUE(emOrdem(
        paginas[1], {QStringLiteral("NOME DO SERVIDOR"), QStringLiteral("Unidade: SEDE"),
                     QStringLiteral("Categoria: PROFESSOR"), QStringLiteral("nome052"),
                     QStringLiteral("nome060"), QStringLiteral("Total: 60"),
                     QStringLiteral("Categoria: TECNICO"), QStringLiteral("nome070"),
                     QStringLiteral("Total: 10"), QStringLiteral("TOTAL POR UNIDADE: 140"),
                     QStringLiteral("Unidade: NORTE"), QStringLiteral("Categoria: TECNICO"),
                     QStringLiteral("nome071"), QStringLiteral("Total: 1"),
                     QStringLiteral("TOTAL POR UNIDADE: 5"), QStringLiteral("TOTAL GERAL: 145")}));
    // On page 2 the repeated heads print once, at the top only.
    EXPECT_EQ(paginas[1].count(QStringLiteral("Unidade: SEDE")), 1);
    EXPECT_EQ(paginas[1].count(QStringLiteral("Categoria: PROFESSOR")), 1);
}

// A long list with everything that looks ahead or back across pages: nested
// groups whose heads repeat, a kept-together group, a group restarting the
// page numbering, "Pág.: x/y", counts and sums per group and in the summary,
// a detail that stretches and continues on the next page.
void montarListaLonga(Relatorio& relatorio, FonteDadosMemoria& fonte) {
    for (int i = 1; i <= 700; ++i) {
        const QString unidade = i <= 400 ? QStringLiteral("SEDE") : QStringLiteral("NORTE");
        // Sectors of 37 rows: rows 1 to 37 are SETOR 1, and row 700 gives 699 / 37 + 1 = 19.
        // Sector 11 (rows 371 to 407) spans both units.
        const QString setor = QStringLiteral("SETOR %1").arg((i - 1) / 37 + 1);
        // Every 50th row has a note long enough to need most of a page.
        QString nota = QStringLiteral("nota %1").arg(i);
        // Rows 50, 100 and so on get 45 extra note lines.
        if (i % 50 == 0)
            for (int l = 1; l <= 45; ++l)
                nota += QStringLiteral("\nlinha %1 da nota %2").arg(l).arg(i);
        // QTD is i % 7. 700 rows make 100 full cycles of 0 to 6 at 21 each, 2100 in all.
        fonte.adicionarLinha({unidade, setor,
                              QStringLiteral("nome%1").arg(i, 4, 10, QLatin1Char('0')), i % 7,
                              nota});
    }
    relatorio.setFonteDados(&fonte);
    relatorio.pagina().setMargens({10, 10, 10, 10});
    relatorio.cabecalhoPagina().setAltura(8);
    relatorio.cabecalhoPagina().adicionar<ItemTexto>(QRectF(0, 0, 60, 6),
                                                     QStringLiteral("LISTA LONGA"));
    relatorio.rodapePagina().setAltura(8);
    relatorio.rodapePagina()
        .adicionar<ItemSistema>(QRectF(150, 1, 40, 6), ValorSistema::PaginaDeTotal)
        .setPrefixo(QStringLiteral("Pág.: "));
    Grupo& unidade = relatorio.adicionarGrupo(QStringLiteral("unidade"), QStringLiteral("UNIDADE"));
    unidade.setRepeteCabecalho(true);
    // Each unit starts a page and restarts the numbering.
    unidade.setNovaPagina(true);
    unidade.setReiniciaNumeracaoPaginas(true);
    unidade.cabecalho().setAltura(6);
    unidade.cabecalho()
        .adicionar<ItemCampo>(QRectF(0, 0, 80, 5), QStringLiteral("UNIDADE"))
        .setPrefixo(QStringLiteral("Unidade: "));
    unidade.rodape().setAltura(6);
    unidade.rodape().adicionar<ItemTexto>(QRectF(0, 0, 50, 5),
                                          QStringLiteral("TOTAL POR UNIDADE:"));
    unidade.rodape()
        .adicionar<ItemAgregado>(QRectF(60, 0, 20, 5), TipoAgregado::Soma, QStringLiteral("QTD"))
        .setGrupo(QStringLiteral("unidade"));
    Grupo& setor = relatorio.adicionarGrupo(QStringLiteral("setor"), QStringLiteral("SETOR"));
    setor.setRepeteCabecalho(true);
    // A sector that does not fit in the space left moves to the next page.
    setor.setManterJunto(true);
    setor.cabecalho().setAltura(6);
    setor.cabecalho().adicionar<ItemCampo>(QRectF(0, 0, 80, 5), QStringLiteral("SETOR"));
    setor.rodape().setAltura(6);
    setor.rodape().adicionar<ItemTexto>(QRectF(0, 0, 20, 5), QStringLiteral("Total:"));
    setor.rodape()
        .adicionar<ItemAgregado>(QRectF(20, 0, 20, 5), TipoAgregado::Contagem)
        .setGrupo(QStringLiteral("setor"));
    relatorio.detalhe().setAltura(5);
    // A long note splits into what is left of the page and continues on the next.
    relatorio.detalhe().setDivisao(DivisaoBanda::EspacoRestante);
    relatorio.detalhe().adicionar<ItemCampo>(QRectF(0, 0, 40, 5), QStringLiteral("NOME"));
    auto& nota =
        relatorio.detalhe().adicionar<ItemCampo>(QRectF(45, 0, 100, 5), QStringLiteral("NOTA"));
    nota.estilo().quebraLinha = QuebraLinha::Sim;
    nota.estilo().estica = true;
    relatorio.sumario().setAltura(6);
    relatorio.sumario().adicionar<ItemTexto>(QRectF(0, 0, 40, 5), QStringLiteral("TOTAL GERAL:"));
    relatorio.sumario().adicionar<ItemAgregado>(QRectF(40, 0, 20, 5), TipoAgregado::Soma,
                                                QStringLiteral("QTD"));
}

// Field order matches the values montarListaLonga adds per row.
FonteDadosMemoria fonteListaLonga() {
    return FonteDadosMemoria({QStringLiteral("UNIDADE"), QStringLiteral("SETOR"),
                              QStringLiteral("NOME"), QStringLiteral("QTD"),
                              QStringLiteral("NOTA")});
}

// Pages written as they are laid out are the pages of the whole document:
// every word on the same page at the same place.
TEST_F(RelatorioPdf, PaginasEmFluxoSaoAsMesmasDoDocumentoInteiro) {
    FonteDadosMemoria fonte = fonteListaLonga();
    Relatorio relatorio;
    montarListaLonga(relatorio, fonte);

    const QString inteiro = m_pasta.filePath(QStringLiteral("inteiro.pdf"));
    // Reference document built whole in memory.
    const std::shared_ptr<Documento> documento = relatorio.gerar();
    ASSERT_TRUE(renderizarPdf(*documento, inteiro).ok);
    std::vector<AndamentoRelatorio> andamentos;
    const QString fluxo = m_pasta.filePath(QStringLiteral("fluxo.pdf"));
    // Streamed run of the same report, recording progress.
    const ResultadoSaida resultado =
        renderizarPdf(relatorio, fluxo, [&andamentos](const AndamentoRelatorio& a) {
            andamentos.push_back(a);
            return true;
        });
    ASSERT_TRUE(resultado.ok) << resultado.erro.toStdString();
    EXPECT_EQ(resultado.paginas, static_cast<int>(documento->paginas.size()));

    std::vector<PaginaPdf> paginasInteiro, paginasFluxo;
    const auto esperadas = palavrasPdf(inteiro, &paginasInteiro);
    const auto obtidas = palavrasPdf(fluxo, &paginasFluxo);
    ASSERT_EQ(paginasFluxo.size(), paginasInteiro.size());
    ASSERT_GT(paginasInteiro.size(), 25u);
    ASSERT_EQ(obtidas.size(), esperadas.size());
    for (std::size_t i = 0; i < esperadas.size(); ++i) {
        const PalavraPdf& e = esperadas[i];
        const PalavraPdf& o = obtidas[i];
        // Same page and word, with positions equal to within 0.01 mm.
        ASSERT_TRUE(e.pagina == o.pagina && e.texto == o.texto &&
                    std::abs(e.esquerda - o.esquerda) < 0.01 && std::abs(e.topo - o.topo) < 0.01)
            << "palavra " << i << ": \"" << e.texto.toStdString() << "\" na página " << e.pagina
            << " virou \"" << o.texto.toStdString() << "\" na página " << o.pagina;
    }
    // What the list must show, so that equal is also right.
    const QStringList paginas = paginasTextoPdf(fluxo);
    // The values to compare: the first page shows the list's start.
    EXPECT_TRUE(
        emOrdem(paginas.front(), {QStringLiteral("LISTA LONGA"), QStringLiteral("Unidade: SEDE"),
                                  QStringLiteral("SETOR 1"), QStringLiteral("nome0001")}));
    EXPECT_TRUE(
        emOrdem(paginas.back(),
                {QStringLiteral("Unidade: NORTE"), QStringLiteral("SETOR 19"),
                 QStringLiteral("linha 45 da nota 700"), QStringLiteral("Total: 34"),
                 QStringLiteral("TOTAL POR UNIDADE: 902"), QStringLiteral("TOTAL GERAL: 2100")}));
    // The page count is printed, so the rows were read twice: first to count pages.
    ASSERT_FALSE(andamentos.empty());
    EXPECT_EQ(andamentos.back().passagem, 2);
    EXPECT_EQ(andamentos.back().passagens, 2);
    EXPECT_EQ(andamentos.back().linhas, 700);
    EXPECT_EQ(paginas.back().count(QStringLiteral("Pág.: ")), 1);
    // Numbering restarts at NORTE, so its last page reads n/n, with n the pages showing "Unidade:
    // NORTE".
    const int paginasNorte =
        static_cast<int>(std::count_if(paginas.begin(), paginas.end(), [](const QString& p) {
            return p.contains(QStringLiteral("Unidade: NORTE"));
        }));
    EXPECT_TRUE(paginas.back().contains(QStringLiteral("Pág.: %1/%1").arg(paginasNorte)))
        << paginas.back().toStdString();
}

// Rows handed out one by one, counting how many were asked for.
class FonteContada : public FonteDados {
public:
    // Every field's value is the current row number, 1 to the given count.
    explicit FonteContada(int linhas) : m_total(linhas) {}
    // Restarts the rows and the count of rows handed out.
    bool primeiro() override {
        m_atual = 1;
        m_lidas = 1;
        return m_total > 0;
    }
    // Stops at the last row without counting a failed read.
    bool proximo() override {
        if (m_atual >= m_total) return false;
        ++m_atual;
        ++m_lidas;
        return true;
    }
    QVariant valor(const QString&) const override { return m_atual; }
    QStringList campos() const override { return {QStringLiteral("N")}; }
    int lidas() const { return m_lidas; }

private:
    int m_total, m_atual = 0, m_lidas = 0;
};

// Records, as each page arrives, how many rows the source had handed out and the page's number.
class PaginasContadas : public DestinoPaginas {
public:
    explicit PaginasContadas(const FonteContada& fonte) : m_fonte(fonte) {}
    // Reads the source's count at delivery, before any further row is asked for.
    void receber(Pagina&& pagina) override {
        linhasLidas.push_back(m_fonte.lidas());
        numeros.push_back(pagina.numero);
    }
    std::vector<int> linhasLidas;  // rows read when each page arrived
    std::vector<int> numeros;

private:
    const FonteContada& m_fonte;
};

// Each page leaves as soon as the row after its last one is read, so the
// pages held never grow with the rows; a stop from the progress callback
// ends the run where it is.
TEST_F(RelatorioPdf, CadaPaginaSaiAntesDeLerAsLinhasSeguintes) {
    FonteContada fonte(5000);
    Relatorio relatorio;
    relatorio.setFonteDados(&fonte);
    relatorio.pagina().setMargens({10, 10, 10, 10});
    relatorio.detalhe().setAltura(10);  // 27 rows a page
    relatorio.detalhe().adicionar<ItemCampo>(QRectF(0, 0, 50, 6), QStringLiteral("N"));
    Documento documento;
    PaginasContadas destino(fonte);
    const ResumoGeracao resumo = relatorio.gerar(documento, destino);
    EXPECT_FALSE(resumo.interrompida);
    ASSERT_EQ(resumo.paginas, 186);  // 5000 / 27, rounded up
    ASSERT_EQ(destino.linhasLidas.size(), 186u);
    for (std::size_t p = 0; p + 1 < destino.linhasLidas.size(); ++p) {
        // With 27 rows a page, page 1 arrives when row 28 is read and page p arrives at row 27p +
        // 1. The last page arrives at the end, which is why the loop skips it.
        ASSERT_EQ(destino.linhasLidas[p], static_cast<int>(p + 1) * 27 + 1) << "página " << p + 1;
        ASSERT_EQ(destino.numeros[p], static_cast<int>(p + 1));
    }

    PaginasContadas parada(fonte);
    // Stops when progress reaches 100 rows. By then pages have left at rows 28, 55 and 82, and the
    // fourth would need row 109.
    const ResumoGeracao interrompido = relatorio.gerar(
        documento, parada, [](const AndamentoRelatorio& a) { return a.linhas < 100; });
    EXPECT_TRUE(interrompido.interrompida);
    EXPECT_EQ(fonte.lidas(), 100);
    EXPECT_EQ(parada.linhasLidas.size(), 3u);
}

// A stopped PDF run leaves no file and keeps an older one of the name.
TEST_F(RelatorioPdf, GravacaoInterrompidaNaoDeixaArquivo) {
    // 500 rows, with the run stopped at 50.
    FonteContada fonte(500);
    Relatorio relatorio;
    relatorio.setFonteDados(&fonte);
    relatorio.detalhe().setAltura(10);
    relatorio.detalhe().adicionar<ItemCampo>(QRectF(0, 0, 50, 6), QStringLiteral("N"));
    const QString caminho = m_pasta.filePath(QStringLiteral("lista.pdf"));
    // First with no file at the path, then with an earlier one that must survive.
    for (const bool existia : {false, true}) {
        SCOPED_TRACE(existia ? "com arquivo anterior" : "sem arquivo anterior");
        if (existia) {
            QFile anterior(caminho);
            ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
            anterior.write("anterior");
        }
        // Stopping partway through the rows.
        const ResultadoSaida r = renderizarPdf(
            relatorio, caminho, [](const AndamentoRelatorio& a) { return a.linhas < 50; });
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.interrompida);
        // A stop is not a failure: the result is not ok and is marked interrupted, with no error
        // text.
        EXPECT_TRUE(r.erro.isEmpty());
        QFile lido(caminho);
        EXPECT_EQ(lido.exists(), existia);
        if (existia) {
            ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
            EXPECT_EQ(lido.readAll(), QByteArray("anterior"));
        }
    }
}

}  // namespace
}  // namespace rh::relatorio
