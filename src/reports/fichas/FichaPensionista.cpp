/*
 * Prints the registration sheet of one pensioner, chosen by code. sql() selects the pensioner's
 * row with the marital status description and the names of the founding servant and the health
 * plan. imprimir opens that statement with the code and warns and stops when it finds nothing.
 * Otherwise it builds the report with montar, shows or exports it, closes the dataset and returns
 * the result of the display. montar lays out one fixed-height detail band of labelled box rows and
 * a date-and-time foot.
 */
#include "reports/fichas/FichaPensionista.h"

#include "nucleo/ContextoJanela.h"
#include "nucleo/Sessao.h"
#include "nucleo/TDM.h"
#include "platform/db/Dataset.h"
#include "platform/relatorio/ExibicaoRelatorio.h"
#include "platform/relatorio/FonteDataset.h"
#include "platform/relatorio/ItemSistema.h"
#include "platform/relatorio/QuadrosFormulario.h"
#include "platform/relatorio/Relatorio.h"
#include "platform/ui/Dialogos.h"
#include "reports/fichas/PaginaFicha.h"

namespace rh::reports {

using namespace relatorio;

namespace {

// Every row of boxes on this sheet has this height.
constexpr double kAlturaLinha = 11.0;  // mm, each row of boxes
const QString kData = QStringLiteral("dd/mm/yyyy");

}  // namespace

// The left joins keep the pensioner's row when CODUSUARIO or CODPLANOSAUDE has no match;
// INSTITUIDOR_PENSAO or NOMEPLANO then print blank.
QString FichaPensionista::sql() {
    return QStringLiteral(
        "select RP.*, VORK_FuncEstadoCivil(RP.ESTADOCIVIL) AS ESTADOCIVIL_DESC, EU.NOME AS "
        "INSTITUIDOR_PENSAO, RPL.NOMEPLANO from RECH_PENSIONISTAS RP LEFT JOIN VORK_USUARIOS EU "
        "ON RP.CODUSUARIO = EU.CODUSUARIO LEFT JOIN RECH_PLANOSSAUDE RPL ON RP.CODPLANOSAUDE = "
        "RPL.CODPLANOSAUDE where RP.CODPENSIONISTA = :CODPENSIONISTA");
}

FichaPensionista::FichaPensionista(nucleo::ContextoJanela& contexto) : m_contexto(contexto) {}

std::unique_ptr<Relatorio> FichaPensionista::montar() const {
    // No group is added: the statement returns at most the one pensioner with that code.
    auto relatorio = novaFicha(m_contexto, QStringLiteral("Ficha Cadastral do Pensionista"));
    Relatorio& r = *relatorio;
    const double largura = r.pagina().larguraUtilMm();

    Banda& detalhe = r.detalhe();
    detalhe.setAjuste(AjusteAltura::Fixa);
    // The boxes start at the top-left corner of the detail band and span the usable page width;
    // each call to linha places its row below the previous one.
    QuadrosFormulario f(detalhe, 0, 0, largura);
    // The table holds no mother's name and no voter card issue date: the
    // sheet leaves those labels out rather than print empty boxes, and the
    // district is captioned as what it is.
    f.linha({quadro("NOME PENSIONISTA:", "NOME", 5), quadro("MATRÍCULA:", "NUMMATRIC", 1.2),
             quadro("INÍCIO DO BENEFÍCIO:", "DTINIBENEFICIO", 1.4, kData),
             quadro("SITUAÇÃO:", "SITUACAO", 1.2)},
            kAlturaLinha);
    f.linha({quadro("TIPO DE PENSÃO:", "TIPOPENSAO", 1),
             quadro("GRAU DE PARENTESCO:", "GRAUPARENTESCO", 1)},
            kAlturaLinha);
    // One box alone takes the whole row for the founding servant's name.
    f.linha({quadro("INSTITUIDOR DE PENSÃO:", "INSTITUIDOR_PENSAO", 1)}, kAlturaLinha);
    f.linha(
        {quadro("NATURALIDADE", "CIDADENASC", 2.5), quadro("UF:", "ESTADONASC", 0.5),
         quadro("DATA DE NASCIMENTO", "DTNASC", 1.3, kData), quadro("ENDEREÇO", "ENDERECO", 4.5)},
        kAlturaLinha);
    f.linha({quadro("BAIRRO:", "BAIRRO", 2), quadro("CIDADE:", "CIDADE", 2),
             quadro("UF:", "ESTADO", 0.5), quadro("CEP:", "CEP", 1),
             quadro("FONE:", "FONERES", 1.3), quadro("CELULAR:", "CELULAR", 1.3)},
            kAlturaLinha);
    f.linha({quadro("CPF:", "CPF", 1.3), quadro("CARTEIRA DE IDENTIDADE:", "IDENTIDADE", 1.7),
             quadro("DATA DA EXPEDIÇÃO:", "DTEMISSAO", 1.3, kData),
             quadro("ORGÃO EXPEDIDOR:", "ORGAOEMISSOR", 1.4),
             quadro("TÍTULO DE ELEITOR:", "TITELEITOR", 1.5), quadro("ZONA:", "ZONAELEITORAL", 0.6),
             quadro("SEÇÃO:", "SECAOELEITORAL", 0.6)},
            kAlturaLinha);
    f.linha({quadro("ESTADO CIVIL", "ESTADOCIVIL_DESC", 1), quadro("EMAIL:", "EMAIL", 2)},
            kAlturaLinha);
    f.linha({quadro("TÉRMINO DO BENEFÍCIO:", "DTFINBENEFICIO", 1, kData),
             quadro("MOTIVO:", "MOTIVO", 1.5), quadro("PLANO DE SAÚDE", "NOMEPLANO", 2)},
            kAlturaLinha);
    // The detail height is where the last row of boxes ends.
    detalhe.setAltura(f.topo());

    rodapeDataHora(r);
    return relatorio;
}

bool FichaPensionista::imprimir(qlonglong codPensionista, QWidget* pai, const QString& arquivoPdf) {
    nucleo::TDM& dm = m_contexto.dm;
    db::Dataset ficha(dm.ADOConnecOracle());
    ficha.defineSql(sql());
    ficha.defineParametro(QStringLiteral("CODPENSIONISTA"), codPensionista);
    ficha.abrir();
    // No row means no pensioner with that code: the warning is shown and nothing is printed.
    if (ficha.vazio()) {
        m_contexto.dialogos.aviso(QStringLiteral("PENSIONISTA NÃO ENCONTRADO"));
        return false;
    }

    const std::unique_ptr<Relatorio> relatorio = montar();
    FonteDataset fonte(ficha);
    ExibicaoRelatorio exibicao(m_contexto.dialogos, m_contexto.executor,
                               m_contexto.configuracao.textos.pastaExportacao);
    exibicao.defineArquivoPdf(arquivoPdf);
    // The dataset is closed only after the display returns, because the document is generated from
    // its rows.
    const bool ok = exibicao.mostrar(gerarDocumento(*relatorio, fonte), relatorio->nome(), pai);
    ficha.fechar();
    return ok;
}

}  // namespace rh::reports
