// The rules that tie the servant's fields together, as tables of cases.
#include <gtest/gtest.h>

#include "servants/cadastro/RegrasServidor.h"

using namespace rh::servants;

namespace {

// The limit is the start date plus 728 days. From 2024-01-02 that crosses the leap day of 2024 and
// lands on 2025-12-30. From 2023-03-01 it lands on 2025-02-26. The Julian-day difference checks
// the count itself across a year end.
TEST(RegrasServidor, LimiteDaVigenciaDoSubstitutoSao728Dias) {
    EXPECT_EQ(limiteVigenciaSubstituto(QDate(2024, 1, 2)), QDate(2025, 12, 30));
    EXPECT_EQ(limiteVigenciaSubstituto(QDate(2023, 3, 1)), QDate(2025, 2, 26));
    EXPECT_EQ(limiteVigenciaSubstituto(QDate(2023, 12, 31)).toJulianDay() -
                  QDate(2023, 12, 31).toJulianDay(),
              728);
}

// The cedido flag and the exit reason are set apart. S, 3, 7, 8 and R are cedido, but only S and 3
// also give a reason. I, F and H give their description as the reason. The S row shows the reason
// cut to 19 characters. An empty code gives neither.
TEST(RegrasServidor, SituacaoDecideCedidoEMotivoDaSaida) {
    const struct {
        const char* codigo;
        const char* descricao;
        bool cedido;
        const char* motivo;
    } casos[] = {
        {"S", "CEDIDO SEM ÔNUS PARA O ÓRGÃO", true, "CEDIDO SEM ÔNUS PAR"},  // cut to 19
        {"3", "REQUISITADO", true, "REQUISITADO"},
        {"7", "EXERCÍCIO PROVISÓRIO", true, ""},
        {"8", "COLABORAÇÃO TÉCNICA", true, ""},
        {"R", "REDISTRIBUÍDO", true, ""},
        {"A", "ATIVO", false, ""},
        {"I", "APOSENTADO", false, "APOSENTADO"},
        {"F", "DESLIGADO", false, "DESLIGADO"},
        {"H", "FALECIDO", false, "FALECIDO"},
        {"", "", false, ""},
    };
    // Each expectation streams the code, so a failing row names its case.
    for (const auto& c : casos) {
        const EfeitoSituacao e =
            efeitoSituacao(QString::fromUtf8(c.codigo), QString::fromUtf8(c.descricao));
        EXPECT_EQ(e.cedido, c.cedido) << c.codigo;
        EXPECT_EQ(e.motivoSaida, QString::fromUtf8(c.motivo)) << c.codigo;
    }
}

// The login joins the first and last words of the trimmed name and drops accents but keeps the
// letters' case. A one-word name repeats itself, as in ANA.ANA, and middle words such as DE are
// skipped.
TEST(RegrasServidor, LoginDoNomeEDoEmail) {
    const struct {
        const char* nome;
        const char* login;
    } nomes[] = {
        {"JOSÉ DE TAL", "JOSE.TAL"},
        {"ANA", "ANA.ANA"},
        {"  MÁRCIA GONÇALVES DE SÁ  ", "MARCIA.SA"},
        {"João Conceição", "Joao.Conceicao"},
    };
    for (const auto& c : nomes)
        EXPECT_EQ(loginDoNome(QString::fromUtf8(c.nome)), QString::fromUtf8(c.login)) << c.nome;

    // The login is the trimmed text before the first "@". Text without any "@" gives a null
    // QString.
    EXPECT_EQ(loginDoEmail(QStringLiteral(" abc@marven.edu.br ")), QStringLiteral("abc"));
    EXPECT_EQ(loginDoEmail(QStringLiteral("a.b@c@d")), QStringLiteral("a.b"));
    EXPECT_EQ(loginDoEmail(QStringLiteral("semarroba")), QString());
}

// Only the first 11 characters are kept, so a formatted CPF such as "123.456.789-09" keeps
// "123.456.789" and loses its check digits.
TEST(RegrasServidor, CpfGuardaOsPrimeiros11Caracteres) {
    EXPECT_EQ(cpfGravado(QStringLiteral("123.456.789-09")), QStringLiteral("123.456.789"));
    EXPECT_EQ(cpfGravado(QStringLiteral("12345678909")), QStringLiteral("12345678909"));
}

// The lists have fixed sizes and a fixed order. The required list starts with Nome and ends with
// Conta, the order in which the save reports them.
TEST(RegrasServidor, ListasFixas) {
    EXPECT_EQ(siglasUF().size(), 28);
    EXPECT_EQ(siglasUF().indexOf(QStringLiteral("FN")), 8);
    EXPECT_EQ(camposObrigatoriosServidor().size(), 22);
    EXPECT_EQ(camposObrigatoriosServidor().first().mensagem,
              QStringLiteral("Nome não informado!!!"));
    EXPECT_EQ(camposObrigatoriosServidor().last().mensagem,
              QStringLiteral("Conta não informada!!!"));
}

}  // namespace
