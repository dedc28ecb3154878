// The batch file's field rules and records against literal strings: the
// operator reads them by position.
#include <gtest/gtest.h>

#include <QDate>

#include "medical/arquivo/RegistrosRemessa.h"

using namespace rh::medical;

namespace {

// Turns the rule's bytes into std::string so EXPECT_EQ compares them with literals and prints
// failures readably.
std::string s(const QByteArray& b) {
    return b.toStdString();
}

// One row of the text-rule table: input value, field width and the exact bytes expected, with
// descricao naming the row when it fails.
struct CasoTexto {
    const char* descricao;
    QVariant valor;
    int largura;
    const char* esperado;
};

// The rows pin the text rule. Accents fold to the base letter and case is kept. Every other
// character that is not a letter or digit becomes one blank, including Å, Æ, Ø and ß. The result
// is padded right or cut to the width. For example, "JOÃO D'ÁVILA-SÁ" gives 15 characters and one
// blank of padding for width 16.
TEST(RegrasRemessa, TextoTiraAcentosTrocaSinaisPorBrancosECorta) {
    const CasoTexto casos[] = {
        {"plain, padded", QStringLiteral("QOZ"), 10, "QOZ       "},
        {"accents, both cases", QStringLiteral("ÀÁÂÃÄÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜàáâãäçèéêëìíîïñòóôõöùúûü"),
         48, "AAAAACEEEEIIIINOOOOOUUUUaaaaaceeeeiiiinooooouuuu"},
        {"apostrophe and hyphen", QStringLiteral("JOÃO D'ÁVILA-SÁ"), 16, "JOAO D AVILA SA "},
        {"punctuation and symbols", QStringLiteral("a.b/c_d@e#Å-Æ-Ø-ß"), 17, "a b c d e        "},
        {"lower case kept", QStringLiteral("Maria José"), 10, "Maria Jose"},
        {"overlong cut", QStringLiteral("ABCDEFGHIJKL"), 5, "ABCDE"},
        {"cut before the accents go", QStringLiteral("ÉÉÉÉÉÉ"), 3, "EEE"},
        {"combining accent is one letter", QStringLiteral("JOSE\u0301 A"), 6, "JOSE A"},
        {"outside 16 bits is one blank", QStringLiteral("A\U0001F600B"), 4, "A B "},
        {"null", QVariant(), 3, "   "},
        {"number as text", QVariant(qlonglong(1234567)), 10, "1234567   "},
        {"digits kept", QStringLiteral("31-3215-0400"), 12, "31 3215 0400"},
    };
    // Every row runs even after a failure, and the description tells which one broke.
    for (const auto& c : casos)
        EXPECT_EQ(s(regraTexto(c.valor, c.largura)), c.esperado) << c.descricao;
}

struct CasoNumero {
    const char* descricao;
    QVariant valor;
    int largura;
    const char* esperado;
};

TEST(RegrasRemessa, NumeroSoDigitosComZerosAEsquerdaSemCortar) {
    const CasoNumero casos[] = {
        {"padded", QVariant(qlonglong(152)), 5, "00152"},
        {"cpf with dots", QStringLiteral("123.456.789.01"), 11, "12345678901"},
        {"cpf with a hyphen", QStringLiteral("123.456.789-01"), 11, "00000000000"},
        {"letters", QStringLiteral("12A"), 3, "000"},
        {"blank inside", QStringLiteral("12 3"), 4, "0000"},
        {"empty", QString(), 3, "000"},
        {"null", QVariant(), 6, "000000"},
        {"negative", QVariant(qlonglong(-1)), 3, "000"},
        {"longer kept whole", QVariant(qlonglong(1234567)), 6, "1234567"},
        {"whole double", QVariant(40304361.0), 8, "40304361"},
        {"exact width", QStringLiteral("99"), 2, "99"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(s(regraNumero(c.valor, c.largura)), c.esperado) << c.descricao;
}

// Dates are written as yyyyMMdd. Null, empty or unparsable input falls back to 18991230.
TEST(RegrasRemessa, DataAnoMesDiaEVaziaNoPontoZero) {
    EXPECT_EQ(s(regraData(QDate(1975, 2, 9))), "19750209");
    EXPECT_EQ(s(regraData(QDateTime(QDate(2000, 2, 29), QTime(13, 5)))), "20000229");
    EXPECT_EQ(s(regraData(QStringLiteral("2012-12-31"))), "20121231");  // ISO text of SQLite
    EXPECT_EQ(s(regraData(QVariant())), "18991230");
    EXPECT_EQ(s(regraData(QString())), "18991230");
    EXPECT_EQ(s(regraData(QStringLiteral("lixo"))), "18991230");
}

// The month and year come from the date, and the day is ignored. The sequence is padded to two
// digits, so 100 still shows in full as three.
TEST(RegrasRemessa, NomeDoArquivoComMesESequencia) {
    EXPECT_EQ(nomeArquivoRemessa(QDate(2009, 12, 15), 1), "GEAPEP_QOZ_20091201.TXT");
    EXPECT_EQ(nomeArquivoRemessa(QDate(2026, 1, 31), 99), "GEAPEP_QOZ_20260199.TXT");
    EXPECT_EQ(nomeArquivoRemessa(QDate(2026, 1, 31), 100), "GEAPEP_QOZ_202601100.TXT");
}

// The header is checked byte for byte: type 0, the file name in a 70-wide text field, the fixed
// 002, the date, the reference with slash and hyphen blanked, the name folded into 50 columns, the
// phone, 152 as the five-digit 00152, state, one character, then 36 blanks of filler.
TEST(RegistrosRemessa, CabecalhoCampoACampo) {
    const CabecalhoRemessa c{QStringLiteral("GEAPEP_QOZ_20091201.TXT"),
                             QDate(2009, 12, 1),
                             QStringLiteral("REF-2009/1"),
                             QStringLiteral("Márcia D'Ávila"),
                             QStringLiteral("3132150400"),
                             QVariant(qlonglong(152)),
                             QStringLiteral("MG"),
                             QStringLiteral("2")};
    // The blank runs are width minus content: 70 - 23 after the 23-character file name, and 50 -
    // 14 after the 14-character folded name.
    const std::string esperado = std::string("0 ") + "GEAPEP_QOZ_20091201.TXT" +
                                 std::string(70 - 23, ' ') + " 002 20091201 REF 2009 1 " +
                                 "Marcia D Avila" + std::string(50 - 14, ' ') +
                                 " 3132150400 00152 MG 2" + std::string(36, ' ');
    EXPECT_EQ(s(registroCabecalho(c)), esperado);
    // Checking the size separately guards the fixed record length even if the literal above were
    // edited.
    EXPECT_EQ(registroCabecalho(c).size(), kTamanhoRegistro);
}

TEST(RegistrosRemessa, ServidorCampoACampo) {
    const ServidorRemessa sv{QStringLiteral("Belo Horizonte"),
                             QVariant(qlonglong(1234567)),
                             QStringLiteral("JOSÉ D'ÁVILA"),
                             QStringLiteral("123.456.789.01"),
                             QVariant(qlonglong(42)),
                             QStringLiteral("M"),
                             QDate(1970, 5, 3),
                             QVariant(2),
                             QVariant(1),
                             QStringLiteral("MG"),
                             QStringLiteral("PROFESSOR EBTT"),
                             QVariant()};
    // The title PROFESSOR EBTT is cut to PRO, 42 takes 15 digits, 2 stays one digit while 1
    // becomes 001, and the null last date falls back to 18991230.
    const std::string esperado = std::string("1 58421 QOZ        MG ") + "Belo Horizonte" +
                                 std::string(36, ' ') + " " + "1234567   " + " " + "JOSE D AVILA" +
                                 std::string(48, ' ') + " " + "12345678901" + " " +
                                 "000000000000042" + " M 19700503 2 001 MG PRO 18991230";
    EXPECT_EQ(s(registroServidor(sv, QStringLiteral("MG"))), esperado);
    EXPECT_EQ(registroServidor(sv, QStringLiteral("MG")).size(), kTamanhoRegistro);
}

TEST(RegistrosRemessa, ProcedimentoETrailer) {
    // Type, a 15-digit servant code and an 8-digit procedure make 26 characters, and 179 blanks
    // bring the record to 205.
    EXPECT_EQ(s(registroProcedimento(QVariant(qlonglong(42)), QVariant(qlonglong(40304361)))),
              "3 000000000000042 40304361" + std::string(179, ' '));
    // The trailer holds two six-digit counts, and 15 characters plus 190 blanks also make 205.
    EXPECT_EQ(s(registroTrailer(2, 4)), "9 000002 000004" + std::string(190, ' '));
    // Past six digits the count is written whole: the record grows.
    EXPECT_EQ(s(registroTrailer(1, 1000000)), "9 000001 1000000" + std::string(190, ' '));
}

}  // namespace
