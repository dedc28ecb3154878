#pragma once

#include <QString>

namespace rh::db {

// Where a connection goes. For SQL Server the program builds the ODBC
// connection string (see cadeiaConexaoSqlServer). For PostgreSQL an empty host/database/user falls
// back to libpq's own environment (PGHOST, PGDATABASE, PGUSER, PGPASSWORD,
// PGSERVICE and service files); "opcoes" is passed to the driver as is.
struct ConfiguracaoConexao {
    QString driver = QStringLiteral("sqlite");  // "sqlite", "postgres" or "sqlserver"
    QString banco;                              // SQLite file, or database name
    QString servidor;
    int porta = 0;
    QString usuario;
    QString senha;
    QString opcoes;
    // SQL Server only: the ODBC driver's name as unixODBC knows it (empty:
    // "FreeTDS"); "opcoes" are then extra "KEY=value" pairs of the ODBC string.
    QString driverOdbc;
    // How long a statement waits for a row (or, on SQLite, the file) that
    // another connection holds before it gives up with ErroRegistroEmUso.
    int esperaBloqueioMs = 10'000;
    // Attempts to restore a lost connection before giving up (0: none).
    int tentativasReconexao = 5;

    QString descricao() const;  // names the database for messages, never the password

    // A PostgreSQL connection from libpq-style "host=... port=... user=...
    // password=... dbname=..." text (the test and benchmark servers are given so).
    static ConfiguracaoConexao postgresDePares(const QString& pares);
};

}  // namespace rh::db
