#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace rh::servants {

// The rules that tie the servant's fields together, apart from the window.

// Codes the window relies on.
inline constexpr int kPaisBrasil = 56;        // CODPAIS of the home country
inline constexpr int kCidadeExterior = 5638;  // CODCIDADES standing for a place abroad
inline constexpr int kCidadeNascimentoPadrao = 2;
inline constexpr int kNacionalidadeEstrangeiro = 4;
inline constexpr int kEstadoCivilSolteiro = 1;
inline constexpr int kEstadoCivilCasado = 2;
inline constexpr char kEstadoExterior[] = "--";
inline constexpr char kCategoriaSubstituto[] = "S";
inline constexpr char kSituacaoAtivo[] = "A";

// The state lists: 27 states and Fernando de Noronha, each stored as itself.
const QStringList& siglasUF();

// The contract limit of a substitute professor: two periods of 364 days
// after the admission.
QDate limiteVigenciaSubstituto(const QDate& admissao);

// What choosing a situation does to Cedido and Motivo da Saída.
struct EfeitoSituacao {
    bool cedido = false;  // the Cedido field is enabled (labelled with the description)
    QString motivoSaida;  // the exit reason, cut to its column's 19 characters; empty: cleared
};
EfeitoSituacao efeitoSituacao(const QString& codigo, const QString& descricao);

// The login of "Gerar": first word "." last word of the trimmed name,
// without accents ("JOSÉ DE TAL" -> "JOSE.TAL"; "ANA" -> "ANA.ANA").
QString loginDoNome(const QString& nome);
// The login taken from an institutional e-mail: the text before the first
// "@" of the trimmed address; empty when there is none or no "@".
QString loginDoEmail(const QString& email);
// The CPF as its column keeps it: the first 11 characters typed.
QString cpfGravado(const QString& digitado);

// One required field of the save, in the order they are checked.
struct Obrigatorio {
    QString campo;  // column of the personal or functional row
    QString mensagem;
};
const QList<Obrigatorio>& camposObrigatoriosServidor();

}  // namespace rh::servants
