#pragma once

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

#include "servants/academico/ServidorExportacao.h"

namespace rh::db {
class Conexao;
}

namespace rh::servants {

// What the writing takes besides the servant: the client's clock, the
// database server's year and month (the new account's academic term), the
// installation's home state and the stored form of the initial password.
struct ParametrosGravacaoAcademico {
    QDateTime agora;
    int anoServidor = 0;
    int mesServidor = 0;
    QString estadoNatal;
    QString senhaInicial;
};

// Writes one servant into the academic system's database: the person row,
// then the teacher row (every category but "T") or the staff row ("T"),
// then, on the first export only, the user account, all in one transaction
// on the academic connection. New codes are the highest plus one, taken
// under a lock held to the end of that transaction; dates travel as date
// values and every value as a bound parameter.
class GravacaoAcademico {
public:
    using Aviso = std::function<void(const QString&)>;

    GravacaoAcademico(db::Conexao& academico, const ServidorExportacao& servidor,
                      ParametrosGravacaoAcademico parametros);

    // COD_PESSOA of an earlier export of this servant (its teacher or staff
    // row with ID_FUNCIONARIO = the registration number); -1 when none.
    qlonglong pessoaExistente();

    // Writes everything, committing at the end; `avisar` then shows the
    // success message of each part written, once the commit kept them. On
    // failure (a statement or the commit) the transaction is rolled back, no
    // success is told and the db::ErroBanco propagates: nothing of the
    // export remains.
    void gravar(qlonglong pessoaExistente, const Aviso& avisar);

    using Colunas = QList<QPair<QString, QVariant>>;
    // The columns written (the key only for a new row).
    Colunas colunasPessoa() const;
    Colunas colunasProfessor(bool novo) const;
    Colunas colunasFuncionario() const;
    Colunas colunasUsuario(qlonglong codPessoa) const;

private:
    qlonglong proximoCodigo(const QString& tabela, const QString& coluna);
    void inserir(const QString& tabela, const Colunas& colunas);
    void atualizar(const QString& tabela, const Colunas& colunas, const QString& chave,
                   const QVariant& valorChave);
    qlonglong gravarPessoa(qlonglong pessoaExistente);
    void gravarProfessorOuFuncionario(qlonglong pessoaExistente, qlonglong codPessoa);
    void gravarUsuario(qlonglong codPessoa);

    db::Conexao& m_conexao;
    const ServidorExportacao& m_servidor;
    ParametrosGravacaoAcademico m_parametros;
};

}  // namespace rh::servants
