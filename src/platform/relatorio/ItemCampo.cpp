/*
 * Field item: prints the current row's value of its field in the display format, with prefix and
 * suffix when not empty.
 */
#include "platform/relatorio/ItemCampo.h"

#include "platform/relatorio/Linha.h"
#include "platform/texto/FormatoExibicao.h"

namespace rh::relatorio {

ItemCampo::ItemCampo(const QRectF& retanguloMm, const QString& campo)
    : ItemTexto(retanguloMm), m_campo(campo) {}

QString ItemCampo::textoAtual(const Linha& linha) const {
    return comPrefixoESufixo(texto::FormatoExibicao::formatar(linha.valor(m_campo), formato()));
}

}  // namespace rh::relatorio
