/*
 * Writes records into an .xlsx workbook through libxlsxwriter, choosing for each column whether a
 * cell becomes a number, a date or a string. iniciar reserves a temporary file beside the target,
 * opens a constant-memory workbook on it, creates the sheet and three formats and writes the bold
 * title row. escreverLinha then fills the next row using the column types kept in m_tipos.
 * concluir closes the workbook, forces it to disk, copies the target's permissions and renames it
 * over the target; a failure on the way goes through descartar and is thrown as ErroExportacao.
 */
#include "platform/exportacao/EscritorXlsx.h"

#include "platform/exportacao/ErroExportacao.h"
#include "platform/exportacao/GravacaoDuravel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <xlsxwriter.h>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace rh::exportacao {

namespace {

// Turns a libxlsxwriter error code into that library's message, read as UTF-8.
QString textoDoErro(int erro) {
    return QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(erro)));
}

// Creates an empty, uniquely named file beside `caminho` (created exclusively,
// so no other export can pick the same name) and returns its path.
QString reservarTemporario(const QString& caminho) {
    const QFileInfo alvo(caminho);
    QString ultimoErro;
    // Up to 20 random names are tried, and another try happens only when the refused name already
    // exists.
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        // The name is hidden on Unix by its leading dot and carries the target name and a random
        // hex number, e.g. ".folha.xlsx.3f2a9c1.tmp".
        const QString nome = QStringLiteral(".") + alvo.fileName() + QStringLiteral(".") +
                             QString::number(QRandomGenerator::global()->generate(), 16) +
                             QStringLiteral(".tmp");
        QString temporario = alvo.dir().filePath(nome);
        QFile arquivo(temporario);
        if (arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            return temporario;
        }
        ultimoErro = arquivo.errorString();
        if (!QFileInfo::exists(temporario)) {
            break;  // not a clash of names: the folder is missing or not writable
        }
    }
    throw ErroExportacao(QStringLiteral("Não foi possível criar o arquivo ") + caminho +
                         QStringLiteral(": ") + ultimoErro);
}

}  // namespace

EscritorXlsx::EscritorXlsx(QString caminho) : m_caminho(std::move(caminho)) {}

// Dropping a writer before a successful concluir leaves neither the workbook in memory nor the
// temporary file; after success both are already cleared and this does nothing.
EscritorXlsx::~EscritorXlsx() {
    descartar();
}

// Each part is cleared after it is released, so a second call does nothing.
void EscritorXlsx::descartar() {
    if (m_livro != nullptr) {
        lxw_workbook_free(m_livro);
        m_livro = nullptr;
    }
    if (!m_temporario.isEmpty()) {
        QFile::remove(m_temporario);
        m_temporario.clear();
    }
}

void EscritorXlsx::iniciar(const QList<ColunaExportada>& colunas) {
    registrarInicio(colunas);
    // Checked before the temporary is reserved, so a too-wide selection leaves nothing on the
    // disk.
    if (colunas.size() > LXW_COL_MAX) {
        throw ErroExportacao(QStringLiteral("Uma planilha comporta no máximo %1 colunas; foram "
                                            "escolhidos %2 campos.")
                                 .arg(LXW_COL_MAX)
                                 .arg(colunas.size()));
    }
    m_temporario = reservarTemporario(m_caminho);

    // libxlsxwriter takes a narrow path, so the name is encoded the way the file system expects.
    const QByteArray nomeTemporario = QFile::encodeName(m_temporario);
    lxw_workbook_options opcoes{};
    // In this mode each row is written out once a later row is started, so cells must go in row
    // order; m_linha, which only increases, keeps that.
    opcoes.constant_memory = LXW_TRUE;
    m_livro = workbook_new_opt(nomeTemporario.constData(), &opcoes);
    if (m_livro == nullptr) {
        descartar();
        throw ErroExportacao(QStringLiteral("Não foi possível criar o arquivo ") + m_caminho +
                             QStringLiteral(": memória insuficiente para a planilha."));
    }
    // The formats belong to the workbook and are freed with it by workbook_close or
    // lxw_workbook_free.
    m_planilha = workbook_add_worksheet(m_livro, "Planilha1");
    m_negrito = workbook_add_format(m_livro);
    m_data = workbook_add_format(m_livro);
    m_dataHora = workbook_add_format(m_livro);
    if (m_planilha == nullptr || m_negrito == nullptr || m_data == nullptr ||
        m_dataHora == nullptr) {
        descartar();
        throw ErroExportacao(QStringLiteral("Não foi possível criar o arquivo ") + m_caminho +
                             QStringLiteral(": memória insuficiente para a planilha."));
    }
    format_set_bold(m_negrito);
    format_set_num_format(m_data, "dd/mm/yyyy");
    format_set_num_format(m_dataHora, "dd/mm/yyyy hh:mm:ss");

    // m_tipos lets escreverLinha pick the cell kind by column index; row 0 is the title row.
    m_tipos.clear();
    m_linha = 0;
    for (int c = 0; c < colunas.size(); ++c) {
        m_tipos.append(colunas.at(c).tipo);
        escreverTexto(c, colunas.at(c).titulo, m_negrito);
    }
}

void EscritorXlsx::escreverLinha(const QList<CelulaExportada>& celulas) {
    verificarLinha(celulas);
    // Advanced before the check, so the first record lands on row 1 and the title row counts
    // toward the limit: at most LXW_ROW_MAX − 1 records fit.
    ++m_linha;
    if (m_linha >= LXW_ROW_MAX) {
        throw ErroExportacao(QStringLiteral("O arquivo ") + m_caminho +
                             QStringLiteral(" não comporta mais que %1 registros (o limite de "
                                            "linhas de uma planilha).")
                                 .arg(LXW_ROW_MAX - 1));
    }
    for (int c = 0; c < celulas.size(); ++c) {
        const CelulaExportada& celula = celulas.at(c);
        switch (m_tipos.at(c)) {
            case TipoColuna::Inteiro:
            case TipoColuna::Decimal: {
                if (celula.valor.isNull()) {
                    break;  // blank cell
                }
                bool numerico = false;
                const double numero = celula.valor.toDouble(&numerico);
                // A value QVariant cannot turn into a double, or one that is NaN or infinite,
                // falls back to the field's shown text.
                if (numerico && std::isfinite(numero)) {
                    escreverNumero(c, numero);
                } else {
                    escreverTexto(c, celula.texto, nullptr);
                }
                break;
            }
            case TipoColuna::Data:
            case TipoColuna::DataHora:
                if (celula.valor.isNull()) {
                    break;  // blank cell
                }
                // escreverData answers false for a value that is neither QDate nor QDateTime or
                // lies outside the years 1900 to 9999; then the text is written instead.
                if (!escreverData(c, celula.valor, m_tipos.at(c) == TipoColuna::DataHora)) {
                    escreverTexto(c, celula.texto, nullptr);
                }
                break;
            case TipoColuna::Texto:
            case TipoColuna::Hora:
            case TipoColuna::Outro:
                // These columns always get the field's text, never the typed value.
                escreverTexto(c, celula.texto, nullptr);
                break;
        }
    }
}

void EscritorXlsx::concluir() {
    registrarConclusao();
    // workbook_close writes the file and frees the workbook, also on failure.
    const lxw_error erro = workbook_close(m_livro);
    // Cleared at once because workbook_close has already freed the workbook; descartar must not
    // free it again.
    m_livro = nullptr;
    if (erro != LXW_NO_ERROR) {
        // Removes the temporary so a failed close leaves no partial file beside the target.
        descartar();
        throw ErroExportacao(QStringLiteral("Não foi possível gravar o arquivo ") + m_caminho +
                             QStringLiteral(": ") + textoDoErro(erro));
    }
    // On the disk before the rename publishes it: the final name never holds
    // a short workbook after a crash.
    QString erroDisco;
    if (!gravarNoDisco(m_temporario, &erroDisco)) {
        descartar();
        throw ErroExportacao(QStringLiteral("Não foi possível gravar o arquivo ") + m_caminho +
                             QStringLiteral(": ") + erroDisco);
    }
    // Keep the permissions of the file being replaced, as a save in place would.
    if (QFile::exists(m_caminho)) {
        QFile::setPermissions(m_temporario, QFile::permissions(m_caminho));
    }
    // The error_code form reports a failed rename without throwing, and the UTF-16 paths keep
    // non-ASCII names intact; an existing target is replaced rather than refused.
    std::error_code falha;
    std::filesystem::rename(std::filesystem::path(m_temporario.toStdU16String()),
                            std::filesystem::path(m_caminho.toStdU16String()), falha);
    if (falha) {
        descartar();
        throw ErroExportacao(QStringLiteral("Não foi possível gravar o arquivo ") + m_caminho +
                             QStringLiteral(": ") + QString::fromLocal8Bit(falha.message()));
    }
    // After the rename the temporary name no longer exists; clearing it stops descartar from
    // trying to remove it.
    m_temporario.clear();
    gravarPastaNoDisco(QFileInfo(m_caminho).absolutePath());
}

// A null formato writes the cell with the default format.
void EscritorXlsx::escreverTexto(int coluna, const QString& texto, lxw_format* formato) {
    const QByteArray utf8 = texto.toUtf8();
    // Rows and columns are 0-based here, as libxlsxwriter counts them.
    const lxw_error erro = worksheet_write_string(
        m_planilha, m_linha, static_cast<lxw_col_t>(coluna), utf8.constData(), formato);
    if (erro != LXW_NO_ERROR) {
        falharCelula(coluna, erro);
    }
}

void EscritorXlsx::escreverNumero(int coluna, double numero) {
    const lxw_error erro = worksheet_write_number(m_planilha, m_linha,
                                                  static_cast<lxw_col_t>(coluna), numero, nullptr);
    if (erro != LXW_NO_ERROR) {
        falharCelula(coluna, erro);
    }
}

bool EscritorXlsx::escreverData(int coluna, const QVariant& valor, bool comHora) {
    QDateTime momento;
    // A QDate becomes midnight of that day; a QDateTime keeps its own time; any other type leaves
    // momento invalid.
    if (valor.typeId() == QMetaType::QDate) {
        momento = QDateTime(valor.toDate(), QTime(0, 0));
    } else if (valor.typeId() == QMetaType::QDateTime) {
        momento = valor.toDateTime();
    }
    // Spreadsheets count days from 1900; an earlier date stays the text shown.
    if (!momento.isValid() || momento.date().year() < 1900 || momento.date().year() > 9999) {
        return false;
    }
    const QDate d = momento.date();
    // For a Data column the time is dropped even from a QDateTime, so the cell holds only the day.
    const QTime t = comHora ? momento.time() : QTime(0, 0);
    // Milliseconds become fractional seconds: 12 s and 500 ms give 12.5.
    lxw_datetime data{d.year(), d.month(),  d.day(),
                      t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
    const lxw_error erro = worksheet_write_datetime(
        m_planilha, m_linha, static_cast<lxw_col_t>(coluna), &data, comHora ? m_dataHora : m_data);
    if (erro != LXW_NO_ERROR) {
        falharCelula(coluna, erro);
    }
    // Reached only after a successful write, since falharCelula throws and never returns.
    return true;
}

// The message counts from 1 like the sheet does: m_linha 3 and column 0 read as row 4, column 1.
void EscritorXlsx::falharCelula(int coluna, int erro) const {
    throw ErroExportacao(QStringLiteral("Não foi possível gravar a linha %1, coluna %2 do arquivo ")
                             .arg(m_linha + 1)
                             .arg(coluna + 1) +
                         m_caminho + QStringLiteral(": ") + textoDoErro(erro));
}

}  // namespace rh::exportacao
