/*
 * Adds the core configuration, data module and window context on top of the database fixture for
 * each test, and tears them down in the reverse order.
 */
#include "support/nucleo/TesteComContexto.h"

#include "nucleo/esquema/EsquemaCentral.h"

namespace rh::teste {

std::shared_ptr<const db::Catalogo> TesteComContexto::catalogo() {
    return nucleo::catalogoCentral();
}

void TesteComContexto::SetUp() {
    TesteComBanco::SetUp();
    // After a skip, nothing is built; resetting the empty pointers in TearDown does nothing.
    if (IsSkipped()) return;
    m_config = nucleo::Configuracao::padrao();
    m_config.banco = banco().configuracao();
    configurar(m_config);
    m_dm = std::make_unique<nucleo::TDM>(m_config, catalogo());
    m_contexto = std::make_unique<nucleo::ContextoJanela>(
        nucleo::ContextoJanela{*m_dm, m_sessao, dialogos, executor, m_config, m_campoNome});
}

void TesteComContexto::TearDown() {
    // The context goes first, because it was built from *m_dm.
    m_contexto.reset();
    m_dm.reset();
    TesteComBanco::TearDown();
}

}  // namespace rh::teste
