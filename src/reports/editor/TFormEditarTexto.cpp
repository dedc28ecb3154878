/*
 * A rich-text editor window with a ruler, menus and two toolbars. It receives a text from another
 * window through receberTexto and can hand the edited text back through retornarTexto. Every
 * command is a ui::Comando registered in m_comandos, and the menus and toolbars reuse those same
 * actions. Cursor, format and selection changes lead to atualizarControles, which sets the check
 * states, font box, size box and ruler from the text while m_atualizando is set. Every handler
 * that writes to the text checks m_atualizando, so mirroring the text never writes back into it.
 * Files are read as RTF or as plain text and always written as RTF, and opening from the menu,
 * dropping a file and closing first pass through verificarAlteracoes.
 */
#include "reports/editor/TFormEditarTexto.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QSpinBox>
#include <QStatusBar>
#include <QStringDecoder>
#include <QStyle>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>
#include <utility>

#include "platform/erros/ErroSistema.h"
#include "platform/rtf/Rtf.h"
#include "platform/texto/Windows1252.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ExecutorJanelas.h"
#include "platform/ui/GuardasEstado.h"
#include "reports/editor/ReguaTexto.h"
#include "reports/editor/TransferenciaTexto.h"

namespace rh::reports {

namespace {

// Both cases of each extension are listed, so either one matches where the dialog's filter is
// case-sensitive.
const QString kFiltroArquivos =
    QStringLiteral("Rich Text Files (*.RTF *.rtf);;Text Files (*.TXT *.txt)");

// Plain text as the department's files come: UTF-8 when the bytes are
// valid UTF-8, else the Windows code page.
QString decodificarTextoPuro(const QByteArray& bytes) {
    // A stateless decoder decodes the whole buffer in one call, and hasError then tells whether
    // any sequence in it was invalid.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (!utf8.hasError()) return texto;
    // Example: "ç" stored as the single byte 0xE7 is not valid UTF-8, so such a file is read
    // through the code page.
    return texto::deWindows1252(bytes);
}

// suffix() is what follows the last dot, so "a.b.RTF" counts as RTF and a name without a dot does
// not.
bool ehNomeRtf(const QString& caminho) {
    return QFileInfo(caminho).suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0;
}

// Line and column of the caret, 1-based. Paragraphs are lines (the text
// does not wrap), and so is each line end inside one.
QPoint linhaColuna(const QTextCursor& cursor) {
    const QTextBlock bloco = cursor.block();
    if (!bloco.isValid()) return {1, 1};  // while the document is being replaced
    int linha = 1;
    // Each earlier paragraph counts as one line, plus one more for each line separator
    // (Shift+Enter) inside it.
    for (QTextBlock b = cursor.document()->begin(); b.isValid() && b != bloco; b = b.next())
        linha += 1 + int(b.text().count(QChar::LineSeparator));
    // Example: for the block "ab", separator, "cd" with the caret after "c" (positionInBlock 4),
    // antes is four characters, quebra is 2, one separator adds a line, and the column is 4 - 3 +
    // 1 = 2.
    const QString antes = bloco.text().left(cursor.positionInBlock());
    const qsizetype quebra = antes.lastIndexOf(QChar::LineSeparator);
    linha += int(antes.count(QChar::LineSeparator));
    // With no separator quebra is -1, so the column is the number of characters before the caret
    // plus one.
    const int coluna = int(antes.size() - (quebra + 1)) + 1;
    // x holds the column and y the line, which is how atualizarStatus reads them.
    return {coluna, linha};
}

}  // namespace

TFormEditarTexto::TFormEditarTexto(nucleo::ContextoJanela& contexto, QWidget* parent)
    : QMainWindow(parent), m_contexto(contexto), m_protecao(*this, contexto.dialogos) {
    // Closing hides the window instead of deleting it, so the object and its text outlive a close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(734, 477);
    // The arguments are kept so that the first show can open the file named first on the command
    // line.
    m_argumentos = QCoreApplication::arguments();

    auto* centro = new QWidget(this);
    auto* layout = new QVBoxLayout(centro);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_regua = new ReguaTexto(centro);
    m_texto = new QTextEdit(centro);
    m_texto->setAcceptRichText(true);
    m_texto->setAccessibleName(QStringLiteral("Texto"));
    // Lines do not wrap, which linhaColuna relies on when it counts paragraphs as lines.
    m_texto->setLineWrapMode(QTextEdit::NoWrap);
    m_texto->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_texto->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // New texts are typed in MS Sans Serif 8 until the user picks another font.
    m_texto->document()->setDefaultFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // The viewport, not the QTextEdit itself, receives the resize and drop events that eventFilter
    // handles.
    m_texto->viewport()->installEventFilter(this);
    m_texto->viewport()->setAcceptDrops(true);
    layout->addWidget(m_regua);
    layout->addWidget(m_texto, 1);
    setCentralWidget(centro);

    // montarAcoes must run first: it creates m_comandos, which the menus, the toolbars and the
    // connections below all use.
    montarAcoes();
    montarMenus();
    montarBarra();

    m_linhaColuna = new QLabel(centro);
    m_modificado = new QLabel(centro);
    m_linhaColuna->setMinimumWidth(150);
    // Normal (not permanent) panels: a control's hint takes the whole bar.
    statusBar()->addWidget(m_linhaColuna);
    statusBar()->addWidget(m_modificado, 1);

    // Moving the caret, changing the format and changing the selection can each alter the check
    // states and the ruler, so all three refresh the controls.
    connect(m_texto, &QTextEdit::cursorPositionChanged, this,
            &TFormEditarTexto::atualizarControles);
    connect(m_texto, &QTextEdit::currentCharFormatChanged, this,
            &TFormEditarTexto::atualizarControles);
    connect(m_texto, &QTextEdit::selectionChanged, this, &TFormEditarTexto::atualizarControles);
    // Undo, cut, copy and paste follow the text through their rules.
    connect(m_texto, &QTextEdit::undoAvailable, m_comandos, &ui::TabelaComandos::atualizar);
    connect(m_texto, &QTextEdit::copyAvailable, m_comandos, &ui::TabelaComandos::atualizar);
    // modificationChanged keeps the "Modified" panel in step with the document's flag, including
    // when a load or save resets the flag.
    connect(m_texto->document(), &QTextDocument::modificationChanged, this,
            &TFormEditarTexto::atualizarStatus);
    // A released ruler drag merges its three indents into the block format of the caret's
    // paragraph, or of every paragraph in a selection. The paragraph's other block properties are
    // left as they were.
    connect(m_regua, &ReguaTexto::recuosAlterados, this, [this](const ReguaTexto::Recuos& r) {
        QTextBlockFormat f;
        f.setTextIndent(r.primeiraLinha);
        f.setLeftMargin(r.esquerda);
        f.setRightMargin(r.direita);
        m_texto->textCursor().mergeBlockFormat(f);
        m_texto->setFocus();
    });
    // Whether Paste is enabled depends on the clipboard, so clipboard changes refresh the commands
    // too.
    connect(qApp->clipboard(), &QClipboard::dataChanged, m_comandos,
            &ui::TabelaComandos::atualizar);

    // The text starts unnamed, and salvar treats this name as meaning there is no file yet.
    definirNome(QString::fromLatin1(kSemNome));
    atualizarControles();
    atualizarStatus();
}

TFormEditarTexto::~TFormEditarTexto() = default;

void TFormEditarTexto::montarAcoes() {
    using A = Acao;
    using P = QStyle::StandardPixmap;
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    // Builds one command. An empty key sequence gives the command no shortcut at all rather than
    // an empty one.
    const auto c = [](A id, const char* texto, const char* dica, const QKeySequence& atalho,
                      P icone, std::function<void()> executar,
                      std::function<bool()> habilitado = {}) {
        return ui::Comando{
            .id = int(id),
            .texto = QString::fromUtf8(texto),
            .dica = QString::fromUtf8(dica),
            .atalhos = atalho.isEmpty() ? QList<QKeySequence>{} : QList<QKeySequence>{atalho},
            .iconePadrao = icone,
            .executar = std::move(executar),
            .habilitado = std::move(habilitado)};
    };
    const P semIcone = QStyle::SP_CustomBase;  // a text button
    // Returns one handler per alignment. The handler ignores calls made while atualizarControles
    // is checking the group's actions from the text.
    const auto alinhar = [this](Qt::Alignment a) {
        return [this, a] {
            if (!m_atualizando) m_texto->setAlignment(a);
        };
    };
    // Cut and Copy are enabled only while there is a selection.
    const auto comSelecao = [this] { return m_texto->textCursor().hasSelection(); };
    // The editor writes files, never the database.
    m_comandos->adicionar({
        c(A::Novo, "&New", "Novo texto", QKeySequence(Qt::CTRL | Qt::Key_N), QStyle::SP_FileIcon,
          [this] { novo(); }),
        c(A::Abrir, "&Open...", "Abrir um arquivo", QKeySequence(Qt::CTRL | Qt::Key_O),
          QStyle::SP_DialogOpenButton, [this] { abrir(); }),
        c(A::Salvar, "&Save", "Salvar o texto", QKeySequence(Qt::CTRL | Qt::Key_S),
          QStyle::SP_DialogSaveButton, [this] { salvar(); }),
        c(A::SalvarComo, "Save &As...", "Salvar o texto em outro arquivo", {}, semIcone,
          [this] { salvarComo(); }),
        c(A::Imprimir, "&Print", "Imprimir o texto", QKeySequence(Qt::CTRL | Qt::Key_P), semIcone,
          [this] { imprimir(); }),
        c(A::Sair, "E&xit", "Fechar o editor", QKeySequence(Qt::ALT | Qt::Key_X), semIcone,
          [this] { close(); }),
        c(
            A::Desfazer, "&Undo", "Desfazer", QKeySequence(Qt::CTRL | Qt::Key_Z),
            QStyle::SP_ArrowBack, [this] { m_texto->undo(); },
            [this] { return m_texto->document()->isUndoAvailable(); }),
        c(
            A::Recortar, "Cu&t", "Recortar", QKeySequence(Qt::CTRL | Qt::Key_X), semIcone,
            [this] { m_texto->cut(); }, comSelecao),
        c(
            A::Copiar, "&Copy", "Copiar", QKeySequence(Qt::CTRL | Qt::Key_C), semIcone,
            [this] { m_texto->copy(); }, comSelecao),
        c(
            A::Colar, "&Paste", "Colar", QKeySequence(Qt::CTRL | Qt::Key_V), semIcone,
            [this] { m_texto->paste(); }, [this] { return m_texto->canPaste(); }),
        c(A::Fonte, "&Font...", "Escolher a fonte", {}, semIcone, [this] { escolherFonte(); }),
        c(A::Negrito, "B", "Negrito", QKeySequence(Qt::CTRL | Qt::Key_B), semIcone,
          [this] {
              // Bold, italic and underline each turn the action's check state into a one-property
              // format. Merging it leaves the text's other character properties as they were.
              QTextCharFormat f;
              f.setFontWeight(acao(Acao::Negrito).isChecked() ? QFont::Bold : QFont::Normal);
              aplicarFormato(f);
          }),
        c(A::Italico, "I", "Itálico", QKeySequence(Qt::CTRL | Qt::Key_I), semIcone,
          [this] {
              QTextCharFormat f;
              f.setFontItalic(acao(Acao::Italico).isChecked());
              aplicarFormato(f);
          }),
        c(A::Sublinhado, "U", "Sublinhado", QKeySequence(Qt::CTRL | Qt::Key_U), semIcone,
          [this] {
              QTextCharFormat f;
              f.setFontUnderline(acao(Acao::Sublinhado).isChecked());
              aplicarFormato(f);
          }),
        c(A::AlinharEsquerda, "Align Left", "Alinhar à esquerda", {}, semIcone,
          alinhar(Qt::AlignLeft | Qt::AlignAbsolute)),
        c(A::Centralizar, "Center", "Centralizar", {}, semIcone, alinhar(Qt::AlignHCenter)),
        c(A::AlinharDireita, "Align Right", "Alinhar à direita", {}, semIcone,
          alinhar(Qt::AlignRight | Qt::AlignAbsolute)),
        c(A::Marcadores, "Bullets", "Marcadores", {}, semIcone,
          [this] { alternarMarcadores(acao(Acao::Marcadores).isChecked()); }),
        c(A::RetornarTexto, "Retornar Texto", "Devolver o texto à janela que abriu o editor", {},
          semIcone, [this] { retornarTexto(); }),
    });
    // These actions are checkable so their buttons can show the state that atualizarControles
    // reads from the text.
    for (Acao a : {Acao::Negrito, Acao::Italico, Acao::Sublinhado, Acao::AlinharEsquerda,
                   Acao::Centralizar, Acao::AlinharDireita, Acao::Marcadores})
        acao(a).setCheckable(true);
    QFont estilo = acao(Acao::Negrito).font();
    estilo.setBold(true);
    acao(Acao::Negrito).setFont(estilo);
    estilo = acao(Acao::Italico).font();
    estilo.setItalic(true);
    acao(Acao::Italico).setFont(estilo);
    estilo = acao(Acao::Sublinhado).font();
    estilo.setUnderline(true);
    acao(Acao::Sublinhado).setFont(estilo);

    // The group is exclusive, so checking one alignment unchecks the other two, as a paragraph has
    // a single alignment.
    m_alinhamentos = new QActionGroup(this);
    m_alinhamentos->setExclusive(true);
    for (Acao a : {Acao::AlinharEsquerda, Acao::Centralizar, Acao::AlinharDireita})
        m_alinhamentos->addAction(&acao(a));
}

void TFormEditarTexto::escolherFonte() {
    // The dialog starts from the font at the caret.
    QFontDialog dialogo(m_texto->currentFont(), this);
    if (m_contexto.executor.exibirModal(dialogo) != QDialog::Accepted) return;
    QTextCharFormat f;
    // FontPropertiesSpecifiedOnly copies only the properties the chosen font sets, so the merge
    // does not reset the others.
    f.setFont(dialogo.selectedFont(), QTextCharFormat::FontPropertiesSpecifiedOnly);
    aplicarFormato(f);
}

void TFormEditarTexto::montarMenus() {
    QMenu* arquivo = menuBar()->addMenu(QStringLiteral("&File"));
    for (Acao a : {Acao::Novo, Acao::Abrir, Acao::Salvar, Acao::SalvarComo, Acao::Imprimir})
        arquivo->addAction(&acao(a));
    arquivo->addSeparator();
    arquivo->addAction(&acao(Acao::Sair));
    QMenu* edicao = menuBar()->addMenu(QStringLiteral("&Edit"));
    edicao->addAction(&acao(Acao::Desfazer));
    edicao->addSeparator();
    for (Acao a : {Acao::Recortar, Acao::Copiar, Acao::Colar}) edicao->addAction(&acao(a));
    edicao->addSeparator();
    edicao->addAction(&acao(Acao::Fonte));
    // The texts of the program are Portuguese only: the language items
    // find no translation of the editor to load and leave it as it is.
    QMenu* idioma = menuBar()->addMenu(QStringLiteral("&Language"));
    const std::pair<const char*, int> idiomas[] = {
        {"&English", 1033}, {"&French", 1036}, {"&German", 1031}};
    for (const auto& [nome, codigo] : idiomas) {
        QAction* a = idioma->addAction(QString::fromLatin1(nome));
        a->setData(codigo);
        m_idiomas << a;
    }
    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("&Help"));
    ajuda->addAction(QStringLiteral("&About..."));
}

void TFormEditarTexto::montarBarra() {
    QToolBar* barra = addToolBar(QStringLiteral("Ferramentas"));
    barra->setMovable(false);
    for (Acao a : {Acao::Novo, Acao::Abrir, Acao::Salvar, Acao::Imprimir})
        barra->addAction(&acao(a));
    barra->addSeparator();
    for (Acao a : {Acao::Recortar, Acao::Copiar, Acao::Colar, Acao::Desfazer})
        barra->addAction(&acao(a));
    // The formatting on a second row, so the whole bar fits the window.
    addToolBarBreak();
    barra = addToolBar(QStringLiteral("Formatação"));
    barra->setMovable(false);
    m_fonte = new QFontComboBox(barra);
    m_fonte->setToolTip(QStringLiteral("Fonte"));
    m_fonte->setAccessibleName(QStringLiteral("Fonte"));
    m_fonte->setStatusTip(QStringLiteral("Fonte"));
    barra->addWidget(m_fonte);
    m_tamanho = new QSpinBox(barra);
    m_tamanho->setRange(1, 1638);
    m_tamanho->setToolTip(QStringLiteral("Tamanho da fonte"));
    m_tamanho->setAccessibleName(QStringLiteral("Tamanho da fonte"));
    m_tamanho->setStatusTip(QStringLiteral("Tamanho da fonte"));
    barra->addWidget(m_tamanho);
    barra->addSeparator();
    for (Acao a : {Acao::Negrito, Acao::Italico, Acao::Sublinhado}) barra->addAction(&acao(a));
    barra->addSeparator();
    for (Acao a : {Acao::AlinharEsquerda, Acao::Centralizar, Acao::AlinharDireita})
        barra->addAction(&acao(a));
    barra->addSeparator();
    barra->addAction(&acao(Acao::Marcadores));
    barra->addSeparator();
    barra->addAction(&acao(Acao::RetornarTexto));

    // The font box and the size box each merge a single property into the text. Both return early
    // while atualizarControles moves them, so showing the caret's font never rewrites the text.
    connect(m_fonte, &QFontComboBox::currentFontChanged, this, [this](const QFont& fonte) {
        if (m_atualizando) return;
        QTextCharFormat f;
        f.setFontFamilies({fonte.family()});
        aplicarFormato(f);
    });
    connect(m_tamanho, &QSpinBox::valueChanged, this, [this](int pontos) {
        if (m_atualizando) return;
        QTextCharFormat f;
        f.setFontPointSize(pontos);
        aplicarFormato(f);
    });
}

// The pointer is dereferenced without a check, so every id passed here must have been registered
// in montarAcoes.
QAction& TFormEditarTexto::acao(Acao qual) const {
    return *m_comandos->acao(qual);
}

void TFormEditarTexto::aplicarFormato(const QTextCharFormat& formato) {
    // Ignores calls made while the controls are being set from the text.
    if (m_atualizando) return;
    // With a selection it changes the selection; without, what is typed next.
    m_texto->mergeCurrentCharFormat(formato);
}

void TFormEditarTexto::alternarMarcadores(bool ligar) {
    if (m_atualizando) return;
    QTextCursor c = m_texto->textCursor();
    // One edit block, so turning bullets on or off is undone in one step.
    c.beginEditBlock();
    if (ligar) {
        // Puts the selected paragraphs, or the caret's paragraph, in a new disc list.
        c.createList(QTextListFormat::ListDisc);
    } else if (QTextList* lista = c.currentList()) {
        // Every paragraph of the selection leaves the list.
        const int fim = c.selectionEnd();
        for (QTextBlock b = m_texto->document()->findBlock(c.selectionStart());
             b.isValid() && b.position() <= fim; b = b.next()) {
            // remove only detaches the paragraph from its list, so the indent the list gave it is
            // cleared next to bring the text back to the margin.
            if (QTextList* l = b.textList()) l->remove(b);
            QTextCursor cb(b);
            QTextBlockFormat f = b.blockFormat();
            f.setIndent(0);
            cb.setBlockFormat(f);
        }
        Q_UNUSED(lista);
    }
    c.endEditBlock();
}

void TFormEditarTexto::receberTexto(const QTextDocument& texto) {
    // The received text becomes the starting point: it is marked unmodified, the caret goes to the
    // start, and the controls are refreshed for it.
    copiarTexto(texto, *m_texto->document());
    m_texto->document()->setModified(false);
    m_texto->moveCursor(QTextCursor::Start);
    atualizarControles();
    atualizarStatus();
}

void TFormEditarTexto::definirNome(const QString& caminho) {
    m_nomeArquivo = caminho;
    // The title shows only the file's name, without its folder, followed by the application's
    // display name.
    const QString titulo = QApplication::applicationDisplayName();
    setWindowTitle(QFileInfo(caminho).fileName() + QStringLiteral(" - ") + titulo);
}

void TFormEditarTexto::atualizarControles() {
    // While m_atualizando is set here, every handler that writes to the text returns early, so
    // setting the checks, font box and size box feeds nothing back into the document.
    ui::Temporario<bool> atualizando(m_atualizando, true);
    const QTextCursor c = m_texto->textCursor();
    const QTextCharFormat f = m_texto->currentCharFormat();
    const QFont fonte = f.font();
    acao(Acao::Negrito).setChecked(fonte.bold());
    acao(Acao::Italico).setChecked(fonte.italic());
    acao(Acao::Sublinhado).setChecked(fonte.underline());
    acao(Acao::Marcadores).setChecked(c.currentList() != nullptr);
    m_fonte->setCurrentFont(fonte);
    // A font sized in pixels has no point size (pointSizeF is -1), so the box then shows 8.
    // Fractional sizes are rounded, as the box takes whole points only.
    m_tamanho->setValue(qRound(fonte.pointSizeF() > 0 ? fonte.pointSizeF() : 8));
    const Qt::Alignment a = m_texto->alignment();
    // AlignHCenter is tested first. Anything neither centered nor right-aligned, justified text
    // included, is shown as left-aligned.
    if (a & Qt::AlignHCenter)
        acao(Acao::Centralizar).setChecked(true);
    else if (a & Qt::AlignRight)
        acao(Acao::AlinharDireita).setChecked(true);
    else
        acao(Acao::AlinharEsquerda).setChecked(true);
    const QTextBlockFormat b = c.blockFormat();
    // The ruler ignores this while the user is dragging one of its markers.
    m_regua->defineRecuos({b.textIndent(), b.leftMargin(), b.rightMargin()});
    m_comandos->atualizar();
    atualizarStatus();
}

void TFormEditarTexto::atualizarStatus() {
    const QPoint lc = linhaColuna(m_texto->textCursor());
    // Both numbers are padded to three places, as in "Line:   1   Col:  12".
    m_linhaColuna->setText(QString::asprintf("Line: %3d   Col: %3d", lc.y(), lc.x()));
    m_modificado->setText(m_texto->document()->isModified() ? QStringLiteral("Modified")
                                                            : QString());
}

void TFormEditarTexto::atualizarAreaRegua() {
    // The origin is the viewport's left edge in the central widget's coordinates plus the document
    // margin, where the text begins, and the width leaves one margin on each side. Example: a
    // viewport at x 2 and 300 wide with margin 4 gives origin 6 and width 292.
    const double margem = m_texto->document()->documentMargin();
    const double origem = m_texto->viewport()->mapTo(centralWidget(), QPoint(0, 0)).x() + margem;
    m_regua->defineAreaTexto(origem, m_texto->viewport()->width() - 2 * margem);
}

bool TFormEditarTexto::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_texto->viewport()) {
        // A resized viewport moves or stretches the text area, so the ruler is measured again.
        if (evento->type() == QEvent::Resize) atualizarAreaRegua();
        // A file dropped from the desktop is opened, not pasted as its name.
        if (evento->type() == QEvent::Drop) {
            const auto* soltar = static_cast<QDropEvent*>(evento);
            const QList<QUrl> urls = soltar->mimeData()->urls();
            // Only the first URL is used, and only when it is a local file. Any other drop falls
            // through to the normal handling.
            if (!urls.isEmpty() && urls.constFirst().isLocalFile()) {
                if (verificarAlteracoes()) carregarArquivo(urls.constFirst().toLocalFile());
                // The drop is consumed even when the user cancels at the save question, so the
                // file's name is never pasted.
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void TFormEditarTexto::showEvent(QShowEvent* evento) {
    // The ruler is measured here, once the viewport has its shown size.
    QMainWindow::showEvent(evento);
    atualizarAreaRegua();
    atualizarStatus();
    m_texto->setFocus();
    // exchange returns the previous value: the first show goes on to open the command-line file,
    // and later shows stop here.
    if (std::exchange(m_mostrado, true)) return;
    const QString primeiro = m_argumentos.value(1);
    // value(1) is empty when no argument was given, and a path that is not an existing file is
    // ignored.
    if (!primeiro.isEmpty() && QFileInfo(primeiro).isFile()) carregarArquivo(primeiro);
}

bool TFormEditarTexto::verificarAlteracoes() {
    // Unmodified text needs no question.
    if (!m_texto->document()->isModified()) return true;
    switch (m_contexto.dialogos.simNaoCancelar(
        QStringLiteral("Save changes to %1?").arg(m_nomeArquivo))) {
        case ui::Dialogos::Resposta::Sim:
            // Yes lets the caller go on only if the save succeeds. A cancelled Save As or a write
            // error returns false, and the caller stops.
            return salvar();
        case ui::Dialogos::Resposta::Nao:
            return true;
        case ui::Dialogos::Resposta::Cancelar:
            break;
    }
    return false;
}

void TFormEditarTexto::novo() {
    definirNome(QString::fromLatin1(kSemNome));
    m_texto->clear();
    // The cleared document is marked unmodified, so the "Modified" panel empties and a later close
    // asks nothing.
    m_texto->document()->setModified(false);
    atualizarControles();
}

void TFormEditarTexto::abrir() {
    if (!verificarAlteracoes()) return;
    const ui::Dialogos::ArquivoEscolhido escolhido =
        m_contexto.dialogos.abrirArquivoOuSomenteLeitura(
            QStringLiteral("Abrir"), QCoreApplication::applicationDirPath(), kFiltroArquivos);
    if (escolhido.caminho.isEmpty()) return;
    abrirArquivo(escolhido.caminho, escolhido.somenteLeitura);
}

bool TFormEditarTexto::abrirArquivo(const QString& caminho, bool somenteLeitura) {
    if (!carregarArquivo(caminho)) return false;
    // Read-only is set only after a successful load, so a failed open leaves the previous state as
    // it was.
    m_texto->setReadOnly(somenteLeitura);
    atualizarControles();
    return true;
}

bool TFormEditarTexto::carregarArquivo(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        m_contexto.dialogos.erro(
            QStringLiteral("Não foi possível abrir o arquivo %1:\n%2")
                .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
        return false;
    }
    const QByteArray bytes = arquivo.readAll();
    // RTF when it looks like it, whatever its name (the editor writes RTF
    // under a .txt name too); a .rtf file must be one; anything else is
    // plain text.
    const bool rtf = rtf::pareceRtf(bytes) || ehNomeRtf(caminho);
    // A read error is reported and the editor's text is kept, since the document is copied only
    // after lerRtf has returned.
    if (rtf) {
        try {
            const std::unique_ptr<QTextDocument> lido = rtf::lerRtf(bytes);
            copiarTexto(*lido, *m_texto->document());
        } catch (const rtf::ErroRtf& e) {
            m_contexto.dialogos.falha(QStringLiteral("Não foi possível abrir o arquivo %1.")
                                          .arg(QDir::toNativeSeparators(caminho)),
                                      e);
            return false;
        }
    } else {
        // setPlainText drops all formatting, and the text takes the document's default font.
        m_texto->setPlainText(decodificarTextoPuro(bytes));
    }
    // The name, the flag, the caret and the controls change only after the text has loaded.
    definirNome(caminho);
    m_texto->document()->setModified(false);
    m_texto->moveCursor(QTextCursor::Start);
    m_texto->setFocus();
    atualizarControles();
    return true;
}

bool TFormEditarTexto::gravarEm(const QString& caminho) {
    // Always RTF, as the department's templates are kept, so that a text
    // saved under any name keeps its formatting.
    const QByteArray bytes = rtf::escreverRtf(*m_texto->document());
    // QSaveFile replaces the target only when committed, so a failure before that leaves an
    // existing file untouched.
    QSaveFile arquivo(caminho);
    QString falha;
    if (!arquivo.open(QIODevice::WriteOnly))
        falha = arquivo.errorString();
    else if (falha = erros::gravarTudo(arquivo, bytes); falha.isEmpty())
        falha = erros::confirmarArquivo(arquivo);
    if (!falha.isEmpty()) {
        m_contexto.dialogos.erro(QStringLiteral("Não foi possível gravar o arquivo %1:\n%2")
                                     .arg(QDir::toNativeSeparators(caminho), falha));
        return false;
    }
    return true;
}

bool TFormEditarTexto::salvar() {
    // An unnamed text has no file yet, so saving goes through Save As.
    if (m_nomeArquivo == QLatin1String(kSemNome)) return salvarComo();
    if (!gravarEm(m_nomeArquivo)) return false;
    m_texto->document()->setModified(false);
    return true;
}

bool TFormEditarTexto::salvarComo() {
    // The file dialog itself asks before replacing an existing file.
    const QString caminho = m_contexto.dialogos.salvarArquivo(
        QStringLiteral("Salvar como"), QCoreApplication::applicationDirPath(), kFiltroArquivos,
        QStringLiteral("rtf"));
    // An empty path means the dialog was cancelled.
    if (caminho.isEmpty()) return false;
    if (!gravarEm(caminho)) return false;
    // The name changes only after the file was written, so a failed Save As keeps the old name.
    definirNome(caminho);
    m_texto->document()->setModified(false);
    return true;
}

void TFormEditarTexto::imprimir() {
    QPrinter impressora(QPrinter::HighResolution);
    QPrintDialog dialogo(&impressora, this);
    if (m_contexto.executor.exibirModal(dialogo) != QDialog::Accepted) return;
    // The file name becomes the print job's name.
    impressora.setDocName(m_nomeArquivo);
    m_texto->document()->print(&impressora);
}

void TFormEditarTexto::retornarTexto() {
    // Without a destination the text is handed to no one. The window closes either way, through
    // closeEvent and its unsaved-changes question.
    if (m_destino) m_destino(*m_texto->document());
    close();
}

void TFormEditarTexto::closeEvent(QCloseEvent* evento) {
    // Cancel, or a save that fails, keeps the window open.
    if (!verificarAlteracoes()) {
        evento->ignore();
        return;
    }
    evento->accept();
}

}  // namespace rh::reports
