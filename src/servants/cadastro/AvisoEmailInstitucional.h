#pragma once

#include <QString>
#include <QStringList>

namespace rh::servants {

// What the notice of a new institutional mailbox says about the servant.
struct DadosAvisoEmail {
    QString nome;
    QString sexo;  // "M" or anything else
    QString matricula;
    QString emailInstitucional;
    QString login;
    // The configured wording of the first-password line ("%1" = password)
    // and the suffix of the first password.
    QString linhaSenha;
    QString sufixoSenha;
};

inline constexpr char kAssuntoEmailInstitucional[] = "Email Institucional do QOZ";

// The first password: the first name in lower case followed by the suffix.
QString senhaInicialEmail(const QString& nome, const QString& sufixo);
// The notice's body, one entry a line (an empty entry is an empty line).
QStringList corpoAvisoEmailInstitucional(const DadosAvisoEmail& dados);

}  // namespace rh::servants
