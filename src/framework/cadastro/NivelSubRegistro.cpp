/*
 * Guards one sub-record write. The constructor counts a depth level on the connection, confirmar
 * commits it, and the destructor undoes it unless confirmar finished. When the level is opened
 * inside an already open transaction, a named savepoint also lets just this write be rolled back.
 */
#include "framework/cadastro/NivelSubRegistro.h"

#include <QDebug>

#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"

namespace rh::framework {

NivelSubRegistro::NivelSubRegistro(db::Conexao& conexao) : m_conexao(conexao) {
    m_conexao.iniciarNivel();
    // A depth above 1 means some outer level exists; the emTransacao check keeps the savepoint off
    // a connection with no transaction actually open.
    if (m_conexao.ProfundidadeTransacao() > 1 && m_conexao.emTransacao()) {
        try {
            m_conexao.executar(QStringLiteral("SAVEPOINT RH_SUBREGISTRO"));
        } catch (...) {
            m_conexao.abandonarNivel();
            throw;
        }
        m_pontoSalvamento = true;
    }
}

void NivelSubRegistro::confirmar() {
    if (m_pontoSalvamento) m_conexao.executar(QStringLiteral("RELEASE SAVEPOINT RH_SUBREGISTRO"));
    // The flag is cleared before committing, so a throwing confirmarNivel leaves the destructor
    // nothing to roll back to; m_ativo stays true, and the destructor abandons the level.
    m_pontoSalvamento = false;
    // A refused commit leaves the level to the destructor, which gives it back.
    m_conexao.confirmarNivel();
    m_ativo = false;
}

NivelSubRegistro::~NivelSubRegistro() {
    if (!m_ativo) return;
    // Kept apart from the abandon below, so a failed savepoint rollback still lets the level be
    // released; no ErroBanco leaves the destructor.
    try {
        if (m_pontoSalvamento) {
            m_conexao.executar(QStringLiteral("ROLLBACK TO SAVEPOINT RH_SUBREGISTRO"));
            m_conexao.executar(QStringLiteral("RELEASE SAVEPOINT RH_SUBREGISTRO"));
        }
    } catch (const db::ErroBanco& e) {
        qWarning() << "NivelSubRegistro: desfazer o ponto de salvamento falhou:" << e.mensagem();
    }
    try {
        m_conexao.abandonarNivel();
    } catch (const db::ErroBanco& e) {
        // The depth was released anyway; nothing is left to undo.
        qWarning() << "NivelSubRegistro: desfazer falhou:" << e.mensagem();
    }
}

}  // namespace rh::framework
