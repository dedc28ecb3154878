#include "servants/cadastro/EsquemaCadastroServidores.h"

#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"

namespace rh::servants {

namespace {
std::vector<db::Migracao> migracoes() {
    return {{QString::fromLatin1(kModuloCadastroServidores), 1,
             QStringLiteral("matrícula única entre os servidores"), [](db::Conexao& c) {
                 c.executar(c.dialeto().indiceUnicoParcial(
                     QStringLiteral("UX_USUARIOS_MATRICULA_SERVIDOR"),
                     QStringLiteral("VORK_USUARIOS"), QStringLiteral("NUMMATRIC"),
                     QStringLiteral("CATEGORIA = 'S'")));
             }}};
}
}  // namespace

nucleo::ModuloEsquema moduloCadastroServidores() {
    return {QString::fromLatin1(kModuloCadastroServidores), [](db::Catalogo&) {}, migracoes, {}};
}

}  // namespace rh::servants
