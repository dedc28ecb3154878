/*
 * Builds the attendance list file. comandoListaPonto produces the query, whose 22 columns match
 * the kColunas table by position. linhaTitulosPonto and linhaServidorPonto turn the titles and
 * each row into one fixed-width line, formatting every column by its Formato.
 * GeradorListaPonto::gerar reads the open dataset forward, encodes each line in Windows-1252 with
 * CR LF, and flushes the bytes to a QSaveFile in blocks. The column table is the one shared
 * layout, so adding or moving a column means changing the query, this table and kColunasPonto
 * together.
 */
#include "reports/ponto/ListaPonto.h"

#include <QDate>
#include <QDir>
#include <QSaveFile>
#include <array>

#include "nucleo/TextoFixo.h"
#include "platform/db/CursorSequencial.h"
#include "platform/db/Dataset.h"
#include "platform/erros/ErroSistema.h"
#include "platform/texto/Windows1252.h"

namespace rh::reports {

namespace {

enum class Formato { Texto, Numero, Data };

// One fixed-width column: its title, its width in characters and how its value is formatted. The
// widths add up to kLarguraLinhaPonto (361). Numero and Data values are not padded to largura,
// since their formatters already give at least seven and exactly ten characters.
struct ColunaPonto {
    const char* titulo;
    int largura;
    Formato formato;
};

// In the order of the statement's columns.
constexpr std::array<ColunaPonto, kColunasPonto> kColunas = {{
    {"CODFUNC", 7, Formato::Numero},        // NUMMATRIC
    {"DIG   ", 6, Formato::Texto},          // DIGITO (empty)
    {"NOME", 40, Formato::Texto},           // NOME
    {"NOMEREDUZIDO", 20, Formato::Texto},   // NOMEREDUZIDO (empty)
    {"DATA NASC.", 10, Formato::Data},      // DTNASC
    {"RG", 16, Formato::Texto},             // IDENTIDADE
    {"DT.EMISSAO", 10, Formato::Data},      // DTEMISSAO
    {"ORGAO_EMISSOR", 15, Formato::Texto},  // ORGAOEMISSOR
    {"CTPS NR", 7, Formato::Texto},         // CARTTRAB
    {"SERIE", 5, Formato::Texto},           // SERIETRAB
    {"ORGAO", 5, Formato::Texto},           // CTPS_ORGAO (empty)
    {"PISPASEP", 12, Formato::Texto},       // PISPASEP
    {"DEPARTAMENTO", 20, Formato::Texto},   // DEPARTAMENTO (empty)
    {"SETOR", 40, Formato::Texto},          // NOMESETOR
    {"SECAO", 20, Formato::Texto},          // SECAO (empty)
    {"CRACHA ", 7, Formato::Numero},        // CRACHA: the matriculation again
    {"DTADMISSAO", 10, Formato::Data},      // DTADMISSAO
    {"ENDERECO", 50, Formato::Texto},       // ENDERECO-BAIRRO
    {"CIDADE", 30, Formato::Texto},         // CIDADE
    {"UF", 2, Formato::Texto},              // ESTADO
    {"CEP", 9, Formato::Texto},             // CEP
    {"TELEFONE", 20, Formato::Texto},       // FONERES
}};

// Accepts a date value or a string. A string that does not convert is tried again from its first
// ten characters as ISO YYYY-MM-DD, so a timestamp text with a time part still yields its date.
// Anything unreadable, null included, becomes ten blanks, which keeps the Data column's width.
QString data(const QVariant& valor) {
    QDate d = valor.toDate();
    if (!d.isValid() && valor.typeId() == QMetaType::QString)
        d = QDate::fromString(valor.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(10, QLatin1Char(' '));
}

// A line break or tab inside a value would break the fixed columns.
QString emUmaLinha(const QVariant& valor) {
    // Null gives an empty text, which the caller then pads to the column width.
    if (valor.isNull()) return {};
    QString s = valor.toString();
    // Each control character, such as a line feed, carriage return or tab, is replaced by exactly
    // one space, so the text's length does not change.
    for (QChar& c : s)
        if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    return s;
}

// Zero-fills to at least seven digits: 42 becomes "0000042". A null or non-numeric value converts
// to 0 and becomes "0000000".
QString numero(const QVariant& valor) {
    return QStringLiteral("%1").arg(valor.toLongLong(), 7, 10, QLatin1Char('0'));
}

// Lines written between two writes to the file.
constexpr int kLinhasPorBloco = 256;

// Shows the path with the platform's own separators in error messages.
QString nomeArquivo(const QString& caminho) {
    return QDir::toNativeSeparators(caminho);
}

}  // namespace

// The blank columns (DIGITO, NOMEREDUZIDO, CTPS_ORGAO, DEPARTAMENTO, SECAO) and the repeated
// NUMMATRIC as CRACHA keep the statement at exactly the 22 positions that kColunas describes.
db::Comando comandoListaPonto(int codUnidade) {
    // The address joins its neighbourhood even when one of them is missing.
    QString sql = QStringLiteral(
        "SELECT NUMMATRIC, '' AS DIGITO, NOME, '' AS NOMEREDUZIDO, DTNASC, IDENTIDADE, "
        "DTEMISSAO, ORGAOEMISSOR, CARTTRAB, SERIETRAB, '' AS CTPS_ORGAO, PISPASEP, "
        "'' AS DEPARTAMENTO, NOMESETOR, '' AS SECAO, NUMMATRIC AS CRACHA, DTADMISSAO, "
        "COALESCE(ENDERECO, '') || '-' || COALESCE(BAIRRO, '') AS ENDERECO, CIDADE, ESTADO, "
        "CEP, FONERES FROM VORK_VW_SERVIDORES WHERE SITUACAO IN ('A','T')");
    db::Parametros parametros;
    // -1 selects every campus, so no filter is added. Any other code is bound as a named parameter
    // rather than written into the SQL text.
    if (codUnidade != -1) {
        sql += QStringLiteral(" AND CODUNIDADE = :CODUNIDADE");
        parametros.insert(QStringLiteral("CODUNIDADE"), codUnidade);
    }
    // ORDER BY is appended last so that it follows the optional campus filter.
    sql += QStringLiteral(" ORDER BY CODUSUARIO");
    return {sql, parametros};
}

QString linhaTitulosPonto() {
    QString linha;
    // Reserving the full width avoids regrowing the string while the 22 titles are appended.
    linha.reserve(kLarguraLinhaPonto);
    for (const ColunaPonto& c : kColunas)
        linha += nucleo::AdicionaEspacos(QString::fromLatin1(c.titulo), c.largura);
    return linha;
}

QString linhaServidorPonto(const QVariantList& valores) {
    QString linha;
    linha.reserve(kLarguraLinhaPonto);
    for (std::size_t i = 0; i < kColunas.size(); ++i) {
        // value() returns a null QVariant past the end of a short list. A missing value therefore
        // gives seven zeros, ten blanks or an empty padded text instead of failing.
        const QVariant valor = valores.value(qsizetype(i));
        switch (kColunas[i].formato) {
            case Formato::Numero:
                linha += numero(valor);
                break;
            case Formato::Data:
                linha += data(valor);
                break;
            case Formato::Texto:
                linha += nucleo::AdicionaEspacos(emUmaLinha(valor), kColunas[i].largura);
                break;
        }
    }
    return linha;
}

int GeradorListaPonto::gerar(db::Dataset& lista, const QString& caminho) {
    // QSaveFile writes to a temporary file and replaces the target only when committed. If an
    // exception leaves this function first, the partial output is discarded.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw ErroListaPonto(QStringLiteral("Não foi possível criar o arquivo ") +
                             nomeArquivo(caminho) + QStringLiteral(": ") + arquivo.errorString());
    QByteArray bloco;
    const auto escrever = [&](bool final) {
        // Flushes only once the block holds about 256 lines: 256 × (361 + 2) = 92,928 bytes, since
        // Windows-1252 takes one byte per character and CR LF takes two. A final call flushes
        // whatever remains.
        if (!final && bloco.size() < qsizetype(kLinhasPorBloco) * (kLarguraLinhaPonto + 2)) return;
        const QString falha = erros::gravarTudo(arquivo, bloco);
        if (!falha.isEmpty())
            throw ErroListaPonto(QStringLiteral("Não foi possível gravar o arquivo ") +
                                 nomeArquivo(caminho) + QStringLiteral(": ") + falha);
        bloco.clear();
    };
    const QByteArray fimLinha("\r\n");
    // The titles go into the block first but are not written until the first flush, so the column
    // check below can still abort with no file produced.
    texto::anexarWindows1252(bloco, linhaTitulosPonto());
    bloco += fimLinha;

    db::CursorSequencial cursor(lista);
    // Fewer fields than the layout would leave columns without data. Extra fields are ignored,
    // since only the first 22 are read.
    if (cursor.quantidadeCampos() < kColunasPonto)
        throw ErroListaPonto(QStringLiteral("A lista tem %1 colunas; o arquivo precisa de %2.")
                                 .arg(cursor.quantidadeCampos())
                                 .arg(kColunasPonto));
    int servidores = 0;
    QVariantList valores;
    while (cursor.proximo()) {
        valores.clear();
        // Values are copied by position, so the dataset's column order must match kColunas.
        for (int i = 0; i < kColunasPonto; ++i) valores << cursor.valor(i);
        texto::anexarWindows1252(bloco, linhaServidorPonto(valores));
        bloco += fimLinha;
        ++servidores;
        // Called after each line; it writes only once the block is full.
        escrever(false);
        // The callback is optional, and the count it receives excludes the title line.
        if (m_progresso) m_progresso(servidores);
    }
    // Writes the last partial block before the file is committed.
    escrever(true);
    // Commits the QSaveFile; only now does the finished file take the target's place.
    const QString falha = erros::confirmarArquivo(arquivo);
    if (!falha.isEmpty())
        throw ErroListaPonto(QStringLiteral("Não foi possível gravar o arquivo ") +
                             nomeArquivo(caminho) + QStringLiteral(": ") + falha);
    return servidores;
}

}  // namespace rh::reports
