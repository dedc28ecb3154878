#pragma once

#include "platform/relatorio/Documento.h"

#include <QtGlobal>
#include <functional>

namespace rh::relatorio {

// Where the paginator sends each page once it is finished: kept in a document
// (the preview), or painted and dropped (a PDF file, a printer), so that a
// report of any length is laid out in the memory of a few pages.
class DestinoPaginas {
public:
    virtual ~DestinoPaginas();
    virtual void receber(Pagina&& pagina) = 0;
};

// How far a streamed generation has got; rows are those of the report's
// source (its total is -1 when the source does not know it). A report that
// prints the page count reads its rows twice: the first pass counts pages.
struct AndamentoRelatorio {
    qint64 linhas = 0;
    qint64 totalLinhas = -1;
    int paginas = 0;
    int passagem = 1;
    int passagens = 1;
};

// Called as rows are printed; returning false stops the generation.
using Progresso = std::function<bool(const AndamentoRelatorio&)>;

}  // namespace rh::relatorio
