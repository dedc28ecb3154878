/*
 * Keeps the field rules of the servant record as plain functions over values, with no window or
 * dataset involved: the state list, the substitute's contract limit, what a situation does to
 * Cedido and the exit reason, the derived logins, the stored CPF and the ordered list of required
 * fields. Both lists are built on the first call and returned by reference.
 */
#include "servants/cadastro/RegrasServidor.h"

#include "framework/biblioteca/U_Biblioteca.h"

namespace rh::servants {

const QStringList& siglasUF() {
    static const QStringList l = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "FN", "GO",
                                  "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR", "RJ",
                                  "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    return l;
}

QDate limiteVigenciaSubstituto(const QDate& admissao) {
    // Two steps of 364 days, 728 in all. An invalid admission date gives an invalid date.
    return admissao.addDays(364).addDays(364);
}

EfeitoSituacao efeitoSituacao(const QString& codigo, const QString& descricao) {
    static const QStringList comCedido = {"7", "8", "R", "3", "S"};
    static const QStringList comMotivo = {"I", "Q", "C", "E", "S", "3", "F", "H"};
    constexpr int kLarguraMotivo = 19;
    EfeitoSituacao e;
    // A code may be on both lists, as "S" and "3" are. An unknown or empty code gets neither
    // effect: cedido false and an empty reason.
    e.cedido = comCedido.contains(codigo);
    // Example: a 25-character description keeps its first 19 characters.
    if (comMotivo.contains(codigo)) e.motivoSaida = descricao.left(kLarguraMotivo);
    return e;
}

QString loginDoNome(const QString& nome) {
    const QString n = nome.trimmed();
    const int primeiroBranco = n.indexOf(QLatin1Char(' '));
    const int ultimoBranco = n.lastIndexOf(QLatin1Char(' '));
    // With no blank, both halves are the whole name. A name of several words keeps only its first
    // and last.
    const QString primeira = primeiroBranco < 0 ? n : n.left(primeiroBranco);
    const QString ultima = ultimoBranco < 0 ? n : n.mid(ultimoBranco + 1);
    return framework::SemAcentos(primeira + QLatin1Char('.') + ultima);
}

QString loginDoEmail(const QString& email) {
    const QString e = email.trimmed();
    const int arroba = e.indexOf(QLatin1Char('@'));
    // Example: " ana@x " gives "ana".
    return arroba < 0 ? QString() : e.left(arroba);
}

QString cpfGravado(const QString& digitado) {
    // Input shorter than 11 characters is returned whole.
    return digitado.left(11);
}

const QList<Obrigatorio>& camposObrigatoriosServidor() {
    // The first missing field in this order is the one the save reports.
    static const QList<Obrigatorio> l = {
        {"NOME", "Nome não informado!!!"},
        {"NUMMATRIC", "Matricula não informada!!!"},
        {"SEXO", "Sexo não informado!!!"},
        {"MAE", "Nome da Mãe não informado!!!"},
        {"DTNASC", "Data de nascimento não informada!!!"},
        {"ENDERECO", "Endereco não informado!!!"},
        {"BAIRRO", "Bairro não informado!!!"},
        {"CODTIPOLOGRADOURO", "Tipo do Logradouro não informado!!!"},
        {"CEP", "CEP não informado!!!"},
        {"ESTADOCIVIL", "Estado Civil não informado!!!"},
        {"IDENTIDADE", "RG não informado!!!"},
        {"DTEMISSAO", "Data da Emissão do RG não informado!!!"},
        {"CODORGAOEMISSOR", "Orgão Emissor não informado!!!"},
        {"CODUF_ORGAOEMISSOR", "UF do Emissor não informado!!!"},
        {"DTADMISSAO", "Data da Admissão não informada!!!"},
        {"CATEGSERVIDOR", "Categoria do servidor não informada!!!"},
        {"CODCARGO", "Cargo do servidor não informado!!!"},
        {"CARGAHORARIA", "Carga Horária do servidor não informada!!!"},
        {"CODUNIDADE", "Unidade do servidor não informada!!!"},
        {"BANCO", "Banco não informado!!!"},
        {"AGENCIA", "Agencia não informada!!!"},
        {"CONTA", "Conta não informada!!!"},
    };
    return l;
}

}  // namespace rh::servants
