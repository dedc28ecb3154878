/*
 * Runs the registered schema migrations on the connection, then, when a demo count is given, fills
 * demonstration data only if VORK_SERVIDORES is empty, and reports both steps in a
 * ResultadoInicializacao whose resumo() builds one sentence. The overload without a registry uses
 * one holding only the central module.
 */
#include "app/demo/InicializacaoBanco.h"

#include "app/demo/Demo.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "platform/db/Conexao.h"
#include "platform/db/ErroBanco.h"

namespace rh::app {

using namespace rh::nucleo;

QString ResultadoInicializacao::resumo() const {
    QString s = migracoesAplicadas == 0
                    ? QStringLiteral("Esquema do banco já atualizado")
                    : QStringLiteral("%1 migração(ões) aplicada(s)").arg(migracoesAplicadas);
    if (servidoresCriados > 0)
        s += QStringLiteral("; dados de demonstração com %1 servidores").arg(servidoresCriados);
    else if (demoDispensada)
        s += QStringLiteral("; o banco já tem servidores: dados de demonstração não incluídos");
    return s + '.';
}

ResultadoInicializacao inicializarBanco(db::Conexao& conexao, const RegistroEsquemas& registro,
                                        std::optional<int> demo) {
    // A negative count is rejected before migrations run, so the database is left untouched.
    if (demo && *demo < 0)
        throw db::ErroBanco(
            QStringLiteral("Quantidade de servidores de demonstração inválida: %1").arg(*demo));
    ResultadoInicializacao r;
    r.migracoesAplicadas = registro.aplicarMigracoes(conexao);
    if (demo) {
        const qlonglong existentes =
            conexao.valor(QStringLiteral("SELECT COUNT(*) FROM VORK_SERVIDORES")).toLongLong();
        // Existing servants skip the demo instead of letting preencherDemo throw.
        if (existentes > 0) {
            r.demoDispensada = true;
        } else {
            preencherDemo(conexao, *demo, &registro);
            // Read back from the table, since the demo creates at least the three demo users even
            // when *demo is smaller.
            r.servidoresCriados = int(
                conexao.valor(QStringLiteral("SELECT COUNT(*) FROM VORK_SERVIDORES")).toLongLong());
        }
    }
    return r;
}

ResultadoInicializacao inicializarBanco(db::Conexao& conexao, std::optional<int> demo) {
    return inicializarBanco(conexao, RegistroEsquemas().adicionar(moduloCentral()), demo);
}

}  // namespace rh::app
