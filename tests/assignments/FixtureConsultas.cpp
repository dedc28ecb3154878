/*
 * Sets up the query tests: one shared schema registry of the core and assignment modules, a fresh
 * database migrated and filled with a 60-servant demo, and, once the base context is up, a session
 * entered as profile "A" of unit 1 with user 1.
 */
#include "assignments/FixtureConsultas.h"

#include "app/demo/Demo.h"
#include "assignments/esquema/EsquemaLotacoes.h"
#include "nucleo/esquema/EsquemaCentral.h"

namespace rh::teste {

const nucleo::RegistroEsquemas& FixtureConsultas::registro() {
    static const nucleo::RegistroEsquemas r = [] {
        nucleo::RegistroEsquemas x;
        x.adicionar(nucleo::moduloCentral());
        x.adicionar(assignments::moduloLotacoes());
        return x;
    }();
    return r;
}

void FixtureConsultas::prepararEsquema(db::Conexao& c) {
    registro().aplicarMigracoes(c);
    app::preencherDemo(c, 60, &registro());
}

void FixtureConsultas::SetUp() {
    TesteComContexto::SetUp();
    // The session is entered only after the base setup went through; a skipped or fatally failed
    // setup returns before m_dm is used.
    if (IsSkipped() || HasFatalFailure()) return;
    entrarComo(QStringLiteral("A"), 1);
}

// Tests call this again to switch profile or unit mid-test; the user code always stays 1.
void FixtureConsultas::entrarComo(const QString& perfil, int codUnidade) {
    m_sessao.Perfil = perfil;
    m_sessao.CodUnidade = codUnidade;
    m_sessao.CodUsuario = 1;
    m_dm->abrirUnidadeSede(codUnidade);
}

qlonglong FixtureConsultas::contar(const QString& sql, const db::Parametros& parametros) {
    return conexao().valor(sql, parametros).toLongLong();
}

}  // namespace rh::teste
