#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtGlobal>

namespace rh::db {
class Conexao;
}

namespace rh::servants {

// What the export reads of one servant from the personnel database: the
// person row (VORK_USUARIOS), the employment row (VORK_SERVIDORES), the
// academic system's codes of the servant's campus (VORK_UNIDADES) and the
// description of the post (RECH_CARGOS). Column names are upper case.
struct ServidorExportacao {
    QVariantMap pessoal;    // empty when the servant does not exist
    QVariantMap funcional;  // empty when the person has no employment row
    QVariant codInstituicao;
    QVariant codDepartamento;
    QVariant descricaoCargo;

    static ServidorExportacao ler(db::Conexao& principal, qlonglong codigoServidor);

    QVariant doPessoal(const char* coluna) const { return pessoal.value(QLatin1String(coluna)); }
    QVariant doFuncional(const char* coluna) const {
        return funcional.value(QLatin1String(coluna));
    }
    // NUMMATRIC as text: the servant's ID_FUNCIONARIO in the academic system.
    QString matricula() const;
    QString nome() const { return doPessoal("NOME").toString(); }
    // The login as the academic system keeps it: trimmed, lower case.
    QString login() const { return doPessoal("LOGIN").toString().trimmed().toLower(); }
    // Category "T" (technical-administrative staff) goes to FUNCIONARIOS,
    // every other category to PROFESSORES.
    bool tecnicoAdministrativo() const {
        return doFuncional("CATEGSERVIDOR").toString() == QLatin1String("T");
    }
};

}  // namespace rh::servants
