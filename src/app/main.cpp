// Program entry: the command line is read once (LinhaDeComando), and that
// reading decides the job and the screen it needs: the windows (configuration,
// data module, main window hidden, login, version gate, message loop under the
// program's error boundary) need a display; "--relatorio" draws its window on
// Qt's offscreen platform; "--init-db", "--gerar-remessa", "--lista-ponto" and
// "--help" need none. A command line the program refuses ends it at once with
// the reason on standard error and status 2.
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "app/AplicacaoCadastro.h"
#include "app/Inicializacao.h"
#include "app/linha/LinhaDeComando.h"
#include "platform/versao/VersaoPrograma.h"

int main(int argc, char** argv) {
    QStringList argumentos;
    for (int i = 1; i < argc; ++i) argumentos << QString::fromLocal8Bit(argv[i]);
    rh::app::LinhaDeComando linha;
    try {
        linha = rh::app::interpretarLinhaDeComando(argumentos);
    } catch (const rh::app::ErroLinhaDeComando& e) {
        std::fprintf(stderr, "%s\n", e.mensagem().toLocal8Bit().constData());
        return rh::app::kSaidaLinhaDeComandoInvalida;
    }
    if (linha.tela() == rh::app::TelaPrograma::Invisivel &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app;
    if (linha.tela() == rh::app::TelaPrograma::Nenhuma)
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<rh::app::AplicacaoCadastro>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cadastro-rh"));
    QCoreApplication::setApplicationVersion(rh::versao::versaoPrograma());
    return rh::app::executarPrograma(*app, linha);
}
