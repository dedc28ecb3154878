#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

class QWidget;

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::relatorio {
class Relatorio;
}

namespace rh::reports {

// The registration sheet the pensioners' registry prints for the pensioner
// on screen: A4 landscape, the unit heading, "FICHA CADASTRAL" and the
// pensioner's data in labelled boxes, the date and time of printing at the
// foot.
class FichaPensionista {
public:
    explicit FichaPensionista(nucleo::ContextoJanela& contexto);

    // The sheet of one pensioner: the preview, or straight into `arquivoPdf`
    // when given. False, after "PENSIONISTA NÃO ENCONTRADO", when there is no
    // pensioner with that code.
    bool imprimir(qlonglong codPensionista, QWidget* pai, const QString& arquivoPdf = {});

    // The sheet's statement (the pensioner, the description of the marital
    // status, the founding servant's name and the health plan's name).
    static QString sql();

private:
    // The report, with the heading of the session's unit as it is now.
    std::unique_ptr<relatorio::Relatorio> montar() const;

    nucleo::ContextoJanela& m_contexto;
};

}  // namespace rh::reports
