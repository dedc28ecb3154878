/*
 * Pure text and code conversions applied to a servant's values for the academic system.
 * textoSemAcento and textoCodificado chain maiusculasAscii, RetiraAcentos and RetiraVogal to build
 * the name keys. FormatarNome builds the display name, and the remaining functions map personnel
 * codes to academic codes.
 */
#include "servants/academico/RegrasAcademico.h"

namespace rh::servants {

namespace {
// The two strings are parallel: the character at position i of kAcentuadas is replaced by the one
// at position i of kSemAcento. They must keep the same length and order.
const QString kAcentuadas = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
const QString kSemAcento = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU");

QString primeiraMaiuscula(const QString& palavra) {
    // An empty word is returned as it is; otherwise only the first character is raised.
    if (palavra.isEmpty()) return palavra;
    return palavra.left(1).toUpper() + palavra.mid(1);
}

// The character right after the first `marca` in upper case.
void maiusculaDepoisDe(QString& s, QChar marca) {
    const qsizetype i = s.indexOf(marca);
    // Only the first occurrence is handled, and a mark at the very end changes nothing.
    if (i >= 0 && i + 1 < s.size()) s.replace(i + 1, 1, s.mid(i + 1, 1).toUpper());
}
}  // namespace

QString RetiraAcentos(const QString& texto) {
    QString s = texto;
    for (auto& ch : s) {
        const qsizetype i = kAcentuadas.indexOf(ch);
        if (i >= 0) ch = kSemAcento.at(i);
    }
    // A particle is removed only with a blank on both sides, so one at the start or end survives:
    // "JOSE DA SILVA" gives "JOSESILVA".
    for (const char* particula : {" DA ", " DE ", " DI ", " DO ", " DU ", " E "})
        s.remove(QLatin1String(particula));
    s.remove(QLatin1Char(' '));
    return s;
}

QString RetiraVogal(const QString& texto) {
    static const QString removidas = kAcentuadas + kSemAcento;
    QString s;
    s.reserve(texto.size());
    for (const QChar ch : texto)
        if (!removidas.contains(ch)) s += ch;
    return s;
}

QString FormatarNome(const QString& nome) {
    static const QString minusculas = QStringLiteral("da de do das dos em ");
    QString s = nome.trimmed().toLower();
    QString resultado;
    qsizetype branco;
    // Blanks after each word are skipped, so runs of blanks collapse. "  JOÃO  DOS SANTOS II "
    // gives "João dos Santos II".
    while ((branco = s.indexOf(QLatin1Char(' '))) >= 0) {
        const QString palavra = s.left(branco);
        s = s.mid(branco + 1);
        while (s.startsWith(QLatin1Char(' '))) s.remove(0, 1);
        resultado +=
            (!palavra.isEmpty() && minusculas.contains(palavra) ? palavra
                                                                : primeiraMaiuscula(palavra)) +
            QLatin1Char(' ');
    }
    resultado += s == QLatin1String("ii") ? QStringLiteral("II") : primeiraMaiuscula(s);
    maiusculaDepoisDe(resultado, QLatin1Char('\''));
    maiusculaDepoisDe(resultado, QLatin1Char('('));
    return resultado;
}

QString maiusculasAscii(const QString& texto) {
    QString s = texto;
    for (auto& ch : s)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ch = QChar(ch.unicode() - 32);
    return s;
}

QString textoSemAcento(const QString& nome) {
    return RetiraAcentos(maiusculasAscii(nome));
}

QString textoCodificado(const QString& nome) {
    return RetiraVogal(textoSemAcento(nome)).trimmed();
}

QString cpfFormatado(const QString& cpf) {
    // "12345678901" gives "123.456.789-01".
    if (cpf.size() != 11) return cpf;
    return cpf.left(3) + '.' + cpf.mid(3, 3) + '.' + cpf.mid(6, 3) + '-' + cpf.mid(9, 2);
}

QString nomeUsualProfessor(const QString& nome) {
    const qsizetype branco = nome.indexOf(QLatin1Char(' '));
    return branco < 0 ? nome : nome.left(branco);
}

QString nomeUsualFuncionario(const QString& nome) {
    const qsizetype branco = nome.indexOf(QLatin1Char(' '));
    return branco < 0 ? QString() : nome.left(branco + 1).trimmed();
}

std::optional<int> regimeTrabalhoProfessor(const QVariant& cargaHoraria) {
    if (cargaHoraria.isNull()) return std::nullopt;
    // A value that does not convert to a number reads as 0, which falls to default and gives no
    // regime.
    switch (cargaHoraria.toInt()) {
        case 20:
            return 0;
        case 30:
            return 3;
        case 40:
            return 2;
        case 99:
            return 1;
        default:
            return std::nullopt;
    }
}

QVariant titularidade(const QVariant& codEscolaridade) {
    if (codEscolaridade.isNull()) return {};
    // For example, code 7 gives 5, code 9 gives 2, and code 4 gives null.
    switch (codEscolaridade.toInt()) {
        case 5:
            return 1;
        case 6:
            return 3;
        case 7:
            return 5;
        case 8:
            return 7;
        case 9:
            return 2;
        case 10:
            return 8;
        default:
            return {};
    }
}

int periodoLetivo(int mes) {
    // Month 6 gives 1 and 7 gives 2. Any value of 6 or less, zero included, gives 1.
    return mes <= 6 ? 1 : 2;
}

}  // namespace rh::servants
