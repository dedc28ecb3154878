/*
 * Builds the re-registration form once, in the constructor, with the layout fixed by the audience
 * given there. The constructor prepares a dependents query keyed by :CODUSUARIO, then montar lays
 * out the page heading, a "Pessoa" group that starts a new page per NUMMATRIC with the letter
 * above and the signature and receipt block below, and the detail band with the person's boxes.
 * For retired people a subreport in the detail reopens that one query for each row; pensioners get
 * four numbered blank lines instead. definirCarta fills the letter item that montar created, so
 * the same letter heads every person's page.
 */
#include "reports/fichas/FormularioRecadastramento.h"

#include "nucleo/ContextoJanela.h"
#include "nucleo/TDM.h"
#include "platform/db/Dataset.h"
#include "platform/relatorio/FonteDataset.h"
#include "platform/relatorio/ItemAgregado.h"
#include "platform/relatorio/ItemCampo.h"
#include "platform/relatorio/ItemImagem.h"
#include "platform/relatorio/ItemLinha.h"
#include "platform/relatorio/ItemRetangulo.h"
#include "platform/relatorio/ItemSubRelatorio.h"
#include "platform/relatorio/ItemTexto.h"
#include "platform/relatorio/ItemTextoRico.h"
#include "platform/relatorio/Linha.h"
#include "platform/relatorio/QuadrosFormulario.h"
#include "platform/relatorio/Relatorio.h"
#include "reports/fichas/PaginaFicha.h"

namespace rh::reports {

using namespace relatorio;

namespace {

// Every box row is 8 mm tall, and the photo box is four rows tall (4 × 8 = 32 mm).
constexpr double kAlturaLinha = 8.0;
constexpr double kAlturaDependente = 5.0;
constexpr double kFoto = 30.0;  // the photo box's width (mm); its height is four rows
// Format given to every date box on the form.
const QString kData = QStringLiteral("dd/mm/yyyy");

// A captioned box with no field, left for the person to fill in by hand; peso is its share of the
// row's width.
Quadro vazio(const char* rotulo, double peso) {
    return {QString::fromUtf8(rotulo), {}, peso, {}};
}

// Adds a text item to the band and applies the style, returning the item so callers can adjust it
// further.
ItemTexto& texto(Banda& banda, const QRectF& mm, const QString& conteudo, const EstiloTexto& e) {
    auto& t = banda.adicionar<ItemTexto>(mm, conteudo);
    t.setEstilo(e);
    return t;
}

// The dependents' columns: caption lines, field, share of the width.
struct ColunaDependente {
    const char* titulo1;
    const char* titulo2;
    const char* campo;
    double peso;
    const char* formato;
};
// The weights add up to 9, so the name takes 5/9 of the width left after the number column.
const ColunaDependente kColunas[] = {
    {"Nome:", "", "NOMEDEPENDENTE", 5, ""},
    {"Parentesco:", "", "GRAUPARENTESCO", 1.4, ""},
    {"Data de", "nascimento:", "DATANASCIMENTO", 1.4, "dd/mm/yyyy"},
    {"Dependente", "no IR?", "DEPIMPOSTORENDA", 1.2, ""},
};

}  // namespace

// m_dependentes must be built before m_fonteDependentes, which reads from it; the header declares
// them in that order, so the initializers run in that order.
FormularioRecadastramento::FormularioRecadastramento(nucleo::ContextoJanela& contexto,
                                                     Publico publico)
    : m_contexto(contexto),
      m_publico(publico),
      m_relatorio(std::make_unique<Relatorio>()),
      m_dependentes(std::make_unique<db::Dataset>(contexto.dm.ADOConnecOracle())),
      m_fonteDependentes(std::make_unique<FonteDataset>(*m_dependentes)) {
    // Dependents come oldest first; the :CODUSUARIO parameter is bound again for each person by
    // the subreport in montar.
    m_dependentes->defineSql(QStringLiteral(
        "select ED.NOMEDEPENDENTE, ED.GRAUPARENTESCO, ED.DATANASCIMENTO, ED.DEPIMPOSTORENDA from "
        "VORK_DEPENDENTES ED WHERE ED.CODSERVIDOR = :CODUSUARIO ORDER BY ED.DATANASCIMENTO"));
    // montar runs last because it needs m_relatorio, m_dependentes and m_fonteDependentes to exist
    // already.
    montar();
}

FormularioRecadastramento::~FormularioRecadastramento() = default;

// m_carta is set by montar during construction, so it is not null here.
void FormularioRecadastramento::definirCarta(const QString& html) {
    m_carta->setHtml(html);
}

void FormularioRecadastramento::montar() {
    const bool aposentados = m_publico == Publico::Aposentados;
    const auto& t = m_contexto.configuracao.textos;
    Relatorio& r = *m_relatorio;
    r.setNome(aposentados ? QStringLiteral("Recadastramento de Aposentados")
                          : QStringLiteral("Recadastramento de Pensionistas"));
    r.pagina().setTamanho(TamanhoPapel::A4);
    r.pagina().setOrientacao(Orientacao::Retrato);
    r.pagina().setMargens({12.0, 12.0, 8.0, 8.0});
    // With no rows the detail still prints once with its captions and empty values, giving the
    // blank form.
    r.setQuandoVazio(QuandoVazio::ImprimirDetalheEmBranco);
    // Every horizontal position below is derived from this usable width.
    const double w = r.pagina().larguraUtilMm();

    // Heading: the logo and the organisation.
    Banda& cab = r.cabecalhoPagina();
    cab.setAjuste(AjusteAltura::Fixa);
    // The logo is drawn at 80% of the standard logo size.
    auto& logo = cab.adicionar<ItemImagem>(
        QRectF(0, 0, nucleo::TDM::larguraLogotipoMm * 0.8, nucleo::TDM::alturaLogotipoMm * 0.8),
        m_contexto.dm.logotipo());
    logo.setAjuste(AjusteImagem::Esticar);
    // The heading text starts 2 mm right of the scaled logo and takes the rest of the width.
    const double x = nucleo::TDM::larguraLogotipoMm * 0.8 + 2;
    const double wt = w - x;
    double y = 0;
    // Five lines of 3.8 mm each, so y ends at 19 mm.
    for (const auto& [linha, pontos, negrito] :
         {std::tuple{QStringLiteral("MINISTÉRIO DA EDUCAÇÃO"), 9.0, true},
          std::tuple{QStringLiteral("SECRETARIA DE EDUCAÇÃO PROFISSIONAL E TECNOLÓGICA"), 8.0,
                     true},
          std::tuple{t.nomeOrganizacao, 8.0, true}, std::tuple{t.enderecoOrganizacao, 7.0, false},
          std::tuple{t.faxOrganizacao, 7.0, false}}) {
        texto(cab, QRectF(x, y, wt, 3.8), linha, estiloFicha(pontos, negrito, Alinhamento::Centro));
        y += 3.8;
    }
    // The band is as tall as the taller of the text (19 mm) and the scaled logo, plus 2 mm.
    cab.setAltura(std::max(y, nucleo::TDM::alturaLogotipoMm * 0.8) + 2);

    // One person a page, the letter first.
    Grupo& pessoa = r.adicionarGrupo(QStringLiteral("Pessoa"), QStringLiteral("NUMMATRIC"));
    pessoa.setNovaPagina(true);
    Banda& carta = pessoa.cabecalho();
    // Kept so definirCarta can set the HTML later; the item is created inside the band.
    m_carta = &carta.adicionar<ItemTextoRico>(QRectF(0, 0, w, 10));
    m_carta->estiloPadrao().familia = QStringLiteral("Tahoma");
    m_carta->estiloPadrao().tamanho = 10;
    carta.setAltura(12);
    r.adicionarGrupo(QStringLiteral("Nome"), QStringLiteral("NOME"));

    // The person's data beside the photo box.
    Banda& detalhe = r.detalhe();
    detalhe.setAjuste(AjusteAltura::Fixa);
    // Photo box against the right edge; its caption sits at 2 × 8 − 2 = 14 mm, near the box's
    // middle.
    detalhe.adicionar<ItemRetangulo>(QRectF(w - kFoto, 0, kFoto, 4 * kAlturaLinha));
    texto(detalhe, QRectF(w - kFoto, 2 * kAlturaLinha - 2, kFoto, 4), QStringLiteral("Foto 3x4"),
          estiloFicha(8, false, Alinhamento::Centro));
    // The first rows stop 2 mm short of the photo box; for retired people their four rows take 4 ×
    // 8 = 32 mm, the photo box's height.
    QuadrosFormulario f(detalhe, 0, 0, w - kFoto - 2);
    f.setEstiloValor(estiloFicha(8.5, false));
    f.linha({quadro("Nome:", "NOME", 1)}, kAlturaLinha);
    if (aposentados) f.linha({quadro("Filiação:", "FILIACAO", 1)}, kAlturaLinha);
    f.linha({quadro("Matrícula Siape nº:", "NUMMATRIC", 1.2),
             quadro("Data de nascimento:", "DTNASC", 1, kData), quadro("Sexo:", "SEXO", 1)},
            kAlturaLinha);
    if (aposentados)
        f.linha({quadro("Estado Civil:", "ESTADOCIVIL", 1.3),
                 quadro("Tipo Sanguíneo:", "TIPOSANGUINEO", 1)},
                kAlturaLinha);
    else  // the pensioners' table keeps the code; the statement gives its description
        f.linha({quadro("Estado Civil:", "ESTADOCIVIL_DESC", 1)}, kAlturaLinha);
    // Continues below f's last row, now across the whole width.
    QuadrosFormulario g(detalhe, 0, f.topo(), w);
    g.setEstiloValor(estiloFicha(8.5, false));
    if (aposentados)
        g.linha({quadro("Título de Eleitor nº:", "TITELEITOR", 1.4),
                 quadro("Cidade de Expedição:", "CIDADEELEITORAL", 1.5),
                 quadro("Zona:", "ZONAELEITORAL", 0.5), quadro("Seção:", "SECAOELEITORAL", 0.5),
                 quadro("Expedido em:", "DTEMISTITELEITORAL", 1, kData)},
                kAlturaLinha);
    else
        g.linha({quadro("Título de Eleitor nº:", "TITELEITOR", 1.4),
                 quadro("Zona:", "ZONAELEITORAL", 0.5), quadro("Seção:", "SECAOELEITORAL", 0.5)},
                kAlturaLinha);
    g.linha({quadro("CPF:", "CPF", 1), quadro("Carteira de Identidade nº:", "IDENTIDADE", 1.3),
             quadro("Órgão Expedidor:", "ORGAOEMISSOR", 1),
             quadro("Data de expedição:", "DTEMISSAO", 1, kData)},
            kAlturaLinha);
    g.linha({quadro("Endereço:", "ENDERECO", 3), quadro("Bairro:", "BAIRRO", 1.5)}, kAlturaLinha);
    // The phone box shows two fields, FONERES and CELULAR, in one box.
    g.linha({quadro("Cidade:", "CIDADE", 2),
             quadro("UF:", "ESTADO", 0.4),
             quadro("CEP:", "CEP", 0.9),
             {QStringLiteral("Telefone(s):"),
              {QStringLiteral("FONERES"), QStringLiteral("CELULAR")},
              2,
              {}}},
            kAlturaLinha);
    if (aposentados) {
        g.linha({quadro("Banco nº:", "BANCO", 1), quadro("Agência nº:", "AGENCIA", 1),
                 quadro("Conta corrente nº:", "CONTA", 1.3)},
                kAlturaLinha);
        g.linha({quadro("Email no QOZ:", "EMAIL", 1),
                 quadro("Email alternativo:", "EMAIL_ALTERNATIVO", 1)},
                kAlturaLinha);
    }
    g.espaco(2);
    g.titulo(QStringLiteral("ATUALIZAÇÃO DE ENDEREÇO (Caso se faça necessário):"), 5,
             estiloFicha(8.5, true));
    // The empty address boxes reuse the weights of the address rows above (3/1.5 and 2/0.4/0.9/2),
    // so they line up.
    g.linha({vazio("Endereço:", 3), vazio("Bairro:", 1.5)}, kAlturaLinha);
    g.linha({vazio("Cidade:", 2), vazio("UF:", 0.4), vazio("CEP:", 0.9), vazio("Telefone(s):", 2)},
            kAlturaLinha);
    g.espaco(2);
    g.titulo(QStringLiteral("ATUALIZAÇÃO DE DEPENDENTES:"), 5, estiloFicha(8.5, true));

    // The dependents' captions, then their lines.
    double pesos = 0;
    for (const auto& c : kColunas) pesos += c.peso;
    // A 6 mm column before the dependents' columns holds the line numbers.
    const double numero = 6;
    double topo = g.topo();
    double xc = numero;
    for (const auto& c : kColunas) {
        // Example: the name column is (w − 6) × 5 / 9 wide; the value loop below uses the same
        // formula, so values sit under their captions.
        const double wc = (w - numero) * c.peso / pesos;
        texto(detalhe, QRectF(xc, topo, wc, 3.4), QString::fromUtf8(c.titulo1),
              estiloFicha(7.5, true));
        texto(detalhe, QRectF(xc, topo + 3.4, wc, 3.4), QString::fromUtf8(c.titulo2),
              estiloFicha(7.5, true));
        xc += wc;
    }
    // Two caption lines of 3.4 mm (6.8 mm) plus a small gap.
    topo += 7.5;
    if (aposentados) {
        // A zero-height subreport at topo; its source callback runs for each person row and
        // rebinds the one shared dependents query.
        auto& sub = detalhe.adicionar<ItemSubRelatorio>(
            QRectF(0, topo, w, 0), [this](const Linha& servidor) -> FonteDados* {
                // Closed before the parameter changes and opened again, so each person reads only
                // the dependents whose CODSERVIDOR matches their CODUSUARIO.
                m_dependentes->fechar();
                m_dependentes->defineParametro(QStringLiteral("CODUSUARIO"),
                                               servidor.valor(QStringLiteral("CODUSUARIO")));
                m_dependentes->abrir();
                return m_fonteDependentes.get();
            });
        Banda& linha = sub.relatorio().detalhe();
        linha.setAjuste(AjusteAltura::Fixa);
        linha.setAltura(kAlturaDependente);
        // A count item with a "-" suffix, right-aligned in the 5 mm before the columns, numbering
        // each dependent line like the pensioners' "1-" labels.
        auto& ordem = linha.adicionar<ItemAgregado>(QRectF(0, 0.5, numero - 1, 4),
                                                    TipoAgregado::Contagem, QString());
        ordem.setEstilo(estiloFicha(8, false, Alinhamento::Direita));
        ordem.setSufixo(QStringLiteral("-"));
        xc = numero;
        for (const auto& c : kColunas) {
            const double wc = (w - numero) * c.peso / pesos;
            // Each value is 1 mm narrower than its column and its underline 1.5 mm narrower, drawn
            // 0.3 mm above the line's 5 mm bottom.
            auto& v = linha.adicionar<ItemCampo>(QRectF(xc, 0.5, wc - 1, 4),
                                                 QString::fromLatin1(c.campo));
            v.setEstilo(estiloFicha(8, false));
            v.setFormato(QString::fromLatin1(c.formato));
            linha.adicionar<ItemLinha>(QRectF(xc, kAlturaDependente - 0.3, wc - 1.5, 0));
            xc += wc;
        }
    } else {
        // Pensioners get four numbered, underlined blank lines, 5 mm each, so topo grows by 20 mm.
        for (int i = 1; i <= 4; ++i) {
            texto(detalhe, QRectF(0, topo + 0.5, numero - 1, 4), QStringLiteral("%1-").arg(i),
                  estiloFicha(8, false, Alinhamento::Direita));
            detalhe.adicionar<ItemLinha>(
                QRectF(numero, topo + kAlturaDependente - 0.3, w - numero, 0));
            topo += kAlturaDependente;
        }
    }
    // For retired people topo is where the subreport begins; for pensioners it is below the fourth
    // blank line.
    detalhe.setAltura(topo + 2);

    // Signature and receipt, after the person's dependents.
    Banda& fim = pessoa.rodape();
    fim.setAjuste(AjusteAltura::Fixa);
    double yf = 4;
    const EstiloTexto normal = estiloFicha(8.5, false), forte = estiloFicha(8.5, true);
    texto(fim, QRectF(0, yf, 90, 4.5), QStringLiteral("Local e Data:"), normal);
    fim.adicionar<ItemLinha>(QRectF(22, yf + 4, 68, 0));
    fim.adicionar<ItemLinha>(QRectF(w - 95, yf + 4, 95, 0));
    texto(fim, QRectF(w - 95, yf + 4.5, 95, 4),
          aposentados
              ? QStringLiteral("Assinatura do aposentado ou Representante Legal")
              : QStringLiteral("Assinatura do aposentado/pensionista ou Representante Legal"),
          estiloFicha(7.5, false, Alinhamento::Centro));
    // The receipt box runs from 16 mm to 46 mm, 30 mm tall.
    yf += 12;
    fim.adicionar<ItemRetangulo>(QRectF(0, yf, w, 30));
    texto(fim, QRectF(2, yf + 1, w - 4, 4.5), QStringLiteral("DADOS DA ATUALIZAÇÃO:"), forte);
    texto(fim, QRectF(2, yf + 8, 28, 4.5), QStringLiteral("Recebido no(a):"), normal);
    fim.adicionar<ItemLinha>(QRectF(30, yf + 12, 80, 0));
    texto(fim, QRectF(30, yf + 12.5, 80, 3.5), QStringLiteral("(Nome do Órgão)"),
          estiloFicha(7, false, Alinhamento::Centro));
    texto(fim, QRectF(2, yf + 18, 10, 4.5), QStringLiteral("Por:"), normal);
    fim.adicionar<ItemLinha>(QRectF(12, yf + 22, 98, 0));
    texto(fim, QRectF(12, yf + 22.5, 98, 3.5),
          QStringLiteral("(Assinatura/carimbo do(a) servidor(a))"),
          estiloFicha(7, false, Alinhamento::Centro));
    texto(fim, QRectF(w - 70, yf + 18, 68, 4.5), QStringLiteral("Em, _______ / _______ / _______."),
          normal);
    // The note on new dependents goes 2 mm below the box, at 48 mm, so the footer is 53 mm tall.
    yf += 32;
    texto(fim, QRectF(0, yf, w, 4),
          QStringLiteral(
              "* Para a inclusão de novos dependentes, anexar cópia do R.G. ou Certidão de "
              "Nascimento."),
          estiloFicha(7.5, false));
    fim.setAltura(yf + 5);
}

}  // namespace rh::reports
