#pragma once

#include <QString>

class QWidget;

namespace rh::db {
class Dataset;
}
namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::relatorio {
class ExibicaoRelatorio;
class Relatorio;
}  // namespace rh::relatorio

namespace rh::assignments {

// Generates `relatorio` over the open dataset and shows it (preview, or the
// PDF file set on `exibicao`); a design or database failure is told to the
// user. False when nothing was shown.
bool imprimirConsulta(nucleo::ContextoJanela& contexto, relatorio::ExibicaoRelatorio& exibicao,
                      relatorio::Relatorio& relatorio, db::Dataset& dados, const QString& titulo,
                      QWidget* pai);

}  // namespace rh::assignments
