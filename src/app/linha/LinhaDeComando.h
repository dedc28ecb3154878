#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/erros/Erro.h"

namespace rh::app {

// What a run of the program does, as its command line says.
enum class TarefaPrograma {
    Janelas,              // the windows: login, main window
    Ajuda,                // --help
    Versao,               // --version
    InicializarBanco,     // --init-db [--demo N]
    GerarRemessa,         // --gerar-remessa CODREMESSA --pasta DIR
    ListaPonto,           // --lista-ponto CODUNIDADE --saida ARQUIVO
    Relatorio,            // --relatorio NOME --pdf ARQUIVO [--filtro chave=valor ...] [--unidade N]
    SincronizarUsuarios,  // --sincronizar-usuarios [--senha-inicial ARQUIVO]
};

// The screen a run needs: a display for the windows, Qt's offscreen platform
// for a report drawn by its window, none for the other jobs.
enum class TelaPrograma { Real, Invisivel, Nenhuma };

// The command line understood once, before anything else runs: the same
// reading decides the job, the values it gets and whether a screen is needed.
struct LinhaDeComando {
    TarefaPrograma tarefa = TarefaPrograma::Janelas;
    std::optional<QString> config;      // --config
    std::optional<int> servidoresDemo;  // --demo
    QString codRemessa, pasta;          // --gerar-remessa, --pasta
    QString codUnidadePonto, saida;     // --lista-ponto, --saida
    QString relatorio, pdf;             // --relatorio, --pdf
    QStringList filtros;                // --filtro, in order ("chave=valor")
    QString unidade;                    // --unidade (of --relatorio), empty for none
    QString arquivoSenhaInicial;        // --senha-inicial, empty for none
    // The arguments the login reads: "//FBBOMY" when it came first.
    QStringList argumentosLogin;

    TelaPrograma tela() const;
};

// A command line the program refuses: the message names the argument, in
// Portuguese; the program prints it and exits with status 2, having written
// nothing.
class ErroLinhaDeComando : public erros::Erro {
public:
    using erros::Erro::Erro;
};

inline constexpr int kSaidaLinhaDeComandoInvalida = 2;

// Reads the program's arguments (without the program's name). Strict: an
// unknown option, an option without its value or with one it does not take,
// a value where none belongs, an option given twice, two jobs at once, an
// option of another job, a missing required option, a number or a date that
// is not one, a report or filter that does not exist: ErroLinhaDeComando.
// Options take their value as "--opcao VALOR" or "--opcao=VALOR".
LinhaDeComando interpretarLinhaDeComando(const QStringList& argumentos);

// The options and their descriptions, for --help.
QString ajudaLinhaDeComando();

}  // namespace rh::app
