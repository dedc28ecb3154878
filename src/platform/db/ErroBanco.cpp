#include "platform/db/ErroBanco.h"

namespace rh::db {

ErroBanco::ErroBanco(const QString& mensagem, QString comando)
    : erros::Erro(mensagem,
                  comando.isEmpty() ? mensagem : mensagem + QStringLiteral("\n") + comando),
      m_comando(std::move(comando)) {}

}  // namespace rh::db
