#pragma once

// What the native reader's backends share; only LeitorNativo*.cpp include it.

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <memory>

#include "platform/db/Comando.h"
#include "platform/db/LeitorNativo.h"

struct sqlite3;
struct pg_conn;

namespace rh::db {

class Dialeto;

namespace nativo {

// A failed statement: logged, then thrown as the database's error.
[[noreturn]] void falhar(const QString& erro, const QString& sql, const Parametros& parametros);

// A lock another connection held past the configured wait: the "in use"
// error, as for statements run through Qt's driver.
[[noreturn]] void falharEmUso(const QString& erro, const QString& sql,
                              const Parametros& parametros);

// The value of a ":NAME" parameter (names compare without case), ready for
// the backend's binding, or a failure naming the parameter.
QVariant valorDoParametro(const QString& nome, const QString& sql, const Parametros& parametros,
                          const Dialeto& dialeto);

QString textoUtf8(QByteArrayView bytes);

// The statement prepared and its parameters bound on the backend's own
// connection handle; the first row is read by proximo().
std::unique_ptr<FonteNativa> abrirFonteSqlite(sqlite3* banco, const QString& sql,
                                              const Parametros& parametros, const Dialeto& dialeto);
std::unique_ptr<FonteNativa> abrirFontePostgres(pg_conn* conexao, const QString& sql,
                                                const Parametros& parametros,
                                                const Dialeto& dialeto, bool emTransacao);

}  // namespace nativo
}  // namespace rh::db
