#pragma once

#include <QDate>
#include <QString>

#include "nucleo/esquema/RegistroEsquemas.h"
#include "support/BancoDeTeste.h"
#include "support/nucleo/TesteComContexto.h"

namespace rh::teste {

// The schema modules of the assignment tests: the core and "lotacoes".
const nucleo::RegistroEsquemas& esquemasLotacoes();

// A small world for the assignment tests: the reference rows (campuses and
// sectors) and four servants of campus 1 without any assignment. setorA
// and setorB are two active sectors of different campuses.
struct MundoLotacoes {
    static constexpr int kAna = 901;
    static constexpr int kBruno = 902;
    static constexpr int kCarla = 903;
    static constexpr int kDavi = 904;
    qlonglong kSetorA = 0;
    qlonglong kSetorB = 0;
    int kUnidadeB = 0;

    void preparar(db::Conexao& c);
    static void inserirServidor(db::Conexao& c, int codigo, const QString& nome, int unidade = 1);
};

// The assignment rows of a servant, oldest first, as
// "SETOR|INICIO|FINAL|SITUACAO" (dates yyyy-MM-dd, empty when null).
QStringList historicoLotacoes(db::Conexao& c, qlonglong codServidor);

class FixtureLotacoes : public TesteComBanco, protected MundoLotacoes {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override;
    void prepararEsquema(db::Conexao& c) override { preparar(c); }

    void inserirServidor(db::Conexao& c, int codigo, const QString& nome) {
        MundoLotacoes::inserirServidor(c, codigo, nome);
    }
    qlonglong contar(const QString& sql, const db::Parametros& parametros = {});
    QStringList historico(qlonglong codServidor) {
        return historicoLotacoes(conexao(), codServidor);
    }
};

// The same world under the window context (data module, scripted messages,
// window runner), for the window tests.
class FixtureJanelasLotacoes : public TesteComContexto, protected MundoLotacoes {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override;
    void prepararEsquema(db::Conexao& c) override { preparar(c); }

    qlonglong contar(const QString& sql, const db::Parametros& parametros = {});
    QStringList historico(qlonglong codServidor) {
        return historicoLotacoes(conexao(), codServidor);
    }
};

}  // namespace rh::teste
