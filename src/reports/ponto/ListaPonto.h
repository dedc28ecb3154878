#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <functional>

#include "platform/db/Comando.h"
#include "platform/erros/Erro.h"

namespace rh::db {
class Dataset;
}

namespace rh::reports {

// The list of servants for the attendance (time-clock) system: the active
// and temporary servants of one campus, every campus for -1 ("TODAS AS
// UNIDADES"), in the order they were registered.
db::Comando comandoListaPonto(int codUnidade);

// Lines of the file: 22 fixed-width columns without separator, 361
// characters (a matriculation of eight or more digits is written whole and
// lengthens its line). Texts are padded with blanks or cut to the column;
// numbers have at least seven digits, zero-filled; dates are "DD/MM/YYYY" or
// ten blanks.
QString linhaTitulosPonto();
// One servant, from the list's 22 values in the statement's order.
QString linhaServidorPonto(const QVariantList& valores);
inline constexpr int kColunasPonto = 22;
inline constexpr int kLarguraLinhaPonto = 361;

// A failure writing the list (a file that cannot be created or written);
// nothing is left of the file.
class ErroListaPonto : public erros::Erro {
public:
    using erros::Erro::Erro;
};

// Writes the list's rows to a file in Windows-1252, every line ended by
// CR LF: the titles, then one line per servant. The rows are read again,
// once, from the open list (forward-only), so memory stays flat. The file
// appears only when complete; an existing one is then replaced.
class GeradorListaPonto {
public:
    // Called after each servant line with the number written so far.
    void aoProgredir(std::function<void(int)> progresso) { m_progresso = std::move(progresso); }
    // Returns the number of servants written.
    int gerar(db::Dataset& lista, const QString& caminho);

private:
    std::function<void(int)> m_progresso;
};

}  // namespace rh::reports
