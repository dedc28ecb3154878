/*
 * Turns values into display text in Portuguese style: a comma before decimals, dots between
 * thousands, dd/mm/yyyy dates and Portuguese month and weekday names. formatar dispatches on the
 * QVariant type. Dates, date-times and times go to formatarDataHora, with a hand-built fast path
 * for plain dd/mm/yyyy dates. Numbers go to formatarNumero, which picks one section of a
 * semicolon-separated format and applies it through aplicarSecao. Text that parses as a number is
 * formatted as one when the format has digit markers.
 */
#include "platform/texto/FormatoExibicao.h"

#include <QStringList>
#include <cmath>

namespace rh::texto {

namespace {

const char* const kMeses[] = {"janeiro",  "fevereiro", "março",    "abril",
                              "maio",     "junho",     "julho",    "agosto",
                              "setembro", "outubro",   "novembro", "dezembro"};
const char* const kDiasSemana[] = {"segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
                                   "sexta-feira",   "sábado",      "domingo"};

// Bool, character and string types are not numbers here, so formatar shows them as text.
bool ehNumero(const QVariant& valor) {
    switch (valor.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
            return true;
        default:
            return false;
    }
}

// numeroSemFormato prints integer types through QVariant::toString, which keeps them exact instead
// of passing them through double.
bool ehInteiro(const QVariant& valor) {
    return ehNumero(valor) && valor.typeId() != QMetaType::Double &&
           valor.typeId() != QMetaType::Float;
}

bool temMarcadorNumerico(const QString& formato) {
    return formato.contains(QLatin1Char('0')) || formato.contains(QLatin1Char('#'));
}

// Splits "a;b;c" at semicolons outside quotes.
QStringList secoes(const QString& formato) {
    QStringList partes;
    QString atual;
    QChar aspas;
    // Quote characters stay in the parts, for aplicarSecao to read literals from. A quote never
    // closed runs to the end, and an empty format gives one empty part.
    for (const QChar c : formato) {
        if (!aspas.isNull()) {
            if (c == aspas) aspas = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            aspas = c;
        } else if (c == QLatin1Char(';')) {
            partes << atual;
            atual.clear();
            continue;
        }
        atual += c;
    }
    partes << atual;
    return partes;
}

// Puts a dot before every group of three digits counted from the right: "1234567" (n = 7) gets
// dots before i = 1 and i = 4, giving "1.234.567".
QString agrupar(const QString& digitos) {
    QString saida;
    const int n = static_cast<int>(digitos.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) saida += QLatin1Char('.');
        saida += digitos.at(i);
    }
    return saida;
}

// One section of a number format applied to a non-negative value.
QString aplicarSecao(double valor, const QString& secao) {
    QString prefixo, sufixo;
    int inteirosMinimos = 0, decimaisMinimos = 0, decimaisMaximos = 0;
    bool agrupa = false, naParteDecimal = false, viuMarcador = false, viuZeroInteiro = false;
    int marcadoresInteirosDesdeZero = 0;
    // One pass gathers the layout. Quoted or unknown characters go to the prefix until a digit
    // marker or the point is seen, and to the suffix after it; a second '.', or a ',' among the
    // decimals, is also literal.
    for (int i = 0; i < secao.size(); ++i) {
        const QChar c = secao.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int fim = static_cast<int>(secao.indexOf(c, i + 1));
            const QString literal = secao.mid(i + 1, fim < 0 ? -1 : fim - i - 1);
            (viuMarcador ? sufixo : prefixo) += literal;
            i = fim < 0 ? static_cast<int>(secao.size()) : fim;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            viuMarcador = true;
            if (naParteDecimal) {
                ++decimaisMaximos;
                // Each marker after the point raises the maximum, and the last '0' fixes the
                // minimum: "0.0#" keeps one to two decimals, so 3.5 gives "3,5" and 3 gives "3,0".
                if (c == QLatin1Char('0')) decimaisMinimos = decimaisMaximos;
            } else {
                if (c == QLatin1Char('0')) viuZeroInteiro = true;
                // Integer markers count toward the minimum digits only from the first '0' on:
                // "#00" and "0#" both ask for two, "##" for none.
                if (viuZeroInteiro) ++marcadoresInteirosDesdeZero;
            }
        } else if (c == QLatin1Char('.') && !naParteDecimal) {
            naParteDecimal = true;
            viuMarcador = true;
        } else if (c == QLatin1Char(',') && !naParteDecimal) {
            // A comma anywhere before the point turns on thousand grouping.
            agrupa = true;
        } else {
            (viuMarcador ? sufixo : prefixo) += c;
        }
    }
    inteirosMinimos = marcadoresInteirosDesdeZero;

    // QString::number writes '.' whatever the locale, so the split below can search for that
    // character.
    const QString fixo = QString::number(valor, 'f', decimaisMaximos);
    const qsizetype ponto = fixo.indexOf(QLatin1Char('.'));
    QString inteiros = ponto < 0 ? fixo : fixo.left(ponto);
    QString decimais = ponto < 0 ? QString() : fixo.mid(ponto + 1);
    while (decimais.size() > decimaisMinimos && decimais.endsWith(QLatin1Char('0'))) {
        decimais.chop(1);
    }
    // A lone zero integer part is dropped so that "#.##" shows 0.25 as ",25"; the padding then
    // puts back the zeros the section asks for, so "0.00" gives "0,25".
    if (inteiros == QLatin1String("0")) inteiros.clear();
    while (inteiros.size() < inteirosMinimos) inteiros.prepend(QLatin1Char('0'));
    if (agrupa) inteiros = agrupar(inteiros);

    QString numero = inteiros;
    // With no decimals left, no comma is written.
    if (!decimais.isEmpty()) numero += QLatin1Char(',') + decimais;
    return prefixo + numero + sufixo;
}

QString numeroSemFormato(const QVariant& valor) {
    if (ehInteiro(valor)) return valor.toString();
    // Floating values keep 15 significant digits, so 0.1 shows as "0,1".
    QString texto = QString::number(valor.toDouble(), 'g', 15);
    texto.replace(QLatin1Char('.'), QLatin1Char(','));
    return texto;
}

// A date of the years 1000 to 9999 as "dd/mm/yyyy", the format of nearly
// every date shown, without going through the general formatter (an export
// writes hundreds of thousands of them).
QString dataDiaMesAno(QDate data) {
    // Built digit by digit, which relies on the caller having checked for a four-digit year; day
    // and month always take two digits, so day 5 is written "05".
    const int dia = data.day(), mes = data.month(), ano = data.year();
    const char16_t texto[10] = {char16_t(u'0' + dia / 10),
                                char16_t(u'0' + dia % 10),
                                u'/',
                                char16_t(u'0' + mes / 10),
                                char16_t(u'0' + mes % 10),
                                u'/',
                                char16_t(u'0' + ano / 1000),
                                char16_t(u'0' + ano / 100 % 10),
                                char16_t(u'0' + ano / 10 % 10),
                                char16_t(u'0' + ano % 10)};
    return QString(reinterpret_cast<const QChar*>(texto), 10);
}

bool formatoDiaMesAno(const QString& formato) {
    // An empty format counts as dd/mm/yyyy, the default formatar uses for dates.
    return formato.isEmpty() ||
           formato.compare(QLatin1String("dd/mm/yyyy"), Qt::CaseInsensitive) == 0;
}

QString doisDigitos(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString FormatoExibicao::nomeMes(int mes) {
    // Months outside 1 to 12 give an empty name.
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(kMeses[mes - 1]) : QString();
}

QString FormatoExibicao::formatarNumero(double valor, const QString& formato) {
    // NaN and infinities give an empty string.
    if (std::isnan(valor) || std::isinf(valor)) return QString();
    const QStringList partes = secoes(formato);
    // The value as it will be shown decides between the sections, so -0.001
    // with two decimals counts as zero and carries no minus sign.
    const QString& padrao = partes.at(0);
    // Only the markers after the point of the first section set this rounding, even when another
    // section is applied afterwards.
    int decimais = 0;
    const qsizetype ponto = padrao.indexOf(QLatin1Char('.'));
    if (ponto >= 0) {
        for (qsizetype i = ponto + 1; i < padrao.size(); ++i) {
            if (padrao.at(i) == QLatin1Char('0') || padrao.at(i) == QLatin1Char('#')) ++decimais;
        }
    }
    // The rounding goes through text, the same QString::number call aplicarSecao makes, so both
    // agree on which values show as zero.
    const double arredondado = QString::number(valor, 'f', decimais).toDouble();
    if (arredondado == 0.0) {
        // An empty third section falls back to the first, so "0;-0;" shows zero as "0".
        if (partes.size() >= 3 && !partes.at(2).isEmpty()) return aplicarSecao(0.0, partes.at(2));
        return aplicarSecao(0.0, padrao);
    }
    if (valor < 0) {
        // A second section gets the absolute value and supplies any sign itself: "0;(0)" shows -5
        // as "(5)". Without a second section, a minus goes in front of the first.
        if (partes.size() >= 2 && !partes.at(1).isEmpty())
            return aplicarSecao(-valor, partes.at(1));
        return QLatin1Char('-') + aplicarSecao(-valor, padrao);
    }
    return aplicarSecao(valor, padrao);
}

QString FormatoExibicao::formatarDataHora(const QDateTime& momento, const QString& formato) {
    const QDate data = momento.date();
    const QTime hora = momento.time();
    QString saida;
    bool ultimoFoiHora = false;
    // Letters are read in runs of the same letter in either case, and the run length picks the
    // form, as in "dd" or "MMMM"; a quoted part is copied without its quotes.
    for (int i = 0; i < formato.size();) {
        const QChar c = formato.at(i);
        const QChar m = c.toLower();
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const int fim = static_cast<int>(formato.indexOf(c, i + 1));
            saida += formato.mid(i + 1, fim < 0 ? -1 : fim - i - 1);
            i = fim < 0 ? static_cast<int>(formato.size()) : fim + 1;
            continue;
        }
        int n = 1;
        while (i + n < formato.size() && formato.at(i + n).toLower() == m) ++n;
        if (m == QLatin1Char('d')) {
            // Three d give the first three letters of the weekday, four or more give the full
            // name; Qt's dayOfWeek counts from Monday, as kDiasSemana does.
            if (n == 1)
                saida += QString::number(data.day());
            else if (n == 2)
                saida += doisDigitos(data.day());
            else if (n == 3)
                saida += QString::fromUtf8(kDiasSemana[data.dayOfWeek() - 1]).left(3);
            else
                saida += QString::fromUtf8(kDiasSemana[data.dayOfWeek() - 1]);
            ultimoFoiHora = false;
        } else if (m == QLatin1Char('m')) {
            // A run of one or two m after an h run, with no other date or time field between them,
            // means minutes, so "hh:mm" shows the time; n always means minutes.
            if (ultimoFoiHora && n <= 2) {
                saida += n == 1 ? QString::number(hora.minute()) : doisDigitos(hora.minute());
            } else if (n == 1) {
                saida += QString::number(data.month());
            } else if (n == 2) {
                saida += doisDigitos(data.month());
            } else if (n == 3) {
                saida += nomeMes(data.month()).left(3);
            } else {
                saida += nomeMes(data.month());
            }
            ultimoFoiHora = false;
        } else if (m == QLatin1Char('y')) {
            // One or two y give the last two digits of the year; three or more give four digits,
            // zero-padded.
            saida += n <= 2 ? doisDigitos(data.year() % 100)
                            : QStringLiteral("%1").arg(data.year(), 4, 10, QLatin1Char('0'));
            ultimoFoiHora = false;
        } else if (m == QLatin1Char('h')) {
            saida += n == 1 ? QString::number(hora.hour()) : doisDigitos(hora.hour());
            ultimoFoiHora = true;
        } else if (m == QLatin1Char('n')) {
            saida += n == 1 ? QString::number(hora.minute()) : doisDigitos(hora.minute());
            ultimoFoiHora = false;
        } else if (m == QLatin1Char('s')) {
            saida += n == 1 ? QString::number(hora.second()) : doisDigitos(hora.second());
            ultimoFoiHora = false;
        } else if (m == QLatin1Char('z')) {
            // A run of z of any length shows the milliseconds in three digits.
            saida += QStringLiteral("%1").arg(hora.msec(), 3, 10, QLatin1Char('0'));
            ultimoFoiHora = false;
        } else {
            // Any other character is copied as many times as it appears.
            saida += QString(n, c);
        }
        i += n;
    }
    return saida;
}

QString FormatoExibicao::formatar(const QVariant& valor, const QString& formato) {
    // Invalid and null values show as nothing.
    if (!valor.isValid() || valor.isNull()) return QString();
    switch (valor.typeId()) {
        case QMetaType::QDate:
            if (const QDate data = valor.toDate(); data.isValid() && data.year() >= 1000 &&
                                                   data.year() <= 9999 && formatoDiaMesAno(formato))
                return dataDiaMesAno(data);
            // A plain date has no time zone: building it as UTC spares a
            // time-zone look-up per value (many thousands in an export).
            return formatarDataHora(QDateTime(valor.toDate(), QTime(0, 0), Qt::UTC),
                                    formato.isEmpty() ? QStringLiteral("dd/mm/yyyy") : formato);
        case QMetaType::QDateTime: {
            const QDateTime momento = valor.toDateTime();
            if (formato.isEmpty()) {
                // With no format, a date-time at exactly midnight shows as a date only.
                return formatarDataHora(momento, momento.time() == QTime(0, 0)
                                                     ? QStringLiteral("dd/mm/yyyy")
                                                     : QStringLiteral("dd/mm/yyyy hh:nn:ss"));
            }
            return formatarDataHora(momento, formato);
        }
        case QMetaType::QTime:
            // A time alone is placed on a fixed date in UTC, so only the time fields of the format
            // mean anything.
            return formatarDataHora(QDateTime(QDate(1899, 12, 30), valor.toTime(), Qt::UTC),
                                    formato.isEmpty() ? QStringLiteral("hh:nn:ss") : formato);
        default:
            break;
    }
    if (ehNumero(valor)) {
        return formato.isEmpty() ? numeroSemFormato(valor)
                                 : formatarNumero(valor.toDouble(), formato);
    }
    QString texto = valor.toString();
    if (!formato.isEmpty() && temMarcadorNumerico(formato)) {
        // Databases without numeric column types hand numbers over as text.
        bool ok = false;
        const double numero = texto.trimmed().toDouble(&ok);
        if (ok) return formatarNumero(numero, formato);
    }
    return texto;
}

}  // namespace rh::texto
