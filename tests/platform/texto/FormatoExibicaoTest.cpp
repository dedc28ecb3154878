/*
 * Checks FormatoExibicao::formatar against a table of value, format string and expected text. The
 * table covers numbers with Brazilian separators, zero padding, sections split by ';', quoted
 * literal text, numbers that arrive as strings, day-first dates and times, and nulls. Every case
 * runs even after one fails, and each failure message names the case's value and format.
 */
#include "platform/texto/FormatoExibicao.h"

#include <gtest/gtest.h>

namespace rh::texto {
namespace {

// The format and expected text are UTF-8 C strings, turned into QString with fromUtf8 so that
// "março" compares as the same text.
struct Caso {
    QVariant valor;
    const char* formato;
    const char* esperado;
};

TEST(FormatoExibicao, FormataValoresComoOsRelatoriosDoDepartamento) {
    // Worked cases: 0.5 with "###,###.00" gives ",50" while "#,##0.00" keeps the leading zero; -5
    // with "0;(0)" takes the second section, whose parentheses stand in for the sign; 2.675 with
    // "0.0" rounds to "2,7"; an empty format still uses a comma for decimals.
    const Caso casos[] = {
        // numbers, Brazilian separators
        {1234.5, "###,###.00", "1.234,50"},
        {1234567.891, "###,###.00", "1.234.567,89"},
        {-1234.5, "###,###.00", "-1.234,50"},
        {0.5, "###,###.00", ",50"},
        {0.5, "#,##0.00", "0,50"},
        {-0.001, "0.00", "0,00"},
        {2.675, "0.0", "2,7"},
        {qlonglong(123456), "0000000", "0123456"},
        {qlonglong(12345678), "0000000", "12345678"},
        {3, "00", "03"},
        {-5, "0;(0)", "(5)"},
        {0, "0.00;-0.00;'zero'", "zero"},
        {1.5, "R$ #,##0.00", "R$ 1,50"},
        {1234.5, "", "1234,5"},
        {qlonglong(42), "", "42"},
        {QStringLiteral("123"), "0000000", "0000123"},  // numbers that arrive as text
        {QStringLiteral("ABC"), "0000000", "ABC"},
        // dates and times
        {QDate(2011, 3, 10), "dd/mm/yyyy", "10/03/2011"},
        {QDate(2011, 3, 10), "DD/MM/YYYY", "10/03/2011"},
        {QDate(2011, 3, 10), "", "10/03/2011"},
        {QDate(1999, 12, 31), "", "31/12/1999"},
        {QDate(9999, 1, 2), "dd/mm/yyyy", "02/01/9999"},
        {QDate(1000, 1, 1), "", "01/01/1000"},
        {QDate(2011, 3, 10), "d 'de' mmmm 'de' yyyy", "10 de março de 2011"},
        {QDate(2011, 3, 10), "dd/mm/yy", "10/03/11"},
        {QDateTime(QDate(2011, 3, 10), QTime(14, 5, 9)), "dd/mm/yyyy hh:mm", "10/03/2011 14:05"},
        {QDateTime(QDate(2011, 3, 10), QTime(14, 5, 9)), "hh:nn:ss", "14:05:09"},
        {QDateTime(QDate(2011, 3, 10), QTime(14, 5, 9)), "", "10/03/2011 14:05:09"},
        {QDateTime(QDate(2011, 3, 10), QTime(0, 0)), "", "10/03/2011"},
        // nulls are empty whatever the format
        {QVariant(), "###,###.00", ""},
        {QVariant(QMetaType(QMetaType::Double)), "0000000", ""},
        {QVariant(QMetaType(QMetaType::QDate)), "dd/mm/yyyy", ""},
        {QVariant(QMetaType(QMetaType::QString)), "", ""},
    };
    for (const Caso& caso : casos) {
        // A null value prints empty through toString, so a failing null case shows only its
        // format.
        EXPECT_EQ(FormatoExibicao::formatar(caso.valor, QString::fromUtf8(caso.formato)),
                  QString::fromUtf8(caso.esperado))
            << "valor " << caso.valor.toString().toStdString() << " formato \"" << caso.formato
            << "\"";
    }
}

}  // namespace
}  // namespace rh::texto
