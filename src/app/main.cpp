// Program entry: configuration, data module, main window (hidden), login,
// version gate, message loop under the program's error boundary.
// "--init-db [--demo N]" creates or upgrades the schema of the configured
// database (and fills demo data) instead, with no display needed; so does
// "--gerar-remessa" (the batch file of a medical-exam batch, for scheduled
// runs) and "--lista-ponto" (the attendance list); "--relatorio" writes a report to PDF
// through its window, offscreen.
#include <QCoreApplication>
#include <cstring>
#include <memory>

#include "app/AplicacaoCadastro.h"
#include "app/Inicializacao.h"
#include "platform/versao/VersaoPrograma.h"

int main(int argc, char** argv) {
    bool semJanelas = false;
    for (int i = 1; i < argc; ++i)
        semJanelas = semJanelas || std::strcmp(argv[i], "--init-db") == 0 ||
                     std::strcmp(argv[i], "--gerar-remessa") == 0 ||
                     std::strcmp(argv[i], "--lista-ponto") == 0 ||
                     std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
    // A report written from the command line runs its window without a
    // screen: Qt's offscreen platform, unless another one is asked for.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--relatorio") == 0 &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (semJanelas)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<rh::app::AplicacaoCadastro>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cadastro-rh"));
    QCoreApplication::setApplicationVersion(rh::versao::versaoPrograma());
    return rh::app::executarPrograma(*app, QCoreApplication::arguments());
}
