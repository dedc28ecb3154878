/*
 * Builds the SQL Server (T-SQL) text that the shared Dialeto interface asks for, and prepares each
 * ODBC connection before use. prepararConexao runs comandosDePreparacao in order, and
 * definirEsperaBloqueio sets how long a statement waits on a lock. conexaoPerdida and
 * registroEmUso sort driver errors, so a broken link can be told apart from a lock wait that ran
 * out. The other methods return fragments or whole statements that callers splice into their own
 * SQL. cadeiaConexaoSqlServer assembles the ODBC connection string, bracing any value that could
 * end a key.
 */
#include "platform/db/DialetoSqlServer.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

#include "platform/db/ErroBanco.h"

namespace rh::db {

QStringList DialetoSqlServer::comandosDePreparacao() {
    return {QStringLiteral("SET NOCOUNT ON"), QStringLiteral("SET XACT_ABORT ON"),
            QStringLiteral("SET DATEFORMAT ymd")};
}

void DialetoSqlServer::prepararConexao(QSqlDatabase& banco) const {
    // One query object runs every command; the first failure throws ErroBanco carrying that
    // command, and the commands after it are not run.
    QSqlQuery q(banco);
    for (const auto& cmd : comandosDePreparacao())
        if (!q.exec(cmd)) throw ErroBanco(q.lastError().text(), cmd);
}

void DialetoSqlServer::definirEsperaBloqueio(QSqlDatabase& banco, int milissegundos) const {
    // The wait is clamped to at least 1 ms, so 0 or -5 become "SET LOCK_TIMEOUT 1". The server
    // never gets -1, which would wait without limit, nor 0.
    const QString sql = QStringLiteral("SET LOCK_TIMEOUT %1").arg(std::max(1, milissegundos));
    QSqlQuery q(banco);
    if (!q.exec(sql)) throw ErroBanco(q.lastError().text(), sql);
}

// A connection the driver already reports as closed counts as lost, whatever code the error
// carries.
bool DialetoSqlServer::conexaoPerdida(QSqlDatabase& banco, const QSqlError& erro) const {
    // ODBC's SQLSTATE class 08: connection exception (08S01: communication
    // link failure).
    return !banco.isOpen() || erro.nativeErrorCode().startsWith(QLatin1String("08"));
}

bool DialetoSqlServer::registroEmUso(const QSqlError& erro) const {
    // 1222: lock request time out period exceeded.
    return erro.nativeErrorCode().contains(QLatin1String("1222"));
}

QString DialetoSqlServer::idadeEmAnos(const QString& e) const {
    const QString data = "CAST(" + e + " AS DATE)";
    // DATEDIFF(YEAR) counts year boundaries only, so one is taken off while this year's birthday
    // is still ahead. Born on 15 August, today 10 March, 24 boundaries later: DATEADD gives this
    // year's 15 August, which is after today, so the age is 23.
    return "(DATEDIFF(YEAR, " + data + ", GETDATE()) - CASE WHEN DATEADD(YEAR, DATEDIFF(YEAR, " +
           data + ", GETDATE()), " + data + ") > CAST(GETDATE() AS DATE) THEN 1 ELSE 0 END)";
}

QString DialetoSqlServer::limitarLinhas(const QString& sql, int n) const {
    // SQL Server needs a name on a derived table, hence LIMITADA. n = 50 gives "SELECT TOP (50) *
    // FROM (...) LIMITADA".
    return "SELECT TOP (" + QString::number(n) + ") * FROM (" + sql + ") LIMITADA";
}

QString DialetoSqlServer::concatenar(const QStringList& partes) const {
    // CONCAT takes null parts as empty, but wants two arguments at least.
    QStringList args = partes;
    // One part, "nome", becomes CONCAT(nome, '').
    if (args.size() < 2) args << QStringLiteral("''");
    return "CONCAT(" + args.join(", ") + ")";
}

QString DialetoSqlServer::likeSensivel(const QString& expressao, const QString& padrao) const {
    // CS_AS is case- and accent-sensitive for this comparison only, whatever the column's own
    // collation is.
    return expressao + " COLLATE Latin1_General_100_CS_AS LIKE " + padrao;
}

QString DialetoSqlServer::retornando(const QString& coluna) const {
    // This is appended after the caller's INSERT in the same batch. SCOPE_IDENTITY yields a
    // NUMERIC, so the cast hands the caller an integer. Because of NOCOUNT, this SELECT is the
    // batch's result.
    return "; SELECT CAST(SCOPE_IDENTITY() AS BIGINT) AS " + coluna;
}

QStringList DialetoSqlServer::proximoCodigoBloqueado(const QString& tabela,
                                                     const QString& coluna) const {
    // The update lock kept to the end of the transaction (HOLDLOCK) makes a
    // second writer wait here until the first has inserted its row.
    return {"SELECT COALESCE(MAX(" + coluna + "), 0) + 1 AS NOVO_CODIGO FROM " + tabela +
            " WITH (UPDLOCK, HOLDLOCK)"};
}

QString DialetoSqlServer::tipoColuna(const DefColuna& c) const {
    // A text column of size 60 gives NVARCHAR(60); decimal with 10 digits and 2 places gives
    // DECIMAL(10,2); a number with no size gives DECIMAL(18,4). The final return is reached only
    // by a value outside the enum.
    switch (c.tipo) {
        case TipoDado::Texto:
            return c.tamanho > 0 ? QString("NVARCHAR(%1)").arg(c.tamanho) : "NVARCHAR(MAX)";
        case TipoDado::Inteiro:
            return "BIGINT";
        case TipoDado::Numero:
            return c.tamanho > 0 ? QString("DECIMAL(%1,%2)").arg(c.tamanho).arg(c.casas)
                                 : "DECIMAL(18,4)";
        case TipoDado::Data:
            return "DATE";
        case TipoDado::DataHora:
            return "DATETIME2(0)";
        case TipoDado::Hora:
            return "TIME(0)";
        case TipoDado::Booleano:
            return "SMALLINT";
        case TipoDado::Memo:
            return "NVARCHAR(MAX)";
        case TipoDado::Blob:
            return "VARBINARY(MAX)";
    }
    return "NVARCHAR(MAX)";
}

QString DialetoSqlServer::definicaoColuna(const DefColuna& c, bool chaveUnica) const {
    // Only a database-generated column that is the unique key becomes an IDENTITY primary key
    // declared in place. Every other column takes the base definition.
    if (c.geradaPeloBanco && chaveUnica) return c.nome + " BIGINT IDENTITY(1,1) PRIMARY KEY";
    return Dialeto::definicaoColuna(c, chaveUnica);
}

QStringList DialetoSqlServer::ajustarGeradorDeChave(const QString& tabela, const QString&) const {
    // The identity belongs to the table, so the column is not needed. RESEED with no value lets
    // the server set the counter from the column's current maximum.
    return {"DBCC CHECKIDENT ('" + tabela + "', RESEED)"};
}

QString DialetoSqlServer::indiceUnicoParcial(const QString& nome, const QString& tabela,
                                             const QString& colunas,
                                             const QString& condicao) const {
    // The existence check looks up the index name across the whole database, so running this again
    // does nothing. The WHERE makes the columns unique only among rows that meet the condition.
    return "IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = '" + nome +
           "') CREATE UNIQUE INDEX " + nome + " ON " + tabela + " (" + colunas + ") WHERE " +
           condicao;
}

namespace {

// An ODBC attribute value: braced when it could end the pair or the string.
QString valorOdbc(const QString& valor) {
    // A value with ';', '=', a brace, or leading or trailing spaces must be braced. For example
    // "a;b}" becomes "{a;b}}}": the closing brace is doubled, then the whole value is wrapped.
    const bool precisaChaves = valor.contains(';') || valor.contains('{') || valor.contains('}') ||
                               valor.contains('=') || valor != valor.trimmed();
    if (!precisaChaves) return valor;
    QString s = valor;
    s.replace('}', QStringLiteral("}}"));
    return '{' + s + '}';
}

}  // namespace

QString cadeiaConexaoSqlServer(const ConfiguracaoConexao& c) {
    // The host is checked after trimming, so a host made only of spaces is also refused.
    if (c.servidor.trimmed().isEmpty())
        throw ErroBanco(
            QStringLiteral("A conexão com o SQL Server precisa do servidor "
                           "(chave servidor= da configuração)."));
    QStringList pares;
    const QString driverOdbc = c.driverOdbc.isEmpty() ? QStringLiteral("FreeTDS") : c.driverOdbc;
    // The driver name is always braced, since driver names may contain spaces.
    pares << "DRIVER={" + QString(driverOdbc).replace('}', QStringLiteral("}}")) + '}';
    pares << "SERVER=" + valorOdbc(c.servidor.trimmed());
    // A port of zero or less falls back to 1433.
    pares << "PORT=" + QString::number(c.porta > 0 ? c.porta : 1433);
    if (!c.banco.isEmpty()) pares << "DATABASE=" + valorOdbc(c.banco);
    if (!c.usuario.isEmpty()) pares << "UID=" + valorOdbc(c.usuario);
    if (!c.senha.isEmpty()) pares << "PWD=" + valorOdbc(c.senha);
    pares << QStringLiteral("TDS_Version=7.4") << QStringLiteral("ClientCharset=UTF-8");
    QString s = pares.join(';');
    const QString opcoes = c.opcoes.trimmed();
    // The configuration's options are appended as written, without bracing, after the fixed keys.
    if (!opcoes.isEmpty()) s += ';' + opcoes;
    return s;
}

QStringList DialetoSqlServer::criarIndiceTrechos(const DefIndiceTrechos&) const {
    // The academic system's database carries none of the program's tables.
    return {};
}

QString DialetoSqlServer::filtroTrechos(const FiltroTrechos&, Parametros&) const {
    // The empty result adds no condition, and parametros is left as it was.
    return {};
}

QString DialetoSqlServer::tabelaDeInteiros(const QString& parametro) const {
    // The parameter holds comma-separated integers, which the brackets turn into a JSON array.
    // OPENJSON's key is zero-based, so "7,3" gives rows (1, 7) and (2, 3), the same shape as the
    // SQLite version.
    return "(SELECT CAST([key] AS INT) + 1 AS ORDEM, CAST([value] AS BIGINT) AS VALOR FROM "
           "OPENJSON('[' + " +
           parametro + " + ']'))";
}

}  // namespace rh::db
