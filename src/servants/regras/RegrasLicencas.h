#pragma once

#include <QString>

#include "platform/erros/Erro.h"

namespace rh::db {
class Conexao;
class Dataset;
}  // namespace rh::db

namespace rh::servants {

// A refusal of the leave rules, in the window's words; nothing was written.
class RecusaLicenca : public erros::ErroValidacao {
public:
    using ErroValidacao::ErroValidacao;
};

namespace mensagens {
inline const QString kLicencaJaFinalizada = QStringLiteral("Esta licença já está finalizada!");
inline const QString kTerminoAntesDoInicio =
    QStringLiteral("A data de término não pode ser anterior à data de início da licença.");
inline const QString kLicencaInexistente =
    QStringLiteral("Não há registro de licença para ser finalizado!");
}  // namespace mensagens

// The end of a servant's leave: "Finalizar" makes it "FINALIZADA" and, when
// no end date was typed, gives it the server's date as its end. Committed at
// once, or behind a savepoint when another window holds the connection's
// transaction. A finished leave is refused (RecusaLicenca), also when
// another client finished it after the window showed it.
class RegrasLicencas {
public:
    explicit RegrasLicencas(db::Conexao& conexao) : m_conexao(conexao) {}
    void finalizar(qlonglong codLicencaServidor);

    // Before the leaves' registry posts `linha`: a leave does not end before
    // it starts (the database refuses it too, in its own words).
    static void antesDeGravar(db::Dataset& linha);

private:
    db::Conexao& m_conexao;
};

}  // namespace rh::servants
