#pragma once

#include "nucleo/configuracao/Configuracao.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>
#include <stdexcept>

#include "nucleo/Sessao.h"
#include "platform/erros/Erro.h"

namespace rh::db {
class Catalogo;
class Conexao;
}  // namespace rh::db
namespace rh::nucleo {
struct Configuracao;
}

namespace rh::app {

// Where a job writes: results on standard output, the failure message on
// standard error, and progress on standard error only when it is a
// terminal (a scheduled run's log gets no progress lines).
class SaidaLinhaComando {
public:
    SaidaLinhaComando(QTextStream& saida, QTextStream& erros, bool progressoVisivel)
        : m_saida(saida), m_erros(erros), m_progressoVisivel(progressoVisivel) {}

    void linha(const QString& texto) { m_saida << texto << Qt::endl; }
    void erro(const QString& texto);
    // Rewrites the progress line in place.
    void progresso(const QString& texto);

private:
    QTextStream& m_saida;
    QTextStream& m_erros;
    bool m_progressoVisivel;
    bool m_progressoMostrado = false;
};

// A failure a job explains in its own words; the frame prints it and exits
// with status 1.
class ErroTarefa : public erros::Erro {
public:
    using erros::Erro::Erro;
};

// What a job receives: the open main connection, the session of the user
// who ran it, the configuration and the output.
struct ContextoTarefa {
    db::Conexao& conexao;
    const nucleo::Sessao& sessao;
    const nucleo::Configuracao& configuracao;
    SaidaLinhaComando& saida;
};

// Who runs the program, for the authorisation: the executable's path and
// the program's arguments (as the login reads them).
struct IdentidadePrograma {
    QString caminhoExecutavel;
    QStringList argumentos;
};

inline constexpr const char* kVariavelUsuario = "RH_USUARIO";
inline constexpr const char* kVariavelSenha = "RH_SENHA";

// The user of a command-line run: matriculation and password from
// RH_USUARIO and RH_SENHA, checked as the login checks them (password
// digest, authorisation for this executable, the version gate "2"). The
// campus is the servant's own. Throws ErroTarefa with the reason.
// With nucleo::Configuracao::Autenticacao::PorUsuario the connection is
// already the user's own role, which the server accepted with that password.
nucleo::Sessao autenticarPeloAmbiente(db::Conexao& conexao, const IdentidadePrograma& programa,
                                      nucleo::Configuracao::Autenticacao autenticacao =
                                          nucleo::Configuracao::Autenticacao::ContaCompartilhada);

// The frame of every command-line job: opens the main connection, signs
// the user in, runs the job, and turns every failure into its message on
// standard error. Returns the exit status: 0 only when the job finished.
int executarTarefa(const nucleo::Configuracao& configuracao,
                   std::shared_ptr<const db::Catalogo> catalogo, const IdentidadePrograma& programa,
                   SaidaLinhaComando& saida, const std::function<void(ContextoTarefa&)>& tarefa);

}  // namespace rh::app
