/*
 * Builds the SQL text and the shown text of the payment windows' pick lists. primeirasLinhas asks
 * the connection's dialect to cap a selection's rows and then appends ORDER BY. The two list
 * preparers give a dataset a UNION statement: one placeholder row with key -1, then the real rows.
 * They also add a computed text field, built per row through dataCurta and semEntrada. The sort
 * columns T1…Tn are computed in SQL with the dialect's day, month and year expressions, so the
 * server orders the rows in the order of the text.
 */
#include "payments/janelas/ListasPagamentos.h"

#include <QDate>

#include "platform/db/Conexao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Dialeto.h"

namespace rh::payments {

namespace {

// Takes either a date or a date-time and drops the time, so 2024-03-05 14:00 gives "05/03/24". A
// null or unconvertible value gives an invalid QDate, and its text is empty.
QString dataCurta(const QVariant& v) {
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d.toString(QStringLiteral("dd/MM/yy"));
}

// True for the placeholder row, the only branch of each UNION whose key the SQL sets to -1.
bool semEntrada(const db::LinhaDataset& l, const char* chave) {
    return l.valor(QString::fromLatin1(chave)).toLongLong() == -1;
}

const QString kNaoHa = QStringLiteral("<NÃO HÁ>");

}  // namespace

QString primeirasLinhas(const db::Conexao& conexao, const QString& selecao, const QString& ordem,
                        int n) {
    // ordem is appended verbatim, so it must name columns of the selection. With the default n of
    // 200, a table of 500 rows is cut to 200 and only those are sorted.
    return conexao.dialeto().limitarLinhas(selecao, n) + QStringLiteral(" ORDER BY ") + ordem;
}

void prepararListaDecretos(db::Dataset& lista) {
    // In the order of the shown text "Nº 12 - 05/03/24- Em vigor: Sim": the
    // number's digits as text, then day, month, two-digit year and Não/Sim.
    const db::Dialeto& d = lista.conexao().dialeto();
    const QString data = QStringLiteral("DATADECRETO");
    // ORDEM is 0 for the placeholder and 1 for the real rows, so "<NÃO HÁ>" sorts first whatever
    // its other sort columns hold. T1 is text, so "12" sorts before "7". T4 keeps the year's last
    // two digits, e.g. 2024 % 100 = 24, as the shown year does.
    lista.defineSql(
        QStringLiteral("SELECT -1 CODDECRETO, NULL NRDECRETO, NULL DATADECRETO, NULL EMVIGOR, 0 "
                       "ORDEM, NULL T1, 0 T2, 0 T3, 0 T4 FROM DUAL UNION ALL SELECT CODDECRETO, "
                       "NRDECRETO, DATADECRETO, EMVIGOR, 1 ORDEM, CAST(NRDECRETO AS VARCHAR(20)) "
                       "T1, ") +
        d.dia(data) + QStringLiteral(" T2, ") + d.mes(data) + QStringLiteral(" T3, (") +
        d.ano(data) +
        QStringLiteral(" % 100) T4 FROM RECH_DECRETOS ORDER BY ORDEM, T1, T2, T3, T4, EMVIGOR"));
    lista.adicionarCampoCalculado(
        QStringLiteral("DECRETO"), db::TipoDado::Texto, [](const db::LinhaDataset& l) {
            if (semEntrada(l, "CODDECRETO")) return QVariant(kNaoHa);
            // Only the exact value "S" shows "Sim"; any other value, null included, shows "Não".
            // No space is put before the dash that follows the date.
            return QVariant(
                QStringLiteral("Nº ") + l.valor(QStringLiteral("NRDECRETO")).toString() +
                QStringLiteral(" - ") + dataCurta(l.valor(QStringLiteral("DATADECRETO"))) +
                QStringLiteral("- Em vigor: ") +
                (l.valor(QStringLiteral("EMVIGOR")).toString() == QLatin1String("S")
                     ? QStringLiteral("Sim")
                     : QStringLiteral("Não")));
        });
}

void prepararListaPortarias(db::Dataset& lista) {
    // In the order of the text "10/04/2024 - Nº 7 - - Nº Decreto: 12 - 05/03/24":
    // the ordinance's day, month and year, its number's digits as text, then
    // the decree's.
    const db::Dialeto& d = lista.conexao().dialeto();
    const QString dp = QStringLiteral("RP.DATAPORTARIA");
    const QString dd = QStringLiteral("RD.DATADECRETO");
    // The decree is joined through WHERE, so an ordinance whose CODDECRETO matches no decree is
    // left out of the list. T1–T3 are the ordinance's day, month and full year, and T4 its number
    // as text. T5–T8 are the decree's number as text, then its day, month and two-digit year.
    lista.defineSql(
        QStringLiteral("SELECT -1 CODPORTARIA, NULL NRPORTARIA, NULL DATAPORTARIA, NULL NRDECRETO, "
                       "NULL DATADECRETO, 0 ORDEM, 0 T1, 0 T2, 0 T3, NULL T4, NULL T5, 0 T6, 0 "
                       "T7, 0 T8 FROM DUAL UNION ALL SELECT RP.CODPORTARIA, RP.NRPORTARIA, "
                       "RP.DATAPORTARIA, RD.NRDECRETO, RD.DATADECRETO, 1 ORDEM, ") +
        d.dia(dp) + QStringLiteral(" T1, ") + d.mes(dp) + QStringLiteral(" T2, ") + d.ano(dp) +
        QStringLiteral(" T3, CAST(RP.NRPORTARIA AS VARCHAR(20)) T4, CAST(RD.NRDECRETO AS "
                       "VARCHAR(20)) T5, ") +
        d.dia(dd) + QStringLiteral(" T6, ") + d.mes(dd) + QStringLiteral(" T7, (") + d.ano(dd) +
        QStringLiteral(" % 100) T8 FROM RECH_PORTARIAS RP, RECH_DECRETOS RD WHERE RP.CODDECRETO "
                       "= RD.CODDECRETO ORDER BY ORDEM, T1, T2, T3, T4, T5, T6, T7, T8"));
    lista.adicionarCampoCalculado(
        QStringLiteral("PORTARIA"), db::TipoDado::Texto, [](const db::LinhaDataset& l) {
            if (semEntrada(l, "CODPORTARIA")) return QVariant(kNaoHa);
            // Both dates use dataCurta's two-digit year, even though the sort uses the ordinance's
            // full year.
            return QVariant(
                QStringLiteral("Nº ") + l.valor(QStringLiteral("NRPORTARIA")).toString() +
                QStringLiteral(" - ") + dataCurta(l.valor(QStringLiteral("DATAPORTARIA"))) +
                QStringLiteral("- Nº Decreto: ") + l.valor(QStringLiteral("NRDECRETO")).toString() +
                QStringLiteral(" - ") + dataCurta(l.valor(QStringLiteral("DATADECRETO"))));
        });
}

}  // namespace rh::payments
