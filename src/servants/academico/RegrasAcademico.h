#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace rh::servants {

// The text and code rules by which a servant's values become the academic
// system's: its search keys of a name, the display form of a name, the
// formatted CPF and the academic system's codes of the working regime,
// qualification and term.

// The name as the academic system's search key: the accented letters of
// "àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ" by their plain letters, then the particles
// " DA ", " DE ", " DI ", " DO ", " DU ", " E " removed (in that order, each
// everywhere, joining the words around it), then every blank removed.
QString RetiraAcentos(const QString& texto);
// The text without the letters a, e, i, o, u, c (both cases) and without the
// accented letters RetiraAcentos knows.
QString RetiraVogal(const QString& texto);
// A name for display: lower case, each word capitalised except those found
// inside "da de do das dos em " (so also "e", "a", "o", "as", "os"), a last
// word "ii" as "II", the letter after the first apostrophe and after the
// first "(" in upper case ("Fulano D'Ávila").
QString FormatarNome(const QString& nome);
// Upper case of the letters a to z only, as the academic system's key takes
// the name (accented letters are left to RetiraAcentos).
QString maiusculasAscii(const QString& texto);

// The person's TEXTO_SEM_ACENTO and TEXTO_ENCODED.
QString textoSemAcento(const QString& nome);
QString textoCodificado(const QString& nome);

// The 11 characters of a CPF as "000.000.000-00"; any other text as it is.
QString cpfFormatado(const QString& cpf);
// A teacher's usual name: the name before its first blank (all of it when
// it has none). A staff member's: the name up to and including its first
// blank, trimmed (empty when it has none).
QString nomeUsualProfessor(const QString& nome);
QString nomeUsualFuncionario(const QString& nome);

// TIPO_REGIME_TRABALHO of a teacher from the weekly hours (20, 30, 40, 99 =
// exclusive dedication); nothing for other hours (25 h): the column keeps
// what it had.
std::optional<int> regimeTrabalhoProfessor(const QVariant& cargaHoraria);
// TITULARIDADE from the schooling code; null for codes without one.
QVariant titularidade(const QVariant& codEscolaridade);
// The academic term of a month: 1 up to June, 2 from July.
int periodoLetivo(int mes);

}  // namespace rh::servants
