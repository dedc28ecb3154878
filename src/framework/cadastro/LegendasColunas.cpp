/*
 * Builds one table that maps database column names to the captions users see, and hands it to
 * ui::registrarLegendasPadrao. The table is a function-local static, built on the first call only;
 * each later call passes the same table again.
 */
#include "framework/cadastro/LegendasColunas.h"

#include <QHash>
#include <QString>

#include "platform/ui/RotulosCampos.h"

namespace rh::framework {

void registrarLegendasColunas() {
    // Keys are the upper-case column names as the datasets give them. Several columns share a
    // caption: CODIGO and CODUSUARIO both show "Código", DTNASC and DTNASCIMENTO "Dt.Nasc.",
    // MATRICULA and NUMMATRIC "Matrícula", DATAPORTARIA and DTPORTARIA "Data da Portaria",
    // NRPORTARIA and NUMPORTARIA "Nº Portaria". Some code columns are captioned by what they refer
    // to (CODPAIS as País, CODPROCEDIMENTO as Procedimento), while others keep the "Cód." prefix.
    // ESTADO shows as "UF". To caption a new column, add its upper-case name here.
    static const QHash<QString, QString> legendas = {
        {QStringLiteral("ANOREMESSA"), QStringLiteral("Ano da Remessa")},
        {QStringLiteral("BAIRRO"), QStringLiteral("Bairro")},
        {QStringLiteral("CEP"), QStringLiteral("CEP")},
        {QStringLiteral("CIDADE"), QStringLiteral("Cidade")},
        {QStringLiteral("CIDADENASC"), QStringLiteral("Cidade de Nascimento")},
        {QStringLiteral("CODIGO"), QStringLiteral("Código")},
        {QStringLiteral("CODLOTACAO"), QStringLiteral("Cód. Lotação")},
        {QStringLiteral("CODPAIS"), QStringLiteral("País")},
        {QStringLiteral("CODPROCEDIMENTO"), QStringLiteral("Procedimento")},
        {QStringLiteral("CODRESPONSAVEL"), QStringLiteral("Cód. Responsável")},
        {QStringLiteral("CODSERVIDOR"), QStringLiteral("Cód. Servidor")},
        {QStringLiteral("CODSETOR"), QStringLiteral("Cód. Setor")},
        {QStringLiteral("CODUSUARIO"), QStringLiteral("Código")},
        {QStringLiteral("CPF"), QStringLiteral("CPF")},
        {QStringLiteral("DATAEXCLUSAO"), QStringLiteral("Data de Exclusão")},
        {QStringLiteral("DATAFINAL"), QStringLiteral("Data Final")},
        {QStringLiteral("DATAINCLUSAO"), QStringLiteral("Data de Inclusão")},
        {QStringLiteral("DATAINICIO"), QStringLiteral("Data Início")},
        {QStringLiteral("DATAPORTARIA"), QStringLiteral("Data da Portaria")},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
        {QStringLiteral("DESPROCEDIMENTO"), QStringLiteral("Descrição do Procedimento")},
        {QStringLiteral("DESREMESSA"), QStringLiteral("Remessa")},
        {QStringLiteral("DTADMISSAO"), QStringLiteral("Dt.Admissão")},
        {QStringLiteral("DTNASC"), QStringLiteral("Dt.Nasc.")},
        {QStringLiteral("DTNASCIMENTO"), QStringLiteral("Dt.Nasc.")},
        {QStringLiteral("DTPORTARIA"), QStringLiteral("Data da Portaria")},
        {QStringLiteral("EMAIL"), QStringLiteral("E-mail")},
        {QStringLiteral("EMAIL_ALTERNATIVO"), QStringLiteral("E-mail Alternativo")},
        {QStringLiteral("ENDERECO"), QStringLiteral("Endereço")},
        {QStringLiteral("ESTADO"), QStringLiteral("UF")},
        {QStringLiteral("ESTADOCIVIL"), QStringLiteral("Estado Civil")},
        {QStringLiteral("FONERES"), QStringLiteral("Fone Residencial")},
        {QStringLiteral("IDADE"), QStringLiteral("Idade")},
        {QStringLiteral("IDENTIDADE"), QStringLiteral("Identidade")},
        {QStringLiteral("MATRICULA"), QStringLiteral("Matrícula")},
        {QStringLiteral("NATURALIDADE"), QStringLiteral("Naturalidade")},
        {QStringLiteral("NOME"), QStringLiteral("Nome")},
        {QStringLiteral("NOMESERVIDOR"), QStringLiteral("Nome do Servidor")},
        {QStringLiteral("NOMESETOR"), QStringLiteral("Setor")},
        {QStringLiteral("NRPORTARIA"), QStringLiteral("Nº Portaria")},
        {QStringLiteral("NUMMATRIC"), QStringLiteral("Matrícula")},
        {QStringLiteral("NUMPORTARIA"), QStringLiteral("Nº Portaria")},
        {QStringLiteral("ORGAOEMISSOR"), QStringLiteral("Órgão Emissor")},
        {QStringLiteral("RAMAL"), QStringLiteral("Ramal")},
        {QStringLiteral("SALA"), QStringLiteral("Sala")},
        {QStringLiteral("SEXO"), QStringLiteral("Sexo")},
        {QStringLiteral("SIGLA"), QStringLiteral("Sigla")},
        {QStringLiteral("SITUACAO"), QStringLiteral("Situação")},
        {QStringLiteral("SITUACAO_SERVIDOR"), QStringLiteral("Situação do Servidor")},
        {QStringLiteral("TELEFONE"), QStringLiteral("Telefone")},
        {QStringLiteral("UNIDADE"), QStringLiteral("Unidade")},
        {QStringLiteral("VIAATUAL"), QStringLiteral("Via Atual")},
    };
    // Registration happens on every call, with the same table each time.
    ui::registrarLegendasPadrao(legendas);
}

}  // namespace rh::framework
