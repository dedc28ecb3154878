/*
 * Makes Brazilian Portuguese the default locale. Loads Qt's qtbase translation for it from Qt's
 * translations path, and returns a Portuguese warning naming that folder when loading or
 * installing fails.
 */
#include "platform/ui/TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace rh::ui {

QString TraducoesQt::pasta() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QLocale TraducoesQt::localPortugues() {
    return QLocale(QLocale::Portuguese, QLocale::Brazil);
}

void TraducoesQt::definirLocalPortugues() {
    QLocale::setDefault(localPortugues());
}

QString TraducoesQt::instalar(QCoreApplication& aplicacao) {
    // Parented to the application, so an installed translator lives as long as the application
    // does. On failure it is deleted at once.
    auto* traducao = new QTranslator(&aplicacao);
    const QLocale portugues = localPortugues();
    if (!traducao->load(portugues, QStringLiteral("qtbase"), QStringLiteral("_"), pasta()) ||
        !QCoreApplication::installTranslator(traducao)) {
        delete traducao;
        return QStringLiteral(
                   "As traduções do Qt para o português não foram encontradas em %1 (pacote "
                   "qt6-translations-l10n); as janelas padrão do Qt aparecerão em inglês.")
            .arg(pasta());
    }
    return {};
}

}  // namespace rh::ui
