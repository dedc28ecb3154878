#pragma once

#include "platform/db/ConfiguracaoConexao.h"

namespace rh::db {

// Whether a PostgreSQL server answers at this address, whatever it would say
// of the credentials: tells credentials the server refused from a server out
// of reach.
bool servidorResponde(const ConfiguracaoConexao& configuracao);

}  // namespace rh::db
