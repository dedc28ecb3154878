/*
 * Builds the body of the notice sent to a servant about a new institutional mailbox, one list
 * entry per line, with the first password worked out from the servant's name.
 */
#include "servants/cadastro/AvisoEmailInstitucional.h"

namespace rh::servants {

// Trims the name, takes its first space-separated word (repeated spaces are skipped) and
// lower-cases it. For example, "  Ana  Souza" with suffix "X9" gives "anaX9", and an empty or
// blank name gives just the suffix.
QString senhaInicialEmail(const QString& nome, const QString& sufixo) {
    return nome.trimmed().section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toLower() +
           sufixo;
}

QStringList corpoAvisoEmailInstitucional(const DadosAvisoEmail& d) {
    // Only the exact upper-case "M" picks the masculine greeting; "m", an empty value or anything
    // else gets the feminine one.
    const QString saudacao = d.sexo == QLatin1String("M") ? QStringLiteral("Prezado Servidor: ")
                                                          : QStringLiteral("Prezada Servidora: ");
    return {saudacao + d.nome + QLatin1Char(','),
            QStringLiteral("Seu número de matrícula (SIAPE) é:") + d.matricula,
            QString(),
            QStringLiteral("Seu email institucional é:"),
            QString(),
            QStringLiteral("email: ") + d.emailInstitucional,
            QStringLiteral("login: ") + d.login,
            d.linhaSenha.arg(senhaInicialEmail(d.nome, d.sufixoSenha)),
            QString(),
            QStringLiteral("A senha inicial deverá ser alterada no primeiro acesso."),
            QStringLiteral("Para alterar vá no menu: Opções >> Alterar Senha"),
            QString(),
            QStringLiteral("Vá também no menu: Opções >> Informações Pessoais"),
            QStringLiteral("e altere também os seguintes campos:"),
            QString(),
            QStringLiteral("Nome completo: (digite aqui seu nome)"),
            QStringLiteral("E-mail Address: (digite aqui o seu email)"),
            QStringLiteral("Responder a: (digite aqui o seu email)"),
            QString(),
            QStringLiteral("depois confirme no botão [Executar]"),
            QString(),
            QStringLiteral("Obs: procurar o coordenador de RH do campus para providenciar acesso "
                           "ao SIAPENET.")};
}

}  // namespace rh::servants
