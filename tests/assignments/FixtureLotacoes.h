#pragma once

#include <QDate>
#include <QString>

#include "support/BancoDeTeste.h"

namespace rh::teste {

// A small world for the assignment tests: the reference rows (campuses and
// sectors) and four servants without any assignment. kSetorA and kSetorB
// are two active sectors of different campuses.
class FixtureLotacoes : public TesteComBanco {
protected:
    std::shared_ptr<const db::Catalogo> catalogo() override;
    void prepararEsquema(db::Conexao& c) override;

    static constexpr int kAna = 901;
    static constexpr int kBruno = 902;
    static constexpr int kCarla = 903;
    static constexpr int kDavi = 904;
    qlonglong kSetorA = 0;
    qlonglong kSetorB = 0;
    int kUnidadeB = 0;

    void inserirServidor(db::Conexao& c, int codigo, const QString& nome);
    qlonglong contar(const QString& sql, const db::Parametros& parametros = {});
    // The assignment rows of a servant, oldest first, as
    // "SETOR|INICIO|FINAL|SITUACAO" (dates yyyy-MM-dd, empty when null).
    QStringList historico(qlonglong codServidor);
};

}  // namespace rh::teste
