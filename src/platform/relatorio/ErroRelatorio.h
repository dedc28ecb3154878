#pragma once

#include "platform/erros/Erro.h"

namespace rh::relatorio {

// A report that cannot be generated: a field that the data source lacks, an
// impossible page set-up, a file that cannot be written.
class ErroRelatorio : public erros::Erro {
public:
    using erros::Erro::Erro;
};

}  // namespace rh::relatorio
