/*
 * Describes the shared servant schema as data: lookup and record tables, the views read by screens
 * and reports, row rules, the audited tables and the numbered migrations that install them.
 * tabelasCentrais yields the tables in an order where every referenced table comes first, and
 * criarTabelas creates them in that order. visaoPorDialeto calls a column function once for SQLite
 * and once for the server, keeping one SELECT text per dialect and one shared column list.
 * registrarCatalogoCentral feeds tables, the name index, views, the history table and the
 * descriptive functions into a Catalogo, and catalogoCentral builds that catalogue once.
 * aplicarMigracoes runs steps 1 to 13 of moduloCentral through a fresh RegistroEsquemas.
 */
#include "nucleo/esquema/EsquemaCentral.h"

#include <QHash>
#include <QPair>

#include "nucleo/esquema/AcessoPorUsuario.h"
#include "nucleo/esquema/CodigosCentrais.h"
#include "nucleo/esquema/FuncoesCentrais.h"
#include "nucleo/esquema/RegrasDoBanco.h"
#include "platform/db/Conexao.h"
#include "platform/db/Dialeto.h"

namespace rh::nucleo {

using namespace rh::db;

namespace {

// Pastes the three names into a table-level foreign key clause without quoting them. For example,
// fk("CODPAIS", "GER_PAISES", "CODPAIS") gives "FOREIGN KEY (CODPAIS) REFERENCES GER_PAISES
// (CODPAIS)".
QString fk(const QString& coluna, const QString& tabela, const QString& chave) {
    return "FOREIGN KEY (" + coluna + ") REFERENCES " + tabela + " (" + chave + ")";
}

// Returns a copy of the column with its default set. The value is pasted as SQL text, so a text
// default must carry its own quotes, as dual's "'X'" does.
DefColuna padrao(DefColuna c, const QString& valor) {
    c.padrao = valor;
    return c;
}

// ---------------------------------------------------------------- tables

DefTabela unidades() {
    // The table has no foreign keys and is listed first, so the servant, sector and per-unit
    // tables that reference CODUNIDADE can be created after it.
    return {"VORK_UNIDADES",
            {chave(inteiro("CODUNIDADE")), obrigatoria(texto("NOME", 100)), texto("SIGLA", 20),
             texto("NOMERESUMIDO", 40), texto("NOMEMINISTERIO", 100), texto("NOMESECRETARIA", 100),
             texto("ENDERECO", 100), texto("BAIRRO", 40), texto("CEP", 9), texto("CIDADE", 30),
             texto("ESTADO", 2), texto("TELEFONE", 30), texto("FAX", 30), texto("URL", 60),
             inteiro("COD_INSTITUICAO_QACADEMICO"), inteiro("COD_DEPARTAMENTO_QACADEMICO"),
             texto("EMAIL_DOMINIO", 40),
             // Outgoing mail of the whole organisation: read from the unit 8 row.
             texto("EMAIL_SERVIDOR_SMTP", 100), texto("EMAIL_PORTA_SMTP", 10),
             texto("EMAIL_TIPO_AUTENTICACAO", 20)},
            {}};
}

// CODPAIS is referenced by GER_IES and VORK_USUARIOS, so this table must precede both in
// tabelasCentrais.
DefTabela paises() {
    return {"GER_PAISES",
            {chave(inteiro("CODPAIS")), obrigatoria(texto("NOME", 40)), inteiro("CODPAIS_MEC")},
            {}};
}

// Keyed by the two-letter text code. GER_CIDADES.SIGLAESTADO is declared three wide and carries no
// foreign key to this table.
DefTabela estados() {
    return {"GER_ESTADOS", {chave(texto("SIGLAESTADO", 2)), texto("NOME", 40)}, {}};
}

// CODMUNIC_MEC is stored as text. The servants view casts it to BIGINT so it can be read as an
// integer column.
DefTabela cidades() {
    return {
        "GER_CIDADES",
        {chave(inteiro("CODCIDADES")), texto("SIGLAESTADO", 3), obrigatoria(texto("CIDADE", 40)),
         texto("CODMUN_MEC", 7), texto("CODMUNIC_MEC", 12), texto("CEPINI", 8), texto("CEPFIM", 8)},
        {}};
}

// Referenced by VORK_USUARIOS.CODORGAOEMISSOR. The servants view prints the free-text
// ORGAOEMISSOR, not this table's SIGLA.
DefTabela orgaosEmissores() {
    return {"GER_ORGAOSEMISSORES",
            {chave(inteiro("CODORGAOEMISSOR")), obrigatoria(texto("SIGLA", 15)), texto("NOME", 60)},
            {}};
}

// Referenced by VORK_USUARIOS.CODTIPOLOGRADOURO. Its NOME becomes NOME_LOGRADOURO in the servants
// view.
DefTabela tiposLogradouro() {
    return {"GER_TIPOLOGRADOUROS",
            {chave(inteiro("CODTIPOLOGRADOURO")), obrigatoria(texto("NOME", 50)),
             inteiro("CODLOGRADOUROMEC")},
            {}};
}

// From here to especializacoes, the lookup tables are keyed through chaveGerada instead of a typed
// chave column.
DefTabela cargos() {
    return {
        "RECH_CARGOS", {chaveGerada("CODCARGO"), texto("DESCRICAO", 40), inteiro("CODIGO")}, {}};
}
// Referenced by no foreign key declared in this schema; VORK_SERVIDORES.LICENCA is a plain
// integer.
DefTabela licencas() {
    return {"RECH_LICENCAS", {chaveGerada("CODLICENCA"), texto("DESCLICENCA", 100)}, {}};
}
// TIPOPROCESSO_RH is a one-character code; it is not read by any view here.
DefTabela tiposProcesso() {
    return {"VORK_TIPOPROCESSOS",
            {chaveGerada("CODTIPOPROCESSO"), texto("DESCRICAO", 30), texto("TIPOPROCESSO_RH", 1)},
            {}};
}
// Referenced by VORK_SERVIDORES.CODPLANOSAUDE. The servants view shows its NOMEPLANO.
DefTabela planosSaude() {
    return {"RECH_PLANOSSAUDE", {chaveGerada("CODPLANOSAUDE"), texto("NOMEPLANO", 50)}, {}};
}
// The only lookup here with a foreign key: it points to GER_PAISES, which is why paises() comes
// earlier in the list.
DefTabela instituicoesEnsino() {
    return {"GER_IES",
            {chaveGerada("CODIES"), inteiro("CODPAIS"), texto("NOME", 100), texto("TIPO", 13),
             inteiro("CODMEC"), texto("SIGLA", 20)},
            {fk("CODPAIS", "GER_PAISES", "CODPAIS")}};
}
// Referenced by no table or view in this schema.
DefTabela formacoes() {
    return {"RECH_FORMACOES", {chaveGerada("CODFORMACAO"), texto("DESCRICAO", 40)}, {}};
}
// ORDEM is kept beside the description but is not read by the views here.
DefTabela escolaridades() {
    return {"RECH_ESCOLARIDADES",
            {chaveGerada("CODESCOLARIDADE"), texto("DESCRICAO", 40), inteiro("ORDEM")},
            {}};
}
// Referenced by no table or view in this schema.
DefTabela especializacoes() {
    return {"RECH_ESPECIALIZACOES", {chaveGerada("CODESPECIALIZACAO"), texto("DESCRICAO", 40)}, {}};
}

DefTabela situacoes() {
    return {
        "RECH_SITUACAOSERVIDORES", {chave(texto("CODSITUACAO", 1)), texto("DESCRICAO", 40)}, {}};
}

// VORK_USUARIOS holds every person. The views keep only CATEGORIA = 'S' as servants. ESTADOCIVIL
// and NACIONALIDADE are integer codes that the views turn into words with casoSql and the lists in
// CodigosCentrais. Its four foreign keys point to lookups that come before it in tabelasCentrais.
DefTabela usuarios() {
    return {"VORK_USUARIOS",
            {chaveGerada("CODUSUARIO"),
             texto("CATEGORIA", 1),
             inteiro("NUMMATRIC"),
             texto("NOME", 40),
             texto("ENDERECO", 100),
             texto("BAIRRO", 40),
             texto("CIDADE", 30),
             texto("ESTADO", 2),
             texto("CEP", 9),
             texto("FONERES", 15),
             texto("CELULAR", 15),
             texto("SEXO", 1),
             inteiro("ESTADOCIVIL"),
             data("DTNASC"),
             texto("CIDADENASC", 30),
             texto("ESTADONASC", 2),
             inteiro("NACIONALIDADE"),
             texto("IDENTIDADE", 16),
             data("DTEMISSAO"),
             texto("ORGAOEMISSOR", 15),
             texto("CPF", 11),
             inteiro("CARTTRAB"),
             texto("SERIETRAB", 5),
             inteiro("VIAATUAL"),
             texto("SENHA", 32),
             data("DTSENHA"),
             texto("PASSWORD", 30),
             texto("MAE", 40),
             texto("PAI", 40),
             texto("LOGON", 1),
             texto("LOGIN", 40),
             texto("CERTMILITAR", 20),
             texto("SERIEMILITAR", 3),
             texto("TITELEITOR", 15),
             texto("ZONAELEITORAL", 3),
             texto("SECAOELEITORAL", 3),
             data("DTULTIMAVOTACAO"),
             texto("MATRICANTIGA", 12),
             texto("EMAIL", 40),
             texto("EMAIL_ALTERNATIVO", 40),
             inteiro("CODCIDADES"),
             inteiro("CODPAIS"),
             inteiro("CODORGAOEMISSOR"),
             texto("CODUF_ORGAOEMISSOR", 2),
             inteiro("CODTIPOLOGRADOURO"),
             texto("COMPLEMENTO", 50),
             inteiro("RACA"),
             inteiro("NOVO_CODUSUARIO"),
             texto("NOVO_NUMMATRIC", 20),
             texto("TIPO_USUARIO_SADS", 19)},
            {fk("CODCIDADES", "GER_CIDADES", "CODCIDADES"), fk("CODPAIS", "GER_PAISES", "CODPAIS"),
             fk("CODORGAOEMISSOR", "GER_ORGAOSEMISSORES", "CODORGAOEMISSOR"),
             fk("CODTIPOLOGRADOURO", "GER_TIPOLOGRADOUROS", "CODTIPOLOGRADOURO")}};
}

// CODSERVIDOR is both the key and a foreign key to VORK_USUARIOS.CODUSUARIO, so a servant row
// shares its user's code and needs that user row first. CARGAHORARIA is an integer printed through
// cargaHorariaSql. CATEGSERVIDOR is the one-letter code that the views describe and filter on
// ('I').
DefTabela servidores() {
    return {"VORK_SERVIDORES",
            {chave(inteiro("CODSERVIDOR")),
             data("DTADMISSAO"),
             data("DTADM_SERVPUBL_FED"),
             data("DTPOSSE"),
             inteiro("BANCO"),
             texto("AGENCIA", 5),
             texto("CONTA", 12),
             texto("PISPASEP", 12),
             data("DTPIS"),
             inteiro("BANCOPIS"),
             texto("CIDADEPIS", 15),
             texto("ESTADOPIS", 2),
             texto("CERTMILITAR", 20),
             texto("SERIEMILITAR", 3),
             texto("REGMILITAR", 12),
             texto("CATEGMILITAR", 12),
             texto("TITELEITOR", 15),
             texto("ZONAELEITORAL", 3),
             texto("SECAOELEITORAL", 3),
             texto("CIDADEELEITORAL", 15),
             texto("ESTADOELEITORAL", 2),
             data("DTEMISTITELEITORAL"),
             inteiro("CARGAHORARIA"),
             texto("CATEGSERVIDOR", 1),
             texto("UNIDADEESCOLAR", 1),
             texto("NUMREGFISCAL", 10),
             texto("ORGAOFISCAL", 10),
             data("DATAFISCAL"),
             texto("LOCALFISCAL", 15),
             texto("ESTADOFISCAL", 2),
             texto("DEDICEXCLUSIVA", 1),
             texto("SENHALANCNOTAS", 16),
             data("DTSENHALANCNOTAS"),
             texto("SENHALANCCONTEUDOS", 16),
             data("DTSENHALANCCONTEUDOS"),
             texto("SITUACAO", 1),
             texto("CONJUGE", 40),
             texto("ESTADOCASAMENTO", 2),
             data("DATACASAMENTO"),
             texto("TIPOSANGUINEO", 10),
             inteiro("CODESCOLARIDADE"),
             inteiro("CODUNIDADE"),
             inteiro("CODCARGO"),
             texto("CLASSE", 1),
             texto("PADRAO", 3),
             texto("NIVEL", 3),
             texto("CEDIDO", 80),
             data("DTSAIDA"),
             texto("MOTIVOSAIDA", 19),
             texto("NUMPORTARIASAIDA", 12),
             inteiro("LICENCA"),
             texto("FUNCAO_GRATIFICACAO", 100),
             texto("CARGO_DIRECAO", 100),
             data("DTULTIMOCARGO"),
             data("DTPRORROGACONTRATO"),
             data("DTLIMITEVIGENCIA"),
             inteiro("CODPLANOSAUDE"),
             inteiro("QTD_DEPENDENTES")},
            {fk("CODSERVIDOR", "VORK_USUARIOS", "CODUSUARIO"),
             fk("CODUNIDADE", "VORK_UNIDADES", "CODUNIDADE"),
             fk("CODESCOLARIDADE", "RECH_ESCOLARIDADES", "CODESCOLARIDADE"),
             fk("CODCARGO", "RECH_CARGOS", "CODCARGO"),
             fk("CODPLANOSAUDE", "RECH_PLANOSSAUDE", "CODPLANOSAUDE")}};
}

// CODSETORSUBOR references this same table, so sectors form a tree. A sector may name a parent
// only once the parent row exists.
DefTabela setores() {
    return {"VORK_SETORES",
            {chaveGerada("CODSETOR"), texto("IDENTSETOR", 15), texto("DESCRICAO", 70),
             data("DATAINCLUSAO"), data("DATAEXCLUSAO"), texto("SITUACAO", 7), texto("PERTENCE", 3),
             texto("NIVEL", 15), texto("RAMAL", 16), texto("SALA", 16), texto("EMAIL", 40),
             inteiro("CODUNIDADE"), inteiro("CODSETORSUBOR"), texto("DENOMINACAO", 70),
             texto("CODFUNCAO", 5)},
            {fk("CODUNIDADE", "VORK_UNIDADES", "CODUNIDADE"),
             fk("CODSETORSUBOR", "VORK_SETORES", "CODSETOR")}};
}

// Servant, sector and start date are required. The views read only rows with SITUACAO 'A'. The
// partial unique index in criarTabelas allows one such row per servant, and regrasCentrais (step
// 8) holds the situation and date rules.
DefTabela lotacoes() {
    return {"RECH_LOTACOES",
            {chaveGerada("CODLOTACAO"), obrigatoria(inteiro("CODSERVIDOR")),
             obrigatoria(inteiro("CODSETOR")), obrigatoria(data("DATAINICIO")), data("DATAFINAL"),
             texto("SITUACAO", 1), texto("NRPORTARIA", 10), data("DTPORTARIA")},
            {fk("CODSERVIDOR", "VORK_SERVIDORES", "CODSERVIDOR"),
             fk("CODSETOR", "VORK_SETORES", "CODSETOR")}};
}

// CODUSUARIO references VORK_SERVIDORES.CODSERVIDOR, so only a servant can head a sector. Active
// heads have SITUACAO 'ATIVO' and are limited by two partial unique indexes, one per sector and
// one per servant.
DefTabela responsaveis() {
    return {"RECH_RESPONSAVEIS",
            {chaveGerada("CODRESPONSAVEL"), obrigatoria(inteiro("CODSETOR")),
             obrigatoria(inteiro("CODUSUARIO")), texto("NUMPORTARIA", 12), data("DATAPORTARIA"),
             data("DATAINCLUSAO"), data("DATAEXCLUSAO"), texto("SITUACAO", 9),
             texto("NUMPORTARIASAIDA", 12), data("DATAPORTARIASAIDA")},
            {fk("CODSETOR", "VORK_SETORES", "CODSETOR"),
             fk("CODUSUARIO", "VORK_SERVIDORES", "CODSERVIDOR")}};
}

// GRAUPARENTESCO is up to three characters. The dependents view prints it in words through
// grausParentesco, falling back to the raw code.
DefTabela dependentes() {
    return {"VORK_DEPENDENTES",
            {chaveGerada("CODDEPENDENTE"), inteiro("CODSERVIDOR"), texto("NOMEDEPENDENTE", 40),
             data("DATANASCIMENTO"), texto("CIDADENASCIMENTO", 20), texto("ESTADONASCIMENTO", 2),
             texto("DEPIMPOSTORENDA", 1), texto("GRAUPARENTESCO", 3), texto("CPFDEPENDENTE", 11)},
            {fk("CODSERVIDOR", "VORK_SERVIDORES", "CODSERVIDOR")}};
}

// Keyed by a given integer. Referenced by the authorisation and usage-audit tables that follow.
DefTabela aplicacoes() {
    return {"VORK_APLICACOES",
            {chave(inteiro("CODAPLICACAO")), texto("EXECUTAVEL", 100), texto("VERSAO", 10)},
            {}};
}

// Both CODAPLICACAO and CODUSUARIO pass through chave, so a row is addressed by the application
// and user pair, with both referencing tables created earlier.
DefTabela autorizacoes() {
    return {"VORK_AUTAPLICACOES",
            {chave(inteiro("CODAPLICACAO")), chave(inteiro("CODUSUARIO")), data("DTAUTORIZACAO"),
             inteiro("PARAMETRO"), texto("PERFIL", 1)},
            {fk("CODAPLICACAO", "VORK_APLICACOES", "CODAPLICACAO"),
             fk("CODUSUARIO", "VORK_USUARIOS", "CODUSUARIO")}};
}

// DTINICIOUSO stays outside the three chave columns, so the start time takes no part in addressing
// a row.
DefTabela auditoriaUsos() {
    // A row is addressed by user, application and workstation.
    return {"VORK_AUDITUSOS",
            {chave(inteiro("CODUSUARIO")), chave(inteiro("CODAPLICACAO")), dataHora("DTINICIOUSO"),
             chave(texto("MAQUINA", 15))},
            {fk("CODUSUARIO", "VORK_USUARIOS", "CODUSUARIO"),
             fk("CODAPLICACAO", "VORK_APLICACOES", "CODAPLICACAO")}};
}

// A one-column table. criarTabelas inserts its single 'X' row right after creating the tables. The
// default is written with quotes because padrao pastes it as SQL.
DefTabela dual() {
    return {"DUAL", {padrao(obrigatoria(texto("DUMMY", 1)), "'X'")}, {}};
}

// ---------------------------------------------------------------- views

// A view column: its declaration and the expression that yields it. Both
// backends get the same text except where a dialect function is needed.
struct ColunaVisao {
    // The declaration registered for the view. Its nome is also the alias that selecionar gives
    // the expression.
    DefColuna coluna;
    // SQL over the aliases of the view's FROM text. It is pasted unchanged after SELECT.
    QString expressao;
};

// True for null or blank text. The expression is pasted twice, so it should be a plain column. For
// example, semVazio("U.COMPLEMENTO") gives "(U.COMPLEMENTO IS NULL OR TRIM(U.COMPLEMENTO) = '')".
// The servants view uses it so " - " is not appended to an empty complement.
QString semVazio(const QString& e) {
    return "(" + e + " IS NULL OR TRIM(" + e + ") = '')";
}

// Formats a date as two-digit day, two-digit month and four-digit year, separated by slashes.
// SQLite uses strftime; every other dialect name gets TO_CHAR.
QString dataDiaMesAno(const Dialeto& d, const QString& e) {
    if (d.nome() == QLatin1String("sqlite")) return "strftime('%d/%m/%Y', " + e + ")";
    return "TO_CHAR(" + e + ", 'DD/MM/YYYY')";
}

// The list order is the column order of both servant views. Expressions read the aliases joined in
// kOrigemServidores, so a column from a new table needs a join there too. Only MESNASC and IDADE
// depend on the dialect. Widths cover the joined text: ENDERECO 153 = 100 + 3 for " - " + 50, and
// ORGAOEMISSOR 18 = 15 + 1 for "/" + 2.
QList<ColunaVisao> colunasServidores(const Dialeto& d) {
    return {
        {inteiro("CODUSUARIO"), "U.CODUSUARIO"},
        {texto("CATEGORIA", 1), "U.CATEGORIA"},
        {inteiro("NUMMATRIC"), "U.NUMMATRIC"},
        {texto("NOME", 40), "U.NOME"},
        // The street address with its complement, when there is one.
        {texto("ENDERECO", 153),
         "CASE WHEN " + semVazio("U.COMPLEMENTO") +
             " THEN U.ENDERECO ELSE U.ENDERECO || ' - ' || U.COMPLEMENTO END"},
        {texto("BAIRRO", 40), "U.BAIRRO"},
        {texto("CIDADE", 30), "U.CIDADE"},
        {texto("ESTADO", 2), "U.ESTADO"},
        {texto("CEP", 9), "U.CEP"},
        {texto("FONERES", 15), "U.FONERES"},
        {texto("CELULAR", 15), "U.CELULAR"},
        {texto("SEXO", 1), "U.SEXO"},
        {texto("ESTADOCIVIL", 30), casoSql(estadosCivis(), "U.ESTADOCIVIL")},
        {data("DTNASC"), "U.DTNASC"},
        {inteiro("MESNASC"), d.mes("U.DTNASC")},
        {inteiro("IDADE"), d.idadeEmAnos("U.DTNASC")},
        // Brazilians are born in a registered city; foreigners in the city typed.
        {texto("CIDADENASC", 40),
         "CASE WHEN U.NACIONALIDADE = 4 OR GC.CIDADE IS NULL THEN U.CIDADENASC ELSE GC.CIDADE END"},
        {texto("ESTADONASC", 3),
         "CASE WHEN U.NACIONALIDADE = 4 OR GC.SIGLAESTADO IS NULL THEN U.ESTADONASC ELSE "
         "GC.SIGLAESTADO END"},
        {inteiro("NACIONALIDADE"), "U.NACIONALIDADE"},
        {texto("NACIONALIDADE_DESC", 40), casoSql(nacionalidades(), "U.NACIONALIDADE")},
        {texto("NOMEPAIS", 40), "GP.NOME"},
        {inteiro("CODPAIS_MEC"), "GP.CODPAIS_MEC"},
        {inteiro("CODMUNIC_MEC"), "CAST(GC.CODMUNIC_MEC AS BIGINT)"},
        {texto("IDENTIDADE", 16), "U.IDENTIDADE"},
        {data("DTEMISSAO"), "U.DTEMISSAO"},
        // Issuer with its state: "SSP/PA".
        {texto("ORGAOEMISSOR", 18),
         "CASE WHEN " + semVazio("U.CODUF_ORGAOEMISSOR") +
             " THEN U.ORGAOEMISSOR ELSE U.ORGAOEMISSOR || '/' || U.CODUF_ORGAOEMISSOR END"},
        {texto("CPF", 11), "U.CPF"},
        {inteiro("CARTTRAB"), "U.CARTTRAB"},
        {texto("SERIETRAB", 5), "U.SERIETRAB"},
        {inteiro("VIAATUAL"), "U.VIAATUAL"},
        {texto("PASSWORD", 30), "U.PASSWORD"},
        {texto("SENHA", 32), "U.SENHA"},
        {data("DTSENHA"), "U.DTSENHA"},
        {texto("MAE", 40), "U.MAE"},
        {texto("PAI", 40), "U.PAI"},
        {data("DTADMISSAO"), "S.DTADMISSAO"},
        {data("DTADM_SERVPUBL_FED"), "S.DTADM_SERVPUBL_FED"},
        {data("DTPOSSE"), "S.DTPOSSE"},
        {inteiro("BANCO"), "S.BANCO"},
        {texto("AGENCIA", 5), "S.AGENCIA"},
        {texto("CONTA", 12), "S.CONTA"},
        {texto("PISPASEP", 12), "S.PISPASEP"},
        {data("DTPIS"), "S.DTPIS"},
        {inteiro("BANCOPIS"), "S.BANCOPIS"},
        {texto("CIDADEPIS", 15), "S.CIDADEPIS"},
        {texto("ESTADOPIS", 2), "S.ESTADOPIS"},
        {texto("CERTMILITAR", 20), "S.CERTMILITAR"},
        {texto("SERIEMILITAR", 3), "S.SERIEMILITAR"},
        {texto("REGMILITAR", 12), "S.REGMILITAR"},
        {texto("CATEGMILITAR", 12), "S.CATEGMILITAR"},
        {texto("TITELEITOR", 15), "S.TITELEITOR"},
        {texto("ZONAELEITORAL", 3), "S.ZONAELEITORAL"},
        {texto("SECAOELEITORAL", 3), "S.SECAOELEITORAL"},
        {texto("CIDADEELEITORAL", 15), "S.CIDADEELEITORAL"},
        {texto("ESTADOELEITORAL", 2), "S.ESTADOELEITORAL"},
        {data("DTEMISTITELEITORAL"), "S.DTEMISTITELEITORAL"},
        {texto("CARGAHORARIA", 42), cargaHorariaSql("S.CARGAHORARIA")},
        {texto("CATEGSERVIDOR", 1), "S.CATEGSERVIDOR"},
        {texto("CATEGORIASERVIDOR", 40), casoSql(categoriasServidor(), "S.CATEGSERVIDOR")},
        {texto("CATEG", 10), casoSql(categoriasServidorCurtas(), "S.CATEGSERVIDOR")},
        {texto("EMAIL", 40), "U.EMAIL"},
        {texto("EMAIL_ALTERNATIVO", 40), "U.EMAIL_ALTERNATIVO"},
        {texto("NUMREGFISCAL", 10), "S.NUMREGFISCAL"},
        {texto("ORGAOFISCAL", 10), "S.ORGAOFISCAL"},
        {data("DATAFISCAL"), "S.DATAFISCAL"},
        {texto("LOCALFISCAL", 15), "S.LOCALFISCAL"},
        {texto("ESTADOFISCAL", 2), "S.ESTADOFISCAL"},
        {texto("DEDICEXCLUSIVA", 1), "S.DEDICEXCLUSIVA"},
        {texto("SENHALANCNOTAS", 16), "S.SENHALANCNOTAS"},
        {texto("SENHALANCCONTEUDOS", 16), "S.SENHALANCCONTEUDOS"},
        {data("DTSENHALANCNOTAS"), "S.DTSENHALANCNOTAS"},
        {data("DTSENHALANCCONTEUDOS"), "S.DTSENHALANCCONTEUDOS"},
        {texto("SITUACAO", 1), "S.SITUACAO"},
        {texto("SITUACAOSERVIDOR", 40), "SIT.DESCRICAO"},
        {texto("CONJUGE", 40), "S.CONJUGE"},
        {data("DATACASAMENTO"), "S.DATACASAMENTO"},
        {texto("ESTADOCASAMENTO", 2), "S.ESTADOCASAMENTO"},
        {texto("TIPOSANGUINEO", 10), "S.TIPOSANGUINEO"},
        {inteiro("CODESCOLARIDADE"), "S.CODESCOLARIDADE"},
        {texto("ESCOLARIDADE", 40), "ESC.DESCRICAO"},
        {inteiro("CODUNIDADE"), "S.CODUNIDADE"},
        {texto("UNIDADE", 20), "UN.SIGLA"},
        {texto("CIDADE_UNIDADE", 30), "UN.CIDADE"},
        {inteiro("CODCARGO"), "S.CODCARGO"},
        {texto("DESCRCARGO", 40), "CAR.DESCRICAO"},
        // The sector of the active assignment.
        {inteiro("CODSETOR"), "LOT.CODSETOR"},
        {texto("NOMESETOR", 70), "SL.DESCRICAO"},
        {texto("IDENTSETOR", 15), "SL.IDENTSETOR"},
        {texto("NOME_LOGRADOURO", 50), "TL.NOME"},
        {texto("CLASSE", 1), "S.CLASSE"},
        {texto("PADRAO", 3), "S.PADRAO"},
        {texto("NIVEL", 3), "S.NIVEL"},
        {data("DTULTIMOCARGO"), "S.DTULTIMOCARGO"},
        {data("DTPRORROGACONTRATO"), "S.DTPRORROGACONTRATO"},
        {data("DTLIMITEVIGENCIA"), "S.DTLIMITEVIGENCIA"},
        {data("DTSAIDA"), "S.DTSAIDA"},
        {inteiro("CODPLANOSAUDE"), "S.CODPLANOSAUDE"},
        {texto("NOMEPLANO", 50), "PS.NOMEPLANO"},
        {inteiro("QTD_DEPENDENTES"), "S.QTD_DEPENDENTES"},
    };
}

// Only the user-to-servant join is inner, so each row needs both records. A missing lookup gives
// nulls rather than dropping the servant. The assignment join keeps SITUACAO = 'A'; the unique
// index on active assignments allows at most one per servant, so the join cannot repeat a servant.
const char* kOrigemServidores =
    "FROM VORK_USUARIOS U\n"
    "JOIN VORK_SERVIDORES S ON S.CODSERVIDOR = U.CODUSUARIO\n"
    "LEFT JOIN GER_CIDADES GC ON GC.CODCIDADES = U.CODCIDADES\n"
    "LEFT JOIN GER_PAISES GP ON GP.CODPAIS = U.CODPAIS\n"
    "LEFT JOIN GER_TIPOLOGRADOUROS TL ON TL.CODTIPOLOGRADOURO = U.CODTIPOLOGRADOURO\n"
    "LEFT JOIN RECH_SITUACAOSERVIDORES SIT ON SIT.CODSITUACAO = S.SITUACAO\n"
    "LEFT JOIN RECH_ESCOLARIDADES ESC ON ESC.CODESCOLARIDADE = S.CODESCOLARIDADE\n"
    "LEFT JOIN VORK_UNIDADES UN ON UN.CODUNIDADE = S.CODUNIDADE\n"
    "LEFT JOIN RECH_CARGOS CAR ON CAR.CODCARGO = S.CODCARGO\n"
    "LEFT JOIN RECH_LOTACOES LOT ON LOT.CODSERVIDOR = S.CODSERVIDOR AND LOT.SITUACAO = 'A'\n"
    "LEFT JOIN VORK_SETORES SL ON SL.CODSETOR = LOT.CODSETOR\n"
    "LEFT JOIN RECH_PLANOSSAUDE PS ON PS.CODPLANOSAUDE = S.CODPLANOSAUDE\n";

// Persons listed as servants; the plain view leaves out the pension
// institutors (category "I"), the "_COM_PENS" view keeps them.
const char* kServidoresSemInstituidores =
    "WHERE U.CATEGORIA = 'S' AND COALESCE(S.CATEGSERVIDOR, ' ') <> 'I'";
// The COALESCE in the plain filter above keeps servants whose category is null, because NULL <>
// 'I' alone is unknown and would drop them. This filter instead keeps every person of user
// category 'S'.
const char* kServidoresComInstituidores = "WHERE U.CATEGORIA = 'S'";

// Builds "SELECT expr AS NAME" for each column, joined by a comma and newline, then appends the
// FROM and WHERE text. With colunasNomes this gives "SELECT U.CODUSUARIO AS CODUSUARIO,
// U.NUMMATRIC AS NUMMATRIC, U.NOME AS NOME" followed by resto.
QString selecionar(const QList<ColunaVisao>& colunas, const QString& resto) {
    QStringList partes;
    for (const auto& c : colunas) partes << c.expressao + " AS " + c.coluna.nome;
    return "SELECT " + partes.join(",\n  ") + "\n" + resto;
}

// Returns the declarations in the same order as the aliases that selecionar writes, so a view's
// declared columns line up with its SELECT.
QList<DefColuna> declaracoes(const QList<ColunaVisao>& colunas) {
    QList<DefColuna> r;
    for (const auto& c : colunas) r << c.coluna;
    return r;
}

// Builds a view once per backend from a function of the dialect.
DefVisao visaoPorDialeto(const QString& nome,
                         const std::function<QList<ColunaVisao>(const Dialeto&)>& colunas,
                         const QString& resto) {
    DefVisao v;
    v.nome = nome;
    // Views are built for exactly these two dialect names. Any other backend gets no SQL text from
    // here.
    for (const char* dn : {"sqlite", "postgres"}) {
        const auto d = Dialeto::criar(QString::fromLatin1(dn));
        const auto cs = colunas(*d);
        // Declarations are taken from the first dialect only. Both column lists must declare the
        // same columns; the dialect may change only the expressions.
        if (v.colunas.isEmpty()) v.colunas = declaracoes(cs);
        // The text is keyed by the name the dialect object reports, not by the literal looped
        // over.
        v.sqlPorDialeto.insert(d->nome(), selecionar(cs, resto));
    }
    return v;
}

// Only PORTARIA depends on the dialect, through dataDiaMesAno. Widths: DESCRICAO2 93 = 70 + 3 for
// " - " + 20, and PORTARIA 24 = 12 + 1 for the space + 10 for the formatted date.
QList<ColunaVisao> colunasSetores(const Dialeto& d) {
    return {
        {inteiro("CODSETOR"), "ST.CODSETOR"},
        {texto("IDENTSETOR", 15), "ST.IDENTSETOR"},
        {texto("DESCRICAO", 70), "ST.DESCRICAO"},
        {data("DATAINCLUSAO"), "ST.DATAINCLUSAO"},
        {data("DATAEXCLUSAO"), "ST.DATAEXCLUSAO"},
        {texto("SITUACAO", 7), "ST.SITUACAO"},
        {texto("PERTENCE", 3), "ST.PERTENCE"},
        {texto("NIVEL", 15), "ST.NIVEL"},
        {texto("RAMAL", 16), "ST.RAMAL"},
        {texto("SALA", 16), "ST.SALA"},
        {texto("EMAIL", 40), "ST.EMAIL"},
        // Name and campus: "COORDENAÇÃO DE GESTÃO DE PESSOAS - CENTRO".
        {texto("DESCRICAO2", 93),
         "CASE WHEN UN.SIGLA IS NULL THEN ST.DESCRICAO ELSE ST.DESCRICAO || ' - ' || UN.SIGLA END"},
        {inteiro("CODSETORSUBOR"), "ST.CODSETORSUBOR"},
        {texto("DENOMINACAO", 70), "ST.DENOMINACAO"},
        {texto("CODFUNCAO", 5), "ST.CODFUNCAO"},
        {inteiro("CODUNIDADE"), "ST.CODUNIDADE"},
        {texto("UNIDADE", 20), "UN.SIGLA"},
        // The active head and the ordinance that appointed him or her.
        {texto("RESP1", 40), "RU.NOME"},
        {texto("PORTARIA", 24),
         "CASE WHEN R.DATAPORTARIA IS NULL THEN R.NUMPORTARIA ELSE R.NUMPORTARIA || ' ' || " +
             dataDiaMesAno(d, "R.DATAPORTARIA") + " END"},
    };
}

// Heads are left-joined and limited to 'ATIVO'. The index allowing one active head per sector
// keeps one row per sector, and a sector without a head shows null RESP1 and PORTARIA. RU is the
// head's user row, read for the name.
const char* kOrigemSetores =
    "FROM VORK_SETORES ST\n"
    "LEFT JOIN VORK_UNIDADES UN ON UN.CODUNIDADE = ST.CODUNIDADE\n"
    "LEFT JOIN RECH_RESPONSAVEIS R ON R.CODSETOR = ST.CODSETOR AND R.SITUACAO = 'ATIVO'\n"
    "LEFT JOIN VORK_USUARIOS RU ON RU.CODUSUARIO = R.CODUSUARIO\n";

// The dialect is not used. NATURALIDADE follows the same city rule as CIDADENASC in the servants
// view.
QList<ColunaVisao> colunasLotacoes(const Dialeto&) {
    return {
        {inteiro("CODLOTACAO"), "L.CODLOTACAO"},
        {inteiro("CODSERVIDOR"), "L.CODSERVIDOR"},
        {texto("NOMESERVIDOR", 40), "U.NOME"},
        {inteiro("MATRICULA"), "U.NUMMATRIC"},
        {texto("ENDERECO", 100), "U.ENDERECO"},
        {texto("BAIRRO", 40), "U.BAIRRO"},
        {texto("CIDADE", 30), "U.CIDADE"},
        {texto("ESTADO", 2), "U.ESTADO"},
        {texto("CEP", 9), "U.CEP"},
        {inteiro("ESTADOCIVIL"), "U.ESTADOCIVIL"},
        {data("DTNASCIMENTO"), "U.DTNASC"},
        {texto("CPF", 11), "U.CPF"},
        {texto("TELEFONE", 15), "U.FONERES"},
        {texto("IDENTIDADE", 16), "U.IDENTIDADE"},
        {texto("ORGAOEMISSOR", 15), "U.ORGAOEMISSOR"},
        {texto("NATURALIDADE", 30),
         "CASE WHEN U.NACIONALIDADE = 4 OR GC.CIDADE IS NULL THEN U.CIDADENASC ELSE GC.CIDADE END"},
        {inteiro("CODSETOR"), "L.CODSETOR"},
        {texto("NOMESETOR", 70), "ST.DESCRICAO"},
        {data("DATAINICIO"), "L.DATAINICIO"},
        {data("DATAFINAL"), "L.DATAFINAL"},
        {texto("SITUACAO", 1), "L.SITUACAO"},
        {texto("NRPORTARIA", 10), "L.NRPORTARIA"},
        {data("DTPORTARIA"), "L.DTPORTARIA"},
        {data("DTADMISSAO"), "S.DTADMISSAO"},
        {texto("RAMAL", 16), "ST.RAMAL"},
        {texto("SALA", 16), "ST.SALA"},
        {texto("EMAIL", 40), "U.EMAIL"},
        {texto("EMAIL_ALTERNATIVO", 40), "U.EMAIL_ALTERNATIVO"},
        {texto("SITUACAO_SERVIDOR", 1), "S.SITUACAO"},
    };
}

// No WHERE follows, so every assignment is listed, active or not, of any servant category. The
// servant row is left-joined, while the user row is required.
const char* kOrigemLotacoes =
    "FROM RECH_LOTACOES L\n"
    "JOIN VORK_USUARIOS U ON U.CODUSUARIO = L.CODSERVIDOR\n"
    "LEFT JOIN VORK_SERVIDORES S ON S.CODSERVIDOR = L.CODSERVIDOR\n"
    "LEFT JOIN GER_CIDADES GC ON GC.CODCIDADES = U.CODCIDADES\n"
    "LEFT JOIN VORK_SETORES ST ON ST.CODSETOR = L.CODSETOR\n";

// Paired with a FROM of only U and S plus the filter without institutors to make
// RECH_VW_SERVIDORES.
QList<ColunaVisao> colunasNomes(const Dialeto&) {
    return {{inteiro("CODUSUARIO"), "U.CODUSUARIO"},
            {inteiro("NUMMATRIC"), "U.NUMMATRIC"},
            {texto("NOME", 40), "U.NOME"}};
}

// The dependents with their servant, one row per dependent of a servant of
// VORK_VW_SERVIDORES_COM_PENS (institutors included, as the report filter
// reads). The servant's columns keep their meaning (IDADE is the servant's
// age, printed with the servant); MESNASC is the dependent's birth month,
// which the dependents' reports filter on, and GRAU the relationship in
// words (the code itself when it is not one of the list).
QList<ColunaVisao> colunasDependentes(const Dialeto& d) {
    // Indexes the servant view's declarations by name, so the columns copied below are declared
    // exactly as in VORK_VW_SERVIDORES_COM_PENS.
    QHash<QString, DefColuna> doServidor;
    for (const auto& c : colunasServidores(d)) doServidor.insert(c.coluna.nome, c.coluna);
    QList<ColunaVisao> r;
    // Each name must exist in colunasServidores. QHash::value returns a default DefColuna for a
    // missing name instead of failing.
    for (const char* nome :
         {"CODUSUARIO", "CATEGORIA", "NUMMATRIC", "NOME", "ENDERECO", "BAIRRO", "CIDADE", "ESTADO",
          "CEP", "SEXO", "DTNASC", "IDADE", "DTADMISSAO", "CATEGSERVIDOR", "CATEGORIASERVIDOR",
          "SITUACAO", "SITUACAOSERVIDOR", "CODUNIDADE", "UNIDADE"}) {
        const QString n = QString::fromLatin1(nome);
        // Reads the already computed column of the joined view through SV, so expressions such as
        // IDADE or SITUACAOSERVIDOR are not repeated here.
        r << ColunaVisao{doServidor.value(n), "SV." + n};
    }
    // GRAU wraps the CASE in COALESCE: a CASE without a matching WHEN yields null, and the raw
    // code is then shown. The servant's MESNASC is not copied above, so the dependent's birth
    // month can take that name.
    r << ColunaVisao{inteiro("CODDEPENDENTE"), "D.CODDEPENDENTE"}
      << ColunaVisao{texto("NOMEDEPENDENTE", 40), "D.NOMEDEPENDENTE"}
      << ColunaVisao{data("DATANASCIMENTO"), "D.DATANASCIMENTO"}
      << ColunaVisao{texto("CIDADENASCIMENTO", 20), "D.CIDADENASCIMENTO"}
      << ColunaVisao{texto("ESTADONASCIMENTO", 2), "D.ESTADONASCIMENTO"}
      << ColunaVisao{texto("DEPIMPOSTORENDA", 1), "D.DEPIMPOSTORENDA"}
      << ColunaVisao{texto("GRAUPARENTESCO", 3), "D.GRAUPARENTESCO"}
      << ColunaVisao{texto("GRAU", 20), "COALESCE(" +
                                            casoSql(grausParentesco(), "D.GRAUPARENTESCO") +
                                            ", D.GRAUPARENTESCO)"}
      << ColunaVisao{texto("CPFDEPENDENTE", 11), "D.CPFDEPENDENTE"}
      << ColunaVisao{inteiro("MESNASC"), d.mes("D.DATANASCIMENTO")}
      << ColunaVisao{inteiro("IDADEDEPENDENTE"), d.idadeEmAnos("D.DATANASCIMENTO")};
    // The dependents' own columns follow the servant's. IDADEDEPENDENTE uses a separate name, so
    // it does not clash with the servant's IDADE.
    return r;
}

// ---------------------------------------------------------------- migrations

void criarIndice(Conexao& c, const QString& nome, const QString& tabela, const QString& colunas) {
    // IF NOT EXISTS lets the statement run again harmlessly. The column text is pasted as given,
    // so "SIGLAESTADO, CIDADE" makes one compound index.
    c.executar("CREATE INDEX IF NOT EXISTS " + nome + " ON " + tabela + " (" + colunas + ")");
}

// Migration 1: creates the tables, the DUAL row, the partial unique indexes on active rows and the
// plain indexes on join and search columns.
void criarTabelas(Conexao& c) {
    // Creates the tables in tabelasCentrais order, so each foreign key's target already exists.
    for (const auto& t : tabelasCentrais()) criarTabela(c, t);
    // Inserts the single row that selects from DUAL read.
    c.executar(QStringLiteral("INSERT INTO DUAL (DUMMY) VALUES ('X')"));

    // The dialect builds the partial unique index statements; each call gives the index name,
    // table, column and the condition the index is limited to.
    const Dialeto& d = c.dialeto();
    // One active assignment per servant; one active head per sector and per servant.
    c.executar(d.indiceUnicoParcial("UX_LOTACOES_ATIVA_SERVIDOR", "RECH_LOTACOES", "CODSERVIDOR",
                                    "SITUACAO = 'A'"));
    c.executar(d.indiceUnicoParcial("UX_RESPONSAVEIS_ATIVO_SETOR", "RECH_RESPONSAVEIS", "CODSETOR",
                                    "SITUACAO = 'ATIVO'"));
    c.executar(d.indiceUnicoParcial("UX_RESPONSAVEIS_ATIVO_SERVIDOR", "RECH_RESPONSAVEIS",
                                    "CODUSUARIO", "SITUACAO = 'ATIVO'"));
    // Plain indexes on the columns the views join on (assignment, head, sector and unit codes) and
    // the ones searched by registration number and name.
    criarIndice(c, "IX_LOTACOES_SERVIDOR", "RECH_LOTACOES", "CODSERVIDOR");
    criarIndice(c, "IX_LOTACOES_SETOR", "RECH_LOTACOES", "CODSETOR");
    criarIndice(c, "IX_RESPONSAVEIS_SETOR", "RECH_RESPONSAVEIS", "CODSETOR");
    criarIndice(c, "IX_RESPONSAVEIS_USUARIO", "RECH_RESPONSAVEIS", "CODUSUARIO");
    criarIndice(c, "IX_DEPENDENTES_SERVIDOR", "VORK_DEPENDENTES", "CODSERVIDOR");
    criarIndice(c, "IX_USUARIOS_NUMMATRIC", "VORK_USUARIOS", "NUMMATRIC");
    criarIndice(c, "IX_USUARIOS_NOME", "VORK_USUARIOS", "NOME");
    criarIndice(c, "IX_SERVIDORES_UNIDADE", "VORK_SERVIDORES", "CODUNIDADE");
    criarIndice(c, "IX_SETORES_UNIDADE", "VORK_SETORES", "CODUNIDADE");
    criarIndice(c, "IX_CIDADES_ESTADO", "GER_CIDADES", "SIGLAESTADO, CIDADE");
    criarIndice(c, "IX_AUTAPLICACOES_USUARIO", "VORK_AUTAPLICACOES", "CODUSUARIO");
}

// Migration 2: creates the five views of visoesCentrais. The dependents view is created later, in
// step 5.
void criarVisoes(Conexao& c) {
    for (const auto& v : visoesCentrais()) criarVisao(c, v);
}

// Migration 5. It depends on VORK_VW_SERVIDORES_COM_PENS, created in step 2.
void criarVisaoDependentes(Conexao& c) {
    criarVisao(c, visaoDependentes());
}

// The server keeps the Portuguese alphabetical collation in the database;
// the embedded database registers it on each connection instead.
void criarOrdemAlfabetica(Conexao& c) {
    // Runs every statement the dialect returns for the collation; the list may hold more than one
    // statement.
    c.executarTodos(c.dialeto().criarColacaoPortugues());
}

}  // namespace

// Each rule gives a name, table, condition and message. For a null situation, SITUACAO IN (...)
// alone is unknown rather than false, so the explicit IS NOT NULL makes null fail. For example, an
// 'A' row with a DATAFINAL fails CK_LOTACOES_ATIVA_SEM_FINAL. Equal start and end dates pass the
// date rules.
std::vector<RegraDeLinha> regrasCentrais() {
    return {
        {"CK_LOTACOES_SITUACAO", "RECH_LOTACOES", "SITUACAO IS NOT NULL AND SITUACAO IN ('A', 'I')",
         "a situação de uma lotação é A (ativa) ou I (inativa)"},
        {"CK_LOTACOES_ATIVA_SEM_FINAL", "RECH_LOTACOES", "SITUACAO <> 'A' OR DATAFINAL IS NULL",
         "uma lotação ativa não tem data final"},
        {"CK_LOTACOES_DATAS", "RECH_LOTACOES", "DATAFINAL IS NULL OR DATAFINAL >= DATAINICIO",
         "uma lotação não termina antes de começar"},
        {"CK_RESPONSAVEIS_SITUACAO", "RECH_RESPONSAVEIS",
         "SITUACAO IS NOT NULL AND SITUACAO IN ('ATIVO', 'DESLIGADO')",
         "a situação de uma chefia é ATIVO ou DESLIGADO"},
        {"CK_RESPONSAVEIS_ATIVO_SEM_SAIDA", "RECH_RESPONSAVEIS",
         "SITUACAO <> 'ATIVO' OR DATAEXCLUSAO IS NULL", "uma chefia ativa não tem data de saída"},
        {"CK_RESPONSAVEIS_DATAS", "RECH_RESPONSAVEIS",
         "DATAEXCLUSAO IS NULL OR DATAINCLUSAO IS NULL OR DATAEXCLUSAO >= DATAINCLUSAO",
         "uma chefia não termina antes de começar"},
    };
}

// The same list feeds criarTabelas, the catalogue and tabelasAuditadasCentrais. A new table that
// references another must be placed after it.
std::vector<DefTabela> tabelasCentrais() {
    // In an order in which every referenced table comes first.
    return {
        unidades(),           paises(),     estados(),       cidades(),         orgaosEmissores(),
        tiposLogradouro(),    cargos(),     licencas(),      tiposProcesso(),   planosSaude(),
        instituicoesEnsino(), formacoes(),  escolaridades(), especializacoes(), situacoes(),
        usuarios(),           servidores(), setores(),       lotacoes(),        responsaveis(),
        dependentes(),        aplicacoes(), autorizacoes(),  auditoriaUsos(),   dual()};
}

// RECH_VW_SERVIDORES uses a shorter FROM with only U and S, since colunasNomes reads nothing else.
// It shares the filter that leaves out institutors.
std::vector<DefVisao> visoesCentrais() {
    // Copied into a QString so each FROM text can be concatenated with a filter.
    const QString origem = QString::fromLatin1(kOrigemServidores);
    return {
        visaoPorDialeto("VORK_VW_SERVIDORES", colunasServidores,
                        origem + kServidoresSemInstituidores),
        visaoPorDialeto("VORK_VW_SERVIDORES_COM_PENS", colunasServidores,
                        origem + kServidoresComInstituidores),
        visaoPorDialeto(
            "RECH_VW_SERVIDORES", colunasNomes,
            QStringLiteral(
                "FROM VORK_USUARIOS U\nJOIN VORK_SERVIDORES S ON S.CODSERVIDOR = U.CODUSUARIO\n") +
                kServidoresSemInstituidores),
        visaoPorDialeto("VORK_VW_SETORES", colunasSetores, QString::fromLatin1(kOrigemSetores)),
        visaoPorDialeto("RECH_VW_LOTACOES", colunasLotacoes, QString::fromLatin1(kOrigemLotacoes)),
    };
}

// Kept out of visoesCentrais so it can be created in its own step after the view it joins. The
// catalogue registers it separately.
DefVisao visaoDependentes() {
    return visaoPorDialeto("VORK_VW_DEPENDENTES", colunasDependentes,
                           QStringLiteral("FROM VORK_DEPENDENTES D\n"
                                          "JOIN VORK_VW_SERVIDORES_COM_PENS SV ON SV.CODUSUARIO = "
                                          "D.CODSERVIDOR\n"));
}

// The fragment index RECH_TRECHOS_NOMES over VORK_USUARIOS.NOME keyed by CODUSUARIO. Each listed
// relation gives its name column and the code column holding that key; for example,
// RECH_VW_LOTACOES pairs NOMESERVIDOR with CODSERVIDOR. Step 9 builds it from this definition.
DefIndiceTrechos indiceNomes() {
    return {"RECH_TRECHOS_NOMES",
            "VORK_USUARIOS",
            "NOME",
            "CODUSUARIO",
            {{"VORK_USUARIOS", "NOME", "CODUSUARIO"},
             {"VORK_VW_SERVIDORES", "NOME", "CODUSUARIO"},
             {"VORK_VW_SERVIDORES_COM_PENS", "NOME", "CODUSUARIO"},
             {"RECH_VW_SERVIDORES", "NOME", "CODUSUARIO"},
             {"RECH_VW_LOTACOES", "NOMESERVIDOR", "CODSERVIDOR"}}};
}

// Registers tables first, then the name index, the views, the dependents view, the history table
// and the descriptive functions. Then it adds two preparations that each connection of the
// catalogue runs.
void registrarCatalogoCentral(Catalogo& catalogo) {
    for (const auto& t : tabelasCentrais()) catalogo.registrar(t);
    catalogo.registrar(indiceNomes());
    for (const auto& v : visoesCentrais()) catalogo.registrar(v);
    catalogo.registrar(visaoDependentes());
    catalogo.registrar(tabelaHistorico());
    for (const auto& f : funcoesDescritivas()) catalogo.registrar(f);
    // The situation description reads its table through the connection, so
    // every connection of this catalogue registers it when it opens.
    catalogo.registrarPreparacao(&registrarFuncoesCentrais);
    // The program's connections name the author of the history on SQLite.
    catalogo.registrarPreparacao(&prepararAutoriaDoHistorico);
}

// Pairs each audited table with the column naming the servant a row belongs to. In
// RECH_RESPONSAVEIS that column is CODUSUARIO, which references the servant's code.
std::vector<TabelaAuditada> tabelasAuditadasCentrais() {
    const std::pair<const char*, const char*> auditadas[] = {{"VORK_USUARIOS", "CODUSUARIO"},
                                                             {"VORK_SERVIDORES", "CODSERVIDOR"},
                                                             {"VORK_DEPENDENTES", "CODSERVIDOR"},
                                                             {"RECH_LOTACOES", "CODSERVIDOR"},
                                                             {"RECH_RESPONSAVEIS", "CODUSUARIO"}};
    const auto tabelas = tabelasCentrais();
    std::vector<TabelaAuditada> r;
    // The result follows the order of the pairs above. A name absent from tabelasCentrais is
    // skipped without notice.
    for (const auto& [nome, servidor] : auditadas)
        for (const auto& t : tabelas)
            if (t.nome == QLatin1String(nome)) r.push_back({t, QString::fromLatin1(servidor)});
    return r;
}

// Each step gives the module, its number, a description and the function that runs it. Steps 7,
// 10, 11 and 12 call instalarHistorico again, each reinstalling the history triggers in their
// current form. A new change to the triggers is added the same way, as a new numbered step.
std::vector<Migracao> migracoesCentrais() {
    return {
        {kModuloCentral, 1, QStringLiteral("tabelas e índices do cadastro central"), criarTabelas},
        {kModuloCentral, 2, QStringLiteral("visões de servidores, setores e lotações"),
         criarVisoes},
        {kModuloCentral, 3, QStringLiteral("funções do banco (descrições e nova via da carteira)"),
         criarFuncoesNoServidor},
        {kModuloCentral, 4, QStringLiteral("ordem alfabética do português"), criarOrdemAlfabetica},
        {kModuloCentral, 5, QStringLiteral("visão dos dependentes com o seu servidor"),
         criarVisaoDependentes},
        {kModuloCentral, 6, QStringLiteral("histórico das alterações dos servidores"),
         [](Conexao& c) {
             // Creates the history table before the triggers that write into it are installed.
             criarTabelaHistorico(c);
             instalarHistorico(c, tabelasAuditadasCentrais());
         }},
        {kModuloCentral, 7,
         QStringLiteral("gatilhos do histórico refeitos (no SQLite, um por coluna)"),
         [](Conexao& c) { instalarHistorico(c, tabelasAuditadasCentrais()); }},
        // The codes are upper case only, so the partial unique indexes of the
        // active rows (SITUACAO = 'A', 'ATIVO') hold whatever case a client
        // writes: "a" is refused rather than slipping past the index.
        {kModuloCentral, 8,
         QStringLiteral("regras das lotações e chefias guardadas pelo banco (situações, datas)"),
         [](Conexao& c) { adicionarRegras(c, regrasCentrais()); }},
        // "Contains" over a name reads every row without an index made for
        // substrings; the database keeps this one as names change.
        {kModuloCentral, 9, QStringLiteral("índice de trechos dos nomes (pesquisa \"que contém\")"),
         [](Conexao& c) { c.executarTodos(c.dialeto().criarIndiceTrechos(indiceNomes())); }},
        // The SQLite triggers of older installations called a function only
        // the program registers: any other program's write failed.
        {kModuloCentral, 10,
         QStringLiteral("gatilhos do histórico refeitos (no SQLite, também para outros programas)"),
         [](Conexao& c) { instalarHistorico(c, tabelasAuditadasCentrais()); }},
        // The server's trigger functions searched a session's temporary
        // schema first: a temporary table named like the history took its rows.
        {kModuloCentral, 11,
         QStringLiteral("gatilhos do histórico refeitos (no servidor, o esquema temporário por "
                        "último)"),
         [](Conexao& c) { instalarHistorico(c, tabelasAuditadasCentrais()); }},
        // Each user may log in with a role of their own: the server holds the
        // profiles and the campus, and names the history's author itself.
        {kModuloCentral, 12,
         QStringLiteral("papéis por perfil, unidade por segurança de linhas, autor do histórico "
                        "pelo servidor"),
         [](Conexao& c) {
             // Reinstalls the triggers first; the per-user access is set up after them in the same
             // step.
             instalarHistorico(c, tabelasAuditadasCentrais());
             instalarAcessoPorUsuario(c);
         }},
        // Every table of a servant's file and every view naming a campus held
        // to the campus, the subsystems' too (12 held the core's only).
        {kModuloCentral, 13,
         QStringLiteral("unidade por segurança de linhas em todas as tabelas e visões"),
         [](Conexao& c) { protegerRelacoes(c); }},
    };
}

// Combines the module key, the catalogue registrar, the migration list, the local-function
// registrar, an empty field and the audited tables.
ModuloEsquema moduloCentral() {
    return {kModuloCentral,
            registrarCatalogoCentral,
            migracoesCentrais,
            registrarFuncoesCentrais,
            {},
            tabelasAuditadasCentrais};
}

// A function-local static, built once on the first call; C++ makes that initialisation run only
// once even across threads. It is handed out as const, so callers cannot register more into it.
std::shared_ptr<const Catalogo> catalogoCentral() {
    static const std::shared_ptr<const Catalogo> catalogo = [] {
        auto c = std::make_shared<Catalogo>();
        registrarCatalogoCentral(*c);
        return c;
    }();
    return catalogo;
}

// Builds a fresh registry holding only the core module on each call, then runs its migrations on
// the connection.
void aplicarMigracoes(Conexao& conexao) {
    RegistroEsquemas().adicionar(moduloCentral()).aplicarMigracoes(conexao);
}

// Calls the same function the catalogue registers as a preparation and moduloCentral carries as
// its fourth field.
void registrarFuncoesLocais(Conexao& conexao) {
    registrarFuncoesCentrais(conexao);
}

}  // namespace rh::nucleo
