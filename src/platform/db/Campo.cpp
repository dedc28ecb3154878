/*
 * Reads and writes field values for a dataset's current row, and converts driver or user values
 * into the program's types. LinhaDataset gives a calculated field's formula the values of one row,
 * taken either from a list of values or from the dataset's row store. Campo hands each read and
 * write to the dataset by its column index, and applies each change of its definition both to its
 * own copy and to the one the dataset keeps by name. converterValor first returns the most common
 * driver shapes unchanged or cheaply converted, then turns blank text into null, then runs the
 * general parsing for each type, throwing a validation error when nothing fits.
 */
#include "platform/db/Campo.h"

#include <QRegularExpression>

#include "platform/db/ArmazemLinhas.h"
#include "platform/db/Dataset.h"
#include "platform/erros/Erro.h"
#include "platform/texto/FormatoExibicao.h"

namespace rh::db {

// A calculated field always goes through its formula, never through stored values. Otherwise the
// store is read when the row came from one, else the value list, where an index past its end gives
// null.
QVariant LinhaDataset::valor(const QString& campo) const {
    const Campo& c = m_dataset.campo(campo);
    if (c.calculado()) return c.definicao().calculo(*this);
    if (m_armazem) return m_armazem->valor(m_linha, c.indice());
    return c.indice() < m_valores->size() ? m_valores->at(c.indice()) : QVariant();
}

Campo::Campo(Dataset& dataset, int indice, QString nome, TipoDado tipo, int tamanho, DefCampo def)
    : m_dataset(dataset),
      m_indice(indice),
      m_nome(std::move(nome)),
      m_tipo(tipo),
      m_tamanho(tamanho),
      m_def(std::move(def)) {}

// Both copies get the same change, so a definition set on an open dataset still holds after the
// dataset rebuilds its fields.
void Campo::alterarDefinicao(const std::function<void(DefCampo&)>& mudanca) {
    mudanca(m_def);
    mudanca(m_dataset.definirCampo(m_nome));
}

Campo& Campo::defineRotulo(const QString& v) {
    alterarDefinicao([&](DefCampo& d) { d.rotulo = v; });
    return *this;
}
Campo& Campo::defineTag(int v) {
    alterarDefinicao([&](DefCampo& d) { d.tag = v; });
    return *this;
}
Campo& Campo::defineOrigem(const QString& v) {
    alterarDefinicao([&](DefCampo& d) { d.origem = v; });
    return *this;
}
Campo& Campo::defineSomenteLeitura(bool v) {
    alterarDefinicao([&](DefCampo& d) { d.somenteLeitura = v; });
    return *this;
}
Campo& Campo::defineVisivel(bool v) {
    alterarDefinicao([&](DefCampo& d) { d.visivel = v; });
    return *this;
}
Campo& Campo::defineFormatoExibicao(const QString& v) {
    alterarDefinicao([&](DefCampo& d) { d.formatoExibicao = v; });
    return *this;
}

QVariant Campo::valor() const {
    return m_dataset.valorAtual(m_indice);
}
// Both a typed null and an invalid QVariant count as empty.
bool Campo::nulo() const {
    const QVariant v = valor();
    return v.isNull() || !v.isValid();
}

QString Campo::texto() const {
    return texto::FormatoExibicao::formatar(valor(), m_def.formatoExibicao);
}

// Unlike texto(), ignores the field's display format: null gives empty text, dates use dd/MM/yyyy,
// date-times add seconds, and everything else goes through formatar with no format.
QString Campo::comoTexto() const {
    const QVariant v = valor();
    if (v.isNull()) return {};
    if (m_tipo == TipoDado::Data) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (m_tipo == TipoDado::DataHora)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return texto::FormatoExibicao::formatar(v);
}

// Null gives 0 instead of failing.
qlonglong Campo::comoInteiro() const {
    const QVariant v = valor();
    return v.isNull() ? 0 : v.toLongLong();
}
double Campo::comoNumero() const {
    const QVariant v = valor();
    return v.isNull() ? 0.0 : v.toDouble();
}
// A date-time yields its date, so a DataHora field can also be read as a date.
QDate Campo::comoData() const {
    const QVariant v = valor();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}
// A plain date becomes the start of that day.
QDateTime Campo::comoDataHora() const {
    const QVariant v = valor();
    return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
}

// Conversion and the check that the dataset is editing both happen in the dataset.
void Campo::defineValor(const QVariant& v) {
    m_dataset.defineValorAtual(m_indice, v);
}

namespace {

// Digits of a text at [inicio, inicio + n); -1 when any is not a digit.
int digitos(const QString& s, qsizetype inicio, qsizetype n) {
    // Each character must be an ASCII digit: "07" gives 7, "0a" gives -1, which makes the QDate or
    // QTime built from it invalid.
    int v = 0;
    for (qsizetype i = inicio; i < inicio + n; ++i) {
        const char16_t c = s.at(i).unicode();
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// The ISO forms the drivers give ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" with
// an optional 'T' and fraction), read without the general format parser,
// which costs more than the rest of a row's reading. Anything else, or an
// invalid date, yields an invalid value and goes through the general path.
QDate dataIso(const QString& s) {
    // Only the two dashes are checked here; digitos catches other characters. Characters past the
    // tenth are ignored, so the date part of a date-time text is read too.
    if (s.size() < 10 || s.at(4) != u'-' || s.at(7) != u'-') return {};
    return QDate(digitos(s, 0, 4), digitos(s, 5, 2), digitos(s, 8, 2));
}

QDateTime dataHoraIso(const QString& s) {
    if (s.size() < 19 || (s.at(10) != u' ' && s.at(10) != u'T') || s.at(13) != u':' ||
        s.at(16) != u':')
        return {};
    // A fraction must be a dot followed only by digits; it is checked but dropped, so the time
    // keeps whole seconds.
    if (s.size() > 19 && (s.at(19) != u'.' || digitos(s, 20, s.size() - 20) < 0)) return {};
    const QDate d = dataIso(s);
    const QTime h(digitos(s, 11, 2), digitos(s, 14, 2), digitos(s, 17, 2));
    if (!d.isValid() || !h.isValid()) return {};
    return QDateTime(d, h);
}

// Only the first ten characters after trimming are tried, against the ISO form and then the
// day-first form, so a trailing time is ignored.
QDate dataDeTexto(const QString& s) {
    const QString t = s.trimmed();
    for (const char* f : {"yyyy-MM-dd", "dd/MM/yyyy"}) {
        const QDate d = QDate::fromString(t.left(10), QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return {};
}

QDateTime dataHoraDeTexto(const QString& s) {
    QString t = s.trimmed();
    t.replace('T', ' ');
    // Only a dot past the date part is taken as the start of a fraction and cut off.
    if (const qsizetype p = t.indexOf('.'); p > 10) t = t.left(p);
    for (const char* f :
         {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm"}) {
        QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    // Text with no time part falls back to the date forms and gives the start of that day.
    const QDate d = dataDeTexto(t);
    return d.isValid() ? d.startOfDay() : QDateTime();
}

// The message quotes the value as text and names the expected kind of value.
[[noreturn]] void falhaConversao(const QVariant& v, const char* tipo) {
    throw erros::ErroValidacao(
        QStringLiteral("'%1' não é %2 válido.").arg(v.toString(), QString::fromUtf8(tipo)));
}

}  // namespace

// The first switch is a fast path that returns early only when no parsing is needed. Each case
// that does not return falls through to the blank check and the general switch.
QVariant converterValor(const QVariant& bruto, TipoDado tipo) {
    if (bruto.isNull() || !bruto.isValid()) return {};
    const int tipoBruto = bruto.typeId();
    const bool ehTexto = tipoBruto == QMetaType::QString;
    // What the drivers give most often, already in the program's type.
    switch (tipo) {
        case TipoDado::Texto:
        case TipoDado::Memo:
            if (ehTexto) return bruto;
            break;
        case TipoDado::Inteiro:
            if (tipoBruto == QMetaType::LongLong) return bruto;
            // Int is widened so an Inteiro value always has the LongLong type.
            if (tipoBruto == QMetaType::Int) return QVariant::fromValue(qlonglong(bruto.toInt()));
            break;
        case TipoDado::Numero:
            if (tipoBruto == QMetaType::Double) return bruto;
            if (tipoBruto == QMetaType::LongLong || tipoBruto == QMetaType::Int)
                return bruto.toDouble();
            break;
        case TipoDado::Data:
            if (ehTexto)
                if (const QDate d = dataIso(bruto.toString()); d.isValid()) return d;
            break;
        case TipoDado::DataHora:
            if (ehTexto)
                if (const QDateTime d = dataHoraIso(bruto.toString()); d.isValid()) return d;
            break;
        default:
            break;
    }
    // Blank text becomes null for every type except Texto and Memo, before any parsing, so an
    // empty entry never throws.
    if (ehTexto && tipo != TipoDado::Texto && tipo != TipoDado::Memo &&
        bruto.toString().trimmed().isEmpty())
        return {};
    switch (tipo) {
        case TipoDado::Texto:
        case TipoDado::Memo:
            // Dates turned into text use the same day-first forms as comoTexto.
            if (bruto.typeId() == QMetaType::QDate)
                return bruto.toDate().toString(QStringLiteral("dd/MM/yyyy"));
            if (bruto.typeId() == QMetaType::QDateTime)
                return bruto.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            return bruto.toString();
        case TipoDado::Inteiro: {
            bool ok = false;
            qlonglong n = 0;
            if (ehTexto) {
                const QString t = bruto.toString().trimmed();
                // A whole-number text converts directly; failing that, a decimal text is accepted
                // only when it has no fraction: "12.0" gives 12, while "12.5" fails because 12.5
                // differs from 12.
                n = t.toLongLong(&ok);
                if (!ok) {
                    const double d = t.toDouble(&ok);
                    ok = ok && d == double(qlonglong(d));
                    n = qlonglong(d);
                }
            } else {
                n = bruto.toLongLong(&ok);
                // A Double is accepted only when it equals its truncated integer.
                if (bruto.typeId() == QMetaType::Double) ok = ok && bruto.toDouble() == double(n);
            }
            if (!ok) falhaConversao(bruto, "um número inteiro");
            return QVariant::fromValue(n);
        }
        case TipoDado::Numero: {
            bool ok = false;
            // The standard form is tried first, so "1234.56" converts at once; "1.234,56" fails
            // there, then loses its dots and has its comma turned into a dot, giving 1234.56.
            QString t = bruto.toString().trimmed();
            double d = t.toDouble(&ok);
            if (!ok && ehTexto) {  // typed the Brazilian way: 1.234,56
                t.remove('.').replace(',', '.');
                d = t.toDouble(&ok);
            }
            if (!ok) falhaConversao(bruto, "um número");
            return d;
        }
        case TipoDado::Data: {
            // A date passes unchanged and a date-time loses its time; anything else is parsed as
            // text.
            if (bruto.typeId() == QMetaType::QDate) return bruto;
            if (bruto.typeId() == QMetaType::QDateTime) return bruto.toDateTime().date();
            const QDate d = dataDeTexto(bruto.toString());
            if (!d.isValid()) falhaConversao(bruto, "uma data");
            return d;
        }
        case TipoDado::DataHora: {
            if (bruto.typeId() == QMetaType::QDateTime) return bruto;
            if (bruto.typeId() == QMetaType::QDate) return bruto.toDate().startOfDay();
            const QDateTime d = dataHoraDeTexto(bruto.toString());
            if (!d.isValid()) falhaConversao(bruto, "uma data e hora");
            return d;
        }
        case TipoDado::Hora: {
            if (bruto.typeId() == QMetaType::QTime) return bruto;
            if (bruto.typeId() == QMetaType::QDateTime) return bruto.toDateTime().time();
            // The form with seconds is tried before the form without.
            QTime h = QTime::fromString(bruto.toString().trimmed(), QStringLiteral("HH:mm:ss"));
            if (!h.isValid())
                h = QTime::fromString(bruto.toString().trimmed(), QStringLiteral("HH:mm"));
            if (!h.isValid()) falhaConversao(bruto, "uma hora");
            return h;
        }
        case TipoDado::Booleano: {
            if (ehTexto) {
                // After trimming and upper-casing, only 1, S, T, TRUE and SIM are true; any other
                // text is false and never raises an error.
                const QString t = bruto.toString().trimmed().toUpper();
                return t == "1" || t == "S" || t == "T" || t == "TRUE" || t == "SIM";
            }
            return bruto.toBool();
        }
        case TipoDado::Blob:
            return bruto.toByteArray();
    }
    // Reached only for a type that no case of the switch lists; the value is returned as it came.
    return bruto;
}

}  // namespace rh::db
