/*
 * A dialog that runs a report query and shows or exports its rows through a report frame.
 * Subclasses put their controls in the upper layout and add buttons through adicionarBotao.
 * mostrar and exportar both use Query as abrirLinhas last left it.
 */
#include "reports/base/JanelaRelatorioAvulso.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/db/ErroBanco.h"
#include "platform/relatorio/ExibicaoRelatorio.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/ui/Dialogos.h"
#include "reports/base/MolduraRelatorio.h"

namespace rh::reports {

JanelaRelatorioAvulso::JanelaRelatorioAvulso(nucleo::ContextoJanela& contexto, QWidget* parent)
    : QDialog(parent),
      Query(contexto.dm.ADOConnecOracle()),
      m_contexto(contexto),
      m_protecao(*this, contexto.dialogos),
      m_exibicao(std::make_unique<relatorio::ExibicaoRelatorio>(
          contexto.dialogos, contexto.executor, contexto.configuracao.textos.pastaExportacao)) {
    // Commands are registered in a table guarded by m_protecao; each button added below is a view
    // of one of its actions.
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    auto* layout = new QVBoxLayout(this);
    m_controles = new QVBoxLayout;
    layout->addLayout(m_controles);
    // The stretch keeps the controls at the top and the buttons at the bottom when the dialog
    // grows.
    layout->addStretch();
    m_botoes = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right.
    m_botoes->addStretch();
    layout->addLayout(m_botoes);
}

JanelaRelatorioAvulso::~JanelaRelatorioAvulso() = default;

QPushButton* JanelaRelatorioAvulso::adicionarBotao(const QString& texto,
                                                   std::function<void()> executar) {
    // Ids follow the registration order: the first button gets 0, the next 1.
    QAction* a = m_comandos->adicionar(
        {.id = int(m_comandos->acoes().size()), .texto = texto, .executar = std::move(executar)});
    QPushButton* b = ui::botaoDaAcao(a, this);
    // Not auto-default, so pressing Enter in a control does not trigger whichever button has
    // focus.
    b->setAutoDefault(false);
    m_botoes->addWidget(b);
    return b;
}

bool JanelaRelatorioAvulso::abrirLinhas() {
    try {
        // Closing first makes the open re-execute the statement, even when it was already open.
        Query.fechar();
        Query.abrir();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível ler os dados do relatório."), e);
        return false;
    }
    // An empty result shows a notice and returns false, so no blank report is drawn.
    if (Query.vazio()) {
        m_contexto.dialogos.informacao(QStringLiteral("NÃO EXISTEM REGISTRO NESTAS CONDIÇÕES"));
        return false;
    }
    return true;
}

void JanelaRelatorioAvulso::mostrar(MolduraRelatorio& moldura, const QString& titulo) {
    m_exibicao->mostrar(moldura.relatorio(), Query, titulo, this);
}

void JanelaRelatorioAvulso::exportar() {
    // Export depends on the session; when it is absent, the user gets a warning instead.
    if (m_contexto.exportacao)
        m_contexto.exportacao->exportar(Query);
    else
        m_contexto.dialogos.aviso(QStringLiteral("A exportação não está disponível nesta sessão."));
}

}  // namespace rh::reports
