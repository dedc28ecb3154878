/*
 * Prints the pensioners' registration sheet for every row of a statement the caller supplies. The
 * static builders give that statement: by registration number, by name range, or one that finds no
 * rows. imprimir opens the statement on the Oracle connection and builds the report with montar.
 * It feeds the rows through a dataset source into the preview or a PDF. Each CODPENSIONISTA opens
 * a group on a new page. The detail band has fixed boxes bound to columns and an empty dependents
 * grid. The page foot carries the organisation, the department and the print date.
 */
#include "reports/fichas/FichaCadastralPensionista.h"

#include "nucleo/ContextoJanela.h"
#include "nucleo/Sessao.h"
#include "nucleo/TDM.h"
#include "platform/db/Dataset.h"
#include "platform/relatorio/ExibicaoRelatorio.h"
#include "platform/relatorio/FonteDataset.h"
#include "platform/relatorio/ItemRetangulo.h"
#include "platform/relatorio/ItemSistema.h"
#include "platform/relatorio/ItemTexto.h"
#include "platform/relatorio/QuadrosFormulario.h"
#include "platform/relatorio/Relatorio.h"
#include "reports/fichas/PaginaFicha.h"

namespace rh::reports {

using namespace relatorio;

namespace {

// Height in mm of each row of data boxes.
constexpr double kAlturaLinha = 11.0;
// The grid is kLinhasDependentes empty rows plus one heading row, each kAlturaDependente mm high:
// 9 × 6 = 54 mm in all.
constexpr double kAlturaDependente = 6.0;
constexpr int kLinhasDependentes = 8;
const QString kData = QStringLiteral("dd/mm/yyyy");

// The statement ends with a blank so a WHERE clause can be appended directly; ESTADOCIVIL_DESC is
// the marital status description returned by a database function.
const QString kSelect = QStringLiteral(
    "select CODPENSIONISTA, NOME, NUMMATRIC, CIDADENASC, ESTADONASC, ENDERECO, DTNASC, BAIRRO, "
    "CIDADE, ESTADO, CEP, FONERES, CELULAR, CPF, IDENTIDADE, DTEMISSAO, ORGAOEMISSOR, TITELEITOR, "
    "ZONAELEITORAL, SECAOELEITORAL, VORK_FuncEstadoCivil(ESTADOCIVIL) ESTADOCIVIL_DESC, EMAIL "
    "from RECH_PENSIONISTAS ");

// One column of the hand-filled dependents grid: its heading and its width as a share of the sum
// of all weights.
struct ColunaDependente {
    const char* titulo;
    double peso;
};

// The weights add up to 18.8, so DEPENDENTE gets 4/18.8 (about 21%) of the usable width and UF
// 0.5/18.8 (under 3%).
const ColunaDependente kDependentes[] = {
    {"DEPENDENTE", 4},
    {"CPF", 1.6},
    {"MÃE DEPENDENTE", 3.5},
    {"DATA     NASCIM.", 1.3},
    {"MUNICÍPIO", 2},
    {"UF", 0.5},
    {"REGISTRO CERT.NASC.", 1.8},
    {"LIVRO", 0.8},
    {"FOLHA", 0.8},
    {"NOME       CARTORIO", 2.5},
};

}  // namespace

FichaCadastralPensionista::FichaCadastralPensionista(nucleo::ContextoJanela& contexto)
    : m_contexto(contexto) {}

// A registration number that is not a number converts to 0.
db::Comando FichaCadastralPensionista::porMatricula(const QString& matricula) {
    return {kSelect + QStringLiteral("WHERE NUMMATRIC = :NUMMATRIC"),
            {{QStringLiteral("NUMMATRIC"), matricula.trimmed().toLongLong()}}};
}

db::Comando FichaCadastralPensionista::porNome(const QString& nomeInicial, const QString& nomeFinal,
                                               const QString& ordem) {
    // As typed (names are kept as written): the final name is followed by the
    // ordinary character "%", so the names that go on after it are in the
    // range; the initial one is not, or the names going on after it with a
    // blank would sort before the range.
    return {kSelect + QStringLiteral("WHERE NOME BETWEEN :NOME_INICIAL AND :NOME_FINAL ORDER BY ") +
                ordem,
            {{QStringLiteral("NOME_INICIAL"), nomeInicial},
             {QStringLiteral("NOME_FINAL"), QString(nomeFinal + QLatin1Char('%'))}}};
}

// "WHERE 0 = 1" returns the columns of kSelect with no rows, which with emBranco set prints one
// empty sheet.
db::Comando FichaCadastralPensionista::emBranco() {
    return {kSelect + QStringLiteral("WHERE 0 = 1"), {}};
}

std::unique_ptr<Relatorio> FichaCadastralPensionista::montar() const {
    auto relatorio = novaFicha(m_contexto, QStringLiteral("Ficha Cadastral do Pensionista"), true);
    Relatorio& r = *relatorio;
    const double largura = r.pagina().larguraUtilMm();
    const auto& textos = m_contexto.configuracao.textos;

    // A group keyed on CODPENSIONISTA that starts a new page puts each pensioner on a sheet of
    // their own.
    r.adicionarGrupo(QStringLiteral("Pensionista"), QStringLiteral("CODPENSIONISTA"))
        .setNovaPagina(true);

    Banda& detalhe = r.detalhe();
    detalhe.setAjuste(AjusteAltura::Fixa);
    QuadrosFormulario f(detalhe, 0, 0, largura);
    // The table holds no mother's name nor voter card issue date: those
    // labels are left out rather than printed over empty boxes.
    f.linha({quadro("NOME PENSIONISTA:", "NOME", 5), quadro("MATRÍCULA", "NUMMATRIC", 1.2)},
            kAlturaLinha);
    // Braced initialisation of a box that shows two columns, CIDADENASC and ESTADONASC, under the
    // one label "NATURALIDADE:".
    f.linha({{QStringLiteral("NATURALIDADE:"),
              {QStringLiteral("CIDADENASC"), QStringLiteral("ESTADONASC")},
              2.5,
              {}},
             quadro("DATA DE NASCIMENTO:", "DTNASC", 1.3, kData),
             quadro("ENDEREÇO:", "ENDERECO", 4.5)},
            kAlturaLinha);
    f.linha({quadro("BAIRRO", "BAIRRO", 2), quadro("CIDADE", "CIDADE", 2),
             quadro("UF:", "ESTADO", 0.4), quadro("CEP", "CEP", 1), quadro("FONE:", "FONERES", 1.3),
             quadro("CELULAR", "CELULAR", 1.3)},
            kAlturaLinha);
    f.linha(
        {quadro("CPF:", "CPF", 1.2), quadro("CARTEIRA DE IDENTIDADE:", "IDENTIDADE", 1.6),
         quadro("DATA DA EXPEDIÇÃO:", "DTEMISSAO", 1.2, kData),
         quadro("ORIGEM:", "ORGAOEMISSOR", 1.2), quadro("TÍTULO DE ELEITOR Nº", "TITELEITOR", 1.5),
         quadro("ZONA:", "ZONAELEITORAL", 0.6), quadro("SEÇÃO:", "SECAOELEITORAL", 0.6)},
        kAlturaLinha);
    f.linha({quadro("EST.CIVIL:", "ESTADOCIVIL_DESC", 1), quadro("E-MAIL:", "EMAIL", 2)},
            kAlturaLinha);
    // A 3 mm gap separates the data boxes from the dependents grid.
    f.espaco(3);

    // The dependents are written in by hand.
    double pesos = 0;
    // Sums the weights once (18.8) so each column's width below is its share of the usable width.
    for (const auto& c : kDependentes) pesos += c.peso;
    double y = f.topo();
    // The bound is "<=", so rows 0 to kLinhasDependentes are drawn: row 0 holds the headings and
    // the other eight stay empty.
    for (int linha = 0; linha <= kLinhasDependentes; ++linha) {
        double x = 0;
        for (const auto& c : kDependentes) {
            // Widths add up to the full width, since each is largura × peso / pesos and x advances
            // by each width in turn.
            const double w = largura * c.peso / pesos;
            detalhe.adicionar<ItemRetangulo>(QRectF(x, y, w, kAlturaDependente));
            if (linha == 0) {
                EstiloTexto e;
                e.tamanho = 6.5;
                e.negrito = true;
                e.quebraLinha = QuebraLinha::Sim;
                e.encolheParaCaber = true;
                e.alinhamento = Alinhamento::Centro;
                e.alinhamentoVertical = AlinhamentoVertical::Centro;
                // The heading is inset 0.5 mm from each side and 0.3 mm from top and bottom of its
                // cell; long titles wrap or shrink to fit.
                auto& t = detalhe.adicionar<ItemTexto>(
                    QRectF(x + 0.5, y + 0.3, w - 1, kAlturaDependente - 0.6),
                    QString::fromUtf8(c.titulo));
                t.setEstilo(e);
            }
            x += w;
        }
        y += kAlturaDependente;
    }
    // The fixed detail height ends exactly where the last grid row ends.
    detalhe.setAltura(y);

    Banda& rodape = r.rodapePagina();
    rodape.setAltura(6);
    EstiloTexto e;
    e.tamanho = 7;
    e.encolheParaCaber = true;
    // The organisation line takes the width less 50 mm; the date starts 45 mm from the right edge,
    // leaving a 5 mm gap between them.
    auto& organizacao = rodape.adicionar<ItemTexto>(
        QRectF(0, 1, largura - 50, 4),
        textos.nomeOrganizacaoResumido + QStringLiteral(" - ") + textos.siglaDepartamento);
    organizacao.setEstilo(e);
    // The same 7-point style is reused for the date, only right-aligned.
    e.alinhamento = Alinhamento::Direita;
    auto& data =
        rodape.adicionar<ItemSistema>(QRectF(largura - 45, 1, 45, 4), ValorSistema::DataImpressao);
    data.setEstilo(e);
    return relatorio;
}

bool FichaCadastralPensionista::imprimir(const db::Comando& comando, bool emBranco, QWidget* pai,
                                         const QString& arquivoPdf) {
    db::Dataset pensionistas(m_contexto.dm.ADOConnecOracle());
    pensionistas.defineComando(comando);
    pensionistas.abrir();
    // With no rows and no blank sheet asked for, nothing is shown and false goes back to the
    // caller.
    if (pensionistas.vazio() && !emBranco) return false;
    const std::unique_ptr<Relatorio> relatorio = montar();
    // With emBranco the detail is printed once empty when the statement finds nothing.
    if (emBranco) relatorio->setQuandoVazio(QuandoVazio::ImprimirDetalheEmBranco);
    FonteDataset fonte(pensionistas);
    ExibicaoRelatorio exibicao(m_contexto.dialogos, m_contexto.executor,
                               m_contexto.configuracao.textos.pastaExportacao);
    exibicao.defineArquivoPdf(arquivoPdf);
    // The result of mostrar is not checked; once the rows are found the method returns true.
    exibicao.mostrar(gerarDocumento(*relatorio, fonte), relatorio->nome(), pai);
    return true;
}

}  // namespace rh::reports
