/*
 * Builds the error with mensagem for the user and descricao, or mensagem itself, as the text of
 * what().
 */
#include "platform/erros/Erro.h"

namespace rh::erros {

Erro::Erro(const QString& mensagem) : Erro(mensagem, mensagem) {}

Erro::Erro(QString mensagem, const QString& descricao)
    : std::runtime_error(descricao.toStdString()), m_mensagem(std::move(mensagem)) {}

}  // namespace rh::erros
