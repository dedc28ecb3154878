/*
 * Lays out an organisation heading inside a report band and fills it in later. montar must be
 * called first: it creates the logo item and five text items and keeps pointers to them.
 * aplicarLogotipo and aplicarUnidadeSede then write into those items. The five field names in
 * kCampos match the five text lines by index.
 */
#include "reports/declaracoes/CabecalhoOrganizacao.h"

#include "nucleo/TDM.h"
#include "platform/db/Dataset.h"
#include "platform/relatorio/Banda.h"
#include "platform/relatorio/ItemImagem.h"
#include "platform/relatorio/ItemTexto.h"

namespace rh::reports {

using namespace relatorio;

namespace {
const char* const kCampos[] = {"NOMEMINISTERIO", "NOMESECRETARIA", "NOME", "ENDERECO", "FAX_URL"};
constexpr double kAlturaLinha = 4.6;
}  // namespace

double CabecalhoOrganizacao::montar(Banda& banda, double largura) {
    m_logotipo = &banda.adicionar<ItemImagem>(
        QRectF(4.23, 0, nucleo::TDM::larguraLogotipoMm, nucleo::TDM::alturaLogotipoMm));
    m_logotipo->setAjuste(AjusteImagem::Esticar);
    // Text starts 2 to the right of the logo. Subtracting the same offset on the right keeps the
    // centred lines centred on the band: for a band 190 wide, w = 190 − 2x.
    const double x = 4.23 + nucleo::TDM::larguraLogotipoMm + 2;
    const double w = largura - 2 * x;
    EstiloTexto e;
    e.familia = QStringLiteral("Arial");
    e.tamanho = 9;
    e.negrito = true;
    e.alinhamento = Alinhamento::Centro;
    // The address may take two lines.
    const double alturas[] = {kAlturaLinha, kAlturaLinha, kAlturaLinha, 2 * kAlturaLinha - 1.5,
                              kAlturaLinha};
    // With these heights y goes from 1 to 1 + 3×4.6 + 7.7 + 4.6 = 27.1. The returned height is the
    // larger of that and the logo height, plus 2.
    double y = 1;
    for (int i = 0; i < 5; ++i) {
        m_linhas[i] = &banda.adicionar<ItemTexto>(QRectF(x, y, w, alturas[i]));
        EstiloTexto estilo = e;
        if (i >= 3) {
            estilo.tamanho = 7;
            estilo.quebraLinha = QuebraLinha::Sim;
        }
        m_linhas[i]->setEstilo(estilo);
        y += alturas[i];
    }
    return std::max(nucleo::TDM::alturaLogotipoMm, y) + 2;
}

void CabecalhoOrganizacao::aplicarLogotipo(const QImage& logotipo) {
    m_logotipo->setImagem(logotipo);
}

void CabecalhoOrganizacao::aplicarUnidadeSede(db::Dataset& unidadeSede) {
    // Without an active, non-empty dataset every line is blanked; a field missing from the row
    // blanks just its own line.
    const bool temLinha = unidadeSede.ativo() && !unidadeSede.vazio();
    for (int i = 0; i < 5; ++i) {
        const db::Campo* c =
            temLinha ? unidadeSede.procurarCampo(QString::fromLatin1(kCampos[i])) : nullptr;
        m_linhas[i]->setTexto(c ? c->valor().toString() : QString());
    }
}

}  // namespace rh::reports
