/*
 * Runs poppler's pdftotext on a PDF and turns its output into what the tests check: plain layout
 * text, that text split by page, or every word with its box in millimetres. The private helper
 * executar starts the tool and returns either its standard output or a marker text that carries
 * the tool's error output, so a failed run shows up in the checked text instead of throwing.
 * palavrasPdf reads the -bbox output with one regular expression and numbers pages by counting
 * their tags. encontrar and sobreposicoes then search that word list.
 */
#include "support/PdfTexto.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace rh::relatorio::teste {

// The parameter is a copy, so replace changes only the copy that is returned.
QString normal(QString texto) {
    static const QRegularExpression espacos(QStringLiteral("\\s+"));
    return texto.replace(espacos, QStringLiteral(" "));
}

::testing::AssertionResult emOrdem(const QString& texto, const QStringList& partes) {
    // Only spaces and tabs are collapsed here, so line breaks stay. For example, the text "a
    // b\nc" with the parts {"a b", "c"} becomes "a b\nc", finds "a b" at 0, moves desde to 3 and
    // finds "c" at 4.
    static const QRegularExpression brancos(QStringLiteral("[ \\t]+"));
    const QString simples = QString(texto).replace(brancos, QStringLiteral(" "));
    qsizetype desde = 0;
    for (const QString& parte : partes) {
        const qsizetype achado = simples.indexOf(parte, desde);
        if (achado < 0)
            return ::testing::AssertionFailure()
                   << "\"" << parte.toStdString() << "\" não aparece depois da posição " << desde
                   << " em:\n"
                   << simples.toStdString();
        // The next search starts after the end of this match, so parts may not overlap: in "ab",
        // the parts {"ab", "b"} fail.
        desde = achado + parte.size();
    }
    return ::testing::AssertionSuccess();
}

namespace {

QString executar(const QStringList& argumentos) {
    QProcess processo;
    processo.start(QStringLiteral("pdftotext"), argumentos);
    // A run that fails to start, takes longer than 60 s or exits non-zero all give the marker text
    // instead of output.
    if (!processo.waitForFinished(60000) || processo.exitCode() != 0) {
        return QStringLiteral("<<pdftotext falhou: %1>>")
            .arg(QString::fromUtf8(processo.readAllStandardError()));
    }
    return QString::fromUtf8(processo.readAllStandardOutput());
}

constexpr double kMmPorPonto = 25.4 / 72.0;

}  // namespace

QString textoPdf(const QString& caminho) {
    // The output file "-" sends the text to standard output, which executar returns.
    return executar({QStringLiteral("-layout"), caminho, QStringLiteral("-")});
}

QStringList paginasTextoPdf(const QString& caminho) {
    QStringList paginas = textoPdf(caminho).split(QLatin1Char('\f'));
    // When the text ends with a form feed, split leaves a last piece holding at most blanks, and
    // that piece is dropped; blank pages before it are kept.
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
    return paginas;
}

std::vector<PalavraPdf> palavrasPdf(const QString& caminho, std::vector<PaginaPdf>* paginas) {
    const QString html = executar({QStringLiteral("-bbox"), caminho, QStringLiteral("-")});
    static const QRegularExpression expressao(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PalavraPdf> palavras;
    // The count starts at -1 so the first page tag makes it 0, which keeps word numbering 0-based.
    int pagina = -1;
    for (auto it = expressao.globalMatch(html); it.hasNext();) {
        const auto achado = it.next();
        // Group 1 belongs only to the page alternative, and [\d.]+ never matches empty, so a
        // non-empty group 1 means a page tag.
        if (!achado.captured(1).isEmpty()) {
            ++pagina;
            if (paginas) {
                // Points become millimetres at 25.4/72 each, so a width of 595.28 becomes about
                // 210 mm.
                paginas->push_back({achado.captured(1).toDouble() * kMmPorPonto,
                                    achado.captured(2).toDouble() * kMmPorPonto});
            }
            continue;
        }
        // The word text is HTML-escaped in this output; fromHtml turns entities such as &amp; back
        // into their characters.
        palavras.push_back({pagina,
                            QTextDocumentFragment::fromHtml(achado.captured(7)).toPlainText(),
                            achado.captured(3).toDouble() * kMmPorPonto,
                            achado.captured(4).toDouble() * kMmPorPonto,
                            achado.captured(5).toDouble() * kMmPorPonto,
                            achado.captured(6).toDouble() * kMmPorPonto});
    }
    return palavras;
}

std::vector<PalavraPdf> encontrar(const std::vector<PalavraPdf>& palavras, const QString& texto) {
    std::vector<PalavraPdf> achadas;
    for (const PalavraPdf& p : palavras) {
        // The match is exact and whole-word, and the found words keep their order in the input
        // list.
        if (p.texto == texto) achadas.push_back(p);
    }
    return achadas;
}

QStringList sobreposicoes(const std::vector<PalavraPdf>& palavras) {
    constexpr double kFolga = 0.05;  // mm: glyph boxes that only touch
    QStringList pares;
    for (std::size_t a = 0; a < palavras.size(); ++a)
        for (std::size_t b = a + 1; b < palavras.size(); ++b) {
            const PalavraPdf& p = palavras[a];
            const PalavraPdf& o = palavras[b];
            // Each box is shrunk by kFolga before the test. For example, p spanning 10–20 mm and o
            // spanning 19.97–30 mm fail o.esquerda < p.direita − 0.05 (19.97 < 19.95), so they do
            // not count. Each pair appears once, because b > a.
            if (p.pagina == o.pagina && p.esquerda < o.direita - kFolga &&
                o.esquerda < p.direita - kFolga && p.topo < o.base - kFolga &&
                o.topo < p.base - kFolga)
                pares << p.texto + QStringLiteral(" / ") + o.texto;
        }
    return pares;
}

}  // namespace rh::relatorio::teste
