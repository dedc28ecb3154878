/*
 * Declares the servant registry's schema module: its tables, indexes, view, row rules and server
 * function, and the numbered migrations that create them. moduloCadastroServidores bundles the
 * catalog step, the migration list, the demo filler and the audited tables. Each of these builds
 * its tables from the same definition functions, so catalog, creation and history share one
 * layout. Migration 2 creates the objects and migration 5 adds the leave rules, while several
 * later migrations call the history installer again over auditadas. The schooling function is
 * created only off SQLite; EscolarServidores.cpp runs its steps in the program there.
 */
#include "servants/cadastro/EsquemaCadastroServidores.h"

#include "nucleo/esquema/RegrasDoBanco.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"
#include "servants/cadastro/DemoCadastroServidores.h"

namespace rh::servants {

using namespace db;

namespace {

// Builds a constraint clause: fk("CODIES", "GER_IES", "CODIES") gives "FOREIGN KEY (CODIES)
// REFERENCES GER_IES (CODIES)". The arguments are read as Latin-1 literals.
QString fk(const char* coluna, const char* tabela, const char* chave) {
    return QStringLiteral("FOREIGN KEY (%1) REFERENCES %2 (%3)")
        .arg(QLatin1String(coluna), QLatin1String(tabela), QLatin1String(chave));
}

// One row per servant and process; CODSERVIDOR and CODTIPOPROCESSO must name existing rows in the
// core tables.
DefTabela processosServidores() {
    return {QStringLiteral("RECH_PROCESSOSSERVIDORES"),
            {chaveGerada(QStringLiteral("CODPROCESSOSERV")), inteiro(QStringLiteral("CODSERVIDOR")),
             inteiro(QStringLiteral("CODPROCESSO")), texto(QStringLiteral("NUMPROCESSO"), 20),
             texto(QStringLiteral("LOCALIZACAO"), 5), inteiro(QStringLiteral("CODTIPOPROCESSO"))},
            {fk("CODSERVIDOR", "VORK_SERVIDORES", "CODSERVIDOR"),
             fk("CODTIPOPROCESSO", "VORK_TIPOPROCESSOS", "CODTIPOPROCESSO")}};
}

// Leaves refer to VORK_USUARIOS through CODUSUARIO, not to the servant table. SITUACAO is limited
// to the two situation constants by the rules of migration 5.
DefTabela licencasServidores() {
    return {QStringLiteral("RECH_LICENCASSERVIDORES"),
            {chaveGerada(QStringLiteral("CODLICENCASERVIDOR")),
             inteiro(QStringLiteral("CODLICENCA")), inteiro(QStringLiteral("CODUSUARIO")),
             texto(QStringLiteral("NUMPORTARIA"), 12), data(QStringLiteral("DATALICENCA")),
             data(QStringLiteral("DATATERMINO")), texto(QStringLiteral("SITUACAO"), 10)},
            {fk("CODLICENCA", "RECH_LICENCAS", "CODLICENCA"),
             fk("CODUSUARIO", "VORK_USUARIOS", "CODUSUARIO")}};
}

// The key is a plain integer, not a generated one, because the seeded rows bring their own codes 1
// to 8. The classification code is an integer here but text in the OCDE table.
DefTabela areasCnpq() {
    return {QStringLiteral("GER_AREASCNPQ"),
            {chave(inteiro(QStringLiteral("CODAREACNPQ"))), texto(QStringLiteral("DESCRICAO"), 80),
             inteiro(QStringLiteral("CODIGOAREA"))},
            {}};
}

DefTabela areasOcde() {
    return {QStringLiteral("GER_AREASOCDE"),
            {chave(inteiro(QStringLiteral("CODAREAOCDE"))), texto(QStringLiteral("DESCRICAO"), 80),
             texto(QStringLiteral("CODIGOAREAOCDE"), 10)},
            {}};
}

// Either CODIES names a registered institution, or INSTITUICAO and SIGLA_INSTITUICAO hold typed
// text; the view chooses by whether CODIES is null. The area likewise may come from CNPq, from
// OCDE or from the typed AREA.
DefTabela escolarServidores() {
    return {
        QStringLiteral("RECH_ESCOLARSERVIDORES"),
        {chaveGerada(QStringLiteral("CODESCOLARSERVIDOR")), inteiro(QStringLiteral("CODSERVIDOR")),
         inteiro(QStringLiteral("CODESCOLARIDADE")), texto(QStringLiteral("INSTITUICAO"), 50),
         texto(QStringLiteral("SIGLA_INSTITUICAO"), 20), inteiro(QStringLiteral("CODIES")),
         inteiro(QStringLiteral("CODCIDADE")), inteiro(QStringLiteral("CODPAIS")),
         texto(QStringLiteral("CIDADE_ESTRANGEIRA"), 30),
         texto(QStringLiteral("UF_ESTRANGEIRA"), 2), texto(QStringLiteral("AREA"), 40),
         inteiro(QStringLiteral("CODAREACNPQ")), inteiro(QStringLiteral("CODAREAOCDE")),
         data(QStringLiteral("DT_INICIOTITULACAO")), data(QStringLiteral("DT_TERMINOTITULACAO")),
         data(QStringLiteral("DT_OBTENCAOTITULACAO")),
         texto(QStringLiteral("RECONHECIDO_CAPES"), 1),
         texto(QStringLiteral("TIPO_INSTITUICAO"), 7)},
        {fk("CODSERVIDOR", "VORK_SERVIDORES", "CODSERVIDOR"),
         fk("CODESCOLARIDADE", "RECH_ESCOLARIDADES", "CODESCOLARIDADE"),
         fk("CODIES", "GER_IES", "CODIES"), fk("CODPAIS", "GER_PAISES", "CODPAIS"),
         fk("CODAREACNPQ", "GER_AREASCNPQ", "CODAREACNPQ"),
         fk("CODAREAOCDE", "GER_AREASOCDE", "CODAREAOCDE")}};
}

// The module's tables of a servant's file, for the history.
std::vector<nucleo::TabelaAuditada> auditadas() {
    // The second member names the column that identifies whose history a change belongs to:
    // CODUSUARIO for leaves, CODSERVIDOR for the other two. The area tables are reference data and
    // are not audited.
    return {{processosServidores(), QStringLiteral("CODSERVIDOR")},
            {licencasServidores(), QStringLiteral("CODUSUARIO")},
            {escolarServidores(), QStringLiteral("CODSERVIDOR")}};
}

// The area tables come before the schooling table because its foreign keys reference them; on
// PostgreSQL a referenced table must exist when the constraint is created.
std::vector<DefTabela> tabelas() {
    return {processosServidores(), licencasServidores(), areasCnpq(), areasOcde(),
            escolarServidores()};
}

// The schooling procedure on the server: 1 inserts, 2 updates, 3 deletes
// by the key. The embedded database runs the same steps in the program
// (EscolarServidores.cpp).
const char* kProcEscolar =
    "CREATE OR REPLACE FUNCTION RECH_PROC_ESCOLARSERVIDORES(\n"
    "  P_CODESCOLARSERVIDOR BIGINT, P_CODSERVIDOR BIGINT, P_CODESCOLARIDADE BIGINT,\n"
    "  P_INSTITUICAO VARCHAR, P_CODCIDADE BIGINT, P_AREA VARCHAR, P_ACTION INTEGER,\n"
    "  P_CODIES BIGINT, P_CODAREACNPQ BIGINT, P_DT_INICIOTITULACAO DATE,\n"
    "  P_DT_TERMINOTITULACAO DATE, P_DT_OBTENCAOTITULACAO DATE, P_RECONHECIDO_CAPES VARCHAR,\n"
    "  P_SIGLA_INSTITUICAO VARCHAR, P_CODAREAOCDE BIGINT, P_CODPAIS BIGINT,\n"
    "  P_CIDADE_ESTRANGEIRA VARCHAR, P_UF_ESTRANGEIRA VARCHAR, P_TIPO_INSTITUICAO VARCHAR)\n"
    "RETURNS VOID LANGUAGE plpgsql AS $$\n"
    "BEGIN\n"
    "  IF P_ACTION = 1 THEN\n"
    "    INSERT INTO RECH_ESCOLARSERVIDORES (CODSERVIDOR, CODESCOLARIDADE, INSTITUICAO,\n"
    "      SIGLA_INSTITUICAO, CODIES, CODCIDADE, CODPAIS, CIDADE_ESTRANGEIRA, UF_ESTRANGEIRA,\n"
    "      AREA, CODAREACNPQ, CODAREAOCDE, DT_INICIOTITULACAO, DT_TERMINOTITULACAO,\n"
    "      DT_OBTENCAOTITULACAO, RECONHECIDO_CAPES, TIPO_INSTITUICAO)\n"
    "    VALUES (P_CODSERVIDOR, P_CODESCOLARIDADE, P_INSTITUICAO, P_SIGLA_INSTITUICAO, P_CODIES,\n"
    "      P_CODCIDADE, P_CODPAIS, P_CIDADE_ESTRANGEIRA, P_UF_ESTRANGEIRA, P_AREA, P_CODAREACNPQ,\n"
    "      P_CODAREAOCDE, P_DT_INICIOTITULACAO, P_DT_TERMINOTITULACAO, P_DT_OBTENCAOTITULACAO,\n"
    "      P_RECONHECIDO_CAPES, P_TIPO_INSTITUICAO);\n"
    "  ELSIF P_ACTION = 2 THEN\n"
    "    UPDATE RECH_ESCOLARSERVIDORES SET CODSERVIDOR = P_CODSERVIDOR,\n"
    "      CODESCOLARIDADE = P_CODESCOLARIDADE, INSTITUICAO = P_INSTITUICAO,\n"
    "      SIGLA_INSTITUICAO = P_SIGLA_INSTITUICAO, CODIES = P_CODIES, CODCIDADE = P_CODCIDADE,\n"
    "      CODPAIS = P_CODPAIS, CIDADE_ESTRANGEIRA = P_CIDADE_ESTRANGEIRA,\n"
    "      UF_ESTRANGEIRA = P_UF_ESTRANGEIRA, AREA = P_AREA, CODAREACNPQ = P_CODAREACNPQ,\n"
    "      CODAREAOCDE = P_CODAREAOCDE, DT_INICIOTITULACAO = P_DT_INICIOTITULACAO,\n"
    "      DT_TERMINOTITULACAO = P_DT_TERMINOTITULACAO,\n"
    "      DT_OBTENCAOTITULACAO = P_DT_OBTENCAOTITULACAO, RECONHECIDO_CAPES = "
    "P_RECONHECIDO_CAPES,\n"
    "      TIPO_INSTITUICAO = P_TIPO_INSTITUICAO\n"
    "    WHERE CODESCOLARSERVIDOR = P_CODESCOLARSERVIDOR;\n"
    "    IF NOT FOUND THEN\n"
    "      RAISE EXCEPTION 'Formação % não encontrada.', P_CODESCOLARSERVIDOR;\n"
    "    END IF;\n"
    "  ELSIF P_ACTION = 3 THEN\n"
    "    DELETE FROM RECH_ESCOLARSERVIDORES WHERE CODESCOLARSERVIDOR = P_CODESCOLARSERVIDOR;\n"
    "  ELSE\n"
    "    RAISE EXCEPTION 'Operação de formação desconhecida: %', P_ACTION;\n"
    "  END IF;\n"
    "END\n"
    "$$";

void criarObjetos(Conexao& c) {
    // Tables come first, then indexes over them, then the view that joins them, and last the
    // server function that writes RECH_ESCOLARSERVIDORES.
    for (const auto& t : tabelas()) criarTabela(c, t);
    // IF NOT EXISTS lets these index statements run on a database that already has them.
    c.executar(
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_PROCESSOSSERV_SERVIDOR ON "
                       "RECH_PROCESSOSSERVIDORES (CODSERVIDOR)"));
    c.executar(
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_ESCOLARSERV_SERVIDOR ON "
                       "RECH_ESCOLARSERVIDORES (CODSERVIDOR)"));
    c.executar(
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_LICENCASSERV_USUARIO ON "
                       "RECH_LICENCASSERVIDORES (CODUSUARIO)"));
    // One leave in progress per servant, whichever client writes it.
    c.executar(c.dialeto().indiceUnicoParcial(
        QStringLiteral("UX_LICENCASSERV_EM_CURSO"), QStringLiteral("RECH_LICENCASSERVIDORES"),
        QStringLiteral("CODUSUARIO"),
        QStringLiteral("SITUACAO = '%1'").arg(QString::fromUtf8(kLicencaEmCurso))));
    // Uses the same definition that catalogar registers, so the created view and the catalog
    // agree.
    criarVisao(c, visaoEscolarServidores());
    // SQLite has no stored functions, so the function is skipped there. CREATE OR REPLACE lets the
    // statement run again on the server.
    if (c.dialeto().nome() != QLatin1String("sqlite")) c.executar(QString::fromUtf8(kProcEscolar));
}

// Each entry pairs the module's name and a number with a description and the step to run.
std::vector<Migracao> migracoes() {
    // Taken from the constant that moduloCadastroServidores also uses, so the migrations and the
    // module carry one name.
    const QString modulo = QString::fromLatin1(kModuloCadastroServidores);
    // Entries 3, 4, 6, 7 and 8 all call the same history installer over auditadas(); their
    // descriptions record what each rebuild of the triggers changes.
    return {
        {modulo, 1, QStringLiteral("matrícula única entre os servidores"),
         [](Conexao& c) {
             // Registration numbers must be unique only among rows with CATEGORIA 'S'. Users of
             // other categories may repeat a number, or share one with a servant.
             c.executar(c.dialeto().indiceUnicoParcial(
                 QStringLiteral("UX_USUARIOS_MATRICULA_SERVIDOR"), QStringLiteral("VORK_USUARIOS"),
                 QStringLiteral("NUMMATRIC"), QStringLiteral("CATEGORIA = 'S'")));
         }},
        {modulo, 2, QStringLiteral("processos, licenças e formações dos servidores"), criarObjetos},
        {modulo, 3, QStringLiteral("histórico dos processos, licenças e formações"),
         [](Conexao& c) { nucleo::instalarHistorico(c, auditadas()); }},
        {modulo, 4, QStringLiteral("gatilhos do histórico refeitos (no SQLite, um por coluna)"),
         [](Conexao& c) { nucleo::instalarHistorico(c, auditadas()); }},
        {modulo, 5, QStringLiteral("regras das licenças guardadas pelo banco (situação, datas)"),
         [](Conexao& c) { nucleo::adicionarRegras(c, regrasCadastroServidores()); }},
        {modulo, 6,
         QStringLiteral("gatilhos do histórico refeitos (no SQLite, também para outros programas)"),
         [](Conexao& c) { nucleo::instalarHistorico(c, auditadas()); }},
        {modulo, 7,
         QStringLiteral("gatilhos do histórico refeitos (no servidor, o esquema temporário por "
                        "último)"),
         [](Conexao& c) { nucleo::instalarHistorico(c, auditadas()); }},
        {modulo, 8, QStringLiteral("gatilhos do histórico refeitos (autor dado pelo servidor)"),
         [](Conexao& c) { nucleo::instalarHistorico(c, auditadas()); }}};
}

// Registers the same table definitions that tabelas() builds, plus the schooling view.
void catalogar(Catalogo& catalogo) {
    for (const auto& t : tabelas()) catalogo.registrar(t);
    catalogo.registrar(visaoEscolarServidores());
}

}  // namespace

// Both situations come from the constants that the partial unique index and the demo also use, so
// all three agree on the spelling. The date rule accepts a missing start or end: an in-progress
// leave from 2024-08-01 with no end passes, and so does 2021-03-01 to 2021-05-29, while an end
// before the start is rejected.
std::vector<nucleo::RegraDeLinha> regrasCadastroServidores() {
    // Upper case only: the partial unique index of the leave in progress
    // holds whatever case a client writes.
    return {{QStringLiteral("CK_LICENCASSERV_SITUACAO"), QStringLiteral("RECH_LICENCASSERVIDORES"),
             QStringLiteral("SITUACAO IN ('%1', '%2')")
                 .arg(QString::fromUtf8(kLicencaEmCurso), QString::fromUtf8(kLicencaFinalizada)),
             QStringLiteral("a situação de uma licença é EM LICENÇA ou FINALIZADA")},
            {QStringLiteral("CK_LICENCASSERV_DATAS"), QStringLiteral("RECH_LICENCASSERVIDORES"),
             QStringLiteral("DATATERMINO IS NULL OR DATALICENCA IS NULL OR DATATERMINO >= "
                            "DATALICENCA"),
             QStringLiteral("uma licença não termina antes de começar")}};
}

// Every reference table is joined with LEFT JOIN, so a schooling row still appears when its level,
// city, area, institution or country is null or unmatched; the matching names then come out null.
DefVisao visaoEscolarServidores() {
    DefVisao v;
    v.nome = QStringLiteral("RECH_VW_ESCOLARSERVIDORES");
    // Twenty-four columns, listed in the same order as the SELECT below.
    v.colunas = {inteiro(QStringLiteral("CODESCOLARSERVIDOR")),
                 inteiro(QStringLiteral("CODSERVIDOR")),
                 inteiro(QStringLiteral("CODESCOLARIDADE")),
                 texto(QStringLiteral("ESCOLARIDADE"), 40),
                 data(QStringLiteral("DATA")),
                 inteiro(QStringLiteral("CODCIDADE")),
                 texto(QStringLiteral("NOME_CIDADE"), 40),
                 inteiro(QStringLiteral("CODAREACNPQ")),
                 texto(QStringLiteral("AREA_CNPQ"), 80),
                 inteiro(QStringLiteral("CODIES")),
                 texto(QStringLiteral("NOME_INSTITUICAO"), 100),
                 texto(QStringLiteral("SIGLA_INSTITUICAO"), 20),
                 data(QStringLiteral("DT_INICIOTITULACAO")),
                 data(QStringLiteral("DT_TERMINOTITULACAO")),
                 data(QStringLiteral("DT_OBTENCAOTITULACAO")),
                 texto(QStringLiteral("RECONHECIDO_CAPES"), 1),
                 texto(QStringLiteral("CODIGOAREAOCDE"), 10),
                 inteiro(QStringLiteral("CODAREAOCDE")),
                 inteiro(QStringLiteral("CODPAIS")),
                 texto(QStringLiteral("NOME_PAIS"), 40),
                 texto(QStringLiteral("CIDADE_ESTRANGEIRA"), 30),
                 texto(QStringLiteral("UF_ESTRANGEIRA"), 2),
                 texto(QStringLiteral("TIPO_INSTITUICAO"), 7),
                 inteiro(QStringLiteral("ORDEM"))};
    // A registered institution or area shows its own name; an unregistered
    // one the typed text. DATA is the degree's award date; ORDEM the level's.
    v.sql = QStringLiteral(
        "SELECT E.CODESCOLARSERVIDOR, E.CODSERVIDOR, E.CODESCOLARIDADE,\n"
        "  ESC.DESCRICAO AS ESCOLARIDADE, E.DT_OBTENCAOTITULACAO AS DATA, E.CODCIDADE,\n"
        "  C.CIDADE AS NOME_CIDADE, E.CODAREACNPQ,\n"
        "  COALESCE(CN.DESCRICAO, OC.DESCRICAO, E.AREA) AS AREA_CNPQ, E.CODIES,\n"
        "  CASE WHEN E.CODIES IS NULL THEN E.INSTITUICAO ELSE IES.NOME END AS NOME_INSTITUICAO,\n"
        "  CASE WHEN E.CODIES IS NULL THEN E.SIGLA_INSTITUICAO ELSE IES.SIGLA END\n"
        "    AS SIGLA_INSTITUICAO,\n"
        "  E.DT_INICIOTITULACAO, E.DT_TERMINOTITULACAO, E.DT_OBTENCAOTITULACAO,\n"
        "  E.RECONHECIDO_CAPES, OC.CODIGOAREAOCDE, E.CODAREAOCDE, E.CODPAIS, P.NOME AS NOME_PAIS,\n"
        "  E.CIDADE_ESTRANGEIRA, E.UF_ESTRANGEIRA, E.TIPO_INSTITUICAO,\n"
        "  COALESCE(ESC.ORDEM, 0) AS ORDEM\n"
        "FROM RECH_ESCOLARSERVIDORES E\n"
        "LEFT JOIN RECH_ESCOLARIDADES ESC ON ESC.CODESCOLARIDADE = E.CODESCOLARIDADE\n"
        "LEFT JOIN GER_CIDADES C ON C.CODCIDADES = E.CODCIDADE\n"
        "LEFT JOIN GER_AREASCNPQ CN ON CN.CODAREACNPQ = E.CODAREACNPQ\n"
        "LEFT JOIN GER_AREASOCDE OC ON OC.CODAREAOCDE = E.CODAREAOCDE\n"
        "LEFT JOIN GER_IES IES ON IES.CODIES = E.CODIES\n"
        "LEFT JOIN GER_PAISES P ON P.CODPAIS = E.CODPAIS");
    // AREA_CNPQ takes the CNPq description first, then the OCDE one, then the typed AREA. In the
    // demo, servant 20's earlier degree shows OCDE area 5's description and servant 30's shows
    // 'GESTÃO PÚBLICA'. ORDEM falls back to 0 when the level is missing or has no order.
    return v;
}

// The fourth member is left empty. The others are the catalog step, the migrations, the demo
// filler and the audited tables defined in this file and its demo file.
nucleo::ModuloEsquema moduloCadastroServidores() {
    return {QString::fromLatin1(kModuloCadastroServidores),
            catalogar,
            migracoes,
            {},
            preencherDemoCadastroServidores,
            auditadas};
}

}  // namespace rh::servants
