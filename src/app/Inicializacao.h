#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace rh::app {

struct LinhaDeComando;

// The whole run of the program from its command line, already read; returns
// the exit code. The application object is a QApplication when the command
// line needs a screen (LinhaDeComando::tela()), a QCoreApplication otherwise.
int executarPrograma(QCoreApplication& app, const LinhaDeComando& linha);

// The version gate's message for a database that expects another version.
QString mensagemVersaoIncorreta(const QString& versao, const QString& enderecoDownload);

}  // namespace rh::app
