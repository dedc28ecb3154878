/*
 * Report window listing each servant's activity payments, built on TMasterRelatorio. The
 * constructor sets the base query and adds the activity filter group. It also lays out a landscape
 * frame with exact decimal cells for hours and amounts, a group per registration number and a
 * grand-total summary. executar turns the filter's condition into Where and its parameters before
 * handing over to the base. imprimirRelatorio sums hours and amounts exactly and writes them into
 * the summary before printing. showEvent loads the activity list once, and done closes it.
 */
#include "reports/atividades/TFormRelAtivDesenv.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "nucleo/TDM.h"
#include "platform/db/ErroBanco.h"
#include "platform/relatorio/Banda.h"
#include "platform/relatorio/Grupo.h"
#include "platform/relatorio/ItemCampo.h"
#include "platform/relatorio/ItemLinha.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/ui/Dialogos.h"
#include "reports/atividades/ValoresExatos.h"
#include "reports/declaracoes/GrupoAtividade.h"

namespace rh::reports {

using namespace relatorio;

// Joins activities to their payments by CODATIVIDADE, and payments to the servants view by the
// servant's code.
const QString TFormRelAtivDesenv::kSql = QStringLiteral(
    "select VORK_VW_SERVIDORES.NOME, VORK_VW_SERVIDORES.NUMMATRIC, RA.DESCRATIVIDADE, "
    "RA.NREDITAL, RA.NRPROCESSO, RPG.QTDEHORAS, RPG.VALOR, RA.DATA from RECH_ATIVIDADES RA, "
    "RECH_PGTO_ATIVIDADES RPG, VORK_VW_SERVIDORES where VORK_VW_SERVIDORES.CODUSUARIO = "
    "RPG.CODSERVIDOR and RPG.CODATIVIDADE = RA.CODATIVIDADE");
const QString TFormRelAtivDesenv::kTitulo = QStringLiteral("RELATÓRIO DE ATIVIDADES DESENVOLVIDAS");

namespace {

// Indexes into the frame's columns, in the same order as o.colunas.
enum Coluna { Ordem, Atividade, Edital, Processo, Horas, Valor, Data };

std::unique_ptr<MolduraRelatorio> moldura() {
    OpcoesMoldura o;
    o.nome = TFormRelAtivDesenv::kTitulo;
    o.orientacao = Orientacao::Paisagem;
    o.tamanhoFonte = 8;
    o.cabecalho = CabecalhoMoldura::UnidadeSedeCompleta;
    o.legendaSituacao = QStringLiteral("Situacao: ");
    o.horaNoRodape = false;
    // ORDEM, hours and amount name no field; the hours and amount cells are filled by the
    // ItemDecimal items the constructor adds.
    o.colunas = {
        {QStringLiteral("ORDEM"), {}, 14, Alinhamento::Direita, {}, true},
        {QStringLiteral("PAGAMENTO DE CURSO/CONCURSO"), QStringLiteral("DESCRATIVIDADE"), 105},
        {QStringLiteral("EDITAL Nº"), QStringLiteral("NREDITAL"), 30},
        {QStringLiteral("PROCESSO Nº"), QStringLiteral("NRPROCESSO"), 40},
        // Hours and amounts are drawn as exact decimals (below).
        {QStringLiteral("QTDE HORAS"), {}, 22, Alinhamento::Direita},
        {QStringLiteral("VALOR"), {}, 30, Alinhamento::Direita},
        {QStringLiteral("DATA"), QStringLiteral("DATA"), 22, Alinhamento::Direita,
         QStringLiteral("dd/mm/yyyy")}};
    return std::make_unique<MolduraRelatorio>(o);
}

// Arial at the given size and weight, left-aligned unless told otherwise.
EstiloTexto estilo(double tamanho, bool negrito, Alinhamento alinhamento = Alinhamento::Esquerda) {
    EstiloTexto e;
    e.familia = QStringLiteral("Arial");
    e.tamanho = tamanho;
    e.negrito = negrito;
    e.alinhamento = alinhamento;
    return e;
}

}  // namespace

TFormRelAtivDesenv::TFormRelAtivDesenv(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterRelatorio(contexto, parent), m_moldura(moldura()) {
    setWindowTitle(QStringLiteral("Relatório de Atividades Desenvolvidas"));
    resize(555, 441);
    Query.defineSql(kSql);
    // Starting order without pensioners: name, registration, then activity.
    OrderBy = ordem(false);

    grupoFiltros().setTitle(QStringLiteral("Servidores:"));
    ocultarOrdem();
    m_atividade = new GrupoAtividade(Query.conexao(), this);
    areaExtra().addWidget(m_atividade);

    MolduraRelatorio& m = *m_moldura;
    Relatorio& r = m.relatorio();
    m.aplicarLogotipo(contexto.dm.logotipo());
    m.defineTitulo(kTitulo);
    // These point into the frame, which m_moldura owns for the window's lifetime.
    ppReport = &r;
    ppLabelCategoriaX = m.categoria();
    ppLabelSituacaoX = m.situacao();
    ppLabelSexoX = m.sexo();

    // Hours and amount of each payment, exact.
    for (const auto& [coluna, campo] : {std::pair{Horas, "QTDEHORAS"}, std::pair{Valor, "VALOR"}}) {
        // Each cell spans its column title's width and starts 0.3 below the band top, so it fits
        // the detail height.
        auto& item = r.detalhe().adicionar<ItemDecimal>(
            QRectF(m.esquerdaColuna(coluna), 0.3, m.tituloColuna(coluna).retangulo().width(),
                   MolduraRelatorio::kAlturaDetalhe - 0.3),
            QString::fromLatin1(campo));
        item.setEstilo(estilo(8, false, Alinhamento::Direita));
    }

    // One servant per group, kept on one page: a rule and the name.
    Grupo& servidor =
        r.adicionarGrupo(QStringLiteral("GrupoMatricula"), QStringLiteral("NUMMATRIC"));
    servidor.setManterJunto(true);
    Banda& cab = servidor.cabecalho();
    cab.setAltura(6);
    cab.setAjuste(AjusteAltura::Fixa);
    // Header of fixed height 6: a rule at 0.5, then the bold name from 1.2.
    cab.adicionar<ItemLinha>(QRectF(0, 0.5, m.larguraUtil(), 0), OrientacaoLinha::Horizontal, 0.2);
    cab.adicionar<ItemCampo>(QRectF(0, 1.2, m.larguraUtil(), 4.5), QStringLiteral("NOME"))
        .setEstilo(estilo(8, true));
    // A second group breaks on NOME and is also kept together; no items are added to its bands.
    Grupo& nome = r.adicionarGrupo(QStringLiteral("GrupoNome"), QStringLiteral("NOME"));
    nome.setManterJunto(true);

    // The totals of the report, summed exactly before printing.
    Banda& fim = r.sumario();
    fim.setAltura(7);
    fim.setAjuste(AjusteAltura::Fixa);
    fim.adicionar<ItemLinha>(QRectF(0, 0.5, m.larguraUtil(), 0), OrientacaoLinha::Horizontal, 0.3);
    auto& rotulo = fim.adicionar<ItemTexto>(QRectF(m.esquerdaColuna(Processo), 1.5, 40, 4.5),
                                            QStringLiteral("TOTAL GERAL:"));
    rotulo.setEstilo(estilo(8, true));
    // The totals start empty; imprimirRelatorio writes their text each time the report prints.
    m_totalHoras = &fim.adicionar<ItemTexto>(
        QRectF(m.esquerdaColuna(Horas), 1.5, m.tituloColuna(Horas).retangulo().width(), 4.5));
    m_totalValor = &fim.adicionar<ItemTexto>(
        QRectF(m.esquerdaColuna(Valor), 1.5, m.tituloColuna(Valor).retangulo().width(), 4.5));
    for (ItemTexto* total : {m_totalHoras, m_totalValor})
        total->setEstilo(estilo(8, true, Alinhamento::Direita));
}

TFormRelAtivDesenv::~TFormRelAtivDesenv() = default;

QString TFormRelAtivDesenv::ordem(bool pensionistas) const {
    const db::Dialeto& dialeto = Query.conexao().dialeto();
    // Without pensioners this gives " <alphabetical NOME>, NUMMATRIC, <alphabetical
    // DESCRATIVIDADE>".
    const QString porServidor = QLatin1Char(' ') + dialeto.ordemAlfabetica(QStringLiteral("NOME")) +
                                QStringLiteral(", NUMMATRIC");
    // The pensioners' list has no activity column to order by.
    return pensionistas ? porServidor
                        : porServidor + QStringLiteral(", ") +
                              dialeto.ordemAlfabetica(QStringLiteral("DESCRATIVIDADE"));
}

void TFormRelAtivDesenv::showEvent(QShowEvent* evento) {
    TMasterRelatorio::showEvent(evento);
    // The list loads only on the first show. The flag is set before trying, so a failed first load
    // is not retried on later shows.
    if (m_listaAberta) return;
    m_listaAberta = true;
    try {
        m_atividade->recarregarAtividades();
    } catch (const db::ErroBanco& e) {
        m_contexto.dialogos.erroDeBanco(
            QStringLiteral("Não foi possível ler a lista de atividades."), e);
    }
    comboOrdem().setEditText(QString());
}

void TFormRelAtivDesenv::executar(Destino destino) {
    // A condition carrying a message stops the run after showing it and focusing the box it names.
    const GrupoAtividade::Condicao c = m_atividade->condicao();
    if (!c.mensagem.isEmpty()) {
        m_contexto.dialogos.informacao(c.mensagem);
        if (c.foco) c.foco->setFocus();
        return;
    }
    Where = c.texto;
    ParametrosWhere = c.parametros;
    // The order is recomputed on each run, because the pensioners choice can differ between runs.
    OrderBy = ordem(pensionistas());
    prepararMoldura(*m_moldura, kTitulo);
    TMasterRelatorio::executar(destino);
}

void TFormRelAtivDesenv::imprimirRelatorio(relatorio::Relatorio& relatorio) {
    QList<numero::Decimal> totais;
    try {
        // The totals follow the order of the requested fields: hours at 0, amount at 1.
        totais = somarExato(Query, {QStringLiteral("QTDEHORAS"), QStringLiteral("VALOR")});
    } catch (const erros::Erro& e) {
        m_contexto.dialogos.falha(QStringLiteral("Não foi possível somar o relatório."), e);
        // A failed sum stops printing, leaving the total items as they were.
        return;
    }
    m_totalHoras->setTexto(totais.at(0).formatar(kFormatoDecimal));
    m_totalValor->setTexto(totais.at(1).formatar(kFormatoDecimal));
    TMasterRelatorio::imprimirRelatorio(relatorio);
}

void TFormRelAtivDesenv::done(int resultado) {
    // Closes the activity list before the base class finishes the dialog.
    m_atividade->fecharAtividades();
    TMasterRelatorio::done(resultado);
}

}  // namespace rh::reports
