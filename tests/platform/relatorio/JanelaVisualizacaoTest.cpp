/*
 * Tests the preview window and ExibicaoRelatorio on a three-page document. The window opens
 * maximised at 100% zoom and moves by keys. It saves and prints through callbacks the caller sets,
 * and reports failures through another one. ExibicaoRelatorio either runs the preview through the
 * window runner or writes the PDF directly. It binds a data source to the report only while the
 * document is generated.
 */
#include "support/PdfTexto.h"

#include "platform/relatorio/ErroRelatorio.h"
#include "platform/relatorio/ExibicaoRelatorio.h"
#include "platform/relatorio/FonteDadosMemoria.h"
#include "platform/relatorio/ItemCampo.h"
#include "platform/relatorio/JanelaVisualizacao.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/ui/ExecutorJanelas.h"
#include "support/DialogosRoteirizados.h"

#include <gtest/gtest.h>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>

namespace rh::relatorio {
namespace {

// Grouping on N with a new page per group puts each of the three rows on its own page, "página 1"
// to "página 3". The name becomes the window title.
std::shared_ptr<Documento> documentoDeTresPaginas() {
    FonteDadosMemoria fonte({QStringLiteral("N")});
    for (int i = 1; i <= 3; ++i) fonte.adicionarLinha({i});
    Relatorio relatorio;
    relatorio.setNome(QStringLiteral("Lista de teste"));
    relatorio.setFonteDados(&fonte);
    // The group is named "n" and breaks on field "N".
    relatorio.adicionarGrupo(QStringLiteral("n"), QStringLiteral("N")).setNovaPagina(true);
    relatorio.detalhe().setAltura(10);
    relatorio.detalhe()
        .adicionar<ItemCampo>(QRectF(0, 0, 50, 6), QStringLiteral("N"))
        .setPrefixo(QStringLiteral("página "));
    return relatorio.gerar();
}

// The window is maximised and at 1.0 zoom before it is shown.
TEST(JanelaVisualizacao, AbreMaximizadaA100PorCentoENavegaPeloTeclado) {
    JanelaVisualizacao janela(documentoDeTresPaginas());
    EXPECT_TRUE(janela.windowState() & Qt::WindowMaximized);
    EXPECT_DOUBLE_EQ(janela.zoom(), 1.0);
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Lista de teste"));
    janela.show();
    // Key clicks go only to an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));

    // Pages are 0-based. PageDown and PageUp stop at the ends, and Home and End jump there. Plus
    // and Minus change the zoom in steps of 0.25, going 1.0 to 1.25 and back, then to 0.75.
    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers modificadores;
        int pagina;
        double zoom;
    } passos[] = {
        {Qt::Key_PageDown, Qt::NoModifier, 1, 1.0}, {Qt::Key_PageDown, Qt::NoModifier, 2, 1.0},
        {Qt::Key_PageDown, Qt::NoModifier, 2, 1.0},  // stays on the last page
        {Qt::Key_Home, Qt::NoModifier, 0, 1.0},     {Qt::Key_PageUp, Qt::NoModifier, 0, 1.0},
        {Qt::Key_End, Qt::NoModifier, 2, 1.0},      {Qt::Key_Plus, Qt::NoModifier, 2, 1.25},
        {Qt::Key_Minus, Qt::NoModifier, 2, 1.0},    {Qt::Key_Minus, Qt::NoModifier, 2, 0.75},
    };
    for (const auto& passo : passos) {
        QTest::keyClick(&janela, passo.tecla, passo.modificadores);
        EXPECT_EQ(janela.paginaAtual(), passo.pagina) << "tecla " << passo.tecla;
        EXPECT_DOUBLE_EQ(janela.zoom(), passo.zoom) << "tecla " << passo.tecla;
    }
}

TEST(JanelaVisualizacao, SalvaPdfEImprimePeloQueOChamadorEscolhe) {
    QTemporaryDir pasta;
    JanelaVisualizacao janela(documentoDeTresPaginas());
    QStringList erros;
    janela.setAvisarErro([&](const QString& erro) { erros << erro; });
    // Returns a path with no extension. The file is read back as "copia.pdf", so the save adds
    // ".pdf".
    janela.setEscolherArquivoPdf([&] { return pasta.filePath(QStringLiteral("copia")); });
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    // Ctrl+S saves through the chosen path.
    QTest::keyClick(&janela, Qt::Key_S, Qt::ControlModifier);
    const QStringList paginas = teste::paginasTextoPdf(pasta.filePath(QStringLiteral("copia.pdf")));
    ASSERT_EQ(paginas.size(), 3);
    EXPECT_TRUE(paginas[2].contains(QStringLiteral("página 3")));

    // The printer dialog's choice of pages 2 to 3, printing to a PDF file.
    janela.setPrepararImpressora([&](QPrinter& impressora) {
        impressora.setOutputFormat(QPrinter::PdfFormat);
        impressora.setOutputFileName(pasta.filePath(QStringLiteral("impresso.pdf")));
        impressora.setPrintRange(QPrinter::PageRange);
        impressora.setFromTo(2, 3);
        return true;
    });
    // Ctrl+P calls the preparer, which sets the output and returns true to go on. The range 2 to 3
    // prints two pages starting at "página 2".
    QTest::keyClick(&janela, Qt::Key_P, Qt::ControlModifier);
    const QStringList impressas =
        teste::paginasTextoPdf(pasta.filePath(QStringLiteral("impresso.pdf")));
    ASSERT_EQ(impressas.size(), 2);
    EXPECT_TRUE(impressas[0].contains(QStringLiteral("página 2")));

    // A folder that does not exist: salvarPdf reports through the error callback, once.
    janela.setEscolherArquivoPdf([&] { return pasta.filePath(QStringLiteral("nao/existe.pdf")); });
    janela.salvarPdf();
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("Não foi possível criar o arquivo")));
}

// A window shows its report in one of two ways: the preview, run through the
// window runner (the PDF it saves is asked for by the dialogs service), or
// straight into a PDF file; a file that cannot be written is told.
TEST(ExibicaoRelatorio, PreviaPeloExecutorOuPdfDireto) {
    using Tipo = rh::teste::DialogosRoteirizados::Tipo;
    QTemporaryDir pasta;
    rh::teste::DialogosRoteirizados dialogos;
    ui::ExecutorJanelas executor;
    ExibicaoRelatorio exibicao(dialogos, executor, pasta.path());
    const auto documento = documentoDeTresPaginas();

    int previas = 0;
    // Stands in for showing the preview. It checks title and page count, then saves. The save asks
    // the dialogs service for the file, titled "Salvar como PDF".
    executor.defineInterceptador([&](QWidget& w) {
        auto* previa = qobject_cast<JanelaVisualizacao*>(&w);
        if (!previa) return 0;
        ++previas;
        EXPECT_EQ(previa->windowTitle(), QStringLiteral("Lista de teste"));
        EXPECT_EQ(previa->quantidadePaginas(), 3);
        // The answer must be planned before salvarPdf asks for it.
        dialogos.planejarArquivo(pasta.filePath(QStringLiteral("da-previa.pdf")));
        previa->salvarPdf();
        return 0;
    });
    EXPECT_TRUE(exibicao.mostrar(documento, QStringLiteral("Lista de teste"), nullptr));
    EXPECT_EQ(previas, 1);
    EXPECT_EQ(dialogos.textos(Tipo::SalvarArquivo), QStringList{QStringLiteral("Salvar como PDF")});
    EXPECT_EQ(teste::paginasTextoPdf(pasta.filePath(QStringLiteral("da-previa.pdf"))).size(), 3);

    dialogos.limpar();
    // A file is set, so no preview opens and no dialog is used.
    exibicao.defineArquivoPdf(pasta.filePath(QStringLiteral("direto.pdf")));
    EXPECT_TRUE(exibicao.mostrar(documento, QStringLiteral("Lista de teste"), nullptr));
    EXPECT_EQ(previas, 1);
    EXPECT_TRUE(dialogos.vazio());
    EXPECT_EQ(teste::paginasTextoPdf(pasta.filePath(QStringLiteral("direto.pdf"))).size(), 3);

    // The write fails: mostrar returns false and one error names the report.
    exibicao.defineArquivoPdf(pasta.filePath(QStringLiteral("nao/existe.pdf")));
    EXPECT_FALSE(exibicao.mostrar(documento, QStringLiteral("Lista de teste"), nullptr));
    const QStringList erros = dialogos.textos(Tipo::Erro);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(
        QStringLiteral("Não foi possível gravar o PDF de \"Lista de teste\".\n")))
        << erros[0].toStdString();
}

// The source is bound only while the document is generated, also when the
// design cannot print.
TEST(ExibicaoRelatorio, FonteLigadaSoDuranteAGeracao) {
    FonteDadosMemoria fonte({QStringLiteral("N")});
    fonte.adicionarLinha({1});
    Relatorio relatorio;
    relatorio.detalhe().setAltura(10);
    relatorio.detalhe().adicionar<ItemCampo>(QRectF(0, 0, 50, 6), QStringLiteral("N"));
    // gerarDocumento binds the source, generates and unbinds it.
    EXPECT_EQ(gerarDocumento(relatorio, fonte)->paginas.size(), 1u);
    EXPECT_EQ(relatorio.fonteDados(), nullptr);

    relatorio.detalhe().adicionar<ItemCampo>(QRectF(0, 6, 50, 6), QStringLiteral("SEM_CAMPO"));
    // An unknown field throws ErroRelatorio, and the source is still unbound afterwards.
    EXPECT_THROW(gerarDocumento(relatorio, fonte), ErroRelatorio);
    EXPECT_EQ(relatorio.fonteDados(), nullptr);
}

}  // namespace
}  // namespace rh::relatorio
