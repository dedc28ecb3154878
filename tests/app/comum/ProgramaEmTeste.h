#pragma once
// The program as the walks over its windows run it: its schema with the demo
// data, its window registry, data module and window context over the test's
// database, a message service that answers as a user who goes ahead, the
// files the windows write in a folder of the test's own and, for the walks
// that write to it, a stand-in of the academic system's database.
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "app/comum/Percurso.h"
#include "nucleo/RegistroJanelas.h"
#include "nucleo/Sessao.h"
#include "nucleo/configuracao/Configuracao.h"
#include "platform/ui/ExecutorJanelas.h"
#include "support/BancoDeTeste.h"

namespace rh::nucleo {
class TDM;
struct ContextoJanela;
}  // namespace rh::nucleo
namespace rh::app {
class TForm_Principal;
}

namespace rh::teste {

class ProgramaEmTeste : public TesteComBanco {
protected:
    struct Opcoes {
        QString perfil;      // the session's profile ("A", "C", ...)
        int servidoresDemo;  // demo servants on every campus
        bool bancoAcademico;
    };
    explicit ProgramaEmTeste(Opcoes opcoes);
    ~ProgramaEmTeste() override;

    std::shared_ptr<const db::Catalogo> catalogo() override;
    void prepararEsquema(db::Conexao& c) override;
    void SetUp() override;
    void TearDown() override;

    // The main window, maximised on the test's screen.
    app::TForm_Principal& abrirPrincipal();

    QTemporaryDir m_pasta;
    std::unique_ptr<BancoTemporario> m_bancoAcademico;
    std::unique_ptr<db::Conexao> m_academico;
    DialogosDoPercurso m_dialogos;
    ui::ExecutorJanelas m_executor;
    nucleo::Configuracao m_config;
    nucleo::Sessao m_sessao;
    QString m_campoNome;
    nucleo::RegistroJanelas m_registro;
    std::unique_ptr<nucleo::TDM> m_dm;
    std::unique_ptr<nucleo::ContextoJanela> m_contexto;
    std::unique_ptr<app::TForm_Principal> m_principal;

private:
    Opcoes m_opcoes;
};

}  // namespace rh::teste
