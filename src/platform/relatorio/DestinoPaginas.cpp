/*
 * Defines the page destination's virtual destructor out of line.
 */
#include "platform/relatorio/DestinoPaginas.h"

namespace rh::relatorio {

DestinoPaginas::~DestinoPaginas() = default;

}  // namespace rh::relatorio
