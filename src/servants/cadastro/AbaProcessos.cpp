/*
 * Edits a servant's processes in a grid with bound fields, through a framework sub-record area
 * that saves each row on its own. The process list is a dataset parameterized by the servant code;
 * reabrir cancels any pending edit and reads it again. The process types feed the type lookup;
 * they are opened on first show and read again after the types registry closes.
 */
#include "servants/cadastro/AbaProcessos.h"

#include <QPushButton>

#include "framework/auxiliares/TFcadTiposProcesso.h"
#include "framework/cadastro/AreaSubRegistro.h"
#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "platform/ui/ComboLookup.h"
#include "platform/ui/EditorCampo.h"
#include "platform/ui/EditorVinculado.h"
#include "platform/ui/ExecutorJanelas.h"

namespace rh::servants {

AbaProcessos::AbaProcessos(nucleo::ContextoJanela& contexto, QWidget* parent)
    : QWidget(parent),
      m_contexto(contexto),
      m_processos(contexto.dm.ADOConnecOracle()),
      m_tipos(contexto.dm.ADOConnecOracle()) {
    m_processos.defineSql(QStringLiteral(
        "SELECT * FROM RECH_PROCESSOSSERVIDORES WHERE CODSERVIDOR=:CODSERVIDOR ORDER BY "
        "NUMPROCESSO"));
    m_processos.defineTabelaAtualizacao(QStringLiteral("RECH_PROCESSOSSERVIDORES"));
    // The list is opened with code 0 at construction, and stays empty until reabrir sets a
    // servant.
    m_processos.defineParametro(QStringLiteral("CODSERVIDOR"), 0);
    // A new row takes its servant from the current row of the shared Query_Servidores dataset, not
    // from m_codigo. Its key is cleared.
    m_processos.aoNovoRegistro([this](db::Dataset& d) {
        d.campo(QStringLiteral("CODSERVIDOR"))
            .defineValor(m_contexto.dm.Query_Servidores.valor(QStringLiteral("CODSERVIDOR")));
        d.campo(QStringLiteral("CODPROCESSO")).defineValor(QVariant());
    });
    m_processos.abrir();
    m_tipos.defineSql(
        QStringLiteral("select * from vork_tipoprocessos where TIPOPROCESSO_RH = 'S' order by ") +
        m_tipos.conexao().dialeto().ordemAlfabetica(QStringLiteral("descricao")));

    framework::ConstrutorFormulario f(*this, &contexto.dialogos);
    m_area = f.subRegistro(
        m_processos,
        {.colunas = {{QStringLiteral("NUMPROCESSO"), QStringLiteral("NUM. DO PROCESSO")},
                     {QStringLiteral("LOCALIZACAO"), QStringLiteral("LOCALIZAÇÃO")}}});
    auto* numero = f.campo(QStringLiteral("Processo:"), m_processos, QStringLiteral("NUMPROCESSO"),
                           {ui::Caixa::Maiusculas, false, 0});
    f.campo(QStringLiteral("Localização:"), m_processos, QStringLiteral("LOCALIZACAO"),
            {ui::Caixa::Maiusculas, false, 0});
    f.lookup(QStringLiteral("Tipo de Processo:"), m_processos, QStringLiteral("CODTIPOPROCESSO"),
             m_tipos, QStringLiteral("CODTIPOPROCESSO"), QStringLiteral("DESCRICAO"));
    f.fechar();
    m_area->definePrimeiroCampo(numero);
    // The registry of types is reachable while browsing too.
    m_cadastrarTipo = new QPushButton(QStringLiteral("Cadastrar Tipo de Processo"), this);
    m_cadastrarTipo->setObjectName(QStringLiteral("BtnCadastrarTipoProcesso"));
    f.largo(m_cadastrarTipo);
    connect(m_cadastrarTipo, &QPushButton::clicked, this, &AbaProcessos::cadastrarTipoProcesso);

    // These three columns must be filled before a row can be saved; the area shows the given
    // message otherwise.
    m_area->exigir(QStringLiteral("NUMPROCESSO"),
                   QStringLiteral("Processo. Preenchimento obrigatório!"));
    m_area->exigir(QStringLiteral("CODTIPOPROCESSO"),
                   QStringLiteral("Tipo de Processo. Preenchimento obrigatório!"));
    m_area->exigir(QStringLiteral("LOCALIZACAO"),
                   QStringLiteral("Localização. Preenchimento obrigatório!"));
    // After a save the list is read again in its order.
    connect(m_area, &framework::AreaSubRegistro::gravado, this, [this] { reabrir(m_codigo); });
}

AbaProcessos::~AbaProcessos() = default;

QWidget* AbaProcessos::controle(const QString& coluna) const {
    for (QWidget* w : findChildren<QWidget*>()) {
        auto* e = dynamic_cast<ui::EditorVinculado*>(w);
        if (e && e->nomeCampo().compare(coluna, Qt::CaseInsensitive) == 0) return w;
    }
    return nullptr;
}

void AbaProcessos::reabrir(qlonglong codigoServidor) {
    m_codigo = codigoServidor;
    // A pending insert or edit is discarded before the list is closed, because closing with an
    // open edit would leave it unresolved.
    if (m_processos.editando()) m_processos.cancelar();
    m_processos.fechar();
    m_processos.defineParametro(QStringLiteral("CODSERVIDOR"), codigoServidor);
    m_processos.abrir();
}

void AbaProcessos::abrirTipos() {
    if (!m_tipos.ativo()) m_tipos.abrir();
}

void AbaProcessos::showEvent(QShowEvent* evento) {
    // The types are opened before the base show, so the lookup already has rows when the tab
    // appears.
    abrirTipos();
    QWidget::showEvent(evento);
}

void AbaProcessos::defineDisponivel(bool disponivel) {
    m_area->defineMestreDisponivel(disponivel);
}

void AbaProcessos::defineSomenteConsulta(bool somenteConsulta) {
    m_area->defineSomenteConsulta(somenteConsulta);
    // Only the registry button is disabled here; the area handles its own buttons.
    m_cadastrarTipo->setEnabled(!somenteConsulta);
}

void AbaProcessos::cadastrarTipoProcesso() {
    {
        framework::TFcadTiposProcesso janela(m_contexto);
        m_contexto.executor.exibirModal(janela);
    }
    m_tipos.fechar();
    m_tipos.abrir();
}

}  // namespace rh::servants
