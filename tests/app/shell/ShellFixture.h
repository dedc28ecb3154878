#pragma once

#include <memory>

#include "app/login/ServicoLogin.h"
#include "nucleo/esquema/EsquemaCentral.h"
#include "platform/ui/ExecutorJanelas.h"
#include "support/BancoDeTeste.h"
#include "support/DialogosRoteirizados.h"

namespace rh::teste {

// Two campuses, one application "cadastro-rh" at version "2" and one user
// per profile; every user's password is "senha1" (the unknown profile's is
// "Senha1x"). An error that escapes a window during a test meets the
// program's error boundary and is recorded by `dialogos`.
class ShellFixture : public TesteComBanco {
protected:
    void SetUp() override;
    void TearDown() override;
    std::shared_ptr<const db::Catalogo> catalogo() override { return nucleo::catalogoCentral(); }
    void prepararEsquema(db::Conexao& c) override;

    // Matriculations by profile.
    static constexpr int kAdmin = 1001, kUsuario = 1002, kConsulta = 1003, kOutro = 1004,
                         kSemAutorizacao = 1005;
    static constexpr int kAplicacao = 7;

    int auditorias() { return conexao().valor("SELECT COUNT(*) FROM VORK_AUDITUSOS").toInt(); }

    // Makes a table unavailable to every connection (renamed aside), and
    // gives it back.
    void tirarTabela(const QString& tabela);
    void devolverTabela(const QString& tabela);
    // The error boxes shown so far.
    QStringList errosMostrados() const { return dialogos.textos(DialogosRoteirizados::Tipo::Erro); }

    DialogosRoteirizados dialogos;
    ui::ExecutorJanelas executor;
};

}  // namespace rh::teste
