/*
 * Builds and prints the report of servants paid under each administrative process. The constructor
 * lays out the frame once: an exact-decimal hours column in the detail, a kept-together group
 * headed by each NRPROCESSO, and a summary whose total text is filled in later. executar clears
 * the order box and prepares the frame before handing over to the base class. imprimirRelatorio
 * first sums the hours of every row of Query exactly, writes that total into the summary item, and
 * only then lets the base class print.
 */
#include "reports/atividades/TFormRelProcessosAtividades.h"

#include <QComboBox>
#include <QGroupBox>

#include "nucleo/TDM.h"
#include "platform/relatorio/Banda.h"
#include "platform/relatorio/Grupo.h"
#include "platform/relatorio/ItemCampo.h"
#include "platform/relatorio/ItemLinha.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/ui/Dialogos.h"
#include "reports/atividades/ValoresExatos.h"

namespace rh::reports {

using namespace relatorio;

// The joins sit in the WHERE clause, so filter conditions that start with AND can follow directly
// after it.
const QString TFormRelProcessosAtividades::kSql = QStringLiteral(
    "select RA.NRPROCESSO, VORK_VW_SERVIDORES.NUMMATRIC, VORK_VW_SERVIDORES.NOME, RP.QTDEHORAS "
    "from VORK_VW_SERVIDORES, RECH_PGTO_ATIVIDADES RP, RECH_ATIVIDADES RA where "
    "VORK_VW_SERVIDORES.codusuario = RP.CODSERVIDOR and RP.CODATIVIDADE = RA.CODATIVIDADE");

namespace {

// Indices into the frame's columns, in the order moldura() declares them: Nome 0, Matrícula 1,
// Horas 2.
enum Coluna { Nome, Matricula, Horas };

std::unique_ptr<MolduraRelatorio> moldura() {
    OpcoesMoldura o;
    o.nome = QStringLiteral("Relatório de Processos de Atividades");
    o.legendasFiltro = false;
    o.tamanhoFonte = 8;
    o.cabecalho = CabecalhoMoldura::UnidadeSedeCompleta;
    o.horaNoRodape = false;
    o.colunas = {{QStringLiteral("Nome"), QStringLiteral("NOME"), 120},
                 {QStringLiteral("Matrícula"), QStringLiteral("NUMMATRIC"), 30},
                 // Drawn as an exact decimal (below).
                 {QStringLiteral("Qtd.Horas"), {}, 25, Alinhamento::Direita}};
    return std::make_unique<MolduraRelatorio>(o);
}

// Arial 8 for every item of this report; only weight and alignment vary.
EstiloTexto estilo(bool negrito, Alinhamento alinhamento = Alinhamento::Esquerda) {
    EstiloTexto e;
    e.familia = QStringLiteral("Arial");
    e.tamanho = 8;
    e.negrito = negrito;
    e.alinhamento = alinhamento;
    return e;
}

}  // namespace

TFormRelProcessosAtividades::TFormRelProcessosAtividades(nucleo::ContextoJanela& contexto,
                                                         QWidget* parent)
    : TMasterRelatorio(contexto, parent), m_moldura(moldura()) {
    setWindowTitle(QStringLiteral("Relatório de Processos de Atividades"));
    resize(535, 300);
    Query.defineSql(kSql);
    const db::Dialeto& dialeto = Query.conexao().dialeto();
    // NRPROCESSO leads the order so each process's rows come together, which the group on
    // NRPROCESSO needs to print one header per process; within a process, rows go by name and then
    // matriculation.
    OrderBy = QStringLiteral("NRPROCESSO, ") + dialeto.ordemAlfabetica(QStringLiteral("NOME")) +
              QStringLiteral(", NUMMATRIC");
    grupoFiltros().setVisible(false);
    // With no order text, the filter's name or matriculation ordering does not apply and OrderBy
    // above is the whole ORDER BY.
    comboOrdem().setEditText(QString());

    MolduraRelatorio& m = *m_moldura;
    Relatorio& r = m.relatorio();
    m.aplicarLogotipo(contexto.dm.logotipo());
    // ppReport points into the report that m_moldura owns, so it is valid only as long as this
    // window lives.
    ppReport = &r;

    const double w = m.larguraUtil();
    // The hours sit under their title, with the same left edge and width. They start 0.3 below the
    // band top, so the height shrinks by the same 0.3.
    auto& horas = r.detalhe().adicionar<ItemDecimal>(
        QRectF(m.esquerdaColuna(Horas), 0.3, m.tituloColuna(Horas).retangulo().width(),
               MolduraRelatorio::kAlturaDetalhe - 0.3),
        QStringLiteral("QTDEHORAS"));
    horas.setEstilo(estilo(false, Alinhamento::Direita));

    // Each process kept on one page: its number in bold over a rule.
    Grupo& processo =
        r.adicionarGrupo(QStringLiteral("GrupoProcesso"), QStringLiteral("NRPROCESSO"));
    processo.setManterJunto(true);
    Banda& cab = processo.cabecalho();
    // A fixed 6.5 fits the 4.5-high texts starting at 1 (ending at 5.5) and the rule at 6.
    cab.setAltura(6.5);
    cab.setAjuste(AjusteAltura::Fixa);
    cab.adicionar<ItemTexto>(QRectF(0, 1, 22, 4.5), QStringLiteral("Nr. Processo:"))
        .setEstilo(estilo(true));
    cab.adicionar<ItemCampo>(QRectF(22, 1, w - 22, 4.5), QStringLiteral("NRPROCESSO"))
        .setEstilo(estilo(true));
    cab.adicionar<ItemLinha>(QRectF(0, 6, w, 0), OrientacaoLinha::Horizontal, 0.2);

    // The hours of the whole report, summed exactly before printing.
    Banda& fim = r.sumario();
    fim.setAltura(7);
    fim.setAjuste(AjusteAltura::Fixa);
    fim.adicionar<ItemLinha>(QRectF(0, 0.5, w, 0), OrientacaoLinha::Horizontal, 0.3);
    fim.adicionar<ItemTexto>(QRectF(m.esquerdaColuna(Matricula), 1.5, 30, 4.5),
                             QStringLiteral("TOTAL GERAL:"))
        .setEstilo(estilo(true));
    // The pointer is kept so the text can be set at print time; the band owns the item.
    m_totalHoras = &fim.adicionar<ItemTexto>(
        QRectF(m.esquerdaColuna(Horas), 1.5, m.tituloColuna(Horas).retangulo().width(), 4.5));
    m_totalHoras->setEstilo(estilo(true, Alinhamento::Direita));
}

TFormRelProcessosAtividades::~TFormRelProcessosAtividades() = default;

void TFormRelProcessosAtividades::executar(Destino destino) {
    // The order is the report's own, whatever the hidden order box held.
    comboOrdem().setEditText(QString());
    prepararMoldura(*m_moldura, QString());
    TMasterRelatorio::executar(destino);
}

void TFormRelProcessosAtividades::imprimirRelatorio(relatorio::Relatorio& relatorio) {
    // The sum runs over the rows Query already holds, before any page is drawn. An error while
    // summing shows a message, and nothing is printed.
    QList<numero::Decimal> totais;
    try {
        totais = somarExato(Query, {QStringLiteral("QTDEHORAS")});
    } catch (const erros::Erro& e) {
        m_contexto.dialogos.falha(QStringLiteral("Não foi possível somar o relatório."), e);
        return;
    }
    // at(0) is the single field asked for. somarExato left the dataset on its first row, so
    // printing starts from the top.
    m_totalHoras->setTexto(totais.at(0).formatar(kFormatoDecimal));
    TMasterRelatorio::imprimirRelatorio(relatorio);
}

}  // namespace rh::reports
