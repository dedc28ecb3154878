// The template editor driven offscreen: formatting commands, the ruler, the
// status bar, files (RTF read back by our reader, plain text), the
// unsaved-changes question, printing, and the text handed back to its caller.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QLabel>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QUrl>

#include "platform/rtf/Rtf.h"
#include "reports/editor/ReguaTexto.h"
#include "reports/editor/TFormEditarTexto.h"
#include "support/LeitoresArquivo.h"
#include "support/PdfTexto.h"
#include "support/nucleo/TesteComContexto.h"

namespace rh::teste {
namespace {

using reports::ReguaTexto;
using reports::TFormEditarTexto;
using Acao = TFormEditarTexto::Acao;
using Resposta = ui::Dialogos::Resposta;
using Tipo = DialogosRoteirizados::Tipo;

// Each test gets a fresh editor, shown and exposed so that layout-dependent parts such as the
// ruler have real geometry, plus its own temporary folder for files.
class EditorTexto : public TesteComContexto {
protected:
    void SetUp() override {
        TesteComContexto::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        editor = std::make_unique<TFormEditarTexto>(contexto());
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    }
    void TearDown() override {
        // The modified flag is cleared first, so no unsaved-changes question can arise while the
        // editor is torn down.
        if (editor) editor->texto().document()->setModified(false);
        editor.reset();
        TesteComContexto::TearDown();
    }
    QTextEdit& texto() { return editor->texto(); }
    // Anchor at de, caret at ate; equal values give a bare caret with no selection.
    void selecionar(int de, int ate) {
        QTextCursor c = texto().textCursor();
        c.setPosition(de);
        c.setPosition(ate, QTextCursor::KeepAnchor);
        texto().setTextCursor(c);
    }
    // A cursor reports the format of the character before it, hence posicao + 1. In "abc def",
    // formatoEm(1) reads 'b'.
    QTextCharFormat formatoEm(int posicao) {
        QTextCursor c(texto().document());
        c.setPosition(posicao + 1);
        return c.charFormat();
    }
    // Files live in m_pasta and go away with the fixture.
    QString arquivo(const QString& nome) const { return m_pasta.filePath(nome); }

    std::unique_ptr<TFormEditarTexto> editor;
    QTemporaryDir m_pasta;
};

TEST_F(EditorTexto, EstiloEFonteValemParaASelecaoOuParaODigitadoEmSeguida) {
    texto().setPlainText(QStringLiteral("abc def"));
    selecionar(0, 3);
    // Bold, underline, size 20 and the font all act on the selection "abc" (positions 0 to 3).
    editor->acao(Acao::Negrito).trigger();
    editor->acao(Acao::Sublinhado).trigger();
    editor->caixaTamanho().setValue(20);
    editor->comboFonte().setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
    selecionar(4, 7);
    // Italic acts only on "def"; "abc" keeps no italic and "def" gets no bold.
    editor->acao(Acao::Italico).trigger();

    EXPECT_TRUE(formatoEm(1).font().bold());
    EXPECT_TRUE(formatoEm(1).fontUnderline());
    EXPECT_EQ(formatoEm(1).fontPointSize(), 20);
    EXPECT_EQ(formatoEm(1).fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    EXPECT_FALSE(formatoEm(1).fontItalic());
    EXPECT_TRUE(formatoEm(5).fontItalic());
    EXPECT_FALSE(formatoEm(5).font().bold());
    // Index 3 is the blank, which lies outside both selections.
    EXPECT_FALSE(formatoEm(3).font().bold()) << "the blank between the words kept its style";

    // The buttons follow the caret's text.
    selecionar(1, 1);
    EXPECT_TRUE(editor->acao(Acao::Negrito).isChecked());
    EXPECT_FALSE(editor->acao(Acao::Italico).isChecked());
    EXPECT_EQ(editor->caixaTamanho().value(), 20);
    selecionar(6, 6);
    EXPECT_FALSE(editor->acao(Acao::Negrito).isChecked());
    EXPECT_TRUE(editor->acao(Acao::Italico).isChecked());

    // Without a selection, the next typed text takes the style.
    QTextCursor fim = texto().textCursor();
    fim.movePosition(QTextCursor::End);
    texto().setTextCursor(fim);
    editor->acao(Acao::Italico).trigger();  // off
    editor->acao(Acao::Negrito).trigger();  // on
    QTest::keyClicks(&texto(), QStringLiteral("xy"));
    // "xy" lands at indexes 7 and 8, so formatoEm(8) reads the 'y'.
    EXPECT_TRUE(formatoEm(8).font().bold());
    EXPECT_FALSE(formatoEm(8).fontItalic());
    EXPECT_FALSE(formatoEm(5).font().bold()) << "the existing text is unchanged";
}

// Position 4 lies in "dois", block 1, because "um\n" takes positions 0 to 2.
TEST_F(EditorTexto, AlinhamentoEMarcadoresPorParagrafo) {
    texto().setPlainText(QStringLiteral("um\ndois\ntrês"));
    struct Caso {
        Acao acao;
        Qt::Alignment esperado;
    };
    const Caso casos[] = {{Acao::Centralizar, Qt::AlignHCenter},
                          {Acao::AlinharDireita, Qt::AlignRight},
                          {Acao::AlinharEsquerda, Qt::AlignLeft}};
    for (const Caso& c : casos) {
        selecionar(4, 4);
        editor->acao(c.acao).trigger();
        EXPECT_TRUE(texto().document()->findBlockByNumber(1).blockFormat().alignment() &
                    c.esperado);
        // Block 0 must keep its default alignment whatever block 1 receives.
        EXPECT_FALSE(texto().document()->findBlockByNumber(0).blockFormat().alignment() &
                     (Qt::AlignHCenter | Qt::AlignRight));
        // Exactly one of the three buttons is pressed, the paragraph's.
        EXPECT_TRUE(editor->acao(c.acao).isChecked());
        int pressionados = 0;
        for (Acao a : {Acao::AlinharEsquerda, Acao::Centralizar, Acao::AlinharDireita})
            pressionados += editor->acao(a).isChecked();
        EXPECT_EQ(pressionados, 1);
    }

    // Positions 0 to 5 reach from "um" into "dois", so exactly blocks 0 and 1 get a list and
    // "três" does not.
    selecionar(0, 5);  // the first two paragraphs
    editor->acao(Acao::Marcadores).trigger();
    EXPECT_NE(texto().document()->findBlockByNumber(0).textList(), nullptr);
    EXPECT_NE(texto().document()->findBlockByNumber(1).textList(), nullptr);
    EXPECT_EQ(texto().document()->findBlockByNumber(2).textList(), nullptr);
    selecionar(1, 1);
    EXPECT_TRUE(editor->acao(Acao::Marcadores).isChecked());
    // Triggering Marcadores again on the same blocks removes the list and releases the button.
    selecionar(0, 5);
    editor->acao(Acao::Marcadores).trigger();
    EXPECT_EQ(texto().document()->findBlockByNumber(0).textList(), nullptr);
    EXPECT_EQ(texto().document()->findBlockByNumber(1).textList(), nullptr);
    EXPECT_FALSE(editor->acao(Acao::Marcadores).isChecked());
}

TEST_F(EditorTexto, ReguaMostraEMudaOsRecuosDoParagrafo) {
    texto().setPlainText(QStringLiteral("primeiro\nsegundo"));
    ReguaTexto& regua = editor->regua();
    const double esquerda0 = regua.posicao(ReguaTexto::Marcador::Esquerda);
    const double direita0 = regua.posicao(ReguaTexto::Marcador::Direita);
    // The two markers must stand well apart before any drag is tried.
    ASSERT_GT(direita0, esquerda0 + 100);

    // Dragging the left marker: the paragraph's left indent follows, its
    // first line keeps its place.
    selecionar(10, 10);
    const int y = regua.height() * 3 / 4;  // lower half: the left marker
    // Moving the left marker 40 px right gives leftMargin 40 and textIndent -40. The first line
    // then starts at 40 - 40 = 0, where it was before.
    QTest::mousePress(&regua, Qt::LeftButton, {}, QPoint(int(esquerda0), y));
    QTest::mouseMove(&regua, QPoint(int(esquerda0) + 40, y));
    QTest::mouseRelease(&regua, Qt::LeftButton, {}, QPoint(int(esquerda0) + 40, y));
    QTextBlockFormat f = texto().document()->findBlockByNumber(1).blockFormat();
    EXPECT_NEAR(f.leftMargin(), 40, 1);
    EXPECT_NEAR(f.textIndent(), -40, 1);
    EXPECT_EQ(texto().document()->findBlockByNumber(0).blockFormat().leftMargin(), 0);

    // The first-line marker (upper half) and the right marker.
    const double primeira = regua.posicao(ReguaTexto::Marcador::PrimeiraLinha);
    // The upper strip holds the first-line marker. Moving it from 0 to 60 with leftMargin still 40
    // gives textIndent 60 - 40 = 20.
    QTest::mousePress(&regua, Qt::LeftButton, {}, QPoint(int(primeira), 3));
    QTest::mouseRelease(&regua, Qt::LeftButton, {}, QPoint(int(primeira) + 60, 3));
    // The right marker moved 30 px left gives a right margin of 30.
    QTest::mousePress(&regua, Qt::LeftButton, {}, QPoint(int(direita0), y));
    QTest::mouseRelease(&regua, Qt::LeftButton, {}, QPoint(int(direita0) - 30, y));
    f = texto().document()->findBlockByNumber(1).blockFormat();
    EXPECT_NEAR(f.textIndent(), 20, 1);
    EXPECT_NEAR(f.rightMargin(), 30, 1);

    // Moving the caret sets the markers from the paragraph it enters.
    selecionar(2, 2);
    EXPECT_NEAR(regua.posicao(ReguaTexto::Marcador::Esquerda), esquerda0, 0.5);
    EXPECT_NEAR(regua.posicao(ReguaTexto::Marcador::Direita), direita0, 0.5);
    selecionar(12, 12);
    EXPECT_NEAR(regua.posicao(ReguaTexto::Marcador::Esquerda), esquerda0 + 40, 1);
    EXPECT_NEAR(regua.posicao(ReguaTexto::Marcador::Direita), direita0 - 30, 1);
}

TEST_F(EditorTexto, BarraDeEstadoMostraLinhaColunaEModificado) {
    QTextDocument inicial;
    inicial.setPlainText(QStringLiteral("texto recebido"));
    // Receiving the caller's text does not count as a change, so "Modified" stays empty.
    editor->receberTexto(inicial);
    EXPECT_EQ(editor->painelModificado().text(), QString());
    // Line and column count from 1.
    EXPECT_EQ(editor->painelLinhaColuna().text(), QStringLiteral("Line:   1   Col:   1"));

    QTextCursor c = texto().textCursor();
    c.movePosition(QTextCursor::End);
    texto().setTextCursor(c);
    QTest::keyClick(&texto(), Qt::Key_Return);
    QTest::keyClicks(&texto(), QStringLiteral("abc"));
    EXPECT_EQ(editor->painelLinhaColuna().text(), QStringLiteral("Line:   2   Col:   4"));
    EXPECT_EQ(editor->painelModificado().text(), QStringLiteral("Modified"));
    // A line end inside a paragraph (Shift+Enter) starts a line too.
    QTest::keyClick(&texto(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&texto(), QStringLiteral("d"));
    EXPECT_EQ(editor->painelLinhaColuna().text(), QStringLiteral("Line:   3   Col:   2"));

    // Undo is offered once there is something to undo; Cut/Copy with a selection.
    EXPECT_TRUE(editor->acao(Acao::Desfazer).isEnabled());
    // Nothing is selected yet, so Copy starts disabled.
    EXPECT_FALSE(editor->acao(Acao::Copiar).isEnabled());
    selecionar(0, 5);
    EXPECT_TRUE(editor->acao(Acao::Copiar).isEnabled());
    EXPECT_TRUE(editor->acao(Acao::Recortar).isEnabled());

    // A control's hint takes the bar while it is shown.
    editor->statusBar()->showMessage(editor->acao(Acao::Negrito).statusTip());
    EXPECT_TRUE(editor->painelLinhaColuna().isHidden());
    editor->statusBar()->clearMessage();
    EXPECT_FALSE(editor->painelLinhaColuna().isHidden());
    EXPECT_EQ(editor->windowTitle(),
              QStringLiteral("Untitled - ") + QApplication::applicationDisplayName());
}

TEST_F(EditorTexto, SalvaEAbreRtfETextoPuroComAcentos) {
    texto().setPlainText(QStringLiteral("Declaração de São João\nsegunda linha"));
    // "Declaração" is the first 10 characters and becomes bold.
    selecionar(0, 10);
    editor->acao(Acao::Negrito).trigger();
    // Position 30 lies in "segunda linha", since block 1 starts at 23 after the 22-character first
    // line and its break.
    selecionar(30, 30);
    editor->acao(Acao::Centralizar).trigger();

    const QString rtf = arquivo(QStringLiteral("modelo.rtf"));
    dialogos.planejarArquivo(rtf);
    editor->acao(Acao::Salvar).trigger();  // "Untitled": Save As
    // After the save the path becomes the name, the Modified panel clears, and the title starts
    // with the file name.
    EXPECT_EQ(editor->nomeArquivo(), rtf);
    EXPECT_EQ(editor->painelModificado().text(), QString());
    EXPECT_TRUE(editor->windowTitle().startsWith(QStringLiteral("modelo.rtf - ")));

    // Read back by the RTF reader, independently of the editor.
    QFile f(rtf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto lido = rtf::lerRtf(f.readAll());
    EXPECT_EQ(lido->toPlainText(), QStringLiteral("Declaração de São João\nsegunda linha"));
    QTextCursor c(lido.get());
    // Position 3 lies in "Declaração" (bold); position 15 lies in "São" (not bold).
    c.setPosition(3);
    EXPECT_TRUE(c.charFormat().font().bold());
    c.setPosition(15);
    EXPECT_FALSE(c.charFormat().font().bold());
    EXPECT_TRUE(lido->findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHCenter);

    // A ".txt" name is written as RTF too, formatting kept, and reads back
    // as the formatted text.
    const QString txt = arquivo(QStringLiteral("modelo.txt"));
    dialogos.planejarArquivo(txt);
    editor->acao(Acao::SalvarComo).trigger();
    QFile t(txt);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    const QByteArray bytesTxt = t.readAll();
    // The bytes start with the RTF header whatever the extension.
    EXPECT_TRUE(bytesTxt.startsWith("{\\rtf1")) << bytesTxt.left(40).toStdString();
    const auto lidoTxt = rtf::lerRtf(bytesTxt);
    EXPECT_EQ(lidoTxt->toPlainText(), QStringLiteral("Declaração de São João\nsegunda linha"));
    editor->acao(Acao::Novo).trigger();
    // The ".txt" file is loaded as RTF again, bold included.
    ASSERT_TRUE(editor->carregarArquivo(txt));
    EXPECT_EQ(texto().toPlainText(), QStringLiteral("Declaração de São João\nsegunda linha"));
    EXPECT_TRUE(formatoEm(2).font().bold());

    editor->acao(Acao::Novo).trigger();
    EXPECT_EQ(texto().toPlainText(), QString());
    // Novo empties the text and resets the name to "Untitled".
    EXPECT_EQ(editor->nomeArquivo(), QStringLiteral("Untitled"));
    dialogos.planejarArquivo(rtf);
    editor->acao(Acao::Abrir).trigger();
    EXPECT_EQ(texto().toPlainText(), QStringLiteral("Declaração de São João\nsegunda linha"));
    EXPECT_TRUE(formatoEm(2).font().bold());
    EXPECT_EQ(editor->nomeArquivo(), rtf);

    // A Windows text file (Windows-1252 bytes) reads with its accents.
    const QString ansi = arquivo(QStringLiteral("ansi.txt"));
    QFile a(ansi);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly));
    a.write("Jo\xe3o e Concei\xe7\xe3o");
    a.close();
    // The Windows-1252 file must load with its accents and raise no error dialog.
    ASSERT_TRUE(editor->carregarArquivo(ansi));
    EXPECT_EQ(texto().toPlainText(), QStringLiteral("João e Conceição"));
    EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty())
        << dialogos.textos().join('\n').toStdString();
}

TEST_F(EditorTexto, AbrirSomenteLeituraEArquivoDaLinhaDeComando) {
    const QString caminho = arquivo(QStringLiteral("leitura.txt"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("modelo guardado");
    f.close();
    // The dialog's "Somente leitura" box decides, at every Open.
    for (const bool marcado : {true, false}) {
        SCOPED_TRACE(marcado);
        // The planned answer for the read-only box applies to the next Open. Running true then
        // false shows the flag is set anew each time and not kept.
        dialogos.planejarSomenteLeitura(marcado);
        dialogos.planejarArquivo(caminho);
        editor->acao(Acao::Abrir).trigger();
        EXPECT_EQ(texto().toPlainText(), QStringLiteral("modelo guardado"));
        EXPECT_EQ(texto().isReadOnly(), marcado);
    }

    // At its first show an editor loads the file named by the program's
    // first argument; an argument that names no file changes nothing.
    const struct {
        QStringList argumentos;
        QString esperado;
    } casos[] = {{{QStringLiteral("cadastro-rh"), caminho}, QStringLiteral("modelo guardado")},
                 {{QStringLiteral("cadastro-rh"), QStringLiteral("//FBBOMY")},
                  QStringLiteral("texto do chamador")},
                 {{QStringLiteral("cadastro-rh")}, QStringLiteral("texto do chamador")}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.argumentos.join(' ').toStdString());
        // A separate editor per case, with arguments set before the first show. The caller's text,
        // set before showing, is kept unless a file is loaded.
        TFormEditarTexto outro(contexto());
        outro.defineArgumentos(caso.argumentos);
        outro.texto().setPlainText(QStringLiteral("texto do chamador"));
        outro.show();
        EXPECT_EQ(outro.texto().toPlainText(), caso.esperado);
        // Cleared so closing asks nothing.
        outro.texto().document()->setModified(false);
        outro.close();
    }
    EXPECT_TRUE(dialogos.textos(Tipo::Erro).isEmpty())
        << dialogos.textos().join('\n').toStdString();
}

TEST_F(EditorTexto, ArquivoQueNaoEhRtfValidoDeixaOTextoComoEstava) {
    texto().setPlainText(QStringLiteral("texto atual"));
    texto().document()->setModified(false);
    const struct {
        const char* nome;
        QByteArray bytes;
    } casos[] = {{"cortado.rtf", QByteArray("{\\rtf1\\ansi {\\b negrito")},
                 {"falso.rtf", QByteArray("isto não é RTF")},
                 {"aninhado.rtf", QByteArray("{\\rtf1 ") + QByteArray(5000, '{')}};
    for (const auto& c : casos) {
        const QString caminho = arquivo(QString::fromLatin1(c.nome));
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        // Recorded dialog texts are cleared so each case must produce its own single error.
        dialogos.limpar();
        dialogos.planejarArquivo(caminho);
        editor->acao(Acao::Abrir).trigger();
        // A failed open keeps the current text and the "Untitled" name.
        EXPECT_EQ(texto().toPlainText(), QStringLiteral("texto atual")) << c.nome;
        EXPECT_EQ(editor->nomeArquivo(), QStringLiteral("Untitled")) << c.nome;
        ASSERT_EQ(dialogos.textos(Tipo::Erro).size(), 1) << c.nome;
        EXPECT_TRUE(dialogos.textos(Tipo::Erro)
                        .constFirst()
                        .startsWith(QStringLiteral("Não foi possível abrir o arquivo")))
            << c.nome;
    }
    // A file that cannot be written: the name stays, the text stays modified.
    QTest::keyClicks(&texto(), QStringLiteral("x"));
    dialogos.limpar();
    // The folder "sem/pasta" does not exist, so the write fails: salvarComo returns false and one
    // error is shown.
    dialogos.planejarArquivo(arquivo(QStringLiteral("sem/pasta/x.rtf")));
    EXPECT_FALSE(editor->salvarComo());
    EXPECT_EQ(dialogos.textos(Tipo::Erro).size(), 1);
    EXPECT_EQ(editor->nomeArquivo(), QStringLiteral("Untitled"));
    EXPECT_EQ(editor->painelModificado().text(), QStringLiteral("Modified"));
}

TEST_F(EditorTexto, AlteracoesNaoSalvasPerguntamAntesDeAbrirEDeFechar) {
    QTest::keyClicks(&texto(), QStringLiteral("novo"));
    // Cancel: nothing opens, the text stays.
    dialogos.planejar(Resposta::Cancelar);
    editor->acao(Acao::Abrir).trigger();
    // The question names the current file, here "Untitled".
    EXPECT_EQ(dialogos.textos(Tipo::SimNaoCancelar),
              QStringList{QStringLiteral("Save changes to Untitled?")});
    EXPECT_EQ(texto().toPlainText(), QStringLiteral("novo"));
    EXPECT_TRUE(dialogos.planoConsumido());

    // Closing: Cancel keeps the window; Yes saves (Save As for "Untitled").
    dialogos.planejar(Resposta::Cancelar);
    // close() returns false when the answer is Cancel, and the window stays visible.
    EXPECT_FALSE(editor->close());
    EXPECT_TRUE(editor->isVisible());
    const QString caminho = arquivo(QStringLiteral("fechar.rtf"));
    // Yes leads to Save As for "Untitled", which uses the planned path; the close then succeeds
    // and the file exists.
    dialogos.planejar(Resposta::Sim);
    dialogos.planejarArquivo(caminho);
    EXPECT_TRUE(editor->close());
    EXPECT_TRUE(QFile::exists(caminho));
    EXPECT_TRUE(dialogos.planoConsumido());
}

TEST_F(EditorTexto, RetornarTextoEntregaOTextoFormatadoSemUsarAAreaDeTransferencia) {
    QApplication::clipboard()->setText(QStringLiteral("copiado antes pelo usuário"));
    QTextDocument doCaller;
    QTextCursor c(&doCaller);
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    negrito.setFontPointSize(14);
    // Builds a caller document with a centred, bold 14 pt title block followed by a plain body
    // block.
    c.insertText(QStringLiteral("Título"), negrito);
    QTextBlockFormat centro;
    centro.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centro);
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("corpo"), QTextCharFormat());
    editor->receberTexto(doCaller);
    editor->defineOrigem(QStringLiteral("RelDeclarao"));
    // The received text keeps its formatting: index 1 in "Título" is bold.
    EXPECT_TRUE(formatoEm(1).font().bold());

    QTextDocument devolvido;
    // The callback copies the returned document through HTML, so the checks can run after the
    // editor has hidden.
    editor->defineDestino([&](const QTextDocument& d) { devolvido.setHtml(d.toHtml()); });
    QTextCursor fim = texto().textCursor();
    fim.movePosition(QTextCursor::End);
    texto().setTextCursor(fim);
    QTest::keyClicks(&texto(), QStringLiteral(" editado"));
    // Changed: the save question comes; No still returns the text.
    dialogos.planejar(Resposta::Nao);
    // Answering No to the save question still returns the text and hides the editor.
    editor->acao(Acao::RetornarTexto).trigger();
    EXPECT_EQ(dialogos.textos(Tipo::SimNaoCancelar),
              QStringList{QStringLiteral("Save changes to Untitled?")});
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(devolvido.toPlainText(), QStringLiteral("Título\ncorpo editado"));
    QTextCursor d(&devolvido);
    // Position 2 lies inside "Título", which must come back bold at 14 pt and centred.
    d.setPosition(2);
    EXPECT_TRUE(d.charFormat().font().bold());
    EXPECT_EQ(d.charFormat().fontPointSize(), 14);
    EXPECT_TRUE(devolvido.firstBlock().blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("copiado antes pelo usuário"));
}

TEST_F(EditorTexto, ImprimeOTextoPeloDialogoDeImpressao) {
    texto().setPlainText(QStringLiteral("Texto impresso pelo editor"));
    const QString pdf = arquivo(QStringLiteral("editor.pdf"));
    QString titulo;
    // Any window other than the print dialog is rejected. The print dialog's printer is sent to a
    // PDF file in the test folder and the dialog is accepted.
    executor.defineInterceptador([&](QWidget& janela) {
        auto* dialogo = qobject_cast<QPrintDialog*>(&janela);
        if (!dialogo) return int(QDialog::Rejected);
        dialogo->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialogo->printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    });
    editor->acao(Acao::Imprimir).trigger();
    // Clears the interceptor so later modal windows in this test are not touched.
    executor.defineInterceptador({});
    EXPECT_TRUE(
        relatorio::teste::textoPdf(pdf).contains(QStringLiteral("Texto impresso pelo editor")));
}

TEST_F(EditorTexto, ModeloSalvoAbreNoLibreOfficeComOMesmoTexto) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // A fatal failure, not a skip, when soffice is not installed.
    ASSERT_FALSE(soffice.isEmpty()) << "soffice não encontrado (pacote libreoffice-writer-nogui)";
    // Accents, the ordinal and degree signs and a placeholder, in several formats.
    QTextCursor c(texto().document());
    QTextCharFormat titulo;
    titulo.setFontFamilies({QStringLiteral("Tahoma")});
    titulo.setFontPointSize(14);
    titulo.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("DECLARAÇÃO"), titulo);
    c.insertBlock();
    c.insertText(
        QStringLiteral("matrícula SIAPE nº <nº da matricula>, decreto n° 7325 – “São João”"),
        QTextCharFormat());
    const QString rtf = arquivo(QStringLiteral("modelo-lo.rtf"));
    dialogos.planejarArquivo(rtf);
    ASSERT_TRUE(editor->salvarComo());

    const QString saida = arquivo(QStringLiteral("saida"));
    // A separate profile folder inside the test folder is used, and the RTF is converted headless
    // to UTF-8 text in saida.
    executarLeitor(soffice, {QStringLiteral("-env:UserInstallation=") +
                                 QUrl::fromLocalFile(arquivo(QStringLiteral("perfil"))).toString(),
                             QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                             QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("--outdir"),
                             saida, rtf});
    QFile txt(saida + QStringLiteral("/modelo-lo.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    QString lido = QString::fromUtf8(txt.readAll());
    // The byte-order mark and carriage returns are removed, and trimmed drops the trailing line
    // end, before comparing with the editor's plain text.
    lido.remove(QChar(0xFEFF)).remove(QLatin1Char('\r'));
    EXPECT_EQ(lido.trimmed(), texto().toPlainText());
}

TEST_F(EditorTexto, ArquivoSoltoNoTextoEhAbertoDepoisDaPergunta) {
    const QString caminho = arquivo(QStringLiteral("solto.txt"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("conteúdo do arquivo solto");
    f.close();
    QTest::keyClicks(&texto(), QStringLiteral("digitado"));
    // Sends a drag-enter and then a drop carrying the file's URL to the text viewport.
    const auto soltar = [&] {
        QMimeData dados;
        dados.setUrls({QUrl::fromLocalFile(caminho)});
        // As a drag from the desktop ends: entering first, then the drop.
        QDragEnterEvent entrada(QPoint(10, 10), Qt::CopyAction, &dados, Qt::LeftButton,
                                Qt::NoModifier);
        QCoreApplication::sendEvent(texto().viewport(), &entrada);
        QDropEvent evento(QPointF(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(texto().viewport(), &evento);
    };
    // Cancel at the unsaved-changes question keeps the typed text and opens nothing.
    dialogos.planejar(Resposta::Cancelar);
    soltar();
    EXPECT_EQ(texto().toPlainText(), QStringLiteral("digitado"));
    // No discards the typed text, and the dropped file opens under its own path.
    dialogos.planejar(Resposta::Nao);
    soltar();
    EXPECT_EQ(texto().toPlainText(), QString::fromUtf8("conteúdo do arquivo solto"));
    EXPECT_EQ(editor->nomeArquivo(), caminho);
    // One question per drop, two in all.
    EXPECT_EQ(dialogos.textos(Tipo::SimNaoCancelar).size(), 2);
}

}  // namespace
}  // namespace rh::teste
