#include "platform/db/Conexao.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <algorithm>

#include "platform/db/DialetoSqlServer.h"
#include "platform/db/ErroBanco.h"
#include "platform/db/LogBanco.h"
#include "platform/db/Placeholders.h"

namespace rh::db {

QString ConfiguracaoConexao::descricao() const {
    if (driver.compare(QStringLiteral("sqlite"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("SQLite \"%1\"").arg(banco);
    const bool sqlServer = driver.compare(QStringLiteral("sqlserver"), Qt::CaseInsensitive) == 0;
    QString s = sqlServer ? QStringLiteral("SQL Server") : QStringLiteral("PostgreSQL");
    if (!banco.isEmpty()) s += " \"" + banco + "\"";
    if (!servidor.isEmpty())
        s += " em " + servidor + (porta > 0 ? ":" + QString::number(porta) : QString());
    if (!usuario.isEmpty()) s += " (usuário " + usuario + ")";
    return s;
}

ConfiguracaoConexao ConfiguracaoConexao::postgresDePares(const QString& pares) {
    ConfiguracaoConexao c;
    c.driver = QStringLiteral("postgres");
    static const QRegularExpression par(QStringLiteral(R"((\w+)\s*=\s*(\S+))"));
    auto it = par.globalMatch(pares);
    while (it.hasNext()) {
        const auto m = it.next();
        const QString k = m.captured(1).toLower(), v = m.captured(2);
        if (k == QLatin1String("host"))
            c.servidor = v;
        else if (k == QLatin1String("port"))
            c.porta = v.toInt();
        else if (k == QLatin1String("user"))
            c.usuario = v;
        else if (k == QLatin1String("password"))
            c.senha = v;
        else if (k == QLatin1String("dbname"))
            c.banco = v;
    }
    return c;
}

namespace {
QString novoNomeConexao() {
    static QAtomicInt contador;
    return QStringLiteral("rh-conexao-%1").arg(contador.fetchAndAddRelaxed(1));
}

// Every failure of a statement goes to the "rh.db" log with its values
// before it reaches the caller.
[[noreturn]] void falhar(const QString& erro, const QString& comando,
                         const Parametros& parametros = {}) {
    registrarFalha(erro, comando, parametros);
    throw ErroBanco(erro, comando);
}

// Runs `passo`; when it failed because the connection broke and the
// connection came back with nothing undone, runs it once more (a read, or a
// step that had not begun anything on the server).
template <class Passo>
auto repetirAposPerda(bool repetivel, Passo&& passo) -> decltype(passo()) {
    try {
        return passo();
    } catch (const ErroConexaoPerdida& e) {
        if (!repetivel || !e.restabelecida() || e.transacaoDesfeita()) throw;
        return passo();
    }
}

// The wait before attempt n of a reconnection: none before the first, then
// half a second doubling up to four.
int esperaAntesDaTentativa(int tentativa) {
    if (tentativa <= 1) return 0;
    return std::min(4000, 500 << std::min(tentativa - 2, 4));
}
}  // namespace

Conexao::Conexao(const ConfiguracaoConexao& configuracao, std::shared_ptr<const Catalogo> catalogo)
    : m_configuracao(configuracao),
      m_catalogo(catalogo ? std::move(catalogo) : std::make_shared<Catalogo>()),
      m_dialeto(Dialeto::criar(configuracao.driver)),
      m_nomeConexao(novoNomeConexao()) {}

Conexao::~Conexao() {
    fechar();
    m_banco = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_nomeConexao);
}

void Conexao::abrir() {
    if (aberta()) return;
    abrirBanco();
    m_emTransacao = false;
    m_profundidade = 0;
    m_foiAberta = true;
}

void Conexao::abrirComTentativas() {
    if (aberta()) return;
    try {
        abrir();
        return;
    } catch (const ErroBanco&) {
        if (m_configuracao.tentativasReconexao <= 1) throw;
    }
    // The first attempt failed: the others with their visible wait.
    m_foiAberta = true;
    m_emTransacao = false;
    m_profundidade = 0;
    if (!reconectar(2)) {
        m_foiAberta = false;
        throw ErroBanco(QStringLiteral("Não foi possível conectar ao banco de dados ") +
                        m_configuracao.descricao() + QStringLiteral("."));
    }
}

void Conexao::abrirBanco() {
    if (!m_banco.isValid())
        m_banco = QSqlDatabase::addDatabase(m_dialeto->driverQt(), m_nomeConexao);
    const auto& c = m_configuracao;
    QString nomeDoBanco = c.banco;
    QString opcoes = c.opcoes;
    if (m_dialeto->nome() == QLatin1String("sqlite")) {
        if (c.banco != QLatin1String(":memory:")) QDir().mkpath(QFileInfo(c.banco).absolutePath());
    } else if (m_dialeto->nome() == QLatin1String("sqlserver")) {
        // The whole ODBC string goes in the database name; the password in it
        // never reaches a message (descricao() names the database only).
        nomeDoBanco = cadeiaConexaoSqlServer(c);
        opcoes.clear();
    } else {
        if (!c.servidor.isEmpty()) m_banco.setHostName(c.servidor);
        if (c.porta > 0) m_banco.setPort(c.porta);
        if (!c.usuario.isEmpty()) m_banco.setUserName(c.usuario);
        if (!c.senha.isEmpty()) m_banco.setPassword(c.senha);
        // A server that does not answer (a failover in progress) must not
        // hold a reconnection attempt for ever.
        if (!opcoes.contains(QLatin1String("connect_timeout")))
            opcoes = (opcoes.isEmpty() ? QString() : opcoes + QLatin1Char(';')) +
                     QStringLiteral("connect_timeout=10");
    }
    m_banco.setDatabaseName(nomeDoBanco);
    m_banco.setConnectOptions(opcoes);
    if (!m_banco.open())
        falhar(QStringLiteral("Não foi possível conectar ao banco de dados ") + c.descricao() +
                   ":\n" + m_banco.lastError().text(),
               {});
    try {
        m_dialeto->prepararConexao(m_banco);
        m_dialeto->definirEsperaBloqueio(m_banco, c.esperaBloqueioMs);
        for (const auto& f : m_catalogo->funcoes()) m_dialeto->registrarFuncao(m_banco, f);
        for (const auto& f : m_funcoes) m_dialeto->registrarFuncao(m_banco, f);
        for (const auto& preparar : m_catalogo->preparacoes()) preparar(*this);
        if (!m_usuario.isEmpty() || !m_maquina.isEmpty())
            m_dialeto->aplicarIdentidade(m_banco, m_usuario, m_maquina);
    } catch (...) {
        m_banco.close();
        throw;
    }
}

void Conexao::aoRestabelecer(std::function<void(Conexao&)> passo) {
    m_aoRestabelecer.push_back(std::move(passo));
}

bool Conexao::somenteLeitura(const QString& sql) {
    static const QRegularExpression leitura(
        QStringLiteral(R"(^\s*(?:--[^\n]*\n\s*|/\*.*?\*/\s*)*(select|with)\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return leitura.match(sql).hasMatch();
}

void Conexao::abandonarConexaoPerdida() {
    // Readers of the old connection drop their results without reading on.
    const auto pendentes = std::exchange(m_pendentes, {});
    for (auto* p : pendentes) p->conexaoPerdida();
    m_preparados.clear();
    m_descartados.clear();
    m_emTransacao = false;
    ++m_geracao;
    if (m_banco.isValid()) m_banco.close();
}

bool Conexao::reconectar(int primeiraTentativa) {
    m_restabelecendo = true;
    const auto fim = qScopeGuard([this] { m_restabelecendo = false; });
    const int tentativas = m_configuracao.tentativasReconexao;
    const QString banco = m_configuracao.descricao();
    for (int tentativa = primeiraTentativa; tentativa <= tentativas; ++tentativa) {
        const int espera = esperaAntesDaTentativa(tentativa);
        if (espera > 0) {
            if (m_aviso) {
                if (!m_aviso->aguardar(banco, tentativa, tentativas, espera)) break;
            } else {
                QThread::msleep(static_cast<unsigned long>(espera));
            }
        }
        try {
            abrirBanco();
        } catch (const ErroBanco&) {
            continue;
        }
        for (const auto& passo : m_aoRestabelecer) {
            try {
                passo(*this);
            } catch (const erros::Erro& e) {
                // The session's set-up is redone as far as it goes; a step
                // that fails leaves the connection usable.
                registrarFalha(QStringLiteral("passo da sessão após reconectar: ") +
                                   QString::fromUtf8(e.what()),
                               {});
            }
        }
        // Whoever holds a level still holds a transaction: a new, empty one.
        if (m_profundidade > 0 && !m_banco.transaction()) {
            m_banco.close();
            continue;
        }
        m_emTransacao = m_profundidade > 0;
        if (m_aviso) m_aviso->concluir(banco, true);
        return true;
    }
    if (m_aviso) m_aviso->concluir(banco, false);
    return false;
}

void Conexao::restabelecer(const QString& erroDriver, const QString& sql) {
    const bool tinhaTransacao = m_emTransacao;
    abandonarConexaoPerdida();
    // A guard that began the lost transaction rolls back the new one; a
    // level keeps it.
    const int profundidade = m_profundidade;
    if (tinhaTransacao && m_profundidade == 0) m_profundidade = 1;
    const bool restabelecida = m_configuracao.tentativasReconexao > 0 && reconectar(1);
    m_profundidade = profundidade;
    if (restabelecida && tinhaTransacao) m_emTransacao = true;
    using E = ErroConexaoPerdida;
    throw E(restabelecida ? E::Situacao::Restabelecida : E::Situacao::NaoRestabelecida,
            tinhaTransacao ? E::Transacao::Desfeita : E::Transacao::Nenhuma,
            m_configuracao.descricao(), erroDriver, sql);
}

void Conexao::falharComando(const QSqlError& erro, const QString& sql,
                            const Parametros& parametros) {
    const QString texto = erro.text();
    registrarFalha(texto, sql, parametros);
    if (m_foiAberta && !m_restabelecendo && m_dialeto->conexaoPerdida(m_banco, erro))
        restabelecer(texto, sql);
    if (m_dialeto->registroEmUso(erro)) throw ErroRegistroEmUso(texto, sql);
    throw ErroBanco(texto, sql);
}

void Conexao::verificarPerda(const QString& erroDriver, const QString& sql) {
    if (m_foiAberta && !m_restabelecendo && m_dialeto->conexaoPerdida(m_banco, QSqlError()))
        restabelecer(erroDriver, sql);
}

void Conexao::definirIdentidade(const QString& usuario, const QString& maquina) {
    // Kept first: a connection restored meanwhile hands them over itself.
    m_usuario = usuario;
    m_maquina = maquina;
    if (!aberta()) return;
    repetirAposPerda(true, [&] {
        if (!m_dialeto->permiteLeiturasSimultaneas()) concluirLeiturasPendentes();
        try {
            m_dialeto->aplicarIdentidade(m_banco, usuario, maquina);
        } catch (const ErroBanco& e) {
            verificarPerda(e.mensagem(), e.comando());
            throw;
        }
    });
}

void Conexao::fechar() {
    m_foiAberta = false;
    if (!m_banco.isValid()) return;
    concluirLeiturasPendentes();
    m_preparados.clear();
    if (m_emTransacao) m_banco.rollback();
    m_descartados.clear();
    m_emTransacao = false;
    m_profundidade = 0;
    m_banco.close();
}

bool Conexao::aberta() const {
    return m_banco.isValid() && m_banco.isOpen();
}

void Conexao::exigirAberta() {
    if (aberta()) return;
    if (!m_foiAberta || m_restabelecendo)
        throw ErroBanco(QStringLiteral("A conexão com o banco de dados ") +
                        m_configuracao.descricao() + QStringLiteral(" não está aberta."));
    // Lost earlier and not restored then: another try now; nothing is
    // pending on it, so the statement goes on when it comes back.
    if (m_configuracao.tentativasReconexao > 0 && reconectar(1)) return;
    using E = ErroConexaoPerdida;
    throw E(E::Situacao::NaoRestabelecida, E::Transacao::Nenhuma, m_configuracao.descricao(),
            QStringLiteral("sem conexão"));
}

void Conexao::registrarFuncao(const FuncaoSql& funcao) {
    // A function registered again (a reopened connection) replaces itself.
    auto igual = [&](const FuncaoSql& f) {
        return f.nome.compare(funcao.nome, Qt::CaseInsensitive) == 0 &&
               f.argumentos == funcao.argumentos;
    };
    m_funcoes.erase(std::remove_if(m_funcoes.begin(), m_funcoes.end(), igual), m_funcoes.end());
    m_funcoes.push_back(funcao);
    if (aberta()) m_dialeto->registrarFuncao(m_banco, m_funcoes.back());
}

QSqlQuery Conexao::preparar(const QString& sql, const Parametros& parametros, bool somenteAvancar) {
    exigirAberta();
    if (!m_dialeto->permiteLeiturasSimultaneas()) concluirLeiturasPendentes();
    QSqlQuery q(m_banco);
    q.setForwardOnly(somenteAvancar);
    const QStringList nomes = nomesDeParametros(sql);
    if (nomes.isEmpty()) return q;
    if (!q.prepare(sql)) falharComando(q.lastError(), sql, parametros);
    vincular(q, sql, nomes, parametros);
    return q;
}

void Conexao::vincular(QSqlQuery& q, const QString& sql, const QStringList& nomes,
                       const Parametros& parametros) {
    for (const auto& nome : nomes) {
        QVariant valor;
        bool achou = false;
        for (auto it = parametros.constBegin(); it != parametros.constEnd(); ++it) {
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0) {
                valor = it.value();
                achou = true;
                break;
            }
        }
        if (!achou) falhar(QStringLiteral("Parâmetro sem valor: ") + nome, sql, parametros);
        q.bindValue(':' + nome, m_dialeto->paraParametro(valor));
    }
}

QSqlQuery Conexao::executarUmaVez(const QString& sql, const Parametros& parametros,
                                  bool somenteAvancar) {
    QSqlQuery q = preparar(sql, parametros, somenteAvancar);
    const bool ok = nomesDeParametros(sql).isEmpty() ? q.exec(sql) : q.exec();
    if (!ok) {
        const QSqlError erro = q.lastError();
        if (m_emTransacao) m_descartados.push_back(std::move(q));
        falharComando(erro, sql, parametros);
    }
    return q;
}

QSqlQuery Conexao::executar(const QString& sql, const Parametros& parametros) {
    return repetirAposPerda(somenteLeitura(sql),
                            [&] { return executarUmaVez(sql, parametros, false); });
}

QSqlQuery Conexao::executarLeitura(const QString& sql, const Parametros& parametros) {
    return repetirAposPerda(somenteLeitura(sql),
                            [&] { return executarUmaVez(sql, parametros, true); });
}

QVariant Conexao::valor(const QString& sql, const Parametros& parametros) {
    QSqlQuery q = executar(sql, parametros);
    return q.next() ? q.value(0) : QVariant();
}

Conexao::ResultadoGravacao Conexao::executarGravacao(const QString& sql,
                                                     const Parametros& parametros) {
    exigirAberta();
    if (!m_dialeto->permiteLeiturasSimultaneas()) concluirLeiturasPendentes();
    auto it = m_preparados.find(sql);
    if (it == m_preparados.end()) {
        if (m_preparados.size() >= size_t(kComandosPreparados)) {
            auto antigo = std::min_element(m_preparados.begin(), m_preparados.end(),
                                           [](const auto& a, const auto& b) {
                                               return a.second.ultimoUso < b.second.ultimoUso;
                                           });
            m_preparados.erase(antigo);
        }
        ComandoPreparado novo{QSqlQuery(m_banco), nomesDeParametros(sql), 0};
        if (!novo.consulta.prepare(sql)) falharComando(novo.consulta.lastError(), sql, parametros);
        it = m_preparados.emplace(sql, std::move(novo)).first;
    }
    it->second.ultimoUso = ++m_usos;
    QSqlQuery& q = it->second.consulta;
    vincular(q, sql, it->second.nomes, parametros);
    if (!q.exec()) {
        const QSqlError erro = q.lastError();
        // Prepared again next time, in case the failure was the statement's own.
        if (m_emTransacao) m_descartados.push_back(std::move(it->second.consulta));
        m_preparados.erase(it);
        falharComando(erro, sql, parametros);
    }
    ResultadoGravacao r;
    if (q.isSelect()) {
        // A write that returns its rows returns one per row it changed.
        while (q.next())
            if (r.linhas++ == 0) r.retorno = q.value(0);
    } else {
        r.linhas = q.numRowsAffected();
    }
    // Released at once: a statement left open would hold its table on SQLite.
    q.finish();
    return r;
}

void Conexao::executarTodos(const QStringList& comandos) {
    for (const auto& c : comandos) executar(c);
}

void Conexao::iniciar() {
    if (m_emTransacao && aberta())
        throw ErroBanco(QStringLiteral("Já existe uma transação aberta."));
    // Nothing has begun yet: a connection lost before the BEGIN is restored
    // and the transaction begins on the new one.
    repetirAposPerda(true, [this] {
        exigirAberta();
        if (m_emTransacao) return;  // the restored connection began it for a level
        concluirLeiturasPendentes();
        if (!m_banco.transaction()) falharComando(m_banco.lastError(), QStringLiteral("BEGIN"));
        m_emTransacao = true;
    });
}

void Conexao::confirmar() {
    exigirAberta();
    if (!m_emTransacao) return;
    concluirLeiturasPendentes();
    if (!m_banco.commit()) {
        const QSqlError erro = m_banco.lastError();
        if (m_dialeto->conexaoPerdida(m_banco, erro)) falharComando(erro, QStringLiteral("COMMIT"));
        // A failed commit leaves nothing to keep: the server has already
        // aborted the transaction, so release it here too.
        m_banco.rollback();
        m_emTransacao = false;
        m_descartados.clear();
        falhar(erro.text(), QStringLiteral("COMMIT"));
    }
    m_emTransacao = false;
    m_descartados.clear();
}

void Conexao::desfazer() {
    if (!m_emTransacao || !aberta()) {
        m_emTransacao = false;
        return;
    }
    try {
        concluirLeiturasPendentes();
    } catch (const ErroConexaoPerdida&) {
        // The connection broke and was restored with a new transaction in
        // place of this one: roll that back below.
    }
    if (!m_emTransacao) return;
    m_emTransacao = false;
    if (!m_banco.rollback()) {
        const QSqlError erro = m_banco.lastError();
        // A broken connection took the transaction with it: the rollback
        // has happened. The connection is restored at its next use.
        if (m_dialeto->conexaoPerdida(m_banco, erro)) {
            registrarFalha(erro.text(), QStringLiteral("ROLLBACK"));
            abandonarConexaoPerdida();
            return;
        }
        falhar(erro.text(), QStringLiteral("ROLLBACK"));
    }
    m_descartados.clear();
}

void Conexao::IniciaTransacao() {
    if (!m_emTransacao) iniciar();
}

void Conexao::iniciarNivel() {
    if (m_profundidade == 0 && !m_emTransacao) iniciar();
    ++m_profundidade;
}

void Conexao::confirmarNivel() {
    if (m_profundidade == 1) confirmar();
    if (m_profundidade > 0) --m_profundidade;
}

void Conexao::abandonarNivel() {
    if (m_profundidade == 1) {
        // The depth is released even when the rollback itself fails, so
        // that the window is never left above its real level.
        m_profundidade = 0;
        desfazer();
        return;
    }
    if (m_profundidade > 0) --m_profundidade;
}

void Conexao::encerrarNiveisAoFechar() {
    if (m_profundidade > 1) --m_profundidade;
    if (m_profundidade == 0 && m_emTransacao) desfazer();
}

void Conexao::registrarLeituraPendente(LeituraPendente* leitura) {
    if (std::find(m_pendentes.begin(), m_pendentes.end(), leitura) == m_pendentes.end())
        m_pendentes.push_back(leitura);
}

void Conexao::removerLeituraPendente(LeituraPendente* leitura) {
    m_pendentes.erase(std::remove(m_pendentes.begin(), m_pendentes.end(), leitura),
                      m_pendentes.end());
}

void Conexao::registrarDataset(Dataset* dataset) {
    m_datasets.push_back(dataset);
}

void Conexao::removerDataset(Dataset* dataset) {
    m_datasets.erase(std::remove(m_datasets.begin(), m_datasets.end(), dataset), m_datasets.end());
}

void Conexao::concluirLeiturasPendentes() {
    // Each reader removes itself when done; work on a copy, and pass over a
    // reader that finishing another one removed (a dataset's own reader).
    const auto pendentes = m_pendentes;
    for (auto* p : pendentes)
        if (std::find(m_pendentes.begin(), m_pendentes.end(), p) != m_pendentes.end())
            p->concluirLeitura();
    m_pendentes.clear();
}

}  // namespace rh::db
