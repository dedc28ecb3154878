/*
 * Reads exported files back through outside programs for the tests. executarLeitor runs a program
 * with no input and collects its output, and lerComPython gives it a Python script whose printed
 * JSON is parsed. The two embedded scripts turn the first sheet of an .xlsx or the body of an .odt
 * into plain JSON. Problems are added as gtest failures instead of being thrown, and an empty or
 * non-object result comes back as an empty object.
 */
#include "support/LeitoresArquivo.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QProcess>

namespace rh::teste {

namespace {

// Each cell keeps its value with _xHHHH_ escapes undone, its Python type name, openpyxl's data
// type, its boldness and its number format; default=str turns dates, which json cannot serialize,
// into their str() text.
constexpr const char* kPlanilha = R"(
import json, sys, openpyxl
from openpyxl.utils.escape import unescape
livro = openpyxl.load_workbook(sys.argv[1])
folha = livro.worksheets[0]
def celula(c):
    valor = unescape(c.value) if isinstance(c.value, str) else c.value
    return {'valor': valor, 'tipo': type(c.value).__name__, 'dado': c.data_type,
            'negrito': bool(c.font is not None and c.font.b), 'formato': c.number_format}
linhas = [[celula(c) for c in linha] for linha in folha.iter_rows()]
print(json.dumps({'folha': folha.title, 'linhas': linhas}, default=str))
)";

// Reads content.xml of the document and prints as JSON the texts of the
// paragraphs before the first table and, for each table row, each cell's
// text and whether all of its visible text is bold (through the automatic or
// common styles of its paragraphs and spans).
constexpr const char* kDocumento = R"(
import json, re, sys, zipfile
import xml.etree.ElementTree as ET
ns = {'office': 'urn:oasis:names:tc:opendocument:xmlns:office:1.0',
      'style': 'urn:oasis:names:tc:opendocument:xmlns:style:1.0',
      'text': 'urn:oasis:names:tc:opendocument:xmlns:text:1.0',
      'table': 'urn:oasis:names:tc:opendocument:xmlns:table:1.0',
      'fo': 'urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0'}
def q(nome):
    p, n = nome.split(':')
    return '{%s}%s' % (ns[p], n)
with zipfile.ZipFile(sys.argv[1]) as z:
    raizes = [ET.fromstring(z.read(n)) for n in ('content.xml', 'styles.xml') if n in z.namelist()]
negritos = set()
for raiz in raizes:
    for estilo in raiz.iter(q('style:style')):
        for props in estilo.findall('style:text-properties', ns):
            if props.get(q('fo:font-weight')) in ('bold', '700'):
                negritos.add(estilo.get(q('style:name')))
# (kind, text, bold) pieces of a paragraph; kind 'ws' is white space of the
# XML text, which ODF readers collapse, 'lit' is literal text.
def trechos(elem, negrito=False):
    negrito = negrito or elem.get(q('text:style-name')) in negritos
    def do_texto(t):
        for parte in re.split(r'([ \t\r\n]+)', t or ''):
            if parte:
                yield ('ws' if parte.isspace() else 'lit'), parte, negrito
    yield from do_texto(elem.text)
    for filho in elem:
        if filho.tag == q('text:s'):
            yield 'lit', ' ' * int(filho.get(q('text:c'), '1')), negrito
        elif filho.tag == q('text:tab'):
            yield 'lit', '\t', negrito
        elif filho.tag == q('text:line-break'):
            yield 'lit', '\n', negrito
        else:
            yield from trechos(filho, negrito)
        yield from do_texto(filho.tail)
# The text a reader shows: collapsed white space dropped at the start of a
# line and after a space; trailing blanks of a line (the writer puts a tab
# before each break) are invisible and dropped.
def texto(p):
    saida = ''
    for tipo, t, _ in trechos(p):
        if tipo == 'ws':
            if saida and saida[-1] not in ' \n':
                saida += ' '
        else:
            saida += t
    return '\n'.join(l.rstrip(' \t') for l in saida.split('\n'))
def negrito(ps):
    partes = [n for p in ps for tipo, t, n in trechos(p) if tipo == 'lit' and t.strip()]
    return bool(partes) and all(partes)
corpo = raizes[0].find('office:body/office:text', ns)
antes, linhas = [], []
for filho in corpo:
    if filho.tag == q('table:table'):
        for linha in filho.iter(q('table:table-row')):
            celulas = []
            for celula in linha.findall('table:table-cell', ns):
                ps = celula.findall('text:p', ns)
                celulas.append({'texto': '\n'.join(texto(p) for p in ps), 'negrito': negrito(ps)})
            linhas.append(celulas)
        break
    if filho.tag in (q('text:p'), q('text:h')):
        antes.append(texto(filho))
print(json.dumps({'antes': antes, 'linhas': linhas}))
)";

}  // namespace

QByteArray executarLeitor(const QString& programa, const QStringList& argumentos) {
    QProcess processo;
    processo.start(programa, argumentos);
    // Ten seconds to start and sixty to finish bound a missing or hung reader.
    if (!processo.waitForStarted(10'000)) {
        ADD_FAILURE() << "não foi possível executar " << programa.toStdString() << ": "
                      << processo.errorString().toStdString();
        // The empty result also fails JSON parsing in lerComPython, which adds a second failure.
        return {};
    }
    // stdin is closed at once, so a reader that reads input gets end of file instead of waiting.
    processo.closeWriteChannel();
    if (!processo.waitForFinished(60'000)) {
        // The killed process is waited for, so it has ended before QProcess goes out of scope.
        processo.kill();
        processo.waitForFinished();
        ADD_FAILURE() << programa.toStdString() << " não terminou";
        return {};
    }
    // Standard output is taken before the status check and returned even when the reader failed,
    // so the caller can still inspect it.
    QByteArray saida = processo.readAllStandardOutput();
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString() << " falhou (" << processo.exitCode() << "):\n"
                      << processo.readAllStandardError().toStdString();
    }
    return saida;
}

QJsonDocument lerComPython(const char* script, const QString& caminho) {
    const QByteArray saida =
        executarLeitor(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-c"), QString::fromUtf8(script), caminho});
    QJsonParseError erro{};
    QJsonDocument documento = QJsonDocument::fromJson(saida, &erro);
    // A parse error is reported with the raw output, and the null document is still returned;
    // object() turns it into an empty object.
    if (erro.error != QJsonParseError::NoError) {
        ADD_FAILURE() << "saída do leitor não é JSON: " << erro.errorString().toStdString() << "\n"
                      << saida.toStdString();
    }
    return documento;
}

QJsonObject lerPlanilha(const QString& caminho) {
    // JSON that is not an object, such as an array, also yields an empty object.
    return lerComPython(kPlanilha, caminho).object();
}

QJsonObject lerDocumento(const QString& caminho) {
    return lerComPython(kDocumento, caminho).object();
}

QString textoDoDocumento(const QString& caminho) {
    // The output is decoded as UTF-8 because odt2txt is asked for that encoding.
    return QString::fromUtf8(
        executarLeitor(QStringLiteral("odt2txt"), {QStringLiteral("--encoding=UTF-8"), caminho}));
}

}  // namespace rh::teste
