/*
 * Builds the workload count window: a grouped COUNT(*) over the servants view and a layout that
 * nests category groups inside campus groups, sums QTD in each footer and again in a grand total.
 * The constructor fixes the statement, hides the ordering choice and sets GroupBy and OrderBy
 * once. executar prepares the layout only when printing, then hands the run to
 * TMasterRelatorio::executar.
 */
#include "reports/cadastro/TFormRelCargaHoraria.h"

#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"

namespace rh::reports {

// The where 0=0 gives the filter's conditions, each starting with AND, a clause to extend.
const QString TFormRelCargaHoraria::kSqlBase = QStringLiteral(
    "select UNIDADE, CATEGORIASERVIDOR, CARGAHORARIA, COUNT(*) as QTD from "
    "vork_vw_servidores where 0=0");

namespace {

using Peca = PecaFaixa;

std::unique_ptr<MolduraRelatorio> relatorioCarga() {
    OpcoesMoldura o;
    o.nome = QStringLiteral("RELATÓRIO DE FUNCIONÁRIOS POR  CARGA HORÁRIA");
    o.tamanhoFonte = 8;
    o.legendaCategoria = false;
    o.colunas = {
        ColunaMoldura::de(QStringLiteral("Carga Horária"), QStringLiteral("CARGAHORARIA"), 60),
        ColunaMoldura::de(QStringLiteral("Quantidade"), QStringLiteral("QTD"), 25, {},
                          relatorio::Alinhamento::Direita)};
    // The campus name is printed in capitals in the group head.
    Peca unidade = Peca::campo(QStringLiteral("UNIDADE"), 120);
    unidade.maiusculas = true;
    // Campus is the outer group and category the inner one, the same order as OrderBy, so each
    // campus and each of its categories arrives as one unbroken run of rows. The category footer
    // shows the sum of QTD followed by the category name.
    o.grupos = {
        {QStringLiteral("GrupoUnidade"),
         QStringLiteral("UNIDADE"),
         {Peca::texto(QStringLiteral("Unidade:"), 15), unidade},
         {Peca::texto(QStringLiteral("TOTAL POR UNIDADE:"), 60),
          Peca::soma(QStringLiteral("QTD"), 25)},
         false,
         false},
        {QStringLiteral("GrupoCategoria"),
         QStringLiteral("CATEGORIASERVIDOR"),
         {Peca::texto(QStringLiteral("Categoria:"), 17),
          Peca::campo(QStringLiteral("CATEGORIASERVIDOR"), 100)},
         {Peca::texto(QStringLiteral("Total: "), 12), Peca::soma(QStringLiteral("QTD"), 15),
          Peca::campo(QStringLiteral("CATEGORIASERVIDOR"), 100, false)},
         false,
         false},
    };
    // Summing QTD over every row gives the number of servants in the whole result.
    o.sumario = {Peca::texto(QStringLiteral("TOTAL GERAL:"), 60),
                 Peca::soma(QStringLiteral("QTD"), 25)};
    return std::make_unique<MolduraRelatorio>(o);
}

}  // namespace

TFormRelCargaHoraria::TFormRelCargaHoraria(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterRelatorio(contexto, parent), m_moldura(relatorioCarga()) {
    setWindowTitle(QStringLiteral("Relatório de Carga Horária"));
    resize(523, 430);
    Query.defineSql(kSqlBase);
    // The counts are ordered by campus, category and workload alone.
    ocultarOrdem();
    // All three non-aggregated columns are grouped, so QTD counts the servants of each campus,
    // category and workload combination.
    GroupBy = QStringLiteral(
        " group by UNIDADE, CATEGORIASERVIDOR, CARGAHORARIA\n"
        "/* ORDER BY NUMMATRIC */");
    const db::Dialeto& dialeto = Query.conexao().dialeto();
    OrderBy = dialeto.ordemAlfabetica(QStringLiteral("UNIDADE")) + QStringLiteral(", ") +
              dialeto.ordemAlfabetica(QStringLiteral("CATEGORIASERVIDOR")) +
              QStringLiteral(", CARGAHORARIA");
}

TFormRelCargaHoraria::~TFormRelCargaHoraria() = default;

void TFormRelCargaHoraria::executar(Destino destino) {
    // Other destinations go to the base run with the layout left as it is.
    if (destino == Destino::Imprimir)
        prepararMoldura(*m_moldura, QStringLiteral("RELATÓRIO DE FUNCIONÁRIOS POR  CARGA HORÁRIA"));
    TMasterRelatorio::executar(destino);
}

}  // namespace rh::reports
