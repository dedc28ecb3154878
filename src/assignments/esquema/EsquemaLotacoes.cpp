/*
 * Defines three head views as SQL joins over RECH_RESPONSAVEIS with servant and sector data,
 * registers them in the catalog and creates them through two numbered migrations of the lotacoes
 * module. Each view definition pairs a name, a typed column list and the SELECT text, and the
 * column list follows the SELECT's output names in order. visaoResponsaveis is the unfiltered join
 * with a WHERE appended. Migration 1 creates the two head views and migration 2 the history view.
 * moduloLotacoes bundles catalog registration and migrations, leaving its last two members empty.
 */
#include "assignments/esquema/EsquemaLotacoes.h"

#include "platform/db/Conexao.h"

namespace rh::assignments {

using namespace db;

namespace {

// The left joins keep every head record even when its servant or sector row is missing; the joined
// columns are then null. The aliases (NOME to NOMESERVIDOR, DTNASC to DTNASCIMENTO, FONERES to
// TELEFONE, and so on) give the output names used by colunasResponsaveis. The text ends in a
// newline so a WHERE clause can be appended directly.
const char* kSelecaoResponsaveis =
    "SELECT R.CODRESPONSAVEL, R.CODUSUARIO AS CODSERVIDOR, ES.NOME AS NOMESERVIDOR,\n"
    "  ES.NUMMATRIC AS MATRICULA, ES.ENDERECO, ES.BAIRRO, ES.CIDADE, ES.ESTADO, ES.CEP,\n"
    "  ES.ESTADOCIVIL, ES.DTNASC AS DTNASCIMENTO, ES.CPF, ES.FONERES AS TELEFONE,\n"
    "  ES.IDENTIDADE, ES.ORGAOEMISSOR, ES.CIDADENASC AS NATURALIDADE,\n"
    "  ST.UNIDADE AS UNIDADEESCOLAR, ST.CODUNIDADE, R.CODSETOR, ST.DESCRICAO AS NOMESETOR,\n"
    "  ST.DENOMINACAO, ST.NIVEL, ST.CODFUNCAO, R.DATAINCLUSAO, R.DATAEXCLUSAO, R.SITUACAO,\n"
    "  R.NUMPORTARIA, R.DATAPORTARIA, ST.RAMAL, ST.SALA\n"
    "FROM RECH_RESPONSAVEIS R\n"
    "LEFT JOIN VORK_VW_SERVIDORES ES ON ES.CODUSUARIO = R.CODUSUARIO\n"
    "LEFT JOIN VORK_VW_SETORES ST ON ST.CODSETOR = R.CODSETOR\n";

// Types of the view's columns, in the same order as the SELECT; each texto entry also carries a
// size, for example 2 for ESTADO and 11 for CPF.
QList<DefColuna> colunasResponsaveis() {
    return {inteiro(QStringLiteral("CODRESPONSAVEL")),
            inteiro(QStringLiteral("CODSERVIDOR")),
            texto(QStringLiteral("NOMESERVIDOR"), 40),
            inteiro(QStringLiteral("MATRICULA")),
            texto(QStringLiteral("ENDERECO"), 153),
            texto(QStringLiteral("BAIRRO"), 40),
            texto(QStringLiteral("CIDADE"), 30),
            texto(QStringLiteral("ESTADO"), 2),
            texto(QStringLiteral("CEP"), 9),
            texto(QStringLiteral("ESTADOCIVIL"), 30),
            data(QStringLiteral("DTNASCIMENTO")),
            texto(QStringLiteral("CPF"), 11),
            texto(QStringLiteral("TELEFONE"), 15),
            texto(QStringLiteral("IDENTIDADE"), 16),
            texto(QStringLiteral("ORGAOEMISSOR"), 18),
            texto(QStringLiteral("NATURALIDADE"), 40),
            texto(QStringLiteral("UNIDADEESCOLAR"), 20),
            inteiro(QStringLiteral("CODUNIDADE")),
            inteiro(QStringLiteral("CODSETOR")),
            texto(QStringLiteral("NOMESETOR"), 70),
            texto(QStringLiteral("DENOMINACAO"), 70),
            texto(QStringLiteral("NIVEL"), 15),
            texto(QStringLiteral("CODFUNCAO"), 5),
            data(QStringLiteral("DATAINCLUSAO")),
            data(QStringLiteral("DATAEXCLUSAO")),
            texto(QStringLiteral("SITUACAO"), 9),
            texto(QStringLiteral("NUMPORTARIA"), 12),
            data(QStringLiteral("DATAPORTARIA")),
            texto(QStringLiteral("RAMAL"), 16),
            texto(QStringLiteral("SALA"), 16)};
}

// Every head record, active or not, of every sector (active or not).
const char* kSelecaoHistoricoChefias =
    "SELECT R.CODRESPONSAVEL, R.CODSETOR, R.CODUSUARIO, ES.NOME AS NOMESERVIDOR, ES.NUMMATRIC,\n"
    "  ST.DESCRICAO AS SETOR, UN.SIGLA, ST.CODUNIDADE, ST.DENOMINACAO, ST.CODFUNCAO,\n"
    "  R.NUMPORTARIA, R.DATAPORTARIA, R.DATAINCLUSAO, R.DATAEXCLUSAO, R.SITUACAO,\n"
    "  R.NUMPORTARIASAIDA, R.DATAPORTARIASAIDA, ES.ENDERECO, ES.BAIRRO, ES.CIDADE, ES.ESTADO,\n"
    "  ES.CEP, ES.ESTADOCIVIL, ES.DTNASC, ES.CPF, ES.FONERES, ES.IDENTIDADE, ES.ORGAOEMISSOR,\n"
    "  ES.CIDADENASC, ST.RAMAL, ST.SALA\n"
    "FROM RECH_RESPONSAVEIS R\n"
    "LEFT JOIN VORK_VW_SERVIDORES ES ON ES.CODUSUARIO = R.CODUSUARIO\n"
    "LEFT JOIN VORK_SETORES ST ON ST.CODSETOR = R.CODSETOR\n"
    "LEFT JOIN VORK_UNIDADES UN ON UN.CODUNIDADE = ST.CODUNIDADE\n";

// Unlike the responsaveis columns, these keep the base names (NUMMATRIC, DTNASC, FONERES,
// CIDADENASC) and add the exit ordinance fields and the campus SIGLA, in the order of
// kSelecaoHistoricoChefias.
QList<DefColuna> colunasHistoricoChefias() {
    return {
        inteiro(QStringLiteral("CODRESPONSAVEL")), inteiro(QStringLiteral("CODSETOR")),
        inteiro(QStringLiteral("CODUSUARIO")),     texto(QStringLiteral("NOMESERVIDOR"), 40),
        inteiro(QStringLiteral("NUMMATRIC")),      texto(QStringLiteral("SETOR"), 70),
        texto(QStringLiteral("SIGLA"), 20),        inteiro(QStringLiteral("CODUNIDADE")),
        texto(QStringLiteral("DENOMINACAO"), 70),  texto(QStringLiteral("CODFUNCAO"), 5),
        texto(QStringLiteral("NUMPORTARIA"), 12),  data(QStringLiteral("DATAPORTARIA")),
        data(QStringLiteral("DATAINCLUSAO")),      data(QStringLiteral("DATAEXCLUSAO")),
        texto(QStringLiteral("SITUACAO"), 9),      texto(QStringLiteral("NUMPORTARIASAIDA"), 12),
        data(QStringLiteral("DATAPORTARIASAIDA")), texto(QStringLiteral("ENDERECO"), 153),
        texto(QStringLiteral("BAIRRO"), 40),       texto(QStringLiteral("CIDADE"), 30),
        texto(QStringLiteral("ESTADO"), 2),        texto(QStringLiteral("CEP"), 9),
        texto(QStringLiteral("ESTADOCIVIL"), 30),  data(QStringLiteral("DTNASC")),
        texto(QStringLiteral("CPF"), 11),          texto(QStringLiteral("FONERES"), 15),
        texto(QStringLiteral("IDENTIDADE"), 16),   texto(QStringLiteral("ORGAOEMISSOR"), 18),
        texto(QStringLiteral("CIDADENASC"), 40),   texto(QStringLiteral("RAMAL"), 16),
        texto(QStringLiteral("SALA"), 16)};
}

}  // namespace

// The history view reads sectors from VORK_SETORES, not from the VORK_VW_SETORES view used by the
// other two, and takes the campus SIGLA from VORK_UNIDADES.
DefVisao visaoHistoricoChefias() {
    DefVisao v;
    v.nome = QStringLiteral("RECH_VW_HISTORICOCHEFIAS");
    v.colunas = colunasHistoricoChefias();
    v.sql = QString::fromLatin1(kSelecaoHistoricoChefias);
    return v;
}

// Same SELECT and columns as visaoResponsaveis, with no WHERE.
DefVisao visaoResponsaveisSemFiltro() {
    DefVisao v;
    v.nome = QStringLiteral("RECH_VW_RESPONSAVEIS_SEMFILTRO");
    v.colunas = colunasResponsaveis();
    v.sql = QString::fromLatin1(kSelecaoResponsaveis);
    return v;
}

// The filter tests the sector's situation ST.SITUACAO, not the head record's R.SITUACAO. A head
// whose sector row is missing has a null ST.SITUACAO and is therefore excluded as well.
DefVisao visaoResponsaveis() {
    DefVisao v;
    v.nome = QStringLiteral("RECH_VW_RESPONSAVEIS");
    v.colunas = colunasResponsaveis();
    v.sql =
        QString::fromLatin1(kSelecaoResponsaveis) + QStringLiteral("WHERE ST.SITUACAO = 'ATIVO'");
    return v;
}

// Registers all three definitions. The same functions feed the migrations, so the catalog entry
// and the created view come from one definition each.
void registrarCatalogoLotacoes(Catalogo& catalogo) {
    catalogo.registrar(visaoResponsaveisSemFiltro());
    catalogo.registrar(visaoResponsaveis());
    catalogo.registrar(visaoHistoricoChefias());
}

// Each migration is keyed by the module name and its number. Number 1 creates the unfiltered view
// before the filtered one; number 2 creates only the history view.
std::vector<Migracao> migracoesLotacoes() {
    const QString modulo = QString::fromLatin1(kModuloLotacoes);
    return {{modulo, 1, QStringLiteral("visões das chefias dos setores"),
             [](Conexao& c) {
                 criarVisao(c, visaoResponsaveisSemFiltro());
                 criarVisao(c, visaoResponsaveis());
             }},
            {modulo, 2, QStringLiteral("visão do histórico das chefias"),
             [](Conexao& c) { criarVisao(c, visaoHistoricoChefias()); }}};
}

// Module name, catalog registration and migration list; the two trailing members are left empty.
nucleo::ModuloEsquema moduloLotacoes() {
    return {
        QString::fromLatin1(kModuloLotacoes), registrarCatalogoLotacoes, migracoesLotacoes, {}, {}};
}

}  // namespace rh::assignments
