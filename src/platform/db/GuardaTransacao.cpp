#include "platform/db/GuardaTransacao.h"

#include <QAtomicInt>

#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"

namespace rh::db {

namespace {

// Guards may nest on one connection; each savepoint gets a name of its own.
QString novoPontoDeSalvamento() {
    static QAtomicInt sequencia;
    return QStringLiteral("RH_GUARDA_%1").arg(sequencia.fetchAndAddRelaxed(1) + 1);
}

}  // namespace

GuardaTransacao::GuardaTransacao(Conexao& conexao, ModoGuarda modo) : m_conexao(conexao) {
    if (!m_conexao.emTransacao()) {
        m_conexao.iniciar();
        m_iniciou = true;
        m_geracao = m_conexao.geracao();
    } else if (modo == ModoGuarda::PontoDeSalvamento) {
        const QString nome = novoPontoDeSalvamento();
        m_conexao.executar(QStringLiteral("SAVEPOINT ") + nome);
        m_pontoDeSalvamento = nome;
        m_geracao = m_conexao.geracao();
    }
}

GuardaTransacao::~GuardaTransacao() {
    if (m_concluida) return;
    try {
        if (m_iniciou) {
            m_conexao.desfazer();
        } else if (marcouPontoDeSalvamento() && m_conexao.emTransacao() &&
                   m_conexao.geracao() == m_geracao) {
            m_conexao.executar(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_pontoDeSalvamento);
            m_conexao.executar(QStringLiteral("RELEASE SAVEPOINT ") + m_pontoDeSalvamento);
        }
    } catch (...) {
        // Already unwinding from the original failure, which is the one the
        // user must see. A transaction this guard began has been released by
        // the connection; when even the savepoint cannot be rolled back, the
        // outer transaction has failed and its owner rolls it back.
    }
}

void GuardaTransacao::confirmar() {
    if (!m_concluida && (m_iniciou || marcouPontoDeSalvamento()) &&
        m_conexao.geracao() != m_geracao) {
        using E = ErroConexaoPerdida;
        throw E(E::Situacao::Restabelecida, E::Transacao::Desfeita,
                m_conexao.configuracao().descricao(),
                QStringLiteral("ponto de salvamento perdido"));
    }
    if (!m_concluida) {
        if (m_iniciou)
            m_conexao.confirmar();
        else if (marcouPontoDeSalvamento())
            m_conexao.executar(QStringLiteral("RELEASE SAVEPOINT ") + m_pontoDeSalvamento);
    }
    m_concluida = true;
}

}  // namespace rh::db
