/*
 * Builds the degrees report on the filter window. A fixed statement joins each servant's degrees
 * with levels, areas, institutions and cities, and a twenty-column landscape frame at font size
 * 5.5 prints it. Each run resets the ordering suffix and prepares the frame when printing. For the
 * length of the base run, a scoped guard also sets the context's CampoNomeRelatorio to kCampoNome
 * and restores it afterwards.
 */
#include "reports/cadastro/TFormRelRelFormacao.h"

namespace rh::reports {

// The institutions' NOME is renamed inside its join, so the servant's NOME is
// the only one the filter's conditions and ordering can mean. A degree
// abroad shows the city and state typed for it, not the placeholder city of
// places abroad.
const QString TFormRelRelFormacao::kSqlBase = QStringLiteral(
    "SELECT VORK_VW_SERVIDORES.NUMMATRIC, VORK_VW_SERVIDORES.NOME, RE.DESCRICAO AS ESCOLARIDADE,\n"
    "  RE.ORDEM,\n"
    "  CASE WHEN GI.CODIES IS NULL THEN 'Não' ELSE 'Sim' END AS INSTITUICAO_CADASTRADA,\n"
    "  CASE GI.TIPO_IES WHEN 'E' THEN 'Estrangeiro' WHEN 'G' THEN 'Graduação'\n"
    "    WHEN 'P' THEN 'Pós-Graduação' ELSE GI.TIPO_IES END AS TIPO_INSTITUICAO_CADASTRADA,\n"
    "  CASE WHEN GI.CODIES IS NULL THEN RES.INSTITUICAO ELSE GI.NOME_IES END AS NOME_INSTITUICAO,\n"
    "  CASE WHEN GI.CODIES IS NULL THEN RES.SIGLA_INSTITUICAO ELSE GI.SIGLA_IES END\n"
    "    AS SIGLA_INSTITUICAO,\n"
    "  CASE WHEN RES.CODPAIS <> 56 AND RES.CIDADE_ESTRANGEIRA IS NOT NULL\n"
    "    THEN RES.CIDADE_ESTRANGEIRA ELSE GC.CIDADE END AS CIDADE,\n"
    "  CASE WHEN RES.CODPAIS <> 56 AND RES.CIDADE_ESTRANGEIRA IS NOT NULL\n"
    "    THEN RES.UF_ESTRANGEIRA ELSE GC.SIGLAESTADO END AS SIGLAESTADO,\n"
    "  GI.CODMEC,\n"
    "  CASE WHEN RES.AREA IS NULL OR TRIM(RES.AREA) = '' THEN 'Sim' ELSE 'Não' END\n"
    "    AS AREA_CADASTRADA,\n"
    "  COALESCE(NULLIF(TRIM(RES.AREA), ''), GAR.DESCRICAO, GAO.DESCRICAO) AS DES_AREA,\n"
    "  COALESCE(CAST(GAR.CODIGOAREA AS VARCHAR(10)), GAO.CODIGOAREAOCDE) AS CODIGOAREA,\n"
    "  RES.DT_INICIOTITULACAO, RES.DT_TERMINOTITULACAO, RES.DT_OBTENCAOTITULACAO,\n"
    "  CASE WHEN RES.RECONHECIDO_CAPES = 'S' THEN 'Sim' ELSE 'Não' END AS RECONHECIDO_CAPES,\n"
    "  VORK_VW_SERVIDORES.NOMESETOR, VORK_VW_SERVIDORES.CODUNIDADE, VORK_VW_SERVIDORES.UNIDADE,\n"
    "  VORK_VW_SERVIDORES.CARGAHORARIA\n"
    "FROM RECH_ESCOLARSERVIDORES RES\n"
    "JOIN VORK_VW_SERVIDORES ON VORK_VW_SERVIDORES.CODUSUARIO = RES.CODSERVIDOR\n"
    "JOIN RECH_ESCOLARIDADES RE ON RE.CODESCOLARIDADE = RES.CODESCOLARIDADE\n"
    "LEFT JOIN GER_AREASCNPQ GAR ON RES.CODAREACNPQ = GAR.CODAREACNPQ\n"
    "LEFT JOIN GER_AREASOCDE GAO ON RES.CODAREAOCDE = GAO.CODAREAOCDE\n"
    "LEFT JOIN (SELECT CODIES, NOME AS NOME_IES, SIGLA AS SIGLA_IES, TIPO AS TIPO_IES, CODMEC\n"
    "  FROM GER_IES) GI ON RES.CODIES = GI.CODIES\n"
    "LEFT JOIN GER_CIDADES GC ON GC.CODCIDADES = RES.CODCIDADE\n"
    "WHERE 0 = 0");

// Handed to the context as CampoNomeRelatorio only while a run of this report lasts.
const QString TFormRelRelFormacao::kCampoNome = QStringLiteral("VORK_VW_SERVIDORES_COM_PENS.NOME");

namespace {

// Used both as the frame's name and as the title given when printing.
const QString kTitulo = QStringLiteral("RELATÓRIO DE FORMAÇÕES");

std::unique_ptr<MolduraRelatorio> relatorioFormacoes() {
    using C = ColunaMoldura;
    const QString data = QStringLiteral("dd/mm/yyyy");
    OpcoesMoldura o;
    o.nome = kTitulo;
    o.orientacao = relatorio::Orientacao::Paisagem;
    o.legendasFiltro = false;
    // Four equal margins of 8.0 leave room for the twenty columns. Their widths add up to 262, so
    // widening one column must be weighed against the page width minus the margins.
    o.margens = {8.0, 8.0, 8.0, 8.0};
    o.tamanhoFonte = 5.5;
    o.espaco = 0.9;
    o.alturaTitulos = 7.5;  // the titles wrap on up to three lines
    o.colunas = {
        C::de(QStringLiteral("MATRÍCULA"), QStringLiteral("NUMMATRIC"), 12),
        C::de(QStringLiteral("NOME DO SERVIDOR"), QStringLiteral("NOME"), 22),
        C::de(QStringLiteral("ESCOLARIDADE"), QStringLiteral("ESCOLARIDADE"), 18),
        C::de(QStringLiteral("INSTITUIÇÃO CADASTRADA?"), QStringLiteral("INSTITUICAO_CADASTRADA"),
              15.5),
        C::de(QStringLiteral("TP.INSTITUI ÇÃO CADASTR"),
              QStringLiteral("TIPO_INSTITUICAO_CADASTRADA"), 14.5),
        C::de(QStringLiteral("NOME INSTITUIÇÃO"), QStringLiteral("NOME_INSTITUICAO"), 20),
        C::de(QStringLiteral("SIGLA"), QStringLiteral("SIGLA_INSTITUICAO"), 8),
        C::de(QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), 13),
        C::de(QStringLiteral("UF"), QStringLiteral("SIGLAESTADO"), 4),
        C::de(QStringLiteral("CODMEC"), QStringLiteral("CODMEC"), 9.5),
        C::de(QStringLiteral("RECONHECIDO?"), QStringLiteral("RECONHECIDO_CAPES"), 16.5),
        C::de(QStringLiteral("ÁREA CA-  DASTRADA?"), QStringLiteral("AREA_CADASTRADA"), 12.5),
        C::de(QStringLiteral("DESCRIÇÃO ÁREA"), QStringLiteral("DES_AREA"), 17),
        C::de(QStringLiteral("CÓD. ÁREA"), QStringLiteral("CODIGOAREA"), 10),
        C::de(QStringLiteral("DT.INÍCIO TITULAÇ."), QStringLiteral("DT_INICIOTITULACAO"), 11.5,
              data),
        C::de(QStringLiteral("DT.TÉRM. TITULAÇÃO"), QStringLiteral("DT_TERMINOTITULACAO"), 11.5,
              data),
        C::de(QStringLiteral("DT.OBTEN. TITULAÇ."), QStringLiteral("DT_OBTENCAOTITULACAO"), 11.5,
              data),
        C::de(QStringLiteral("SETOR"), QStringLiteral("NOMESETOR"), 17),
        C::de(QStringLiteral("UNIDADE"), QStringLiteral("UNIDADE"), 11),
        C::de(QStringLiteral("C.H."), QStringLiteral("CARGAHORARIA"), 7),
    };
    return std::make_unique<MolduraRelatorio>(o);
}

// Sets the process-wide name column for one run and puts the previous one
// back, so later report windows never inherit it.
class NomeDoRelatorio {
public:
    // Keeps a reference to the field and a copy of its old value before overwriting it.
    NomeDoRelatorio(QString& campo, const QString& valor) : m_campo(campo), m_anterior(campo) {
        m_campo = valor;
    }
    // Runs when executar's scope ends, including when the base run throws, so the old value always
    // comes back.
    ~NomeDoRelatorio() { m_campo = m_anterior; }
    // Copying is deleted so that exactly one object restores the field, exactly once.
    NomeDoRelatorio(const NomeDoRelatorio&) = delete;
    NomeDoRelatorio& operator=(const NomeDoRelatorio&) = delete;

private:
    // A reference, so the field must outlive the guard; here it is a context member and the guard
    // lives only inside executar.
    QString& m_campo;
    QString m_anterior;
};

}  // namespace

TFormRelRelFormacao::TFormRelRelFormacao(nucleo::ContextoJanela& contexto, QWidget* parent)
    : TMasterRelatorio(contexto, parent), m_moldura(relatorioFormacoes()) {
    setWindowTitle(QStringLiteral("Relatório de Formação de Servidores"));
    resize(535, 430);
    Query.defineSql(kSqlBase);
    // The leading comma makes these keys follow an ordering term placed before them.
    OrderBy = QStringLiteral(", ORDEM, DT_OBTENCAOTITULACAO");
}

TFormRelRelFormacao::~TFormRelRelFormacao() = default;

void TFormRelRelFormacao::executar(Destino destino) {
    // Reassigned at the start of every run, so the base run gets this suffix whatever OrderBy held
    // before.
    OrderBy = QStringLiteral(", ORDEM, DT_OBTENCAOTITULACAO");
    if (destino == Destino::Imprimir) prepararMoldura(*m_moldura, kTitulo);
    // Set just before the base run and restored when executar returns.
    const NomeDoRelatorio nome(m_contexto.CampoNomeRelatorio, kCampoNome);
    TMasterRelatorio::executar(destino);
}

}  // namespace rh::reports
