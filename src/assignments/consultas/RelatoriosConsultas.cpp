/*
 * Builds the two consultation report designs in code: the landscape head list and the portrait
 * list of servants and functions. Both start from an A4 page with 6.35 mm margins, put the campus
 * heading at the top of a fixed-height page header and end with the same page-of-total footer.
 * Positions and sizes are millimetres within a band. Each design walks a y offset down its header
 * so every item sits below the previous one, then sets the band height to match.
 */
#include "assignments/consultas/RelatoriosConsultas.h"

#include "assignments/consultas/CabecalhoUnidade.h"
#include "nucleo/ContextoJanela.h"
#include "platform/relatorio/ItemCampo.h"
#include "platform/relatorio/ItemLinha.h"
#include "platform/relatorio/ItemRetangulo.h"
#include "platform/relatorio/ItemSistema.h"
#include "platform/relatorio/ItemTexto.h"
#include "platform/relatorio/Relatorio.h"

namespace rh::assignments {

using namespace relatorio;

namespace {

constexpr double kMargem = 6.35;  // mm, every side
const QString kFormatoData = QStringLiteral("dd/mm/yyyy");

EstiloTexto estilo(double tamanho, bool negrito, Alinhamento alinhamento = Alinhamento::Esquerda) {
    EstiloTexto e;
    e.tamanho = tamanho;
    e.negrito = negrito;
    e.alinhamento = alinhamento;
    return e;
}

std::unique_ptr<Relatorio> novoRelatorio(const QString& nome, Orientacao orientacao) {
    auto r = std::make_unique<Relatorio>();
    r->setNome(nome);
    r->pagina().setTamanho(TamanhoPapel::A4);
    r->pagina().setOrientacao(orientacao);
    r->pagina().setMargens({kMargem, kMargem, kMargem, kMargem});
    return r;
}

// A fixed 5 mm footer whose page-of-total number is right-aligned in the last 30 mm of `largura`.
void rodapePaginas(Relatorio& r, double largura) {
    Banda& rod = r.rodapePagina();
    rod.setAltura(5);
    rod.setAjuste(AjusteAltura::Fixa);
    auto& pagina =
        rod.adicionar<ItemSistema>(QRectF(largura - 30, 1, 30, 4), ValorSistema::PaginaDeTotal);
    pagina.setEstilo(estilo(7, false, Alinhamento::Direita));
}

// One column of the head list: header title, dataset field, width in mm, whether title and cell
// are centred, and whether the field gets the dd/mm/yyyy format.
struct ColunaChefias {
    const char* titulo;
    const char* campo;
    double largura;
    bool centrada;
    bool data;
};

}  // namespace

std::unique_ptr<Relatorio> montarRelatorioChefias(nucleo::ContextoJanela& contexto) {
    auto r = novoRelatorio(QStringLiteral("RELAÇÃO DE CHEFIAS"), Orientacao::Paisagem);
    const double w = r->pagina().larguraUtilMm();
    Banda& cab = r->cabecalhoPagina();
    cab.setAjuste(AjusteAltura::Fixa);
    // The campus heading returns the y where it ends, and the title goes right below it.
    double y = adicionarCabecalhoUnidade(contexto, cab, w);
    cab.adicionar<ItemTexto>(QRectF(0, y, w, 5.5), QStringLiteral("RELAÇÃO DE CHEFIAS"))
        .setEstilo(estilo(11, true, Alinhamento::Centro));
    y += 6.5;

    // Laid out left to right with 0.6 mm between columns. The widths add up to 277 mm and the ten
    // gaps to 6 mm, so the last column ends at x = 283 mm.
    const ColunaChefias colunas[] = {
        {"Nome do Servidor", "NOMESERVIDOR", 62, false, false},
        {"Matrícula", "NUMMATRIC", 17, false, false},
        {"Função", "DENOMINACAO", 56, false, false},
        {"CD/FG", "CODFUNCAO", 12, true, false},
        {"Nº Portaria de Entrada", "NUMPORTARIA", 22, false, false},
        {"Data da Portaria", "DATAPORTARIA", 18, false, true},
        {"Nº Portaria de Saída", "NUMPORTARIASAIDA", 22, false, false},
        {"Data da Portaria", "DATAPORTARIASAIDA", 18, false, true},
        {"Chefia ativa", "SITUACAO_CHEFIA", 14, true, false},
        {"Data da Inclusão", "DATAINCLUSAO", 18, false, true},
        {"Data da Exclusão", "DATAEXCLUSAO", 18, false, true},
    };
    cab.adicionar<ItemLinha>(QRectF(0, y, w, 0), OrientacaoLinha::Horizontal, 0.3);
    Banda& det = r->detalhe();
    det.setAltura(4.2);
    double x = 0;
    for (const ColunaChefias& c : colunas) {
        const Alinhamento a = c.centrada ? Alinhamento::Centro : Alinhamento::Esquerda;
        EstiloTexto titulo = estilo(7, true, a);
        titulo.quebraLinha = QuebraLinha::Sim;
        // Titles wrap inside a 7 mm tall box, so two-line titles such as the portaria ones fit
        // between the two header lines.
        cab.adicionar<ItemTexto>(QRectF(x, y + 0.5, c.largura, 7), QString::fromUtf8(c.titulo))
            .setEstilo(titulo);
        EstiloTexto celula = estilo(7, false, a);
        celula.quebraLinha = QuebraLinha::Sim;
        celula.estica = true;
        // Each cell starts 0.4 mm into the 4.2 mm detail line and is 3.6 mm tall. Cells are set to
        // wrap and to `estica`, and this band is not given a fixed fit.
        auto& item =
            det.adicionar<ItemCampo>(QRectF(x, 0.4, c.largura, 3.6), QString::fromLatin1(c.campo));
        item.setEstilo(celula);
        if (c.data) item.setFormato(kFormatoData);
        x += c.largura + 0.6;
    }
    // The 7 mm titles start 0.5 mm below the old y, so the closing line sits 0.5 mm under them and
    // the band ends 1 mm after it.
    y += 8;
    cab.adicionar<ItemLinha>(QRectF(0, y, w, 0), OrientacaoLinha::Horizontal, 0.3);
    cab.setAltura(y + 1);
    rodapePaginas(*r, w);
    return r;
}

std::unique_ptr<Relatorio> montarRelatorioResponsaveis(nucleo::ContextoJanela& contexto,
                                                       OrdemResponsaveis ordem) {
    auto r = novoRelatorio(QStringLiteral("Relação de Servidores e Funções"), Orientacao::Retrato);
    const double w = r->pagina().larguraUtilMm();
    Banda& cab = r->cabecalhoPagina();
    cab.setAjuste(AjusteAltura::Fixa);
    double y = adicionarCabecalhoUnidade(contexto, cab, w);
    cab.adicionar<ItemTexto>(QRectF(0, y, w, 5), contexto.configuracao.textos.tituloDepartamento)
        .setEstilo(estilo(9, true, Alinhamento::Centro));
    cab.setAltura(y + 6);

    // The level column prints only in hierarchical order; otherwise the
    // function starts at the left edge (0.0729 inch) and takes its room.
    const bool hierarquia = ordem == OrdemResponsaveis::Hierarquia;
    const double xFuncao = hierarquia ? 15.61 : 1.85;
    struct Coluna {
        QString titulo;
        double x, largura;
        Alinhamento alinhamento;
    };
    // The x positions are fixed from the left edge. Denominação spans from xFuncao to 88 mm, so it
    // is 72.39 mm wide in hierarchical order and 86.15 mm otherwise. Portaria takes whatever is
    // left of w after 160 mm.
    const QList<Coluna> colunas = {
        {QStringLiteral("Denominação do Cargo / Função"), xFuncao, 88 - xFuncao,
         Alinhamento::Esquerda},
        {QStringLiteral("CD"), 88, 14, Alinhamento::Centro},
        {QStringLiteral("Titular do Cargo / Função"), 102, 58, Alinhamento::Esquerda},
        {QStringLiteral("Portaria Nº"), 160, w - 160, Alinhamento::Esquerda},
    };

    // The group is keyed on UNIDADEESCOLAR. Its header repeats the list title, the campus name and
    // the boxed column titles.
    Grupo& grupo =
        r->adicionarGrupo(QStringLiteral("GrupoUnidade"), QStringLiteral("UNIDADEESCOLAR"));
    Banda& g = grupo.cabecalho();
    g.setAjuste(AjusteAltura::Fixa);
    g.adicionar<ItemTexto>(QRectF(0, 1, w, 5),
                           QStringLiteral("RELAÇÃO DE SERVIDORES DETENTORES DE FUNÇÃO"))
        .setEstilo(estilo(10, true, Alinhamento::Centro));
    g.adicionar<ItemCampo>(QRectF(0, 6.5, w, 5), QStringLiteral("UNIDADEESCOLAR"))
        .setEstilo(estilo(9, true, Alinhamento::Centro));
    // The title boxes are 5 mm tall, starting at 12.5 mm below the group title (1 to 6 mm) and the
    // campus name (6.5 to 11.5 mm). That makes the band 17.5 mm tall.
    const double yTitulos = 12.5, hTitulos = 5;
    if (hierarquia) {
        g.adicionar<ItemRetangulo>(QRectF(1.85, yTitulos, 15.61 - 1.85, hTitulos));
        g.adicionar<ItemTexto>(QRectF(2.35, yTitulos + 0.8, 12.5, 4), QStringLiteral("Nível"))
            .setEstilo(estilo(7, true));
    }
    for (const Coluna& c : colunas) {
        g.adicionar<ItemRetangulo>(QRectF(c.x, yTitulos, c.largura, hTitulos));
        g.adicionar<ItemTexto>(QRectF(c.x + 0.5, yTitulos + 0.8, c.largura - 1, 4), c.titulo)
            .setEstilo(estilo(7, true, c.alinhamento));
    }
    g.setAltura(yTitulos + hTitulos);

    // Every line is a fixed 8.5 mm row of boxes drawn at the same x positions as the title boxes.
    // Fields sit 0.8 mm down, with 0.5 mm padding at each side.
    Banda& det = r->detalhe();
    const double h = 8.5;
    det.setAltura(h);
    det.setAjuste(AjusteAltura::Fixa);
    EstiloTexto celula = estilo(7, false);
    celula.quebraLinha = QuebraLinha::Sim;
    if (hierarquia) {
        det.adicionar<ItemRetangulo>(QRectF(1.85, 0, 15.61 - 1.85, h));
        det.adicionar<ItemCampo>(QRectF(2.35, 0.8, 12.5, h - 1), QStringLiteral("NIVEL"))
            .setEstilo(celula);
    }
    // Only the first three columns hold one field each; the fourth, Portaria, gets two stacked
    // fields below.
    const char* campos[] = {"DENOMINACAO", "CODFUNCAO", "NOMESERVIDOR"};
    for (int i = 0; i < 3; ++i) {
        const Coluna& c = colunas.at(i);
        det.adicionar<ItemRetangulo>(QRectF(c.x, 0, c.largura, h));
        EstiloTexto e = celula;
        e.alinhamento = c.alinhamento;
        det.adicionar<ItemCampo>(QRectF(c.x + 0.5, 0.8, c.largura - 1, h - 1),
                                 QString::fromLatin1(campos[i]))
            .setEstilo(e);
    }
    const Coluna& portaria = colunas.at(3);
    det.adicionar<ItemRetangulo>(QRectF(portaria.x, 0, portaria.largura, h));
    // The number at 0.6 mm and the date at 4.3 mm, each 3.6 mm tall, stack inside the 8.5 mm box.
    // With the suffix the cell reads the number followed by ", de", and the date goes on the line
    // under it.
    auto& numero = det.adicionar<ItemCampo>(
        QRectF(portaria.x + 0.5, 0.6, portaria.largura - 1, 3.6), QStringLiteral("NUMPORTARIA"));
    numero.setEstilo(celula);
    numero.setSufixo(QStringLiteral(", de"));
    auto& data = det.adicionar<ItemCampo>(QRectF(portaria.x + 0.5, 4.3, portaria.largura - 1, 3.6),
                                          QStringLiteral("DATAPORTARIA"));
    data.setEstilo(celula);
    data.setFormato(kFormatoData);
    rodapePaginas(*r, w);
    return r;
}

}  // namespace rh::assignments
