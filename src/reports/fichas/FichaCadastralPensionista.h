#pragma once

#include <QString>
#include <memory>

#include "platform/db/Comando.h"

class QWidget;

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::relatorio {
class Relatorio;
}

namespace rh::reports {

// The pensioners' registration sheet of the "Relatórios" menu: A4 landscape,
// one pensioner per page, the unit heading with its fax and web line, the
// pensioner's data in boxes and an empty grid for the dependents to be
// written in by hand; the organisation, the department and the date at the
// foot. A statement with no rows prints the blank sheet.
class FichaCadastralPensionista {
public:
    explicit FichaCadastralPensionista(nucleo::ContextoJanela& contexto);

    // False (nothing printed) when `comando` finds nobody and `emBranco` is not set.
    bool imprimir(const db::Comando& comando, bool emBranco, QWidget* pai,
                  const QString& arquivoPdf = {});

    static db::Comando porMatricula(const QString& matricula);
    static db::Comando porNome(const QString& nomeInicial, const QString& nomeFinal,
                               const QString& ordem);
    static db::Comando emBranco();

private:
    std::unique_ptr<relatorio::Relatorio> montar() const;

    nucleo::ContextoJanela& m_contexto;
};

}  // namespace rh::reports
