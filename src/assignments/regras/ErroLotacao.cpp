/*
 * Builds the refusal exception: what() gets a UTF-8 copy, mensagem() the QString.
 */
#include "assignments/regras/ErroLotacao.h"

namespace rh::assignments {

ErroLotacao::ErroLotacao(QString mensagem, CampoLotacao campo)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(std::move(mensagem)), m_campo(campo) {}

}  // namespace rh::assignments
