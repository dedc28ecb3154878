/*
 * Loads the personnel data of one servant for the export. ler runs up to four queries on the main
 * connection, each read through primeiraLinha or valor. The campus codes and the post description
 * are read only when the employment row supplies CODUNIDADE or CODCARGO.
 */
#include "servants/academico/ServidorExportacao.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "platform/db/Conexao.h"

namespace rh::servants {

namespace {
// The first row of a statement, its column names in upper case (PostgreSQL
// reports them in lower case); empty when there is none.
QVariantMap primeiraLinha(db::Conexao& c, const QString& sql, const db::Parametros& parametros) {
    QSqlQuery q = c.executar(sql, parametros);
    QVariantMap linha;
    if (!q.next()) return linha;
    const QSqlRecord r = q.record();
    // Names are upper-cased so the doPessoal and doFuncional keys match on any database. Only the
    // first row is read.
    for (int i = 0; i < r.count(); ++i) linha.insert(r.fieldName(i).toUpper(), q.value(i));
    return linha;
}
}  // namespace

ServidorExportacao ServidorExportacao::ler(db::Conexao& principal, qlonglong codigoServidor) {
    ServidorExportacao s;
    // A code of zero or less returns an empty servant without touching the database.
    if (codigoServidor <= 0) return s;
    const db::Parametros codigo{{QStringLiteral("C"), codigoServidor}};
    s.pessoal = primeiraLinha(
        principal, QStringLiteral("SELECT * FROM VORK_USUARIOS WHERE CODUSUARIO = :C"), codigo);
    s.funcional = primeiraLinha(
        principal, QStringLiteral("SELECT * FROM VORK_SERVIDORES WHERE CODSERVIDOR = :C"), codigo);
    const QVariant unidade = s.doFuncional("CODUNIDADE");
    // Without a unit, both academic codes stay null.
    if (!unidade.isNull()) {
        const QVariantMap u = primeiraLinha(
            principal,
            QStringLiteral("SELECT COD_INSTITUICAO_QACADEMICO, COD_DEPARTAMENTO_QACADEMICO FROM "
                           "VORK_UNIDADES WHERE CODUNIDADE = :U"),
            {{QStringLiteral("U"), unidade}});
        s.codInstituicao = u.value(QStringLiteral("COD_INSTITUICAO_QACADEMICO"));
        s.codDepartamento = u.value(QStringLiteral("COD_DEPARTAMENTO_QACADEMICO"));
    }
    const QVariant cargo = s.doFuncional("CODCARGO");
    if (!cargo.isNull())
        s.descricaoCargo =
            principal.valor(QStringLiteral("SELECT DESCRICAO FROM RECH_CARGOS WHERE CODCARGO = :C"),
                            {{QStringLiteral("C"), cargo}});
    return s;
}

QString ServidorExportacao::matricula() const {
    const QVariant m = doPessoal("NUMMATRIC");
    // A number such as 1234 becomes "1234". A missing NUMMATRIC gives an empty string.
    return m.isNull() ? QString() : QString::number(m.toLongLong());
}

}  // namespace rh::servants
