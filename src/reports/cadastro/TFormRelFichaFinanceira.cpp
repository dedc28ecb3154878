/*
 * Builds a legal-size landscape card that starts a new page for each servant's registration
 * number. A fixed-height detail band holds six caption and value pairs on two rows. The
 * constructor sets the statement and points ppReport at the owned card. Printing is routed to
 * imprimirDireto instead of the base class's printing.
 */
#include "reports/cadastro/TFormRelFichaFinanceira.h"

#include "platform/relatorio/ExibicaoRelatorio.h"
#include "platform/relatorio/Grupo.h"
#include "platform/relatorio/ItemCampo.h"
#include "platform/relatorio/ItemTexto.h"
#include "platform/relatorio/Relatorio.h"

namespace rh::reports {

using namespace relatorio;

const QString TFormRelFichaFinanceira::kSqlBase = QStringLiteral(
    "select NOME, NUMMATRIC, DTADMISSAO, FONERES, CARGAHORARIA,CATEGORIASERVIDOR "
    "from vork_vw_servidores where 0 = 0");

namespace {

// The heading of the card: captions and values on the lines the card leaves
// blank for them, 10 mm below the top margin.
std::unique_ptr<Relatorio> fichaFinanceira() {
    auto r = std::make_unique<Relatorio>();
    r->setNome(QStringLiteral("Ficha Financeira"));
    r->pagina().setTamanho(TamanhoPapel::Oficio);
    r->pagina().setOrientacao(Orientacao::Paisagem);
    r->pagina().setMargens({12, 12, 10, 10});
    // One card per servant.
    Grupo& servidor =
        r->adicionarGrupo(QStringLiteral("GrupoServidor"), QStringLiteral("NUMMATRIC"));
    // A new page for each NUMMATRIC value gives every servant a card of their own.
    servidor.setNovaPagina(true);
    Banda& det = r->detalhe();
    det.setAltura(24);
    // The fixed height of 24 holds both rows: the second row starts at y 10 and its items are 5
    // tall, ending at 15.
    det.setAjuste(AjusteAltura::Fixa);
    EstiloTexto rotulo;
    rotulo.familia = QStringLiteral("Arial");
    rotulo.tamanho = 9;
    rotulo.negrito = true;
    EstiloTexto valor = rotulo;
    valor.negrito = false;
    valor.tamanho = 10;
    // par puts the bold caption at x and the value field right after it, at x plus the caption
    // width. For example, at x 170 with a caption 24 wide, the value starts at 194 and, being 30
    // wide, ends at 224, before the next pair at 230.
    const auto par = [&](double x, double y, double largRotulo, const QString& legenda,
                         const QString& campo, double largValor, const QString& formato = {}) {
        det.adicionar<ItemTexto>(QRectF(x, y, largRotulo, 5), legenda).setEstilo(rotulo);
        auto& item = det.adicionar<ItemCampo>(QRectF(x + largRotulo, y, largValor, 5), campo);
        item.setEstilo(valor);
        item.setFormato(formato);
    };
    par(0, 2, 16, QStringLiteral("NOME2:"), QStringLiteral("NOME"), 150);
    par(170, 2, 24, QStringLiteral("MATRÍCULA:"), QStringLiteral("NUMMATRIC"), 30);
    // The admission date is shown as day/month/year.
    par(230, 2, 40, QStringLiteral("DATA DE ADMISSÃO:"), QStringLiteral("DTADMISSAO"), 25,
        QStringLiteral("dd/mm/yyyy"));
    par(0, 10, 16, QStringLiteral("CARGO:"), QStringLiteral("CATEGORIASERVIDOR"), 150);
    par(170, 10, 14, QStringLiteral("FONE:"), QStringLiteral("FONERES"), 40);
    par(230, 10, 34, QStringLiteral("CARGA HORÁRIA:"), QStringLiteral("CARGAHORARIA"), 60);
    return r;
}

}  // namespace

TFormRelFichaFinanceira::TFormRelFichaFinanceira(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterRelatorio(contexto, parent), m_ficha(fichaFinanceira()) {
    setWindowTitle(QStringLiteral("Ficha Financeira"));
    resize(537, 425);
    Query.defineSql(kSqlBase);
    // ppReport points at a report owned by m_ficha, which lasts as long as the window.
    ppReport = m_ficha.get();
}

TFormRelFichaFinanceira::~TFormRelFichaFinanceira() = default;

void TFormRelFichaFinanceira::imprimirRelatorio(Relatorio& relatorio) {
    // Overrides the base class's printing of the chosen report and sends it straight to
    // imprimirDireto.
    imprimirDireto(relatorio);
}

}  // namespace rh::reports
