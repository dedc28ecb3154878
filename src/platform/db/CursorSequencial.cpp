/*
 * Reads a dataset's statement row by row, on a connection chosen for it, optionally counting the
 * rows first and converting each column to its field's type. The constructor registers the cursor
 * as a pending read on that connection. When the connection is needed for another statement,
 * concluirLeitura reads the rest of the result into a queue, and proximo serves that queue before
 * reading the query again. A lost connection only marks the cursor; after the queued rows, the
 * next proximo throws ErroConexaoPerdida. The end of the result or destruction unregisters the
 * cursor.
 */
#include "platform/db/CursorSequencial.h"

#include <QSqlError>
#include <QSqlRecord>

#include "platform/db/Dataset.h"
#include "platform/db/ErroBanco.h"
#include "platform/texto/FormatoExibicao.h"

namespace rh::db {

std::unique_ptr<Conexao> conexaoParaLeituraSequencial(Conexao& conexao) {
    // A separate connection is opened only when all three hold: the dialect cannot keep two
    // results open, a result is already partly read here, and no transaction is open, since its
    // changes would be invisible elsewhere.
    if (conexao.dialeto().permiteLeiturasSimultaneas() || !conexao.temLeiturasPendentes() ||
        conexao.emTransacao())
        return nullptr;
    auto propria =
        std::make_unique<Conexao>(conexao.configuracao(), conexao.catalogoCompartilhado());
    // The new connection shows its wait through the same notice as the dataset's connection.
    propria->defineAvisoReconexao(conexao.avisoReconexao());
    propria->abrirComTentativas();
    return propria;
}

CursorSequencial::CursorSequencial(Dataset& dataset, ContagemPrevia contagem) : m_dataset(dataset) {
    if (!dataset.ativo())
        throw ErroBanco(QStringLiteral("O conjunto de dados está fechado."), dataset.sql());
    m_conexaoPropria = conexaoParaLeituraSequencial(dataset.conexao());
    m_conexao = m_conexaoPropria ? m_conexaoPropria.get() : &dataset.conexao();

    // The dataset's fields: those read from the statement first, then the
    // calculated ones (the dataset reads the same count of columns).
    for (int i = 0; i < dataset.quantidadeCampos(); ++i)
        m_colunasLidas += dataset.campo(i).calculado() ? 0 : 1;

    // Counted by the database, as the statement gives the rows now (the
    // dataset's own rows may be older).
    if (contagem == ContagemPrevia::Sim) {
        // Counted before the read begins, while the cursor is not yet a pending read on this
        // connection.
        m_total = m_conexao
                      ->valor(QStringLiteral("SELECT COUNT(*) FROM (") + dataset.sql() +
                                  QStringLiteral("\n) CONTAGEM"),
                              dataset.parametros())
                      .toInt();
    }
    QSqlQuery q = m_conexao->executarLeitura(dataset.sql(), dataset.parametros());
    // Fewer columns than the non-calculated fields would make lerDaConsulta read past the record.
    if (q.record().count() < m_colunasLidas)
        throw ErroBanco(
            QStringLiteral("O comando devolveu %1 colunas; o conjunto de dados tem %2 campos.")
                .arg(q.record().count())
                .arg(m_colunasLidas),
            dataset.sql());
    // Stored and registered only after the check, so a throw leaves nothing registered.
    m_consulta = std::move(q);
    m_conexao->registrarLeituraPendente(this);
}

CursorSequencial::~CursorSequencial() {
    encerrarConsulta();
}

void CursorSequencial::encerrarConsulta() {
    if (!m_consulta) return;
    m_consulta.reset();
    m_conexao->removerLeituraPendente(this);
}

bool CursorSequencial::lerDaConsulta(QList<QVariant>& linha) {
    if (!m_consulta) return false;
    QSqlQuery& q = *m_consulta;
    // next() is false both at the end and on failure; the error is taken before the query is
    // dropped, and the read is unregistered before falharComando throws.
    if (!q.next()) {
        const QSqlError erro = q.lastError();
        encerrarConsulta();
        if (erro.isValid()) m_conexao->falharComando(erro, m_dataset.sql(), m_dataset.parametros());
        return false;
    }
    // Only columns from the statement are kept; calculated fields are computed by valor.
    linha.resize(m_colunasLidas);
    for (int i = 0; i < m_colunasLidas; ++i)
        linha[i] = converterValor(q.value(i), m_dataset.campo(i).tipo());
    return true;
}

void CursorSequencial::concluirLeitura() {
    // Another statement needs the connection: the rest of the result is
    // kept here until it is walked.
    QList<QVariant> linha;
    while (lerDaConsulta(linha)) m_adiantadas.push_back(linha);
}

void CursorSequencial::conexaoPerdida() {
    // The query of the broken connection is dropped unused; the loss is reported by proximo.
    m_consulta.reset();
    m_perdida = true;
}

bool CursorSequencial::proximo() {
    if (!m_adiantadas.empty()) {
        m_linha = std::move(m_adiantadas.front());
        m_adiantadas.pop_front();
        return true;
    }
    if (m_perdida) {
        // Cleared so the loss throws once; later calls find no query and return false.
        m_perdida = false;
        using E = ErroConexaoPerdida;
        throw E(m_conexao->aberta() ? E::Situacao::Restabelecida : E::Situacao::NaoRestabelecida,
                E::Transacao::Nenhuma, m_conexao->configuracao().descricao(),
                QStringLiteral("leitura interrompida pela perda da conexão"), m_dataset.sql());
    }
    if (lerDaConsulta(m_linha)) return true;
    m_linha.clear();
    return false;
}

int CursorSequencial::quantidadeCampos() const {
    return m_dataset.quantidadeCampos();
}

QVariant CursorSequencial::valor(int indiceCampo) const {
    const Campo& c = m_dataset.campo(indiceCampo);
    if (c.calculado()) return c.definicao().calculo(LinhaDataset(m_dataset, m_linha));
    return indiceCampo < m_linha.size() ? m_linha.at(indiceCampo) : QVariant();
}

QString CursorSequencial::texto(int indiceCampo) const {
    const Campo& c = m_dataset.campo(indiceCampo);
    if (c.calculado() || indiceCampo >= m_linha.size())
        return texto::FormatoExibicao::formatar(valor(indiceCampo), c.formatoExibicao());
    return texto::FormatoExibicao::formatar(m_linha.at(indiceCampo), c.formatoExibicao());
}

}  // namespace rh::db
