#pragma once

#include <QString>
#include <memory>

#include "platform/db/Comando.h"

class QWidget;

namespace rh::nucleo {
struct ContextoJanela;
}
namespace rh::db {
class Dataset;
}
namespace rh::relatorio {
class FonteDataset;
class Relatorio;
}  // namespace rh::relatorio

namespace rh::reports {

// The servant's registration sheet: A4 landscape, the unit heading and
// "FICHA CADASTRAL", the servant's data box by box and the list of
// dependents, which goes on to the next page when it is long. One servant
// per page; a statement with no rows prints the blank sheet.
class FichaServidor {
public:
    enum class Resultado { Impressa, NenhumServidor, Falhou };

    explicit FichaServidor(nucleo::ContextoJanela& contexto);
    ~FichaServidor();

    // Runs `comando` (rows of VORK_VW_SERVIDORES) in the data module's servant
    // query and prints a sheet for each row: the preview, or straight into
    // `arquivoPdf` when given. The query is closed again afterwards. With
    // `emBranco`, no rows print one sheet with every caption and no data;
    // otherwise no rows print nothing. Falhou: the PDF could not be written
    // (the user was told).
    Resultado imprimir(const db::Comando& comando, bool emBranco, QWidget* pai,
                       const QString& arquivoPdf = {});

    // The statements of the sheet window and of the servant registry. A
    // profile other than "A" gets the servants of its campus only, by
    // registration number and by name alike.
    static db::Comando porMatricula(const QString& matricula, const QString& perfil,
                                    int codUnidade);
    static db::Comando porNome(const QString& nomeInicial, const QString& nomeFinal,
                               const QString& categoria, const QString& situacao,
                               const QString& perfil, int codUnidade, const QString& ordem);
    static db::Comando porCodigo(qlonglong codUsuario);
    static db::Comando emBranco();

private:
    std::unique_ptr<relatorio::Relatorio> montar();
    // The schooling area of the servant's current schooling, when the
    // schooling records are installed.
    QVariant areaCnpq(const QVariant& codServidor, const QVariant& codEscolaridade);

    nucleo::ContextoJanela& m_contexto;
    std::unique_ptr<db::Dataset> m_dependentes;  // of the servant being printed
    std::unique_ptr<relatorio::FonteDataset> m_fonteDependentes;
    bool m_comEscolaridade = false;
};

}  // namespace rh::reports
