/*
 * Builds a read-only window that lists the assignments of one sector. The campus combo fills the
 * sector combo, and choosing a sector opens m_qryLotacoes, which the grid shows. m_qSetores and
 * m_qryLotacoes share the context's Oracle connection. Changing the campus closes the result
 * before the sector list is re-read, so the grid never keeps rows of a sector that is no longer
 * listed. Exportar's enabled state is recomputed each time the result opens or closes. Database
 * errors are reported through the context's dialogs and are not propagated.
 */
#include "assignments/consultas/TFrmConsultaLotacoes.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "assignments/consultas/ComandosConsultas.h"
#include "assignments/consultas/ListaUnidades.h"
#include "nucleo/ContextoJanela.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/ComboLista.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/GradeDataset.h"

namespace rh::assignments {

namespace {

// Grid columns of the result: each listed field appears under its own field name, in this order,
// followed by SITUACAO_SERVIDOR with its own readable caption.
QList<ui::ColunaGrade> colunasLotacoes() {
    QList<ui::ColunaGrade> colunas;
    for (const char* campo :
         {"NOMESERVIDOR", "MATRICULA",  "ENDERECO",     "BAIRRO",       "CIDADE",
          "ESTADO",       "CEP",        "ESTADOCIVIL",  "DTNASCIMENTO", "CPF",
          "TELEFONE",     "IDENTIDADE", "ORGAOEMISSOR", "NATURALIDADE", "CODSETOR",
          "NOMESETOR",    "DATAINICIO", "DATAFINAL",    "SITUACAO",     "NRPORTARIA",
          "DTPORTARIA",   "DTADMISSAO", "RAMAL",        "SALA",         "CODLOTACAO"})
        colunas << ui::ColunaGrade{QString::fromLatin1(campo)};
    colunas << ui::ColunaGrade{QStringLiteral("SITUACAO_SERVIDOR"),
                               QStringLiteral("Situação do servidor")};
    return colunas;
}

}  // namespace

// Both datasets are created on the same Oracle connection, and the protected action is built on
// this window with the context's dialogs so the command table's handlers run through it.
TFrmConsultaLotacoes::TFrmConsultaLotacoes(nucleo::ContextoJanela& contexto, QWidget* parent)
    : QWidget(parent),
      m_contexto(contexto),
      m_protecao(*this, contexto.dialogos),
      m_qSetores(contexto.dm.ADOConnecOracle()),
      m_qryLotacoes(contexto.dm.ADOConnecOracle()) {
    setObjectName(QStringLiteral("FrmConsultaLotacoes"));
    setWindowTitle(QStringLiteral("Consulta Lotação do Servidor"));
    resize(900, 560);

    auto* grpSelecao = new QGroupBox(QStringLiteral("Seleção do Setor da Lotação"));
    auto* form = new QFormLayout(grpSelecao);
    m_cbUnidade = new ui::ComboLista;
    m_cbUnidade->setObjectName(QStringLiteral("cbUnidade"));
    m_cbSetor = new ui::ComboLista;
    m_cbSetor->setObjectName(QStringLiteral("cbSetor"));
    m_cbSetor->defineLinhasVisiveis(16);
    form->addRow(QStringLiteral("&Campus:"), m_cbUnidade);
    form->addRow(QStringLiteral("&Setor:"), m_cbSetor);

    auto* grpResultado = new QGroupBox(QStringLiteral("Resultado da Consulta"));
    auto* layoutResultado = new QVBoxLayout(grpResultado);
    m_grdResultado = new ui::GradeDataset;
    m_grdResultado->setObjectName(QStringLiteral("grdResultado"));
    m_grdResultado->vincular(m_qryLotacoes, colunasLotacoes());
    layoutResultado->addWidget(m_grdResultado);

    // Command id 0 is Exportar and is enabled only while the result is open and holds at least one
    // row; id 1 closes the window. acao(0) and acao(1) below fetch the actions by these ids.
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    m_comandos->adicionar({
        {.id = 0,
         .texto = QStringLiteral("&Exportar"),
         .executar = [this] { BtnExportarClick(); },
         .habilitado = [this] { return m_qryLotacoes.ativo() && !m_qryLotacoes.vazio(); }},
        {.id = 1, .texto = QStringLiteral("Sai&r"), .executar = [this] { close(); }},
    });
    // Evaluates each command's habilitado once now, while the result is still closed, so Exportar
    // starts disabled.
    m_comandos->atualizar();
    m_btnExportar = ui::botaoDaAcao(m_comandos->acao(0));
    m_btnExportar->setObjectName(QStringLiteral("btnExportar"));
    auto* sair = ui::botaoDaAcao(m_comandos->acao(1));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(m_btnExportar);
    botoes->addWidget(sair);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grpSelecao);
    layout->addWidget(grpResultado, 1);
    layout->addLayout(botoes);

    connect(m_cbUnidade, &QComboBox::activated, this, &TFrmConsultaLotacoes::CbUnidadeClick);
    connect(m_cbSetor, &QComboBox::activated, this, &TFrmConsultaLotacoes::CbSetorClick);
    // Re-evaluates the enabled states whenever the result opens or closes, so Exportar follows the
    // data without the handlers having to update it.
    connect(&m_qryLotacoes, &db::Dataset::aposAbrir, m_comandos, &ui::TabelaComandos::atualizar);
    connect(&m_qryLotacoes, &db::Dataset::aposFechar, m_comandos, &ui::TabelaComandos::atualizar);

    // Fills the campus list, then runs the campus handler once so the sector list matches the
    // campus first shown; a failure in either is only reported and leaves the window open.
    try {
        prepararListaUnidades(m_contexto, *m_cbUnidade);
        CbUnidadeClick();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler os campi e setores."),
                                        e);
    }
}

TFrmConsultaLotacoes::~TFrmConsultaLotacoes() = default;

// The result is closed first so the grid cannot show a sector of another campus. The sector
// command is built with the connection's dialect for the campus now chosen. Only the list load is
// guarded; defineComando runs outside the try.
void TFrmConsultaLotacoes::CbUnidadeClick() {
    const db::Dialeto& dialeto = m_qSetores.conexao().dialeto();
    m_qryLotacoes.fechar();
    m_qSetores.fechar();
    m_qSetores.defineComando(
        comandoSetoresAtivos(dialeto, unidadeEscolhida(m_contexto, *m_cbUnidade)));
    try {
        m_cbSetor->defineLista(m_qSetores, QStringLiteral("CODSETOR"),
                               QStringLiteral("DESCRICAO2"));
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler os setores."), e);
    }
}

// A null key means no sector is chosen, and the result then just stays closed. Otherwise the
// sector's code feeds comandoLotacoesDoSetor, and opening the dataset fires aposAbrir, which
// re-enables Exportar when rows came back.
void TFrmConsultaLotacoes::CbSetorClick() {
    const QVariant setor = m_cbSetor->chave();
    m_qryLotacoes.fechar();
    if (setor.isNull()) return;
    m_qryLotacoes.defineComando(
        comandoLotacoesDoSetor(m_qryLotacoes.conexao().dialeto(), setor.toLongLong()));
    try {
        m_qryLotacoes.abrir();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível consultar as lotações do setor."), e);
    }
}

// Exports only an open result, and only when the context provides an export service; otherwise the
// click does nothing.
void TFrmConsultaLotacoes::BtnExportarClick() {
    if (m_qryLotacoes.ativo() && m_contexto.exportacao)
        m_contexto.exportacao->exportar(m_qryLotacoes);
}

}  // namespace rh::assignments
