/*
 * Lists the manual folders in search order: the configuration file's instalacao/manual key when
 * set and not blank, the RH_MANUAL_INSTALADO path under the program's folder, then
 * RH_MANUAL_FONTES. removeDuplicates keeps each first occurrence, so the order holds.
 */
#include "app/ManualDoPrograma.h"

#include <QDir>
#include <QSettings>

namespace rh::app {

QStringList pastasDoManual(const nucleo::Configuracao& configuracao,
                           const QString& pastaDoPrograma) {
    QStringList pastas;
    if (!configuracao.arquivo.isEmpty()) {
        QSettings ini(configuracao.arquivo, QSettings::IniFormat);
        const QString pasta = ini.value(QStringLiteral("instalacao/manual")).toString().trimmed();
        if (!pasta.isEmpty()) pastas << QDir::cleanPath(pasta);
    }
    pastas << QDir::cleanPath(QDir(pastaDoPrograma).filePath(QStringLiteral(RH_MANUAL_INSTALADO)));
    pastas << QStringLiteral(RH_MANUAL_FONTES);
    pastas.removeDuplicates();
    return pastas;
}

}  // namespace rh::app
