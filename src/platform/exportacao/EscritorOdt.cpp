/*
 * Builds an OpenDocument text file holding a title and one table, as a ZIP written through
 * ArquivoZip into a QSaveFile. iniciar opens the file, writes the mimetype, manifest and styles
 * entries whole, then opens the compressed content.xml entry and buffers its start up to the table
 * header. Each row becomes XML, is encoded to UTF-8 and is added to m_pendente, which passes to
 * the zip once it reaches 256 KiB. concluir closes the XML, the entry and the archive, and only
 * then puts the file in place.
 */
#include "platform/exportacao/EscritorOdt.h"

#include "platform/erros/ErroSistema.h"
#include "platform/exportacao/ArquivoZip.h"
#include "platform/exportacao/ErroExportacao.h"

#include <QSaveFile>

namespace rh::exportacao {

namespace {

// Large enough that the compressor receives big parts, while the buffer stays bounded however many
// rows there are.
constexpr qsizetype kBlocoXml = qsizetype{256} * 1024;

constexpr const char* kTipo = "application/vnd.oasis.opendocument.text";

// Names the package's media type and the two XML entries that iniciar writes.
constexpr const char* kManifesto = R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:version="1.2" manifest:media-type="application/vnd.oasis.opendocument.text"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
 <manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
)";

// Attributes of the root element shared by styles.xml and content.xml; each starts with a space,
// and the root tag is left open for kEstilos or kInicioConteudo to close with ">".
constexpr const char* kNamespaces =
    R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
    R"( xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0")"
    R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
    R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
    R"( xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")"
    R"( office:version="1.2")";

// The page (A4, 2 cm margins) and the default font of the document.
constexpr const char* kEstilos = R"(>
 <office:styles>
  <style:default-style style:family="paragraph">
   <style:text-properties fo:font-size="10pt"/>
  </style:default-style>
 </office:styles>
 <office:automatic-styles>
  <style:page-layout style:name="Pagina">
   <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2cm" fo:margin-right="2cm"/>
  </style:page-layout>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="Pagina"/>
 </office:master-styles>
</office:document-styles>
)";

// The table spans the text width with thin borders; the header's paragraphs
// are bold.
constexpr const char* kInicioConteudo = R"(>
 <office:automatic-styles>
  <style:style style:name="Tabela" style:family="table">
   <style:table-properties style:width="17cm" table:align="margins" table:border-model="collapsing"/>
  </style:style>
  <style:style style:name="Celula" style:family="table-cell">
   <style:table-cell-properties fo:padding="0.05cm" fo:border="0.5pt solid #000000"/>
  </style:style>
  <style:style style:name="Cabecalho" style:family="paragraph">
   <style:text-properties fo:font-weight="bold" style:font-weight-asian="bold" style:font-weight-complex="bold"/>
  </style:style>
 </office:automatic-styles>
 <office:body>
  <office:text>
)";

// Closes the table opened in iniciar and the root element of content.xml.
constexpr const char* kFimConteudo = R"(</table:table>
  </office:text>
 </office:body>
</office:document-content>
)";

// LF, CR and the Unicode line and paragraph separators all become a line break inside the
// paragraph.
bool quebraDeLinha(QChar c) {
    return c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Characters XML cannot carry (C0 controls other than tab and line breaks,
// U+FFFE, U+FFFF) are dropped so that the file stays readable.
bool foraDoXml(QChar c) {
    // CR and LF never reach this check, since quebraDeLinha catches them first.
    return (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n') ||
           c.unicode() == 0xFFFE || c.unicode() == 0xFFFF;
}

// The text as the content of one paragraph: markup escaped; a line break
// (LF, CR LF, CR) becomes a line break inside the paragraph, so a table cell
// stays one cell; a tab becomes a tab; spaces that a reader would collapse
// (a run after the first space, and any at the start or end) are written as
// counted spaces.
void anexarTexto(QString& xml, const QString& texto) {
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        // Only markup characters are escaped; the text sits in element content, where quotes need
        // no escaping.
        switch (c.unicode()) {
            case u'&':
                xml += QLatin1String("&amp;");
                continue;
            case u'<':
                xml += QLatin1String("&lt;");
                continue;
            case u'>':
                xml += QLatin1String("&gt;");
                continue;
            case u'\t':
                xml += QLatin1String("<text:tab/>");
                continue;
            // For "a   b" the run of 3 at i = 1 writes one plain space and then <text:s
            // text:c="2"/>. A single space between words writes only the plain space, while a run
            // at the start or end is counted in full, so one trailing space becomes <text:s/>. The
            // loop's ++i then lands just past the run.
            case u' ': {
                qsizetype fim = i;
                while (fim < n && texto.at(fim) == u' ') ++fim;
                qsizetype contados = fim - i;
                if (i > 0 && fim < n) {
                    xml += u' ';  // one space between words needs no marking
                    --contados;
                }
                if (contados == 1) {
                    xml += QLatin1String("<text:s/>");
                } else if (contados > 1) {
                    xml += QStringLiteral("<text:s text:c=\"%1\"/>").arg(contados);
                }
                i = fim - 1;
                continue;
            }
            default:
                break;
        }
        if (quebraDeLinha(c)) {
            xml += QLatin1String("<text:line-break/>");
            // CR LF is one break, so the LF is skipped.
            if (c == u'\r' && i + 1 < n && texto.at(i + 1) == u'\n') ++i;
        } else if (!foraDoXml(c)) {
            xml += c;
        }
    }
}

void anexarParagrafo(QString& xml, const QString& texto, const char* estilo = nullptr) {
    xml += QLatin1String("<text:p");
    // estilo goes into the attribute unescaped; callers pass only fixed style names.
    if (estilo) {
        xml += QLatin1String(" text:style-name=\"") + QLatin1String(estilo) + u'"';
    }
    xml += u'>';
    anexarTexto(xml, texto);
    xml += QLatin1String("</text:p>");
}

void anexarCelula(QString& xml, const QString& texto, const char* estilo) {
    // Every cell is typed as a string, in the Celula style, whatever the column's TipoColuna.
    xml +=
        QLatin1String(R"(<table:table-cell table:style-name="Celula" office:value-type="string">)");
    anexarParagrafo(xml, texto, estilo);
    xml += QLatin1String("</table:table-cell>");
}

}  // namespace

EscritorOdt::EscritorOdt(QString caminho, QString titulo)
    : m_caminho(std::move(caminho)), m_titulo(std::move(titulo)) {}

EscritorOdt::~EscritorOdt() = default;  // an uncommitted QSaveFile discards its temporary file

void EscritorOdt::iniciar(const QList<ColunaExportada>& colunas) {
    registrarInicio(colunas);
    // Opened now so that a path that cannot be written fails before any record is read.
    m_arquivo = std::make_unique<QSaveFile>(m_caminho);
    if (!m_arquivo->open(QIODevice::WriteOnly)) {
        throw ErroExportacao(QStringLiteral("Não foi possível criar o arquivo ") + m_caminho +
                             QStringLiteral(": ") + m_arquivo->errorString());
    }
    // The zip writes into the save file, so nothing reaches the final path until concluir.
    m_zip = std::make_unique<ArquivoZip>(*m_arquivo, m_caminho);
    m_zip->adicionarArmazenado("mimetype", kTipo);  // first and uncompressed, as ODF requires
    // Manifest and styles are small and written whole; content.xml stays open so the rows can
    // stream into it.
    m_zip->adicionar("META-INF/manifest.xml", kManifesto);
    const QByteArray estilos = QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>)"
                                          "\n<office:document-styles") +
                               kNamespaces + kEstilos;
    m_zip->adicionar("styles.xml", estilos);
    m_zip->iniciarEntrada("content.xml");

    QString xml = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<office:document-content") +
                  QLatin1String(kNamespaces) + QLatin1String(kInicioConteudo);
    anexarParagrafo(xml, m_titulo);
    xml += QLatin1String("\n<text:p/>\n<text:p/>\n");  // the table follows the second empty one
    // A single column element repeated once per column, then the titles as the header row, each
    // paragraph bold through the Cabecalho style.
    xml += QStringLiteral(
               "<table:table table:name=\"Tabela1\" table:style-name=\"Tabela\">\n"
               "<table:table-column table:number-columns-repeated=\"%1\"/>\n"
               "<table:table-header-rows><table:table-row>")
               .arg(colunas.size());
    for (const ColunaExportada& coluna : colunas) anexarCelula(xml, coluna.titulo, "Cabecalho");
    xml += QLatin1String("</table:table-row></table:table-header-rows>\n");
    // Nothing reaches the zip yet: this beginning waits in m_pendente together with the first
    // rows.
    m_pendente = xml.toUtf8();
}

void EscritorOdt::escreverLinha(const QList<CelulaExportada>& celulas) {
    verificarLinha(celulas);
    QString xml;
    xml.reserve(64 * celulas.size());
    xml += QLatin1String("<table:table-row>");
    for (const CelulaExportada& celula : celulas) anexarCelula(xml, celula.texto, nullptr);
    xml += QLatin1String("</table:table-row>\n");
    m_pendente += xml.toUtf8();
    descarregar(kBlocoXml);
}

void EscritorOdt::descarregar(qsizetype minimo) {
    // With minimo 0 the buffer is always passed on, even when empty, and ArquivoZip::escrever then
    // writes nothing.
    if (m_pendente.size() < minimo) return;
    m_zip->escrever(m_pendente);
    m_pendente.clear();
}

void EscritorOdt::concluir() {
    // Checked first, so a repeated concluir throws before anything is written.
    registrarConclusao();
    m_pendente += kFimConteudo;
    descarregar(0);
    // The remaining XML must reach the compressor before its entry is finished, and the central
    // directory must follow the last entry.
    m_zip->concluirEntrada();
    m_zip->concluir();
    // Only this step puts the file in place; on failure the earlier file stays untouched and the
    // system's reason is thrown.
    const QString falha = erros::confirmarArquivo(*m_arquivo);
    if (!falha.isEmpty()) {
        throw ErroExportacao(QStringLiteral("Não foi possível gravar o arquivo ") + m_caminho +
                             QStringLiteral(": ") + falha);
    }
}

}  // namespace rh::exportacao
