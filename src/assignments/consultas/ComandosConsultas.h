#pragma once

#include <QVariant>
#include <optional>

#include "platform/db/Comando.h"

namespace rh::db {
class Dialeto;
}
namespace rh::nucleo {
struct Sessao;
}

namespace rh::assignments {

// The statements of the assignment and head consultations. Values travel
// as parameters; only the program's own column names enter the text.

// The campus a list or printout is held to: the session's for every profile
// but "A"; for "A" the campus chosen in the list, none for "TODAS AS
// UNIDADES" (-1), and, when nothing is chosen, `atualDaLista` (the list's
// current row, as the list shows it).
std::optional<int> unidadeDoFiltro(const nucleo::Sessao& sessao, const QVariant& escolhida,
                                   const QVariant& atualDaLista);

// Active sectors of a campus (all of them without one), by their full name.
db::Comando comandoSetoresAtivos(const db::Dialeto& dialeto, std::optional<int> unidade);
// The assignments, current and past, of the servants in situations "A" and
// "T" of one sector.
db::Comando comandoLotacoesDoSetor(const db::Dialeto& dialeto, qlonglong codSetor);

enum class OrdemChefias { PorServidor, PorSetor };
enum class TipoChefias { Geral, Individual };
enum class HistoricoChefias { Atuais, Historico };

struct FiltroChefias {
    OrdemChefias ordem = OrdemChefias::PorServidor;
    TipoChefias tipo = TipoChefias::Geral;
    HistoricoChefias historico = HistoricoChefias::Atuais;
    qlonglong codigoEscolhido = 0;  // servant or sector of "Individual"; 0 until chosen
    std::optional<int> unidade;
};
// The head consultation, with SITUACAO_CHEFIA ("SIM" for an active head).
db::Comando comandoChefias(const db::Dialeto& dialeto, const FiltroChefias& filtro);

enum class OrdemResponsaveis { NomeDoCargo, NomeDoServidor, Hierarquia };
// The active heads for the list of servants and functions.
db::Comando comandoResponsaveis(const db::Dialeto& dialeto, std::optional<int> unidade,
                                OrdemResponsaveis ordem);
// What the list of servants and functions opens when shown: every head record
// (of the campus, when one is given), by campus and servant.
db::Comando comandoResponsaveisInicial(const db::Dialeto& dialeto, std::optional<int> unidade);

}  // namespace rh::assignments
