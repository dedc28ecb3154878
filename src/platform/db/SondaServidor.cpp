/*
 * Tells whether a PostgreSQL server is answering without authenticating to it.
 * abrirSalvoCredenciaisRecusadas uses that answer to sort a failed open into refused credentials
 * (false) or any other failure, which is rethrown.
 */
#include "platform/db/SondaServidor.h"

#include <libpq-fe.h>

#include <QByteArrayList>
#include <vector>

#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"

namespace rh::db {

bool servidorResponde(const ConfiguracaoConexao& c) {
    QByteArrayList chaves, valores;
    auto par = [&](const char* chave, const QString& valor) {
        // Empty settings are left out so that libpq applies its own defaults. A port of 0 or less
        // is left out the same way.
        if (valor.isEmpty()) return;
        chaves << QByteArray(chave);
        valores << valor.toUtf8();
    };
    par("host", c.servidor);
    par("port", c.porta > 0 ? QString::number(c.porta) : QString());
    par("dbname", c.banco);
    par("user", c.usuario);
    par("connect_timeout", QStringLiteral("10"));
    // The pointers refer into chaves and valores, which outlive the ping call. Both arrays end
    // with nullptr, as PQpingParams requires.
    std::vector<const char*> k, v;
    for (qsizetype i = 0; i < chaves.size(); ++i) {
        k.push_back(chaves[i].constData());
        v.push_back(valores[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    // PQPING_OK means the server is accepting connections. The credentials are not checked.
    return PQpingParams(k.data(), v.data(), 0) == PQPING_OK;
}

bool abrirSalvoCredenciaisRecusadas(Conexao& conexao) {
    try {
        conexao.abrir();
    } catch (const ErroBanco&) {
        // A server that answers is taken to have refused the credentials. Otherwise the original
        // ErroBanco is rethrown.
        if (servidorResponde(conexao.configuracao())) return false;
        throw;
    }
    return true;
}

}  // namespace rh::db
