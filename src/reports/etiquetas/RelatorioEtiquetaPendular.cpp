/*
 * Builds the pendular labels report and moves its items while it runs. The constructor places two
 * name fields and thirteen rotated character boxes in the detail band, records their design left
 * edges, and hooks two events. The report's start event resets positions, fonts and the label
 * counter. Each label's before-print event fills the boxes, sets the tops for that label and
 * shifts every item at column starts. Positions are kept in screen units (1/96 inch) and turned
 * into millimetres only when they are written to an item.
 */
#include "reports/etiquetas/RelatorioEtiquetaPendular.h"

#include <cmath>

#include "platform/relatorio/Eventos.h"
#include "platform/relatorio/ItemCampo.h"
#include "platform/relatorio/Unidades.h"
#include "reports/etiquetas/FolhasEtiquetas.h"
#include "reports/etiquetas/RelatoriosEtiquetasNome.h"

namespace rh::reports {

using namespace relatorio;

namespace {

// Items take and return millimetres, while the constants and LayoutPendular use screen units; mm
// converts units to millimetres and unidades converts back.
double mm(double unidades) {
    return Unidades::mmDePixels96(unidades);
}
double unidades(double milimetros) {
    return Unidades::pixels96DeMm(milimetros);
}

// These are design sizes and tops in screen units, converted with mm() when items are created.
constexpr int kLarguraNome = 145, kAlturaNome = 33;
constexpr int kTopoNome1 = 24, kTopoNome2 = 83, kTopoCaixas = 59;
constexpr int kLarguraCaixa = 16, kAlturaCaixa = 8;
// The boxes' font is 13 units high: 9.75 points.
constexpr double kPontosCaixa = 13 * 72.0 / 96.0;

// Labels 6 to 8 of each column of eight stand lower.
bool etiquetaBaixa(int contador) {
    // The counter runs 1..32 over four columns of eight, and (contador - 1) % 8 gives the place
    // 0..7 in a column. Places 5 to 7 are low: contador 14 gives 13 % 8 = 5, so it is low, while
    // contador 13 gives 4, so it is not.
    return (contador - 1) % 8 >= 5;
}

}  // namespace

RelatorioEtiquetaPendular::RelatorioEtiquetaPendular() {
    m_relatorio.setNome(QStringLiteral("Imprime Etiqueta Pendular"));
    folha(Folha::Pendular).aplicar(m_relatorio);
    Banda& etiqueta = m_relatorio.detalhe();

    EstiloTexto nome;
    nome.familia = QStringLiteral("Tahoma");
    nome.tamanho = 9;
    // Adds a NOME field at the shared name left and the given top, in Tahoma 9, wrapping inside
    // its fixed box.
    const auto texto = [&](const char* campo, int topo) {
        auto& item = etiqueta.adicionar<ItemCampo>(
            QRectF(mm(kEsquerdaNome), mm(topo), mm(kLarguraNome), mm(kAlturaNome)),
            QString::fromLatin1(campo));
        item.setEstilo(nome);
        manterNaCaixa(item);
        return &item;
    };
    m_itens[0] = texto("NOME", kTopoNome1);
    m_itens[0]->setNome(QStringLiteral("QRDBText1"));
    m_itens[1] = texto("NOME", kTopoNome2);
    m_itens[1]->setNome(QStringLiteral("QRDBText2"));

    EstiloTexto letra;
    letra.familia = QStringLiteral("Courier New");
    letra.tamanho = kPontosCaixa;
    letra.negrito = true;
    letra.rotacao = Rotacao::Graus90;
    // Box i stands at 8 + (i - 1) * 12 units, so box 13 starts at 152. It is stored at m_itens[i +
    // 1], after the two names, and caixa(i) reads the same slot.
    for (int i = 1; i <= kCaixas; ++i) {
        const int esquerda = kEsquerdaCaixa1 + (i - 1) * kPassoCaixas;
        auto& caixa = etiqueta.adicionar<ItemTexto>(
            QRectF(mm(esquerda), mm(kTopoCaixas), mm(kLarguraCaixa), mm(kAlturaCaixa)));
        caixa.setNome(QStringLiteral("qralNome%1").arg(i));
        caixa.setEstilo(letra);
        m_itens[std::size_t(i) + 1] = &caixa;
    }
    // The design lefts are saved once so that each run restarts from them and not from positions a
    // previous run shifted.
    for (std::size_t i = 0; i < m_itens.size(); ++i)
        m_esquerdasProjeto[i] = unidades(m_itens[i]->retangulo().left());

    // The start hook resets state before any label prints, so a preview and a later print begin
    // identically.
    m_relatorio.setAoIniciar([this] { iniciarExecucao(); });
    etiqueta.setAntesImprimir([this](EventoBanda& e) { antesDaEtiqueta(e); });
}

void RelatorioEtiquetaPendular::defineLayout(const LayoutPendular& layout) {
    m_layout = layout;
    // Only the top margin is replaced; the other margins stay as the Pendular sheet set them.
    Margens margens = m_relatorio.pagina().margens();
    margens.superior = layout.margemSuperior;
    m_relatorio.pagina().setMargens(margens);
}

void RelatorioEtiquetaPendular::iniciarExecucao() {
    // Each item goes back to its design left plus the layout shift; for example a box designed at
    // 8 units with a shift of 2 starts at 10.
    for (std::size_t i = 0; i < m_itens.size(); ++i)
        m_itens[i]->setEsquerda(mm(m_esquerdasProjeto[i] + m_layout.deslocamentoEsquerda));
    // This is read after the reset and becomes the reference the first label of each page compares
    // against.
    m_esquerdaCaixa1 = unidades(caixa(1).retangulo().left());
    m_contador = 1;
    for (int i = 1; i <= kCaixas; ++i) {
        caixa(i).estilo().familia = QStringLiteral("Courier New");
        caixa(i).estilo().negrito = true;
        caixa(i).estilo().tamanho = kPontosCaixa;
    }
    nome1().estilo().familia = QStringLiteral("Tahoma");
    nome2().estilo().familia = QStringLiteral("Tahoma");
}

void RelatorioEtiquetaPendular::deslocar(double deslocamento) {
    for (ItemTexto* item : m_itens)
        item->setEsquerda(mm(unidades(item->retangulo().left()) + deslocamento));
}

void RelatorioEtiquetaPendular::antesDaEtiqueta(EventoBanda& evento) {
    const QString nome = evento.linha.valor(QStringLiteral("NOME")).toString();
    // Boxes 1 to 12 receive name letters 0 to 11. mid() past the end gives an empty string, so a
    // short name leaves its trailing boxes blank. Box 13 is always emptied.
    for (int i = 1; i < kCaixas; ++i) caixa(i).setTexto(nome.mid(i - 1, 1));
    caixa(kCaixas).setTexto(QString());

    // Low labels get 8 and the others get 3, which puts the last three of a column 5 units lower.
    const int d = etiquetaBaixa(m_contador) ? 8 : 3;
    // Each top is the layout line plus d: linha2 83 gives 86 units normally and 91 for a low
    // label.
    for (int i = 1; i <= kCaixas; ++i) caixa(i).setTopo(mm(m_layout.linha2 + d));
    nome1().setTopo(mm(m_layout.linha1 + d));
    nome2().setTopo(mm(m_layout.linha3 + d));

    // On the first page, box 1 still sits at the reference, so the first column moves +5. Counter
    // 9 undoes this with -5, and counter 25 moves -3. On the next page box 1 is 3 units left of
    // the reference, so +8 is applied, giving +5 again.
    if (m_contador == 1)
        deslocar(std::abs(unidades(caixa(1).retangulo().left()) - m_esquerdaCaixa1) < 0.01 ? 5 : 8);
    else if (m_contador == 9)
        deslocar(-5);
    else if (m_contador == 25)
        deslocar(-3);
    // After label 32 the counter wraps to 0, and the increment brings it back to 1 for the next
    // page.
    if (m_contador == 32) m_contador = 0;
    ++m_contador;
}

}  // namespace rh::reports
