/*
 * Builds the whole program against the test's database for the walks over its windows. The
 * constructor fixes a session on campus 2 with the profile from the options. SetUp fills the
 * configuration, the optional academic database, the window registry, the data module and the
 * window context, in that order. abrirPrincipal may be called only after SetUp has run. TearDown
 * takes things down in reverse, so no window outlives the context it points into.
 */
#include "app/comum/ProgramaEmTeste.h"

#include <QCoreApplication>
#include <QEvent>

#include "app/AplicacaoCadastro.h"
#include "app/JanelasDoPrograma.h"
#include "app/demo/InicializacaoBanco.h"
#include "app/principal/TForm_Principal.h"
#include "nucleo/ContextoJanela.h"
#include "nucleo/TDM.h"
#include "platform/db/Conexao.h"
#include "servants/academico/EsquemaAcademico.h"

namespace rh::teste {

ProgramaEmTeste::ProgramaEmTeste(Opcoes opcoes)
    : m_sessao{2, 1, 2, QStringLiteral("ESTACAO01"), opcoes.perfil, QStringLiteral("2")},
      m_opcoes(std::move(opcoes)) {}

ProgramaEmTeste::~ProgramaEmTeste() = default;

std::shared_ptr<const db::Catalogo> ProgramaEmTeste::catalogo() {
    return app::esquemasDoPrograma().catalogo();
}

void ProgramaEmTeste::prepararEsquema(db::Conexao& c) {
    app::inicializarBanco(c, app::esquemasDoPrograma(), m_opcoes.servidoresDemo);
}

void ProgramaEmTeste::SetUp() {
    TesteComBanco::SetUp();
    // A skipped base fixture has no database, so nothing below may touch it.
    if (IsSkipped()) return;
    // An error escaping a window meets the program's own boundary, which
    // tells this message service.
    if (auto* a = qobject_cast<app::AplicacaoCadastro*>(qApp)) a->defineDialogos(&m_dialogos);
    m_config = nucleo::Configuracao::padrao();
    m_config.banco = banco().configuracao();
    m_config.textos.pastaExportacao = m_pasta.path();
    if (m_opcoes.bancoAcademico) {
        m_bancoAcademico = std::make_unique<BancoTemporario>();
        m_config.academico = m_bancoAcademico->configuracao();
        m_academico = m_bancoAcademico->conectar();
        servants::prepararBancoAcademico(*m_academico, nucleo::ParametrosDemo{5, 1});
    }
    app::registrarJanelasDoPrograma(m_registro);
    // The context built next keeps references to this data module and to the other members, so it
    // must be created after them and destroyed before them.
    m_dm = std::make_unique<nucleo::TDM>(m_config, catalogo());
    m_contexto = std::make_unique<nucleo::ContextoJanela>(
        nucleo::ContextoJanela{*m_dm, m_sessao, m_dialogos, m_executor, m_config, m_campoNome});
}

app::TForm_Principal& ProgramaEmTeste::abrirPrincipal() {
    m_principal = std::make_unique<app::TForm_Principal>(*m_contexto, m_registro);
    m_principal->maximizar();
    // Lets the maximised window handle its pending show and layout events before the test drives
    // it.
    QCoreApplication::processEvents();
    return *m_principal;
}

void ProgramaEmTeste::TearDown() {
    // The interceptor is emptied first, so no modal window opened during teardown is routed back
    // into the test.
    m_executor.defineInterceptador({});
    m_principal.reset();
    // Widgets queued with deleteLater are destroyed here, while the context and data module they
    // refer to still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_contexto.reset();
    m_dm.reset();
    m_academico.reset();
    m_bancoAcademico.reset();
    if (auto* a = qobject_cast<app::AplicacaoCadastro*>(qApp)) a->defineDialogos(nullptr);
    TesteComBanco::TearDown();
}

}  // namespace rh::teste
