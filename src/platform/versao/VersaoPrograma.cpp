/*
 * Returns the version string fixed at build time by RH_VERSAO_PROGRAMA.
 */
#include "platform/versao/VersaoPrograma.h"

namespace rh::versao {

QString versaoPrograma() {
    return QStringLiteral(RH_VERSAO_PROGRAMA);
}

}  // namespace rh::versao
