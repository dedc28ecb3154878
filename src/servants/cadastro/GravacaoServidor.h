#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace rh::db {
class Dataset;
}

namespace rh::servants {

// Writes a servant's two rows, the personal row (VORK_USUARIOS) and the
// functional row (VORK_SERVIDORES), in one transaction that it commits
// before returning: what gravar() returns from is stored.
//
// A new servant's code is the one the database gives the personal row,
// returned by that very insert, so two clients creating servants at once
// each get their own. When the database refuses anything, a statement or
// the commit, the transaction is rolled back and both datasets are put back
// into insert or edit mode holding what the user typed, so the user can
// correct it and save again; the error is then thrown on.
class GravacaoServidor {
public:
    GravacaoServidor(db::Dataset& pessoal, db::Dataset& funcional);

    // `siglaOrgaoEmissor`: the issuing body chosen (null when none), kept
    // beside its code in ORGAOEMISSOR. Returns the servant's code.
    qlonglong gravar(const QVariant& siglaOrgaoEmissor);

private:
    using Valores = QHash<QString, QVariant>;
    static Valores valores(const db::Dataset& ds);
    static void restaurar(db::Dataset& ds, const Valores& digitados, const QString& chave,
                          const QVariant& codigo, bool novo);

    db::Dataset& m_pessoal;
    db::Dataset& m_funcional;
};

}  // namespace rh::servants
