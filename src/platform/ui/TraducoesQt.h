#pragma once

#include <QString>

class QCoreApplication;
class QLocale;

namespace rh::ui {

// Qt's own texts (file and print dialogs, the context menu of text boxes,
// the sub-window menu, standard buttons) in Brazilian Portuguese, whatever
// the machine's language: the program speaks Portuguese only. The
// translations come with Qt (Debian package qt6-translations-l10n).
class TraducoesQt {
public:
    // Installs the translations into the application; when they are not
    // found, returns a message saying so (the texts then stay in English).
    static QString instalar(QCoreApplication& aplicacao);
    // Brazilian Portuguese becomes the default locale of every widget and
    // conversion, whatever the machine's: calendars with Portuguese month and
    // day names and weeks from Sunday, numbers as 1.234,56. Called before
    // the first window (widgets take the default when they are created).
    static void definirLocalPortugues();
    static QLocale localPortugues();
    // The folder the translations are read from.
    static QString pasta();
};

}  // namespace rh::ui
