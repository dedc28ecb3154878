/*
 * Runs the schooling procedure's insert, update or delete for one row of RECH_ESCOLARSERVIDORES.
 * On a server dialect it calls the database function, passing every parameter. On SQLite,
 * executarLocal builds the equivalent statements from one column list and the same named
 * parameters that valores produces. Both paths raise the same messages for an update that finds no
 * row and for an unknown action.
 */
#include "servants/cadastro/EscolarServidores.h"

#include "platform/db/Comando.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/db/ErroBanco.h"

#include <QSqlQuery>

namespace rh::servants {

namespace {

// Maps each field to a placeholder named exactly like the field, so ":P_" plus any column of
// kColunas finds its value. The action goes as its int, 1 to 3, which is what the server function
// compares.
db::Parametros valores(const ParametrosEscolar& p) {
    return {{QStringLiteral("P_CODESCOLARSERVIDOR"), p.P_CODESCOLARSERVIDOR},
            {QStringLiteral("P_CODSERVIDOR"), p.P_CODSERVIDOR},
            {QStringLiteral("P_CODESCOLARIDADE"), p.P_CODESCOLARIDADE},
            {QStringLiteral("P_INSTITUICAO"), p.P_INSTITUICAO},
            {QStringLiteral("P_CODCIDADE"), p.P_CODCIDADE},
            {QStringLiteral("P_AREA"), p.P_AREA},
            {QStringLiteral("P_ACTION"), int(p.P_ACTION)},
            {QStringLiteral("P_CODIES"), p.P_CODIES},
            {QStringLiteral("P_CODAREACNPQ"), p.P_CODAREACNPQ},
            {QStringLiteral("P_DT_INICIOTITULACAO"), p.P_DT_INICIOTITULACAO},
            {QStringLiteral("P_DT_TERMINOTITULACAO"), p.P_DT_TERMINOTITULACAO},
            {QStringLiteral("P_DT_OBTENCAOTITULACAO"), p.P_DT_OBTENCAOTITULACAO},
            {QStringLiteral("P_RECONHECIDO_CAPES"), p.P_RECONHECIDO_CAPES},
            {QStringLiteral("P_SIGLA_INSTITUICAO"), p.P_SIGLA_INSTITUICAO},
            {QStringLiteral("P_CODAREAOCDE"), p.P_CODAREAOCDE},
            {QStringLiteral("P_CODPAIS"), p.P_CODPAIS},
            {QStringLiteral("P_CIDADE_ESTRANGEIRA"), p.P_CIDADE_ESTRANGEIRA},
            {QStringLiteral("P_UF_ESTRANGEIRA"), p.P_UF_ESTRANGEIRA},
            {QStringLiteral("P_TIPO_INSTITUICAO"), p.P_TIPO_INSTITUICAO}};
}

// The seventeen columns the procedure writes, without the generated key. They are separated by ",
// " so executarLocal can split them back into names.
const char* kColunas =
    "CODSERVIDOR, CODESCOLARIDADE, INSTITUICAO, SIGLA_INSTITUICAO, CODIES, CODCIDADE, CODPAIS, "
    "CIDADE_ESTRANGEIRA, UF_ESTRANGEIRA, AREA, CODAREACNPQ, CODAREAOCDE, DT_INICIOTITULACAO, "
    "DT_TERMINOTITULACAO, DT_OBTENCAOTITULACAO, RECONHECIDO_CAPES, TIPO_INSTITUICAO";

// The embedded database has no procedures: the same three statements.
void executarLocal(db::Conexao& c, const ParametrosEscolar& p) {
    const db::Parametros v = valores(p);
    // The split on ", " relies on every name in kColunas being followed by exactly that separator,
    // across the concatenated literals too.
    const QStringList colunas = QString::fromLatin1(kColunas).split(QStringLiteral(", "));
    switch (p.P_ACTION) {
        case AcaoEscolar::Inserir: {
            QStringList marcas;
            // Each column becomes ":P_" plus its name, giving "INSERT ... (CODSERVIDOR, ...)
            // VALUES (:P_CODSERVIDOR, ...)". The key is left to the database.
            for (const QString& col : colunas) marcas << QStringLiteral(":P_") + col;
            c.executar(QStringLiteral("INSERT INTO RECH_ESCOLARSERVIDORES (%1) VALUES (%2)")
                           .arg(QString::fromLatin1(kColunas), marcas.join(QStringLiteral(", "))),
                       v);
            return;
        }
        case AcaoEscolar::Alterar: {
            QStringList sets;
            // Produces "CODSERVIDOR = :P_CODSERVIDOR, ...", which overwrites every column, nulls
            // included, just as the server's update does.
            for (const QString& col : colunas) sets << col + QStringLiteral(" = :P_") + col;
            const QSqlQuery q = c.executar(QStringLiteral("UPDATE RECH_ESCOLARSERVIDORES SET %1 "
                                                          "WHERE CODESCOLARSERVIDOR = "
                                                          ":P_CODESCOLARSERVIDOR")
                                               .arg(sets.join(QStringLiteral(", "))),
                                           v);
            // Matches the server's IF NOT FOUND: updating a key that has no row is an error, not a
            // silent no-op.
            if (q.numRowsAffected() == 0)
                throw db::ErroBanco(QStringLiteral("Formação %1 não encontrada.")
                                        .arg(p.P_CODESCOLARSERVIDOR.toString()));
            return;
        }
        case AcaoEscolar::Excluir:
            // Binds only the key. Deleting a missing key affects nothing and raises no error, the
            // same as on the server.
            c.executar(QStringLiteral("DELETE FROM RECH_ESCOLARSERVIDORES WHERE "
                                      "CODESCOLARSERVIDOR = :P_CODESCOLARSERVIDOR"),
                       {{QStringLiteral("P_CODESCOLARSERVIDOR"), p.P_CODESCOLARSERVIDOR}});
            return;
    }
    // Reached only when P_ACTION holds a value outside the three enumerators, for example one cast
    // from 4; the message has the same wording as the server's.
    throw db::ErroBanco(
        QStringLiteral("Operação de formação desconhecida: %1").arg(int(p.P_ACTION)));
}

}  // namespace

void RECH_PROC_ESCOLARSERVIDORES(db::Conexao& conexao, const ParametrosEscolar& p) {
    // The dialect name picks the path; any dialect other than "sqlite" goes to the server
    // function.
    if (conexao.dialeto().nome() == QLatin1String("sqlite")) {
        executarLocal(conexao, p);
        return;
    }
    // Each placeholder is cast to the type in the function's signature, so the call resolves to
    // that function even when a parameter is a null QVariant. The argument order must follow
    // kProcEscolar's parameter list.
    conexao.executar(
        QStringLiteral(
            "SELECT RECH_PROC_ESCOLARSERVIDORES(CAST(:P_CODESCOLARSERVIDOR AS BIGINT), "
            "CAST(:P_CODSERVIDOR AS BIGINT), CAST(:P_CODESCOLARIDADE AS BIGINT), "
            "CAST(:P_INSTITUICAO AS VARCHAR), CAST(:P_CODCIDADE AS BIGINT), "
            "CAST(:P_AREA AS VARCHAR), CAST(:P_ACTION AS INTEGER), CAST(:P_CODIES AS BIGINT), "
            "CAST(:P_CODAREACNPQ AS BIGINT), CAST(:P_DT_INICIOTITULACAO AS DATE), "
            "CAST(:P_DT_TERMINOTITULACAO AS DATE), CAST(:P_DT_OBTENCAOTITULACAO AS DATE), "
            "CAST(:P_RECONHECIDO_CAPES AS VARCHAR), CAST(:P_SIGLA_INSTITUICAO AS VARCHAR), "
            "CAST(:P_CODAREAOCDE AS BIGINT), CAST(:P_CODPAIS AS BIGINT), "
            "CAST(:P_CIDADE_ESTRANGEIRA AS VARCHAR), CAST(:P_UF_ESTRANGEIRA AS VARCHAR), "
            "CAST(:P_TIPO_INSTITUICAO AS VARCHAR))"),
        valores(p));
}

}  // namespace rh::servants
