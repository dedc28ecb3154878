#include "assignments/esquema/EsquemaLotacoes.h"

#include "platform/db/Conexao.h"

namespace rh::assignments {

using namespace db;

namespace {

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

}  // namespace

DefVisao visaoResponsaveisSemFiltro() {
    DefVisao v;
    v.nome = QStringLiteral("RECH_VW_RESPONSAVEIS_SEMFILTRO");
    v.colunas = colunasResponsaveis();
    v.sql = QString::fromLatin1(kSelecaoResponsaveis);
    return v;
}

DefVisao visaoResponsaveis() {
    DefVisao v;
    v.nome = QStringLiteral("RECH_VW_RESPONSAVEIS");
    v.colunas = colunasResponsaveis();
    v.sql =
        QString::fromLatin1(kSelecaoResponsaveis) + QStringLiteral("WHERE ST.SITUACAO = 'ATIVO'");
    return v;
}

void registrarCatalogoLotacoes(Catalogo& catalogo) {
    catalogo.registrar(visaoResponsaveisSemFiltro());
    catalogo.registrar(visaoResponsaveis());
}

std::vector<Migracao> migracoesLotacoes() {
    const QString modulo = QString::fromLatin1(kModuloLotacoes);
    return {{modulo, 1, QStringLiteral("visões das chefias dos setores"), [](Conexao& c) {
                 criarVisao(c, visaoResponsaveisSemFiltro());
                 criarVisao(c, visaoResponsaveis());
             }}};
}

nucleo::ModuloEsquema moduloLotacoes() {
    return {
        QString::fromLatin1(kModuloLotacoes), registrarCatalogoLotacoes, migracoesLotacoes, {}, {}};
}

}  // namespace rh::assignments
