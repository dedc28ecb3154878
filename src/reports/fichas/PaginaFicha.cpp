/*
 * Shared pieces for the registration sheets. novaFicha creates an A4 landscape report, opens the
 * head-office unit for the session's unit and fills the page heading through
 * CabecalhoFicha::montar, sizing the band to the height it returns. rodapeDataHora adds the print
 * timestamp to the page footer; quadro and estiloFicha build a single-field box and the sheets'
 * text style, which shrinks text to fit.
 */
#include "reports/fichas/PaginaFicha.h"

#include "nucleo/ContextoJanela.h"
#include "nucleo/Sessao.h"
#include "nucleo/TDM.h"
#include "platform/db/Dataset.h"
#include "platform/relatorio/Banda.h"
#include "platform/relatorio/ItemImagem.h"
#include "platform/relatorio/ItemSistema.h"
#include "platform/relatorio/ItemTexto.h"
#include "platform/relatorio/Relatorio.h"

namespace rh::reports {

using namespace relatorio;

namespace {

// An empty string when the dataset is closed, has no rows or lacks the column, so that heading
// line prints blank.
QString valorDe(db::Dataset& d, const char* nome) {
    if (!d.ativo() || d.vazio()) return {};
    const db::Campo* c = d.procurarCampo(QString::fromLatin1(nome));
    return c ? c->valor().toString() : QString();
}

}  // namespace

// The text column is centred between the logo and an equal empty margin on the right (width =
// largura − 2x). The lines add up to 25.1 mm, or 28.5 mm with the fax line; the return value is
// the larger of that and the logo's height, plus 1.5 mm.
double CabecalhoFicha::montar(Banda& banda, double largura, db::Dataset& unidadeSede) const {
    auto& logo = banda.adicionar<ItemImagem>(
        QRectF(0, 0, nucleo::TDM::larguraLogotipoMm, nucleo::TDM::alturaLogotipoMm));
    logo.setAjuste(AjusteImagem::Esticar);
    logo.setImagem(logotipo);

    const double x = nucleo::TDM::larguraLogotipoMm + 2;
    const double w = largura - 2 * x;
    double y = 0;
    // Captures y by reference, so each call stacks its line below the previous one.
    const auto linha = [&](const QString& texto, double pontos, bool negrito, double altura) {
        EstiloTexto e;
        e.tamanho = pontos;
        e.negrito = negrito;
        e.alinhamento = Alinhamento::Centro;
        e.encolheParaCaber = true;
        auto& t = banda.adicionar<ItemTexto>(QRectF(x, y, w, altura), texto);
        t.setEstilo(e);
        y += altura;
    };
    linha(valorDe(unidadeSede, "NOMEMINISTERIO"), 9, true, 4.2);
    linha(valorDe(unidadeSede, "NOMESECRETARIA"), 8, true, 4);
    linha(valorDe(unidadeSede, "NOME"), 8, true, 4);
    linha(valorDe(unidadeSede, "ENDERECO"), 6.5, false, 3.4);
    if (comFaxUrl) linha(valorDe(unidadeSede, "FAX_URL"), 6.5, false, 3.4);
    linha(tituloDepartamento, 8, true, 4);
    linha(titulo, 11, true, 5.5);
    return std::max(y, nucleo::TDM::alturaLogotipoMm) + 1.5;
}

std::unique_ptr<Relatorio> novaFicha(nucleo::ContextoJanela& contexto, const QString& nome,
                                     bool comFaxUrl) {
    auto relatorio = std::make_unique<Relatorio>();
    Relatorio& r = *relatorio;
    r.setNome(nome);
    r.pagina().setTamanho(TamanhoPapel::A4);
    r.pagina().setOrientacao(Orientacao::Paisagem);
    r.pagina().setMargens({6.35, 6.35, 5.0, 5.0});
    nucleo::TDM& dm = contexto.dm;
    // Called before the heading reads dm.QryUnidadeSEDE.
    dm.abrirUnidadeSede(contexto.sessao.CodUnidade);
    Banda& cabecalho = r.cabecalhoPagina();
    cabecalho.setAjuste(AjusteAltura::Fixa);
    CabecalhoFicha dados{dm.logotipo(), contexto.configuracao.textos.tituloDepartamento,
                         QStringLiteral("FICHA CADASTRAL")};
    dados.comFaxUrl = comFaxUrl;
    cabecalho.setAltura(dados.montar(cabecalho, r.pagina().larguraUtilMm(), dm.QryUnidadeSEDE));
    return relatorio;
}

void rodapeDataHora(Relatorio& relatorio) {
    const double largura = relatorio.pagina().larguraUtilMm();
    Banda& rodape = relatorio.rodapePagina();
    rodape.setAltura(5);
    // The print timestamp sits right-aligned in the last 60 mm of the footer.
    auto& momento = rodape.adicionar<ItemSistema>(QRectF(largura - 60, 1, 60, 4),
                                                  ValorSistema::DataHoraImpressao);
    momento.setEstilo(estiloFicha(7, false, Alinhamento::Direita));
}

Quadro quadro(const char* rotulo, const char* campo, double peso, const QString& formato) {
    // The caption is read as UTF-8 (it has accents) and the field name as Latin-1.
    return {QString::fromUtf8(rotulo), {QString::fromLatin1(campo)}, peso, formato};
}

EstiloTexto estiloFicha(double pontos, bool negrito, Alinhamento alinhamento) {
    EstiloTexto e;
    e.tamanho = pontos;
    e.negrito = negrito;
    e.alinhamento = alinhamento;
    e.encolheParaCaber = true;
    return e;
}

}  // namespace rh::reports
