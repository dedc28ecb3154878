#pragma once

#include <QString>

namespace rh::db {
class ErroBanco;
}
namespace rh::erros {
class Erro;
}

namespace rh::ui {

// The one way the program talks to the user in a box: every message,
// question and file dialog goes through it. Windows receive it in their
// context, so tests can replace it with a double that records what was
// said and answers planned questions.
//
// The public calls carry the default titles; implementations supply the
// protected hooks, so the defaults live in one place.
class Dialogos {
public:
    enum class Resposta { Sim, Nao, Cancelar };
    enum class TipoMensagem { Informacao, Aviso, Erro };

    virtual ~Dialogos() = default;

    void informacao(const QString& texto, const QString& titulo = QStringLiteral("Atenção")) {
        mostrar(TipoMensagem::Informacao, texto, titulo);
    }
    void aviso(const QString& texto, const QString& titulo = QStringLiteral("Atenção")) {
        mostrar(TipoMensagem::Aviso, texto, titulo);
    }
    void erro(const QString& texto, const QString& titulo = QStringLiteral("Erro")) {
        mostrar(TipoMensagem::Erro, texto, titulo);
    }

    // Yes/No question; true only on "Sim".
    bool confirmar(const QString& texto, const QString& titulo = QStringLiteral("Confirmação")) {
        return perguntarSimNao(texto, titulo);
    }
    Resposta simNaoCancelar(const QString& texto,
                            const QString& titulo = QStringLiteral("Confirmação")) {
        return perguntarSimNaoCancelar(texto, titulo);
    }

    // The chosen path, or empty when the user gave up. A name typed without
    // an extension gets extensaoPadrao ("xlsx" or ".xlsx").
    QString salvarArquivo(const QString& titulo, const QString& pastaInicial, const QString& filtro,
                          const QString& extensaoPadrao) {
        return escolherArquivoParaSalvar(titulo, pastaInicial, filtro, extensaoPadrao);
    }
    QString abrirArquivo(const QString& titulo, const QString& pastaInicial,
                         const QString& filtro) {
        return escolherArquivoParaAbrir(titulo, pastaInicial, filtro);
    }
    // The same dialog with a "Somente leitura" box: the chosen path (empty
    // when the user gave up) and whether the box was ticked.
    struct ArquivoEscolhido {
        QString caminho;
        bool somenteLeitura = false;
    };
    ArquivoEscolhido abrirArquivoOuSomenteLeitura(const QString& titulo,
                                                  const QString& pastaInicial,
                                                  const QString& filtro) {
        return escolherArquivoParaAbrirOuLer(titulo, pastaInicial, filtro);
    }

    // A failure explained to the user in an error box: the window's own
    // sentence first (none when empty), then the error's message on the next
    // line. The statement of a database error goes to the "rh.db" log for the
    // support staff, never to the box.
    void falha(const QString& contexto, const erros::Erro& motivo);
    // The same for a failed database call (the driver's message).
    void erroDeBanco(const QString& contexto, const db::ErroBanco& falha);

protected:
    virtual void mostrar(TipoMensagem tipo, const QString& texto, const QString& titulo) = 0;
    virtual bool perguntarSimNao(const QString& texto, const QString& titulo) = 0;
    virtual Resposta perguntarSimNaoCancelar(const QString& texto, const QString& titulo) = 0;
    virtual QString escolherArquivoParaSalvar(const QString& titulo, const QString& pastaInicial,
                                              const QString& filtro,
                                              const QString& extensaoPadrao) = 0;
    virtual QString escolherArquivoParaAbrir(const QString& titulo, const QString& pastaInicial,
                                             const QString& filtro) = 0;
    // Without a box of its own: the plain open dialog, never read-only.
    virtual ArquivoEscolhido escolherArquivoParaAbrirOuLer(const QString& titulo,
                                                           const QString& pastaInicial,
                                                           const QString& filtro) {
        return {escolherArquivoParaAbrir(titulo, pastaInicial, filtro), false};
    }
};

}  // namespace rh::ui
