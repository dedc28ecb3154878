#pragma once

#include "platform/db/ConfiguracaoConexao.h"

namespace rh::db {

class Conexao;

// Whether a PostgreSQL server answers at this address, whatever it would say
// of the credentials: tells credentials the server refused from a server out
// of reach.
bool servidorResponde(const ConfiguracaoConexao& configuracao);

// Opens the connection; false when the server answers but did not accept
// its credentials (the role or the password). Any other failure throws as
// Conexao::abrir does.
bool abrirSalvoCredenciaisRecusadas(Conexao& conexao);

}  // namespace rh::db
