#pragma once

#include <QString>
#include <QStringList>

#include "nucleo/esquema/AcessoPorUsuario.h"

namespace rh::db {
class Conexao;
}

namespace rh::teste {

// The users authorised for an executable, each with a PostgreSQL role of
// their own and one password (autenticacao=por_usuario), made by the DBA's
// synchronisation and dropped with this object. Roles belong to the whole
// test server, where test programs run side by side and the demo users are
// the same everywhere: the authorised users first get matriculations of this
// process (900000000 and up, by process and person).
class PapeisDeTeste {
public:
    PapeisDeTeste(db::Conexao& dono, const QString& executavel, const QString& senha);
    ~PapeisDeTeste();
    PapeisDeTeste(const PapeisDeTeste&) = delete;
    PapeisDeTeste& operator=(const PapeisDeTeste&) = delete;

    // The matriculation and role of a person authorised before the
    // synchronisation.
    qlonglong matricula(int codUsuario) const { return m_base + codUsuario; }
    QString papel(int codUsuario) const;
    const QString& senha() const { return m_senha; }
    const nucleo::RelatorioSincronizacao& relatorio() const { return m_relatorio; }

private:
    db::Conexao& m_dono;
    QString m_senha;
    qlonglong m_base = 0;
    nucleo::RelatorioSincronizacao m_relatorio;
};

}  // namespace rh::teste
