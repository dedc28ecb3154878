#pragma once

#include "platform/erros/Erro.h"

namespace rh::exportacao {

// A file of an export could not be created or written. The message is in
// Portuguese, ready to be shown to the user, and names the file.
class ErroExportacao : public erros::Erro {
public:
    using erros::Erro::Erro;
};

}  // namespace rh::exportacao
