#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "support/PdfTexto.h"

namespace rh::db {
class Conexao;
}

namespace rh::teste {

// Gives every field the servant's sheets print a value of its own: the
// person, the employment (with a schooling level) and one dependent
// ("DEPZACARIAS FILHO", born 11/09/2005).
void preencherServidor(db::Conexao& c, const QVariant& codUsuario);

// One caption of a printed form, found among the words read back from its
// PDF: where its first word stands.
struct RotuloImpresso {
    QString texto;
    int pagina;
    double esquerda, topo;
};

// Every occurrence of the captions `rotulos` (each a run of consecutive
// words) in the words of a PDF. Where two captions begin at the same word
// ("CIDADE" and "CIDADE ELEITORAL"), the longer one is kept.
std::vector<RotuloImpresso> rotulosImpressos(
    const std::vector<relatorio::teste::PalavraPdf>& palavras, const QStringList& rotulos);

// The caption of the box a word stands in: of the captions at or above the
// word's top and at or left of its left edge, the nearest row, and in it the
// rightmost one. Empty when there is none.
QString caixaDaPalavra(const relatorio::teste::PalavraPdf& palavra,
                       const std::vector<RotuloImpresso>& rotulos);

// The boxes that hold some occurrence of the value's longest word, by their
// captions ("" for an occurrence outside every box).
QStringList caixasDoValor(const std::vector<relatorio::teste::PalavraPdf>& palavras,
                          const std::vector<RotuloImpresso>& rotulos, const QString& valor,
                          int pagina = 0);

}  // namespace rh::teste
