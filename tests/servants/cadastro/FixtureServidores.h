#pragma once

#include <QVariant>

#include "nucleo/RegistroJanelas.h"
#include "nucleo/esquema/RegistroEsquemas.h"
#include "servants/cadastro/TForm_CadServidores.h"
#include "support/nucleo/TesteComContexto.h"

namespace rh::teste {

// The core schema and the servant registry's module.
nucleo::RegistroEsquemas esquemasServidores();

// A database with the reference rows, the knowledge areas and three
// servants: ANA (501, female, assigned in campus 1), BRUNO (502, male) and
// CARLA (503, female, no assignment); the servant window over it.
class FixtureServidores : public TesteComContexto {
protected:
    static constexpr int kAna = 501, kBruno = 502, kCarla = 503;

    std::shared_ptr<const db::Catalogo> catalogo() override;
    void prepararEsquema(db::Conexao& c) override;
    void SetUp() override;
    void TearDown() override;

    servants::TForm_CadServidores& abrirJanela();
    QVariant naBase(const QString& sql, const db::Parametros& p = {});
    // What another connection sees: only committed rows.
    int contarComitados(const QString& tabela, const QString& condicao,
                        const db::Parametros& p = {});

    nucleo::RegistroJanelas registro;
    servants::TForm_CadServidores* janela = nullptr;
};

// The demo database of 60 servants with the servant registry's rows (its
// pages as a new user sees them; the pictures of the README come from it).
class FixtureServidoresDemo : public TesteComContexto {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override;
    void prepararEsquema(db::Conexao& c) override;
};

}  // namespace rh::teste
