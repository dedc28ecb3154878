/*
 * Holds fixed tables that map codes to descriptions: marital states, servant categories in long
 * and short form, nationalities and kinship degrees. Each code can be described in two ways.
 * descreverCodigo and descreverCargaHoraria do it in the program. casoSql and cargaHorariaSql
 * build SQL CASE expressions from the same tables, so a query and a window show the same texts.
 * Numeric codes match any whole-number form, while text codes must match exactly.
 */
#include "nucleo/esquema/CodigosCentrais.h"

#include <cmath>
#include <optional>

namespace rh::nucleo {

const QList<DescricaoCodigo>& estadosCivis() {
    // Built once on the first call, so the returned reference stays valid for the rest of the
    // program.
    static const QList<DescricaoCodigo> l = {
        {1, QStringLiteral("SOLTEIRO")},
        {2, QStringLiteral("CASADO")},
        {3, QStringLiteral("SEPARADO JUDICIALMENTE")},
        {4, QStringLiteral("DIVORCIADO")},
        {5, QStringLiteral("VIUVO")},
        {6, QStringLiteral("UNIAO ESTAVEL")},
        {7, QStringLiteral("NAO INFORMADO")},
    };
    return l;
}

// categoriasServidorCurtas uses the same letters in the same order, so either list describes the
// same column.
const QList<DescricaoCodigo>& categoriasServidor() {
    static const QList<DescricaoCodigo> l = {
        {QStringLiteral("P"), QStringLiteral("PROFESSOR")},
        {QStringLiteral("T"), QStringLiteral("TÉCNICO ADMINISTRATIVO")},
        {QStringLiteral("C"), QStringLiteral("PROFESSOR CAIXA ESCOLAR")},
        {QStringLiteral("S"), QStringLiteral("PROFESSOR SUBSTITUTO")},
        {QStringLiteral("E"), QStringLiteral("PROFESSOR EXTERNO")},
        {QStringLiteral("R"), QStringLiteral("PROFESSOR TEMPORÁRIO")},
        {QStringLiteral("I"), QStringLiteral("INSTITUIDOR DE PENSÃO")},
    };
    return l;
}

const QList<DescricaoCodigo>& categoriasServidorCurtas() {
    static const QList<DescricaoCodigo> l = {
        {QStringLiteral("P"), QStringLiteral("PROF")},
        {QStringLiteral("T"), QStringLiteral("TA")},
        {QStringLiteral("C"), QStringLiteral("PCE")},
        {QStringLiteral("S"), QStringLiteral("SUBST")},
        {QStringLiteral("E"), QStringLiteral("EXT")},
        {QStringLiteral("R"), QStringLiteral("TEMP")},
        {QStringLiteral("I"), QStringLiteral("INST")},
    };
    return l;
}

const QList<DescricaoCodigo>& nacionalidades() {
    static const QList<DescricaoCodigo> l = {
        {1, QStringLiteral("BRASILEIRO NATO")},
        {2, QStringLiteral("BRASILEIRO NATURALIZADO")},
        {3, QStringLiteral("EQUIPARADO")},
        {4, QStringLiteral("ESTRANGEIRO")},
    };
    return l;
}

const QList<DescricaoCodigo>& grausParentesco() {
    static const QList<DescricaoCodigo> l = {
        {QStringLiteral("FIL"), QStringLiteral("filho(a)")},
        {QStringLiteral("ENT"), QStringLiteral("enteado(a)")},
        {QStringLiteral("MÃE"), QStringLiteral("mãe")},
        {QStringLiteral("PAI"), QStringLiteral("pai")},
        {QStringLiteral("SOB"), QStringLiteral("sobrinho(a)")},
        {QStringLiteral("SGA"), QStringLiteral("sogra")},
        {QStringLiteral("SGO"), QStringLiteral("sogro")},
        {QStringLiteral("CON"), QStringLiteral("Conjuge")},
        {QStringLiteral("NET"), QStringLiteral("Neto (a)")},
        {QStringLiteral("UNI"), QStringLiteral("União Estável")},
    };
    return l;
}

namespace {

// Only these value types count as numeric, so a code held as the string "2" is not numeric here.
bool ehNumerico(const QVariant& v) {
    const int t = v.typeId();
    return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::UInt ||
           t == QMetaType::ULongLong || t == QMetaType::Double;
}

// A whole number in any representation, or nothing.
std::optional<qlonglong> inteiro(const QVariant& v) {
    // A numeric value is converted as it is, and anything else is trimmed and parsed, so " 3 "
    // gives 3 and 2.0 gives 2. A value such as 2.5 or "abc" fails the whole-number check and gives
    // nothing.
    bool ok = false;
    const double d = ehNumerico(v) ? v.toDouble(&ok) : v.toString().trimmed().toDouble(&ok);
    if (!ok || std::floor(d) != d) return std::nullopt;
    return qlonglong(d);
}

// Inner quotes are doubled, so D'ÁGUA becomes 'D''ÁGUA'.
QString literal(const QString& s) {
    QString r = s;
    r.replace('\'', QStringLiteral("''"));
    return '\'' + r + '\'';
}

}  // namespace

// Null or invalid input gives an invalid QVariant. The first matching entry wins. For
// estadosCivis, the inputs 2, "2" and 2.0 all give CASADO. Text entries compare case-sensitively
// without trimming, so "fil" does not match FIL.
QVariant descreverCodigo(const QList<DescricaoCodigo>& lista, const QVariant& codigo) {
    if (codigo.isNull() || !codigo.isValid()) return {};
    for (const auto& c : lista) {
        if (ehNumerico(c.codigo)) {
            const auto n = inteiro(codigo);
            if (n && *n == c.codigo.toLongLong()) return c.descricao;
        } else if (codigo.toString() == c.codigo.toString()) {
            return c.descricao;
        }
    }
    return {};
}

QVariant descreverCargaHoraria(const QVariant& horas) {
    if (horas.isNull() || !horas.isValid()) return {};
    const auto n = inteiro(horas);
    if (!n) return {};
    // 99 stands for "DE", and any other whole number reads like "40 HORAS".
    if (*n == 99) return QStringLiteral("DE");
    return QString(QString::number(*n) + QStringLiteral(" HORAS"));
}

// The CASE has no ELSE, so a code missing from the list yields NULL.
QString casoSql(const QList<DescricaoCodigo>& lista, const QString& expressao) {
    QString s = "CASE " + expressao;
    for (const auto& c : lista) {
        const QString chave = ehNumerico(c.codigo) ? QString::number(c.codigo.toLongLong())
                                                   : literal(c.codigo.toString());
        s += " WHEN " + chave + " THEN " + literal(c.descricao);
    }
    return s + " END";
}

QString cargaHorariaSql(const QString& e) {
    // The expression is pasted three times, so it is evaluated once per use in the generated SQL.
    return "CASE WHEN " + e + " IS NULL THEN NULL WHEN " + e + " = 99 THEN 'DE' ELSE CAST(" + e +
           " AS VARCHAR(20)) || ' HORAS' END";
}

}  // namespace rh::nucleo
