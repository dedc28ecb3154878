/*
 * Gives this process's authorised users matriculations of their own, runs the user
 * synchronisation, and drops the roles it created when the object dies.
 */
#include "support/nucleo/PapeisDeTeste.h"

#include <QCoreApplication>

#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"

namespace rh::teste {

namespace {
constexpr qlonglong kPessoas = 100'000;  // person codes below this
}

PapeisDeTeste::PapeisDeTeste(db::Conexao& dono, const QString& executavel, const QString& senha)
    : m_dono(dono),
      m_senha(senha),
      m_base(900'000'000LL + QCoreApplication::applicationPid() % 10'000 * kPessoas) {
    const QString autorizados =
        QStringLiteral("CODUSUARIO IN (SELECT CODUSUARIO FROM VORK_AUTAPLICACOES)");
    // A code of kPessoas or more would reach into the next process's range, so the constructor
    // refuses.
    if (dono.valor("SELECT MAX(CODUSUARIO) FROM VORK_USUARIOS WHERE " + autorizados).toLongLong() >=
        kPessoas)
        throw db::ErroBanco(
            QStringLiteral("Código de pessoa alto demais para os papéis de teste."));
    dono.executar("UPDATE VORK_USUARIOS SET NUMMATRIC = :B + CODUSUARIO WHERE " + autorizados,
                  {{QStringLiteral("B"), m_base}});
    m_relatorio = nucleo::sincronizarUsuarios(dono, executavel, senha);
}

PapeisDeTeste::~PapeisDeTeste() {
    for (const QString& linha : m_relatorio.criados)
        m_dono.executar("DROP ROLE IF EXISTS " + linha.section(QLatin1Char(' '), 0, 0));
}

QString PapeisDeTeste::papel(int codUsuario) const {
    return nucleo::papelDoUsuario(m_base + codUsuario);
}

}  // namespace rh::teste
