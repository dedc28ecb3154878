/*
 * Formats the fixed-width records of the batch files and their names. Every field goes through one
 * of three rules. Text keeps ASCII letters and digits where they stand, maps the listed accented
 * letters to plain ones and blanks the rest, at exactly the width. Numbers become zero-padded
 * digits. Dates become yyyyMMdd. Each record builder joins its fields with single blanks and pads
 * with blanks at the end.
 */
#include "medical/arquivo/RegistrosRemessa.h"

#include <QDateTime>
#include <cstdio>

namespace rh::medical {

namespace {

// The plain letter of an accented Latin letter the operator's rule knows,
// or 0.
char letraSemAcento(char32_t c) {
    // Only the letters listed here are mapped; any other character gives 0, and the text rule
    // leaves a blank in its place.
    switch (c) {
        case U'À':
        case U'Á':
        case U'Â':
        case U'Ã':
        case U'Ä':
            return 'A';
        case U'Ç':
            return 'C';
        case U'È':
        case U'É':
        case U'Ê':
        case U'Ë':
            return 'E';
        case U'Ì':
        case U'Í':
        case U'Î':
        case U'Ï':
            return 'I';
        case U'Ñ':
            return 'N';
        case U'Ò':
        case U'Ó':
        case U'Ô':
        case U'Õ':
        case U'Ö':
            return 'O';
        case U'Ù':
        case U'Ú':
        case U'Û':
        case U'Ü':
            return 'U';
        case U'à':
        case U'á':
        case U'â':
        case U'ã':
        case U'ä':
            return 'a';
        case U'ç':
            return 'c';
        case U'è':
        case U'é':
        case U'ê':
        case U'ë':
            return 'e';
        case U'ì':
        case U'í':
        case U'î':
        case U'ï':
            return 'i';
        case U'ñ':
            return 'n';
        case U'ò':
        case U'ó':
        case U'ô':
        case U'õ':
        case U'ö':
            return 'o';
        case U'ù':
        case U'ú':
        case U'û':
        case U'ü':
            return 'u';
        default:
            return 0;
    }
}

bool asciiAlfanumerico(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// A value as the text the rules read: whole numbers without a decimal part.
QString textoDoValor(const QVariant& valor) {
    // Null gives empty text, so the text rule returns all blanks and the number rule all zeros.
    if (valor.isNull()) return {};
    if (valor.typeId() == QMetaType::Double) {
        const double d = valor.toDouble();
        // A whole double loses its decimal part: 12345.0 gives "12345". Any other double keeps
        // QVariant's text.
        if (d == double(qlonglong(d))) return QString::number(qlonglong(d));
    }
    return valor.toString();
}

// Each field is followed by one blank separator; the builders append their last field directly,
// without the blank.
void acrescentar(QByteArray& registro, const QByteArray& campo) {
    registro += campo;
    registro += ' ';
}

QByteArray brancos(int n) {
    return QByteArray(n, ' ');
}

}  // namespace

// Always returns exactly largura bytes, cut or padded. Characters keep their positions:
// "Ana-Maria" at width 12 gives "Ana Maria   ".
QByteArray regraTexto(const QVariant& valor, int largura) {
    QByteArray r(largura, ' ');
    const QString texto = textoDoValor(valor);
    // Plain ASCII, the common case, is copied as it is read.
    bool ascii = true;
    // A single non-ASCII character sends the whole value through the slower path below.
    for (const QChar c : texto) ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        const int n = std::min<int>(largura, int(texto.size()));
        for (int i = 0; i < n; ++i) {
            const char32_t c = texto.at(i).unicode();
            if (asciiAlfanumerico(c)) r[i] = char(c);
        }
        return r;
    }
    // Code points, composed: a letter typed as letter + combining accent is
    // one character, and a character outside the 16-bit range is one too.
    const QList<uint> pontos = texto.normalized(QString::NormalizationForm_C).toUcs4();
    const int n = std::min<int>(largura, int(pontos.size()));
    for (int i = 0; i < n; ++i) {
        const char32_t c = pontos.at(i);
        if (asciiAlfanumerico(c))
            r[i] = char(c);
        else if (const char plana = letraSemAcento(c))
            r[i] = plana;
    }
    return r;
}

// Negative integers, and text with any character other than digits and dots, give an empty value
// and so all zeros. Dots are dropped: "123.456.789" gives 123456789. A value longer than the width
// is returned whole, not cut.
QByteArray regraNumero(const QVariant& valor, int largura) {
    QByteArray r;
    switch (valor.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong: {
            // Whole numbers, the common case, without going through text.
            const qlonglong n = valor.toLongLong();
            if (n >= 0) r = QByteArray::number(n);
            break;
        }
        default: {
            QString s = textoDoValor(valor);
            s.remove(QLatin1Char('.'));
            bool digitos = true;
            for (const QChar c : s)
                digitos = digitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            if (digitos) r = s.toLatin1();
        }
    }
    // Pads on the left: 42 at width 5 gives "00042".
    if (r.size() < largura) r.prepend(QByteArray(largura - r.size(), '0'));
    return r;
}

QByteArray regraData(const QVariant& valor) {
    QDate d;
    if (valor.typeId() == QMetaType::QDate)
        d = valor.toDate();
    else if (valor.typeId() == QMetaType::QDateTime)
        d = valor.toDateTime().date();
    else if (!valor.isNull())
        d = QDate::fromString(valor.toString().left(10), Qt::ISODate);
    // Null, unreadable dates and years outside 1 to 9999 give this fixed value, so the field
    // always has eight digits.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) return QByteArrayLiteral("18991230");
    char texto[32];
    std::snprintf(texto, sizeof texto, "%04d%02d%02d", d.year(), d.month(), d.day());
    return QByteArray(texto, 8);
}

// The sequence is padded to two digits: 7 gives "07", while 123 keeps all three.
QString nomeArquivoRemessa(const QDate& mesReferencia, qlonglong sequencia) {
    return QStringLiteral("GEAPEP_QOZ_") + mesReferencia.toString(QStringLiteral("yyyyMM")) +
           QString::fromLatin1(regraNumero(sequencia, 2)) + QStringLiteral(".TXT");
}

QByteArray registroCabecalho(const CabecalhoRemessa& c) {
    QByteArray r;
    r.reserve(kTamanhoRegistro);
    acrescentar(r, "0");
    // The name as built, without the text rule (it holds '_' and '.').
    QByteArray nome = c.nomeArquivo.toLatin1().left(70);
    nome += brancos(70 - int(nome.size()));
    acrescentar(r, nome);
    acrescentar(r, "002");
    acrescentar(r, regraData(c.DATAREFERENCIA));
    acrescentar(r, regraTexto(c.CODREFERENCIA, 10));
    acrescentar(r, regraTexto(c.NOMECONTATO, 50));
    acrescentar(r, regraTexto(c.TELEFONECONTATO, 10));
    acrescentar(r, regraNumero(c.CODCONVENIADA, 5));
    acrescentar(r, regraTexto(c.UF, 2));
    r += regraTexto(c.TIPOEXAME, 1);
    r += brancos(36);
    return r;
}

QByteArray registroServidor(const ServidorRemessa& s, const QString& ufInstalacao) {
    QByteArray r;
    r.reserve(kTamanhoRegistro);
    acrescentar(r, "1");
    acrescentar(r, "58421");
    acrescentar(r, regraTexto(QStringLiteral("QOZ"), 10));
    // Taken as typed, cut or padded to two characters, without the text rule.
    QByteArray uf = ufInstalacao.toLatin1().left(2);
    uf += brancos(2 - int(uf.size()));
    acrescentar(r, uf);
    acrescentar(r, regraTexto(s.CIDADE_UNIDADE, 50));
    acrescentar(r, regraTexto(s.NUMMATRIC, 10));
    acrescentar(r, regraTexto(s.NOME, 60));
    acrescentar(r, regraNumero(s.CPF, 11));
    acrescentar(r, regraNumero(s.CODUSUARIO, 15));
    acrescentar(r, regraTexto(s.SEXO, 1));
    acrescentar(r, regraData(s.DTNASC));
    // The marital status code from the query is 1 to 6, so this field is a single digit with no
    // padding.
    acrescentar(r, textoDoValor(s.ESTADO_CIVIL).toLatin1());
    acrescentar(r, regraNumero(s.PAIS, 3));
    acrescentar(r, regraTexto(s.ESTADONASC, 2));
    acrescentar(r, regraTexto(s.DESCRCARGO, 3));
    r += regraData(s.DTADMISSAO);
    return r;
}

QByteArray registroProcedimento(const QVariant& codUsuario, const QVariant& codProcedimento) {
    QByteArray r;
    r.reserve(kTamanhoRegistro);
    acrescentar(r, "3");
    acrescentar(r, regraNumero(codUsuario, 15));
    // Record type 3: the servant code in 15 digits and the procedure in 8, then blank filler.
    r += regraNumero(codProcedimento, 8);
    r += brancos(179);
    return r;
}

QByteArray registroTrailer(qint64 servidores, qint64 procedimentos) {
    QByteArray r;
    r.reserve(kTamanhoRegistro);
    acrescentar(r, "9");
    // Record type 9: the run's servant and procedure counts in 6 digits each.
    acrescentar(r, regraNumero(servidores, 6));
    r += regraNumero(procedimentos, 6);
    r += brancos(190);
    return r;
}

}  // namespace rh::medical
