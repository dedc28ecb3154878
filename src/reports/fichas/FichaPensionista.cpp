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
#include "reports/fichas/CabecalhoFicha.h"

namespace rh::reports {

using namespace relatorio;

namespace {

constexpr double kAlturaLinha = 11.0;  // mm, each row of boxes
const QString kData = QStringLiteral("dd/mm/yyyy");

Quadro q(const char* rotulo, const char* campo, double peso, const QString& formato = {}) {
    return {QString::fromUtf8(rotulo), {QString::fromLatin1(campo)}, peso, formato};
}

}  // namespace

QString FichaPensionista::sql() {
    return QStringLiteral(
        "select RP.*, VORK_FuncEstadoCivil(RP.ESTADOCIVIL) AS ESTADOCIVIL_DESC, EU.NOME AS "
        "INSTITUIDOR_PENSAO, RPL.NOMEPLANO from RECH_PENSIONISTAS RP LEFT JOIN VORK_USUARIOS EU "
        "ON RP.CODUSUARIO = EU.CODUSUARIO LEFT JOIN RECH_PLANOSSAUDE RPL ON RP.CODPLANOSAUDE = "
        "RPL.CODPLANOSAUDE where RP.CODPENSIONISTA = :CODPENSIONISTA");
}

FichaPensionista::FichaPensionista(nucleo::ContextoJanela& contexto) : m_contexto(contexto) {}

FichaPensionista::~FichaPensionista() = default;

std::unique_ptr<Relatorio> FichaPensionista::montar() const {
    auto relatorio = std::make_unique<Relatorio>();
    Relatorio& r = *relatorio;
    r.setNome(QStringLiteral("Ficha Cadastral do Pensionista"));
    r.pagina().setTamanho(TamanhoPapel::A4);
    r.pagina().setOrientacao(Orientacao::Paisagem);
    r.pagina().setMargens({6.35, 6.35, 5.0, 5.0});
    const double largura = r.pagina().larguraUtilMm();

    nucleo::TDM& dm = m_contexto.dm;
    dm.abrirUnidadeSede(m_contexto.sessao.CodUnidade);
    Banda& cabecalho = r.cabecalhoPagina();
    cabecalho.setAjuste(AjusteAltura::Fixa);
    const CabecalhoFicha dados{dm.logotipo(), m_contexto.configuracao.textos.tituloDepartamento,
                               QStringLiteral("FICHA CADASTRAL")};
    cabecalho.setAltura(dados.montar(cabecalho, largura, dm.QryUnidadeSEDE));

    Banda& detalhe = r.detalhe();
    detalhe.setAjuste(AjusteAltura::Fixa);
    QuadrosFormulario f(detalhe, 0, 0, largura);
    // The table holds no mother's name and no voter card issue date: the
    // sheet leaves those labels out rather than print empty boxes, and the
    // district is captioned as what it is.
    f.linha(
        {q("NOME PENSIONISTA:", "NOME", 5), q("MATRÍCULA:", "NUMMATRIC", 1.2),
         q("INÍCIO DO BENEFÍCIO:", "DTINIBENEFICIO", 1.4, kData), q("SITUAÇÃO:", "SITUACAO", 1.2)},
        kAlturaLinha);
    f.linha({q("TIPO DE PENSÃO:", "TIPOPENSAO", 1), q("GRAU DE PARENTESCO:", "GRAUPARENTESCO", 1)},
            kAlturaLinha);
    f.linha({q("INSTITUIDOR DE PENSÃO:", "INSTITUIDOR_PENSAO", 1)}, kAlturaLinha);
    f.linha({q("NATURALIDADE", "CIDADENASC", 2.5), q("UF:", "ESTADONASC", 0.5),
             q("DATA DE NASCIMENTO", "DTNASC", 1.3, kData), q("ENDEREÇO", "ENDERECO", 4.5)},
            kAlturaLinha);
    f.linha({q("BAIRRO:", "BAIRRO", 2), q("CIDADE:", "CIDADE", 2), q("UF:", "ESTADO", 0.5),
             q("CEP:", "CEP", 1), q("FONE:", "FONERES", 1.3), q("CELULAR:", "CELULAR", 1.3)},
            kAlturaLinha);
    f.linha({q("CPF:", "CPF", 1.3), q("CARTEIRA DE IDENTIDADE:", "IDENTIDADE", 1.7),
             q("DATA DA EXPEDIÇÃO:", "DTEMISSAO", 1.3, kData),
             q("ORGÃO EXPEDIDOR:", "ORGAOEMISSOR", 1.4), q("TÍTULO DE ELEITOR:", "TITELEITOR", 1.5),
             q("ZONA:", "ZONAELEITORAL", 0.6), q("SEÇÃO:", "SECAOELEITORAL", 0.6)},
            kAlturaLinha);
    f.linha({q("ESTADO CIVIL", "ESTADOCIVIL_DESC", 1), q("EMAIL:", "EMAIL", 2)}, kAlturaLinha);
    f.linha({q("TÉRMINO DO BENEFÍCIO:", "DTFINBENEFICIO", 1, kData), q("MOTIVO:", "MOTIVO", 1.5),
             q("PLANO DE SAÚDE", "NOMEPLANO", 2)},
            kAlturaLinha);
    detalhe.setAltura(f.topo());

    Banda& rodape = r.rodapePagina();
    rodape.setAltura(5);
    auto& momento = rodape.adicionar<ItemSistema>(QRectF(largura - 60, 1, 60, 4),
                                                  ValorSistema::DataHoraImpressao);
    EstiloTexto e;
    e.tamanho = 7;
    e.alinhamento = Alinhamento::Direita;
    momento.setEstilo(e);
    return relatorio;
}

bool FichaPensionista::imprimir(qlonglong codPensionista, QWidget* pai, const QString& arquivoPdf) {
    nucleo::TDM& dm = m_contexto.dm;
    db::Dataset ficha(dm.ADOConnecOracle());
    ficha.defineSql(sql());
    ficha.defineParametro(QStringLiteral("CODPENSIONISTA"), codPensionista);
    ficha.abrir();
    if (ficha.vazio()) {
        m_contexto.dialogos.aviso(QStringLiteral("PENSIONISTA NÃO ENCONTRADO"));
        return false;
    }

    const std::unique_ptr<Relatorio> relatorio = montar();
    FonteDataset fonte(ficha);
    ExibicaoRelatorio exibicao(m_contexto.dialogos, m_contexto.executor,
                               m_contexto.configuracao.textos.pastaExportacao);
    exibicao.defineArquivoPdf(arquivoPdf);
    const bool ok = exibicao.mostrar(gerarDocumento(*relatorio, fonte), relatorio->nome(), pai);
    ficha.fechar();
    return ok;
}

}  // namespace rh::reports
