#include "nucleo/configuracao/OrganizacaoDemo.h"

namespace rh::nucleo {

const OrganizacaoDemo& organizacaoDemo() {
    static const OrganizacaoDemo o{
        QStringLiteral("INSTITUTO FEDERAL MARVEN"),
        QStringLiteral("IFMV"),
        QStringLiteral("MINISTÉRIO DA EDUCAÇÃO"),
        QStringLiteral("SECRETARIA DE EDUCAÇÃO PROFISSIONAL E TECNOLÓGICA"),
        QStringLiteral("marven.edu.br"),
    };
    return o;
}

}  // namespace rh::nucleo
