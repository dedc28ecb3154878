#pragma once

#include <QtGlobal>

namespace rh::nucleo {
struct ContextoJanela;
class RegistroJanelas;
}  // namespace rh::nucleo

namespace rh::servants {

// The servant window's Exportar ("EXPORTA PARA O Q-ACADÊMICO"): copies the
// loaded servant into the academic system's database after the user
// confirms, with the checks, questions and messages of the department's
// procedure. Nothing is remembered between exports.
class ExportacaoAcademico {
public:
    explicit ExportacaoAcademico(nucleo::ContextoJanela& contexto) : m_contexto(contexto) {}

    // Exports the servant of this code (0: none loaded).
    void ToolButtonExpQAcademicoClick(qlonglong codigoServidor);

private:
    nucleo::ContextoJanela& m_contexto;
};

// Registers the export as the servant window's Exportar command.
void registrarExportacaoAcademico(nucleo::RegistroJanelas& registro);

}  // namespace rh::servants
