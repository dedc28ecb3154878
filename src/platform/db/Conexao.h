#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/db/Comando.h"
#include "platform/db/ConfiguracaoConexao.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Esquema.h"

namespace rh::db {

class Dataset;

// Something that holds a partly read result on this connection and can
// finish reading it when the backend needs the connection for another
// statement (PostgreSQL) or before a transaction ends (SQLite).
class LeituraPendente {
public:
    virtual ~LeituraPendente() = default;
    virtual void concluirLeitura() = 0;
    // The connection the result came from broke and is being replaced: drop
    // the result without touching the old connection again.
    virtual void conexaoPerdida() = 0;
};

// Who shows the wait while a lost connection is being restored: a dialog in
// the program's windows, a line on standard error for a command-line job.
// Without one the connection simply sleeps between attempts.
class AvisoReconexao {
public:
    virtual ~AvisoReconexao() = default;
    // Waits esperaMs before attempt `tentativa` of `tentativas`; false when
    // the user gave up waiting.
    virtual bool aguardar(const QString& banco, int tentativa, int tentativas, int esperaMs) = 0;
    // The connection works again, or was given up after its last attempt.
    virtual void concluir(const QString& banco, bool restabelecida) = 0;
};

// One database connection with its dialect and the application's
// transaction depth.
//
// Depth convention of the editing windows: to begin editing, a transaction is
// begun only at depth 0 and the depth is incremented; to confirm or abandon,
// the transaction is committed or rolled back only at depth 1 and the depth is
// decremented. The depth never goes below 0.
//
// A connection that breaks (the server restarted, the backend was ended, the
// network dropped) is noticed by the statement that fails on it and restored
// with the same settings, in at most `tentativasReconexao` attempts with a
// growing wait that the AvisoReconexao shows. The new connection gets again
// what a session sets up on one (functions, identity, lock wait, the steps of
// aoRestabelecer). A read that failed that way outside a transaction runs
// again once on the new connection; anything else throws ErroConexaoPerdida.
// A transaction that was open is gone on the server: the connection begins a
// new, empty one in its place, so that whoever holds a level or a guard still
// holds one (and rolls back or saves again), while geracao() tells the
// savepoints and partly read results of the old connection apart.
class Conexao {
public:
    Conexao(const ConfiguracaoConexao& configuracao, std::shared_ptr<const Catalogo> catalogo);
    ~Conexao();
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    // Opens the connection; throws ErroBanco naming the database on failure.
    void abrir();
    // Opens it as restoring a lost one would: in the bounded attempts with
    // their visible wait (a connection opened in the middle of a session).
    void abrirComTentativas();
    void fechar();
    bool aberta() const;
    // Throws unless the connection is open; a connection lost earlier and not
    // restored then is tried again first.
    void exigirAberta();

    const Dialeto& dialeto() const { return *m_dialeto; }
    const Catalogo& catalogo() const { return *m_catalogo; }
    // The catalogue, for another connection to the same database.
    std::shared_ptr<const Catalogo> catalogoCompartilhado() const { return m_catalogo; }
    const ConfiguracaoConexao& configuracao() const { return m_configuracao; }
    QSqlDatabase& banco() { return m_banco; }

    // Registers a function for the statements of this connection (kept and
    // registered again if the connection is reopened).
    void registrarFuncao(const FuncaoSql& funcao);

    // Who works on this connection, handed to the database (see
    // Dialeto::aplicarIdentidade); kept and handed again if the connection is
    // reopened. Call it outside a transaction: on the server a setting made
    // inside one would go with its rollback.
    void definirIdentidade(const QString& usuario, const QString& maquina);

    // Restoring a lost connection (see the class comment).
    void defineAvisoReconexao(std::shared_ptr<AvisoReconexao> aviso) { m_aviso = std::move(aviso); }
    std::shared_ptr<AvisoReconexao> avisoReconexao() const { return m_aviso; }
    // A step of the session's set-up that a restored connection runs again
    // (outside any transaction, after the identity is handed over).
    void aoRestabelecer(std::function<void(Conexao&)> passo);
    // Changes each time the connection is restored.
    quint64 geracao() const { return m_geracao; }
    // Turns the failure of a statement into the program's error: a lost
    // connection is restored first and throws ErroConexaoPerdida, a lock
    // not released in time throws ErroRegistroEmUso, anything else ErroBanco.
    // Logged to "rh.db" with the values.
    [[noreturn]] void falharComando(const QSqlError& erro, const QString& sql,
                                    const Parametros& parametros = {});
    // For statements run below Qt's driver (LeitorNativo): when the
    // connection is lost, restores it and throws ErroConexaoPerdida;
    // otherwise returns and the caller reports its own failure.
    void verificarPerda(const QString& erroDriver, const QString& sql);
    // Whether a statement only reads (SELECT or WITH), so that it may run
    // again on a restored connection.
    static bool somenteLeitura(const QString& sql);

    // Runs a statement with bound parameters; throws ErroBanco on failure.
    // The query returned is positioned before its first row.
    QSqlQuery executar(const QString& sql, const Parametros& parametros = {});
    // A forward-only query for paged reading by a dataset.
    QSqlQuery executarLeitura(const QString& sql, const Parametros& parametros);
    // First column of the first row, or null.
    QVariant valor(const QString& sql, const Parametros& parametros = {});

    // What a write did: the rows it changed and the first value it returned
    // (the key an insert generated), or null.
    struct ResultadoGravacao {
        int linhas = 0;
        QVariant retorno;
    };
    // Runs an insert, update or delete that the program repeats with other
    // values (a dataset's save). The statement stays prepared on the
    // connection, so the database compiles it, and on SQLite the triggers it
    // fires, once rather than at every save; beyond kComandosPreparados the
    // least recently used is released. Throws ErroBanco on failure.
    ResultadoGravacao executarGravacao(const QString& sql, const Parametros& parametros);
    static constexpr int kComandosPreparados = 64;
    // Runs several statements (DDL) one after the other.
    void executarTodos(const QStringList& comandos);

    // Transactions.
    bool emTransacao() const { return m_emTransacao; }
    void iniciar();    // begin; throws if one is open
    void confirmar();  // commit
    void desfazer();   // rollback
    // Begins a transaction unless one is already open (never nests).
    void IniciaTransacao();

    // Depth convention.
    int ProfundidadeTransacao() const { return m_profundidade; }
    void iniciarNivel();    // begin at depth 0, then increment
    void confirmarNivel();  // commit at depth 1, then decrement (not below 0)
    void abandonarNivel();  // rollback at depth 1, then decrement (not below 0)
    // The close rule of an editing window, after any pending edit was dealt
    // with: above 1 the depth is decremented; at 0 an open transaction is
    // rolled back.
    void encerrarNiveisAoFechar();

    void registrarLeituraPendente(LeituraPendente* leitura);
    void removerLeituraPendente(LeituraPendente* leitura);
    void concluirLeiturasPendentes();
    bool temLeiturasPendentes() const { return !m_pendentes.empty(); }

    // Every dataset built on this connection that still exists, oldest first:
    // lets a check read all that the windows on this connection hold (every
    // row a user could see), without knowing each window's members.
    const std::vector<Dataset*>& datasets() const { return m_datasets; }

private:
    friend class Dataset;
    void registrarDataset(Dataset* dataset);
    void removerDataset(Dataset* dataset);

    QSqlQuery preparar(const QString& sql, const Parametros& parametros, bool somenteAvancar);
    QSqlQuery executarUmaVez(const QString& sql, const Parametros& parametros, bool somenteAvancar);
    void abrirBanco();
    void restabelecer(const QString& erroDriver, const QString& sql);
    bool reconectar(int primeiraTentativa);
    void abandonarConexaoPerdida();
    void aplicarEsperaBloqueio();
    void vincular(QSqlQuery& q, const QString& sql, const QStringList& nomes,
                  const Parametros& parametros);

    ConfiguracaoConexao m_configuracao;
    std::shared_ptr<const Catalogo> m_catalogo;
    std::unique_ptr<Dialeto> m_dialeto;
    QString m_nomeConexao;
    QSqlDatabase m_banco;
    std::vector<FuncaoSql> m_funcoes;
    QString m_usuario, m_maquina;
    std::vector<LeituraPendente*> m_pendentes;
    std::vector<Dataset*> m_datasets;
    // The prepared writes of executarGravacao, by statement.
    struct ComandoPreparado {
        QSqlQuery consulta;
        QStringList nomes;
        quint64 ultimoUso = 0;
    };
    std::unordered_map<QString, ComandoPreparado> m_preparados;
    // Prepared statements that failed inside a transaction: released when it
    // ends (the server refuses to release them in a failed transaction).
    std::vector<QSqlQuery> m_descartados;
    quint64 m_usos = 0;
    bool m_emTransacao = false;
    int m_profundidade = 0;
    std::shared_ptr<AvisoReconexao> m_aviso;
    std::vector<std::function<void(Conexao&)>> m_aoRestabelecer;
    quint64 m_geracao = 0;
    bool m_foiAberta = false;  // opened once: a closed connection is then a lost one
    bool m_restabelecendo = false;
};

}  // namespace rh::db
