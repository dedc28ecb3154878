/*
 * Fills demo data for the servant registry. It first seeds the two knowledge-area tables from
 * fixed rows, then derives processes, schooling rows and leaves from the servants already in
 * VORK_SERVIDORES, using single INSERT ... SELECT statements. Which servants get rows, and the
 * values in them, come from the remainder of each servant's code by small divisors. The areas go
 * in first because the schooling rows point at area codes 1 to 8. The leave rows use the situation
 * constants shared with the schema's check rule and its partial unique index.
 */
#include "servants/cadastro/DemoCadastroServidores.h"

#include <QDate>

#include "platform/db/Conexao.h"
#include "servants/cadastro/EsquemaCadastroServidores.h"

namespace rh::servants {

namespace {

// One seeded area row: the table's own key, its description and the classification's code, kept as
// text here and converted per table when inserted.
struct AreaDemo {
    int codigo;
    const char* descricao;
    const char* codigoArea;
};

const AreaDemo kAreasCnpq[] = {{1, "CIÊNCIAS EXATAS E DA TERRA", "10000003"},
                               {2, "CIÊNCIAS BIOLÓGICAS", "20000006"},
                               {3, "ENGENHARIAS", "30000009"},
                               {4, "CIÊNCIAS DA SAÚDE", "40000001"},
                               {5, "CIÊNCIAS AGRÁRIAS", "50000004"},
                               {6, "CIÊNCIAS SOCIAIS APLICADAS", "60000007"},
                               {7, "CIÊNCIAS HUMANAS", "70000000"},
                               {8, "LINGUÍSTICA, LETRAS E ARTES", "80000002"}};

const AreaDemo kAreasOcde[] = {{1, "EDUCAÇÃO", "1"},
                               {2, "HUMANIDADES E ARTES", "2"},
                               {3, "CIÊNCIAS SOCIAIS, NEGÓCIOS E DIREITO", "3"},
                               {4, "CIÊNCIAS, MATEMÁTICA E COMPUTAÇÃO", "4"},
                               {5, "ENGENHARIA, PRODUÇÃO E CONSTRUÇÃO", "5"},
                               {6, "AGRICULTURA E VETERINÁRIA", "6"},
                               {7, "SAÚDE E BEM-ESTAR SOCIAL", "7"},
                               {8, "SERVIÇOS", "8"}};

}  // namespace

// The CNPq code column is an integer, so its text goes through toLongLong; the OCDE code column is
// text and is stored as given. Keys 1 to 8 are written explicitly, and the schooling demo's 1 +
// code % 8 depends on them.
void preencherAreasConhecimento(db::Conexao& c) {
    for (const auto& a : kAreasCnpq)
        c.executar(QStringLiteral("INSERT INTO GER_AREASCNPQ (CODAREACNPQ, DESCRICAO, CODIGOAREA) "
                                  "VALUES (:C, :D, :A)"),
                   {{QStringLiteral("C"), a.codigo},
                    {QStringLiteral("D"), QString::fromUtf8(a.descricao)},
                    {QStringLiteral("A"), QString::fromLatin1(a.codigoArea).toLongLong()}});
    for (const auto& a : kAreasOcde)
        c.executar(QStringLiteral("INSERT INTO GER_AREASOCDE (CODAREAOCDE, DESCRICAO, "
                                  "CODIGOAREAOCDE) VALUES (:C, :D, :A)"),
                   {{QStringLiteral("C"), a.codigo},
                    {QStringLiteral("D"), QString::fromUtf8(a.descricao)},
                    {QStringLiteral("A"), QString::fromLatin1(a.codigoArea)}});
}

// The parameters are not read. Process: servant 14 gets "23038.14/2019", location DRH because 14
// is even, and type MIN + 14 % 3 = MIN + 2. Schooling: servant 15 (15 % 3 = 0) gets the typed
// foreign institution, city 5638, the lowest country code other than 56, level MAX - 3, CNPq area
// 1 + 15 % 8 = 8, RECONHECIDO_CAPES 'N' and Privada. Servant 10 gets the lowest registered
// institution, country 56, level MAX - 2, area 3 and Pública. Earlier degree: servant 20 gets OCDE
// area 5 and no typed area, while servant 30 gets 'GESTÃO PÚBLICA'.
void preencherDemoCadastroServidores(db::Conexao& c, const nucleo::ParametrosDemo&) {
    // Must run before the schooling inserts, whose CODAREACNPQ and CODAREAOCDE reference these
    // rows.
    preencherAreasConhecimento(c);
    // Processes: the number carries the servant's code, so it is unique.
    c.executar(QStringLiteral(
        "INSERT INTO RECH_PROCESSOSSERVIDORES (CODSERVIDOR, CODPROCESSO, NUMPROCESSO, "
        "LOCALIZACAO, CODTIPOPROCESSO) SELECT S.CODSERVIDOR, NULL, '23038.' || "
        "CAST(S.CODSERVIDOR AS VARCHAR(10)) || '/2019', CASE WHEN S.CODSERVIDOR % 2 = 0 THEN "
        "'DRH' ELSE 'ARQ' END, (SELECT MIN(T.CODTIPOPROCESSO) + S.CODSERVIDOR % 3 FROM "
        "VORK_TIPOPROCESSOS T WHERE T.TIPOPROCESSO_RH = 'S') FROM VORK_SERVIDORES S WHERE "
        "S.CODSERVIDOR % 7 = 0"));
    // Schooling: a registered institution in the home country, or (one in
    // three of them) a degree abroad at an institution typed by hand.
    c.executar(
        QStringLiteral(
            "INSERT INTO RECH_ESCOLARSERVIDORES (CODSERVIDOR, CODESCOLARIDADE, INSTITUICAO, "
            "SIGLA_INSTITUICAO, CODIES, CODCIDADE, CODPAIS, CIDADE_ESTRANGEIRA, UF_ESTRANGEIRA, "
            "AREA, "
            "CODAREACNPQ, CODAREAOCDE, DT_INICIOTITULACAO, DT_TERMINOTITULACAO, "
            "DT_OBTENCAOTITULACAO, RECONHECIDO_CAPES, TIPO_INSTITUICAO) "
            "SELECT S.CODSERVIDOR, (SELECT MAX(CODESCOLARIDADE) FROM RECH_ESCOLARIDADES) - "
            "S.CODSERVIDOR % 4, "
            "CASE WHEN S.CODSERVIDOR % 3 = 0 THEN 'UNIVERSIDADE DE COIMBRA' END, "
            "CASE WHEN S.CODSERVIDOR % 3 = 0 THEN 'UC' END, "
            "CASE WHEN S.CODSERVIDOR % 3 = 0 THEN NULL ELSE (SELECT MIN(CODIES) FROM GER_IES) END, "
            "CASE WHEN S.CODSERVIDOR % 3 = 0 THEN 5638 ELSE (SELECT MIN(CODCIDADES) FROM "
            "GER_CIDADES "
            "WHERE CODCIDADES <> 5638) END, "
            "CASE WHEN S.CODSERVIDOR % 3 = 0 THEN (SELECT MIN(CODPAIS) FROM GER_PAISES WHERE "
            "CODPAIS "
            "<> 56) ELSE 56 END, "
            "CASE WHEN S.CODSERVIDOR % 3 = 0 THEN 'COIMBRA' END, "
            "CASE WHEN S.CODSERVIDOR % 3 = 0 THEN 'CO' END, NULL, 1 + S.CODSERVIDOR % 8, NULL, "
            ":INICIO, :TERMINO, :OBTENCAO, CASE WHEN S.CODSERVIDOR % 3 = 0 THEN 'N' ELSE 'S' END, "
            "CASE WHEN S.CODSERVIDOR % 2 = 0 THEN 'Pública' ELSE 'Privada' END "
            "FROM VORK_SERVIDORES S WHERE S.CODSERVIDOR % 5 = 0"),
        {{QStringLiteral("INICIO"), QDate(2012, 3, 1)},
         {QStringLiteral("TERMINO"), QDate(2014, 2, 28)},
         {QStringLiteral("OBTENCAO"), QDate(2014, 6, 15)}});
    // An earlier degree (higher education) for one servant in ten, at another
    // registered institution: an OCDE area for half of them, an area typed by
    // hand for the others.
    c.executar(
        QStringLiteral(
            "INSERT INTO RECH_ESCOLARSERVIDORES (CODSERVIDOR, CODESCOLARIDADE, CODIES, CODCIDADE, "
            "CODPAIS, AREA, CODAREACNPQ, CODAREAOCDE, DT_INICIOTITULACAO, DT_TERMINOTITULACAO, "
            "DT_OBTENCAOTITULACAO, RECONHECIDO_CAPES, TIPO_INSTITUICAO) "
            "SELECT S.CODSERVIDOR, (SELECT MAX(CODESCOLARIDADE) FROM RECH_ESCOLARIDADES) - 5, "
            "(SELECT MAX(CODIES) FROM GER_IES), (SELECT MIN(CODCIDADES) FROM GER_CIDADES WHERE "
            "CODCIDADES <> 5638), 56, "
            "CASE WHEN S.CODSERVIDOR % 20 = 0 THEN NULL ELSE 'GESTÃO PÚBLICA' END, NULL, "
            "CASE WHEN S.CODSERVIDOR % 20 = 0 THEN 1 + S.CODSERVIDOR % 8 END, "
            ":INICIO, :TERMINO, :OBTENCAO, 'S', 'Pública' "
            "FROM VORK_SERVIDORES S WHERE S.CODSERVIDOR % 10 = 0"),
        {{QStringLiteral("INICIO"), QDate(2004, 2, 1)},
         {QStringLiteral("TERMINO"), QDate(2007, 12, 20)},
         {QStringLiteral("OBTENCAO"), QDate(2008, 3, 10)}});
    // Leaves: finished ones with their end, and one in progress per servant
    // at most (the partial unique index holds it).
    const QString insercaoLicenca = QStringLiteral(
        "INSERT INTO RECH_LICENCASSERVIDORES (CODLICENCA, CODUSUARIO, NUMPORTARIA, DATALICENCA, "
        "DATATERMINO, SITUACAO) SELECT (SELECT MIN(CODLICENCA) FROM RECH_LICENCAS) + "
        "S.CODSERVIDOR % 4, S.CODSERVIDOR, CAST(S.CODSERVIDOR % 900 + 100 AS VARCHAR(5)) || "
        ":SUFIXO, :INICIO, :TERMINO, :SITUACAO FROM VORK_SERVIDORES S WHERE S.CODSERVIDOR %1");
    // The %1 placeholder completes the WHERE clause; "% 4" and "% 900" stay untouched because Qt
    // replaces only a % directly followed by a digit. Servant 22 gets leave MIN + 2 and portaria
    // 22 % 900 + 100 = 122, so "122/2021"; the number always has three digits, 100 to 999.
    c.executar(insercaoLicenca.arg(QStringLiteral("% 11 = 0")),
               {{QStringLiteral("SUFIXO"), QStringLiteral("/2021")},
                {QStringLiteral("INICIO"), QDate(2021, 3, 1)},
                {QStringLiteral("TERMINO"), QDate(2021, 5, 29)},
                {QStringLiteral("SITUACAO"), QString::fromUtf8(kLicencaFinalizada)}});
    // Every multiple of 22 is also a multiple of 11, so these servants end up with one finished
    // and one in-progress leave. Only this statement writes the in-progress situation, once per
    // servant, which keeps the partial unique index satisfied. The null end passes the dates rule,
    // which accepts a missing end.
    c.executar(insercaoLicenca.arg(QStringLiteral("% 22 = 0")),
               {{QStringLiteral("SUFIXO"), QStringLiteral("/2024")},
                {QStringLiteral("INICIO"), QDate(2024, 8, 1)},
                {QStringLiteral("TERMINO"), QVariant()},
                {QStringLiteral("SITUACAO"), QString::fromUtf8(kLicencaEmCurso)}});
}

}  // namespace rh::servants
