#pragma once

#include <QString>

namespace rh::nucleo {
struct TextosInstalacao;
}

namespace rh::reports {

// The period a re-registration covers: the birthday months (1 to 12) of the
// people called and the days the department receives them ("dd/mm/yyyy").
struct PeriodoRecadastramento {
    int mesInicial = 1;
    int mesFinal = 1;
    QString dataInicial;
    QString dataFinal;
};

// "Janeiro" to "Dezembro".
QString nomeDoMes(int mes);

// The covering letter of the yearly re-registration forms, as rich text
// (Tahoma 10): to the retired servants, or with `pensionistas` to the
// pensioners (their greeting and the director's title in the feminine).
QString cartaRecadastramento(const nucleo::TextosInstalacao& textos,
                             const PeriodoRecadastramento& periodo, bool pensionistas);

}  // namespace rh::reports
