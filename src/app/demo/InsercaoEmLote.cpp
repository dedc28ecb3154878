/*
 * Buffers the rows of one table and writes them with multi-row INSERT statements whose
 * placeholders are bound from the pending values. adicionar appends a row's values to m_pendentes
 * and, in m_exigidas, how many rows the referenced table must have written before this row may go.
 * Whenever a full batch is ready, it runs the statement prepared once for that size and kept in
 * m_loteCheio. concluir first flushes the referenced table, then writes what is left with one
 * statement sized to it. gravar is the only place where rows leave the buffers and the counters
 * advance.
 */
#include "app/demo/InsercaoEmLote.h"

#include <QSqlError>
#include <algorithm>

#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"

namespace rh::app {

namespace {
// Parameters per statement. The server's limit is 65535, and fewer round
// trips pay. The embedded database gets its placeholders named by the Qt
// driver and looks each name up linearly when preparing, so a statement with
// thousands of them takes long to prepare: there a few dozen rows per
// statement are faster.
constexpr int kParametrosServidor = 16000;
constexpr int kParametrosEmbutido = 1000;
constexpr int kLinhasPorComando = 500;

// Rows per statement are the dialect's parameter budget divided by the column count, kept between
// 1 and 500. For example, 10 columns on sqlite give 1000/10 = 100 rows. On a server, 16000/10 =
// 1600 is clamped to 500. With 2000 columns on sqlite the division gives 0, which is raised to 1.
// The max guards against a division by zero when there are no columns.
int linhasPorComando(const db::Conexao& c, qsizetype colunas) {
    const int parametros =
        c.dialeto().nome() == QLatin1String("sqlite") ? kParametrosEmbutido : kParametrosServidor;
    return std::clamp(parametros / std::max<int>(1, int(colunas)), 1, kLinhasPorComando);
}
}  // namespace

InsercaoEmLote::InsercaoEmLote(db::Conexao& conexao, QString tabela, QStringList colunas)
    : m_conexao(conexao),
      m_tabela(std::move(tabela)),
      m_colunas(std::move(colunas)),
      m_linhasPorComando(linhasPorComando(conexao, m_colunas.size())) {}

// For 3 columns and 2 rows this gives "INSERT INTO t (a, b, c) VALUES (?,?,?),(?,?,?)". Table and
// column names go into the text as given; only values go through placeholders.
QString InsercaoEmLote::comando(int linhas) const {
    QString sql = "INSERT INTO " + m_tabela + " (" + m_colunas.join(", ") + ") VALUES ";
    const int n = int(m_colunas.size());
    QString linha = QStringLiteral("(?");
    for (int c = 1; c < n; ++c) linha += QStringLiteral(",?");
    linha += ')';
    // Each row adds its placeholder group plus one separating comma, so the final length is
    // reserved up front.
    sql.reserve(sql.size() + linhas * (linha.size() + 1));
    for (int l = 0; l < linhas; ++l) {
        if (l) sql += ',';
        sql += linha;
    }
    return sql;
}

// Binding is positional: value i of the flat pending list goes to placeholder i, so the first
// linhas × columns values must be exactly these rows. If exec fails it throws before anything is
// erased, so the buffers and counters are left untouched.
void InsercaoEmLote::gravar(QSqlQuery& q, int linhas) {
    const auto& d = m_conexao.dialeto();
    const size_t total = size_t(linhas) * size_t(m_colunas.size());
    for (size_t i = 0; i < total; ++i) q.bindValue(int(i), d.paraParametro(m_pendentes[i]));
    if (!q.exec())
        throw db::ErroBanco(q.lastError().text(),
                            "INSERT INTO " + m_tabela + " (" + m_colunas.join(", ") + ") ...");
    // Tables that write after this one compare their requirements against this count in
    // linhasProntas.
    m_gravadas += linhas;
    m_pendentes.erase(m_pendentes.begin(), m_pendentes.begin() + qsizetype(total));
    m_exigidas.erase(m_exigidas.begin(), m_exigidas.begin() + linhas);
}

// Without a referenced table every pending row is ready. With one, a row is ready when its
// requirement is at most the referenced table's written count. For example, requirements [3,3,7]
// with 5 rows written give an upper_bound index of 2, so two rows are ready.
int InsercaoEmLote::linhasProntas() const {
    if (!m_referenciada) return int(m_exigidas.size());
    const qint64 gravadas = m_referenciada->m_gravadas;
    // The requirements never decrease, so the ready rows are a prefix.
    return int(std::upper_bound(m_exigidas.begin(), m_exigidas.end(), gravadas) -
               m_exigidas.begin());
}

void InsercaoEmLote::adicionar(const QVariantList& valores) {
    if (valores.size() != m_colunas.size())
        throw db::ErroBanco(QStringLiteral("Linha com %1 valores para %2 colunas de %3.")
                                .arg(valores.size())
                                .arg(m_colunas.size())
                                .arg(m_tabela));
    for (const auto& v : valores) m_pendentes.push_back(v);
    // The requirement is the referenced table's added count at this moment, so every row added
    // there before this one must be written first. That counter only grows, so m_exigidas stays
    // sorted, which the binary search in linhasProntas needs.
    m_exigidas.push_back(m_referenciada ? m_referenciada->m_adicionadas : 0);
    ++m_adicionadas;
    // One call may write several full batches if many rows became ready at once. A remainder
    // smaller than a batch waits for more rows or for concluir.
    while (linhasProntas() >= m_linhasPorComando) {
        if (!m_loteCheio) {
            m_conexao.concluirLeiturasPendentes();
            // The full-batch statement is prepared once and reused for every later full batch. If
            // prepare fails it is reset, so the next full batch prepares it again.
            m_loteCheio.emplace(m_conexao.banco());
            if (!m_loteCheio->prepare(comando(m_linhasPorComando))) {
                const QString erro = m_loteCheio->lastError().text();
                m_loteCheio.reset();
                throw db::ErroBanco(erro, "INSERT INTO " + m_tabela + " ...");
            }
        }
        gravar(*m_loteCheio, m_linhasPorComando);
    }
}

// The referenced table is flushed first, which makes its m_gravadas equal its m_adicionadas, the
// largest possible requirement, so every pending row here becomes writable. With nothing pending
// it returns without touching the database. The leftover rows get a statement prepared for exactly
// their count.
void InsercaoEmLote::concluir() {
    if (m_referenciada) m_referenciada->concluir();
    if (m_exigidas.empty()) return;
    m_conexao.concluirLeiturasPendentes();
    QSqlQuery q(m_conexao.banco());
    const int linhas = int(m_exigidas.size());
    if (!q.prepare(comando(linhas)))
        throw db::ErroBanco(q.lastError().text(), "INSERT INTO " + m_tabela + " ...");
    gravar(q, linhas);
}

}  // namespace rh::app
