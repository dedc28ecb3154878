/*
 * Streams the rows of an open Dataset's statement once through a LeitorNativo and yields, for each
 * row, UTF-8 display texts of chosen fields. The constructor runs the statement, on a separate
 * connection when conexaoParaLeituraSequencial gives one, and checks that the dataset's
 * non-calculated fields have columns. Each call to proximo advances the reader and fills one view
 * per chosen field. A view points either at the reader's bytes for the current row or at a
 * per-field buffer in m_convertidos, so all views are stale after the next proximo.
 */
#include "platform/db/CursorTextos.h"

#include <QDate>
#include <algorithm>

#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"
#include "platform/texto/FormatoExibicao.h"

namespace rh::db {

namespace {

// Callers keep [inicio, inicio + n) inside the view: dataDiaMesAno checks the size first, and the
// short-circuit in its condition means digitos never runs on a shorter view.
bool digitos(QByteArrayView b, qsizetype inicio, qsizetype n, int& valor) {
    valor = 0;
    for (qsizetype i = inicio; i < inicio + n; ++i) {
        const char c = b[i];
        if (c < '0' || c > '9') return false;
        valor = valor * 10 + (c - '0');
    }
    return true;
}

// "yyyy-MM-dd..." of a valid date of the years 1000 to 9999 as "dd/mm/yyyy"
// (what the dataset's conversion and the display format give for it).
bool dataDiaMesAno(QByteArrayView iso, QByteArray& saida) {
    int ano = 0, mes = 0, dia = 0;
    // Example: "2024-03-05 10:00" gives ano 2024, mes 3, dia 5 and the output "05/03/2024". Bytes
    // after the tenth, such as a time, are ignored. QDate::isValid rejects impossible days such as
    // "2023-02-30", which then take the general path.
    if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-' || !digitos(iso, 0, 4, ano) ||
        !digitos(iso, 5, 2, mes) || !digitos(iso, 8, 2, dia) || ano < 1000 ||
        !QDate::isValid(ano, mes, dia))
        return false;
    // Reorders the ten source bytes as day, month and year, reusing the digits exactly as stored.
    const char texto[10] = {iso[8], iso[9], '/',    iso[5], iso[6],
                            '/',    iso[0], iso[1], iso[2], iso[3]};
    saida.resize(10);
    std::copy(texto, texto + 10, saida.data());
    return true;
}

// An empty format counts as "dd/mm/yyyy" too. The comparison ignores case, so "DD/MM/YYYY" also
// takes the fast date path.
bool formatoDiaMesAno(const QString& formato) {
    return formato.isEmpty() ||
           formato.compare(QLatin1String("dd/mm/yyyy"), Qt::CaseInsensitive) == 0;
}

}  // namespace

// An empty list is accepted. An index outside the dataset's fields is refused like a calculated
// one, so the constructor's later campo() calls cannot throw for a missing field.
bool CursorTextos::aceita(const Dataset& dataset, const QList<int>& campos) {
    for (const int i : campos)
        if (i < 0 || i >= dataset.quantidadeCampos() || dataset.campo(i).calculado()) return false;
    return true;
}

CursorTextos::CursorTextos(Dataset& dataset, QList<int> campos, ContagemPrevia contagem)
    : m_dataset(dataset), m_campos(std::move(campos)) {
    if (!dataset.ativo())
        throw ErroBanco(QStringLiteral("O conjunto de dados está fechado."), dataset.sql());
    if (!aceita(dataset, m_campos))
        throw ErroBanco(
            QStringLiteral("Um campo calculado não pode ser lido direto do banco de dados."),
            dataset.sql());
    // When a separate connection is given, the cursor owns it for its whole life. Otherwise it
    // reads on the dataset's own connection.
    m_conexaoPropria = conexaoParaLeituraSequencial(dataset.conexao());
    Conexao& conexao = m_conexaoPropria ? *m_conexaoPropria : dataset.conexao();
    if (contagem == ContagemPrevia::Sim) {
        // The statement is wrapped as a subquery. The newline keeps the closing parenthesis off
        // the statement's last line, so a trailing "--" comment in it cannot swallow it.
        m_total = conexao
                      .valor(QStringLiteral("SELECT COUNT(*) FROM (") + dataset.sql() +
                                 QStringLiteral("\n) CONTAGEM"),
                             dataset.parametros())
                      .toInt();
    }
    m_leitor.emplace(conexao, dataset.sql(), dataset.parametros());
    int lidas = 0;
    for (int i = 0; i < dataset.quantidadeCampos(); ++i)
        lidas += dataset.campo(i).calculado() ? 0 : 1;
    // Reader column indices are used as field indices in textoDoCampo. That only holds if the
    // statement yields at least as many columns as the dataset has fields read from it.
    if (m_leitor->quantidadeColunas() < lidas)
        throw ErroBanco(
            QStringLiteral("O comando devolveu %1 colunas; o conjunto de dados tem %2 campos.")
                .arg(m_leitor->quantidadeColunas())
                .arg(lidas),
            dataset.sql());
    // Each chosen field gets one view and one conversion buffer. Separate buffers keep the views
    // of one row from overwriting each other.
    m_textos.resize(size_t(m_campos.size()));
    m_convertidos.resize(size_t(m_campos.size()));
}

CursorTextos::~CursorTextos() = default;

// Returns false at the end of the statement without touching the texts, which still describe the
// last row.
bool CursorTextos::proximo() {
    if (!m_leitor->proximo()) return false;
    for (qsizetype i = 0; i < m_campos.size(); ++i) m_textos[size_t(i)] = textoDoCampo(i);
    return true;
}

QByteArrayView CursorTextos::textoDoCampo(qsizetype i) {
    const int coluna = m_campos.at(i);
    const Campo& campo = m_dataset.campo(coluna);
    const TipoNativo nativo = m_leitor->tipo(coluna);
    // A database null yields an empty, default view. Nothing is written to the field's buffer.
    if (nativo == TipoNativo::Nulo) return {};
    const bool semFormato = campo.formatoExibicao().isEmpty();
    QByteArray& convertido = m_convertidos[size_t(i)];
    switch (campo.tipo()) {
        case TipoDado::Texto:
        case TipoDado::Memo:
            // Integer bytes stored in a text field are already their display text, so they are
            // handed on unconverted.
            if (semFormato && (nativo == TipoNativo::Texto || nativo == TipoNativo::Inteiro))
                return m_leitor->texto(coluna);
            break;
        case TipoDado::Inteiro:
            if (semFormato && nativo == TipoNativo::Inteiro) return m_leitor->texto(coluna);
            break;
        case TipoDado::Data:
            if (formatoDiaMesAno(campo.formatoExibicao()) &&
                (nativo == TipoNativo::Texto || nativo == TipoNativo::Data) &&
                dataDiaMesAno(m_leitor->texto(coluna), convertido))
                return convertido;
            break;
        default:
            break;
    }
    // Everything else as the dataset converts and shows it.
    convertido = texto::FormatoExibicao::formatar(
                     converterValor(m_leitor->valor(coluna), campo.tipo()), campo.formatoExibicao())
                     .toUtf8();
    return convertido;
}

}  // namespace rh::db
