/*
 * Window that opens the head records of the chosen campus when it is first shown. On Imprimir it
 * requeries only the active heads in the chosen order and prints them. The campus combo and the
 * query are state shared by showEvent and BtnImprimirClick. Both replace the query's command using
 * the combo's current campus, and the printout is built from what the query holds after Imprimir
 * reopens it. The order radios are kept in enum order, so an OrdemResponsaveis converts to and
 * from a list index.
 */
#include "assignments/consultas/TFormResponsaveis.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "assignments/consultas/ImpressaoConsulta.h"
#include "assignments/consultas/ListaUnidades.h"
#include "assignments/consultas/RelatoriosConsultas.h"
#include "nucleo/ContextoJanela.h"
#include "platform/db/ErroBanco.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/ui/ComboLista.h"
#include "platform/ui/Dialogos.h"

namespace rh::assignments {

TFormResponsaveis::TFormResponsaveis(nucleo::ContextoJanela& contexto, QWidget* parent)
    : QWidget(parent),
      m_contexto(contexto),
      m_protecao(*this, contexto.dialogos),
      m_qryResponsaveis(contexto.dm.ADOConnecOracle()),
      m_exibicao(contexto.dialogos, contexto.executor,
                 contexto.configuracao.textos.pastaExportacao) {
    setObjectName(QStringLiteral("FormResponsaveis"));
    setWindowTitle(QStringLiteral("Relação de Servidores e Funções"));

    auto* grpUnidade = new QGroupBox(QStringLiteral("Unidade:"));
    auto* layoutUnidade = new QHBoxLayout(grpUnidade);
    m_cbUnidade = new ui::ComboLista;
    m_cbUnidade->setObjectName(QStringLiteral("cbUnidade"));
    layoutUnidade->addWidget(m_cbUnidade);

    auto* grpOrdem = new QGroupBox(QStringLiteral("ORDEM PARA EMISSÃO"));
    auto* layoutOrdem = new QVBoxLayout(grpOrdem);
    // Appended in OrdemResponsaveis order, which opcaoOrdem and ordem() depend on for their index
    // casts.
    for (const char* texto : {"NOME DO &CARGO", "NOME DO &SERVIDOR", "&HIERARQUIA"}) {
        auto* opcao = new QRadioButton(QString::fromUtf8(texto));
        layoutOrdem->addWidget(opcao);
        m_ordens << opcao;
    }
    // NOME DO CARGO starts checked, so ordem() returns NomeDoCargo until the user picks another.
    m_ordens.first()->setChecked(true);

    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    // Ids 0 and 1 are how acao() finds these actions when the buttons are fetched below.
    m_comandos->adicionar(
        {{.id = 0,
          .texto = QStringLiteral("&Imprimir"),
          .executar = [this] { BtnImprimirClick(); }},
         {.id = 1, .texto = QStringLiteral("Sai&r"), .executar = [this] { close(); }}});
    auto* imprimir = ui::botaoDaAcao(m_comandos->acao(0));
    imprimir->setObjectName(QStringLiteral("btnImprimir"));
    imprimir->setDefault(true);
    auto* sair = ui::botaoDaAcao(m_comandos->acao(1));
    sair->setObjectName(QStringLiteral("btnSair"));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(imprimir);
    botoes->addWidget(sair);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grpUnidade);
    layout->addWidget(grpOrdem);
    layout->addLayout(botoes);
}

TFormResponsaveis::~TFormResponsaveis() = default;

QRadioButton* TFormResponsaveis::opcaoOrdem(OrdemResponsaveis ordem) const {
    return m_ordens.at(static_cast<int>(ordem));
}

OrdemResponsaveis TFormResponsaveis::ordem() const {
    for (int i = 0; i < m_ordens.size(); ++i)
        if (m_ordens.at(i)->isChecked()) return static_cast<OrdemResponsaveis>(i);
    // Reached only when no radio is checked; the first order is then the fallback.
    return OrdemResponsaveis::NomeDoCargo;
}

void TFormResponsaveis::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // Prepared once only: later shows after the window was hidden leave the combo and the query as
    // they are.
    if (m_preparada) return;
    m_preparada = true;
    try {
        prepararListaUnidades(m_contexto, *m_cbUnidade);
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler os campi."), e);
        return;
    }
    // The head records open at once; Imprimir narrows them to the active ones.
    m_qryResponsaveis.fechar();
    // The campus is read from the combo that was just prepared. For a non-administrator that is
    // already the session's campus.
    m_qryResponsaveis.defineComando(comandoResponsaveisInicial(
        m_qryResponsaveis.conexao().dialeto(), unidadeEscolhida(m_contexto, *m_cbUnidade)));
    try {
        m_qryResponsaveis.abrir();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível ler os servidores detentores de função."), e);
    }
}

void TFormResponsaveis::BtnImprimirClick() {
    // The initial records are replaced by the active heads in the chosen order; the query is
    // closed before its command changes.
    m_qryResponsaveis.fechar();
    m_qryResponsaveis.defineComando(comandoResponsaveis(m_qryResponsaveis.conexao().dialeto(),
                                                        unidadeEscolhida(m_contexto, *m_cbUnidade),
                                                        ordem()));
    try {
        m_qryResponsaveis.abrir();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível ler os servidores detentores de função."), e);
        return;
    }
    if (m_qryResponsaveis.vazio()) {
        m_contexto.dialogos.aviso(QStringLiteral("Nenhum Registro Retornado!"),
                                  QStringLiteral("Atenção"));
        return;
    }
    // ordem() is read again, so the report's level column appears only when the radios ask for
    // hierarchical order.
    const auto relatorio = montarRelatorioResponsaveis(m_contexto, ordem());
    imprimirConsulta(m_contexto, m_exibicao, *relatorio, m_qryResponsaveis,
                     QStringLiteral("Relação de Servidores e Funções"), this);
}

}  // namespace rh::assignments
