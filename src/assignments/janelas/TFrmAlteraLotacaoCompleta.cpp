/*
 * Moves the servants selected in a source sector to a destination sector. Choosing a campus
 * reopens that side's sector list and closes that side's assignment list, and choosing a sector
 * opens its assignments. The source grid allows several rows to be selected. GRAVAR checks the
 * session, the source list, the destination and the selection, asks for confirmation and hands the
 * selected CODLOTACAO keys to TransferenciaLotacoes in one request. Every combo slot and the save
 * run through m_protecao. After a transfer that is not refused, both grids are reopened so they
 * show where each servant now is.
 */
#include "assignments/janelas/TFrmAlteraLotacaoCompleta.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "assignments/janelas/ComandosLotacao.h"
#include "assignments/regras/ErroLotacao.h"
#include "assignments/regras/TransferenciaLotacoes.h"
#include "framework/cadastro/ConstrutorFormulario.h"
#include "nucleo/ContextoJanela.h"
#include "platform/db/ErroBanco.h"
#include "platform/ui/ComboLista.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/GradeDataset.h"

namespace rh::assignments {

using namespace mensagens;

namespace {

const QString kCodUnidade = QStringLiteral("CODUNIDADE");
const QString kCodSetor = QStringLiteral("CODSETOR");
const QString kSemOrigem = QStringLiteral("NÃO EXISTEM SERVIDORES NA ORIGEM");
const QString kConfirma = QStringLiteral("Confirma a transfência dos servidores? ");

// A date editor that starts on today's date, with a calendar popup and day/month/year display; the
// transfer date and the ordinance date both use it.
QDateEdit* criarData() {
    auto* d = new QDateEdit(QDate::currentDate());
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

}  // namespace

TFrmAlteraLotacaoCompleta::TFrmAlteraLotacaoCompleta(nucleo::ContextoJanela& contexto,
                                                     QWidget* parent)
    : TMaster(parent),
      m_contexto(contexto),
      m_qryUnidades(contexto.dm.ADOConnecOracle()),
      m_qSetores(contexto.dm.ADOConnecOracle()),
      m_qryLotacoesOrigem(contexto.dm.ADOConnecOracle()),
      m_qryUnidadesDestino(contexto.dm.ADOConnecOracle()),
      m_qSetoresDestino(contexto.dm.ADOConnecOracle()),
      m_qryLotacoesDestino(contexto.dm.ADOConnecOracle()),
      m_protecao(*this, contexto.dialogos) {
    // Set before anything runs through the protection, so the first combo choice already reports a
    // failure with this message.
    m_protecao.defineFalha(kErroNoBanco);
    setObjectName(QStringLiteral("FrmAlteraLotacaoCompleta"));
    setWindowTitle(QStringLiteral("ALTERA LOTAÇÕES"));
    // Both campus lists are read before montar binds the campus combos to them. A failure is
    // reported, but the window is still built.
    try {
        abrirUnidades(m_qryUnidades);
        abrirUnidades(m_qryUnidadesDestino);
    } catch (const db::ErroBanco& e) {
        contexto.dialogos.erroDeBanco(QStringLiteral("Não foi possível ler os campi."), e);
    }
    montar();
}

TFrmAlteraLotacaoCompleta::~TFrmAlteraLotacaoCompleta() = default;

void TFrmAlteraLotacaoCompleta::montar() {
    auto* central = new QWidget;
    setCentralWidget(central);
    framework::ConstrutorFormulario f(*central, &m_contexto.dialogos);
    auto* cabecalho = f.largo(new QLabel(QStringLiteral(
        "ESTE PROGRAMA REALIZA A MUDANÇA DE LOTAÇÃO DE TODOS OS SERVIDORES SELECIONADOS DE UM "
        "SETOR DE ORIGEM PARA UM SETOR DE DESTINO.")));
    cabecalho->setWordWrap(true);

    const auto combo = [](const char* nome) {
        auto* c = new ui::ComboLista;
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    f.grupo(QStringLiteral("SETOR DE ORIGEM"));
    m_cbUnidadeOrigem = combo("cbUnidadeOrigem");
    m_cbSetorOrigem = combo("cbSetorOrigem");
    f.linha(QStringLiteral("&Campus:"), m_cbUnidadeOrigem, QStringLiteral("&Setor:"),
            m_cbSetorOrigem);
    f.fechar();
    f.largo(new QLabel(QStringLiteral("Para selecionar, pressione CONTROL e CLICK sobre o nome.")));
    m_gradeOrigem = new ui::GradeDataset;
    m_gradeOrigem->setObjectName(QStringLiteral("gradeOrigem"));
    QList<ui::ColunaGrade> colunas;
    for (const char* c : {"NOMESERVIDOR",
                          "MATRICULA",
                          "CODLOTACAO",
                          "CODSERVIDOR",
                          "ENDERECO",
                          "BAIRRO",
                          "CIDADE",
                          "ESTADO",
                          "CEP",
                          "DTNASCIMENTO",
                          "CPF",
                          "TELEFONE",
                          "IDENTIDADE",
                          "ORGAOEMISSOR",
                          "NATURALIDADE",
                          "CODSETOR",
                          "NOMESETOR",
                          "DATAINICIO",
                          "DATAFINAL",
                          "SITUACAO",
                          "NRPORTARIA",
                          "DTPORTARIA",
                          "DTADMISSAO",
                          "RAMAL",
                          "SALA",
                          "ESTADOCIVIL",
                          "EMAIL",
                          "EMAIL_ALTERNATIVO",
                          "SITUACAO_SERVIDOR"})
        colunas << ui::ColunaGrade{QString::fromLatin1(c)};  // titled by the columns' captions
    // Multiple selection is what lets lotacoesSelecionadas return more than one assignment; the
    // hint label above tells the user to hold CONTROL.
    m_gradeOrigem->vincular(m_qryLotacoesOrigem, colunas);
    m_gradeOrigem->defineSelecao(ui::GradeDataset::Selecao::Multipla);
    f.largo(m_gradeOrigem, 1);

    f.grupo(QStringLiteral("SETOR DE DESTINO"));
    m_cbUnidadeDestino = combo("cbUnidadeDestino");
    m_cbSetorDestino = combo("cbSetorDestino");
    f.linha(QStringLiteral("C&ampus:"), m_cbUnidadeDestino, QStringLiteral("Se&tor:"),
            m_cbSetorDestino);
    // The transfer and ordinance dates start at today's date.
    m_dtTransferencia = criarData();
    m_edtPortaria = new QLineEdit;
    // The ordinance number is cut to 10 characters as typed and goes to the request as plain text.
    m_edtPortaria->setMaxLength(10);
    m_dtPortaria = criarData();
    f.linha(QStringLiteral("&Data da transferência:"), m_dtTransferencia,
            QStringLiteral("&Nr. da Portaria:"), m_edtPortaria);
    f.linha(QStringLiteral("Data:"), m_dtPortaria);
    f.fechar();
    m_gradeDestino = new ui::GradeDataset;
    m_gradeDestino->setObjectName(QStringLiteral("gradeDestino"));
    // The destination grid shows only name and registration number, enough to check who is already
    // lotated there before and after a transfer.
    m_gradeDestino->vincular(m_qryLotacoesDestino,
                             {{QStringLiteral("NOMESERVIDOR")}, {QStringLiteral("MATRICULA")}});
    f.largo(m_gradeDestino, 1);
    // A read-only session consults, it does not transfer.
    m_comandos = new ui::TabelaComandos(*this, m_protecao);
    QAction* gravar = m_comandos->adicionar(
        {.id = kGravar,
         .texto = QStringLiteral("&GRAVAR"),
         .efeito = ui::Efeito::Gravacao,
         .executar = [this] { gravarTransferencia(); },
         .habilitado = [this] { return !m_contexto.sessao.somenteConsulta(); }});
    QAction* fechar = m_comandos->adicionar(
        {.id = kFechar, .texto = QStringLiteral("&FECHAR"), .executar = [this] { close(); }});
    // Applies each command's habilitado test once, so GRAVAR starts in the state the session
    // allows.
    m_comandos->atualizar();
    // The buttons come back in the order the actions were given: GRAVAR first, FECHAR second.
    const QList<QPushButton*> botoes = f.botoes({gravar, fechar});
    m_btnGravar = botoes.at(0);
    m_btnFechar = botoes.at(1);
    // The consultation profile sees the sectors' servants but moves nobody.
    gravar->setEnabled(!m_contexto.sessao.somenteConsulta());
    resize(900, 640);

    // Both campus combos show SIGLA and hand back CODUNIDADE as their key.
    m_cbUnidadeOrigem->defineLista(m_qryUnidades, kCodUnidade, QStringLiteral("SIGLA"));
    m_cbUnidadeDestino->defineLista(m_qryUnidadesDestino, kCodUnidade, QStringLiteral("SIGLA"));
    // QComboBox::activated is emitted only when the user picks an entry, so filling or rebinding a
    // combo from code does not reload the lists.
    connect(m_cbUnidadeOrigem, &QComboBox::activated, this,
            &TFrmAlteraLotacaoCompleta::UnidadeOrigemEscolhida);
    connect(m_cbSetorOrigem, &QComboBox::activated, this,
            &TFrmAlteraLotacaoCompleta::SetorOrigemEscolhido);
    connect(m_cbUnidadeDestino, &QComboBox::activated, this,
            &TFrmAlteraLotacaoCompleta::UnidadeDestinoEscolhida);
    connect(m_cbSetorDestino, &QComboBox::activated, this,
            &TFrmAlteraLotacaoCompleta::ServidoreSetorDestino);
}

// Fills a campus list. Only profile "A" uses the shared QryUnidades query, with no parameters;
// every other profile gets a single row, the session's own campus.
void TFrmAlteraLotacaoCompleta::abrirUnidades(db::Dataset& unidades) {
    // Profile "A" sees every campus and "TODAS AS UNIDADES"; the others only
    // the session's campus.
    if (m_contexto.sessao.administrador()) {
        unidades.defineComando({m_contexto.dm.QryUnidades.sql(), {}});
    } else {
        unidades.defineComando({QStringLiteral("select CODUNIDADE, NOME, SIGLA from VORK_UNIDADES "
                                               "WHERE CODUNIDADE = :CODUNIDADE"),
                                {{kCodUnidade, m_contexto.sessao.CodUnidade}}});
    }
    unidades.abrir();
}

// Active sectors of one campus, or of all of them when the key is null or kTodasAsUnidades. For
// example, a key of 3 adds "AND CODUNIDADE=:CODUNIDADE" with the parameter 3. The null test comes
// first, so toInt is never called on a null key.
void TFrmAlteraLotacaoCompleta::abrirSetores(db::Dataset& setores, const QVariant& codUnidade) {
    const bool todas = codUnidade.isNull() || codUnidade.toInt() == kTodasAsUnidades;
    db::Comando comando;
    comando.sql = QStringLiteral("SELECT * FROM VORK_VW_SETORES\nWHERE SITUACAO='ATIVO'\n");
    if (!todas) {
        comando.sql += QStringLiteral("AND CODUNIDADE=:CODUNIDADE\n");
        comando.parametros.insert(kCodUnidade, codUnidade.toInt());
    }
    // Sorted by DESCRICAO2, the column the sector combos display; the dialect supplies the
    // alphabetical ordering expression.
    comando.sql += QStringLiteral("ORDER BY ") +
                   setores.conexao().dialeto().ordemAlfabetica(QStringLiteral("DESCRICAO2"));
    setores.defineComando(comando);
    setores.abrir();
}

// Assignments of one sector whose servant status is 'A' or 'T'. They are ordered by sector name,
// then servant name, then start date, so a servant with several assignments shows them oldest
// first. A null key becomes 0.
void TFrmAlteraLotacaoCompleta::abrirLotacoes(db::Dataset& lotacoes, const QVariant& codSetor) {
    const db::Dialeto& d = lotacoes.conexao().dialeto();
    lotacoes.defineComando(
        {QStringLiteral("select * from RECH_VW_LOTACOES WHERE CODSETOR = :CODSETOR AND "
                        "SITUACAO_SERVIDOR IN ('A','T') ORDER BY ") +
             d.ordemAlfabetica(QStringLiteral("NOMESETOR")) + QStringLiteral(", ") +
             d.ordemAlfabetica(QStringLiteral("NOMESERVIDOR")) + QStringLiteral(", DATAINICIO"),
         {{kCodSetor, codSetor.toLongLong()}}});
    lotacoes.abrir();
}

// The sector combo is bound to m_qSetores only the first time; later choices just reopen the same
// dataset. The source assignments are closed because the sector they belong to may not be on the
// new campus.
void TFrmAlteraLotacaoCompleta::UnidadeOrigemEscolhida() {
    m_protecao.executar([this] {
        abrirSetores(m_qSetores, m_cbUnidadeOrigem->chave());
        if (m_cbSetorOrigem->lista() != &m_qSetores)
            m_cbSetorOrigem->defineLista(m_qSetores, kCodSetor, QStringLiteral("DESCRICAO2"));
        m_qryLotacoesOrigem.fechar();
    });
}

void TFrmAlteraLotacaoCompleta::SetorOrigemEscolhido() {
    m_protecao.executar([this] { abrirLotacoes(m_qryLotacoesOrigem, m_cbSetorOrigem->chave()); });
}

// Mirror of UnidadeOrigemEscolhida for the destination side, using its own datasets so the two
// sides never share a list.
void TFrmAlteraLotacaoCompleta::UnidadeDestinoEscolhida() {
    m_protecao.executar([this] {
        abrirSetores(m_qSetoresDestino, m_cbUnidadeDestino->chave());
        if (m_cbSetorDestino->lista() != &m_qSetoresDestino)
            m_cbSetorDestino->defineLista(m_qSetoresDestino, kCodSetor,
                                          QStringLiteral("DESCRICAO2"));
        m_qryLotacoesDestino.fechar();
    });
}

void TFrmAlteraLotacaoCompleta::ServidoreSetorDestino() {
    m_protecao.executar([this] { abrirLotacoes(m_qryLotacoesDestino, m_cbSetorDestino->chave()); });
}

// Empty when the grid has no selection model yet.
QList<qlonglong> TFrmAlteraLotacaoCompleta::lotacoesSelecionadas() const {
    QList<qlonglong> codigos;
    if (!m_gradeOrigem->selectionModel()) return codigos;
    // The column index is looked up once by name, so the order of the view's columns does not
    // matter.
    const int campo = m_qryLotacoesOrigem.campo(QStringLiteral("CODLOTACAO")).indice();
    // Rows selected, in the order of the list (not the order of the clicks).
    for (int linha : m_gradeOrigem->linhasSelecionadas())
        if (m_gradeOrigem->selectionModel()->isRowSelected(linha, {}))
            codigos << m_qryLotacoesOrigem.valorNaLinha(linha, campo).toLongLong();
    return codigos;
}

void TFrmAlteraLotacaoCompleta::BtnGravarClick() {
    // Run as the button would, but also when it is disabled: the command
    // itself refuses a read-only session.
    m_protecao.executar([this] { gravarTransferencia(); });
    // Re-applies the habilitado tests after the save, whatever its outcome.
    m_comandos->atualizar();
}

// Each check shows its own message and returns before anything is written. The order is: read-only
// session, then no open or empty source list, then no destination sector, then no selected row,
// and finally the user's confirmation.
void TFrmAlteraLotacaoCompleta::gravarTransferencia() {
    if (m_contexto.sessao.somenteConsulta()) {
        m_contexto.dialogos.aviso(kTransferenciaSomenteConsulta);
        return;
    }
    if (!m_qryLotacoesOrigem.ativo() || m_qryLotacoesOrigem.vazio()) {
        m_contexto.dialogos.informacao(kSemOrigem);
        return;
    }
    const QVariant setorDestino = m_cbSetorDestino->chave();
    if (setorDestino.isNull()) {
        m_contexto.dialogos.informacao(kDestinoNaoSelecionado);
        return;
    }
    const QList<qlonglong> selecionadas = lotacoesSelecionadas();
    if (selecionadas.isEmpty()) {
        m_contexto.dialogos.informacao(kNenhumSelecionado);
        return;
    }
    if (!m_contexto.dialogos.confirmar(kConfirma, QStringLiteral("Confirmação"))) return;

    PedidoTransferencia pedido;
    pedido.lotacoes.assign(selecionadas.begin(), selecionadas.end());
    pedido.codSetorDestino = setorDestino.toLongLong();
    const QVariant unidade = m_cbUnidadeDestino->chave();
    // With no destination campus chosen, the request carries kTodasAsUnidades as the unit.
    pedido.codUnidadeDestino = unidade.isNull() ? kTodasAsUnidades : unidade.toInt();
    pedido.data = m_dtTransferencia->date();
    pedido.nrPortaria = m_edtPortaria->text();
    pedido.dtPortaria = m_dtPortaria->date();
    try {
        // A new TransferenciaLotacoes on the Oracle connection for each save. The count of moved
        // servants decides between an information and a warning; both show the result's own
        // message.
        const ResultadoTransferencia resultado =
            TransferenciaLotacoes(m_contexto.dm.ADOConnecOracle()).transferir(pedido);
        // What moved and what did not; a warning when nobody moved.
        if (resultado.transferidos > 0)
            m_contexto.dialogos.informacao(resultado.mensagem());
        else
            m_contexto.dialogos.aviso(resultado.mensagem());
    } catch (const ErroLotacao& recusa) {
        // A refusal by the rules is shown as information, and the grids are left as they were,
        // since nothing moved.
        m_contexto.dialogos.informacao(recusa.mensagem());
        return;
    }
    // A database failure above reached the protected action: nothing was
    // transferred, the transaction was rolled back whole.
    m_qryLotacoesDestino.reabrir();
    m_qryLotacoesOrigem.reabrir();
}

// Closes the campus list and both assignment lists before the base class handles the close.
void TFrmAlteraLotacaoCompleta::closeEvent(QCloseEvent* evento) {
    m_qryUnidades.fechar();
    m_qryLotacoesOrigem.fechar();
    m_qryLotacoesDestino.fechar();
    TMaster::closeEvent(evento);
}

}  // namespace rh::assignments
