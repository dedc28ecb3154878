// Entry point of the window walk on an office screen: the program's own
// application object on a 1366x768 screen. Under the offscreen platform the
// screen's size comes from the platform's configuration file, written here
// before the application starts; another platform (an X server for the
// manual's screenshots) brings its own screen.
#include <gmock/gmock.h>

#include <QByteArray>
#include <QDir>
#include <QTemporaryFile>

#include "app/AplicacaoCadastro.h"
#include "support/ProgramasFilhos.h"

int main(int argc, char** argv) {
    rh::teste::semVerificacaoDeVazamentosNosProgramasFilhos();
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    QTemporaryFile tela(QDir::tempPath() + QStringLiteral("/rh-tela-XXXXXX.json"));
    if ((plataforma.isEmpty() || plataforma == "offscreen") && tela.open()) {
        tela.write(R"({"screens": [{"name": "escritorio", "x": 0, "y": 0, "width": 1366,
                   "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1.0}]})");
        tela.flush();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + tela.fileName().toLocal8Bit());
    }
    rh::app::AplicacaoCadastro app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
