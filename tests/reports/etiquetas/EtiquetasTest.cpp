// The label windows printed to PDF and read back with poppler's
// pdftotext -bbox: every label's text inside its label on the sheet, the
// labels in the filter's order, down each column and then across; the
// birth-month filter, the pendular layout and its checks.
#include <QButtonGroup>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <string>
#include <vector>

#include "platform/relatorio/Eventos.h"
#include "platform/relatorio/FonteDadosMemoria.h"
#include "platform/relatorio/ItemTexto.h"
#include "platform/relatorio/Unidades.h"
#include "platform/ui/ComboLista.h"
#include "reports/base/FixtureRelatorios.h"
#include "reports/base/VerificacaoEtiquetas.h"
#include "reports/etiquetas/FolhasEtiquetas.h"
#include "reports/etiquetas/TFormEtiquetaPasta.h"
#include "reports/etiquetas/TFormEtqMalaDireta.h"
#include "reports/etiquetas/TFormEtqNomeServidores.h"
#include "reports/etiquetas/TFrmRelEtqPendular.h"
#include "support/PdfTexto.h"

namespace rh::teste {
namespace {

using relatorio::FolhaEtiquetas;
using relatorio::teste::PaginaPdf;
using relatorio::teste::PalavraPdf;
using reports::Folha;
using Tipo = DialogosRoteirizados::Tipo;

// The fixture shared by every label test, built on the report fixture's printing, dialog and
// preview helpers.
class Etiquetas : public FixtureRelatorios {
protected:
    // Prints through the window's "Im&primir" into a PDF; the names of the
    // rows the filter read, in order.
    QString imprimir(reports::TMasterRelatorio& janela, const QString& nome) {
        return imprimirPeloBotao(janela.botaoImprimir(), nome, "etiquetas-" + nome);
    }
    // Walks the window's Query from the first row to the end, collecting NOME. It leaves the
    // cursor past the last row, so callers that read values afterwards call primeiro() first.
    static QStringList nomes(reports::TMasterRelatorio& janela) {
        QStringList r;
        db::Dataset& q = janela.Query;
        for (q.primeiro(); !q.noFim(); q.proximo()) r << q.valor(QStringLiteral("NOME")).toString();
        return r;
    }
};

// The sheets as the department's label forms measure them, in mm: paper,
// margins left / right / top / bottom, column starts from the paper's left
// edge, column width, head, label height. Written here, apart from the
// program's table, so that a wrong figure there shows.
FolhaEtiquetas medidas(Folha qual) {
    using relatorio::TamanhoPapel;
    // The first label's top is the top margin plus the head. For example Nome: 0 + 13 = 13 mm, and
    // the tenth label starts at 13 + 9 × 25.4 = 241.6 mm.
    switch (qual) {
        case Folha::NomeServidor:
            return {"nome", TamanhoPapel::Carta, {4, 4, 0, 0}, {4, 111}, 101, 13, 25.4};
        case Folha::Pasta:
            // Folders have no head, so the first label starts at 12.7 mm. Nine per column reach
            // 12.7 + 9 × 28.05 = 265.15 mm, inside the 279.4 mm letter height, while a tenth would
            // end at 293.2 mm.
            return {"pasta", TamanhoPapel::Carta, {4, 4, 12.7, 0}, {4, 56, 108, 160}, 52, 0, 28.05};
        case Folha::Endereco7x2:
            return {"7 x 2",
                    TamanhoPapel::Carta,
                    {12.35, 6.35, 6.35, 6.35},
                    {6.35, 107.95},
                    101.6,
                    17.0,
                    33.9};
        case Folha::Endereco8x2:
            return {
                "8 x 2", TamanhoPapel::A4, {12.35, 6.35, 6.35, 6.35}, {12.35, 108.0}, 95.65, 10.05,
                33.9};
        case Folha::Endereco10x2:
            return {"10 x 2", TamanhoPapel::A4, {5.0, 0, 6.35, 6.35}, {5.0, 107.5}, 96.65, 10.0,
                    25.4};
        case Folha::Pendular:
            // 131 screen units of 1/96 inch per label; the top margin is set
            // at each print.
            return {"pendular", TamanhoPapel::A4, {16, 10, 0, 0.1}, {16, 62, 108, 154}, 46, 0,
                    34.66};
    }
    return {};
}

// Formats a rectangle as (x, y, width, height) for failure messages.
std::string descrever(const QRectF& r) {
    return QStringLiteral("(%1, %2, %3, %4)")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

// Some word `palavra` of page `pagina` stands with its left edge at
// `esquerda` and its top at `topo` (mm from the paper's corner), within the
// PDF reader's tolerance for glyph boxes.
bool palavraEm(const std::vector<PalavraPdf>& palavras, const QString& palavra, int pagina,
               double esquerda, double topo, bool conferirEsquerda = true) {
    // Any one matching occurrence of the word is enough. The check allows 0.6 mm horizontally and
    // 1.0 mm vertically, and with conferirEsquerda false only the top is compared, as for centred
    // text.
    for (const PalavraPdf& p : relatorio::teste::encontrar(palavras, palavra))
        if (p.pagina == pagina && (!conferirEsquerda || std::abs(p.esquerda - esquerda) < 0.6) &&
            std::abs(p.topo - topo) < 1.0)
            return true;
    return false;
}

TEST_F(Etiquetas, CadaFolhaNasMedidasDoSeuFormulario) {
    // Each case's rectangles follow from medidas. The first top is the top margin plus the head,
    // the last of a column adds (porColuna − 1) label heights, and the second column keeps the
    // first top. For 7 × 2: 6.35 + 17 = 23.35 and 23.35 + 6 × 33.9 = 226.75.
    const struct {
        Folha folha;
        int porColuna, porFolha;
        // Literal rectangles: the first label, the last of the first column
        // and the first of the second column.
        QRectF primeira, ultimaDaColuna, segundaColuna;
    } casos[] = {
        {Folha::NomeServidor,
         10,
         20,
         {4, 13, 101, 25.4},
         {4, 241.6, 101, 25.4},
         {111, 13, 101, 25.4}},
        {Folha::Pasta, 9, 36, {4, 12.7, 52, 28.05}, {4, 237.1, 52, 28.05}, {56, 12.7, 52, 28.05}},
        {Folha::Endereco7x2,
         7,
         14,
         {6.35, 23.35, 101.6, 33.9},
         {6.35, 226.75, 101.6, 33.9},
         {107.95, 23.35, 101.6, 33.9}},
        {Folha::Endereco8x2,
         8,
         16,
         {12.35, 16.4, 95.65, 33.9},
         {12.35, 253.7, 95.65, 33.9},
         {108.0, 16.4, 95.65, 33.9}},
        {Folha::Endereco10x2,
         10,
         20,
         {5.0, 16.35, 96.65, 25.4},
         {5.0, 244.95, 96.65, 25.4},
         {107.5, 16.35, 96.65, 25.4}},
        {Folha::Pendular, 8, 32, {16, 0, 46, 34.66}, {16, 242.62, 46, 34.66}, {62, 0, 46, 34.66}},
    };
    // Two rectangles match when each coordinate differs by less than 0.01 mm.
    const auto perto = [](const QRectF& a, const QRectF& b) {
        return std::abs(a.x() - b.x()) < 0.01 && std::abs(a.y() - b.y()) < 0.01 &&
               std::abs(a.width() - b.width()) < 0.01 && std::abs(a.height() - b.height()) < 0.01;
    };
    for (const auto& c : casos) {
        const FolhaEtiquetas& f = reports::folha(c.folha);
        const FolhaEtiquetas m = medidas(c.folha);
        SCOPED_TRACE(m.nome.toStdString());
        // The program's table holds the form's figures.
        EXPECT_EQ(f.papel, m.papel);
        EXPECT_EQ(f.margens.esquerda, m.margens.esquerda);
        EXPECT_EQ(f.margens.direita, m.margens.direita);
        EXPECT_EQ(f.margens.superior, m.margens.superior);
        EXPECT_EQ(f.margens.inferior, m.margens.inferior);
        EXPECT_EQ(f.colunas, m.colunas);
        EXPECT_EQ(f.larguraColuna, m.larguraColuna);
        EXPECT_EQ(f.alturaCabecalho, m.alturaCabecalho);
        // Only the label height is compared with a tolerance. The pendular 131/96 inch is 34.6604…
        // mm, which the written 34.66 rounds.
        EXPECT_NEAR(f.alturaEtiqueta, m.alturaEtiqueta, 0.005);
        EXPECT_EQ(f.etiquetasPorColuna(), c.porColuna);
        EXPECT_EQ(f.etiquetasPorFolha(), c.porFolha);
        // Down the first column, then the next; the next sheet starts over.
        EXPECT_TRUE(perto(f.retanguloEtiqueta(0), c.primeira)) << descrever(f.retanguloEtiqueta(0));
        EXPECT_TRUE(perto(f.retanguloEtiqueta(c.porColuna - 1), c.ultimaDaColuna))
            << descrever(f.retanguloEtiqueta(c.porColuna - 1));
        EXPECT_TRUE(perto(f.retanguloEtiqueta(c.porColuna), c.segundaColuna))
            << descrever(f.retanguloEtiqueta(c.porColuna));
        // Label porFolha reuses label 0's rectangle; only its page changes, to 1.
        EXPECT_TRUE(perto(f.retanguloEtiqueta(c.porFolha), c.primeira));
        EXPECT_EQ(f.paginaDaEtiqueta(c.porFolha), 1);
    }
}

// Both windows must print each name inside its own label, in name order, with the same rows.
TEST_F(Etiquetas, NomeEPastaCaemCadaUmNaSuaEtiquetaEmOrdemDeNome) {
    reports::TFormEtqNomeServidores nome(contexto());
    nome.show();
    EXPECT_EQ(nome.windowTitle(), QStringLiteral("ETIQUETAS COM NOME DOS SERVIDORES"));
    EXPECT_FALSE(nome.comboOrdem().isVisibleTo(&nome));
    const QString pdfNome = imprimir(nome, QStringLiteral("nomes.pdf"));
    const QStringList nomesNome = nomes(nome);
    // Nome sheets hold 20 labels, so more than 20 rows makes the check cover a page break.
    ASSERT_GT(nomesNome.size(), 20);  // more than one sheet
    ASSERT_TRUE(nome.ultimoComando());
    EXPECT_TRUE(nome.ultimoComando()->sql.contains(QStringLiteral(" ORDER BY ")));
    verificarFolha(pdfNome, medidas(Folha::NomeServidor), nomesNome, QStringLiteral("nome"));
    // The name 5.03 mm from the label's left and 5.29 mm from its top: the
    // first label (4, 13) and the first of the second column (111, 13).
    const auto palavrasNome = relatorio::teste::palavrasPdf(pdfNome);
    // Row 10 is the first label of the second column because a Nome column holds 10 labels.
    EXPECT_TRUE(palavraEm(palavrasNome, primeiraPalavra(nomesNome.at(0)), 0, 4 + 5.03, 13 + 5.29));
    EXPECT_TRUE(
        palavraEm(palavrasNome, primeiraPalavra(nomesNome.at(10)), 0, 111 + 5.03, 13 + 5.29));

    reports::TFormEtiquetaPasta pasta(contexto());
    pasta.show();
    EXPECT_EQ(pasta.windowTitle(), QStringLiteral("ETIQUETAS PARA PASTAS COM NOME DOS SERVIDORES"));
    const QString pdfPasta = imprimir(pasta, QStringLiteral("pastas.pdf"));
    verificarFolha(pdfPasta, medidas(Folha::Pasta), nomes(pasta), QStringLiteral("pasta"));
    // Centred in its box, whose text starts 3.70 mm below the label's top:
    // labels 1 (top 12.7) and 2 (12.7 + 28.05) of the first column.
    const auto palavrasPasta = relatorio::teste::palavrasPdf(pdfPasta);
    // The left edge is not checked because the text is centred. The expected tops are 12.7 + 3.70
    // for row 0 and 12.7 + 28.05 + 3.70 for row 1.
    for (int i : {0, 1})
        EXPECT_TRUE(palavraEm(palavrasPasta, primeiraPalavra(nomes(pasta).at(i)), 0, 0,
                              12.7 + i * 28.05 + 3.70, false))
            << i;
    // The folder window reads the same rows, in the same order, as the name window.
    EXPECT_EQ(nomes(pasta), nomesNome);
}

TEST_F(Etiquetas, MalaDiretaNasTresFolhasComEnderecoNaEtiqueta) {
    reports::TFormEtqMalaDireta janela(contexto());
    janela.show();
    // The window opens with the 8 × 2 sheet chosen.
    EXPECT_EQ(janela.tipoEtiqueta().checkedId(), reports::TFormEtqMalaDireta::Etiqueta8x2);
    // Where each text stands, from the label's top-left corner (left, top).
    struct Posicao {
        const char* campo;
        double esquerda, topo;
    };
    const struct {
        reports::TFormEtqMalaDireta::TipoEtiqueta tipo;
        Folha folha;
        double larguraPapel, alturaPapel;
        std::vector<Posicao> posicoes;
    } casos[] = {{reports::TFormEtqMalaDireta::Etiqueta7x2,
                  Folha::Endereco7x2,
                  215.9,
                  279.4,
                  {{"NOME", 6.35, 9.26},
                   {"ENDERECO", 6.35, 14.29},
                   {"BAIRRO", 6.35, 19.32},
                   {"CIDADE", 6.35, 25.14},
                   {"ESTADO", 65.09, 25.14},
                   {"CEP", 75.94, 25.14}}},
                 {reports::TFormEtqMalaDireta::Etiqueta8x2,
                  Folha::Endereco8x2,
                  210,
                  297,
                  {{"NOME", 3.70, 4.50},
                   {"ENDERECO", 3.97, 10.32},
                   {"BAIRRO", 3.70, 16.14},
                   {"CIDADE", 3.70, 21.96},
                   {"ESTADO", 62.18, 21.96},
                   {"CEP", 71.97, 21.96}}},
                 {reports::TFormEtqMalaDireta::Etiqueta10x2,
                  Folha::Endereco10x2,
                  210,
                  297,
                  {{"NOME", 2.91, 4.50},
                   {"ENDERECO", 2.91, 9.00},
                   {"BAIRRO", 2.91, 13.49},
                   {"CIDADE", 2.91, 17.73},
                   {"ESTADO", 71.44, 17.73},
                   {"CEP", 77.52, 17.73}}}};
    for (const auto& c : casos) {
        // Each sheet is chosen and then printed to its own file, named by the enum value.
        janela.escolherTipo(c.tipo);
        const QString pdf = imprimir(janela, QStringLiteral("mala-%1.pdf").arg(int(c.tipo)));
        const FolhaEtiquetas folha = medidas(c.folha);
        verificarFolha(pdf, folha, nomes(janela), folha.nome);
        std::vector<PaginaPdf> paginas;
        const auto palavras = relatorio::teste::palavrasPdf(pdf, &paginas);
        // Letter for 7 × 2 (215.9 × 279.4 mm) and A4 for the others, within 0.4 mm of the sizes
        // the PDF reports.
        EXPECT_NEAR(paginas.at(0).largura, c.larguraPapel, 0.4) << folha.nome.toStdString();
        EXPECT_NEAR(paginas.at(0).altura, c.alturaPapel, 0.4) << folha.nome.toStdString();
        // The head's caption does not print; the first label's city does,
        // on the label's fourth line.
        EXPECT_TRUE(relatorio::teste::encontrar(palavras, QStringLiteral("impressão")).empty());
        // Rewinds the cursor, because nomes() left it past the last row.
        janela.Query.primeiro();
        const QString cep = janela.Query.valor(QStringLiteral("CEP")).toString();
        const auto ceps = relatorio::teste::encontrar(palavras, cep);
        ASSERT_FALSE(ceps.empty()) << cep.toStdString();
        EXPECT_TRUE(dentro(ceps.front(), folha.retanguloEtiqueta(0)));

        // Every text at its place in the label: the first label and the
        // first of the second column.
        for (const int i : {0, folha.etiquetasPorColuna()}) {
            SCOPED_TRACE(i);
            const QRectF etiqueta = folha.retanguloEtiqueta(i);
            janela.Query.primeiro();
            // Steps Query to row i, so the values checked are the ones printed on label i.
            for (int k = 0; k < i; ++k) janela.Query.proximo();
            for (const Posicao& pos : c.posicoes) {
                const QString valor =
                    janela.Query.valor(QString::fromLatin1(pos.campo)).toString().trimmed();
                // An empty field prints no word, so there is nothing to look for.
                if (valor.isEmpty()) continue;
                EXPECT_TRUE(palavraEm(palavras, primeiraPalavra(valor), 0,
                                      etiqueta.left() + pos.esquerda, etiqueta.top() + pos.topo))
                    << pos.campo << " " << valor.toStdString() << " expected at "
                    << etiqueta.left() + pos.esquerda << ", " << etiqueta.top() + pos.topo;
            }
        }
    }
}

TEST_F(Etiquetas, MalaDiretaFiltraPeloMesDeNascimentoNaImpressaoENaExportacao) {
    reports::TFormEtqMalaDireta janela(contexto());
    janela.show();
    // Collects the birth month of every row the filter read, looking each one up in the view by
    // its NUMMATRIC.
    const auto mesesDasLinhas = [&] {
        QSet<int> meses;
        db::Dataset& q = janela.Query;
        for (q.primeiro(); !q.noFim(); q.proximo())
            meses << conexao()
                         .valor(QStringLiteral("SELECT MESNASC FROM VORK_VW_SERVIDORES_COM_PENS "
                                               "WHERE NUMMATRIC = :M"),
                                {{"M", q.valor(QStringLiteral("NUMMATRIC"))}})
                         .toInt();
        return meses;
    };
    janela.mesInicial().setValue(3);
    janela.mesFinal().setValue(5);
    imprimir(janela, QStringLiteral("marco-maio.pdf"));
    const QSet<int> meses = mesesDasLinhas();
    EXPECT_FALSE(meses.isEmpty());
    for (int m : meses) EXPECT_TRUE(m >= 3 && m <= 5) << m;
    // The number of rows read for March to May, which the export must match.
    const int filtradas = janela.Query.contagem();

    // Exported with another sheet chosen: the same filtered rows.
    janela.escolherTipo(reports::TFormEtqMalaDireta::Etiqueta10x2);
    QTest::mouseClick(&janela.botaoExportar(), Qt::LeftButton);
    EXPECT_EQ(exportacao.vezes, 1);
    EXPECT_EQ(exportacao.linhas.size(), filtradas);

    // Either month 0: no month condition, also after a run that used them.
    for (auto [inicial, final] : {std::pair{0, 5}, std::pair{3, 0}}) {
        janela.mesInicial().setValue(inicial);
        janela.mesFinal().setValue(final);
        imprimir(janela, QStringLiteral("todos.pdf"));
        EXPECT_FALSE(janela.ultimoComando()->sql.contains(QStringLiteral("MESNASC")));
        EXPECT_GT(janela.Query.contagem(), filtradas);
    }

    // A first month after the last is refused before anything runs.
    janela.mesInicial().setValue(5);
    janela.mesFinal().setValue(3);
    const int previas = previasAbertas();
    QTest::mouseClick(&janela.botaoImprimir(), Qt::LeftButton);
    EXPECT_EQ(dialogos.textos(Tipo::Aviso),
              QStringList{QStringLiteral("O Mês Inicial não pode ser maior que o Mês Final!")});
    EXPECT_EQ(previasAbertas(), previas);
    EXPECT_FALSE(janela.ultimoComando()->sql.contains(QStringLiteral("MESNASC")));
}

// The F9 button removes the selected row of the chosen-names list and keeps the others in order.
TEST_F(Etiquetas, BotaoExcluirNomeSelecionadoRemoveComoF9) {
    reports::TFormEtqMalaDireta janela(contexto());
    janela.show();
    // Page 1 holds the individual-name picker. Items 1 to 3 of the combo are added in turn.
    janela.paginasNome().setCurrentIndex(1);
    QStringList escolhidos;
    for (int i = 1; i <= 3; ++i) {
        janela.nomeIndividual().setCurrentIndex(i);
        escolhidos << janela.nomeIndividual().texto();
        janela.acrescentarNome();
    }
    QTableWidget& lista = janela.listaNomes();
    ASSERT_EQ(lista.rowCount(), 3);
    // The middle row is selected. After the click, rows 0 and 2 must remain, with the name in
    // column 1.
    lista.selectRow(1);
    auto botoes = janela.findChildren<QToolButton*>();
    QToolButton* excluir = nullptr;
    // Finds the delete button by its tooltip, because the window exposes no accessor for it.
    for (QToolButton* b : botoes)
        if (b->toolTip() == QStringLiteral("Excluir o nome selecionado abaixo <F9>")) excluir = b;
    ASSERT_TRUE(excluir);
    QTest::mouseClick(excluir, Qt::LeftButton);
    ASSERT_EQ(lista.rowCount(), 2);
    EXPECT_EQ(lista.item(0, 1)->text(), escolhidos.at(0));
    EXPECT_EQ(lista.item(1, 1)->text(), escolhidos.at(2));
}

class Pendular : public Etiquetas {
protected:
    // The window is built only when the base setup neither skipped nor failed fatally.
    void SetUp() override {
        Etiquetas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        janela = std::make_unique<reports::TFrmRelEtqPendular>(contexto());
        janela->show();
    }
    void TearDown() override {
        // Destroys the window before the base fixture tears down.
        janela.reset();
        Etiquetas::TearDown();
    }
    std::unique_ptr<reports::TFrmRelEtqPendular> janela;
};

// Converts screen units of 1/96 inch to mm. For example, 131 gives 131 × 25.4 / 96 ≈ 34.66.
double mm(double unidades) {
    return relatorio::Unidades::mmDePixels96(unidades);
}

// Each provider button fills the left offset, the three line heights and the top margin with its
// own figures.
TEST_F(Pendular, TiposPreenchemOsValores) {
    const struct {
        reports::TFrmRelEtqPendular::Fornecedor tipo;
        const char* valores[5];  // left, line 1, 2, 3, top margin
    } casos[] = {{reports::TFrmRelEtqPendular::Outro, {"0", "24", "59", "83", "18"}},
                 {reports::TFrmRelEtqPendular::Telos, {"2", "24", "83", "100", "0"}}};
    for (const auto& c : casos) {
        janela->rgFornecedor().button(c.tipo)->click();
        const QLineEdit* caixas[] = {&janela->edValorLeft(), &janela->edValorTop1Linha(),
                                     &janela->edValorTop2Linha(), &janela->edValorTop3Linha(),
                                     &janela->edMargemSup()};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(caixas[i]->text(), QString::fromLatin1(c.valores[i])) << i;
    }
    // Only the minus sign and digits can be typed.
    janela->edValorLeft().clear();
    // The box keeps only the minus sign and digits, so "-1a2 " becomes "-12".
    QTest::keyClicks(&janela->edValorLeft(), QStringLiteral("-1a2 "));
    EXPECT_EQ(janela->edValorLeft().text(), QStringLiteral("-12"));
}

// A lone "-" in one box must raise that box's message, move focus to it and open no preview.
TEST_F(Pendular, ValorInvalidoAvisaFocaACaixaENaoAbrePrevia) {
    struct Caso {
        QLineEdit* caixa;
        const char* mensagem;
    };
    const Caso casos[] = {
        {&janela->edValorLeft(), "Posição esquerda dos nomes inválida!"},
        {&janela->edValorTop1Linha(), "Valor altura 1ª linha inválida!"},
        {&janela->edValorTop2Linha(), "Valor altura 2ª linha inválida!"},
        {&janela->edValorTop3Linha(), "Valor altura 3ª linha inválida!"},
        {&janela->edMargemSup(), "Tamanho margem superior inválida!"},
    };
    janela->activateWindow();
    for (const Caso& c : casos) {
        // Choosing Telos refills every box with valid figures, so in each case only one box is
        // invalid.
        janela->escolherFornecedor(reports::TFrmRelEtqPendular::Telos);
        c.caixa->setText(QStringLiteral("-"));
        dialogos.limpar();
        QTest::mouseClick(&janela->botaoImprimir(), Qt::LeftButton);
        EXPECT_EQ(dialogos.textos(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(janela->focusWidget(), c.caixa) << c.mensagem;
    }
    EXPECT_EQ(previasAbertas(), 0);
}

// The horizontal and vertical offsets change with a label's place on the sheet. Label 33 starts
// page 1 with label 1's layout.
TEST_F(Pendular, PosicoesMudamAoLongoDaFolhaEA33aVoltaAoInicio) {
    janela->escolherFornecedor(reports::TFrmRelEtqPendular::Outro);  // top margin 18 mm
    const QString pdf = imprimir(*janela, QStringLiteral("pendular.pdf"));
    const QStringList nomesLinhas = nomes(*janela);
    ASSERT_GT(nomesLinhas.size(), 33);
    // Columns at 16, 62, 108 and 154 mm, labels 131 units high.
    const double colunas[] = {16, 62, 108, 154};
    const double alturaEtiqueta = mm(131);
    const auto palavras = relatorio::teste::palavrasPdf(pdf);
    for (int i = 0; i < 40 && i < nomesLinhas.size(); ++i) {
        // c is the label's place on its sheet, from 1 to 32. Places 1–8 shift 5 units right, 9–24
        // not at all, and 25–32 shift 3 units left. The last three rows of each column (row index
        // 5 to 7) drop 8 units instead of 3.
        const int c = i % 32 + 1;
        const double coluna = c <= 8 ? 5 : c <= 24 ? 0 : -3;
        const double d = (c - 1) % 8 >= 5 ? 8 : 3;
        const int linha = i % 8, col = (i % 32) / 8;
        // Worked case for i = 5: c = 6, shift 5, d = 8, row 5, column 0. Left = 16 + mm(13) ≈
        // 19.44 mm. The label top is 18 + 5 × 34.66 ≈ 191.30 mm, and the first line is 191.30 +
        // mm(32) ≈ 199.77 mm.
        const double esquerda = colunas[col] + mm(8 + 0 + coluna);
        const double topoEtiqueta = 18 + linha * alturaEtiqueta;
        const double topos[] = {topoEtiqueta + mm(24 + d), topoEtiqueta + mm(83 + d)};
        const QString palavra = primeiraPalavra(nomesLinhas.at(i));
        for (double topo : topos) {
            bool achou = false;
            // The word is accepted only on its sheet's page, i / 32.
            for (const PalavraPdf& p : relatorio::teste::encontrar(palavras, palavra))
                achou = achou || (p.pagina == i / 32 && std::abs(p.esquerda - esquerda) < 0.6 &&
                                  std::abs(p.topo - topo) < 1.0);
            EXPECT_TRUE(achou) << "label " << i + 1 << " " << palavra.toStdString() << " at "
                               << esquerda << ", " << topo;
        }
    }
    EXPECT_EQ(previasAbertas(), 1);

    // The same run again gives the same layout (the counter starts over).
    const QString outra = imprimir(*janela, QStringLiteral("pendular2.pdf"));
    EXPECT_EQ(relatorio::teste::textoPdf(outra), relatorio::teste::textoPdf(pdf));
}

// An admission start in 2090 leaves no rows. The window shows a notice and still opens an empty
// preview.
TEST_F(Pendular, SemServidoresAvisaEAbrePreviaVaziaExportarAbreAsDuas) {
    janela->admissaoInicial().setText(QStringLiteral("01/01/2090"));
    const QString pdf = imprimir(*janela, QStringLiteral("vazio.pdf"));
    EXPECT_EQ(dialogos.textos(Tipo::Informacao),
              QStringList{QStringLiteral("NÃO EXISTEM REGISTRO NESTAS CONDIÇÕES")});
    EXPECT_EQ(previasAbertas(), 1);
    EXPECT_TRUE(relatorio::teste::textoPdf(pdf).trimmed().isEmpty());

    janela->admissaoInicial().clear();
    // Exporting also opens a preview, which is saved to a file, so the count reaches 2.
    salvarProximaPrevia(arquivo(QStringLiteral("exportado.pdf")));
    QTest::mouseClick(&janela->botaoExportar(), Qt::LeftButton);
    EXPECT_EQ(exportacao.vezes, 1);
    EXPECT_EQ(previasAbertas(), 2);

    // The filter stops (no chosen names): nothing else happens.
    janela->paginasNome().setCurrentIndex(1);
    QTest::mouseClick(&janela->botaoImprimir(), Qt::LeftButton);
    EXPECT_EQ(previasAbertas(), 2);
    EXPECT_TRUE(dialogos.textos().contains(QStringLiteral("Infome os nomes dos servidores.")));
}

TEST_F(Pendular, NomeCurtoELongoNasCaixasDeLetras) {
    // Drives the report directly. defineLayout and the start handler run once, then each case
    // fires the detail band's before-print event with a one-row memory source.
    reports::RelatorioEtiquetaPendular& r = janela->relatorioPendular();
    r.defineLayout({});
    r.relatorio().aoIniciar()();
    const struct {
        QString nome;
        QString letras;  // boxes 1 to 12
    } casos[] = {
        {QStringLiteral("PAULO"), QStringLiteral("PAULO")},
        {QStringLiteral("MARIA APARECIDA DOS SANTOS SILVA"), QStringLiteral("MARIA APAREC")},
        {QString(), QString()}};
    for (const auto& c : casos) {
        relatorio::FonteDadosMemoria fonte({QStringLiteral("NOME")});
        fonte.adicionarLinha({c.nome});
        fonte.primeiro();
        const relatorio::Linha linha = relatorio::Linha::capturar(fonte);
        relatorio::EventoBanda evento{r.relatorio().detalhe(), linha, true};
        r.relatorio().detalhe().antesImprimir()(evento);
        // Boxes 1 to 12 each take one letter, so a long name is cut at 12 characters (the space is
        // box 7) and box 13 stays empty. The empty name must clear every box the previous case
        // filled.
        for (int i = 1; i <= 12; ++i)
            EXPECT_EQ(r.caixa(i).texto(), c.letras.mid(i - 1, 1)) << c.nome.toStdString() << i;
        EXPECT_TRUE(r.caixa(13).texto().isEmpty());
    }
}

}  // namespace
}  // namespace rh::teste
