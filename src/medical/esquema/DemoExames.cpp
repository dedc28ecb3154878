/*
 * Fills the exam module's demo data through one connection, in an order the foreign keys need:
 * groups before procedures, batch headers before enrolments, enrolments before their procedures.
 * The fixed groups and procedures go in row by row with their own codes, and the two batch headers
 * go in with explicit keys. The generated-key tables are then realigned, and set-based INSERT …
 * SELECT statements over the servants view enrol servants and give them procedures. Each statement
 * takes only named parameters, so the same rows come out on every backend.
 */
#include "medical/esquema/DemoExames.h"

#include <QDate>

#include "medical/esquema/EsquemaExames.h"
#include "nucleo/configuracao/OrganizacaoDemo.h"
#include "platform/db/Conexao.h"

namespace rh::medical {

namespace {

// A procedure group with the key it is inserted under, written explicitly rather than generated.
struct GrupoDemo {
    int codigo;
    const char* descricao;
};

// A procedure and its group; `grupo` must be one of the codes in kGrupos, or the procedure insert
// breaks the foreign key to RECH_PROCEDIMENTOSGRUPOS.
struct ProcedimentoDemo {
    int codigo;
    const char* descricao;
    int grupo;
};

const GrupoDemo kGrupos[] = {{1, "EXAMES LABORATORIAIS"},
                             {2, "EXAMES DE IMAGEM"},
                             {3, "EXAMES CARDIOLÓGICOS"},
                             {4, "CONSULTAS E AVALIAÇÕES"}};

// The codes here are the keys the batch inserts below name in their IN lists; a code dropped from
// this table silently drops that exam from the batches, since the join finds no procedure row.
const ProcedimentoDemo kProcedimentos[] = {
    {40304361, "HEMOGRAMA COMPLETO", 1},
    {40302040, "GLICOSE - PESQUISA E/OU DOSAGEM", 1},
    {40301630, "COLESTEROL TOTAL", 1},
    {40302733, "TRIGLICERÍDEOS", 1},
    {40311210, "URINA - ROTINA (EAS)", 1},
    {40303110, "PARASITOLÓGICO DE FEZES", 1},
    {40316521, "PSA - ANTÍGENO PROSTÁTICO ESPECÍFICO", 1},
    {40601137, "COLPOCITOLOGIA ONCÓTICA (PAPANICOLAU)", 1},
    {40808041, "MAMOGRAFIA BILATERAL", 2},
    {40805026, "RX DE TÓRAX - PA E PERFIL", 2},
    {40901114, "ULTRASSONOGRAFIA DE ABDOME TOTAL", 2},
    {40101010, "ELETROCARDIOGRAMA (ECG) CONVENCIONAL", 3},
    {40102016, "TESTE ERGOMÉTRICO", 3},
    {10101012, "CONSULTA MÉDICA - CLÍNICA GERAL", 4},
    {41301013, "AVALIAÇÃO OFTALMOLÓGICA", 4},
};

// Explicit CODREMESSA values of the two demo batches, reused by the enrolment and procedure
// inserts.
constexpr int kRemessaPeriodica = 1;
constexpr int kRemessaGeral = 2;

}  // namespace

void preencherDemoExames(db::Conexao& c, const nucleo::ParametrosDemo&) {
    for (const auto& g : kGrupos)
        c.executar(QStringLiteral("INSERT INTO RECH_PROCEDIMENTOSGRUPOS (CODGRUPO, DESCRICAO) "
                                  "VALUES (:C, :D)"),
                   {{QStringLiteral("C"), g.codigo},
                    {QStringLiteral("D"), QString::fromUtf8(g.descricao)}});
    for (const auto& p : kProcedimentos)
        c.executar(QStringLiteral("INSERT INTO RECH_PROCEDIMENTOS (CODPROCEDIMENTO, DESCRICAO, "
                                  "CODGRUPO) VALUES (:C, :D, :G)"),
                   {{QStringLiteral("C"), p.codigo},
                    {QStringLiteral("D"), QString::fromUtf8(p.descricao)},
                    {QStringLiteral("G"), p.grupo}});

    // The medical provider is in the organisation's state.
    const nucleo::OrganizacaoDemo& organizacao = nucleo::organizacaoDemo();
    // One statement serves both batch headers: SEQ_ENVIO 0, VERSAO '002' and TIPOEXAME '2' are
    // fixed, and '2' is one of the codes CK_REMESSAS_TIPOEXAME accepts.
    const QString remessa = QStringLiteral(
        "INSERT INTO RECH_REMESSAS (CODREMESSA, DESCRICAO, SEQ_ENVIO, VERSAO, DATAREFERENCIA, "
        "CODREFERENCIA, NOMECONTATO, TELEFONECONTATO, CODCONVENIADA, UF, TIPOEXAME, ANOREMESSA) "
        "VALUES (:COD, :DESCRICAO, 0, '002', :DATAREF, :CODREF, :CONTATO, :FONE, :CONVENIADA, :UF, "
        "'2', :ANO)");
    // The periodic batch takes the organisation's own state as UF.
    c.executar(remessa,
               {{QStringLiteral("COD"), kRemessaPeriodica},
                {QStringLiteral("DESCRICAO"), QStringLiteral("EXAMES PERIÓDICOS - 1º LOTE")},
                {QStringLiteral("DATAREF"), QDate(2026, 3, 2)},
                {QStringLiteral("CODREF"), QStringLiteral("EP2026-01")},
                {QStringLiteral("CONTATO"), QStringLiteral("Márcia Conceição D'Ávila")},
                {QStringLiteral("FONE"), QString(organizacao.ddd + QStringLiteral("32150400"))},
                {QStringLiteral("CONVENIADA"), kCodConveniada},
                {QStringLiteral("UF"), organizacao.uf},
                {QStringLiteral("ANO"), QStringLiteral("2026")}});
    // The general batch uses UF 'BR', the value the batch window lists as the national entry.
    c.executar(remessa,
               {{QStringLiteral("COD"), kRemessaGeral},
                {QStringLiteral("DESCRICAO"), QStringLiteral("EXAMES PERIÓDICOS - GERAL")},
                {QStringLiteral("DATAREF"), QDate(2026, 6, 1)},
                {QStringLiteral("CODREF"), QStringLiteral("EP2026-GER")},
                {QStringLiteral("CONTATO"), QStringLiteral("José Antônio Araújo")},
                {QStringLiteral("FONE"), QString(organizacao.ddd + QStringLiteral("32150410"))},
                {QStringLiteral("CONVENIADA"), kCodConveniada},
                {QStringLiteral("UF"), QStringLiteral("BR")},
                {QStringLiteral("ANO"), QStringLiteral("2026")}});
    // Both tables have generated keys but received explicit codes above, so the dialect's
    // key-generator adjustment statements are run for each. RECH_PROCEDIMENTOS is left out because
    // its key is the typed procedure code, not a generated one.
    for (const auto& tabela :
         {QStringLiteral("RECH_REMESSAS"), QStringLiteral("RECH_PROCEDIMENTOSGRUPOS")}) {
        const QString chave = tabela == QLatin1String("RECH_REMESSAS")
                                  ? QStringLiteral("CODREMESSA")
                                  : QStringLiteral("CODGRUPO");
        for (const auto& sql : c.dialeto().ajustarGeradorDeChave(tabela, chave)) c.executar(sql);
    }

    // The periodic batch: one active servant in thirteen among the first
    // 2,600, with the routine exams, and by sex and birth the screening
    // exams of the health plan's protocol.
    const db::Parametros periodica{{QStringLiteral("R"), kRemessaPeriodica}};
    // Takes active servants whose CODUSUARIO is a multiple of 13 up to 2600: 13, 26, …, 2600, so
    // at most 200 enrolments.
    c.executar(QStringLiteral("INSERT INTO RECH_REMESSASSERVIDORES (CODREMESSA, CODUSUARIO) "
                              "SELECT :R, CODUSUARIO FROM VORK_VW_SERVIDORES WHERE SITUACAO = 'A' "
                              "AND CODUSUARIO <= 2600 AND CODUSUARIO % 13 = 0"),
               periodica);
    // The join's OR conditions pick the procedures per enrolled servant. Everyone gets the four
    // routine codes; men born on or before CORTE get two more, and women born on or before CORTE
    // get two others. So an older woman yields 6 rows and a younger man 4. The IN lists share no
    // code, so no (batch, servant, procedure) triple repeats.
    const QString procedimentosPeriodicos = QStringLiteral(
        "INSERT INTO RECH_REMESSASPROCEDIMENTOS (CODREMESSA, CODUSUARIO, CODPROCEDIMENTO) "
        "SELECT RS.CODREMESSA, RS.CODUSUARIO, P.CODPROCEDIMENTO FROM RECH_REMESSASSERVIDORES RS "
        "JOIN VORK_VW_SERVIDORES ES ON ES.CODUSUARIO = RS.CODUSUARIO "
        "JOIN RECH_PROCEDIMENTOS P ON P.CODPROCEDIMENTO IN (40304361, 40302040, 40301630, "
        "10101012) "
        "OR (P.CODPROCEDIMENTO IN (40316521, 40101010) AND ES.SEXO = 'M' AND ES.DTNASC <= :CORTE) "
        "OR (P.CODPROCEDIMENTO IN (40808041, 40601137) AND ES.SEXO = 'F' AND ES.DTNASC <= :CORTE) "
        "WHERE RS.CODREMESSA = :R");
    // CORTE is the same birth cut-off for both sexes.
    c.executar(procedimentosPeriodicos, {{QStringLiteral("R"), kRemessaPeriodica},
                                         {QStringLiteral("CORTE"), QDate(1981, 1, 1)}});

    // The general batch: every active servant, with a blood count.
    const db::Parametros geral{{QStringLiteral("R"), kRemessaGeral}};
    // Every active servant, with no code filter, so this batch grows with the demo's servant
    // count.
    c.executar(QStringLiteral("INSERT INTO RECH_REMESSASSERVIDORES (CODREMESSA, CODUSUARIO) "
                              "SELECT :R, CODUSUARIO FROM VORK_VW_SERVIDORES WHERE SITUACAO = 'A'"),
               geral);
    // Reads the enrolments just written, so it must run after them. Each enrolled servant gets
    // exactly one blood-count row, which also meets the composite reference to
    // RECH_REMESSASSERVIDORES.
    c.executar(QStringLiteral("INSERT INTO RECH_REMESSASPROCEDIMENTOS (CODREMESSA, CODUSUARIO, "
                              "CODPROCEDIMENTO) SELECT CODREMESSA, CODUSUARIO, 40304361 FROM "
                              "RECH_REMESSASSERVIDORES WHERE CODREMESSA = :R"),
               geral);
}

}  // namespace rh::medical
