/*
 * Draws the campus heading into a band. The logo box is stretched at the left, and five text rows
 * read from the campus dataset are centred in a column with equal margins on both sides. The
 * returned offset lets the caller place its next item below both.
 */
#include "assignments/consultas/CabecalhoUnidade.h"

#include "nucleo/ContextoJanela.h"
#include "platform/relatorio/Banda.h"
#include "platform/relatorio/ItemImagem.h"
#include "platform/relatorio/ItemTexto.h"

namespace rh::assignments {

using namespace relatorio;

double adicionarCabecalhoUnidade(nucleo::ContextoJanela& contexto, Banda& banda, double largura) {
    nucleo::TDM& dm = contexto.dm;
    // The dataset is opened only when it is closed, so an already open one is used as it stands.
    if (!dm.QryUnidadeSEDE.ativo()) dm.abrirUnidadeSede(contexto.sessao.CodUnidade);
    auto campo = [&](const char* nome) {
        db::Dataset& sede = dm.QryUnidadeSEDE;
        // A campus with no row, or a field the dataset lacks, prints an empty line.
        if (sede.vazio()) return QString();
        const db::Campo* c = sede.procurarCampo(QString::fromLatin1(nome));
        return c ? c->valor().toString() : QString();
    };
    // 0.1667 inch from the left, the data module's logo size.
    auto& logo = banda.adicionar<ItemImagem>(
        QRectF(4.234, 0, nucleo::TDM::larguraLogotipoMm, nucleo::TDM::alturaLogotipoMm),
        dm.logotipo());
    logo.setAjuste(AjusteImagem::Esticar);
    const double x = nucleo::TDM::larguraLogotipoMm + 6;
    // The text column leaves the logo's width plus 6 mm on both sides, so it centres on the band
    // rather than on the space right of the logo.
    const double w = largura - 2 * x;
    struct Linha {
        const char* campo;
        double tamanho;
        bool negrito;
    };
    const Linha linhas[] = {{"NOMEMINISTERIO", 9, true},
                            {"NOMESECRETARIA", 8, true},
                            {"NOME", 8, true},
                            {"ENDERECO", 6.5, false},
                            {"FAX_URL", 6.5, false}};
    double y = 0.5;
    for (const Linha& l : linhas) {
        EstiloTexto e;
        e.tamanho = l.tamanho;
        e.negrito = l.negrito;
        e.alinhamento = Alinhamento::Centro;
        banda.adicionar<ItemTexto>(QRectF(x, y, w, 4.4), campo(l.campo)).setEstilo(e);
        y += 4.5;
    }
    // Rows are 4.4 mm high and placed every 4.5 mm from 0.5, so five rows end at 23 mm. A logo
    // shorter than that gives 24; a taller one gives its own height plus 1.
    return std::max(y, nucleo::TDM::alturaLogotipoMm) + 1;
}

}  // namespace rh::assignments
